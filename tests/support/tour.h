// A walk over every run of every lesson, the picture legend, the title and the help viewer, driven as a user
// drives them: each contents choice at each level, the moments where a balloon's message changes and the
// end of each run, and each panel opened once. A check hands itself to the walk and sees every moment.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/painter.h"
#include "tests/support/harness.h"
#include "tests/support/layout_check.h"

namespace test::tour {

// A screen class as the tour sizes it; the 16:9 class at 720 high, where the type floor is measured.
struct Class {
    int w, h;
    const char* suffix;
    const char* name;
};
inline constexpr Class kClasses[] = {{2160, 1080, "", "wide"}, {1440, 1080, "T", "tall"}, {1280, 720, "O", "hd"}};
// Scripts that run long (Russian), tall and without blanks (Japanese, Chinese) and right to left (Arabic).
inline const char* const kLocales[] = {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8", "ru_RU.UTF-8", "zh_CN.UTF-8"};

// The scenes the tour walks, by base name: the thirteen lessons, the legend, the title and the help viewer.
std::vector<std::string> scenes();

// One moment of a walk: the frame as drawn, and where everything stood a frame before when it moved.
struct Moment {
    const std::string& run;   // which run, as its choices read ("FTP passive mode / Advanced")
    const std::string& when;  // when in the run ("message 4, tick 812: ...", "end", "log panel")
    const std::vector<plat::sdl::DrawnItem>& items;
    Harness& h;
    const Positions* before;  // null when nothing moved into this frame
    const FrameReader& reader;  // its pixels are the frame's
};
using Visit = std::function<void(const Moment&)>;

// How many moments of one run at most are looked at where the messages are more; spread evenly over it.
inline constexpr int kMomentsPerRun = 12;

// Walks every run of `scene` in a class and a language and calls `visit` at each moment. The moments of
// each run are counted first, on a walk that only plays, so that a long run's moments are spread evenly.
struct Counts {
    // Per run, in the order walked: its name, the moments its play offered (message changes and quiet
    // spells) and whether it was played at all.
    std::vector<std::string> runs;
    std::vector<int> moments;
    std::vector<bool> played;
};
Counts count_moments(const std::string& scene, const Class& c);
// With `draw` false the moments come undrawn (no items, the reader's pixels unset), for a check that reads
// only the objects.
void walk(const std::string& scene, const Class& c, const std::string& locale, const Counts& counts,
          const Visit& visit, bool draw = true);

// A layout fault seen on the walk, with where it was seen.
struct Finding {
    std::string scene, cls, lang, run, when, rule, text;
};
std::string describe(const Finding& f);

// The layout check at every moment of the walk.
std::vector<Finding> layout_findings(const std::string& scene, const Class& c, const std::string& locale,
                                     const Counts& counts);

}  // namespace test::tour
