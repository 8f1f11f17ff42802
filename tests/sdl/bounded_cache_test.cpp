#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/bounded_cache.h"

namespace {

using Cache = plat::sdl::BoundedCache<std::string, int>;

void put(Cache& c, const std::string& key, size_t bytes, uint64_t frame) {
    auto& s = c.get(key, frame);
    c.account(s, bytes);
}

bool has(Cache& c, const std::string& key) { return c.find(key, 0) != nullptr; }

}  // namespace

TEST(BoundedCache, PastItsBudgetWhatWasUsedLongestAgoGoesFirst) {
    Cache c(100);
    put(c, "a", 40, 1);
    put(c, "b", 40, 2);
    put(c, "c", 40, 3);
    c.find("a", 4);  // a used again: b is now the oldest
    c.trim(4);
    EXPECT_EQ(c.bytes(), 80u);
    EXPECT_FALSE(c.find("b", 5));
    EXPECT_TRUE(c.find("a", 5) && c.find("c", 5));

    // An entry that grows counts at its new size.
    auto* a = c.find("a", 6);
    c.account(*a, 90);
    c.trim(6);
    EXPECT_EQ(c.bytes(), 90u) << "c went; a, used by the frame, stays";
    EXPECT_FALSE(has(c, "c"));
}

TEST(BoundedCache, WhatTheFrameUsesStaysEvenOverTheBudget) {
    Cache c(50);
    put(c, "a", 40, 7);
    put(c, "b", 40, 7);
    c.trim(7);
    EXPECT_EQ(c.size(), 2u);
    EXPECT_EQ(c.bytes(), 80u);
    c.trim(8);
    EXPECT_EQ(c.bytes(), 40u) << "the next frame lets one go";
}

TEST(BoundedCache, ANewSceneKeepsOnlyWhatItShares) {
    Cache c(1000);
    put(c, "button", 10, 1);
    put(c, "old lesson's picture", 300, 2);
    // The new scene's first frame, 3, uses the button and a picture of its own.
    c.find("button", 3);
    put(c, "new picture", 20, 3);
    c.drop_unused_since(3);
    EXPECT_EQ(c.size(), 2u);
    EXPECT_EQ(c.bytes(), 30u);
    EXPECT_FALSE(has(c, "old lesson's picture"));
    c.clear();
    EXPECT_EQ(c.bytes(), 0u);
}
