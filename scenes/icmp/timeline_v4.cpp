// The three IPv4 runs as tables of ticks: the normal request and answer, the loop between routers C and
// D, and router D down.
#include "scenes/icmp/icmp.h"

#include <algorithm>

namespace icmp {

using core::At;
using core::Span;

// The source is still the server's private address, which router E's NAT replaces later; the
// destination is already the global address that router A's NAT gave the PC.
void icmp::AnswerHeaderV4() {
    Source(kServerPrivate);
    Destination(iphome);
    AddressColours(4, 0);
    Li(10);
    Length("60000");
}

// Appends models 0 to 2. Timeline, Beginning and the Restore methods use the same numbers, so this
// must run before BuildV6 and the order of the three blocks must stay.
void icmp::BuildV4() {
    using F = core::Rows::Match;
    // A router's NAT on one address of the header, its line flashed over 300 ticks from `from`.
    auto nat = [this](int from, const char* line, std::function<void()> rewrite) {
        // The handler copies line and rewrite because the table outlives this function. The
        // address changes at one exact tick within the flash: for from = 1001 at tick 1200, with
        // the line flashing on until 1301.
        return Span(from, from + 300, [this, from, line, rewrite](int) {
            Flash(line);
            if (t == from + 199) rewrite();
        });
    };
    // Router E's static NAT on the answer's source address.
    auto nat_back = [this, nat](int from) { return nat(from, "ip1", [this] { Source(kServerGlobal); }); };

    // The parts are not in order of time, which works because no two rows cover the same tick. A
    // new row must keep to a free tick.
    models_.emplace_back(
        Joined({Request(), Hop(400, 4, RouterA, &uc06), HomeLookup(1400, 2, 500, &uc9), {
            At(800, [this](int) { Say(RouterA, uc07, 0); }),
            nat(1001, "ip1", [this] { Source(iphome); }),
            Outward(2600, 3, 1),
            Outward(3600, 4, 2),
            Outward(4600, 5, 3),
            At(5600, [this](int) {
                Sc(6);
                Say(RouterE, uc110, -2);
            }),
            nat(5801, "ip2", [this] { Destination(kServerPrivate); }),
            At(6102, [this](int) { Place(4, RouterE, Server); }),
            At(6200, [this](int) { Say(RouterE, uc12, -2); }),
        }, Hop(6200, 4, Server, &uc15), {
            At(6600, [this](int) {
                Sc(7);
                ServerAnswers();
            }),
        }, Hop(6800, 10, RouterE, &uc600), {
            nat_back(7201),
            Back(7700, 8, 4),
            Back(8700, 9, 3),
            Back(9700, 10, 2),
            Back(10700, 11, 1),
            At(11700, [this](int) {
                Sc(12);
                Say(RouterA, uc11, 3);
            }),
            nat(11901, "ip2", [this] { Destination(kPcPrivate); }),
            At(12202, [this](int) { Place(10, RouterA, Pc); }),
            At(12300, [this](int) { Say(RouterA, uc12, 3); }),
        }, Hop(12300, 10, Pc, &G::upa5, 0, true)}),
        F::First);

    models_.emplace_back(
        Joined({TroubleStart(&uc600, 0), IcmpFromD(5100, 200, 2, &uc22, "ICMP"), ServerTells(5700, &uc25), {
            nat_back(601),
            Back(1000, 2, 4),
            Back(2000, 3, 3),
            At(3000, [this](int) {
                Sc(4);
                Say(RouterC, uc8, -2);
                RoutingTable(2);
                // The wrong entry: towards A's home router C names router D.
                Cell(1).set_text("62.150.14.220");
                Cell(1).color = co[3];
                // 7 is what the time to live has come down to here: 10 at the server, 9 at E, 8 at
                // D, 7 at C.
                PlaceTunnel(10, RouterC, RouterD, 7);
            }),
            At(3200, [this](int) { Say(RouterC, uc19, -2); }),
            Span(3201, 3401, [this](int) { G::Flash(t, Cell(1)); }),
            Span(3402, 3501, [this](int) { Probe(3402); }),
            At(3502, [this](int) {
                Notice(uc23);
                Say(RouterC, uc3, -2);
            }),
            At(3700, [this](int) { Say(RouterC, uc9, -2); }),
            Span(3701, 4701, [this](int) {
                G::Flash(t, Cell(1));
                G::Flash(t, Name(3));
                G::Flash(t, Name(2));
                Flash("live");
                // The balloon comes one tick before the figures first move. Go_about both moves
                // them and reports, so it must run once per tick; the tick test stands before it
                // to hold the train until 3801.
                if (t == 3800) Say(RouterC, uc20, -2);
                // Every arrival of the last figure costs the data one hop of its time to live.
                if (t >= 3801 && Go_about(3800, 10, 3) == 1) Li(std::max(0, lno - 1));
            }),
            At(4702, [this](int) {
                Say(RouterD, uc21, -2);
                HidePanel();
            }),
            At(4900, [this](int) { Head0(); }),
        }}),
        F::First);

    models_.emplace_back(
        Joined({TroubleStart(&uc600, -2), RouterDown(1000, -2), ServerTells(3250, &uc39), {
            nat_back(601),
            At(2850, [this](int) {
                Sc(3);
                Notice(uc24);
                Tint(2);
                Say(RouterE, uc32 + uc22, -2);
                Place(4, RouterE, Server);
                Protocol("ICMP");
                HidePanel();
                Head0();
            }),
            Span(3051, 3249, [this](int) { Step(3050, 4); }),
        }}),
        F::First);
}

// Puts back what the run would show at a chapter's start, also after a jump backwards. pile is the
// number of balloons spoken before that chapter: 3 before chapter 2 of model 0, at ticks 200, 600
// and 800. A balloon added to a table shifts pile in all later chapters of its run.
void icmp::RestoreV4(int chapter) {
    auto outward = [this] {
        Source(iphome);
        Destination(kServerGlobal);
        AddressColours(0, 4);
        Length("256");
        Notice(uc5x4);
    };
    auto answer = [this] {
        Destination(iphome);
        AddressColours(4, 0);
        Length("60000");
        Source(kServerGlobal);
        Notice(uc7x4);
    };
    // Each chapter builds its whole header and stage: a jump of two chapters at once never plays the
    // start of the chapter between.
    switch (model * 100 + chapter) {
        case 1: case 101: pile = 0; Head0(); break;
        case 2: pile = 3; outward(); Li(9); break;
        case 3: pile = 6; Li(8); break;
        case 4: pile = 9; Li(7); break;
        case 5: pile = 12; Li(6); break;
        // outward() is needed because this chapter's NAT rewrites the destination to the private
        // address at tick 6000; a jump back from beyond it must show the global one again.
        case 6: Li(5); pile = 15; outward(); break;
        // No header is set because the chapter's first row calls ServerAnswers, which writes it.
        case 7: pile = 18; break;
        case 8: Rally(RouterE, uc600, 0, true); Li(9); pile = 20; answer(); break;
        case 9: Li(8); pile = 23; break;
        case 10: Li(7); pile = 26; break;
        case 11: Li(6); pile = 29; Destination(iphome); break;
        // The NAT at tick 12100 changes the destination to the PC's private address, so replaying
        // the chapter needs the global one back.
        case 12: Li(5); pile = 32; Destination(iphome); break;
        case 102: Rally(RouterE, uc600, 0, true); Li(9); pile = 2; answer(); break;
        case 103: Li(8); pile = 5; Notice(uc7x4); break;
        // Chapter 5 switches to ICMP and another tint; both must be undone when the user jumps
        // back here.
        case 104: Li(7); pile = 8; answer(); Tint(0); Protocol("TCP"); break;
        case 105: Li(0); pile = 14; Head0(); break;
        case 201: pile = 0; Head0(); RouterDColour(G::whi); break;
        case 202: Li(9); pile = 2; answer(); Tint(0); Protocol("TCP"); break;
        // Router D goes dark in chapter 2, so a direct jump to chapter 3 has to darken it itself.
        case 203: pile = 9; RouterDColour(G::dusk); break;
        default: break;
    }
}

}  // namespace icmp
