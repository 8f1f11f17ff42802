#include <gtest/gtest.h>

#include "tests/core/lessons.h"

namespace {

class Reentry : public testing::TestWithParam<test::LessonEntry> {};

}  // namespace

// A lesson reloaded on the way back from the help viewer or the picture legend starts afresh with the
// record its run left; its restart and chapter buttons, and the long run they start, then raise no fault.
TEST_P(Reentry, ButtonsAfterAReturnFromHelpOrLegend) {
    const test::LessonEntry& l = GetParam();
    for (int level : l.levels())
        for (const char* away : {"help", "legend"})
            for (const char* button : {"all_back", "leave_out", "recede"}) {
                SCOPED_TRACE("level " + std::to_string(level) + ", " + away + ", " + button);
                test::Harness h(test::sized());
                h.launch(l.agenda, l.base);
                test::begin_run(h, l, level);
                h.frames(300);
                ASSERT_TRUE(h.click(away));
                ASSERT_NE(h.scene(), l.base);
                ASSERT_TRUE(h.call("Obvious"));
                ASSERT_EQ(h.scene(), l.base);
                EXPECT_EQ(h.field("level"), std::to_string(level));
                h.call(button == std::string("all_back") ? "Rewind" : button == std::string("leave_out") ? "Progressive"
                                                                                                            : "Recession");
                h.frames(6000);
                h.click("leave_out");
                h.frames(300);
                h.click("recede");
                h.frames(300);
            }
}

INSTANTIATE_TEST_SUITE_P(Lessons, Reentry, testing::ValuesIn(test::lessons()), test::lesson_name);
