// The network map lesson loaded as the scene list leaves the record, driven through its contents panel.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scenes/network/spacious.h"
#include "tests/support/harness.h"

namespace nettest {

using test::sized;
using Vec3 = plat::Vec3;

// A log line and the tick whose step wrote it.
using Timed = std::pair<int, std::string>;

struct Lesson {
    test::Harness h;
    explicit Lesson(test::Options o = sized(), const std::string& suffix = "") : h(o) {
        h.launch(0, "spacious" + suffix);
        h.click("consign");
    }
    network::spacious& s() { return dynamic_cast<network::spacious&>(*h.runtime().scene()); }
    // Where a device of the layout stands, as the scene reads it.
    Vec3 at(const std::string& name) { return h.runtime().root()->find(name)->pos; }
    std::vector<Vec3> route(const std::vector<std::string>& names) {
        std::vector<Vec3> out;
        for (auto& n : names) out.push_back(at(n));
        return out;
    }
    // Action, sender and the target's place in the offered list, through the panel as a user picks them.
    void choose(int action, int from, int to = 0, bool omit = false) {
        if (!h.runtime().root()->find("elect")->active) h.click("drop_in");
        EXPECT_TRUE(h.select("motif", action));
        EXPECT_TRUE(h.select("from", from));
        if (action != network::kReceive) {
            EXPECT_TRUE(h.select("to", to));
        }
        h.toggle("omit", omit);
    }
    void execute(int action, int from, int to = 0, bool omit = false) {
        choose(action, from, to, omit);
        EXPECT_TRUE(h.click("carry_out"));
    }
    // Runs frames until the step of `tick` has run.
    void through(int tick) {
        int t = s().t;
        if (tick >= t) h.frames(tick - t + 1);
    }
    // Runs to the end of the run, noting the tick of every new log line.
    std::vector<Timed> run_to_end(int limit = 9000) {
        std::vector<Timed> out;
        size_t seen = s().log.size();
        for (int i = 0; i < limit && s().enabled; ++i) {
            int tick = s().t;
            h.frames(1);
            for (; seen < s().log.size(); ++seen) out.emplace_back(tick, s().log[seen]);
        }
        return out;
    }
    bool shown(const std::string& name) { return h.get(name + ".visible") == "true"; }
    std::string color(const std::string& name) { return h.get(name + ".color"); }
};

// The colours the probe prints for a lit and a resting service mark.
inline const std::string kLit = "1,0.25,0.3,1";
inline const std::string kRest = "1,1,1,1";

}  // namespace nettest
