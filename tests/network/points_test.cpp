#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"
#include "tests/support/layout_check.h"

namespace {

std::vector<std::string> point_faults(test::Harness& h) {
    std::vector<std::string> out;
    for (auto& f : test::layout_faults(h.runtime()))
        if (f.find("same point") != std::string::npos || f.find("compared by position") != std::string::npos)
            out.push_back(f);
    return out;
}

}  // namespace

// Two devices a lesson tells apart by position, put on one point, are a fault in every screen class;
// a device off by a few pixels is its own point again.
TEST(DistinctPoints, DevicesComparedByPositionMustNotShareAPoint) {
    for (const char* name : {"vpn", "vpnT", "vpnO"}) {
        SCOPED_TRACE(name);
        test::Harness h;
        h.load(name);
        h.frames(1);
        EXPECT_TRUE(point_faults(h).empty());
        auto* a = h.runtime().root()->find("kpc[1]");
        auto* b = h.runtime().root()->find("kpc[2]");
        ASSERT_TRUE(a && b);
        b->set_position(a->pos);
        auto found = point_faults(h);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NE(found[0].find("kpc[1] and kpc[2]"), std::string::npos) << found[0];
        b->set_position({a->pos.x + 3, a->pos.y, a->pos.z});
        EXPECT_TRUE(point_faults(h).empty());
    }
}
