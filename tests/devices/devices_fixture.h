// The device roles lesson driven as a user drives it, with the live log and the stage at hand.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scenes/devices/apparatus.h"
#include "tests/support/harness.h"
#include "tests/support/stage.h"

namespace devtest {

using test::sized;

struct Stage : test::Stage<devices::apparatus> {
    explicit Stage(test::Options o = sized(), const std::string& suffix = "")
        : test::Stage<devices::apparatus>(o, 5, "apparatus" + suffix) {}

    plat::Node& node(const std::string& n) { return s().obj(n); }
    bool visible(const std::string& n) { return node(n).visible(); }

    // Execute of the contents panel with a device, by the button the panel offers.
    void execute(int device) {
        h.select("motif", device);
        if (!h.click("forgive")) h.click("carry_out");
    }
    // Runs frames up to and including tick `tick` of the run.
    void through(int tick) { h.frames(tick + 1 - s().t); }

    // Every log line with the tick on which it was posted, up to `last` (the run halts at its end).
    std::vector<std::pair<int, std::string>> timed_log(int last) {
        std::vector<std::pair<int, std::string>> out;
        while (s().t <= last && s().enabled) {
            int tick = s().t;
            size_t before = s().log.size();
            h.frames(1);
            for (size_t i = before; i < s().log.size(); ++i) out.emplace_back(tick, s().log[i]);
        }
        return out;
    }
};

}  // namespace devtest
