// The video runs: a short TCP exchange fetches the page, then the video comes as UDP datagrams that
// nobody acknowledges, and the PC's end button goes back over TCP. Rows of a chapter count from that
// chapter's start tick.
#include "scenes/tcp/tcp.h"

namespace transport {

using core::At;
using core::Span;

namespace {
// Serves as the end of a chapter's last row, which hands over to the stop table for good. At
// 536870912 it still leaves room in a 32-bit int for adding a start tick, which INT_MAX would not.
constexpr int kForever = 1 << 29;
}

// Sets out the third datagram for both runs: the plain run calls it at row 800 of its second
// chapter, the run with losses at row 0 of its third. It moves nothing itself, so the caller's
// table needs a span after it, datagram(800) in one case and Loss in the other.
void tcp::VideoThird() {
    NoticeSay(ut38);
    ToPc(10);
    PcSay(ut36);
    ServerSay(ut34);
    // Only the check field is rewritten for a later datagram; the two port fields keep what row
    // 1600 of the page table put there.
    Field(*s_.checkU, 2, " 61000");
    Plateau2(1);
}

void tcp::BuildVideo() {
    auto move = [this](int from, int v) {
        // The flight counts from the tick before its span: move(300, 4) under Span(301, 499)
        // passes start + 300, the tick whose At row has just set the segment out. The captures are
        // by value because the row runs long after BuildVideo has returned.
        return [this, from, v](int start) { Go_Through(static_cast<float>(start + from), v, true, 0); };
    };
    // Datagrams carry no code bits.
    auto datagram = [this](int from) {
        return [this, from](int start) { Go_Through(static_cast<float>(start + from), 10, false, 0); };
    };

    rhetric_.emplace(std::vector<core::Row>{
        At(0, [this](int) {
            Sc(1);
            s_.browse->set_active(true);
            CodeBits("ACK,PSH");
            NoticeSay(ut31);
        }),
        At(300, [this](int) {
            Joint(0, 1);
            PcSay("(PSH) " + G::upa4);
            ToServer(4);
        }),
        Span(301, 499, move(300, 4)),
        At(500, [this](int) {
            // The count has to agree with the span that follows: ten figures for the page here,
            // four for the request before it.
            ToPc(10);
            PcQuiet();
            ServerSay("(ACK)+(PSH) " + G::up2);
        }),
        Span(501, 699, move(500, 10)),
        At(700, [this](int) {
            ToServer(4);
            PcSay("(ACK) " + G::upa5);
            ServerQuiet();
            NoticeSay(ut32);
            CodeBits("ACK");
        }),
        // The page's figures 4..9 have arrived and stay hidden, so only the four of the ACK move.
        Span(701, 899, move(700, 10)),
        At(900, [this](int) {
            PcSay("(PSH) " + ut33);
            // sp[0] goes with the start of the video and sp[1], set by the stop table, with its
            // end. Each is hidden on the tick after the server's ACK has finished its flight.
            s_.commence->set_sprite(sp[0]);
            s_.commence->set_active(true);
            CodeBits("ACK,PSH");
            ToServer(4);
        }),
        Span(901, 1099, move(900, 4)),
        At(1100, [this](int) {
            ToPc(4);
            PcQuiet();
            ServerSay(G::upa2);
            CodeBits("ACK");
        }),
        Span(1101, 1299, move(1100, 4)),
        At(1300, [this](int) {
            s_.commence->set_active(false);
            NoticeSay(ut40);
            ServerQuiet();
        }),
        At(1500, [this](int) { Joint(0, 0); }),
        At(1600, [this](int) {
            Sc(2);
            NoticeSay(ut34);
            ServerSay(ut34);
            PcQuiet();
            // Stays on for all the datagrams; row 0 of the stop table switches it off again, when
            // TCP takes over.
            UDPkit(true);
            ToPc(10);
            Field(*s_.port1U, 0, " 50000");
            Field(*s_.port2U, 1, " " + std::to_string(pnoU));
            Field(*s_.checkU, 2, " 55000");
            Plateau2(1);
        }),
        Span(1801, 1999, datagram(1800)),
        At(2000, [this](int) {
            PcSay(ut36);
            ServerSay(ut37);
        }),
        At(2200, [this](int) {
            // This row only sets the second datagram out, and the table has no span to move it.
            // Both runs do that with datagram(600) in their second chapter, since 1600 + 600 =
            // 2200.
            ToPc(10);
            PcQuiet();
            ServerSay(ut34);
            Field(*s_.checkU, 2, " 60000");
            Plateau2(1);
        }),
    });

    // The PC ends the video; the stop goes over TCP and the run ends.
    rhetrical_.emplace(std::vector<core::Row>{
        At(0, [this](int) {
            ToServer(10);
            ServerQuiet();
            s_.commence->set_sprite(sp[1]);
            s_.commence->set_active(true);
            NoticeSay(ut41);
            CodeBits("ACK,PSH");
            PcSay("(PSH) " + ut57);
            Joint(0, 1);
            UDPkit(false);
        }),
        Span(1, 199, move(0, 4)),
        At(200, [this](int) {
            ToPc(4);
            ServerSay(G::upa2);
            PcQuiet();
            CodeBits("ACK");
        }),
        Span(201, 399, move(200, 4)),
        At(400, [this](int) {
            PcSay(ut39);
            s_.commence->set_active(false);
            ServerQuiet();
            // Falls 400 ticks into the stop table, after the stop and its ACK have been shown:
            // chapter tick 1600 in the plain run, 1800 in the run with losses.
            EndRun();
        }),
    });

    // Stops at 1599 so that row 1600, which switches the picture to UDP, is left to chapter two.
    auto page = core::Rows({Span(0, 1599, [this](int) { rhetric_->Play(t, 0); })});
    // Chapter 2 begins inside the page-and-first-datagrams table, which goes on to its tick 2200.
    auto first_datagrams = [this](int) { rhetric_->Play(t, 0); };

    chapters_[Udp] = {
        page,
        core::Rows({
            Span(0, 600, first_datagrams),
            Span(601, 799, datagram(600)),
            At(800, [this](int) { VideoThird(); }),
            Span(801, 999, datagram(800)),
            At(1000, [this](int) {
                ToPc(10);
                Field(*s_.checkU, 2, " 52000");
            }),
            Span(1001, 1199, datagram(1000)),
            Span(1200, kForever, [this](int start) { rhetrical_->Play(t, start + 1200); }),
        }),
    };

    chapters_[UdpTrouble] = {
        page,
        core::Rows({
            Span(0, 600, first_datagrams),
            Span(601, 799, datagram(600)),
        }),
        core::Rows({
            At(0, [this](int) {
                Sc(3);
                VideoThird();
            }),
            // Two datagrams lose their tails and nothing is sent again.
            Span(201, 499, [this](int start) { Loss(static_cast<float>(start + 200), 10, start + 330, start + 400, false); }),
            At(500, [this](int) {
                // The next datagram is set out here but moves only from row 1101, which leaves
                // time for the notice at 800.
                NoticeSay(ut42);
                ToPc(10);
                Field(*s_.checkU, 2, " 52000");
            }),
            At(800, [this](int) { NoticeSay(ut43); }),
            Span(1101, 1399, [this](int start) { Loss(static_cast<float>(start + 1100), 10, start + 1230, start + 1300, false); }),
            Span(1400, kForever, [this](int start) { rhetrical_->Play(t, start + 1400); }),
        }),
    };
}

}  // namespace transport
