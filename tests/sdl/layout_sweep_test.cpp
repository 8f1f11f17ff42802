#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/support/harness.h"
#include "tests/support/layout_check.h"

// The title, the help viewer and the LAN lesson laid out at moments of a run, in every screen class and
// in scripts and languages whose texts run long, tall or right to left.

namespace {

struct Size {
    int w, h;
    const char* suffix;
};

using Param = std::tuple<const char*, Size>;

class Sweep : public testing::TestWithParam<Param> {
protected:
    test::Options options() const {
        test::Options o;
        auto& [locale, size] = GetParam();
        o.width = size.w;
        o.height = size.h;
        o.locale = locale;
        return o;
    }
    std::string suffix() const { return std::get<1>(GetParam()).suffix; }
};

// Runs `ticks` frames, checking the layout every `every` of them: moving labels and balloons stop at
// different places along the way.
void run_checked(test::Harness& h, int ticks, int every, const std::string& what) {
    for (int done = 0; done < ticks;) {
        int n = std::min(every, ticks - done);
        done += n;
        SCOPED_TRACE("layout check");
        test::expect_clean_layout_after(h, n, what + ", tick " + std::to_string(done));
    }
}

}  // namespace

TEST_P(Sweep, TitleAndHelpViewer) {
    test::Harness h(options());
    h.boot();
    h.frames(3);
    EXPECT_LAYOUT_CLEAN(h, "title");
    h.load("renouned" + suffix());
    h.frames(3);
    EXPECT_LAYOUT_CLEAN(h, "help viewer");
}

TEST_P(Sweep, LanRunAtBothLevels) {
    test::Harness h(options());
    h.load("lan" + suffix());
    h.frames(3);
    EXPECT_LAYOUT_CLEAN(h, "load, explanation panel");
    ASSERT_TRUE(h.click("progress"));
    h.frames(1);
    EXPECT_LAYOUT_CLEAN(h, "contents panel");
    const std::pair<int, int> runs[] = {{0, 1}, {2, 1}, {1, 2}};  // kind, level
    for (auto [kind, level] : runs) {
        std::string at = "kind " + std::to_string(kind) + " level " + std::to_string(level);
        h.click("drop_in");
        h.select("motif", kind);
        h.select("grade", level - 1);
        h.frames(1);
        EXPECT_LAYOUT_CLEAN(h, at + ", contents panel");
        if (!h.click("forgive")) h.click("carry_out");
        h.toggle("hectic", false);
        h.frames(1);
        if (h.get("on[0].on") == "false") {
            ASSERT_TRUE(h.toggle("on[0]", true)) << at;
            run_checked(h, level == 2 ? 1401 : 601, 150, at + ", DHCP");
        }
        ASSERT_TRUE(h.click("netb[0]")) << at;
        run_checked(h, level == 2 ? 3000 : 2400, 200, at + ", access");
        h.click("netb[0]");
        h.frames(2);
        ASSERT_TRUE(h.click("log")) << at;
        h.frames(1);
        EXPECT_LAYOUT_CLEAN(h, at + ", log panel");
        h.click("closeL");
        h.frames(1);
    }
    // The outside user reaches the web server through the router's static translation.
    ASSERT_TRUE(h.toggle("hectic", true));
    run_checked(h, 1600, 200, "web user");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Sweep,
    testing::Combine(testing::Values("en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8"),
                     testing::Values(Size{2160, 1080, ""}, Size{1440, 1080, "T"}, Size{1920, 1080, "O"},
                                     Size{1280, 720, "O"})),
    [](const auto& info) {
        std::string l = std::get<0>(info.param);
        auto& s = std::get<1>(info.param);
        return l.substr(0, 2) + "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
    });
