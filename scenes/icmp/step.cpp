// What every timeline of the lesson shares: the balloon, the time to live, the staggered packet train with
// its loop and tunnel modes, one router hop outwards and one back, the table panel's fade, the stage reset.
#include "scenes/icmp/icmp.h"

#include <algorithm>

#include "platform/runtime.h"

namespace icmp {

using core::At;
using core::Span;

// Routers are found by their distance from RouterA, so the enumerators must run in the order of
// rov; a value outside it makes at() throw.
icmp::Vec3 icmp::Where(Device d) const {
    switch (d) {
        case Pc: return pc1v;
        case Server: return serv;
        default: return rov.at(static_cast<size_t>(d - RouterA));
    }
}

// pile counts the balloons spoken in the run. With half set the balloon is redrawn uncounted, as
// the Restore methods need, because they set pile themselves.
void icmp::Rally(Device d, const std::string& s, int bj, bool half) {
    if (!half) pile += 1;
    // The balloon's side and tail depend on who speaks, not on where it stands.
    int c;
    if (d == Server || d == RouterE || d == RouterC) c = 0;
    else if (bj != 0) c = 1;
    else if (d == RouterA || d == Pc) c = 2;
    else c = 1;
    // k picks the picture and the sideways shift, but only the picture is clamped. Router E with
    // bj -2 gives k = -2: picture 0, shifted by +210 * toil in x. Router A with bj 3 gives k = 4:
    // picture 2, shifted by -210 * toil.
    const int k = bj + c;
    Lbl("thus").set_text(G::judicial == 1 ? NoBlanks(s) : s);
    Upside_down(k);
    obj("thereby").set_active(true);
    const Vec3 ve = Where(d);
    balloon_->place({ve.x - 70 * G::toil * static_cast<float>(k - 1), ve.y + 270 * G::toil, 0}, ve,
                    runtime().platform.screen, 40 * G::toil);
}

void icmp::Upside_down(int a) {
    const int j = a >= 3 ? 2 : a < 0 ? 0 : a;
    for (int i = 0; i < 3; ++i) obj("upside[" + std::to_string(i) + "]").set_active(i == j);
}

void icmp::Li(int a) {
    // -1 is a command to take one off, not a value. The loops therefore pass max(0, lno - 1): at 0
    // a plain lno - 1 would be read as this command and push the count below zero.
    if (a == -1) a = lno - 1;
    lno = a;
    if (V4()) Lbl("live").set_text(G::he3 + std::to_string(lno));
    else Lbl("live6").set_text(he36 + std::to_string(lno));
}

// Moves those of the first v figures that have left by tick t, counting from start tick a. The
// result is that of the last such figure in index order, overwriting the earlier ones, and 0 if
// none has left; the loops compare it with 1 to notice an arrival.
uint8_t icmp::Go_about(float a, int v, uint8_t divert) {
    uint8_t result = 0;
    // Only the mode given to Transfer is replaced for 5; the raw divert is still needed below to
    // choose the exit from router C.
    const uint8_t mode = divert == 5 ? static_cast<uint8_t>(core::ShuttleWait) : divert;
    for (int i = 0; i < v; ++i) {
        if (!train_->Left(t, a, i)) continue;
        auto& f = sa.at(static_cast<size_t>(i));
        result = f.Transfer(mode);
        // At router C the tunnel hands the figure on at once, towards D (4) or B (5).
        if (result == 2 && (divert == 4 || divert == 5)) f.Incipient(rov[2], divert == 4 ? rov[3] : rov[1], dv);
    }
    return result;
}

void icmp::Place(int n, Device from, Device to) { train_->Set(n, Where(from), Where(to), dv); }

// Sets each figure up itself instead of through the train, because alive and live need their own
// values here. They are assigned after Incipient so that they stand whatever it writes.
void icmp::PlaceTunnel(int n, Device from, Device to, int live) {
    for (int i = 0; i < n; ++i) {
        auto& f = sa.at(static_cast<size_t>(i));
        f.Incipient(Where(from), Where(to), dv);
        f.alive = 2;
        f.live = live;
    }
}

// Expects one call per tick from w to w + 99: 50 calls take 1.0 off green and 0.2 off blue, the
// next 50 add them back. The fade lives in pco between calls, so skipped or repeated ticks leave a
// lasting tint until pco is reset.
void icmp::Probe(int w) {
    if (t < w + 50) {
        pco.g -= 0.02f;
        pco.b -= 0.004f;
    } else {
        pco.g += 0.02f;
        pco.b += 0.004f;
    }
    // The colour itself may pass white; only what is drawn is kept in range.
    auto clamp = [](float v) { return std::clamp(v, 0.f, 1.f); };
    const plat::Color drawn{clamp(pco.r), clamp(pco.g), clamp(pco.b), clamp(pco.a)};
    obj("table").color = drawn;
    obj("rtable").color = drawn;
}

void icmp::HidePanel() {
    for (const char* n : {"table", "rtable", "dewr"}) obj(n).set_active(false);
}

void icmp::HideBalloon() { obj("thereby").set_active(false); }

// tt is the run's tick at which the hop starts, so one table serves every hop. Slots 1 to 3 are
// filled here and 1 to 4 in excursion_, all by BuildHops, which must run first: value() throws on
// an empty slot.
void icmp::Common(int tt, int a) { common_.at(static_cast<size_t>(a)).value().Play(t, tt); }
void icmp::Excursion(int tt, int a) { excursion_.at(static_cast<size_t>(a)).value().Play(t, tt); }

// Builds the hop tables in ticks relative to their start; the handlers receive that start as tt.
// They capture this, so the tables belong to this one object and must not outlive it.
void icmp::BuildHops() {
    using F = core::Rows::Match;
    for (int a = 1; a <= 3; ++a) {
        const auto me = static_cast<Device>(RouterA + a), next = static_cast<Device>(RouterA + a + 1);
        const int bj = a == 3 ? -2 : 0;
        common_.at(static_cast<size_t>(a)).emplace(
            std::vector<core::Row>{
                At(0, [=, this](int) {
                    Say(me, a == 2 ? uc8 : uc2, bj);
                    RoutingTable(a);
                    Place(4, me, next);
                }),
                Span(200, 299, [this](int tt) { Probe(tt + 200); }),
                At(300, [=, this](int) { Say(me, a == 3 ? uc10 : uc3, bj); }),
                At(500, [=, this](int) { Say(me, uc9, bj); }),
                Span(501, 901, [=, this](int tt) {
                    // The router whose customer is the destination points at the network itself.
                    G::Flash(t, Cell(a == 3 ? 3 : 4));
                    G::Flash(t, Name(a + 1));
                    if (t > tt + 700) Go_about(static_cast<float>(tt + 700), 4, 0);
                }),
                At(902, [this](int) {
                    HidePanel();
                    HideBalloon();
                    Li(-1);
                }),
            },
            F::First);
    }
    // The way back runs from router a to a - 1 and so includes E (a = 4), while the way out stops
    // at D. It carries the answer's 10 figures instead of the request's 4.
    for (int a = 1; a <= 4; ++a) {
        const auto me = static_cast<Device>(RouterA + a), back = static_cast<Device>(RouterA + a - 1);
        const int bj = a == 2 ? -2 : a == 3 ? 2 : 0;
        excursion_.at(static_cast<size_t>(a)).emplace(
            std::vector<core::Row>{
                At(0, [=, this](int) {
                    Say(me, a == 1 || a == 3 ? uc2 : uc8, bj);
                    RoutingTable(a);
                    Place(10, me, back);
                }),
                Span(200, 299, [this](int tt) { Probe(tt + 200); }),
                At(300, [=, this](int) { Say(me, a == 1 ? uc10 : uc3, bj); }),
                At(500, [=, this](int) { Say(me, uc9, bj); }),
                Span(501, 901, [=, this](int tt) {
                    G::Flash(t, Cell(a == 1 ? 0 : 1));
                    G::Flash(t, Name(a - 1));
                    if (t > tt + 700) Go_about(static_cast<float>(tt + 700), 10, 0);
                }),
                At(902, [this](int) {
                    HidePanel();
                    HideBalloon();
                    Li(-1);
                }),
            },
            F::First);
    }
}

void icmp::Timeline() { models_.at(static_cast<size_t>(model)).Play(t, 0); }

void icmp::Beginning() {
    // One row per model, 0 to 2 for IPv4 and 3 to 5 for IPv6; entry i is the tick where chapter i
    // + 1 begins. Each must equal the tick of the matching Sc call in that run's table: model 1
    // enters chapter 4 at 3000 in both places.
    static const std::array<std::vector<int>, 6> starts{{
        {0, 1400, 2600, 3600, 4600, 5600, 6600, 7700, 8700, 9700, 10700, 11700},
        {0, 1000, 2000, 3000, 5100},
        {0, 1000, 2850},
        {0, 1000, 2100, 3300, 4300, 5100, 5800, 6800, 8100, 9100},
        {0, 600, 1600, 2700, 4700},
        {0, 600, 2250},
    }};
    ssc = starts.at(static_cast<size_t>(model));
}

void icmp::Incipient() {
    Lbl("thus").set_text("");
    HideBalloon();
    Tint(0);
    // Probe works by increments, so a fade broken off halfway would otherwise tint the next panel.
    pco = G::whi;
    obj("codebits").set_active(false);
    for (auto& f : sa) f.Extinguish();
    for (int i = 0; i < 5; ++i) Name(i).set_active(true);
    Hdef();
    HidePanel();
    obj("rtable").color = G::whi;
    obj("table").color = G::whi;
    Lbl("dewr").color = G::dim;
    obj("bewilder").set_active(false);
    Ally_des0();
}

}  // namespace icmp

namespace icmp {

icmp::Rows icmp::Joined(std::initializer_list<Rows> parts) {
    Rows all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The train is placed at 200 and the hop's rows begin at 201, so the shared start tick causes no
// clash.
icmp::Rows icmp::TroubleStart(const std::string* first, int bj) {
    return Joined({{
        At(0, [this](int) {
            Sc(1);
            obj("brow").set_active(true);
            Lbl("thus").set_text("");
            HideBalloon();
            Notice(uc16);
            Protocol("TCP");
        }),
        At(200, [this](int) { ServerAnswers(); }),
    }, Hop(200, 10, RouterE, first, bj)});
}

void icmp::ServerAnswers() {
    Notice(V4() ? uc7x4 : uc7x6);
    Say(Server, V4() ? uz7v4 : uz7v6, 0);
    Place(10, Server, RouterE);
    if (V4()) AnswerHeaderV4();
    else AnswerHeaderV6();
}

icmp::Rows icmp::Request() {
    return {
        At(0, [this](int) {
            Sc(1);
            obj("brow").set_active(true);
            Notice(G::ucc13);
        }),
        At(200, [this](int) {
            const bool v4 = V4();
            Place(4, Pc, RouterA);
            Say(Pc, v4 ? ucv4 : ucv6, 0);
            Notice(v4 ? uc5x4 : uc5x6);
            Source(v4 ? kPcPrivate : kPc6);
            Destination(v4 ? kServerGlobal : kServer6);
            AddressColours(0, 4);
            Li(10);
            if (v4) Length("256");
        }),
    };
}

// Moves a train already placed by tick c, then at c + 200 lowers the time to live and lets the
// receiver speak. said is dereferenced only when that row plays, so the string must live as long
// as the table.
icmp::Rows icmp::Hop(int c, int n, Device to, const std::string* said, int bj, bool ends) {
    return {
        Span(c + 1, c + 199, [this, c, n](int) { Step(static_cast<float>(c), n); }),
        At(c + 200, [=, this](int) {
            Li(-1);
            Say(to, *said, bj);
            if (ends) EndRun();
        }),
    };
}

// The window of 1000 ticks holds the whole hop table, whose last row is at 902, so hops can follow
// each other directly, as at 2600, 3600 and 4600.
core::Row icmp::Outward(int c, int chapter, int router) {
    return Span(c, c + 999, [=, this](int) {
        Sc(chapter);
        Common(c, router);
    });
}

core::Row icmp::Back(int c, int chapter, int router) {
    return Span(c, c + 999, [=, this](int) {
        Sc(chapter);
        Excursion(c, router);
    });
}

// Router A's counterpart to the hop tables, which begin at B. d is the delay before the second
// balloon and must exceed 299 to clear the fade. With c = 1400 and d = 500 the balloons come at
// 1900 and 2100, the figures move from 2301 and the panel closes at 2502.
icmp::Rows icmp::HomeLookup(int c, int chapter, int d, const std::string* last) {
    return {
        At(c, [this, chapter](int) {
            Sc(chapter);
            Say(RouterA, uc8, 0);
            RoutingTable(0);
            Place(4, RouterA, RouterB);
        }),
        Span(c + 200, c + 299, [this, c](int) { Probe(c + 200); }),
        At(c + d, [this](int) { Say(RouterA, uc3, 0); }),
        At(c + d + 200, [this, last](int) { Say(RouterA, *last, 0); }),
        Span(c + d + 201, c + d + 601, [this, c, d](int) {
            G::Flash(t, Cell(4));
            G::Flash(t, Name(1));
            if (t > c + d + 400) Step(static_cast<float>(c + d + 400), 4);
        }),
        At(c + d + 602, [this](int) {
            Li(-1);
            HidePanel();
            HideBalloon();
        }),
    };
}

// divert must suit the starting router, since Go_about sends the figures on from C by it: 4 for B
// towards D, 5 for D towards B. The rows end at c + last + 1, which has to come before the next
// chapter's first row.
icmp::Rows icmp::Tunnel(int c, int chapter, Device from, int bj, int table, uint8_t divert, int n, int cell,
                        int name, int last) {
    return {
        At(c, [=, this](int) {
            Sc(chapter);
            Say(from, uc8, bj);
            RoutingTable(table);
            PlaceTunnel(n, from, RouterC, 0);
        }),
        Span(c + 200, c + 299, [this, c](int) { Probe(c + 200); }),
        At(c + 300, [this, from, bj](int) { Say(from, uc36, bj); }),
        At(c + 500, [this, from, bj](int) { Say(from, uc37, bj); }),
        Span(c + 501, c + last, [=, this](int) {
            G::Flash(t, Cell(cell));
            G::Flash(t, Name(name));
            if (t > c + 700) Go_about(static_cast<float>(c + 700), n, divert);
        }),
        // Router C lowers nothing: the one drop of the passage comes at the far router.
        At(c + last + 1, [this](int) {
            HidePanel();
            HideBalloon();
            Li(-1);
        }),
    };
}

icmp::Rows icmp::RouterDown(int c, int bj) {
    // Plays 149 ticks with the start tick just before the first. The second resend ends at c +
    // 1649; in the IPv6 run, with c = 600, that is 2249, one tick before chapter 3 begins.
    auto resend = [this](int from) { return Span(from, from + 148, [this, from](int) { Step(static_cast<float>(from - 1), 10); }); };
    return {
        At(c, [this, bj](int) {
            Sc(2);
            RoutingTable(4);
            Say(RouterE, uc8, bj);
            RouterDColour(G::dusk);
        }),
        Span(c + 200, c + 299, [this, c](int) { Probe(c + 200); }),
        At(c + 300, [this, bj](int) { Say(RouterE, uc3, bj); }),
        At(c + 500, [this, bj](int) {
            Say(RouterE, uc9, bj);
            Place(10, RouterE, RouterD);
        }),
        Span(c + 700, c + 899, [this, c](int) { Step(static_cast<float>(c + 700), 10); }),
        At(c + 900, [this](int) {
            Notice(uc23);
            Say(RouterD, uc30, -2);
        }),
        At(c + 1000, [this](int) {
            obj("bewilder").set_active(true);
            Place(10, RouterE, RouterD);
        }),
        At(c + 1200, [this](int) {
            obj("bewilder").set_active(false);
            Say(RouterE, uc31, -2);
        }),
        resend(c + 1201),
        At(c + 1400, [this](int) {
            Say(RouterD, uc30, -2);
            obj("bewilder").set_active(true);
            Place(10, RouterE, RouterD);
        }),
        At(c + 1500, [this](int) {
            obj("bewilder").set_active(false);
            Say(RouterE, uc31, -2);
        }),
        resend(c + 1501),
    };
}

}  // namespace icmp

namespace icmp {

icmp::Rows icmp::IcmpFromD(int c, int wait, uint8_t tint, const std::string* message, const std::string& protocol) {
    // e is where the figures start, wait ticks after the message. The last leg ends at e + 399, so
    // ServerTells belongs at c + wait + 400: 5100 + 200 gives 5700 for IPv4, 4700 + 300 gives 5400
    // for IPv6.
    const int e = c + wait;
    return {
        At(c, [=, this](int) {
            Sc(5);
            Notice(V4() ? uc24 : uc124);
            Tint(tint);
            Say(RouterD, *message, -2);
            Place(4, RouterD, RouterE);
            Protocol(protocol);
        }),
        Span(e + 1, e + 199, [this, e](int) { Step(static_cast<float>(e), 4); }),
        At(e + 200, [this](int) { Place(4, RouterE, Server); }),
        Span(e + 201, e + 399, [this, e](int) { Step(static_cast<float>(e + 200), 4); }),
    };
}

icmp::Rows icmp::ServerTells(int c, const std::string* first) {
    return {
        At(c, [this, first](int) { Say(Server, *first, 0); }),
        At(c + 300, [this](int) { Say(Server, uc26, 0); }),
        At(c + 600, [this](int) {
            Say(Server, uc27, 0);
            EndRun();
        }),
    };
}

}  // namespace icmp
