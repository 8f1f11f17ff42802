/*
 * Drives the title screen through the harness to check how full-screen advertisements are paced
 * and replaced, and how the banner is kept. Each launch either replaces an advertisement that is
 * still loading, or tests a loaded one against a clock held in `base_period`. Platform events are
 * injected as commands, and a frame runs before their log lines are checked.
 */
#include <gtest/gtest.h>

#include "core/admob.h"
#include "core/prior.h"
#include "tests/support/harness.h"

using core::prior;

namespace {

// Launches "Top scene" from the title's panel: every launch counts and may show an advertisement.
void launch(test::Harness& h) {
    h.click("affirm");
    h.select("option", 13);
    h.click("act_up");
}

}  // namespace

TEST(Ads, PacingOnLocalTimeWithAnEvenDraw) {
    test::Harness h;
    h.boot();
    auto& ads = h.platform().ads;
    EXPECT_TRUE(ads.banner()->shown);
    EXPECT_EQ(ads.full_screen_created, 1);

    // Still loading: a new advertisement replaces it and nothing shows.
    launch(h);
    EXPECT_EQ(ads.full_screen_created, 2);
    h.command("ad loaded");
    h.frames(1);
    EXPECT_TRUE(h.logged("HandleAdLoaded event received"));

    launch(h);  // first launch with a loaded advertisement: the clock starts
    EXPECT_EQ(prior::moan->base_period, h.clock().local_ticks());
    int64_t started = prior::moan->base_period;
    // Exactly 180 seconds after the start is still too early; the extra second below makes 181 and
    // opens the draw.
    h.clock().advance_seconds(180);
    launch(h);
    EXPECT_EQ(prior::moan->base_period, started);
    EXPECT_EQ(ads.full_screen()->state, plat::FullScreenAd::State::Loaded);

    h.clock().advance_seconds(1);
    bool shown = false;
    // The draw may lose, so launches repeat; at even odds, 40 losses in a row come about once in
    // 10^12 runs.
    for (int i = 0; i < 40 && !shown; ++i) {
        launch(h);
        shown = ads.full_screen()->state == plat::FullScreenAd::State::Shown;
        if (!shown) {
            EXPECT_EQ(prior::moan->base_period, started);  // a lost draw keeps the clock
        }
    }
    ASSERT_TRUE(shown);
    // Showing restarts the clock, so the next wait counts from here.
    EXPECT_EQ(prior::moan->base_period, h.clock().local_ticks());

    h.command("ad closed");
    h.frames(1);
    EXPECT_TRUE(h.logged("HandleAdClosed event received"));
    EXPECT_EQ(ads.full_screen()->state, plat::FullScreenAd::State::Loading);
}

TEST(Ads, AReplacedAdvertisementIsUnhooked) {
    test::Harness h;
    h.boot();
    // Taken before the launch, which puts a new advertisement in `ri`.
    auto first = prior::moan->ri;
    launch(h);  // replaces the loading one
    EXPECT_EQ(first->state, plat::FullScreenAd::State::Destroyed);
    // With its callback cleared, a late load of the old advertisement cannot reach the handler.
    EXPECT_FALSE(first->on_loaded);
    h.command("ad failed no fill");
    h.frames(1);
    EXPECT_TRUE(h.logged("HandleFailedToReceiveAd event received with message: no fill"));
    h.command("ad leave");
    h.frames(1);
    EXPECT_TRUE(h.logged("HandleAdLeavingApplication event received"));
}

TEST(Ads, BannerIsMadeOnceAndShownOrHidden) {
    test::Harness h;
    h.boot();
    auto banner = prior::moan->booth;
    prior::moan->Indication(false);
    EXPECT_FALSE(banner->shown);
    prior::moan->Indication(true);
    EXPECT_TRUE(banner->shown);
    // The same pointer after hiding and showing proves the banner was reused, not rebuilt.
    EXPECT_EQ(prior::moan->booth, banner);
    EXPECT_EQ(banner->unit, h.platform().settings.at("ad_banner_unit"));
}
