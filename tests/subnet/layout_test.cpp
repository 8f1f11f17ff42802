#include <string>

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

}  // namespace
