// The run scripts, one per scenario and level, and the numbered log composed from the messages told.
#include "scenes/port/port.h"

namespace port {

namespace {

using RunScript = std::vector<Port::Entry>;

void Add(RunScript& s, const RunScript& block) { s.insert(s.end(), block.begin(), block.end()); }

}  // namespace

void Port::Lay() {
    const auto& S = state;
    const std::string& a50 = G::upa50;
    // A state change of a port: its line code and the state's name.
    auto st = [&](int code, int a) { return Entry{code, S.at(static_cast<size_t>(a))}; };
    // The three-way handshake: i (port code ip) opens to r (port code rp) with m; r answers with a.
    auto H = [&](const std::string& m, int i, int ip, int r, int rp, const std::string& a) {
        return RunScript{{i, m},          st(rp, 0),     st(ip, 4),     {r, a},   st(rp, 5),
                      {i, G::upa2},    {r, G::upa3},  {i, G::upa3},  st(ip, 1), st(rp, 1)};
    };
    // The server opens its relay connection to the external server.
    const RunScript X{{1, up21 + " " + a50}, st(30, 0), st(21, 4), {2, G::upa1}, st(30, 5),
                   {1, G::upa2},          {1, G::upa3}, {2, G::upa3}, st(30, 1), st(21, 1)};
    // The close begun by c (port code cp) towards o (port code op), f its FIN message, z its last words.
    auto C = [&](const std::string& f, const std::string& z, int c, int cp, int o, int op) {
        return RunScript{{c, f},         st(cp, 6),      {o, G::upa7}, st(op, 2), {o, G::upa2},
                      st(cp, 7),      {o, G::upa8},   st(op, 9),    {c, G::upa2}, st(cp, 3),
                      {o, G::upa10},  st(op, 10),     st(op, 0),    {c, z},       st(cp, 10)};
    };

    stack.clear();
    // Elementary, by scenario number (1 is no scenario).
    stack.push_back({{0, G::up1}, {1, G::up2}, {0, G::up3}});
    stack.push_back({{0, G::up0}, {1, G::up2}, {0, G::up3}});
    stack.push_back({{0, G::up1}, {1, G::up2}, {0, G::up3}, {0, up35}, {1, G::up2}, {0, G::up3}});
    stack.push_back({{0, G::uu09}, {1, up21}, {1, G::upa22}});
    stack.push_back({{0, up23}, {1, up24}, {0, G::uu09}, {1, up21}, {1, G::upa22}});
    stack.push_back({{0, up240}, {1, up25}, {0, up26}, {1, G::up27}, {1, up21}, {1, G::upa22}});
    stack.push_back({{1, up28}, {1, up29}, {0, up30}, {1, up31}, {0, up32}});
    stack.push_back({{1, up28}, {1, up29}, {0, up30}, {1, G::um31}, {0, G::uc30}});
    stack.push_back({{1, up28}, {1, up29}, {0, up240}, {1, G::up34}, {1, up33}, {0, up32}});
    stack.push_back({{0, up4}, {1, up5}, {1, up66}, {0, up7}, {1, up8}, {0, G::up3}});
    stack.push_back({{0, up4}, {1, up5}, {0, up6}, {0, up7}, {1, up8}, {0, G::up3}});
    stack.push_back({{0, up12}, {1, up13}, {0, up14}, {1, up15}, {0, up14}, {1, up15}, {0, G::uc28}});
    stack.push_back({{0, up9}, {0, up99}, {1, up01}, {1, up02}, {1, up10}, {1, up03}, {1, up11}, {0, up11}});
    stack.push_back({{0, up17}, {1, up18}, {0, up19}});

    // Advanced, script 14 + scenario number.
    const std::string psh = "(PSH) ", ack = "(ACK) ", ack_psh = "(ACK)+(PSH) ";
    auto web = [&](const std::string& opening, int pc_port) {
        RunScript s = H(opening + " " + a50, 0, pc_port, 1, 20, G::upa1);
        Add(s, {{0, psh + G::upa4}, {1, ack_psh + G::up2}, {0, ack + G::upa5}});
        return s;
    };
    {
        RunScript s = web(G::up1, 10);
        Add(s, C(G::upa6, G::up48, 0, 10, 1, 20));
        stack.push_back(s);
    }
    stack.push_back({});
    {
        RunScript s = web(G::up1, 10);
        Add(s, web(up35, 11));
        Add(s, C(G::upa6, G::upa10, 0, 10, 1, 20));
        Add(s, C(G::upa6, G::up48, 0, 11, 1, 20));
        stack.push_back(s);
    }
    // The PC's connection ends without a close while the server relays the mail over its second port.
    auto relayed = [&](RunScript s) {
        Add(s, X);
        Add(s, {{1, psh + up21}, st(20, 0), st(10, 10), {1, G::upa22}});
        Add(s, C(G::upa17, G::up48, 1, 21, 2, 30));
        return s;
    };
    {
        RunScript s = H(up020 + " " + a50, 0, 10, 1, 20, G::upa1);
        Add(s, {{0, psh + G::uu09}, {1, ack + up32}});
        stack.push_back(relayed(s));
    }
    {
        RunScript s = H(a50, 0, 10, 1, 20, G::upa1);
        Add(s, {{0, psh + up23}, {1, ack_psh + up24}, {0, ack_psh + G::uu09}, {1, ack + up32}});
        stack.push_back(relayed(s));
    }
    {
        RunScript s = H(G::upa51, 0, 10, 1, 20, G::upa1);
        Add(s, {{0, psh + up240}, {1, ack_psh + up25}, {0, ack_psh + up26}, {1, ack + up32},
                {1, psh + G::up27 + up277}, st(22, 1)});
        Add(s, X);
        Add(s, {{1, psh + up21}, {1, G::upa22}});
        Add(s, C(G::upa17, G::up48, 1, 21, 2, 30));
        stack.push_back(s);
    }
    // The mail reaches the server's second port before the PC connects.
    const RunScript arrived{{1, psh + up28}, st(21, 1), {1, ack + up29 + up290}, st(21, 0)};
    {
        RunScript s = arrived;
        Add(s, H(a50, 0, 10, 1, 20, G::upa1));
        Add(s, {{0, ack_psh + up30}, {1, ack_psh + up31}, {0, ack + up32}});
        Add(s, C(G::upa12, G::up48, 0, 10, 1, 20));
        stack.push_back(s);
    }
    {
        RunScript s = arrived;
        Add(s, H(a50, 0, 10, 1, 20, G::upa1));
        Add(s, {{0, ack_psh + up30}, {1, ack_psh + G::um31}, {0, ack + G::uc30}});
        Add(s, C(G::upa17, G::up48, 0, 10, 1, 20));
        stack.push_back(s);
    }
    {
        RunScript s = arrived;
        Add(s, H(G::upa51, 0, 10, 1, 20, G::upa1));
        Add(s, {{0, ack_psh + up240}, {1, psh + up36 + up277}, st(22, 1), {1, ack_psh + G::up34},
                {1, ack_psh + up33}, {0, ack + up32}});
        stack.push_back(s);
    }
    // File transfer: the control connection (codes 11 and 21), then the data connection (10 and 20),
    // whose close comes first.
    auto transfer = [&](RunScript s) {
        Add(s, {{0, up7}, {1, psh + up8}, {0, ack + G::up3}});
        Add(s, C(G::upa13, G::upa10, 0, 10, 1, 20));
        Add(s, C(G::upa14, G::up48, 0, 11, 1, 21));
        return s;
    };
    {
        RunScript s = H("(SYN) " + up4, 0, 11, 1, 21, up52);
        // The server opens the data connection of the active mode.
        Add(s, {{1, "(SYN) " + up66}, st(10, 0), st(20, 4), {0, up52}, st(10, 5), {1, G::upa2}, {1, G::upa3},
                {0, G::upa3}, st(20, 1), st(10, 1)});
        stack.push_back(transfer(s));
    }
    {
        RunScript s = H("(SYN) " + up4, 0, 11, 1, 21, up52);
        Add(s, H("(SYN) " + up6, 0, 10, 1, 20, up52));
        stack.push_back(transfer(s));
    }
    {
        RunScript s = H(up012 + " " + a50, 0, 10, 1, 20, G::upa1);
        Add(s, {{0, ack_psh + up12}, {1, ack_psh + up13}, {0, ack_psh + up14}, {1, ack_psh + up15},
                {0, ack_psh + up14}, {1, ack_psh + up15}, {0, G::upa2}});
        Add(s, C(G::upa16, G::up48, 0, 10, 1, 20));
        stack.push_back(s);
    }
    stack.push_back({{0, up9}, {0, up99 + up99x}, {1, up01}, {1, up02}, {1, up10}, {1, up03}, {1, up11}, {0, up11}});
    stack.push_back({{0, up177}, {1, G::ul200}, {0, up171}, {0, G::ul201}, {1, up173}, {0, up174}});
}

std::string Port::Speaker(int code) const {
    const bool remote = theme == 11;
    if (code < 10) return peel.at(static_cast<size_t>(code == 1 && remote ? 3 : code));
    const auto at = static_cast<size_t>(code % 10);
    if (code < 20) return peel[0] + " port:" + lp.at(at);
    if (code < 30) return peel[remote ? 3 : 1] + " port:" + ls.at(at);
    return peel[2] + " port:" + exterior.at(at);
}

std::string Port::ComposeLog() {
    // A contents or level no panel leaves (a probe's `set`) has no script: the log stays empty.
    const int run = theme + 14 * G::level - 14;
    if (theme < 0 || theme >= 14 || G::level < 1 || run >= static_cast<int>(stack.size())) return "";
    const auto& script = stack[static_cast<size_t>(run)];
    core::Lesson::Script told;
    for (int j = 0; j < pile; ++j) {
        const auto& [code, message] = script.at(static_cast<size_t>(j));
        // In Arabic a speaker ending in its port ("خادم port:80") and a state message ("(CLOSE_WAIT)") would
        // merge into one left-to-right run across the " : ", and a line of Latin words alone would read from
        // the left: an Arabic letter mark after the speaker keeps the pieces in the line's right-to-left order.
        told.push_back({G::scrape == G::ar ? Speaker(code) + "\u061C" : Speaker(code), message});
    }
    return ScriptedLogText(told, true);
}

}  // namespace port
