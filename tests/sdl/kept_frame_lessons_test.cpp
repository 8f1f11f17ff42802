#include <gtest/gtest.h>

#include <string>

#include "bench/kept_frame_compare.h"
#include "tests/support/harness.h"

namespace {

// Every lesson in English at the 16:9 class, and three of them in the other scripts and classes.
struct KeptCase {
    LessonStart lesson;
    int w, h;
    const char* locale;
};

std::vector<KeptCase> cases() {
    std::vector<KeptCase> out;
    for (auto& l : kLessonStarts) out.push_back({l, 1280, 720, "en_US.UTF-8"});
    for (auto& l : kLessonStarts) {
        std::string name = l.name;
        if (name == "lan" || name == "tcp") out.push_back({l, 1440, 1080, "ar_EG.UTF-8"});
        if (name == "dns" || name == "stratum") out.push_back({l, 2160, 1080, "ja_JP.UTF-8"});
    }
    return out;
}

class KeptFrameLessons : public testing::TestWithParam<KeptCase> {};

}  // namespace

TEST_P(KeptFrameLessons, TheKeptFrameShowsWhatAFullRedrawShows) {
    const KeptCase& c = GetParam();
    test::Harness h(test::sized(c.w, c.h, c.locale));
    KeptFrameRun run = compare_kept_frames(h, c.lesson, c.w, c.h);
    ASSERT_EQ(run.moments.size(), std::size(kKeptFrameMoments));
    for (auto& m : run.moments)
        EXPECT_EQ(m.differing, 0) << c.lesson.name << " at frame " << m.frame << ": the first at " << m.x << "," << m.y;
    // A run that waits for the user after its first picture repaints nothing in part.
    if (run.drawn > 1) {
        EXPECT_LT(run.repainted, run.drawn) << "no frame was repainted in part";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLesson, KeptFrameLessons, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<KeptCase>& i) {
                             return std::string(i.param.lesson.name) + "_" + std::string(i.param.locale, 2) + "_" +
                                    std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });
