#include <gtest/gtest.h>

#include <map>

#include "tests/tcp/tcp_fixture.h"

using namespace tcptest;

namespace {

std::string n(int v) { return std::to_string(v); }

// What a user sees of the stage, balloons left out (the jump tells them differently by design).
std::map<std::string, std::string> stage(Stage& st) {
    std::map<std::string, std::string> out{{"pile", st.h.field("pile")}, {"scar", st.h.field("scar")}};
    for (const char* f : {"port1", "port2", "sequent", "ack", "bits", "window", "check", "mss", "notice", "codebits",
                          "revolve[0]", "revolve[1]", "port1U", "port2U", "checkU", "dew1", "dew2", "vaccine1", "sc"})
        out[std::string(f) + ".text"] = st.text(f);
    for (const char* f : {"header", "headerU", "join[0]", "reform[0]", "reform[1]", "left", "right", "right2", "browse",
                          "sequent", "ack", "blueprint[0]", "codebits", "commence"})
        out[std::string(f) + ".visible"] = st.h.get(std::string(f) + ".visible");
    for (const char* f : {"header", "headerU", "sequent", "ack", "digit[0]", "digit[9]"})
        out[std::string(f) + ".color"] = st.h.get(std::string(f) + ".color");
    return out;
}

const std::vector<std::vector<int>> kStarts{{0, 1900, 3500, 4700}, {0, 1800, 2900, 4900}, {0, 1300},
                                            {0, 1300, 3000},        {0, 1600},             {0, 1600, 2400}};

}  // namespace

// A jump to any chapter shows, once the chapter's first tick has run, the stage an uninterrupted run
// shows there, and the run continued from it tells the same log.
TEST(TcpChapters, AJumpRebuildsWhatAnUninterruptedRunShows) {
    for (int model = 0; model < 6; ++model)
        for (size_t k = 0; k < kStarts[model].size(); ++k) {
            const int start = kStarts[model][k];
            SCOPED_TRACE("model " + n(model) + " chapter " + n(static_cast<int>(k) + 1));
            Stage plain;
            plain.execute(model);
            plain.through(start);
            auto want = stage(plain);
            plain.to_end();

            Stage jumped;
            jumped.execute(model);
            for (size_t i = 0; i < k; ++i) jumped.h.click("leave_out");
            if (k == 0) jumped.h.click("recede");
            EXPECT_EQ(jumped.num("t"), start);
            EXPECT_EQ(jumped.num("tb"), start);
            jumped.h.frames(1);
            auto got = stage(jumped);
            // The video's datagrams carry no code bits: the hidden label's old text is none of what a UDP
            // chapter shows, and its next TCP segment writes a new one.
            if (model >= Udp) got.erase("codebits.text"), want.erase("codebits.text");
            for (auto& [key, value] : want) EXPECT_EQ(got[key], value) << key;
            jumped.to_end();
            EXPECT_EQ(jumped.log_text(), plain.log_text());
        }
}

// Chapter back within 49 ticks of a jump goes one chapter back; from 50 on it restarts the chapter; in
// chapter 1 it always restarts chapter 1. It always leaves the run going and asks for a fresh log scroll.
TEST(TcpChapters, BackGoesBackOnlySoonAfterAJump) {
    Stage st;
    st.execute(Tcp);
    st.h.click("leave_out");
    st.h.click("leave_out");
    st.h.frames(49);
    st.h.click("standstill");
    st.h.click("recede");
    EXPECT_EQ(st.num("scar"), 2);
    EXPECT_EQ(st.num("t"), 1900);
    EXPECT_EQ(st.num("pile"), 8);
    EXPECT_TRUE(st.s().enabled);
    EXPECT_EQ(st.h.get("standstill.sprite"), "halt_running");
    EXPECT_EQ(st.h.field("scrap"), "true");

    st.h.frames(50);
    st.h.click("recede");
    EXPECT_EQ(st.num("scar"), 2);
    EXPECT_EQ(st.num("t"), 1900);

    st.h.click("recede");
    st.h.click("recede");
    EXPECT_EQ(st.num("scar"), 1);
    st.h.click("recede");
    EXPECT_EQ(st.num("scar"), 1);
    EXPECT_EQ(st.num("t"), 0);
}

// Chapter back during the intro of the first run ends it and starts tick 0.
TEST(TcpChapters, BackDuringTheIntroStartsTickZero) {
    Stage st;
    st.execute(Tcp);
    st.h.frames(10);
    ASSERT_TRUE(st.s().initial);
    st.h.click("recede");
    EXPECT_FALSE(st.s().initial);
    EXPECT_EQ(st.num("t"), 0);
    st.h.frames(1);
    EXPECT_FALSE(st.shown("liquidate"));
    EXPECT_EQ(st.text("notice"), st.s().ut2);
    EXPECT_EQ(st.num("pile"), 1);
}

// Skip at the last chapter does nothing, not even resume a halted run; elsewhere it leaves the run
// going without touching the log's scroll.
TEST(TcpChapters, SkipAtTheLastChapterDoesNothing) {
    Stage st;
    st.execute(Udp);
    st.h.click("leave_out");
    EXPECT_EQ(st.num("scar"), 2);
    EXPECT_EQ(st.num("t"), 1600);
    EXPECT_EQ(st.num("pile"), 8);
    st.h.frames(5);
    st.h.click("standstill");
    st.h.click("leave_out");
    EXPECT_FALSE(st.s().enabled);
    EXPECT_EQ(st.num("t"), 1605);
    EXPECT_EQ(st.num("scar"), 2);
}

// Restart in the UDP part goes back to the TCP labels at tick 0 with the same ports and numbers; the
// log after a restart lists the numbers drawn at the last Execute.
TEST(TcpChapters, RestartKeepsTheDrawsAndSwitchesUdpOff) {
    Stage st;
    st.execute(UdpTrouble);
    const int pno = st.num("pno"), pnoU = st.num("pnoU"), s = st.num("se0");
    st.through(2500);
    ASSERT_EQ(st.text("vaccine1"), "UDP");
    st.h.click("all_back");
    EXPECT_EQ(st.num("t"), 0);
    EXPECT_EQ(st.num("pile"), 0);
    EXPECT_EQ(st.text("dew1"), "PC,port:" + n(pno));
    EXPECT_EQ(st.text("dew2"), "Web server,port:80");
    EXPECT_EQ(st.text("vaccine1"), "TCP");
    EXPECT_FALSE(st.shown("headerU"));
    EXPECT_FALSE(st.shown("dewhU"));
    EXPECT_FALSE(st.shown("header"));
    EXPECT_EQ(st.h.get("digit[5].color"), "1,1,1,1");
    EXPECT_EQ(st.num("pno"), pno);
    EXPECT_EQ(st.num("pnoU"), pnoU);
    EXPECT_EQ(st.num("se0"), s);
    st.to_end();
    EXPECT_EQ(st.num("pile"), 22);

    st.execute(Tcp);
    const int s0 = st.num("se0"), v0 = st.num("se02");
    st.through(2000);
    st.h.click("all_back");
    EXPECT_FALSE(st.shown("browse"));
    EXPECT_EQ(st.num("seNo"), s0);
    st.to_end();
    auto lines = log_lines(st.log_text(), true);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[8], "9.When PC or server sent 'SYN', each starting Sequence No. was set at random. PC(" + n(s0) +
                            "),Server(" + n(v0) + ")");
}

// The log's scroll is reset once after Execute, restart and chapter back, and otherwise stays where the
// user left it.
TEST(TcpChapters, LogScrollIsResetOnceAfterRestartOrBack) {
    Stage st;
    st.execute(Tcp);
    st.through(700);
    auto scroll = [&] { return st.h.get("superb.value"); };
    st.h.click("log");
    EXPECT_EQ(scroll(), "1");
    st.h.runtime().scroll("superb", 0.25f);
    st.h.click("closeL");
    st.h.click("log");
    EXPECT_EQ(scroll(), "0.25");
    st.h.click("closeL");

    st.h.click("leave_out");
    st.h.click("log");
    EXPECT_EQ(scroll(), "0.25") << "a skip keeps the user's place";
    st.h.click("closeL");

    for (const char* control : {"all_back", "recede"}) {
        st.h.click(control);
        st.h.click("log");
        EXPECT_EQ(scroll(), "1") << control;
        st.h.runtime().scroll("superb", 0.5f);
        st.h.click("closeL");
        st.h.click("log");
        EXPECT_EQ(scroll(), "0.5") << control;
        st.h.click("closeL");
    }
}

// Before the first Execute the chapter buttons and restart do nothing: there are no ports, numbers or
// script to run with.
TEST(TcpChapters, NothingToJumpBeforeTheFirstExecute) {
    Stage st;
    st.h.click("consign");
    for (const char* control : {"recede", "leave_out", "all_back"}) st.h.click(control);
    st.h.call("Halfway");
    EXPECT_FALSE(st.s().enabled);
    EXPECT_EQ(st.num("t"), 0);
    EXPECT_EQ(st.num("pile"), 0);
    EXPECT_TRUE(st.shown("elect"));
    EXPECT_FALSE(st.shown("standstill"));
    st.h.frames(5);
    EXPECT_EQ(st.num("t"), 0);
}

// A run that ended hides its halt button; restart and chapter back bring it back, running.
TEST(TcpChapters, RestartOrBackAfterTheEndRunsAgain) {
    for (const char* control : {"all_back", "recede"}) {
        SCOPED_TRACE(control);
        Stage st;
        st.execute(TcpWindowTrouble);
        st.to_end();
        ASSERT_FALSE(st.shown("standstill"));
        st.h.click(control);
        EXPECT_TRUE(st.s().enabled);
        EXPECT_TRUE(st.shown("standstill"));
        EXPECT_EQ(st.h.get("standstill.sprite"), "halt_running");
    }
}
