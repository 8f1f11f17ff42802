// The picture legend opened as a user opens it, with the scene object at hand for its points.
#pragma once

#include <string>

#include "scenes/legend/tangible.h"
#include "tests/support/harness.h"

namespace legendtest {

inline test::Options sized(int w = 2160, int h = 1080, const std::string& locale = "en_US.UTF-8") {
    test::Options o;
    o.width = w;
    o.height = h;
    o.locale = locale;
    return o;
}

struct Legend {
    test::Harness h;
    // Opened from the title's legend button, as most users reach it.
    explicit Legend(test::Options o = sized()) : h(o) {
        h.boot();
        h.click("legend");
        h.frames(1);
    }
    legend::tangible& s() { return dynamic_cast<legend::tangible&>(*h.runtime().scene()); }
    // The category list as the user picks from it: option value v.
    void choose(int v) { EXPECT_TRUE(h.select("manifest", v)) << "option " << v; }
    std::string shown(const std::string& obj) { return h.get(obj + ".visible"); }
    int tq() { return std::stoi(h.field("tq")); }
};

}  // namespace legendtest
