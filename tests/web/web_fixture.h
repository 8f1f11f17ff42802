// A web lesson driven as a user drives it: the contents panel's choices, Execute, the run and its logs.
#pragma once

#include <string>

#include "scenes/web/web.h"
#include "tests/support/harness.h"

namespace webtest {

inline test::Options screen(int w = 2160, int h = 1080, const std::string& locale = "en_US.UTF-8") {
    return test::sized(w, h, locale);
}

enum Contents { Http = 0, Ssl = 1, Video = 2 };

struct Stage {
    test::Harness h;
    // A standalone lesson, as the scene-selection panel leaves the record.
    explicit Stage(test::Options o = screen(), const std::string& name = "at_large") : h(o) {
        h.launch(1, name);
    }
    web::prior& s() { return dynamic_cast<web::prior&>(*h.runtime().scene()); }
    std::string text(const std::string& label) { return s().get<plat::Label>(label).text(); }
    bool shown(const std::string& name) { return h.get(name + ".visible") == "true"; }

    // Closes the explanation, picks the contents and level in the panel and presses its Execute.
    void execute(int contents, int level) {
        h.click("consign");
        if (!shown("elect")) h.click("exposure");
        h.select("motif", contents);
        h.select("extent", level - 1);
        h.click(shown("forgive") ? "forgive" : "carry_out");
    }
    // Runs frames until the tick counter reaches `tick` (the frame that performs it not yet run).
    void until(int tick) {
        for (int i = 0; i < 300 && s().initial && s().enabled; ++i) h.frames(1);
        for (int i = 0; i < 30000 && s().t < tick && s().enabled; ++i) h.frames(1);
    }
    // Plays the intro and then up to and including tick `tick`.
    void through(int tick) {
        until(tick);
        h.frames(1);
    }
};

}  // namespace webtest
