// The e-mail lesson driven as a user drives it: the contents panel's choices, Execute, the run and its log.
#pragma once

#include <string>

#include "scenes/letter/letter.h"
#include "tests/support/harness.h"

namespace lettertest {

enum Contents { Smtp = 0, Auth = 1, WebSend = 2, Pop = 3, Imap = 4, WebReceive = 5 };

struct Stage {
    test::Harness h;
    // A standalone lesson, as the scene-selection panel leaves the record.
    explicit Stage(test::Options o = test::sized(), const std::string& name = "letter") : h(o) { h.launch(2, name); }
    mail::letter& s() { return dynamic_cast<mail::letter&>(*h.runtime().scene()); }
    std::string text(const std::string& label) { return s().get<plat::Label>(label).text(); }
    bool shown(const std::string& name) { return h.get(name + ".visible") == "true"; }

    // Closes the explanation, picks the contents and level in the panel and presses its Execute.
    void execute(int contents, int level, bool lan = false, bool dns = false) {
        if (shown("conduct")) h.click("consign");
        if (!shown("elect")) h.click("exposure");
        h.select("motif", contents);
        h.select("extent", level - 1);
        h.toggle("zlan", lan);
        h.toggle("zdns", dns);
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
    // The log as the log panel shows it, the panel closed again.
    std::string log() {
        h.click("log");
        std::string out = text("chronicle");
        h.click("closeL");
        return out;
    }
};

// The balloon text label of each speaker.
inline const char* balloon(int speaker) {
    static const char* const texts[] = {"pcM", "seM", "sjM", "pjM"};
    return texts[speaker];
}

}  // namespace lettertest
