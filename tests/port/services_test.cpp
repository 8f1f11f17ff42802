#include <gtest/gtest.h>

#include "tests/port/port_fixture.h"

using namespace porttest;
using core::prior;

namespace {

struct Labels {
    int tick;
    const char *pc, *server;  // states of the PC's and the server's label on one connection
};

void expect_states(Stage& st, int k, const std::vector<Labels>& steps) {
    const std::string pc = "pcPort[" + std::to_string(k) + "]", server = "serPort[" + std::to_string(k) + "]";
    for (auto s : steps) {
        st.through(s.tick);
        EXPECT_EQ(st.text(pc), "port:" + st.s().lp.at(k) + " " + s.pc) << s.tick;
        EXPECT_EQ(st.text(server), "port:" + st.s().ls.at(k) + " " + s.server) << s.tick;
    }
}

}  // namespace

// "FTP (active)": the control connection first (the PC's second port to the server's control port), then
// the data connection the server opens, closed before the control connection.
TEST(PortServices, ActiveFtpServerOpensTheDataConnection) {
    Stage st;
    st.execute(FtpActive, 2);
    st.through(4);
    EXPECT_EQ(st.text("pcPort[1]"), "port:" + st.s().lp[1] + " (SYN_SENT)");
    EXPECT_EQ(st.text("serPort[1]"), "port:21 (LISTENING)");
    EXPECT_EQ(st.text("pcM"), "(SYN) Requests FTP control connection.");
    expect_states(st, 0, {{873, "(LISTENING)", "(LISTENING)"}, {874, "(LISTENING)", "(SYN_SENT)"},
                          {1250, "(SYN_RECEIVED)", "(SYN_SENT)"}, {1640, "(ESTABLISHED)", "(ESTABLISHED)"},
                          {2961, "(FIN_WAIT_1)", "(ESTABLISHED)"}, {4161, "(TIME_WAIT)", "(LISTENING)"},
                          {4261, "(CLOSED)", "(LISTENING)"}});
    EXPECT_EQ(st.text("serPort[0]"), "port:20 (LISTENING)");
    EXPECT_EQ(st.text("pcPort[1]"), "port:" + st.s().lp[1] + " (ESTABLISHED)") << "the control connection stands";
    ASSERT_TRUE(st.to_end());
    EXPECT_EQ(st.s().t, 5661);
    auto log = lines(st.log());
    ASSERT_EQ(log.size(), 53u);
    EXPECT_EQ(log[10], "11.Server : (SYN) Requests FTP data connection through PC firewall.");
    EXPECT_EQ(log[13], "14.PC : (ACK) OK.(SYN) I Request the TCP connection, too.");
    EXPECT_EQ(log[15], "16.Server : (ACK) OK.");
    EXPECT_EQ(log[23], "24.PC : The file is downloaded. (FIN) Finishes the connection.");
    EXPECT_EQ(log[38], "39.PC : (FIN) Finishes FTP.");
    EXPECT_EQ(log[52], "53.PC port:" + st.s().lp[1] + " : (CLOSED)");
}

// "FTP (passive)": the PC opens the data connection to the server's drawn dynamic port.
TEST(PortServices, PassiveFtpPcOpensTheDataConnectionToTheDrawnPort) {
    Stage st;
    st.execute(FtpPassive, 2);
    const std::string drawn = st.s().ls[0];
    ASSERT_GE(std::stoi(drawn), 49152);
    expect_states(st, 0, {{874, "(SYN_SENT)", "(LISTENING)"}, {1250, "(SYN_SENT)", "(SYN_RECEIVED)"},
                          {1640, "(ESTABLISHED)", "(ESTABLISHED)"}});
    EXPECT_EQ(st.text("pcM"), "The connection is established.");
    ASSERT_TRUE(st.to_end());
    EXPECT_EQ(lines(st.log())[10], "11.PC : (SYN) Requests FTP data connection.");
    EXPECT_EQ(st.s().pile, 53);
}

// "Telnet": the remote PC speaks under its own name, with its port on the state lines.
TEST(PortServices, TelnetNamesTheRemotePc) {
    Stage st;
    st.execute(Telnet, 2);
    ASSERT_TRUE(st.to_end());
    EXPECT_EQ(st.s().t, 4971);
    auto log = lines(st.log());
    ASSERT_EQ(log.size(), 32u);
    EXPECT_EQ(log[1], "2.Remote PC port:23 : (LISTENING)");
    EXPECT_EQ(log[3], "4.Remote PC : (ACK) OK.(SYN) I Request TCP connection, too.");
    EXPECT_EQ(log[11], "12.Remote PC : (ACK)+(PSH) Login OK. Sends the remote PC data.");
    EXPECT_EQ(log[17], "18.PC : (FIN) Finishes Telnet.");
}

// "DNS" at the Advanced level: no states on the labels, the two sentences joined without a blank, the
// second server label from 600 to 2299, the end at 2650.
TEST(PortServices, DnsTellsWithoutConnections) {
    Stage st;
    st.execute(Dns, 2);
    st.through(4);
    EXPECT_EQ(st.text("pcPort[0]"), "port:" + st.s().lp[0]);
    EXPECT_EQ(st.text("serPort[0]"), "port:53");
    EXPECT_EQ(st.s().digit[9]->color, prior::pink);
    st.through(200);
    EXPECT_EQ(st.text("pcM"), "Asks DNS server about the IP address with UDP.UDP needn't establish connection.");
    for (auto [tick, seen] : {std::pair{599, false}, {600, true}, {2299, true}, {2300, false}}) {
        st.through(tick);
        EXPECT_EQ(st.shown("serPort[1]"), seen) << tick;
    }
    EXPECT_FALSE(st.shown("codebits"));
    ASSERT_TRUE(st.to_end());
    EXPECT_EQ(st.s().t, 2651);
    EXPECT_EQ(st.text("pcM"), "Received IP address '198.51.100.114'.");
    EXPECT_EQ(st.s().pile, 8);
}

// "DHCP" at the Advanced level: the client port from its indicator, chapter 2 opening with a message, the
// figures placed at 800 leaving at 1201, the end at 1800.
TEST(PortServices, DhcpMovesItsRequestInTheSecondChapter) {
    Stage st;
    st.execute(Dhcp, 2);
    EXPECT_EQ(st.s().lp, std::vector<std::string>{"68"});
    st.through(1000);
    EXPECT_EQ(st.s().scar, 2);
    EXPECT_EQ(st.text("pcM"), prior::ul201);
    st.through(1200);
    EXPECT_FALSE(st.shown("digit[0]"));
    st.through(1201);
    EXPECT_TRUE(st.shown("digit[0]"));
    ASSERT_TRUE(st.to_end());
    EXPECT_EQ(st.s().t, 1801);
    EXPECT_EQ(st.s().pile, 6);
}

// A chapter back in the first ticks of a two-chapter run, after a run that stood in chapter 5, stays in
// the new run's table: it restarts its chapter 1.
TEST(PortServices, ChapterBackNeverLeavesTheRunsTable) {
    Stage st;
    st.execute(WebMultiple, 2);
    for (int i = 0; i < 4; ++i) st.h.click("leave_out2");
    ASSERT_EQ(st.s().scar, 5);
    st.execute(Dhcp, 2);
    st.h.frames(2);
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.s().scar, 1);
    EXPECT_EQ(st.s().pile, 0);
    st.h.click("leave_out2");
    st.h.click("leave_out2");
    EXPECT_EQ(st.s().t, 1000);
    EXPECT_EQ(st.s().pile, 3);
}
