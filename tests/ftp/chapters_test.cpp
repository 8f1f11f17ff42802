#include <gtest/gtest.h>

#include "tests/ftp/ftp_fixture.h"

using namespace ftptest;
using core::prior;

// Chapter back within 50 ticks of a jump goes a chapter back, later it restarts the chapter; a jump
// shows what the chapter's start shows and counts the messages told before it; skip at the last chapter
// does nothing; restart goes to tick 0.
TEST(FtpChapters, BackSkipAndRestartAtTheElementaryLevel) {
    Stage st;
    st.execute(Active, 1);
    st.through(1300);
    EXPECT_EQ(st.text("sc"), "2");
    st.h.click("recede");  // well past the window: chapter 2 again
    EXPECT_EQ(st.s().t, 1200);
    EXPECT_EQ(st.s().scar, 2);
    EXPECT_EQ(st.s().pile, 4);
    for (const char* n : {"pcPort[1]", "serPort[1]", "vow2", "join1"}) EXPECT_TRUE(st.shown(n)) << n;
    for (const char* n : {"pcPort[0]", "serPort[0]", "vow", "join0", "thereby1", "thereby2"})
        EXPECT_FALSE(st.shown(n)) << n;
    st.h.frames(20);
    st.h.click("recede");  // within the window: chapter 1
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_FALSE(st.shown("join1"));
    st.h.click("leave_out");
    st.h.click("leave_out");  // the last chapter: nothing more
    EXPECT_EQ(st.s().t, 1200);
    EXPECT_EQ(st.s().scar, 2);
    st.h.click("standstill");
    EXPECT_FALSE(st.s().enabled);
    st.h.click("leave_out");
    EXPECT_FALSE(st.s().enabled);
    st.h.click("recede");  // a halted run resumes
    EXPECT_TRUE(st.s().enabled);
    st.h.click("all_back");
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.s().scar, 1);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_FALSE(st.s().initial);
}

// A jump restores the tint and the protocol of its contents, the SSH stage at chapter 2, and leaves
// the notice line empty since only the run's tick 4 writes it.
TEST(FtpChapters, AJumpRestoresTheTintAndTheProtocol) {
    struct Case {
        int contents;
        std::string protocol;
        bool dim;
        std::vector<const char*> shown;
    };
    for (auto c : {Case{Active, "TCP", false, {"pcPort[1]", "serPort[1]", "vow2", "join1"}},
                   Case{PassiveSsl, "TCP+SSL", true, {"pcPort[1]", "serPort[1]", "vow2", "join1"}},
                   Case{Ssh, "TCP+SSH", true, {"vow", "pcPort[0]", "serPort[0]", "join0"}}}) {
        SCOPED_TRACE("contents " + std::to_string(c.contents));
        Stage st;
        st.execute(c.contents, 1);
        st.until(2);
        st.h.click("leave_out");
        EXPECT_EQ(st.s().t, c.contents == Ssh ? 1400 : 1200);
        EXPECT_EQ(st.s().pile, 4);
        EXPECT_EQ(st.text("vaccine1"), c.protocol);
        EXPECT_EQ(st.s().digit.at(3)->color, c.dim ? prior::dim : prior::whi);
        for (const char* n : c.shown) EXPECT_TRUE(st.shown(n)) << n;
        if (c.contents == Ssh) {
            st.until(2399);
            EXPECT_EQ(st.text("suggest"), "");
        }
    }
}

// Faults of the old run's state after a new Execute: a chapter button pressed before the new run marks
// its first chapter finds a chapter of the new run, and a jump before its tick 0 shows its protocol.
TEST(FtpChapters, ANewExecuteStartsFromChapterOneWithItsOwnProtocol) {
    Stage st;
    st.execute(Ssh, 1);
    st.until(2500);
    EXPECT_EQ(st.text("vaccine1"), "TCP+SSH");
    EXPECT_EQ(st.s().scar, 2);
    st.execute(Active, 1);
    EXPECT_EQ(st.s().scar, 1);
    st.h.click("leave_out");
    EXPECT_EQ(st.s().t, 1200);
    EXPECT_EQ(st.s().scar, 2);
    EXPECT_EQ(st.text("vaccine1"), "TCP");
    st.through(1600);
    EXPECT_EQ(st.text("pcM"), "FTP data connection OK.");
}

// Execute during the intro plays the intro from its start; after the intro it never plays again.
TEST(FtpChapters, TheIntroPlaysOnceAndAgainFromItsStartOnAnEarlyExecute) {
    Stage st;
    st.execute(Active, 1);
    st.h.frames(100);
    EXPECT_TRUE(st.shown("liquidate"));
    st.execute(Passive, 1);
    EXPECT_EQ(st.s().t, 0);
    EXPECT_TRUE(st.s().initial);
    st.h.frames(199);
    EXPECT_TRUE(st.s().initial);
    EXPECT_EQ(st.text("tj"), "198");
    st.h.frames(1);
    EXPECT_FALSE(st.s().initial);
    EXPECT_FALSE(st.shown("liquidate"));
    st.execute(Ssh, 1);
    st.h.frames(5);
    EXPECT_EQ(st.s().t, 5);
    EXPECT_EQ(st.s().pile, 1);
}
