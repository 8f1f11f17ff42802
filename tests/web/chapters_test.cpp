#include <gtest/gtest.h>

#include "tests/web/web_fixture.h"

using namespace webtest;

namespace {

// What a chapter's first tick leaves on the stage, to hold a jump against play.
struct Snapshot {
    int pile;
    std::string pcM, seM, codebits, vaccine;
    bool join, brow;
    bool operator==(const Snapshot&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Snapshot& s) {
        return o << "pile " << s.pile << " pcM [" << s.pcM << "] seM [" << s.seM << "] codebits " << s.codebits
                 << " vaccine " << s.vaccine << " join " << s.join << " brow " << s.brow;
    }
};

Snapshot snap(Stage& st) {
    return {st.s().pile, st.text("pcM"), st.text("seM"), st.text("codebits"), st.text("vaccine1"),
            st.shown("join"), st.shown("brow")};
}

const std::vector<int> kHttpChapters{0, 1400, 3000, 4200};

}  // namespace

// Skipping to each chapter gives the stage, the message count and both side logs that playing to the same
// tick gives.
TEST(WebChapters, JumpsGiveWhatPlayGives) {
    for (int k = 2; k <= 4; ++k) {
        SCOPED_TRACE("chapter " + std::to_string(k));
        Stage played;
        played.execute(Http, 2);
        played.through(kHttpChapters[k - 1]);

        Stage jumped;
        jumped.execute(Http, 2);
        jumped.through(2);
        for (int i = 1; i < k; ++i) jumped.h.call("Progressive");
        EXPECT_EQ(jumped.s().t, kHttpChapters[k - 1]);
        jumped.h.frames(1);
        EXPECT_EQ(jumped.s().scar, k);
        EXPECT_EQ(snap(jumped), snap(played));
    }
}

// Chapter back restarts the chapter when pressed late, goes one chapter back within 50 ticks of a jump;
// skip does nothing in the last chapter; restart goes to a fresh chapter 1 without the intro.
TEST(WebChapters, BackSkipAndRestart) {
    Stage st;
    st.execute(Http, 2);
    st.through(3100);
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 3000);
    EXPECT_EQ(st.s().pile, 8);
    st.h.frames(10);
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 1400);
    EXPECT_EQ(st.s().pile, 4);

    st.h.click("leave_out");
    st.h.click("leave_out");
    EXPECT_EQ(st.s().t, 4200);
    st.h.frames(5);
    st.h.click("leave_out");
    EXPECT_EQ(st.s().t, 4205);

    st.h.click("all_back");
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.s().scar, 1);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_EQ(st.text("pcM"), "");
    EXPECT_TRUE(st.s().enabled);
    st.h.frames(1);
    EXPECT_FALSE(st.shown("liquidate"));
    EXPECT_EQ(st.s().t, 1);
}

// A halted run resumes when a chapter button is pressed.
TEST(WebChapters, ChapterButtonsResumeAHaltedRun) {
    Stage st;
    st.execute(Http, 2);
    st.through(600);
    st.h.click("standstill");
    EXPECT_FALSE(st.s().enabled);
    st.h.click("leave_out");
    EXPECT_TRUE(st.s().enabled);
    EXPECT_EQ(st.h.get("standstill.sprite"), "halt_running");
}

// A new Execute starts at chapter 1 even when the last run ended in a later chapter, so a chapter button
// pressed in its first ticks moves inside the new run's table.
TEST(WebChapters, ExecuteStartsAtChapterOne) {
    Stage st;
    st.execute(Http, 2);
    st.through(2);
    st.h.call("Progressive");
    st.h.call("Progressive");
    st.h.call("Progressive");
    EXPECT_EQ(st.s().scar, 4);
    st.execute(Http, 2);
    EXPECT_EQ(st.s().scar, 1);
    st.h.frames(1);
    st.h.click("leave_out");
    EXPECT_EQ(st.s().t, 1400);
}

// At level 1 the chapter buttons are hidden and a call of their handlers changes nothing.
TEST(WebChapters, ElementaryRunsHaveNoChapters) {
    Stage st;
    st.execute(Ssl, 1);
    EXPECT_FALSE(st.shown("recede"));
    EXPECT_FALSE(st.shown("leave_out"));
    EXPECT_TRUE(st.shown("all_back"));
    st.through(450);
    st.h.call("Progressive");
    st.h.call("Recession");
    EXPECT_EQ(st.s().t, 451);
    EXPECT_EQ(st.s().pile, 2);
}
