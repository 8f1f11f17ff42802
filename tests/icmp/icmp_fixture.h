// The routing lesson driven as a user drives it: the contents panel, Execute, the run and its panels.
#pragma once

#include <string>

#include "scenes/icmp/icmp.h"
#include "tests/support/harness.h"

namespace icmptest {

enum Model { V4 = 0, V4Loop = 1, V4Down = 2, V6 = 3, V6Loop = 4, V6Down = 5 };

struct Stage {
    test::Harness h;
    // A standalone lesson, as the scene-selection panel leaves the record.
    explicit Stage(test::Options o = test::sized(), const std::string& name = "icmp") : h(o) { h.launch(12, name); }
    icmp::icmp& s() { return dynamic_cast<icmp::icmp&>(*h.runtime().scene()); }
    std::string text(const std::string& label) { return s().get<plat::Label>(label).text(); }
    bool shown(const std::string& name) { return h.get(name + ".visible") == "true"; }
    plat::Color colour(const std::string& name) { return s().obj(name).color; }

    // Closes the explanation, picks the contents and presses the panel's Execute.
    void execute(int model) {
        if (shown("conduct")) h.click("consign");
        if (!shown("elect")) h.click("exposure");
        h.select("motif", model);
        h.click(shown("forgive") ? "forgive" : "carry_out");
    }
    // Runs frames until the tick counter reaches `tick` (the frame that performs it not yet run).
    void until(int tick) {
        for (int i = 0; i < 20000 && s().t < tick && s().enabled; ++i) h.frames(1);
    }
    // Plays up to and including tick `tick`.
    void through(int tick) {
        until(tick);
        h.frames(1);
    }
    // Plays the run to its end.
    void to_end() {
        for (int i = 0; i < 20000 && s().enabled; ++i) h.frames(1);
    }
};

}  // namespace icmptest
