#include <gtest/gtest.h>

#include "tests/letter/letter_fixture.h"

using namespace lettertest;
using core::prior;

// Chapter skip, back and restart at the Elementary level: a press within 50 ticks of the last jump goes a
// chapter back, a later one restarts the chapter, and a jump rebuilds the stage and the message count.
TEST(LetterChapters, SkipBackAndRestartInsideAndOutsideTheWindow) {
    Stage st;
    st.execute(Auth, 1);
    EXPECT_TRUE(st.shown("recede"));
    EXPECT_TRUE(st.shown("leave_out"));
    st.through(300);
    st.h.click("leave_out");
    EXPECT_EQ(st.s().scar, 2);
    EXPECT_EQ(st.s().t, 800);
    EXPECT_EQ(st.s().pile, 2);
    EXPECT_TRUE(st.shown("join0"));
    EXPECT_TRUE(st.shown("pcPort"));
    EXPECT_TRUE(st.shown("serPort[0]"));
    EXPECT_EQ(st.text("seM"), "The user was identified.");
    st.h.frames(1);
    EXPECT_EQ(st.text("sc"), "2");
    EXPECT_EQ(st.text("pcM"), "Sends email to Mr. B.");
    EXPECT_FALSE(st.shown("thereby[1]"));
    EXPECT_EQ(st.s().pile, 3);

    // Skip at the last chapter does nothing.
    st.h.click("leave_out");
    EXPECT_EQ(st.s().t, 801);

    // Later than 50 ticks after the jump: chapter 2 again, from its start.
    st.through(1000);
    st.h.click("recede");
    EXPECT_EQ(st.s().scar, 2);
    EXPECT_EQ(st.s().t, 800);
    EXPECT_EQ(st.s().pile, 2);
    // Within 50 ticks: chapter 1.
    st.through(820);
    st.h.click("recede");
    EXPECT_EQ(st.s().scar, 1);
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_FALSE(st.shown("join0"));
    // In chapter 1, outside the window, back restarts chapter 1.
    st.through(300);
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 0);

    // Restart from chapter 2 starts the run over and keeps it running.
    st.h.click("leave_out");
    st.through(900);
    st.h.click("all_back");
    EXPECT_EQ(st.s().scar, 1);
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_TRUE(st.s().enabled);
    EXPECT_FALSE(st.shown("thereby[0]"));

    // A jump after the run ended runs again.
    st.until(2000);
    EXPECT_FALSE(st.s().enabled);
    st.h.click("recede");
    EXPECT_TRUE(st.s().enabled);
    EXPECT_TRUE(st.shown("standstill"));
}

// "Send email" has no chapters: its chapter buttons are hidden and the jumps do nothing, not even a reset.
TEST(LetterChapters, SendEmailHasNone) {
    Stage st;
    st.execute(Smtp, 1);
    EXPECT_FALSE(st.shown("recede"));
    EXPECT_FALSE(st.shown("leave_out"));
    st.through(450);
    for (const char* handler : {"Recession", "Progressive"}) {
        st.h.call(handler);
        EXPECT_EQ(st.s().t, 451) << handler;
        EXPECT_EQ(st.text("seM"), "Sends the email to receiver's SMTP and POP server.") << handler;
        EXPECT_EQ(st.s().pile, 2) << handler;
    }
    // The restart button stays and restarts the run.
    EXPECT_TRUE(st.shown("all_back"));
    st.h.click("all_back");
    EXPECT_EQ(st.s().t, 0);
}

// A new Execute starts at chapter 1 even when the run before it had gone further, so a chapter button
// pressed before the timeline marks chapter 1 acts on the new run's chapters.
TEST(LetterChapters, ExecuteStartsAtChapterOne) {
    Stage st;
    st.execute(Auth, 1);
    st.through(300);
    st.h.click("leave_out");
    ASSERT_EQ(st.s().scar, 2);
    st.execute(Pop, 1);
    EXPECT_EQ(st.s().scar, 1);
    st.h.frames(2);
    st.h.click("leave_out");
    EXPECT_EQ(st.s().scar, 2);
    EXPECT_EQ(st.s().t, 1000);
    EXPECT_EQ(st.s().pile, 3);
}

// A second panel opened over the first records the run as halted: it stays halted after both close.
TEST(LetterPanels, PanelPauseWithTwoPanelsOpen) {
    Stage st;
    st.execute(Smtp, 1);
    st.through(20);
    st.h.click("wary");
    EXPECT_FALSE(st.s().enabled);
    st.h.click("log");
    st.h.click("closeL");
    EXPECT_FALSE(st.s().enabled);
    st.h.click("consign");
    EXPECT_FALSE(st.s().enabled);
    // One panel alone resumes the run it paused.
    st.h.click("all_back");
    st.h.click("log");
    EXPECT_FALSE(st.s().enabled);
    st.h.click("closeL");
    EXPECT_TRUE(st.s().enabled);
}

// The explanation text is 0.9 of the language's base size, cut to a whole number; the other texts of the
// stage take the base size.
TEST(LetterPanels, ExplanationFontSizePerBaseSize) {
    struct Case {
        const char* locale;
        const char* stipulate;
        const char* balloon;
    };
    for (auto c : {Case{"en_US.UTF-8", "36", "40"}, Case{"de_DE.UTF-8", "32", "36"}, Case{"ja_JP.UTF-8", "31", "35"}}) {
        Stage st(test::sized(2160, 1080, c.locale));
        EXPECT_EQ(st.h.get("stipulate.size"), c.stipulate) << c.locale;
        EXPECT_EQ(st.h.get("pjM.size"), c.balloon) << c.locale;
        EXPECT_EQ(st.h.get("dew.size"), c.balloon) << c.locale;
    }
}

// In Japanese the messages lose their blanks in the balloons and the log; the speaker names and " : " keep
// theirs.
TEST(LetterPanels, NoBlankLanguageLog) {
    Stage st(test::sized(2160, 1080, "ja_JP.UTF-8"));
    st.execute(Smtp, 1);
    st.through(4);
    const std::string first = core::Lesson::NoBlanks(st.s().um200);
    EXPECT_EQ(st.text("pcM"), first);
    st.until(1100);
    EXPECT_EQ(st.log(), "1.PC A : " + first + "\n\n2.ISP X : " + core::Lesson::NoBlanks(st.s().um21) +
                            "\n\n3.ISP X : " + core::Lesson::NoBlanks(prior::upa22) + "\n\n");
    // The log keeps its text when it is opened twice.
    EXPECT_EQ(st.log(), st.log());
}
