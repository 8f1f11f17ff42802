#include <gtest/gtest.h>

#include "platform/node.h"

namespace {

plat::Node& child(plat::Node& parent, const std::string& name) {
    return parent.add(std::make_unique<plat::Node>(plat::Kind::Node, name));
}

}  // namespace

// Lookups by name answer as a depth-first walk would, from the top or from any part of the tree, before
// and after objects are added (the index is rebuilt, never stale).
TEST(NodeLookup, FindsTheFirstObjectDepthFirstFromAnyPartOfTheTree) {
    plat::Node root(plat::Kind::Node, "root");
    plat::Node& a = child(root, "a");
    plat::Node& a_x = child(a, "x");
    plat::Node& b = child(root, "b");
    plat::Node& b_x = child(b, "x");
    EXPECT_EQ(root.find("root"), &root);
    EXPECT_EQ(root.find("x"), &a_x);
    EXPECT_EQ(b.find("x"), &b_x);
    EXPECT_EQ(a.find("b"), nullptr);
    EXPECT_EQ(root.find("missing"), nullptr);

    // A part built apart, with lookups of its own, then joined to the tree.
    auto part = std::make_unique<plat::Node>(plat::Kind::Node, "c");
    plat::Node& c_y = child(*part, "y");
    EXPECT_EQ(part->find("y"), &c_y);
    plat::Node& c = a.add(std::move(part));
    EXPECT_EQ(root.find("y"), &c_y);
    EXPECT_EQ(c.find("y"), &c_y);
    // Added later but walked earlier: a's part comes before b's.
    plat::Node& c_x = child(c, "x");
    EXPECT_EQ(root.find("x"), &a_x);
    EXPECT_EQ(c.find("x"), &c_x);
    EXPECT_EQ(static_cast<const plat::Node&>(b).find("x"), &b_x);
}
