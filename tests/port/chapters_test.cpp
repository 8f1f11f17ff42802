#include <gtest/gtest.h>

#include "tests/port/port_fixture.h"

using namespace porttest;
using core::prior;

namespace {

// What a chapter start shows, balloons aside: the count, the port labels, lines, pictures and colours.
struct Scene {
    int pile = 0;
    std::vector<std::string> items;
    bool operator==(const Scene&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Scene& s) {
    o << "pile " << s.pile;
    for (auto& i : s.items) o << "\n  " << i;
    return o;
}

std::string colour(const plat::Color& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

Scene look(Stage& st) {
    Scene s;
    s.pile = st.s().pile;
    // A hidden label's text is not seen; what it reads once shown again is checked where it is shown.
    auto label = [&](const std::string& n) { s.items.push_back(n + (st.shown(n) ? " shown " + st.text(n) : " hidden")); };
    for (const char* n : {"serPort[0]", "serPort[1]", "serPort[2]", "pcPort[0]", "pcPort[1]", "dnsPort"}) label(n);
    for (int i = 0; i < 3; ++i) {
        const std::string j = "join[" + std::to_string(i) + "]", a = "acclaim[" + std::to_string(i) + "]";
        s.items.push_back(j + (st.shown(j) ? " on" : " off"));
        s.items.push_back(a + (st.shown(a) ? " shown " : " hidden ") + st.h.get(a + ".sprite"));
    }
    for (int i = 0; i < 12; ++i)
        s.items.push_back("toS[" + std::to_string(i) + "] " + colour(st.toggle("toS[" + std::to_string(i) + "]").color));
    s.items.push_back("figures " + colour(st.s().digit[0]->color));
    const auto& notice = st.s().get<plat::Label>("leave_out");
    s.items.push_back(std::string("notice ") + (st.shown("leave_out") ? "shown " : "hidden ") + colour(notice.color));
    return s;
}

}  // namespace

// Each chapter reached by skipping to it, one frame between presses, shows after its start tick what the
// uninterrupted run shows there, and the run continued from the jump tells the same log to its end.
TEST(PortChapters, AJumpShowsWhatTheRunShowsAtEachChapter) {
    for (int position : {Web, WebMultiple, Mail, MailAuth, Webmail, Pop, Imap, ReceiveWebmail, FtpActive, FtpPassive,
                         Telnet, Dns, Dhcp}) {
        Stage whole;
        whole.execute(position, 2);
        const auto chapters = whole.s().ssc;
        ASSERT_GT(chapters.size(), 1u) << position;
        for (size_t k = 1; k < chapters.size(); ++k) {
            SCOPED_TRACE("position " + std::to_string(position) + " chapter " + std::to_string(k + 1));
            whole.through(chapters[k]);
            Stage jump;
            jump.execute(position, 2);
            jump.h.frames(1);
            for (size_t n = 0; n < k; ++n) {
                jump.h.click("leave_out2");
                jump.h.frames(1);
            }
            EXPECT_EQ(jump.s().t, chapters[k] + 1);
            EXPECT_EQ(jump.s().scar, static_cast<int>(k) + 1);
            EXPECT_EQ(look(jump), look(whole));
            if (k + 1 == chapters.size()) {
                ASSERT_TRUE(whole.to_end());
                ASSERT_TRUE(jump.to_end());
                EXPECT_EQ(jump.log(), whole.log());
                EXPECT_EQ(jump.s().pile, static_cast<int>(jump.s().stack.at(14 + jump.s().theme).size()));
            }
        }
    }
}

// "View website": both port labels through every state of the handshake and the close, tick by tick,
// and the first log lines in the script's order with the ports named.
TEST(PortChapters, ViewWebsiteLabelsAndLogFollowTheConnection) {
    Stage st;
    st.execute(Web, 2);
    const std::string pc = "port:" + st.s().lp[0] + " ", server = "port:80 ";
    struct Step {
        int tick;
        const char *pc_state, *server_state;
    };
    for (auto s : {Step{3, "(LISTENING)", "(LISTENING)"}, Step{4, "(SYN_SENT)", "(LISTENING)"},
                   Step{379, "(SYN_SENT)", "(LISTENING)"}, Step{380, "(SYN_SENT)", "(SYN_RECEIVED)"},
                   Step{770, "(ESTABLISHED)", "(ESTABLISHED)"}, Step{1870, "(FIN_WAIT_1)", "(ESTABLISHED)"},
                   Step{2070, "(FIN_WAIT_1)", "(CLOSE_WAIT)"}, Step{2370, "(FIN_WAIT_2)", "(LAST_ACK)"},
                   Step{2770, "(TIME_WAIT)", "(LAST_ACK)"}, Step{2970, "(TIME_WAIT)", "(CLOSED)"},
                   Step{3070, "(TIME_WAIT)", "(LISTENING)"}, Step{3170, "(CLOSED)", "(LISTENING)"}}) {
        st.through(s.tick);
        EXPECT_EQ(st.text("pcPort[0]"), pc + s.pc_state) << s.tick;
        EXPECT_EQ(st.text("serPort[0]"), server + s.server_state) << s.tick;
        if (s.tick == 4) {
            EXPECT_EQ(lines(st.log()),
                      (std::vector<std::string>{"1.PC : " + prior::up1 + " (SYN) Requests TCP connection.",
                                                "2.Server port:80 : (LISTENING)",
                                                "3.PC port:" + st.s().lp[0] + " : (SYN_SENT)"}));
            EXPECT_EQ(st.h.get("codebits.text"), "SYN");
        }
    }
    EXPECT_FALSE(st.s().enabled);
    EXPECT_EQ(st.s().pile, 28);
    EXPECT_FALSE(st.shown("standstill"));
}

// Two browsers on one server port: the second connection's server label names port 80 too, the web
// indicator blinks while both stand, and a jump to the last chapter shows the first one closed.
TEST(PortChapters, TwoBrowsersShareTheWebPort) {
    Stage st;
    st.execute(WebMultiple, 2);
    st.through(1874);
    EXPECT_EQ(st.text("pcPort[1]"), "port:" + st.s().lp[1] + " (SYN_SENT)");
    EXPECT_EQ(st.text("serPort[1]"), "port:80 (LISTENING)");
    EXPECT_EQ(st.s().get<plat::Label>("pcM").color, st.s().co[1]);
    st.through(1880);
    EXPECT_EQ(st.toggle("toS[6]").color, st.s().co[0]);
    st.through(1900);
    EXPECT_EQ(st.toggle("toS[6]").color, st.s().co[1]);
    st.through(2640);
    EXPECT_EQ(st.text("serPort[1]"), "port:80 (ESTABLISHED)");
    EXPECT_TRUE(st.shown("join[1]"));
    st.through(5270);
    EXPECT_EQ(st.text("serPort[0]"), "port:80 (LISTENING)");
    EXPECT_EQ(st.toggle("toS[6]").color, st.s().co[1]);
    st.through(5300);
    EXPECT_EQ(st.toggle("toS[6]").color, st.s().co[1]) << "no longer blinking";

    Stage jump;
    jump.execute(WebMultiple, 2);
    for (int i = 0; i < 4; ++i) jump.h.click("leave_out2");
    EXPECT_EQ(jump.s().t, 5670);
    EXPECT_EQ(jump.text("pcPort[0]"), "port:" + jump.s().lp[0] + " (CLOSED)");
    EXPECT_EQ(jump.text("serPort[0]"), "port:80 (LISTENING)");
    EXPECT_EQ(jump.text("pcPort[1]"), "port:" + jump.s().lp[1] + " (ESTABLISHED)");
    EXPECT_EQ(jump.text("serPort[1]"), "port:80 (ESTABLISHED)");
    EXPECT_EQ(jump.s().pile, 41);
    ASSERT_TRUE(jump.to_end());
    EXPECT_EQ(jump.toggle("toS[6]").color, prior::dim);
}

// The notice "Omit finish processing" blinks, 50 ticks shown and 50 hidden, only while a mail sent from
// the PC's mail software is relayed; the webmail runs never show it.
TEST(PortChapters, TheOmittedCloseNoticeBlinksOnlyForRelayedMail) {
    struct Case {
        int position, first, last;  // first and last tick of the blinking; none when first is 0
    };
    for (auto c : {Case{Mail, 1500, 2339}, Case{MailAuth, 2500, 3339}, Case{Webmail, 0, 0},
                   Case{ReceiveWebmail, 0, 0}}) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        Stage st;
        st.execute(c.position, 2);
        st.until(0);
        int wrong = 0, first_wrong = -1;
        while (st.s().enabled) {
            const int tick = st.s().t;
            st.h.frames(1);
            const bool seen = c.first > 0 && tick >= c.first && tick <= c.last && tick / 50 % 2 == 0;
            if (st.shown("leave_out") != seen && wrong++ == 0) first_wrong = tick;
        }
        EXPECT_EQ(wrong, 0) << "ticks where the notice is wrong, the first " << first_wrong;
    }
}

// "Send email": the notice blinks while the server opens its relay, the PC connection's labels take their
// last states at chapter 3, and the receiver's bare acknowledgement tells nothing.
TEST(PortChapters, SendEmailLeavesOutThePcClose) {
    Stage st;
    st.execute(Mail, 2);
    for (auto [tick, seen] : {std::pair{1499, false}, {1500, true}, {1549, true}, {1550, false}, {1600, true},
                              {2300, true}, {2339, true}, {2340, false}}) {
        st.through(tick);
        EXPECT_EQ(st.shown("leave_out"), seen) << tick;
    }
    EXPECT_EQ(st.text("serPort[0]"), "port:25 (LISTENING)");
    EXPECT_EQ(st.text("pcPort[0]"), "port:" + st.s().lp[0] + " (CLOSED)");
    EXPECT_EQ(st.text("serPort[1]"), "port:" + st.s().ls[1] + " (ESTABLISHED)");
    EXPECT_EQ(st.text("dnsPort"), "port:25 (ESTABLISHED)");
    EXPECT_FALSE(st.shown("join[0]"));
    st.through(2739);
    const int told = st.s().pile;
    st.through(2740);
    EXPECT_EQ(st.s().pile, told);
    EXPECT_EQ(st.h.get("codebits.text"), "ACK");
    ASSERT_TRUE(st.to_end());
    auto log = lines(st.log());
    EXPECT_EQ(log[23], "24.Server port:25 : (LISTENING)");
    EXPECT_EQ(log[26], "27.Server : (FIN) Finishes the connection.");
    EXPECT_EQ(log[28], "29.External server : Received finish notice.");
    EXPECT_EQ(log[29], "30.External server port:25 : (CLOSE_WAIT)");
}

// The authenticated mail's SYN is the connection request alone: in the balloon it keeps the blank it
// starts with, the log line has none, and in Japanese neither has any blank.
TEST(PortChapters, AuthenticatedMailOpensWithTheBareRequest) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
        Stage st(test::sized(2160, 1080, locale));
        st.execute(MailAuth, 2);
        st.through(4);
        const bool ja = std::string(locale) == "ja_JP.UTF-8";
        const std::string request = prior::upa50;
        ASSERT_EQ(request.rfind("(SYN)", 0), 0u);
        EXPECT_EQ(st.text("pcM"), ja ? port::Port::NoBlanks(request) : " " + request);
        EXPECT_EQ(lines(st.log())[0], "1.PC : " + (ja ? port::Port::NoBlanks(request) : request));
    }
}

// Chapter back steps back only within 50 ticks of the last jump, restarts chapter 1 at chapter 1, and skip
// at the last chapter does nothing, also while halted; a jump sets a halted run going.
TEST(PortChapters, BackAndSkipFollowTheChapterRules) {
    Stage st;
    st.execute(Web, 2);
    st.through(1900);
    EXPECT_EQ(st.s().scar, 3);
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 1870);
    EXPECT_EQ(st.s().pile, 13);
    st.h.frames(10);
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 870);
    EXPECT_EQ(st.s().pile, 10);
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 0);
    st.h.frames(100);
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_FALSE(st.shown("liquidate"));

    st.h.click("leave_out2");
    st.h.click("leave_out2");
    EXPECT_EQ(st.s().t, 1870);
    st.h.click("standstill");
    ASSERT_FALSE(st.s().enabled);
    st.h.click("leave_out2");
    EXPECT_EQ(st.s().t, 1870);
    EXPECT_FALSE(st.s().enabled);
    st.h.click("recede");
    EXPECT_TRUE(st.s().enabled);
}

// Execute and restart start a run in chapter 1: a chapter back in its first ticks stays in the new run.
TEST(PortChapters, ExecuteAndRestartStartInChapterOne) {
    Stage st;
    st.execute(WebMultiple, 2);
    for (int i = 0; i < 4; ++i) st.h.click("leave_out2");
    ASSERT_EQ(st.s().scar, 5);
    st.execute(Web, 2);
    st.h.frames(3);
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.s().scar, 1);
    st.through(900);
    st.h.click("all_back");
    EXPECT_EQ(st.s().scar, 1);
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.text("pcPort[0]"), "port:" + st.s().lp[0] + " (LISTENING)");
}

// The web indicator is pale blue again when the two-browser run restarts or jumps back before the second
// browser connects, as it was when the run began.
TEST(PortChapters, TheWebIndicatorStartsOverWithTheRun) {
    Stage st;
    st.execute(WebMultiple, 2);
    ASSERT_TRUE(st.to_end());
    ASSERT_EQ(st.toggle("toS[6]").color, prior::dim);
    st.h.click("all_back");
    EXPECT_EQ(st.toggle("toS[6]").color, st.s().co[0]);
    for (int i = 0; i < 4; ++i) st.h.click("leave_out2");
    st.h.frames(1);
    st.h.click("recede");
    st.h.click("recede");
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 870);
    EXPECT_EQ(st.toggle("toS[6]").color, st.s().co[0]);
}

// An Elementary run after an Advanced one has no chapters: back and skip leave it where it is.
TEST(PortChapters, NoChapterJumpsAtTheElementaryLevel) {
    Stage st;
    st.execute(Web, 2);
    st.execute(Web, 1);
    st.through(500);
    st.h.call("Recession");
    st.h.call("Progressive");
    EXPECT_EQ(st.s().t, 501);
    EXPECT_EQ(st.s().pile, 2);
}
