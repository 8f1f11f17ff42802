// The layer lesson driven as a user drives it: the contents panel's choice, Execute, the run.
#pragma once

#include <string>

#include "scenes/stratum/stratum.h"
#include "tests/support/harness.h"

namespace stratumtest {

enum Mode { Web = 0, Mail = 1 };

struct Size {
    int w;
    const char* suffix;
};
inline constexpr Size kSizes[] = {{2160, ""}, {1440, "T"}, {1920, "O"}};

struct Stage {
    test::Harness h;
    explicit Stage(test::Options o = test::sized(), const std::string& name = "stratum") : h(o) { h.launch(10, name); }
    layer::stratum& s() { return dynamic_cast<layer::stratum&>(*h.runtime().scene()); }
    std::string text(const std::string& label) { return s().get<plat::Label>(label).text(); }
    bool shown(const std::string& name) { return h.get(name + ".visible") == "true"; }
    int font(const std::string& label) { return s().get<plat::Label>(label).font_size(); }

    // Closes the explanation, picks the mode in the contents panel and presses its Execute.
    void execute(int mode) {
        h.click("consign");
        if (!shown("demonstrate")) h.click("drop_in");
        h.select("motif", mode);
        h.click(shown("forgive") ? "forgive" : "carry_out");
    }
    // Runs frames until the tick counter reaches `tick` (that tick not yet performed).
    void until(int tick) {
        for (int i = 0; i < 40000 && s().t < tick && s().enabled; ++i) h.frames(1);
    }
    // Runs up to and including tick `tick`.
    void through(int tick) {
        until(tick);
        h.frames(1);
    }
};

}  // namespace stratumtest
