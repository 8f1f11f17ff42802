#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include "tests/ftp/ftp_fixture.h"
#include "tests/support/layout_check.h"

using namespace ftptest;

// The stage, its balloons, labels, indicators and panels stay clear and on screen in every class and
// script, at the messages of an active and an SSH run and with the log and contents panels open.
TEST(FtpLayout, EveryMomentOfARunIsClean) {
    struct Size {
        int w;
        const char* suffix;
    };
    struct Run {
        int contents, level;
        std::vector<int> ticks;
    };
    const Run runs[] = {{Active, 1, {5, 201, 601, 801, 1201, 1601, 1850, 2201}}, {Ssh, 1, {5, 450, 601, 1001, 2201}}};
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(test::sized(sz.w, 1080, locale), std::string("ftp") + sz.suffix);
            test::expect_clean_layout(st.h, "menu entry");
            for (auto& r : runs) {
                st.execute(r.contents, r.level);
                st.h.frames(1);
                test::expect_clean_layout(st.h, "intro");
                for (int m : r.ticks) {
                    st.until(m);
                    auto before = test::positions(st.h.runtime());
                    st.h.frames(1);
                    test::expect_clean_layout(st.h, "tick " + std::to_string(m), &before);
                }
            }
            st.h.click("log");
            test::expect_clean_layout(st.h, "log");
            st.h.click("closeL");
            // The last step of a chain: the PC's name and the DNS server's picture beside the labels.
            st.h.set("theme", "0");
            st.h.set("level", "2");
            st.h.set("microbe", "3");
            st.h.set("whole", std::string("lan|dns|lan|ftp") + sz.suffix);
            st.h.set("germ", "3");
            st.h.load(std::string("ftp") + sz.suffix);
            for (int m : {5, 1201, 2601})  {
                st.until(m);
                st.h.frames(1);
                test::expect_clean_layout(st.h, "chain step, tick " + std::to_string(m));
            }
            st.h.click("closeL");
            st.h.click("exposure");
            test::expect_clean_layout(st.h, "contents panel");
        }
}
#endif
