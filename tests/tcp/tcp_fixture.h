// The TCP and UDP lesson driven as a user drives it: the contents panel, Execute and the run.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/prior.h"
#include "scenes/tcp/tcp.h"
#include "tests/support/harness.h"
#include "tests/support/stage.h"

namespace tcptest {

enum Model { Tcp = 0, TcpTrouble, TcpWindow, TcpWindowTrouble, Udp, UdpTrouble };

struct Stage : test::Stage<transport::tcp> {
    explicit Stage(test::Options o = test::sized(), const std::string& name = "tcp")
        : test::Stage<transport::tcp>(o, 11, name) {}
    int num(const std::string& field) { return std::stoi(h.field(field)); }

    // Closes the explanation, picks the scenario and presses the panel's Execute.
    void execute(int model) {
        open_contents();
        h.select("motif", model);
        press_execute();
    }
    std::string log_text() { return log(); }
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
