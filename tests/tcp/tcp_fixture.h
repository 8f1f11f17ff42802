// The TCP and UDP lesson driven as a user drives it: the contents panel, Execute and the run.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/prior.h"
#include "scenes/tcp/tcp.h"
#include "tests/support/harness.h"

namespace tcptest {

enum Model { Tcp = 0, TcpTrouble, TcpWindow, TcpWindowTrouble, Udp, UdpTrouble };

struct Stage {
    test::Harness h;
    explicit Stage(test::Options o = test::sized(), const std::string& name = "tcp") : h(o) { h.launch(11, name); }
    transport::tcp& s() { return dynamic_cast<transport::tcp&>(*h.runtime().scene()); }
    std::string text(const std::string& label) { return s().get<plat::Label>(label).text(); }
    bool shown(const std::string& name) { return h.get(name + ".visible") == "true"; }
    int num(const std::string& field) { return std::stoi(h.field(field)); }

    // Closes the explanation, picks the scenario and presses the panel's Execute.
    void execute(int model) {
        if (shown("conduct")) h.click("consign");
        if (!shown("elect")) h.click("exposure");
        h.select("motif", model);
        h.click(shown("forgive") ? "forgive" : "carry_out");
    }
    // Runs frames until tick `tick` is the next to run (the intro first).
    void until(int tick) {
        for (int i = 0; i < 300 && s().initial && s().enabled; ++i) h.frames(1);
        for (int i = 0; i < 30000 && s().t < tick && s().enabled; ++i) h.frames(1);
    }
    // Runs up to and including tick `tick`.
    void through(int tick) {
        until(tick);
        h.frames(1);
    }
    // Runs the whole scenario: frames until the run switches itself off.
    void to_end() {
        for (int i = 0; i < 30000 && s().enabled; ++i) h.frames(1);
    }
    // The log panel's text, opened and closed again.
    std::string log_text() {
        h.click("log");
        std::string t = text("chronicle");
        h.click("closeL");
        return t;
    }
};

// The numbered lines of a log text (each ends with two line breaks), without the note before them.
inline std::vector<std::string> log_lines(const std::string& log, bool note) {
    std::vector<std::string> out;
    size_t at = 0;
    if (note) at = log.find("\n\n") + 2;
    while (at < log.size()) {
        size_t end = log.find("\n\n", at);
        if (end == std::string::npos) end = log.size();
        out.push_back(log.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

inline std::string site() { return "http://" + core::prior::setting("web_host"); }

}  // namespace tcptest
