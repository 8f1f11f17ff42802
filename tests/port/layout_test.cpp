#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include "tests/port/port_fixture.h"
#include "tests/support/layout_check.h"

using namespace porttest;

// The stage, its balloons, port labels, indicators and panels stay clear and on screen in every class and
// script, at moments of the runs that show the most at once.
TEST(PortLayout, RunsAreCleanInEveryClassAndScript) {
    struct Size {
        int w;
        const char* suffix;
    };
    struct Moment {
        int position;
        std::vector<int> ticks;
        int level = 1;
    };
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(test::sized(sz.w, 1080, locale), std::string("port") + sz.suffix);
            EXPECT_LAYOUT_CLEAN(st.h, "entry");
            for (const auto& m : {Moment{WebMultiple, {5, 1001, 1450}}, Moment{Webmail, {450, 1250, 1450}},
                                  Moment{ReceiveWebmail, {1050, 1250}}, Moment{FtpActive, {650, 1050}},
                                  Moment{Dns, {420, 1150}}, Moment{Telnet, {1850}},
                                  Moment{WebMultiple, {300, 1880, 2300, 4200}, 2},
                                  Moment{Webmail, {1500, 2500, 3300, 4200, 5000}, 2},
                                  Moment{ReceiveWebmail, {100, 1900, 2300}, 2},
                                  Moment{FtpActive, {300, 900, 1300, 3000, 4500}, 2}, Moment{Dns, {700, 1200}, 2}}) {
                st.execute(m.position, m.level);
                st.h.frames(1);
                EXPECT_LAYOUT_CLEAN(st.h, "intro of " + std::to_string(m.position));
                // The frame of each moment is checked with what moved on its way there.
                for (int tick : m.ticks) {
                    st.until(tick);
                    test::expect_clean_layout_after(st.h, 1, std::to_string(m.position) + " at " + std::to_string(tick));
                }
            }
            st.h.click("log");
            EXPECT_LAYOUT_CLEAN(st.h, "log");
            st.h.click("closeL");
            st.h.click("exposure");
            EXPECT_LAYOUT_CLEAN(st.h, "contents panel");
        }
}
#endif
