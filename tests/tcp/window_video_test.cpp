/*
 * Plays the windowed TCP and video scenarios headlessly and compares what the stage shows at
 * chosen ticks with fixed wording and with numbers taken from the run itself. Each test builds its
 * own stage, executes one scenario, reads the run's starting numbers, then steps forward through
 * rising ticks, checking texts, visibility and positions at each stop. Some end by playing on to
 * the finish and splitting the log into its numbered lines. The ticks are part of what is tested,
 * so a change to a script's timing means changing the stops here too.
 */
#include <gtest/gtest.h>

#include "tests/tcp/tcp_fixture.h"

using namespace tcptest;

namespace {

std::string n(int v) { return std::to_string(v); }

}  // namespace

// Each of the four runs tells its messages, ends on its tick with nothing left to halt, and its log
// lists exactly those messages, under the note only in the TCP runs.
TEST(TcpWindowVideo, EachRunEndsWithItsMessagesInTheLog) {
    // The count in messages is checked twice, against the pile field and against the number of log
    // lines. The flag note also tells log_lines whether to skip an opening note, and last includes
    // the line's own number.
    struct Case {
        int model, messages, end;
        bool note;
        std::string last;
    };
    for (auto c : std::vector<Case>{
             {TcpWindow, 15, 2901, true, "15.Because Window size is set, the communication time is made to shorten."},
             {TcpWindowTrouble, 21, 4201, true,
              "21.If the data isn't sent correctly in the way, the receiver waits for the lack data and keeps to "
              "tell the sender with the same ACK No."},
             {Udp, 20, 3201, false, "20.PC : Finished watching the video."},
             {UdpTrouble, 22, 4201, false, "22.PC : Finished watching the video."}}) {
        SCOPED_TRACE("model " + n(c.model));
        Stage st;
        st.execute(c.model);
        st.to_end();
        EXPECT_EQ(st.num("t"), c.end);
        EXPECT_EQ(st.num("pile"), c.messages);
        EXPECT_FALSE(st.shown("standstill"));
        std::string log = st.log_text();
        // rfind with position 0 is a starts-with test. Comparing it with the flag checks both
        // ways: the TCP logs must open with the note and the UDP logs must not.
        EXPECT_EQ(log.rfind(st.s().ut56, 0) == 0, c.note);
        auto lines = log_lines(log, c.note);
        // This has to stop the test on a mismatch, since back() on an empty list is undefined. If
        // the note were not skipped it would count as a line, giving 16 instead of 15 in the first
        // case.
        ASSERT_EQ(static_cast<int>(lines.size()), c.messages);
        EXPECT_EQ(lines.back(), c.last);
    }
}

// Two data segments leave one after the other; the second and the first acknowledgement cross on the
// same ticks, each with its own code-bit label, under a window of 2000 from tick 400 on.
TEST(TcpWindowVideo, WindowSegmentsAndAcknowledgementCross) {
    Stage st;
    st.execute(TcpWindow);
    // Read after Execute, because the expected texts below are offsets from these values. With v
    // as base, the first segment covers v+1 to v+1000 and the second v+1001 to v+2000.
    const int s = st.num("se0"), v = st.num("se02"), pno = st.num("pno");
    EXPECT_EQ(st.text("subject"), "TCP when setting Window size");
    // The bars on both sides make the match cover a whole option, so a longer name that merely
    // begins the same way does not satisfy it.
    EXPECT_NE(st.h.get("motif.options").find("|TCP Window|"), std::string::npos) << "the option keeps its name";
    EXPECT_EQ(st.num("seNo"), s + 1);

    st.through(400);
    EXPECT_EQ(st.text("window"), "Window:2000");
    EXPECT_EQ(st.text("mss"), "MSS:1000");
    st.through(1300);
    EXPECT_EQ(st.text("sc"), "2");
    EXPECT_EQ(st.text("seM"), "(ACK) OK. [" + n(s + 11) + "]  (PSH) Sends the website data. (1 packet, the amount is "
                              "1000 bytes) [" + n(v + 1) + "-" + n(v + 1000) + "] ");
    EXPECT_EQ(st.text("sequent"), "Sequence No. " + n(v + 1));
    EXPECT_EQ(st.text("ack"), "ACK No. " + n(s + 11));
    EXPECT_EQ(st.text("port2"), "Destination Port:" + n(pno));

    st.through(1700);
    EXPECT_EQ(st.text("seM"), "(PSH) Sends the next packet. [" + n(v + 1001) + "-" + n(v + 2000) + "] ");
    EXPECT_EQ(st.text("pcM"), "(ACK) Got the half of the website data.");
    EXPECT_EQ(st.text("window"), "Window:2000");
    st.through(1901);
    EXPECT_TRUE(st.shown("digit[0]"));
    EXPECT_TRUE(st.shown("digit[10]"));
    EXPECT_TRUE(st.shown("codebits"));
    EXPECT_TRUE(st.shown("codebits2"));
    EXPECT_EQ(st.text("codebits"), "ACK,PSH");
    EXPECT_EQ(st.text("codebits2"), "ACK");
    auto& sc = st.s();
    // Looks the image up on every call, so calling it again after more ticks gives the new
    // position to compare with the saved one.
    auto x = [&](const std::string& d) { return sc.get<plat::Image>(d).pos.x; };
    const float d0 = x("digit[0]"), d10 = x("digit[10]");
    st.through(1950);
    EXPECT_LT(x("digit[0]"), d0) << "the segment goes to the PC";
    EXPECT_GT(x("digit[10]"), d10) << "the acknowledgement goes to the server";

    st.through(2100);
    EXPECT_EQ(st.text("check"), "Checksum:1000") << "the ACK keeps the checksum of the segment before it";
    EXPECT_EQ(st.text("bits"), "ACK1");
    // The last byte sent is v+2000, so the panel's acknowledgement names the next one, v+2001. The
    // server's balloon below still reports v+1001, which answers the first segment alone.
    EXPECT_EQ(st.text("ack"), "ACK No. " + n(v + 2001));
    EXPECT_EQ(st.text("seM"), "Received ACK. [" + n(v + 1001) + "] ");
    EXPECT_EQ(st.text("window"), "Window:2000");
}

// The receiver keeps asking for the first byte it lacks: the ACK reads V+1 while the server's box
// already reads V+2001; the log lists the three messages of tick 2200 in the script's order.
TEST(TcpWindowVideo, WindowTroubleAsksForTheMissingSegment) {
    Stage st;
    st.execute(TcpWindowTrouble);
    const int s = st.num("se0"), v = st.num("se02");
    EXPECT_EQ(st.text("subject"), "TCP trouble when setting Window size");
    st.through(1631);
    auto& sc = st.s();
    // The figure must stand at the same place from tick 1631 to 1699. At 1800 the PC then reports
    // v+1 to v+800, which is 800 of the segment's 1000 bytes.
    const float x8 = sc.get<plat::Image>("digit[8]").pos.x;
    st.through(1699);
    EXPECT_FLOAT_EQ(sc.get<plat::Image>("digit[8]").pos.x, x8);
    st.through(1800);
    EXPECT_EQ(st.text("pcM"), "Got the website data. [" + n(v + 1) + "-" + n(v + 800) + "]  The part of data is missed.");
    st.through(2200);
    EXPECT_EQ(st.text("ack"), "ACK No. " + n(v + 1));
    EXPECT_EQ(st.text("revolve[1]"), n(v + 2001));
    EXPECT_EQ(st.text("sequent"), "Sequence No. " + n(s + 11));
    EXPECT_EQ(st.text("seM"), "Server is Waiting for the first ACK. [" + n(v + 1001) + "] ");
    st.through(3000);
    // The sequence number is back at v+1, the start of the segment that arrived incomplete.
    EXPECT_EQ(st.text("sequent"), "Sequence No. " + n(v + 1));
    st.to_end();
    auto lines = log_lines(st.log_text(), true);
    ASSERT_EQ(lines.size(), 21u);
    // Indexes start at 0 and log numbers at 1, so lines[10] is message 11. The log writes (S)No.
    // before a sequence number, which the balloon text checked above does not.
    EXPECT_EQ(lines[10], "11.The part of data is missed.");
    EXPECT_EQ(lines[11], "12.Server : Server is Waiting for the first ACK. [(S)No." + n(v + 1001) + "] ");
    EXPECT_EQ(lines[12], "13.PC : (ACK) Got the latter half of the website data. [(S)No." + n(v + 1001) + "-" +
                             n(v + 2000) + "] ");
}

// The video run switches the stage to UDP at 1600 and back to TCP at 2800; the datagrams carry no
// code-bit label and the TCP header panel is never seen.
TEST(TcpWindowVideo, VideoSwitchesToUdpAndBack) {
    Stage st;
    st.execute(Udp);
    const int pno = st.num("pno"), pnoU = st.num("pnoU");
    // 49152 to 65535 is the range set aside for dynamic ports.
    EXPECT_GE(pnoU, 49152);
    EXPECT_LE(pnoU, 65535);
    auto tcp_panel_unseen = [&] {
        for (const char* f : {"header", "dewh", "port1", "sequent", "ack", "window", "mss", "check", "bits"})
            EXPECT_FALSE(st.shown(f)) << f;
    };
    tcp_panel_unseen();
    st.through(900);
    EXPECT_TRUE(st.shown("commence"));
    EXPECT_EQ(st.h.get("commence.sprite"), "video_play");
    // Stopping one tick early pins the switch: the count goes from 8 to 10 within tick 1600 alone.
    st.through(1599);
    EXPECT_EQ(st.num("pile"), 8);
    st.through(1600);
    EXPECT_EQ(st.num("pile"), 10) << "the notice and the server each tell it";
    EXPECT_EQ(st.text("notice"), "This video application transmits the data with UDP.");
    EXPECT_EQ(st.text("seM"), st.text("notice"));
    EXPECT_EQ(st.text("dew1"), "PC,port(UDP):" + n(pnoU));
    EXPECT_EQ(st.text("dew2"), "Server,port(UDP):50000");
    EXPECT_EQ(st.text("vaccine1"), "UDP");
    for (int k = 0; k < 14; ++k) EXPECT_EQ(st.h.get("digit[" + n(k) + "].color"), "1,0,0.8,1") << k;
    EXPECT_EQ(st.text("port1U"), "Source Port: 50000");
    EXPECT_EQ(st.text("port2U"), "Destination Port: " + n(pnoU));
    EXPECT_EQ(st.text("checkU"), "Checksum: 55000");
    EXPECT_TRUE(st.shown("headerU"));
    EXPECT_TRUE(st.shown("right2"));
    tcp_panel_unseen();
    st.through(1801);
    EXPECT_TRUE(st.shown("digit[0]"));
    EXPECT_FALSE(st.shown("codebits")) << "a datagram has no code bits";
    st.through(2400);
    EXPECT_EQ(st.text("checkU"), "Checksum: 61000");

    st.through(2800);
    EXPECT_EQ(st.text("dew1"), "PC,port:" + n(pno));
    EXPECT_EQ(st.text("dew2"), "Web server,port:80");
    EXPECT_EQ(st.text("vaccine1"), "TCP");
    EXPECT_FALSE(st.shown("headerU"));
    EXPECT_EQ(st.h.get("digit[3].color"), "1,1,1,1");
    EXPECT_EQ(st.h.get("commence.sprite"), "video_end");
    EXPECT_TRUE(st.shown("join[0]"));
    tcp_panel_unseen();
}

// Two datagrams lose their tails and nothing is sent again; the figures still held vanish when the PC
// ends the video.
TEST(TcpWindowVideo, UdpTroubleLosesTwoDatagrams) {
    Stage st;
    st.execute(UdpTrouble);
    auto& sc = st.s();
    auto x = [&](int k) { return sc.get<plat::Image>("digit[" + n(k) + "]").pos.x; };
    st.through(2731);
    // Saved to show that the figure stays put, still visible, up to tick 2799.
    const float x8 = x(8);
    st.through(2799);
    EXPECT_FLOAT_EQ(x(8), x8);
    EXPECT_TRUE(st.shown("digit[9]"));
    st.through(2900);
    EXPECT_EQ(st.text("notice"), "Even if data is lost, data isn't check by UDP.");
    for (int tick : {2901, 3200, 3500}) {
        st.through(tick);
        EXPECT_EQ(st.text("checkU"), "Checksum: 52000") << tick;
        EXPECT_FALSE(st.shown("digit[0]")) << "the datagram placed at 2900 leaves after 3500";
    }
    st.through(3731);
    // Despite its name this is the x position again, taken for the second datagram that is lost.
    const float y8 = x(8);
    st.through(3799);
    EXPECT_FLOAT_EQ(x(8), y8);
    EXPECT_TRUE(st.shown("digit[8]"));
    st.through(3800);
    // Figure 8 was still visible at 3799, so this fixes the tick on which the held figures vanish.
    for (int k = 4; k < 10; ++k) EXPECT_FALSE(st.shown("digit[" + n(k) + "]")) << k;
    st.to_end();
    auto lines = log_lines(st.log_text(), false);
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[16], "17.Even if data is lost, data isn't check by UDP.");
    EXPECT_EQ(lines[18], "19.UDP communication finished suddenly by manipulation of PC.From now on,the data will be "
                         "sent with TCP.");
}
