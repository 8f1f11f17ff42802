// The VPN lesson loaded as the scene list leaves the record, driven through its contents panel by name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scenes/vpn/vpn.h"
#include "tests/support/harness.h"

namespace vpntest {

using test::sized;

// A log line and the tick whose step wrote it.
using Timed = std::pair<int, std::string>;

struct Lesson {
    test::Harness h;
    explicit Lesson(test::Options o = sized(), const std::string& suffix = "") : h(o) {
        h.launch(4, "vpn" + suffix);
        h.click("consign");
    }
    vpn::vpn& s() { return dynamic_cast<vpn::vpn&>(*h.runtime().scene()); }
    // Kind 0 Internet VPN, 1 IP-VPN; source and destination as indexes of the offered lists.
    void execute(int kind, int from, int to) {
        EXPECT_TRUE(h.select("motif", kind));
        EXPECT_TRUE(h.select("from", from));
        EXPECT_TRUE(h.select("to", to));
        EXPECT_TRUE(h.click("carry_out"));
    }
    // Runs frames until the step of `tick` has run.
    void through(int tick) {
        int t = std::stoi(h.field("t"));
        if (tick >= t) h.frames(tick - t + 1);
    }
    // Runs to the end of the run, noting the tick of every new log line.
    std::vector<Timed> run_to_end(int limit = 6000) {
        std::vector<Timed> out;
        size_t seen = s().log.size();
        for (int i = 0; i < limit && s().enabled; ++i) {
            int tick = s().t;
            h.frames(1);
            for (; seen < s().log.size(); ++seen) out.emplace_back(tick, s().log[seen]);
        }
        return out;
    }
    bool banner() { return h.platform().ads.banner() && h.platform().ads.banner()->shown; }
};

}  // namespace vpntest
