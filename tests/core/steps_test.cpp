/*
 * Checks the small per-tick helpers and readouts that lessons build on: colour pulses and fades,
 * random port numbers, the frame rate text and a caption's colour. Pulses and fades change an
 * image a little on each call, so the tests call them once per tick and compare the sum. Port
 * draws depend on the seed given to the harness, which is why a fresh harness is built for each
 * sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/ports.h"
#include "core/pulse.h"
#include "core/prior.h"
#include "tests/core/corex.h"

using core::prior;

TEST(Pulse, EveryKindAfterItsTicksOnUnclampedColours) {
    struct Case {
        int kind, from, to;  // offsets from the pulse's start tick, to excluded
        plat::Color want;
    };
    // Kind 0 moves 0.02 a tick: 50 ticks down and 10 up take 1 to 0.2. Kind 1 moves 0.016: 50
    // ticks give 0.2, and starting one tick late leaves 49, so 0.216.
    const Case cases[] = {
        {0, 0, 60, {0.2f, 0.2f, 0.2f, 0.5f}},     // 50 darker, 10 back
        {1, 0, 60, {0.2f, 0.2f, 0.2f, 0.5f}},     // darkens only before the turn
        {1, 1, 60, {0.216f, 0.216f, 0.216f, 0.5f}},  // a range from +1 darkens 49 ticks
        {2, 0, 60, {1.16f, 1.16f, 1.16f, 0.5f}},  // brightens past 1: nothing is clamped
        {3, 0, 60, {1, 0.2f, 0.2f, 0.5f}},
        {4, 0, 102, {1, 1.04f, 1.008f, 0.5f}},    // 50 before, 52 after
        {7, 0, 60, {1, 1, 1, 0.5f}},              // no such kind
    };
    plat::Image im("pulse");
    for (auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " from +" + std::to_string(c.from));
        im.color = {1, 1, 1, 0.5f};
        // The colour carries over from call to call, so a skipped or repeated tick would shift the
        // result. The small tolerance below covers the float error of these sums.
        for (int t = 3000 + c.from; t < 3000 + c.to; ++t) core::Survey(t, 3000, im, c.kind);
        EXPECT_NEAR(im.color.r, c.want.r, 1e-4);
        EXPECT_NEAR(im.color.g, c.want.g, 1e-4);
        EXPECT_NEAR(im.color.b, c.want.b, 1e-4);
        EXPECT_EQ(im.color.a, 0.5f) << "alpha kept";
    }
}

// One more call at exactly 0 must leave the alpha there and not take it below. The colour channels
// stay as they were.
TEST(Pulse, AFadeTakesAHundredTicksAndStopsAtNothing) {
    plat::Image im("fade");
    im.color = {0.3f, 0.4f, 0.5f, 1};
    for (int i = 0; i < 100; ++i) core::Tenuous(im);
    EXPECT_NEAR(im.color.a, 0, 1e-5);
    EXPECT_EQ(im.color.r, 0.3f);
    im.color.a = 0;
    core::Tenuous(im);
    EXPECT_EQ(im.color.a, 0);
}

// Both kinds of port are drawn in turn from the same seeded sequence, so adding or reordering a
// draw changes the numbers after it.
TEST(Ports, SeededDrawsRepeatStayInRangeAndAvoidWhatIsTaken) {
    auto draw = [](uint64_t seed) {
        test::Options o;
        o.seed = seed;
        test::Harness h(o);
        std::vector<int> out;
        for (int i = 0; i < 2000; ++i) {
            int w = core::WebPort(), d = core::DynamicPort();
            EXPECT_TRUE(w >= 49153 && w <= 59152) << w;
            EXPECT_TRUE(d >= 49152 && d <= 65535) << d;
            out.push_back(w);
            out.push_back(d);
        }
        return out;
    };
    auto a = draw(11);
    EXPECT_EQ(a, draw(11)) << "--seed repeats the ports";
    EXPECT_NE(a, draw(12));

    test::Options o;
    o.seed = 3;
    test::Harness h(o);
    std::vector<int> taken;
    // This takes 49152 to 65534, leaving 65535 as the one possible answer. Once that is taken too,
    // the call must throw, as no free port is left to find.
    for (int p = 49152; p < 65535; ++p) taken.push_back(p);
    EXPECT_EQ(core::DynamicPortAvoiding(taken), 65535) << "the one port left";
    taken.push_back(65535);
    EXPECT_THROW(core::DynamicPortAvoiding(taken), std::length_error);
    std::vector<int> ports{50000, 50001};
    // The number is the size wanted, not how many to add: two ports grow to five, and the ones
    // already there keep their place.
    core::AddDistinctPorts(ports, 5);
    EXPECT_EQ(std::set<int>(ports.begin(), ports.end()).size(), 5u);
    EXPECT_EQ(ports[0], 50000);
    core::AddDistinctPorts(ports, 3);
    EXPECT_EQ(ports.size(), 5u) << "a list that holds enough gets nothing";
}

TEST(FrameRate, TheLastFramesDurationAsAFiveCharacterRate) {
    test::Harness h;
    auto& p = h.platform();
    for (int fps : {30, 45, 60}) {
        p.screen.target_fps = fps;
        h.frames(1);
        EXPECT_EQ(prior::FrameRateText(), std::to_string(fps)) << "headless: one step of the clock";
    }
    // The text is cut to five characters, not rounded: 44.98765 gives 44.98, where rounding would
    // give 44.99.
    p.last_frame_seconds = 1 / 44.98765;
    EXPECT_EQ(prior::FrameRateText(), "44.98");
    // With the stepped clock off the duration comes from real time, so the test can set just wide
    // bounds on it.
    p.stepped_clock = false;
    h.frames(2);
    EXPECT_GT(p.last_frame_seconds, 0);
    EXPECT_LT(p.last_frame_seconds, 5) << "measured between two frames";
}

TEST(ToggleCaption, ItsColourIsReadableAndSettable) {
    test::CorexFixture f;
    core::prior::whole = {"corex"};
    f.h.load("corex");
    // The text shows four decimals without trailing zeros; the values equal 31, 38 and 48 out of
    // 255.
    EXPECT_EQ(f.h.get("port_led.color"), "0.1216,0.149,0.1882,1");
    f.h.runtime().root()->find("port_led")->set_color({0, 1, 0, 1});
    EXPECT_EQ(f.h.get("port_led.color"), "0,1,0,1");
}
