// Chapter jumps and restart: the stage of a chapter's first tick, rebuilt from a table of what the run
// shows there, so that a run continued from a jump tells what an uninterrupted one tells.
#include "scenes/tcp/tcp.h"

#include <optional>

namespace transport {

namespace {

// What a jump puts back besides the count and the numbers, in the table's order.
enum class Put {
    // Chapters share these steps, so changing what one of them restores changes each table row
    // that lists it.
    HeaderFromPc,      // the PC's last acknowledgement
    HeaderServerData,  // the server's data segment
    LineOn,
    LineOff,
    Boxes,
    PlateauPc,
    NoticeRequest,  // "Request and response ..."
    NoticeMissed,   // "The part of data is missed."
    PcSaysAck,
    PcSaysAckMissed,
    HideBrowse,
    Window2000,
    UdpOff,
    UdpOn,
    UdpPorts,
};

struct Restore {
    // `pile` is how many script entries come before the chapter, so it must be recounted when
    // `Lay` gains or loses a line ahead of that point.
    int model, chapter, pile;
    std::optional<int> pc, server;  // the current numbers from the initial ones; none: left as they are
    std::vector<Put> puts;
};

const std::vector<Restore>& Restores() {
    using P = Put;
    // Columns are model, chapter, entries told, PC offset and server offset. The row 0, 3, 15, 11,
    // 1 means fifteen messages told, the PC at 11 after the handshake's 1 and a request of 10, and
    // the server at 1. A server offset of 2001 adds two segments of 1000. The UDP rows have no
    // sequence numbers to restore.
    static const std::vector<Restore> table{
        {0, 1, 0, 0, 0, {P::HideBrowse}},
        {0, 2, 8, 1, 1, {P::HeaderFromPc, P::LineOn, P::Boxes, P::PlateauPc}},
        {0, 3, 15, 11, 1, {P::NoticeRequest, P::LineOn}},
        {0, 4, 19, 11, 2001,
         {P::LineOn, P::HeaderFromPc, P::Boxes, P::PlateauPc, P::NoticeRequest, P::PcSaysAck}},
        {1, 1, 0, 1, 1, {P::LineOff}},
        {1, 2, 7, 11, 1, {P::HeaderServerData, P::Boxes, P::LineOn}},
        {1, 3, 13, 11, 1, {P::NoticeMissed, P::PcSaysAck, P::Boxes, P::LineOn}},
        {1, 4, 18, 11, 2001, {P::NoticeMissed, P::PcSaysAckMissed, P::Boxes, P::LineOn}},
        {2, 1, 0, 1, 1, {P::LineOff}},
        {2, 2, 6, 1, 1, {P::LineOn, P::Window2000}},
        {3, 1, 0, 1, 1, {P::LineOff}},
        {3, 2, 6, 1, 1, {P::LineOn, P::Window2000}},
        {3, 3, 16, 11, 2001, {P::NoticeMissed, P::LineOn, P::Window2000}},
        {4, 1, 0, std::nullopt, std::nullopt, {P::LineOff, P::UdpOff}},
        {4, 2, 8, std::nullopt, std::nullopt, {P::LineOff}},
        {5, 1, 0, std::nullopt, std::nullopt, {P::LineOff, P::UdpOff}},
        {5, 2, 8, std::nullopt, std::nullopt, {P::LineOff}},
        {5, 3, 13, std::nullopt, std::nullopt, {P::LineOff, P::UdpOn, P::UdpPorts}},
    };
    return table;
}

// Returns null when the pair has no row, and both callers handle that. The pointer stays valid
// because the table is static and constant.
const Restore* Find(int model, int chapter) {
    for (auto& r : Restores())
        if (r.model == model && r.chapter == chapter) return &r;
    return nullptr;
}

}  // namespace

void tcp::Rebuild(int) {
    // Shown first for each jump; a row with `HideBrowse` switches it off again below.
    s_.browse->set_active(true);
    const Restore* r = Find(model, scar);
    if (!r) return;
    // This tests whether an offset is present, not whether it is nonzero: the first chapter of
    // model 0 has offset 0 and does reset the number to `se0`. Both numbers must be set before the
    // steps run, since the header texts print them.
    if (r->pc) seNo = se0 + *r->pc;
    if (r->server) seNo2 = se02 + *r->server;
    // The restored texts are written as they are: the timeline's next message replaces them.
    for (Put p : r->puts) switch (p) {
            case Put::HeaderFromPc:
                Field(*s_.port1, 0, std::to_string(pno));
                Field(*s_.port2, 1, "80");
                s_.bits->set_text("ACK1");
                Field(*s_.check, 2, "50");
                // The PC's header carries its own number as sequence and the server's as
                // acknowledgement. In chapter 2 of model 0 these are `se0 + 1` and `se02 + 1`. The
                // server's segment below swaps the two, and the ports with them.
                Field(*s_.sequent, 3, std::to_string(seNo));
                Field(*s_.ack, 5, std::to_string(seNo2));
                Field(*s_.window, 4, "1000");
                s_.mss->set_text("MSS:1000");
                CodeBits("ACK");
                break;
            case Put::HeaderServerData:
                Field(*s_.port1, 0, "80");
                Field(*s_.port2, 1, std::to_string(pno));
                s_.bits->set_text("ACK1,PSH1");
                CodeBits("ACK,PSH");
                Field(*s_.check, 2, "1000");
                Field(*s_.sequent, 3, std::to_string(seNo2));
                Field(*s_.ack, 5, std::to_string(seNo));
                Field(*s_.window, 4, "1000");
                s_.mss->set_text("MSS:1000");
                Plateau(1, 0);
                break;
            case Put::LineOn: Joint(0, 1); break;
            case Put::LineOff: Joint(0, 0); break;
            case Put::Boxes: Blast(0); break;
            case Put::PlateauPc: Plateau(0, 1); break;
            case Put::NoticeRequest: s_.notice->set_text(ut7); break;
            case Put::NoticeMissed: s_.notice->set_text(ut14); break;
            case Put::PcSaysAck:
                s_.pcM->set_text(G::upa2 + Reactor(seNo2, 1, 10));
                s_.thereby[0]->set_active(true);
                break;
            case Put::PcSaysAckMissed:
                // A fixed text, unlike the step above, which builds its message from the current
                // server number.
                s_.pcM->set_text(ut20);
                s_.thereby[0]->set_active(true);
                break;
            case Put::HideBrowse: s_.browse->set_active(false); break;
            case Put::Window2000:
                // Overwrites just the window field and the segment size text, leaving the other
                // header fields as they were.
                Field(*s_.window, 4, "2000");
                s_.mss->set_text("MSS:1000");
                break;
            case Put::UdpOff: UDPkit(false); break;
            case Put::UdpOn: UDPkit(true); break;
            case Put::UdpPorts:
                Field(*s_.port1U, 0, " 50000");
                Field(*s_.port2U, 1, " " + std::to_string(pnoU));
                break;
        }
}

int tcp::MessagesBefore(int) {
    const Restore* r = Find(model, scar);
    // The same row feeds `Rebuild`, so the log length and the restored stage belong to one moment.
    // A chapter without a row starts with an empty log.
    return r ? r->pile : 0;
}

void tcp::AfterRestart() {
    s_.elect->set_active(false);
    seNo = se0;
    seNo2 = se02;
    // These runs begin with the connection already made, and the handshake used up one number on
    // each side. The result equals the offsets 1 and 1 in their first chapter rows, so a restart
    // and a jump to chapter 1 agree.
    if (model == TcpTrouble || model == TcpWindow || model == TcpWindowTrouble) {
        seNo += 1;
        seNo2 += 1;
    }
    // Agrees with `HideBrowse` in the first chapter row of model 0.
    if (model == Tcp) s_.browse->set_active(false);
    UDPkit(false);
    const bool udp = model == Udp || model == UdpTrouble;
    // The TCP header and `dewh` are hidden for both UDP runs and brought back for the others, so
    // switching models leaves neither in the wrong state.
    s_.header->set_active(!udp);
    s_.dewh->set_active(!udp);
}

}  // namespace transport
