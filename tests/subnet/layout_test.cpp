#include <string>
#include <utility>

#include "tests/subnet/ip_fixture.h"
#include "tests/support/layout_check.h"

namespace {

// The lesson's views laid out as the window draws them, in every class and three scripts: the setting
// panel with its bit view, the result view with every panel and the marker, the IPv6 panel and the
// panels of the control bar.
TEST(SubnetLayout, EveryViewIsCleanInEveryClassAndScript) {
    struct Size {
        int w, h;
        const char* suffix;
    };
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto s : {Size{2160, 1080, ""}, Size{1440, 1080, "T"}, Size{1920, 1080, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(s.w));
            iptest::Lesson l(iptest::sized(s.w, s.h, locale), s.suffix);
            l.h.click("at_last");
            EXPECT_LAYOUT_CLEAN(l.h, "global setting with the bit view");
            l.execute(128);
            l.h.click("at_last");
            EXPECT_LAYOUT_CLEAN(l.h, "private setting with the bit view");
            l.execute(224);
            EXPECT_LAYOUT_CLEAN(l.h, "three groups and the marker");
            l.h.select("ip46", 1);
            l.h.click("drop_in");
            EXPECT_LAYOUT_CLEAN(l.h, "IPv6 setting");
            l.h.click("retract");
            for (auto [open, close] : {std::pair{"log", "closeL"}, {"other", "evacuate"}, {"explain", "consign"}}) {
                l.h.click(open);
                EXPECT_LAYOUT_CLEAN(l.h, std::string(open) + " open");
                l.h.click(close);
            }
        }
}

// On the setting panel each caption stands before what it names in the reading direction (in Arabic right
// of it); the mask address itself keeps its left-to-right order, and so does the speed caption's pair.
TEST(SubnetLayout, CaptionsStandBeforeTheirValuesInTheReadingDirection) {
    struct Size {
        int w, h;
        const char* suffix;
    };
    // Each pair in reading order: the first is read before the second.
    const std::pair<const char*, const char*> pairs[] = {
        {"affirm[1]", "tt2"}, {"affirm[2]", "worm"}, {"sub", "affirm[0]"}, {"prompt", "velocity"}};
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto s : {Size{2160, 1080, ""}, Size{1440, 1080, "T"}, Size{1920, 1080, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(s.w));
            bool rtl = std::string(locale).rfind("ar", 0) == 0;
            iptest::Lesson l(iptest::sized(s.w, s.h, locale), s.suffix);
            auto x = [&](const char* n) { return std::stof(l.h.get(std::string(n) + ".x")); };
            for (auto [first, second] : pairs) {
                if (rtl) EXPECT_GT(x(first), x(second)) << first << " should stand right of " << second;
                else EXPECT_LT(x(first), x(second)) << first << " should stand left of " << second;
            }
            EXPECT_LT(x("worm"), x("sub")) << "the mask address reads from the left";
        }
}

}  // namespace
