// The run script of a resolution and the numbered log composed from it.
#include "scenes/dns/dns.h"

namespace dns {

using core::prior;

std::string Dns::Named(const Foe& edge) const {
    // In an Arabic sentence the name's closing apostrophe would stand apart at the line's far end
    // ("'. ccTLD ' .jp"): an isolate keeps the name one piece as it is written.
    if (prior::scrape == prior::ar) return "\u2066" + edge.Escort() + "\u2069";
    return edge.Escort();
}

// Entries stand in the order in which `Tell` speaks them, so a message added or removed here needs
// the same change in `BuildSchedule`. With three edges and `pastor` not 1 there are 13: one
// request, six for the queries, one closing the first chapter and five after it.
void Dns::Lay() {
    const bool smtp = pastor == 1;
    std::vector<Entry> s;
    if (!smtp) s.push_back({pcv, ud3});
    // Two entries per edge: the ISP asks, then the server answers. Every server but the last names
    // the next one in `lane`; the last gives the address of the domain's own server.
    for (size_t k = 0; k < lane.size(); ++k) {
        const Foe& edge = whim.at(static_cast<size_t>(lane[k]));
        s.push_back({rouv, lane[k] == 0 ? ud1 : ud01 + Named(edge) + ud02});
        if (k + 1 == lane.size())
            s.push_back({edge.latter, ud2 + " '" + domain + " → " + ad1 + "'"});
        else
            s.push_back({edge.latter, dn0 + Named(whim.at(static_cast<size_t>(lane[k + 1]))) + dn1});
    }
    s.push_back({rouv, ud4});
    // Taken before the second chapter's first entry is added, so it is that entry's index: 8 in
    // the case of three edges with the PC's request.
    piles = {0, static_cast<int>(s.size())};
    s.push_back({rouv, smtp ? ud16 : ud5});
    s.push_back({oppv, (smtp ? ud17 : ud6) + " '" + ad2 + "'"});
    s.push_back({oppv, prior::u3});
    s.push_back({rouv, smtp ? ud8 : prior::u3});
    s.push_back({pcv, ud8});
    stack.clear();
    stack.push_back(std::move(s));
}

std::string Dns::Bubble(const std::string& s) {
    std::string o;
    for (char c : s)
        if (c != '(' && c != ')') o += c;
    return o;
}

// Finds the speaker by exact comparison, which works because the script entries hold copies of
// these same stored positions. Captions carry brackets, so "(.or)" and "(.uk)" joined and stripped
// give "ccSTD(.or.uk)". A position that matches no device leaves the name empty.
std::string Dns::Foam(Vec3 v) const {
    auto cap = [&](int i) { return Lbl("disguise[" + std::to_string(i) + "]").text(); };
    std::string name;
    if (v == rouv) name = "ISP";
    else if (v == capital) name = ud9;
    else if (v == pcv) name = !ChainStep() ? "PC" : prior::agenda == 2 && prior::theme > 2 ? "PC B" : "PC A";
    else if (v == oppv) name = domain;
    else if (v == g1v) name = "gTLD(.com)";
    else if (v == g2v) name = "gTLD(" + Bubble(cap(0)) + ")";
    else if (v == cc1v) name = "ccTLD(.jp)";
    else if (v == cc2v) name = "ccTLD(" + Bubble(cap(2)) + ")";
    else if (v == cc11v) name = "ccSTD(.co.jp)";
    else if (v == cc12v) name = "ccSTD(" + Bubble(cap(1)) + ".jp)";
    else if (v == cc21v) name = "ccSTD(.co" + Bubble(cap(2)) + ")";
    else if (v == cc22v) name = "ccSTD(" + Bubble(cap(3) + cap(2)) + ")";
    return name + " : ";
}

std::string Dns::ComposeLog() {
    if (stack.empty()) return "";
    Script named;
    for (auto& [where, message] : stack[0]) named.push_back({Foam(where), message});
    return "(" + urlAll + ")\n" + ud10 + "\n\n" + ScriptedLogText(named, true, "");
}

}  // namespace dns
