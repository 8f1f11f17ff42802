#include <gtest/gtest.h>

#include "platform/node.h"

namespace {

// A caption written by code stays until the selection is set again, even to the same value, or the
// options change; the selection itself never moves.
TEST(Dropdown, WrittenCaptionLastsUntilTheNextValueSetOrOptionChange) {
    plat::Dropdown d("sub");
    d.set_options({"254", "252", "248"});
    d.set_value_silent(2);
    d.set_caption("0");
    EXPECT_EQ(d.caption(), "0");
    EXPECT_EQ(d.value(), 2);
    d.set_value(2);
    EXPECT_EQ(d.caption(), "248");
    d.set_caption("0");
    d.set_options({"254", "252", "248", "240"});
    EXPECT_EQ(d.caption(), "248");
}

}  // namespace
