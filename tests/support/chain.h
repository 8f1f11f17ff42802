// The two "Addition" toggles and the speed list of a main lesson's contents panel, as Stop_over reads them.
#pragma once

#include <string>
#include <vector>

#include "core/prior.h"
#include "platform/node.h"
#include "tests/support/harness.h"

namespace test {

struct Additions {
    plat::Toggle lan{"zlan"}, dns{"zdns"};
    plat::Dropdown speed{"velocity"};
    Additions() {
        speed.set_options({"Slow", "Normal", "Fast"});
        speed.set_value_silent(1);
    }
    // The main lesson's Execute: contents and level stored, then the chain built.
    void build(int agenda, int theme, int level, bool with_lan, bool with_dns) {
        core::prior::agenda = agenda;
        core::prior::theme = theme;
        core::prior::level = level;
        lan.set_on_silent(with_lan);
        dns.set_on_silent(with_dns);
        core::prior::Stop_over(lan, dns, speed);
    }
};

// Plays a built chain's pre-steps as a user does, from the first step's chain panel button: each LAN step
// through its progress button, each DNS step from its explanation's Close, then its chain panel's button.
inline void play_pre_steps(Harness& h, const std::vector<std::string>& steps) {
    h.click("chain_next");
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        ASSERT_EQ(h.scene(), steps[i]);
        ASSERT_EQ(core::prior::germ, static_cast<int>(i));
        if (steps[i] == "lan") {
            h.click("progress");
            for (int k = 0; k < 20000 && h.field("terminal") != "true"; ++k) h.frames(1);
            h.click("progress");
        } else {
            h.click("consign");
            for (int k = 0; k < 20000 && h.field("enabled") == "true"; ++k) h.frames(1);
        }
        ASSERT_EQ(h.get("by_way_of.visible"), "true");
        h.click("chain_next");
    }
}

}  // namespace test
