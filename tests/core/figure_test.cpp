#include <gtest/gtest.h>

#include "core/satire.h"

using core::Prophecy;

namespace {

// Runs Transfer until the figure is hidden after having been shown; returns the ticks it was seen moving.
int run_trip(Prophecy& f, uint8_t mode, int limit = 1000) {
    int shown = 0;
    for (int i = 0; i < limit; ++i) {
        f.Transfer(mode);
        if (!f.turn_on) return shown;
        ++shown;
    }
    return -1;
}

struct Fig {
    plat::Image im{"digit[0]"};
    Prophecy f{im, 0};
};

}  // namespace

TEST(Figure, StepCountsFollowSinglePrecision) {
    struct Case {
        float from, to, dv;
        int steps;
    };
    const Case cases[] = {{0, 10, 100, 100}, {0, 7, 100, 100}, {3, 1000, 100, 101}, {0, -33.3f, 100, 100},
                          {12.5f, 800, 50, 50}};
    for (auto& c : cases) {
        Fig g;
        g.f.Incipient(plat::Vec3{c.from, 5, 2}, plat::Vec3{c.to, 5, 2}, c.dv);
        EXPECT_FALSE(g.im.active);  // waits hidden at its start
        EXPECT_EQ(g.im.pos, (plat::Vec3{c.from, 5, 2}));
        EXPECT_EQ(run_trip(g.f, core::MoveHide), c.steps) << c.from << "->" << c.to;
        EXPECT_EQ(g.im.pos.x, g.f.x);  // picture and logical point move together
        EXPECT_EQ(g.im.pos.z, 2);
    }
}

// A figure that arrives stands exactly on its end point, however its steps round: hidden there, kept shown
// there (mode 6) or waiting there (mode 4); the steps before the last are the trip's own.
TEST(Figure, ArrivingFiguresStandOnTheirEndPoint) {
    struct Trip {
        plat::Vec3 from, to;
        float dv;
    };
    const Trip trips[] = {{{3, 5, 1}, {1000, 5, 1}, 100},
                          {{1754.4f, 623.1f, 0}, {307.7f, 623.1f, 0}, 100},
                          {{12.3f, 700.7f, 0}, {1771.9f, 401.1f, 0}, 100},
                          {{955.5f, 88.8f, 0}, {955.5f, 977.3f, 0}, 50},
                          {{640.25f, 360.6f, 0}, {1208.9f, 190.45f, 0}, 100}};
    for (auto& trip : trips) {
        SCOPED_TRACE(std::to_string(trip.from.x) + "," + std::to_string(trip.from.y) + " -> " +
                     std::to_string(trip.to.x) + "," + std::to_string(trip.to.y));
        for (uint8_t mode : {core::MoveHide, core::MoveFade, core::MoveStay, core::ShuttleWait}) {
            SCOPED_TRACE("mode " + std::to_string(mode));
            Fig g;
            g.f.Incipient(trip.from, trip.to, trip.dv);
            g.f.alive = 3;
            const float xf = g.f.xf;
            g.f.Transfer(mode);
            EXPECT_EQ(g.im.pos.x, trip.from.x + xf) << "the first step is a whole one";
            int ticks = 1;
            while (ticks < 300 && ((g.f.xf < 0 && g.f.x > trip.to.x) || (g.f.xf > 0 && g.f.x < trip.to.x) ||
                                   (g.f.yf < 0 && g.f.y > trip.to.y) || (g.f.yf > 0 && g.f.y < trip.to.y))) {
                g.f.Transfer(mode);
                ++ticks;
            }
            EXPECT_LE(ticks, static_cast<int>(trip.dv) + 1);
            const std::pair<float, float> end{trip.to.x, trip.to.y};
            EXPECT_EQ(g.f.Point(), end);
            EXPECT_EQ((std::pair{g.im.pos.x, g.im.pos.y}), end);
            // The arrival: hidden, kept shown or waiting, all on the end point.
            g.f.Transfer(mode);
            g.f.Transfer(mode);
            EXPECT_EQ(g.f.turn_on, mode == core::MoveStay || mode == core::ShuttleWait);
            EXPECT_EQ((std::pair{g.im.pos.x, g.im.pos.y}), end);
            EXPECT_EQ(g.im.pos.z, trip.to.z);
        }
    }
}

TEST(Figure, TinyOrZeroStepsNeverTravel) {
    Fig g;
    g.f.Incipient(plat::Vec3{1, 1, 0}, plat::Vec3{1, 1, 0}, 100);
    EXPECT_EQ(g.f.Transfer(core::MoveHide), 0);
    EXPECT_FALSE(g.f.turn_on);
    // 0.05 over 100 ticks is below 0.001 a tick on x: only y moves, and x ends where it started.
    g.f.Incipient(plat::Vec3{0, 0, 0}, plat::Vec3{0.05f, 50, 0}, 100);
    EXPECT_EQ(g.f.xf, 0);
    EXPECT_EQ(run_trip(g.f, core::MoveHide), 100);
    EXPECT_EQ(g.im.pos.x, 0);
}

TEST(Figure, FadesAndHolds) {
    Fig g;
    g.f.Incipient(plat::Vec3{0, 0, 0}, plat::Vec3{100, 0, 0}, 100);
    run_trip(g.f, core::MoveFade);
    EXPECT_NEAR(g.f.Alpha(), 0.2f, 0.001f);
    // A new trip restores full alpha.
    g.f.Incipient(plat::Vec3{0, 0, 0}, plat::Vec3{100, 0, 0}, 100);
    EXPECT_EQ(g.f.Alpha(), 1);
    // Fade in place: no movement, hidden once nothing is left to see.
    int ticks = 0;
    while (ticks < 200) {
        g.f.Transfer(core::FadeOut);
        ++ticks;
        if (g.f.Alpha() <= 0) break;
    }
    EXPECT_FALSE(g.f.turn_on);
    EXPECT_EQ(g.im.pos.x, 0);
    EXPECT_GE(ticks, 99);
    EXPECT_LE(ticks, 101);
    // Hold: shown, not moving.
    g.f.Incipient(plat::Vec3{0, 0, 0}, plat::Vec3{100, 0, 0}, 100);
    g.f.Transfer(core::Hold);
    EXPECT_TRUE(g.f.turn_on);
    EXPECT_EQ(g.im.pos.x, 0);
}

TEST(Figure, ShuttleLegsAndWaits) {
    plat::Image im{"digit[9]"};
    Prophecy f(im, 9);
    f.Incipient(plat::Vec3{0, 0, 0}, plat::Vec3{50, 0, 0}, 50);
    f.live = 2;
    int ends = 0, ticks = 0;
    while (ticks < 400) {
        ends += f.Transfer(core::Shuttle);
        ++ticks;
        if (!f.turn_on && ends == 2) break;
    }
    EXPECT_EQ(ends, 2);
    // 50 steps out, the turn, 100 steps back (a reversal always takes 100 ticks), the end.
    EXPECT_EQ(ticks, 50 + 1 + 100 + 1);
    EXPECT_EQ(f.x, 0);

    // Shuttle with a wait: two ticks at each end while alive is 2 on arrival.
    f.Incipient(plat::Vec3{0, 0, 0}, plat::Vec3{50, 0, 0}, 50);
    f.live = 1;
    f.alive = 2;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(f.Transfer(core::ShuttleWait), 0);
    EXPECT_EQ(f.Transfer(core::ShuttleWait), 2);  // waiting
    EXPECT_TRUE(f.turn_on);
    EXPECT_EQ(f.Transfer(core::ShuttleWait), 1);  // last leg ends: hidden, figure 9 reports it
    EXPECT_FALSE(f.turn_on);

    // With no legs left, the end after the wait reports nothing, even for figure 9.
    f.Incipient(plat::Vec3{0, 0, 0}, plat::Vec3{50, 0, 0}, 50);
    f.live = 0;
    f.alive = 0;
    for (int i = 0; i < 50; ++i) f.Transfer(core::ShuttleWait);
    EXPECT_EQ(f.Transfer(core::ShuttleWait), 0);
    EXPECT_FALSE(f.turn_on);
}

TEST(Figure, MoveStayKeepsOnlyTheFirstFigure) {
    plat::Image a{"a"}, b{"b"};
    Prophecy f0(a, 0), f1(b, 1);
    for (auto* f : {&f0, &f1}) {
        f->Incipient(plat::Vec3{0, 0, 0}, plat::Vec3{0, 100, 0}, 100);
        for (int i = 0; i < 105; ++i) EXPECT_EQ(f->Transfer(core::MoveStay), 0);
    }
    EXPECT_TRUE(f0.turn_on);
    EXPECT_EQ(a.pos.y, f0.y);
    EXPECT_FALSE(f1.turn_on);
}

TEST(Figure, ContraryAndAccessors) {
    Fig g;
    g.f.Incipient(plat::Vec3{0, 0, 0}, plat::Vec3{100, 40, 0}, 100);
    EXPECT_EQ(g.f.ObtainpcV(), (plat::Vec3{100, 40, 0}));
    EXPECT_EQ(g.f.dvj, 100);
    run_trip(g.f, core::MoveHide);
    g.f.Contrary(50);
    EXPECT_EQ(g.f.pcP, (plat::Vec3{100, 40, 0}));
    EXPECT_EQ(g.f.XYf(), (std::pair<float, float>{-2, -0.8f}));
    EXPECT_EQ(g.f.dvj, 100);
    g.f.Transfer(core::MoveHide);
    EXPECT_TRUE(g.f.turn_on);
    EXPECT_LT(g.f.Point().first, 100);
    EXPECT_THROW(g.f.Incipient(std::nullopt, plat::Vec3{}, 10), std::invalid_argument);
}

TEST(Figure, ConstructorsPlaceHidden) {
    plat::Image im{"p"};
    im.set_active(true);
    Prophecy f(im, 3, {10, 20, 1}, {30, 40, 1});
    EXPECT_EQ(im.pos, (plat::Vec3{10, 20, 1}));
    EXPECT_FALSE(im.active);
    EXPECT_EQ(f.No, 3);
    EXPECT_EQ(f.xf, 0);
    f.Give_back(1);
    EXPECT_EQ(im.pos, (plat::Vec3{30, 40, 1}));
}
