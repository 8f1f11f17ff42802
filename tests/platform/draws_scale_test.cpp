/*
 * Checks that scripted draws are handed out before seeded ones, and that a node's scale is read
 * back as text with three components.
 */
#include <gtest/gtest.h>

#include "tests/support/harness.h"

TEST(ScriptedDraws, QueuedValuesComeFirstAndAValueOutOfRangeIsLoggedAndSkipped) {
    test::Harness h;
    EXPECT_TRUE(h.command("draws 2 7 1 0").empty());
    auto& r = h.platform().random;
    EXPECT_EQ(r.below(4), 2);
    EXPECT_EQ(r.below(4), 1);
    EXPECT_TRUE(h.logged("scripted draw 7 is outside 0..3, skipped"));
    EXPECT_EQ(r.below(1), 0);
    // below(1) can only give 0, so the empty queue is what shows that the scripted 0 was used.
    EXPECT_EQ(r.queued(), 0u);
    // Then the seeded source goes on.
    int v = r.below(4);
    EXPECT_TRUE(v >= 0 && v < 4);
    EXPECT_EQ(h.command("draws"), std::vector<std::string>{"error=draws needs at least one value"});
    EXPECT_EQ(h.command("draws 1 x"), std::vector<std::string>{"error=draws needs whole numbers, not 'x'"});
    // The valid 1 before the x was not queued either.
    EXPECT_EQ(r.queued(), 0u);
}

TEST(Scale, ReadsAsThreeComponentsAndKeepsAZeroZ) {
    test::Harness h;
    h.set("agenda", "5");
    h.set("whole", "apparatus");
    h.load("apparatus");
    EXPECT_EQ(h.get("pulse.scale"), "1,1,1");
    h.runtime().root()->find("pulse")->scale = {1, 0.5f, 0};
    EXPECT_EQ(h.get("pulse.scale"), "1,0.5,0");
}
