// The layer lesson driven as a user drives it: the contents panel's choice, Execute, the run.
#pragma once

#include <string>

#include "scenes/stratum/stratum.h"
#include "tests/support/harness.h"
#include "tests/support/stage.h"

namespace stratumtest {

enum Mode { Web = 0, Mail = 1 };

struct Size {
    int w;
    const char* suffix;
};
inline constexpr Size kSizes[] = {{2160, ""}, {1440, "T"}, {1920, "O"}};

struct Stage : test::Stage<layer::stratum> {
    explicit Stage(test::Options o = test::sized(), const std::string& name = "stratum")
        : test::Stage<layer::stratum>(o, 10, name) {}
    int font(const std::string& label) { return s().get<plat::Label>(label).font_size(); }

    // Closes the explanation, picks the mode in the contents panel and presses its Execute.
    void execute(int mode) {
        open_contents("demonstrate", "drop_in");
        h.select("motif", mode);
        press_execute();
    }
};

}  // namespace stratumtest
