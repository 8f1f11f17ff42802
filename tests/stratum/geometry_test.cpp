#include <gtest/gtest.h>

#include <cmath>

#include "tests/stratum/stratum_fixture.h"

using namespace stratumtest;

// The packet group's geometry is part of the lesson: columns one packet spacing apart, every packet a whole
// number of steps from the baseline, steps long enough for the arrival to end inside its window.
TEST(StratumGeometry, ThePacketGroupFitsTheMovesInEveryClass) {
    for (auto sz : kSizes) {
        SCOPED_TRACE(sz.suffix);
        Stage st(test::sized(sz.w, 1080), std::string("stratum") + sz.suffix);
        auto& s = st.s();
        EXPECT_NEAR(s.obj("pac[2]").pos.x - s.obj("pac[1]").pos.x, 77.3f * s.chore, 1e-3);
        EXPECT_GT(s.obj("pac[1]").pos.y, s.obj("pac[4]").pos.y);
        EXPECT_GE(s.yf, 0.91f * s.chore);
        for (int k = 1; k <= 9; ++k) {
            const float steps = (s.obj("pac[" + std::to_string(k) + "]").pos.y - s.cY) / s.yf;
            EXPECT_NEAR(steps, std::round(steps), 0.01f / s.yf) << k;
        }
        // The crossing's sentinel lies far beyond anything on the screen.
        for (auto* n : {"pac[9]", "rser", "he4[8]"}) {
            EXPECT_LT(s.obj(n).pos.x, 5000) << n;
            EXPECT_LT(s.obj(n).pos.y, 5000) << n;
        }
        // The tabs park right of and below every slot, so a throw slides them left and up.
        // The last column's slot of the last tab, after three spreads of 14 steps.
        const float last_slot = s.obj("pac[3]").pos.x - s.eqq1.x + 3 * 14 * s.yf + 85 * s.chore;
        EXPECT_GT(s.hexx, last_slot);
        EXPECT_LT(s.hey, s.obj("pac[7]").pos.y);
    }
}
