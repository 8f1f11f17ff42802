// The run scripts the log panel lists: every message of a run in order with its speaker, so that the log
// shows as many of them as the run has told.
#include "scenes/ftp/ftp.h"

namespace ftp {

void ftp::Lay() {
    const std::string syn = "(SYN) ", ack = "(ACK) ", psh = "(PSH) ", both = "(ACK)+(PSH) ";
    auto elementary = [&](int data_request_side) {
        return std::vector<Entry>{{0, ""},  {0, uf4}, {1, uf5}, {0, uf38}, {data_request_side, uf6},
                                  {0, uf7}, {1, uf8}, {0, G::uc31}};
    };
    // The login over the control connection that both Advanced FTP runs begin with.
    const std::vector<Entry> control{{0, ""},        {0, syn + uf4}, {1, Sentences(G::uu5, uf25)},
                                     {0, ack + uf5}, {0, psh + uf40}, {1, uf39}};
    // A file over the data connection and its close.
    const std::vector<Entry> file{{1, psh + uf8}, {0, ack + G::uc31}, {1, uf30},
                                  {0, G::upa2},   {0, G::upa8},       {1, G::upa2}};
    auto joined = [](std::initializer_list<std::vector<Entry>> parts) {
        std::vector<Entry> all;
        for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    stack.clear();
    stack.push_back(elementary(1));
    stack.push_back(elementary(0));
    stack.push_back({{0, ufj.at(Ssh)}, {0, uf12}, {1, uf13}, {0, uf14}, {1, uf15}, {0, uf16}, {1, G::uc31}});
    stack.push_back(joined({control,
                            {{1, syn + uf6}, {0, uf27}, {0, uf20}, {0, uf28}, {1, syn + uf6}, {0, Sentences(G::uu5, uf36)},
                             {1, G::uu5}},
                            file,
                            {{1, uf35}, {0, Sentences(G::uu5, uf36)}, {1, G::uu5}},
                            file}));
    stack.push_back(joined({control,
                            {{0, syn + uf600}, {1, Sentences(G::uu5, uf36)}, {0, G::uu5}},
                            file,
                            {{0, uf35}, {1, Sentences(G::uu5, uf36)}, {0, G::uu5}},
                            file}));
    stack.push_back({{0, ufj.at(Ssh)},
                     {0, uf41},
                     {0, G::upa50},
                     {1, uf42},
                     {1, uf43},
                     {1, Sentences(G::uu5, G::upa02)},
                     {0, G::uu5},
                     {0, psh + uf12},
                     {1, both + uf13},
                     {0, both + uf14},
                     {1, both + uf15},
                     {0, both + uf16},
                     {1, ack + G::uc31},
                     {0, G::upa17},
                     {1, G::upa2},
                     {1, G::upa8},
                     {0, G::upa2}});
}

std::string ftp::Mishap() { return G::theme == Ssh ? uf48 : G::uj47; }

std::string ftp::ComposeLog() {
    const int group = G::theme == Ssh ? 2 : PassiveMode() ? 1 : 0;
    // A contents or level no panel leaves (a probe's `set`) has no script: the log stays empty.
    const int run = group + 3 * (G::level - 1);
    if (G::theme < 0 || G::theme >= static_cast<int>(ufj.size()) || G::level < 1 ||
        run >= static_cast<int>(stack.size()))
        return "";
    const auto& script = stack[static_cast<size_t>(run)];
    Script named;
    for (auto& [side, message] : script) named.emplace_back(peel.at(static_cast<size_t>(side)), message);
    // A copy: the stored scripts never carry the preface.
    named = WithPreface(named, 1, peel[0]);
    if (!named.empty() && G::theme != Ssh) named[0].second += ufj.at(static_cast<size_t>(G::theme));
    for (auto& entry : named) entry.second = Substitute(entry.second);
    return ScriptedLogText(named, true);
}

}  // namespace ftp
