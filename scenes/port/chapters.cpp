// Chapters of the Advanced runs: the start tick of each chapter and the stage a jump restores there.
#include <algorithm>

#include "scenes/port/port.h"

namespace port {

// Looks the current theme up in the table and copies its start ticks into ssc, which
// MessagesBefore and Rebuild search to turn a tick into a chapter. It therefore has to run before
// either of them whenever theme or G::level changes. The first start is 0 for each theme listed; a
// theme without an entry, such as 1, gets an empty ssc.
void Port::Beginning() {
    static const std::map<int, std::vector<int>> starts{
        {0, {0, 870, 1870}},        {2, {0, 870, 1870, 3270, 5670}}, {3, {0, 870, 2340}},
        {4, {0, 870, 2470, 3740}},  {5, {0, 870, 3070, 4540}},       {6, {0, 1470, 2270}},
        {7, {0, 1470, 2270}},       {8, {0, 1470, 2270}},            {9, {0, 870, 1760, 4360}},
        {10, {0, 870, 1760, 4360}}, {11, {0, 870, 2070, 3670}},      {12, {0, 950, 1950}},
        {13, {0, 1000}},
    };
    // An Elementary run has no chapters, also when an earlier Advanced run left its table.
    if (G::level < 2) {
        ssc.clear();
        return;
    }
    auto it = starts.find(theme);
    // A theme without a row is an ordinary case here, unlike in MessagesBefore, where the lookup
    // by theme throws.
    ssc = it == starts.end() ? std::vector<int>{} : it->second;
}

namespace {

// These are positions in the state list that Restore reads. The handshake and close tables pass
// the same numbers to Put_down: 1 for both ends after a handshake, 10 and then 0 for the answering
// end after a close.
enum State { Listening = 0, Established = 1, Closed = 10 };

// Messages told before each chapter's start, by scenario: what a jump there restores.
const std::map<int, std::vector<int>>& Told() {
    // Each row needs as many entries as the same theme's row in Beginning, because an index into
    // ssc is used to read it. A new chapter needs a number at the same position in both tables.
    static const std::map<int, std::vector<int>> table{
        {0, {0, 10, 13}},        {2, {0, 10, 13, 24, 41}}, {3, {0, 10, 22}},      {4, {0, 10, 14, 27}},
        {5, {0, 10, 16, 27}},    {6, {0, 14, 16}},         {7, {0, 14, 16}},      {8, {0, 14, 17}},
        {9, {0, 10, 20, 38}},    {10, {0, 10, 20, 38}},    {11, {0, 10, 13, 17}}, {12, {0, 3, 6}},
        {13, {0, 3}},
    };
    return table;
}

}  // namespace

// Turns a chapter's start tick into its position in ssc and reads the count at that position in
// the theme's row. For theme 4 and tick 2470 the position is 2, so the result is 14. With the
// theme's starts loaded, a tick that begins no chapter gives the position one past the end, and
// told.at throws instead of returning a wrong count.
int Port::MessagesBefore(int tick) {
    auto at = std::find(ssc.begin(), ssc.end(), tick);
    const auto& told = Told().at(theme);
    return told.at(static_cast<size_t>(at - ssc.begin()));
}

// Sets the final text and shows the label in one go. The state is looked up before the label is
// touched, so an index outside the list throws and leaves the label as it was.
void Port::Restore(plat::Label& label, const std::string& n, int a) {
    label.set_text("port:" + n + " " + state.at(static_cast<size_t>(a)));
    Show(label);
}

// The stage as the run has it at the start of a chapter; the chapter's first tick then adds its own steps.
void Port::Rebuild(int tick) {
    // Chapters count from 1, positions in ssc from 0. A tick missing from a filled ssc gives one
    // more than the last chapter, for which the switch has no case. With an empty ssc the result
    // is 1.
    const int chapter = static_cast<int>(std::find(ssc.begin(), ssc.end(), tick) - ssc.begin()) + 1;
    // k picks the label and j the port number written on it. They are separate because two labels
    // can carry the same number, as in server(1, 0, Established).
    auto pc = [this](int k, int j, int a) { Restore(pcPort(k), lp.at(static_cast<size_t>(j)), a); };
    auto server = [this](int k, int j, int a) { Restore(serPort(k), ls.at(static_cast<size_t>(j)), a); };
    auto external = [this](int a) { Restore(dnsPort(), exterior[0], a); };
    auto balloon = [this](plat::Label& m, const std::string& s) { Companion(m, s); };
    auto both_established = [&] {
        pc(0, 0, Established);
        server(0, 0, Established);
    };
    // An index given in both lists would end up hidden, since hiding comes second. Pictures in
    // neither list keep their visibility.
    auto pictures = [this](std::initializer_list<int> shown, std::initializer_list<int> hidden) {
        for (int i : shown) Show(acclaim(i));
        for (int i : hidden) Hide(acclaim(i));
    };
    // The chapter takes the last digit: theme 10, chapter 3 gives 103, and theme 0, chapter 2
    // gives 2. Keys stay unique only while a theme has at most nine chapters; the longest now has
    // five.
    const int key = theme * 10 + chapter;
    switch (key) {
        case 2: both_established(); Joint(0, 1); pictures({0}, {}); Place(4, pc1v, serv); break;
        case 3: both_established(); Joint(0, 1); pictures({0}, {}); break;
        // The web indicator starts blinking again only when the second browser connects.
        case 21: toS(6).color = co[0]; break;
        case 22:
            both_established();
            Joint(0, 1);
            Place(4, pc1v, serv);
            pictures({}, {2});
            toS(6).color = co[0];
            break;
        case 23:
            both_established();
            Joint(0, 1);
            toS(6).color = co[0];
            balloon(pcM(), G::upa5);
            break;
        // Both connections are open. The second server label also carries ls[0], because in theme
        // 2 both end at one server port, just as amm is 0 for them in the handshake.
        case 24:
            both_established();
            pc(1, 1, Established);
            server(1, 0, Established);
            Joint(0, 1);
            Joint(1, 1);
            pictures({2, 0}, {});
            break;
        // Matches what Cfin leaves on path 0 when it is not the last close: the PC end closed, the
        // server end listening again, picture 0 hidden. The second connection stays joined.
        case 25:
            pc(0, 0, Closed);
            server(0, 0, Listening);
            pc(1, 1, Established);
            server(1, 0, Established);
            Joint(1, 1);
            pictures({2}, {0});
            balloon(pcM(), G::upa10);
            toS(6).color = co[1];
            break;
        case 32: both_established(); Joint(0, 1); pictures({0}, {1}); break;
        case 33:
            Show(pcPort(0));
            Show(serPort(0));
            server(1, 1, Established);
            external(Established);
            Joint(2, 1);
            seM().color = co[1];
            dnM().color = co[1];
            balloon(seM(), G::upa3);
            dnM().set_text(G::upa3);
            pictures({1}, {0});
            break;
        case 42:
            pcPort(0).set_text("port:" + lp.at(0) + " " + state[Established]);
            serPort(0).set_text("port:" + ls.at(0) + " " + state[Established]);
            Joint(0, 1);
            pictures({0}, {1});
            break;
        // The mail software stands at the PC here, as the run has it after the server's reply.
        case 43: both_established(); Joint(0, 1); seM().color = co[0]; pictures({1}, {0}); break;
        // The PC's connection is already closed while the relay to the external server is open, so
        // joint 2 is set and joint 0 is not.
        case 44:
            pc(0, 0, Closed);
            server(0, 0, Listening);
            server(1, 1, Established);
            external(Established);
            Joint(2, 1);
            dnM().set_text(G::upa3);
            seM().color = co[1];
            dnM().color = co[1];
            pictures({1}, {0});
            break;
        case 52:
            both_established();
            Joint(0, 1);
            acclaim(0).set_sprite(kRaid[0]);
            pictures({0}, {1});
            break;
        case 53:
            Show(pcPort(0));
            Show(serPort(0));
            Joint(0, 1);
            balloon(seM(), G::up27 + up277);
            acclaim(0).set_sprite(kRaid[0]);
            pictures({1}, {});
            break;
        case 54:
            Show(pcPort(0));
            Show(serPort(0));
            server(1, 1, Established);
            external(Established);
            Joint(0, 1);
            Joint(2, 1);
            seM().color = co[1];
            dnM().color = co[1];
            dnM().set_text(G::upa3);
            break;
        // Themes 6 and 7 have the same start ticks and the same stages, so a change meant for one
        // of them needs a case of its own.
        case 61:
        case 71: pictures({}, {1}); break;
        case 62:
        case 72:
            both_established();
            server(1, 1, Listening);
            Joint(0, 1);
            pictures({1}, {0});
            break;
        case 63:
        case 73: both_established(); Show(serPort(1)); Joint(0, 1); break;
        case 81: pictures({}, {1, 0}); break;
        case 82:
            both_established();
            server(1, 1, Listening);
            Joint(0, 1);
            balloon(seM(), G::upa3);
            seM().color = co[0];
            pictures({1}, {});
            break;
        case 83:
            Show(pcPort(0));
            Show(serPort(0));
            Show(serPort(1));
            server(2, 2, Established);
            Joint(0, 1);
            Lbl("leave_out").color = co[2];
            seM().color = co[2];
            acclaim(0).set_sprite(kRaid[0]);
            pictures({1}, {});
            break;
        // In themes 9 and 10 the second path connects first, so this stage restores path 1 without
        // path 0.
        case 92:
        case 102:
            pc(1, 1, Established);
            server(1, 1, Established);
            Joint(1, 1);
            seM().color = co[1];
            pcM().color = co[1];
            break;
        case 93:
        case 103:
            pc(1, 1, Established);
            server(1, 1, Established);
            both_established();
            Joint(0, 1);
            Joint(1, 1);
            seM().color = co[0];
            pcM().color = co[0];
            balloon(seM(), G::upa3);
            pictures({}, {0});
            break;
        // Path 0 has been closed again and path 1 is still open.
        case 94:
        case 104:
            pc(1, 1, Established);
            server(1, 1, Established);
            pc(0, 0, Closed);
            server(0, 0, Listening);
            Joint(1, 1);
            pcM().color = co[0];
            seM().color = co[0];
            pictures({0}, {});
            balloon(pcM(), G::upa10);
            break;
        case 112:
        case 113:
        case 114: both_established(); Joint(0, 1); break;
        case 121: G::Dtint(1, digit); seM().color = co[0]; break;
        // The two chapters differ only in the server's text.
        case 122:
        case 123:
            for (auto* l : {&pcPort(0), &serPort(0), &serPort(1)}) Show(*l);
            G::Dtint(1, digit);
            seM().color = co[1];
            balloon(pcM(), "");
            balloon(seM(), chapter == 2 ? up01 : up03);
            break;
        case 131: G::Dtint(1, digit); break;
        case 132:
            Show(pcPort(0));
            Show(serPort(0));
            G::Dtint(1, digit);
            Place(4, pc1v, serv);
            break;
        // With a filled ssc this is reached by first chapters that need nothing restored, such as
        // key 31, and by ticks that begin no chapter.
        default: break;
    }
}

}  // namespace port
