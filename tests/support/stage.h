// A lesson driven as a user drives it: the harness, the scene object, its labels, the contents panel's
// Execute and the run played to a tick. Each lesson's fixture derives its `Stage` from this one.
#pragma once

#include <string>

#include "tests/support/harness.h"

namespace test {

template <class Scene>
struct Stage {
    Harness h;
    explicit Stage(Options o) : h(o) {}
    // A standalone lesson, as the scene-selection panel leaves the record.
    Stage(Options o, int agenda, const std::string& name) : h(o) { h.launch(agenda, name); }

    Scene& s() { return dynamic_cast<Scene&>(*h.runtime().scene()); }
    std::string text(const std::string& label) { return s().template get<plat::Label>(label).text(); }
    bool shown(const std::string& name) { return h.get(name + ".visible") == "true"; }

    // Closes the explanation when it is open and opens the contents panel with its button.
    void open_contents(const std::string& panel = "elect", const std::string& opener = "exposure") {
        if (shown("conduct")) h.click("consign");
        if (!shown(panel)) h.click(opener);
    }
    // The Execute the open contents panel offers: the first run's or the later one's.
    void press_execute() { h.click(shown("forgive") ? "forgive" : "carry_out"); }

    // Plays the intro, then runs frames until the tick counter reaches `tick` (that tick not yet run).
    // A run that halts on its own stops it early.
    void until(int tick) {
        for (int i = 0; i < 300 && s().initial && s().enabled; ++i) h.frames(1);
        for (int i = 0; i < kFrames && s().t < tick && s().enabled; ++i) h.frames(1);
    }
    // Plays up to and including tick `tick`.
    void through(int tick) {
        until(tick);
        h.frames(1);
    }
    // Plays the run to its end; false when it never ends.
    bool to_end() {
        for (int i = 0; i < 300 && s().initial && s().enabled; ++i) h.frames(1);
        for (int i = 0; i < kFrames && s().enabled; ++i) h.frames(1);
        return !s().enabled;
    }
    // The log as its panel shows it, the panel closed again.
    std::string log() {
        h.click("log");
        std::string out = text("chronicle");
        h.click("closeL");
        return out;
    }

    // Longer than any run lasts: a run still going after it never ends.
    static constexpr int kFrames = 40000;
};

}  // namespace test
