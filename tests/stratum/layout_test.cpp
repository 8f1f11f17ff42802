#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include "tests/stratum/stratum_fixture.h"
#include "tests/support/layout_check.h"

using namespace stratumtest;

// The panels, the layer columns, the packet group and the tags stay clear and on screen in every class
// and script, at moments of both runs and in the log and header panels.
TEST(StratumLayout, EveryMomentOfARunIsClean) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : kSizes)
            for (int mode : {Web, Mail}) {
                SCOPED_TRACE(std::string(locale) + " " + sz.suffix + " mode " + std::to_string(mode));
                Stage st(test::sized(sz.w, 1080, locale), std::string("stratum") + sz.suffix);
                if (mode == Web) test::expect_clean_layout(st.h, "menu entry");
                st.execute(mode);
                st.h.frames(1);
                test::expect_clean_layout(st.h, "chapter 1");
                // Moments of every kind of stage: the data block, tabs flying, the crossing, bits on the cable,
                // the detour, the arrival grid, the answer and the end.
                const auto& S = st.s().ssc;
                std::vector<int> moments{401, S[1] + 250, S[2] + 700, S[3] + 500, S[6] + 450, S[7] + 400,
                                         S[8] + 420, S[8] + 1200, S[9] + 800, S[10] + 1000, S[11] + 650};
                if (mode == Web)
                    moments.insert(moments.end(), {S[12] + 500, S[15] + 520, S[16] + 500, S[18] + 1500,
                                                   S[19] + 1000, S[20] + 1200});
                else
                    moments.insert(moments.end(), {S[12] + 800, S[12] + 1200});
                // The bits and pulses on their way may pass over the captions; where they stand, they may not.
                for (int m : moments) {
                    st.through(m - 1);
                    const auto before = test::positions(st.h.runtime());
                    st.h.frames(1);
                    test::expect_clean_layout(st.h, "tick " + std::to_string(m), &before);
                }
                // Each chapter as a jump leaves it, one frame on.
                st.h.click("all_back");
                for (int k = 2; k <= (mode == Web ? 21 : 13); ++k) {
                    st.h.click("leave_out");
                    st.h.frames(1);
                    if (k % 4 == 1) test::expect_clean_layout(st.h, "jump to chapter " + std::to_string(k));
                }
                st.h.click("as_to");
                test::expect_clean_layout(st.h, "header panel");
                st.h.click("withdraw");
                st.h.click("log");
                test::expect_clean_layout(st.h, "log");
            }
}
#endif
