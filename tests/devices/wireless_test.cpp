/*
 * Runs device 3 and checks its log, protocol name, tint and pulse against the ticks they belong
 * to. A frame handles the tick that s().t held before it and then moves the counter on, so the
 * loops read t first and file what they see under that number. Where a position is compared, the
 * run is stopped with Stage::through on the tick before, because the pulse is placed from where
 * figure 2 stood then.
 */
#include <gtest/gtest.h>

#include "tests/devices/devices_fixture.h"

using core::prior;
using devtest::Stage;
using Timed = std::vector<std::pair<int, std::string>>;

TEST(WirelessRouter, PostsItsTenLinesOnTheirTicksAndEnds) {
    Stage st;
    st.execute(3);
    Timed expected = {
        {0, "Phone : Sends email after encrypting it with WPA3."},
        {400, "Repeater : Restores the decreased pulse."},
        {800, "Wireless router : Analyzes the decreased pulse and restores it."},
        {1400, "Phone : Requests the website data by the packets encrypted with WPA3."},
        {1600, "Repeater : Restores the decreased pulse."},
        {2000, "Wireless router : Analyzes the decreased pulse and restores it."},
        {2400, "Wireless router : Website data is being sent."},
        {2800, "Wireless router : Relays the sent website data and encrypts it with WPA3."},
        {3200, "Repeater : Restores the decreased pulse."},
        {3600, "Phone : Analyzes the decreased pulse and restores it. And the user can view the site."},
    };
    EXPECT_EQ(st.timed_log(5000), expected);
    // The last line is posted on tick 3600, and the counter has already moved on by one when the
    // run ends.
    EXPECT_EQ(st.s().t, 3601);
    EXPECT_FALSE(st.s().enabled);
    EXPECT_FALSE(st.visible("standstill"));
    EXPECT_FALSE(st.visible("table3"));
}

TEST(WirelessRouter, ProtocolAndTintFollowTheEncryptedAndThePlainLegs) {
    Stage st;
    st.execute(3);
    Timed protocol;
    std::vector<std::pair<int, bool>> dim;
    while (st.s().enabled) {
        int tick = st.s().t;
        st.h.frames(1);
        std::string v = st.text("vaccine1");
        // Only changes are kept, so each entry names the tick on which a new value first shows.
        // TCP lasting from 800 to 1399 gives the single entry {800, "TCP"}.
        if (protocol.empty() || protocol.back().second != v) protocol.emplace_back(tick, v);
        // Radio legs fade the figures, so only the tint's colour counts here.
        auto c = st.node("digit[0]").color;
        bool d = c.r == prior::dim.r && c.g == prior::dim.g && c.b == prior::dim.b;
        if (dim.empty() || dim.back().second != d) dim.emplace_back(tick, d);
    }
    EXPECT_EQ(protocol, (Timed{{0, "TCP+WPA3"}, {800, "TCP"}, {1400, "TCP+WPA3"}, {2000, "TCP"}, {2800, "TCP+WPA3"}}));
    EXPECT_EQ(dim, (std::vector<std::pair<int, bool>>{{0, true}, {800, false}, {1400, true}, {2000, false}, {2800, true}}));
}

TEST(WirelessRouter, PulseFlattensOnRadioLegsOnlyAndIsRestoredOnItsTicks) {
    Stage st;
    st.execute(3);
    auto& pulse = st.node("pulse");
    // This has to be a copy: pulse is a live reference whose scale changes during the run, and the
    // restart at the end is measured against the starting value.
    const plat::Vec3 laid_out = st.s().indigenous;
    EXPECT_EQ(pulse.scale, laid_out);
    // Ticks 0 to 3600 need 3601 slots. The loop writes by tick without a bounds check, so a longer
    // run would need larger vectors here.
    std::vector<float> y(3601);
    std::vector<bool> shown(3601);
    while (st.s().enabled) {
        int tick = st.s().t;
        st.h.frames(1);
        y[tick] = pulse.scale.y;
        shown[tick] = pulse.active;
    }
    // Unchanged up to tj + 30 of the first radio leg, then 1 % less a tick while figure 2 is out.
    for (int tick = 0; tick <= 250; ++tick) EXPECT_EQ(y[tick], laid_out.y) << tick;
    // Each step multiplies the previous height: 0.99 of the laid-out height on tick 251, then 0.99
    // * 0.99 = 0.9801 of it on tick 252.
    EXPECT_FLOAT_EQ(y[251], laid_out.y * 0.99f);
    EXPECT_FLOAT_EQ(y[252], laid_out.y * 0.99f * 0.99f);
    EXPECT_TRUE(shown[251]);
    for (int tick = 400; tick < 600; ++tick) EXPECT_EQ(y[tick], laid_out.y) << tick;
    // The second radio leg shrinks it too, so a later tick of that leg must show a smaller height.
    EXPECT_LT(y[700], y[660]);
    // Line legs never touch its size.
    for (int from : {1000, 2200, 2600})
        for (int tick = from; tick < from + 200; ++tick) EXPECT_EQ(y[tick], laid_out.y) << tick;
    // On these ticks the log reports a restored pulse or a new send, and the height must be the
    // full one again whatever the leg before did to it.
    for (int tick : {400, 800, 1600, 2000, 3200}) EXPECT_EQ(y[tick], laid_out.y) << tick;
    // The last leg starts at 3200 and has not begun to shrink the pulse 100 ticks later; by 3500
    // it has.
    EXPECT_EQ(y[3300], laid_out.y);
    EXPECT_LT(y[3500], laid_out.y);
    // A restart brings back the laid-out scale.
    st.h.click("all_bac");
    EXPECT_EQ(pulse.scale, laid_out);
}

TEST(WirelessRouter, PulseRidesAboveFigureTwoOnTheAirAndBesideItOnTheLine) {
    Stage st;
    st.execute(3);
    auto& s = st.s();
    st.through(219);
    EXPECT_FALSE(st.visible("pulse"));
    st.through(240);
    // Figure 2's place is taken after tick 240, because the pulse shown on tick 241 is set from
    // it. Reading it after 241 would compare with a point the figure has since moved on to.
    auto [x, y] = s.sa[2].Point();
    st.through(241);
    EXPECT_TRUE(st.visible("pulse"));
    // On a radio leg the pulse sits 180 scaled units above the figure; on the line it sits the
    // same distance to the left, as checked further down.
    EXPECT_EQ(st.node("pulse").pos, (plat::Vec3{x, y + 180 * prior::toil, 0}));
    st.through(300);
    EXPECT_EQ(st.node("pulse").scale.z, 0);
    st.through(1040);
    auto [lx, ly] = s.sa[2].Point();
    st.through(1041);
    EXPECT_EQ(st.node("pulse").pos, (plat::Vec3{lx - 180 * prior::toil, ly, 0}));
    // Figure 2 arrives and hides; the pulse goes with it on the next tick.
    st.through(1199);
    EXPECT_FALSE(st.visible("digit[2]"));
    EXPECT_FALSE(st.visible("pulse"));
}
