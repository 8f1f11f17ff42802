// The three IPv6 runs as tables of ticks: no address changes, router C crossed by a tunnel, the loop
// between routers B and D through it, and router D down.
#include "scenes/icmp/icmp.h"

#include <algorithm>

namespace icmp {

using core::At;
using core::Span;

// Sets the answer's final addresses at once, since no router rewrites them on this path, and
// unlike the IPv4 header it sets no length.
void icmp::AnswerHeaderV6() {
    Destination(kPc6);
    Source(kServer6);
    AddressColours(4, 0);
    Li(10);
}

// Appends models 3 to 5 and so must run after BuildV4, or the model numbers would pick the wrong
// tables.
void icmp::BuildV6() {
    using F = core::Rows::Match;
    models_.emplace_back(
        Joined({HomeLookup(1000, 2, 400, &uc35), Tunnel(2100, 3, RouterB, 0, 1, 4, 4, 4, 3, 1101),
                Tunnel(6800, 8, RouterD, 2, 3, 5, 10, 1, 1, 1101), Request(), {
            At(400, [this](int) { Say(Pc, uc34, 0); }),
        }, Hop(600, 4, RouterA, &uc33), {
            Outward(3300, 4, 3),
            At(4300, [this](int) {
                Sc(5);
                Say(RouterE, uc38, -2);
                Place(4, RouterE, Server);
            }),
            At(4500, [this](int) { Say(RouterE, uc12, -2); }),
        }, Hop(4700, 4, Server, &uc15), {
            At(5100, [this](int) {
                Sc(6);
                ServerAnswers();
            }),
        }, Hop(5400, 10, RouterE, &uc33), {
            Back(5800, 7, 4),
            Back(8100, 9, 1),
            At(9100, [this](int) {
                Sc(10);
                Say(RouterA, uc38, 3);
                Place(10, RouterA, Pc);
            }),
            At(9300, [this](int) { Say(RouterA, uc12, 3); }),
        }, Hop(9300, 10, Pc, &G::upa5, 0, true)}),
        F::First);

    // The tunnel from D gets 1001 as its last tick instead of 1101: it closes at 1600 + 1002 =
    // 2602, while 1101 would carry it to 2702, past the start of chapter 4 at 2700.
    models_.emplace_back(
        Joined({TroubleStart(&uc33, 0), Tunnel(1600, 3, RouterD, 2, 3, 5, 10, 1, 1, 1001),
                IcmpFromD(4700, 300, 3, &uc122, "ICMPv6"), ServerTells(5400, &uc125), {
            Back(600, 2, 4),
            At(2700, [this](int) {
                Sc(4);
                Say(RouterB, uc8, 0);
                RoutingTable(1);
                // The wrong entry: towards A's home router B names router D, its next router towards E.
                Cell(1).set_text(tinfo[1][1][1]);
                Cell(1).color = co[3];
                PlaceTunnel(10, RouterB, RouterC, 7);
            }),
            At(2900, [this](int) { Say(RouterB, uc19, 0); }),
            Span(2901, 3101, [this](int) {
                G::Flash(t, Cell(1));
                // Starting at 2901, the fade has 49 falling and 50 rising ticks, so pco ends
                // slightly above its starting value; Probe limits only the drawn colour.
                if (t <= 2999) Probe(2900);
                if (t == 3000) {
                    Notice(uc23);
                    Say(RouterB, uc3, 0);
                }
            }),
            At(3200, [this](int) { Say(RouterB, uc9, 0); }),
            Span(3201, 4501, [this](int) {
                G::Flash(t, Cell(1));
                G::Flash(t, Name(3));
                G::Flash(t, Name(1));
                Flash("live6");
                if (t == 3300) {
                    Say(RouterB, uc200, 0);
                    // now is the loop's direction, 4 from B through C to D and 5 back. It is set
                    // before the figures first move so that a replay starts towards D whatever the
                    // last run left. The whole train shares it, so it turns only when Go_about
                    // reports an arrival.
                    now = 4;
                }
                // At each end of the loop the last figure's arrival costs a hop and turns the tunnel round.
                if (t >= 3301 && Go_about(3300, 10, static_cast<uint8_t>(now)) == 1) {
                    Li(std::max(0, lno - 1));
                    now = now == 4 ? 5 : 4;
                }
            }),
            At(4502, [this](int) {
                Say(RouterD, uc121, -2);
                HidePanel();
                Head0();
            }),
        }}),
        F::First);

    models_.emplace_back(
        Joined({TroubleStart(&uc33, 0), RouterDown(600, 0), ServerTells(2650, &uc139), {
            At(2250, [this](int) {
                Sc(3);
                Notice(uc124);
                Tint(2);
                Protocol("ICMPv6");
                Say(RouterE, uc32 + uc022, -2);
                Place(4, RouterE, Server);
                HidePanel();
                Head0();
            }),
            Span(2451, 2649, [this](int) { Step(2450, 4); }),
        }}),
        F::First);
}

// Chapter starts for models 3 to 5. The time to live follows from the tables, with the tunnel
// counting as one hop: in model 3 it is 8 at B in chapter 3 and 7 at D in chapter 4, though C lies
// between.
void icmp::RestoreV6(int chapter) {
    auto outward = [this] {
        Source(kPc6);
        Destination(kServer6);
        AddressColours(0, 4);
        Notice(uc5x6);
    };
    auto answer = [this] {
        Destination(kPc6);
        Source(kServer6);
        AddressColours(4, 0);
        Notice(uc7x6);
    };
    // As in the IPv4 runs, each chapter builds its whole header and stage.
    switch (model * 100 + chapter) {
        case 301: case 401: pile = 0; Head0(); break;
        case 302: pile = 3; outward(); Li(9); break;
        case 303: Li(8); pile = 6; break;
        case 304: Li(7); pile = 9; break;
        // The addresses are set again because chapter 6 swaps them for the answer, and a jump back
        // must return to the request.
        case 305: Li(6); pile = 12; outward(); break;
        case 306: pile = 15; break;
        case 307: Rally(RouterE, uc33, 0, true); Li(9); pile = 17; answer(); break;
        case 308: Li(8); pile = 20; break;
        case 309: Li(7); pile = 23; break;
        case 310: Li(6); pile = 26; break;
        // pile is set before the balloon is redrawn, so the true argument matters: without it pile
        // would become 3 instead of 2.
        case 402: pile = 2; Rally(RouterE, uc33, 0, true); Li(9); answer(); break;
        case 403: pile = 5; Li(8); break;
        case 404: Li(7); pile = 8; Tint(0); Protocol("TCP"); answer(); break;
        case 405: pile = 14; Head0(); break;
        // Router D is given its normal colour again, because a run left in chapter 2 or 3 has it
        // darkened.
        case 501: pile = 0; Head0(); RouterDColour(G::whi); break;
        case 502: pile = 2; Tint(0); Li(9); answer(); Protocol("TCP"); break;
        case 503: pile = 9; RouterDColour(G::dusk); break;
        default: break;
    }
}

// The argument is ignored and the chapter taken from scar. V4() has to agree with model, because
// each switch knows only its own three models and leaves the stage untouched for any other.
void icmp::Rebuild(int) {
    if (V4()) RestoreV4(scar);
    else RestoreV6(scar);
}

}  // namespace icmp
