// The file-transfer lesson driven as a user drives it: the contents panel's choices, Execute, the run.
#pragma once

#include <string>

#include "scenes/ftp/ftp.h"
#include "tests/support/harness.h"
#include "tests/support/stage.h"

namespace ftptest {

enum Contents { Active = 0, Passive = 1, ActiveSsl = 2, PassiveSsl = 3, Ssh = 4 };

struct Stage : test::Stage<ftp::ftp> {
    explicit Stage(test::Options o = test::sized(), const std::string& name = "ftp") : test::Stage<ftp::ftp>(o, 3, name) {}

    // Opens the contents panel if needed, picks the contents, level and additions and presses Execute.
    void execute(int contents, int level, bool lan = false, bool dns = false) {
        open_contents();
        h.select("motif", contents);
        h.select("extent", level - 1);
        h.toggle("zlan", lan);
        h.toggle("zdns", dns);
        press_execute();
    }
};

// The run's last log line: lines end with two breaks.
inline std::string last_line(const std::string& log) {
    std::string body = log.substr(0, log.size() - 2);
    size_t cut = body.rfind("\n\n");
    return cut == std::string::npos ? body : body.substr(cut + 2);
}

}  // namespace ftptest
