// The subnet lesson loaded as the scene list leaves the record, driven through its panels by name.
#pragma once

#include <string>

#include "tests/support/harness.h"

namespace iptest {

using test::sized;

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
        h.launch(8, "ip" + suffix);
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
