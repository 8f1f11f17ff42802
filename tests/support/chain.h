// The two "Addition" toggles and the speed list of a main lesson's contents panel, as Stop_over reads them.
#pragma once

#include "core/prior.h"
#include "platform/node.h"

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

}  // namespace test
