#include <string>

#include "tests/devices/devices_fixture.h"
#include "tests/support/layout_check.h"

namespace {

// Each demonstration laid out as the window draws it at moments when its balloons, tables and pulse are
// out, in every class and three scripts, with the panels over it.
TEST(DevicesLayout, EveryDemonstrationIsCleanInEveryClassAndScript) {
    struct Size {
        int w, h;
        const char* suffix;
    };
    struct Moment {
        int device;
        const char* draws;
        std::vector<int> ticks;
    };
    const Moment moments[] = {
        {0, "", {1, 1100, 2002}}, {1, "", {450, 1310, 1750}}, {2, "0 3 1 2", {420, 700, 900, 1350}},
        {3, "", {300, 1050, 1500, 3600}}};
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto s : {Size{2160, 1080, ""}, Size{1440, 1080, "T"}, Size{1920, 1080, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(s.w));
            devtest::Stage st(devtest::sized(s.w, s.h, locale), s.suffix);
            EXPECT_LAYOUT_CLEAN(st.h, "explanation over the contents panel");
            st.h.click("consign");
            EXPECT_LAYOUT_CLEAN(st.h, "contents panel");
            for (auto& m : moments) {
                if (*m.draws) st.h.command(std::string("draws ") + m.draws);
                st.h.click("drop_in");
                st.execute(m.device);
                for (int tick : m.ticks) {
                    st.through(tick);
                    EXPECT_LAYOUT_CLEAN(st.h, "device " + std::to_string(m.device) + " at " + std::to_string(tick));
                }
            }
            for (auto [open, close] : {std::pair{"log", "closeL"}, {"scenes", "evacuate"}, {"explain", "consign"}}) {
                st.h.click(open);
                EXPECT_LAYOUT_CLEAN(st.h, std::string(open) + " open");
                st.h.click(close);
            }
        }
}

}  // namespace
