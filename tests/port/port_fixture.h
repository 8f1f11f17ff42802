// The port number lesson driven as a user drives it: the contents panel's scenario and level, Execute,
// the run, its log and its port indicators.
#pragma once

#include <string>
#include <vector>

#include "scenes/port/port.h"
#include "tests/support/harness.h"
#include "tests/support/stage.h"

namespace porttest {

// Contents-panel positions of the scenarios, in the order the list shows them.
enum Position {
    Web = 0, WebMultiple, Mail, MailAuth, Webmail, Pop, Imap, ReceiveWebmail, FtpActive, FtpPassive, Telnet, Dns, Dhcp
};

struct Stage : test::Stage<port::Port> {
    explicit Stage(test::Options o = test::sized(), const std::string& name = "port")
        : test::Stage<port::Port>(o, 9, name) {}
    plat::Toggle& toggle(const std::string& name) { return s().get<plat::Toggle>(name); }

    // Closes the explanation, picks the scenario and level in the contents panel and presses Execute.
    void execute(int position, int level = 1) {
        open_contents();
        h.select("motif", position);
        h.select("grade", level - 1);
        press_execute();
    }
};

// The log's lines without their numbers, as one list.
inline std::vector<std::string> lines(const std::string& log) {
    std::vector<std::string> out;
    for (size_t from = 0; from < log.size();) {
        size_t end = log.find("\n\n", from);
        if (end == std::string::npos) end = log.size();
        out.push_back(log.substr(from, end - from));
        from = end + 2;
    }
    return out;
}

}  // namespace porttest
