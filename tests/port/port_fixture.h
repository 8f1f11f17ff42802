// The port number lesson driven as a user drives it: the contents panel's scenario and level, Execute,
// the run, its log and its port indicators.
#pragma once

#include <string>
#include <vector>

#include "scenes/port/port.h"
#include "tests/support/harness.h"

namespace porttest {

// Contents-panel positions of the scenarios, in the order the list shows them.
enum Position {
    Web = 0, WebMultiple, Mail, MailAuth, Webmail, Pop, Imap, ReceiveWebmail, FtpActive, FtpPassive, Telnet, Dns, Dhcp
};

struct Stage {
    test::Harness h;
    explicit Stage(test::Options o = test::sized(), const std::string& name = "port") : h(o) { h.launch(9, name); }
    port::Port& s() { return dynamic_cast<port::Port&>(*h.runtime().scene()); }
    std::string text(const std::string& label) { return s().get<plat::Label>(label).text(); }
    bool shown(const std::string& name) { return h.get(name + ".visible") == "true"; }
    plat::Toggle& toggle(const std::string& name) { return s().get<plat::Toggle>(name); }

    // Closes the explanation, picks the scenario and level in the contents panel and presses Execute.
    void execute(int position, int level = 1) {
        if (shown("conduct")) h.click("consign");
        if (!shown("elect")) h.click("exposure");
        h.select("motif", position);
        h.select("grade", level - 1);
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
    // Runs to the end of the run; false when it never ends.
    bool to_end() {
        for (int i = 0; i < 300 && s().initial && s().enabled; ++i) h.frames(1);
        for (int i = 0; i < 40000 && s().enabled; ++i) h.frames(1);
        return !s().enabled;
    }
    // The log as its panel shows it, the panel closed again.
    std::string log() {
        h.click("log");
        std::string text = this->text("chronicle");
        h.click("closeL");
        return text;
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
