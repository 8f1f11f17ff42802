#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include "tests/icmp/icmp_fixture.h"
#include "tests/support/layout_check.h"

using namespace icmptest;

// The stage, the balloon at every kind of speaker, the header panels, the routing table and the panels
// stay clear and on the screen in every class, in a left-to-right, a no-blank and a right-to-left script.
TEST(IcmpLayout, EveryMomentOfARunIsClean) {
    struct Size {
        int w;
        const char* suffix;
    };
    struct Moment {
        int model;
        std::vector<int> ticks;
    };
    const std::vector<Moment> moments{
        {V4, {201, 601, 1401, 1701, 2601, 4601, 5601, 6601, 11701, 12500}},
        {V4Loop, {3001, 3801, 4702, 5101}},
        {V6, {201, 2101, 4301, 6801, 9100}},
        {V6Down, {601, 1501, 2250}},
    };
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(test::sized(sz.w, 1080, locale), std::string("icmp") + sz.suffix);
            EXPECT_LAYOUT_CLEAN(st.h, "opening");
            st.h.click("consign");
            EXPECT_LAYOUT_CLEAN(st.h, "contents panel");
            // The lesson's messages in the other languages are still English stand-ins; only their own
            // faults are left out.
            auto check = [&](const std::string& moment) { test::expect_clean_but_stand_ins(st.h, locale, moment); };
            for (auto& m : moments) {
                st.execute(m.model);
                for (int tick : m.ticks) {
                    st.through(tick);
                    check("model " + std::to_string(m.model) + " tick " + std::to_string(tick));
                }
            }
            st.h.click("log");
            check("log");
            st.h.click("closeL");
            st.h.click("wary");
            EXPECT_LAYOUT_CLEAN(st.h, "explanation");
        }
}
#endif
