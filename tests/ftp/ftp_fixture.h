// The file-transfer lesson driven as a user drives it: the contents panel's choices, Execute, the run.
#pragma once

#include <string>

#include "scenes/ftp/ftp.h"
#include "tests/support/harness.h"

namespace ftptest {

enum Contents { Active = 0, Passive = 1, ActiveSsl = 2, PassiveSsl = 3, Ssh = 4 };

struct Stage {
    test::Harness h;
    // A standalone lesson, as the scene-selection panel leaves the record.
    explicit Stage(test::Options o = test::sized(), const std::string& name = "ftp") : h(o) { h.launch(3, name); }
    ftp::ftp& s() { return dynamic_cast<ftp::ftp&>(*h.runtime().scene()); }
    std::string text(const std::string& label) { return s().get<plat::Label>(label).text(); }
    bool shown(const std::string& name) { return h.get(name + ".visible") == "true"; }

    // Opens the contents panel if needed, picks the contents, level and additions and presses Execute.
    void execute(int contents, int level, bool lan = false, bool dns = false) {
        if (shown("conduct")) h.click("consign");
        if (!shown("elect")) h.click("exposure");
        h.select("motif", contents);
        h.select("extent", level - 1);
        h.toggle("zlan", lan);
        h.toggle("zdns", dns);
        h.click(shown("forgive") ? "forgive" : "carry_out");
    }
    // Plays the intro, then runs frames until the tick counter reaches `tick` (that tick not yet run).
    void until(int tick) {
        for (int i = 0; i < 300 && s().initial && s().enabled; ++i) h.frames(1);
        for (int i = 0; i < 30000 && s().t < tick && s().enabled; ++i) h.frames(1);
    }
    // Plays up to and including tick `tick`.
    void through(int tick) {
        until(tick);
        h.frames(1);
    }
};

// The run's last log line: lines end with two breaks.
inline std::string last_line(const std::string& log) {
    std::string body = log.substr(0, log.size() - 2);
    size_t cut = body.rfind("\n\n");
    return cut == std::string::npos ? body : body.substr(cut + 2);
}

}  // namespace ftptest
