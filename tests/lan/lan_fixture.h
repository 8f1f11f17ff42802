// A LAN lesson driven as a user drives it, with the live log and the scene's state at hand.
#pragma once

#include <string>
#include <vector>

#include "scenes/lan/lan.h"
#include "tests/support/harness.h"
#include "tests/support/stage.h"

namespace lantest {

inline test::Options wide(uint64_t seed = 1, const std::string& locale = "en_US.UTF-8") {
    test::Options o;
    o.width = 2160;
    o.height = 1080;
    o.seed = seed;
    o.locale = locale;
    return o;
}

struct Stage : test::Stage<lan::Lan> {
    explicit Stage(test::Options o = wide()) : test::Stage<lan::Lan>(o) { h.load("lan"); }

    // Execute of the contents panel with a kind (0 NAT, 1 NAPT, 2 proxy) and a level (1, 2); the
    // background events are switched off unless asked for.
    void execute(int kind, int level, bool events = false) {
        h.select("motif", kind);
        h.select("grade", level - 1);
        if (!h.click("forgive")) h.click("carry_out");
        if (!events) h.toggle("hectic", false);
    }
    int dhcp_ticks() const { return core::prior::level == 2 ? 1401 : 601; }
    void power_on(int pc) {
        ASSERT_TRUE(h.toggle("on[" + std::to_string(pc) + "]", true));
        h.frames(dhcp_ticks());
    }
    std::vector<std::string> log() { return s().log; }
    // The lines added since `from`.
    std::vector<std::string> since(size_t from) {
        auto& l = s().log;
        return {l.begin() + static_cast<long>(std::min(from, l.size())), l.end()};
    }
};

inline const std::string kRequest = "Accesses the website 'https://www.example.co.jp'.";

}  // namespace lantest
