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

// In Arabic every line of a port's state reads from the right: the number, the speaker with its port, the
// colon, the state, in that order from right to left; a line of Latin words alone does too.
TEST(PortLayout, ArabicStateLinesReadFromTheRight) {
    Stage st(test::sized(2160, 1080, "ar_EG.UTF-8"));
    st.execute(Web, 2);
    st.until(2300);
    st.h.click("log");
    const plat::sdl::DrawnItem* log = nullptr;
    auto items = test::drawn_frame(st.h.runtime());
    for (auto& d : items)
        if (d.node->name == "chronicle" && d.part == plat::sdl::DrawnItem::Part::Text) log = &d;
    ASSERT_NE(log, nullptr);
    int states = 0, latin_only = 0;
    for (size_t i = 0; i < log->lines.size() && i < log->visual.size(); ++i) {
        const std::string& shown = log->visual[i];
        const auto state = shown.find("_");  // SYN_SENT, FIN_WAIT_1 and the like mark the state lines
        const auto port = shown.find("port:");
        if (state == std::string::npos || port == std::string::npos) continue;
        ++states;
        latin_only += log->lines[i].find("PC port") != std::string::npos;
        EXPECT_LT(state, port) << log->lines[i] << " shown as " << shown;
        EXPECT_LT(shown.find(" : "), port) << shown;
    }
    EXPECT_GE(states, 4);
    EXPECT_GE(latin_only, 2);
    EXPECT_LAYOUT_CLEAN(st.h, "log of the Advanced web run");
}
#endif
