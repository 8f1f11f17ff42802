// The picture legend opened as a user opens it, with the scene object at hand for its points.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "scenes/legend/tangible.h"
#include "tests/support/harness.h"

namespace legendtest {

using test::sized;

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
    int kq4() { return std::stoi(h.field("kq4")); }
    // What the next random draws of the demonstration return, in order.
    void draws(const std::vector<int>& v) { h.platform().random.queue(v); }
    // Runs until the step of tick t has been carried out.
    void run_to(int t) {
        EXPECT_GE(t + 1, tq()) << "tick " << t << " has passed";
        h.frames(t + 1 - tq());
    }
    plat::Vec3 figure(int k) { return s().numeral.at(k)->pos; }
    bool figure_shown(int k) { return s().numeral.at(k)->visible(); }
    int figures_shown() {
        int n = 0;
        for (int k = 0; k < 10; ++k) n += figure_shown(k);
        return n;
    }
};

// The point a fifth of the way from a to b: where a figure stands after a fifth of its steps, which tells
// the way it goes as well as its line.
inline plat::Vec3 fifth(plat::Vec3 a, plat::Vec3 b) { return {a.x + (b.x - a.x) / 5, a.y + (b.y - a.y) / 5, 0}; }

// Within `tol` pixels in x and y: figures add their steps in floats, so a point is met up to rounding.
inline ::testing::AssertionResult Near(plat::Vec3 got, plat::Vec3 want, float tol = 0.05f) {
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << got.x << "," << got.y << " instead of " << want.x << ","
                                         << want.y;
}

}  // namespace legendtest
