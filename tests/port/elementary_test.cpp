#include <gtest/gtest.h>

#include <algorithm>

#include "tests/port/port_fixture.h"

using namespace porttest;
using core::prior;

namespace {

struct Run {
    int position;
    int theme;
    int end;  // the tick of the last message, where the run stops
    std::vector<std::string> log;
};

// Every Elementary scenario as its log tells it when it has ended.
std::vector<Run> runs() {
    return {
        {Web, 0, 800, {"1.PC : " + prior::up1, "2.Server : Sends the website data.", "3.PC : Received."}},
        {WebMultiple, 2, 1800,
         {"1.PC : " + prior::up1, "2.Server : Sends the website data.", "3.PC : Received.",
          "4.PC : Accesses the same website with the same browser.", "5.Server : Sends the website data.",
          "6.PC : Received."}},
        {Mail, 3, 800,
         {"1.PC : Sends the email.", "2.Server : Sends the email to receiver's SMTP server.",
          "3.Server : The email has been sent."}},
        {MailAuth, 4, 1600,
         {"1.PC : Sends ID and password before sending email.", "2.Server : The user was identified.",
          "3.PC : Sends the email.", "4.Server : Sends the email to receiver's SMTP server.",
          "5.Server : The email has been sent."}},
        {Webmail, 5, 1800,
         {"1.PC : Accesses the webmail site.", "2.Server : Returns the webmail data.",
          "3.PC : Creates the data of email and sends.",
          "4.Server : Passes the email to the local or internal SMTP server.",
          "5.Server : Sends the email to receiver's SMTP server.", "6.Server : The email has been sent."}},
        {Pop, 6, 1400,
         {"1.Server : Email is sent from the external SMTP server.", "2.Server : The email was stored.",
          "3.PC : In order to confirm the email box, accesses with ID and password.",
          "4.Server : Permits login and sends the stored new email.", "5.PC : Received the new email."}},
        {Imap, 7, 1400,
         {"1.Server : Email is sent from the external SMTP server.", "2.Server : The email was stored.",
          "3.PC : In order to confirm the email box, accesses with ID and password.",
          "4.Server : Permits login and sends the email that the user selects.", "5.PC : Received the email."}},
        {ReceiveWebmail, 8, 1600,
         {"1.Server : Email is sent from the external SMTP server.", "2.Server : The email was stored.",
          "3.PC : Accesses the webmail site.", "4.Server : Gets email from the local or internal POP server.",
          "5.Server : Returns the received email data.", "6.PC : Received the new email."}},
        {FtpActive, 9, 1600,
         {"1.PC : Requests FTP control connection.", "2.Server : FTP control connection OK.",
          "3.Server : Requests FTP data connection through PC firewall.", "4.PC : FTP data connection OK.",
          "5.Server : Sends file data.", "6.PC : Received."}},
        {FtpPassive, 10, 1600,
         {"1.PC : Requests FTP control connection.", "2.Server : FTP control connection OK.",
          "3.PC : Requests FTP data connection.", "4.PC : FTP data connection OK.", "5.Server : Sends file data.",
          "6.PC : Received."}},
        {Telnet, 11, 2000,
         {"1.PC : Logins to the remote PC.", "2.Remote PC : Login OK. Sends the remote PC data.",
          "3.PC : In order to manipulate the remote PC, sends command with keyboard.",
          "4.Remote PC : Sends the response of the remote PC.",
          "5.PC : In order to manipulate the remote PC, sends command with keyboard.",
          "6.Remote PC : Sends the response of the remote PC.", "7.PC : Inputs the next command. ... "}},
        {Dns, 12, 2300,
         {"1.PC : Needs to convert URI 'https://" + prior::setting("web_host") + "' to global IP address.",
          "2.PC : Asks DNS server about the IP address with UDP.",
          "3.Server : Asks DNS root server about the IP address of the domain.",
          "4.Server : Got IP address of subordinate DNS server in order to ask about IP address of the domain.",
          "5.Server : Asks subordinate DNS server about the IP address of the domain.",
          "6.Server : Got IP address of the domain. Asks the DNS server of the domain about its web server address.",
          "7.Server : Received IP address '198.51.100.114'.", "8.PC : Received IP address '198.51.100.114'."}},
        {Dhcp, 13, 530,
         {"1.PC : Requests private IP address.", "2.Server : Assigns private IP address '192.168.0.2'.",
          "3.PC : Got private IP address '192.168.0.2'.Then PC can access network."}},
    };
}

}  // namespace

// Each scenario from its contents position to its end: its number, the tick it stops at with the halt
// button gone, and its log line by line with the speakers' names.
TEST(PortElementary, EveryScenarioRunsToItsEndAndLogsEachMessage) {
    // The cases read the shared texts and settings, which the app loads when it starts.
    Stage boot;
    for (const auto& r : runs()) {
        SCOPED_TRACE("position " + std::to_string(r.position));
        Stage st;
        st.execute(r.position);
        EXPECT_EQ(st.s().theme, r.theme);
        EXPECT_EQ(st.h.field("theme"), std::to_string(r.theme));
        ASSERT_TRUE(st.to_end());
        EXPECT_EQ(st.s().t, r.end + 1);
        EXPECT_FALSE(st.shown("standstill"));
        EXPECT_EQ(st.s().pile, static_cast<int>(r.log.size()));
        EXPECT_EQ(lines(st.log()), r.log);
    }
}

// The first message comes at tick 4 after the intro, the trains cross in their windows and a train that
// waits for the next message stays hidden until its own window.
TEST(PortElementary, MessagesAndTrainsKeepTheirTicks) {
    Stage st;
    st.execute(FtpActive);
    st.h.frames(1);
    EXPECT_TRUE(st.shown("liquidate"));
    st.through(3);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_FALSE(st.shown("thereby[0]"));
    st.through(4);
    EXPECT_EQ(st.text("pcM"), "Requests FTP control connection.");
    EXPECT_TRUE(st.shown("pcPort[1]"));
    EXPECT_TRUE(st.shown("serPort[1]"));
    st.through(200);
    EXPECT_FALSE(st.shown("digit[0]")) << "the train leaves after its start tick";
    st.through(201);
    EXPECT_TRUE(st.shown("digit[0]"));
    // The server's answer at 400 sends nothing until 801, and then on the first path.
    st.through(500);
    EXPECT_EQ(st.text("seM"), "FTP control connection OK.");
    EXPECT_FALSE(st.shown("digit[0]"));
    st.through(801);
    EXPECT_TRUE(st.shown("digit[0]"));
    EXPECT_FLOAT_EQ(st.s().sa[0].pcP.y, st.s().serv.y);
}

// The dynamic and well-known ports: the indicators' own in the scenario's order, drawn in
// the dynamic range, two client ports distinct with the smaller first, each indicator and label in the
// colour of its place in the list.
TEST(PortElementary, PortsComeFromTheIndicatorsAndTheDraws) {
    const std::vector<std::pair<int, std::vector<std::string>>> served{
        {Web, {"80"}},           {Mail, {"25", ""}},     {MailAuth, {"587", ""}}, {Webmail, {"80", "", "25"}},
        {Pop, {"110", "25"}},    {Imap, {"143", "25"}},  {ReceiveWebmail, {"80", "25", "110"}},
        {FtpActive, {"20", "21"}}, {FtpPassive, {"", "21"}}, {Telnet, {"23"}}, {Dns, {"53", ""}}, {Dhcp, {"67"}}};
    auto dynamic = [](const std::string& p) { return std::stoi(p) >= 49152 && std::stoi(p) <= 65535; };
    for (auto& [position, expected] : served) {
        SCOPED_TRACE("position " + std::to_string(position));
        Stage st;
        st.execute(position);
        auto& s = st.s();
        ASSERT_EQ(s.ls.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            if (expected[i].empty()) EXPECT_TRUE(dynamic(s.ls[i])) << s.ls[i];
            else EXPECT_EQ(s.ls[i], expected[i]);
            EXPECT_EQ(st.text("serPort[" + std::to_string(i) + "]"), "port:" + s.ls[i]);
        }
        if (position == Dhcp) {
            EXPECT_EQ(s.lp, std::vector<std::string>{"68"});
            EXPECT_TRUE(st.toggle("tangle[3]").on());
            EXPECT_FALSE(st.toggle("tangle[2]").on());
        } else {
            ASSERT_EQ(s.lp.size(), position == FtpActive || position == FtpPassive ? 2u : 1u);
            for (auto& p : s.lp) EXPECT_TRUE(dynamic(p)) << p;
            if (s.lp.size() == 2) {
                EXPECT_LT(std::stoi(s.lp[0]), std::stoi(s.lp[1]));
            }
            EXPECT_EQ(st.toggle("tangle[0]").caption, s.lp[0]);
            EXPECT_TRUE(st.toggle("tangle[2]").on());
        }
        EXPECT_EQ(st.text("pcPort[0]"), "port:" + s.lp[0]);
    }
    Stage st;
    st.execute(WebMultiple);
    ASSERT_EQ(st.s().lp.size(), 2u);
    EXPECT_LT(std::stoi(st.s().lp[0]), std::stoi(st.s().lp[1]));
    EXPECT_EQ(st.text("pcPort[1]"), "port:" + st.s().lp[1]);
    EXPECT_TRUE(st.shown("tangle[1]"));
    EXPECT_EQ(st.toggle("tangle[1]").color, st.s().co[1]);
}

// A new scenario dims what the last one lit, then lights its own in list order: the mail port, first in
// "Send email", is pale blue although "Receive webmail" had it second.
TEST(PortElementary, ExecuteDimsTheLastScenariosIndicatorsAndLightsItsOwn) {
    Stage st;
    st.execute(ReceiveWebmail);
    auto& s = st.s();
    EXPECT_EQ(st.toggle("toS[6]").color, s.co[0]);
    EXPECT_EQ(st.toggle("toS[3]").color, s.co[1]);
    EXPECT_EQ(st.toggle("toS[7]").color, s.co[2]);
    st.execute(Mail);
    for (int off : {6, 7}) {
        EXPECT_FALSE(st.toggle("toS[" + std::to_string(off) + "]").on());
        EXPECT_EQ(st.toggle("toS[" + std::to_string(off) + "]").color, prior::dim);
    }
    EXPECT_TRUE(st.toggle("toS[3]").on());
    EXPECT_EQ(st.toggle("toS[3]").color, s.co[0]);
    EXPECT_EQ(st.toggle("toS[11]").color, s.co[1]);
    st.execute(Dhcp);
    st.execute(Web);
    EXPECT_FALSE(st.toggle("tangle[3]").on());
    EXPECT_EQ(st.toggle("tangle[3]").color, prior::dim);
    EXPECT_FALSE(st.shown("tangle[1]"));
}

// The second browser's run: port 80 written on the second label, the web indicator blinking in the
// colours of both connections from tick 1001, and the UDP lessons' pink figures.
TEST(PortElementary, SharedWebPortBlinksAndUdpFiguresArePink) {
    Stage st;
    st.execute(WebMultiple);
    auto& s = st.s();
    st.through(1000);
    EXPECT_EQ(st.text("serPort[1]"), "port:80");
    EXPECT_TRUE(st.shown("acclaim[2]"));
    EXPECT_EQ(st.toggle("toS[6]").color, s.co[0]);
    st.through(1001);
    EXPECT_EQ(st.toggle("toS[6]").color, s.co[1]);
    st.through(1030);
    EXPECT_EQ(st.toggle("toS[6]").color, s.co[0]);
    st.through(1060);
    EXPECT_EQ(st.toggle("toS[6]").color, s.co[1]);

    for (int position : {Dns, Dhcp}) {
        Stage udp;
        udp.execute(position);
        udp.through(3);
        EXPECT_EQ(udp.s().digit[0]->color, prior::whi);
        udp.through(4);
        for (auto* d : udp.s().digit) EXPECT_EQ(d->color, prior::pink);
    }
}

// The heading of a run: its title without the line breaks a scenario name may hold, the transport and
// the steps left out, at both levels.
TEST(PortElementary, RunTitleTransportAndOmissionLines) {
    struct Case {
        int position, level;
        const char *vaccine, *omission;
    };
    const std::string tcp = "DHCP, NAT, DNS, TCP connection";
    for (auto c : {Case{Web, 1, "TCP", tcp.c_str()}, Case{Telnet, 1, "TCP", tcp.c_str()},
                   Case{Web, 2, "TCP", "DHCP, NAT, DNS"}, Case{Dns, 1, "UDP", "DHCP, NAT"},
                   Case{Dns, 2, "UDP", "DHCP, NAT"}, Case{Dhcp, 1, "UDP", ""}}) {
        SCOPED_TRACE(std::to_string(c.position) + "/" + std::to_string(c.level));
        Stage st;
        st.execute(c.position, c.level);
        EXPECT_EQ(st.text("vaccine1"), c.vaccine);
        EXPECT_EQ(st.text("pharmacy1"), c.omission);
        EXPECT_EQ(st.shown("recede"), c.level == 2);
        EXPECT_EQ(st.shown("leave_out2"), c.level == 2);
    }
    Stage st;
    auto options = st.s().morale;
    options[1] = "View website\n(multiple)";
    st.s().get<plat::Dropdown>("motif").set_options(options);
    st.execute(WebMultiple);
    EXPECT_EQ(st.text("subject"), "View website(multiple) :" + prior::el1);
}

// Restart replays the same scenario with the same ports, from tick 0 without the intro, with an empty log.
TEST(PortElementary, RestartKeepsThePorts) {
    Stage st;
    st.execute(FtpPassive);
    st.through(1300);
    const auto ls = st.s().ls, lp = st.s().lp;
    st.h.click("all_back");
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_EQ(st.log(), "");
    EXPECT_EQ(st.s().ls, ls);
    EXPECT_EQ(st.s().lp, lp);
    EXPECT_EQ(st.text("serPort[1]"), "port:21");
    EXPECT_FALSE(st.shown("serPort[1]"));
    st.h.frames(1);
    EXPECT_FALSE(st.shown("liquidate"));
    EXPECT_EQ(st.s().t, 1);
    EXPECT_TRUE(st.to_end());
    EXPECT_EQ(st.s().pile, 6);
}

// Restart and the chapter buttons before the first Execute, and after the scene came back from the
// picture legend with an earlier run's level, have no run to replay: they leave the scene as it is.
TEST(PortElementary, RestartBeforeAnyExecuteDoesNothing) {
    Stage st;
    for (const char* handler : {"Rewind", "Recession", "Progressive"}) {
        st.h.call(handler);
        EXPECT_FALSE(st.s().enabled) << handler;
        EXPECT_EQ(st.s().t, 0) << handler;
    }
    st.execute(Web, 2);
    st.through(300);
    st.h.click("legend");
    st.h.frames(1);
    st.h.load("port");
    st.h.frames(1);
    ASSERT_EQ(st.h.scene(), "port");
    EXPECT_TRUE(st.s().ls.empty());
    st.h.call("Rewind");
    st.h.call("Progressive");
    st.h.frames(20);
    EXPECT_FALSE(st.s().enabled);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_EQ(st.h.get("grade.value"), "1") << "the level is the record's";
}

// A service indicator whose caption does not begin with its number, or a DHCP client indicator without one
// (a damaged catalogue), leaves the ports alone: the run starts on the lesson's own port and nothing faults.
TEST(PortElementary, AnIndicatorCaptionWithoutItsPortNumberLeavesThePortsAlone) {
    for (auto [position, name] : {std::pair{Web, "toS[6]"}, {Dhcp, "tangle[3]"}}) {
        SCOPED_TRACE(name);
        Stage st;
        st.toggle(name).caption = "HTTP";
        st.execute(position);
        EXPECT_TRUE(st.s().enabled);
        EXPECT_EQ(position == Web ? st.s().ls : st.s().lp, std::vector<std::string>{position == Web ? "80" : "68"});
    }
}

// The panels' pauses, the contents panel reopened on the last Execute's scenario, the halt button and the
// speed shown in the scene-selection panel.
TEST(PortElementary, PanelsPauseAndResumeTheRun) {
    Stage st;
    EXPECT_EQ(st.text("annotation"), "Viewing website with browser");
    st.execute(Telnet);
    st.through(100);
    st.h.click("exposure");
    st.h.select("motif", Dns);
    EXPECT_EQ(st.text("annotation"), "Converting target URI to global IP address, before accessing website");
    st.h.click("wary");
    st.h.click("retract");
    st.h.click("consign");
    EXPECT_FALSE(st.s().enabled) << "the second pause stored the run as halted";
    st.h.click("standstill");
    EXPECT_TRUE(st.s().enabled);
    EXPECT_EQ(st.h.get("standstill.sprite"), "halt_running");
    st.h.click("standstill");
    EXPECT_EQ(st.h.get("standstill.sprite"), "halt_halted");
    st.h.click("standstill");

    st.h.click("exposure");
    EXPECT_EQ(st.h.get("motif.value"), std::to_string(Telnet));
    EXPECT_EQ(st.text("annotation"), "Manipulate remote PC as a Network Virtual Terminal");
    EXPECT_FALSE(st.s().enabled);
    st.h.click("retract");
    EXPECT_TRUE(st.s().enabled);

    st.h.set("frate", "60");
    st.h.click("scenes");
    EXPECT_EQ(st.h.get("knot.value"), "2");
    EXPECT_FALSE(st.s().enabled);
    st.h.click("evacuate");
    EXPECT_TRUE(st.s().enabled);
}

// In Japanese the messages of the log lose their blanks; the speakers' names keep theirs.
TEST(PortElementary, JapaneseLogDropsBlanksOfMessagesOnly) {
    Stage st(test::sized(2160, 1080, "ja_JP.UTF-8"));
    st.execute(Telnet);
    st.through(400);
    auto log = lines(st.log());
    ASSERT_EQ(log.size(), 2u);
    // The speaker's name is a caption and keeps its blanks; only the message loses them.
    const std::string speaker = "2." + st.s().up45 + " : ";
    EXPECT_EQ(log[1].rfind(speaker, 0), 0u) << log[1];
    EXPECT_EQ(log[1].substr(speaker.size()).find(' '), std::string::npos) << log[1];
    EXPECT_EQ(st.text("seM").find(' '), std::string::npos);
}
