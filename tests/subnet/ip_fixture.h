// The subnet lesson loaded as the scene list leaves the record, driven through its panels by name.
#pragma once

#include <string>

#include "tests/support/harness.h"

namespace iptest {

inline test::Options sized(int w = 2160, int h = 1080, const std::string& locale = "en_US.UTF-8") {
    test::Options o;
    o.width = w;
    o.height = h;
    o.locale = locale;
    return o;
}

// Index in the mask list of each last byte.
inline int mask_index(int byte) {
    const int masks[] = {254, 252, 248, 240, 224, 192, 128, 0};
    for (int i = 0; i < 8; ++i)
        if (masks[i] == byte) return i;
    return -1;
}

struct Lesson {
    test::Harness h;
    explicit Lesson(test::Options o = sized(), const std::string& suffix = "") : h(o) {
        h.set("agenda", "8");
        h.set("whole", "ip" + suffix);
        h.load("ip" + suffix);
        h.click("consign");
    }
    bool banner() { return h.platform().ads.banner() && h.platform().ads.banner()->shown; }
    // Picks a mask on the open setting panel and executes it.
    void execute(int byte) {
        EXPECT_TRUE(h.select("sub", mask_index(byte)));
        if (!h.click("forgive")) {
            EXPECT_TRUE(h.click("carry_out"));
        }
    }
    // The first pass: the global mask, then the private one, ending on the result view.
    void first_pass(int global, int priv) {
        execute(global);
        execute(priv);
    }
};

}  // namespace iptest
