// What a run tells, in order, and the log composed from it: the log lists the first `pile` entries, so
// it shows exactly what the run has said, also after a chapter jump.
#include "scenes/tcp/tcp.h"

namespace transport {

// Texts and initial numbers are copied into the entries here, so this has to run again after the
// model, the language or `se0` and `se02` change. Order and count matter as well: the chapter
// table's `pile` values count entries from the front of these lists.
void tcp::Lay() {
    // The values are indexes into `peel`, from which `ComposeLog` takes the speaker's name, so the
    // two orders must match.
    enum { pc = 0, server = 1, notice = 2 };
    const std::string psh = "(PSH) ", ackp = "(ACK) ";
    // `P` is used for numbers counted from the PC's start and `S` for the server's; they differ
    // only in the last argument. Swapping them would label a number with the wrong side.
    auto P = [this](int a, int n) { return Reactor(a, n, 0); };
    auto S = [this](int a, int n) { return Reactor(a, n, 2); };
    const int s = se0, v = se02;
    const std::string n0 = std::to_string(s), n2 = std::to_string(v);

    // Both window runs open with these eight entries. Adding one moves the later chapters of both:
    // chapter 3 of model 3 has a `pile` of 16, which is these eight plus eight of its own.
    const std::vector<Entry> window_start{
        {notice, G::ucc13},
        {notice, ut22},
        {notice, ut5},
        {pc, psh + G::upa4},
        {pc, ut011 + P(s + 1, 10)},
        {notice, ut7},
        {notice, ut23},
        {server, G::upa2 + P(s + 11, 1) + " (PSH) " + G::up2 + ut8 + S(v + 1, 1000)},
    };
    // Sixteen entries shared by both UDP runs. Chapter 2 begins after the first eight, and chapter
    // 3 of model 5 after thirteen.
    const std::vector<Entry> video_start{
        {notice, ut31},        {pc, psh + G::upa4},  {server, "(ACK)+(PSH) " + G::up2},
        {pc, ackp + G::upa5},  {notice, ut32},       {pc, psh + ut33},
        {server, G::upa2},     {notice, ut40},       {notice, ut34},
        {server, ut34},        {pc, ut36},           {server, ut37},
        {server, ut34},        {notice, ut38},       {pc, ut36},
        {server, ut34},
    };
    const std::vector<Entry> video_end{{notice, ut41}, {pc, psh + ut57}, {server, G::upa2}, {pc, ut39}};
    // The first list is taken by value, so appending changes a copy and the shared opening stays
    // intact for the nested call in the last UDP case.
    auto joined = [](std::vector<Entry> a, const std::vector<Entry>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };

    switch (model) {
        case Tcp:
            // The numbers follow the bytes sent. The handshake moves each side by 1, the request
            // of 10 takes the PC from `s + 1` to `s + 11`, and two segments of 1000 take the
            // server from `v + 1` to `v + 2001`. Closing costs one more each, ending at `s + 12`
            // and `v + 2002`. An edit to one length has to be carried through the later lines.
            load = {
                {notice, ut2},
                {notice, ut3},
                {notice, ut03},
                {pc, G::up1 + G::upa50 + P(s, 1)},
                {server, G::upa2 + P(s + 1, 1) + G::upa02 + S(v, 1)},
                {pc, G::upa2 + S(v + 1, 1)},
                {pc, G::upa3},
                {server, G::upa3},
                {notice, ut6 + "PC(" + n0 + "),Server(" + n2 + ")"},
                {pc, psh + G::upa4},
                {notice, ut5},
                {pc, ut011 + P(s + 1, 10)},
                {notice, ut7},
                {server, G::upa2 + P(s + 11, 1) + " (PSH) " + G::up2 + ut8 + S(v + 1, 1000)},
                {pc, ut9},
                {pc, G::upa2 + S(v + 1001, 1)},
                {server, psh + ut10 + S(v + 1001, 1000)},
                {pc, G::upa5},
                {pc, G::upa2 + S(v + 2001, 1)},
                {notice, ut12},
                {pc, G::upa6 + ut01 + P(s + 11, 1)},
                {server, G::upa2 + P(s + 12, 1)},
                {server, G::upa8 + S(v + 2001, 1)},
                {pc, G::upa2 + S(v + 2002, 1)},
                {server, G::upa10},
                {pc, G::up48},
            };
            break;
        case TcpTrouble:
            // The first segment covers `v + 1` to `v + 1000`, and the 200 bytes from `v + 801` are
            // reported missing. The whole segment is then sent again, and only after that does the
            // acknowledgement move to `v + 1001`. The second segment is likewise repeated in full
            // from `v + 1001`.
            load = {
                {notice, G::ucc13},
                {notice, ut6 + "PC[" + n0 + "],Server[" + n2 + "]." + ut47},
                {pc, psh + G::upa4},
                {notice, ut5},
                {pc, ut011 + P(s + 1, 10)},
                {notice, ut7},
                {server, G::upa2 + P(s + 11, 1) + " (PSH) " + G::up2 + ut8 + S(v + 1, 1000)},
                {notice, ut14},
                {pc, ut15},
                {pc, ut16},
                {pc, ut17 + S(v + 801, 200)},
                {pc, ut19},
                {server, psh + ut18 + S(v + 1, 1000)},
                {pc, G::upa2 + S(v + 1001, 1)},
                {server, psh + G::up2 + ut8 + S(v + 1001, 1000)},
                {pc, G::upa5},
                {pc, G::upa2 + S(v + 2001, 1)},
                {pc, ut20},
                {server, psh + ut18 + S(v + 1001, 1000)},
                {pc, ackp + G::upa5},
                {server, ut210 + S(v + 2001, 1) + ut21},
                {notice, ut25},
            };
            break;
        case TcpWindow:
            // The second segment goes out before the first is acknowledged, so the
            // acknowledgements `v + 1001` and `v + 2001` both come after it.
            load = joined(window_start, {
                                            {server, psh + ut24 + S(v + 1001, 1000)},
                                            {pc, ackp + ut9},
                                            {server, ut210 + S(v + 1001, 1)},
                                            {pc, ackp + G::upa5},
                                            {server, ut210 + S(v + 2001, 1) + ut21},
                                            {notice, ut25},
                                            {notice, ut48},
                                        });
            break;
        case TcpWindowTrouble:
            // Only 800 bytes of the first segment are reported, so the PC keeps asking for `v + 1`
            // although the segment from `v + 1001` has been sent. Once the first is repeated, the
            // acknowledgement goes straight to `v + 2001`, covering both.
            load = joined(window_start, {
                                            {pc, G::upa5 + S(v + 1, 800) + " " + ut14},
                                            {server, psh + ut24 + S(v + 1001, 1000)},
                                            {notice, ut14},
                                            {server, ut26 + S(v + 1001, 1)},
                                            {pc, ackp + ut09 + S(v + 1001, 1000)},
                                            {pc, ut27 + S(v + 1, 1)},
                                            {pc, ut28 + S(v + 1, 1)},
                                            {server, ut29 + S(v + 1, 1000)},
                                            {server, psh + ut52 + S(v + 1, 1000)},
                                            {pc, ackp + G::upa5 + S(v + 1, 1000)},
                                            {server, ut210 + S(v + 2001, 1) + ut21},
                                            {notice, ut25},
                                            {notice, ut50},
                                        });
            break;
        case Udp: load = joined(video_start, video_end); break;
        // The two extra notices sit between the shared opening and the shared ending. They come
        // after entry thirteen, so they do not disturb this model's chapter counts.
        case UdpTrouble: load = joined(joined(video_start, {{notice, ut42}, {notice, ut43}}), video_end); break;
        // An unknown model gets an empty script instead of keeping the previous model's lines.
        default: load.clear(); break;
    }
}

std::string tcp::ComposeLog() {
    Script named;
    // Speaker indexes become names here, at the time the log is composed, so a change in `peel`
    // shows in the next log without another `Lay`. A speaker without a name makes `at` throw.
    for (auto& [speaker, message] : load) named.emplace_back(peel.at(static_cast<size_t>(speaker)), message);
    // The note explains the (S) and (P) labels, which only the TCP runs' lines carry.
    const std::string note = model < Udp ? ut56 + "\n\n" : "";
    return note + ScriptedLogText(named, true, "");
}

}  // namespace transport
