// The routing lesson driven as a user drives it: the contents panel, Execute, the run and its panels.
#pragma once

#include <string>

#include "scenes/icmp/icmp.h"
#include "tests/support/harness.h"
#include "tests/support/stage.h"

namespace icmptest {

enum Model { V4 = 0, V4Loop = 1, V4Down = 2, V6 = 3, V6Loop = 4, V6Down = 5 };

struct Stage : test::Stage<icmp::icmp> {
    explicit Stage(test::Options o = test::sized(), const std::string& name = "icmp")
        : test::Stage<icmp::icmp>(o, 12, name) {}
    plat::Color colour(const std::string& name) { return s().obj(name).color; }

    // Closes the explanation, picks the contents and presses the panel's Execute.
    void execute(int model) {
        open_contents();
        h.select("motif", model);
        press_execute();
    }
};

}  // namespace icmptest
