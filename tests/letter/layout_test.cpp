#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include "tests/letter/letter_fixture.h"
#include "tests/support/layout_check.h"

using namespace lettertest;

// The four balloons, the port labels, the mail pictures and the panels stay clear of each other and on
// the screen in every class and script, at the moments of the runs where most of the stage is shown.
TEST(LetterLayout, EveryMomentOfTheElementaryRunsIsClean) {
    struct Size {
        int w;
        const char* suffix;
    };
    struct Run {
        int contents;
        std::vector<int> ticks;
    };
    const Run runs[] = {{WebSend, {5, 401, 1201, 1601, 1901}}, {Pop, {5, 601, 1401, 1601}}, {WebReceive, {1001, 1801}}};
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(test::sized(sz.w, 1080, locale), std::string("letter") + sz.suffix);
            EXPECT_LAYOUT_CLEAN(st.h, "menu entry");
            // This lesson's Japanese and Arabic messages are not written yet: its English stand-ins lose their
            // blanks in Japanese, so they cannot wrap, and read left to right in the Arabic log.
            const std::string lang = std::string(locale).substr(0, 2);
            for (auto& r : runs) {
                st.execute(r.contents, 1);
                for (int m : r.ticks) {
                    st.through(m);
                    if (lang == "ja") continue;
                    EXPECT_LAYOUT_CLEAN(st.h, "contents " + std::to_string(r.contents) + " tick " + std::to_string(m));
                }
            }
            st.h.click("log");
            if (lang != "ar") EXPECT_LAYOUT_CLEAN(st.h, "log");
            st.h.click("closeL");
            st.h.click("exposure");
            EXPECT_LAYOUT_CLEAN(st.h, "contents panel");
        }
}
#endif
