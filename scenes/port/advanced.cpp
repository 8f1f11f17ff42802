// The Advanced timelines: one table of ticks per scenario, made of handshakes, data segments with their
// code bits, closes and the chapter starts.
#include "scenes/port/port.h"

namespace port {

using core::At;
using core::Row;
using core::Span;

namespace {

const std::string kPsh = "(PSH) ", kAck = "(ACK) ", kAckPsh = "(ACK)+(PSH) ";

}  // namespace

void Port::BuildAdvanced() {
    // Train S of n figures on S + 1 .. S + 199, its code bits riding under figure 0 (to the right in c 1).
    auto train = [this](int s, int n, int c = 0) {
        return Span(s + 1, s + 199, [this, s, n, c](int) { Go_Through(static_cast<float>(s), n, c); });
    };
    auto chapter = [this](int tick, int k) { return At(tick, [this, k](int) { Sc(k); }); };
    auto handshake = [this](int am, int tm, int last) {
        return Span(tm, last, [this, am, tm](int) { C3way(am, tm); });
    };
    auto close = [this](int tj, bool b, int a) {
        return Span(tj, tj + 1300, [this, tj, b, a](int) { Cfin(tj, b, a); });
    };
    auto relay_close = [this](int tj) { return Span(tj, tj + 1300, [this, tj](int) { CfinD(tj); }); };
    // While the server opens its relay for mail sent from the PC's mail software, the notice that the PC's
    // close is left out blinks; in webmail the PC's connection stays open and no notice shows.
    auto relay = [this](int am, int tm, int last, bool notice = true) {
        return Span(tm, last, [this, am, tm, notice](int) {
            C3wayD(am, tm);
            if (notice && t % 50 == 0) obj("leave_out").set_active(t % 100 == 0);
        });
    };
    // The PC connection's labels take their final states at once, the close being left out.
    auto left_out = [this] {
        Hide(obj("leave_out"));
        Put_down(serPort(0), ls.at(0), 0);
        Put_down(pcPort(0), lp.at(0), 10);
        Joint(0, 0);
    };
    // A data segment between the PC and the server on `tick`: n figures set off (none when the handshake
    // left them ready), the other end's balloon emptied, the sender's message after its code bits and the
    // bits under the figures; `also` does what else the tick shows.
    auto segment = [this](int tick, bool from_pc, int n, const std::string& prefix, const std::string* message,
                          const char* bits, std::function<void()> also = {}) {
        return At(tick, [=, this](int) {
            if (n > 0) Place(n, from_pc ? pc1v : serv, from_pc ? serv : pc1v);
            Clear(from_pc ? seM() : pcM());
            Rally(from_pc ? 0 : 1, prefix + *message);
            SayBits(bits);
            if (also) also();
        });
    };
    auto show_ports = [this] {
        Show(pcPort(0));
        Show(serPort(0));
    };
    // The mail has reached the server: the first picture beside it gives way to the second.
    auto handed_on = [this] {
        Hide(acclaim(0));
        Show(acclaim(1));
    };
    auto join = [](std::vector<Row> a, const std::vector<Row>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };

    // The page fetch on an open connection, ticks 0 to 1869 of both web scenarios.
    const std::vector<Row> fetch{
        chapter(0, 1),
        handshake(0, 0, 869),
        segment(870, true, 0, kPsh, &G::upa4, "ACK,PSH", [this] { Sc(2); }),
        train(870, 4),
        segment(1070, false, 10, kAckPsh, &G::up2, "ACK,PSH"),
        train(1270, 10),
        segment(1470, true, 4, kAck, &G::upa5, "ACK"),
        train(1670, 4),
    };
    advanced_.emplace(0, core::Rows(join(fetch, {chapter(1870, 3), close(1870, true, 0)})));

    advanced_.emplace(2, core::Rows(join(fetch, {
        At(1870, [this](int) {
            Sc(3);
            Show(acclaim(2));
        }),
        handshake(1, 1870, 2669),
        segment(2870, true, 0, kPsh, &G::upa4, "ACK,PSH"),
        train(3070, 4),
        At(3270, [this](int) {
            Sc(4);
            Place(10, servz, pc1vz);
            Clear(pcM());
            Rally(1, kAckPsh + G::up2);
            SayBits("ACK,PSH");
        }),
        train(3470, 10),
        At(3670, [this](int) {
            Rally(0, kAck + G::upa5);
            Clear(seM());
            Place(4, pc1vz, servz);
            SayBits("ACK");
        }),
        train(3870, 4),
        close(4070, false, 0),
        At(5270, [this](int) { toS(6).color = co[1]; }),
        chapter(5670, 5),
        close(5670, true, 1),
        At(6770, [this](int) { toS(6).color = G::dim; }),
        // One server port serves both browsers: while both connections stand it blinks in both colours.
        Span(1880, 5269, [this](int) { toS(6).color = t % 50 < 25 ? co[1] : co[0]; }),
    })));

    // The mail goes up to the server, which relays it to the receiver's server over its second port.
    // tm: the relay's handshake; seg: the mail's segment, moved from `moves`; ack: the bare ACK back.
    auto relayed = [=, this](int tm, int seg, int moves, int ack, int sent) {
        return std::vector<Row>{
            relay(1, tm, tm + 869),
            At(seg, [=, this](int) {
                left_out();
                Place(10, serv, dns2v);
                Clear(pcM());
                Rally(1, kPsh + up21);
                SayBits("ACK,PSH");
            }),
            train(moves, 10, 1),
            At(ack, [this](int) {
                Place(4, dns2v, serv);
                Clear(seM());
                SayBits("ACK");
            }),
            train(ack, 4, 1),
            At(sent, [this](int) {
                Hide(acclaim(1));
                Rally(1, G::upa22);
                finv = serv;
            }),
            relay_close(sent + 201),
        };
    };
    advanced_.emplace(3, core::Rows(join({
        chapter(0, 1),
        handshake(0, 0, 869),
        segment(870, true, 10, kPsh, &G::uu09, "ACK,PSH", [this] { Sc(2); }),
        train(870, 10),
        segment(1070, false, 4, kAck, &up32, "ACK", handed_on),
        train(1270, 4),
        chapter(2340, 3),
    }, relayed(1470, 2340, 2540, 2740, 2940))));

    advanced_.emplace(4, core::Rows(join({
        chapter(0, 1),
        handshake(0, 0, 869),
        segment(870, true, 4, kPsh, &up23, "ACK,PSH", [this, show_ports] {
            Sc(2);
            show_ports();
        }),
        train(1070, 4),
        segment(1270, false, 4, kAckPsh, &up24, "ACK,PSH"),
        train(1470, 4),
        segment(1670, true, 10, kAckPsh, &G::uu09, "ACK,PSH"),
        train(1870, 10),
        segment(2070, false, 4, kAck, &up32, "ACK", handed_on),
        train(2270, 4),
        chapter(2470, 3),
        chapter(3740, 4),
    }, relayed(2470, 3340, 3340, 3540, 3740))));

    advanced_.emplace(5, core::Rows({
        chapter(0, 1),
        handshake(0, 0, 869),
        segment(870, true, 4, kPsh, &up240, "ACK,PSH", [this, show_ports] {
            Sc(2);
            show_ports();
        }),
        train(1070, 4),
        segment(1270, false, 10, kAckPsh, &up25, "ACK,PSH", [this] { Joint(0, 1); }),
        train(1470, 10),
        segment(1670, true, 10, kAckPsh, &up26, "ACK,PSH", [this] { acclaim(0).set_sprite(kRaid[1]); }),
        train(1870, 10),
        segment(2070, false, 4, kAck, &up32, "ACK", [this] {
            acclaim(0).set_sprite(kRaid[0]);
            Show(acclaim(1));
        }),
        train(2270, 4),
        // The hand-over to the local mail server: one segment, its connection left out.
        At(2470, [this](int) {
            Clear(pcM());
            Place(10, serv, vk2, 50);
            Rally(1, kPsh + G::up27 + up277);
            Show(serPort(2));
            seM().color = co[2];
            Put_down(serPort(2), ls.at(2), 1);
            SayBits("ACK,PSH");
        }),
        train(2670, 10),
        At(3070, [this](int) {
            Sc(3);
            Hide(serPort(2));
            seM().color = co[1];
        }),
        relay(2, 3070, 3939, false),
        At(3940, [this](int) {
            Place(10, vk2, dns2v);
            Rally(1, kPsh + up21);
            Show(serPort(1));
            SayBits("ACK,PSH");
        }),
        train(4140, 10, 1),
        At(4340, [this](int) {
            Place(4, dns2v, vk2);
            Clear(seM());
            SayBits("ACK");
        }),
        train(4340, 4, 1),
        At(4540, [this](int) {
            Sc(4);
            Hide(acclaim(1));
            Rally(1, G::upa22);
            finv = vk2;
        }),
        relay_close(4741),
    }));

    // The mail arrives from the external server before the PC connects to fetch it.
    auto arrives = [=, this](int tick, bool pc_labels) {
        return std::vector<Row>{
            At(tick, [this, tick](int) {
                if (tick == 0) Sc(1);
                Place(10, dns2v, serv);
                Rally(1, kPsh + up28);
                Put_down(serPort(1), ls.at(1), 1);
                seM().color = co[1];
                Show(serPort(1));
                Joint(2, 1);
                SayBits("ACK,PSH");
            }),
            train(200, 10, 1),
            At(400, [this, pc_labels, show_ports](int) {
                Rally(1, kAck + up29 + up290);
                if (pc_labels) show_ports();
                Put_down(serPort(1), ls.at(1), 0);
                Show(acclaim(1));
                Place(4, serv, dns2v);
                SayBits("ACK");
            }),
            train(400, 4, 1),
            At(600, [this](int) {
                Clear(seM());
                Joint(2, 0);
            }),
            handshake(0, 600, 1469),
        };
    };
    for (int mail : {6, 7}) {
        advanced_.emplace(mail, core::Rows(join(arrives(0, true), {
            segment(1470, true, 10, kAckPsh, &up30, "ACK,PSH", [this] { Sc(2); }),
            train(1670, 10),
            segment(1870, false, 10, kAckPsh, mail == 7 ? &G::um31 : &up31, "ACK,PSH", [this] { Joint(0, 1); }),
            train(2070, 10),
            segment(2270, true, 4, kAck, mail == 7 ? &G::uc30 : &up32, "ACK", [this] {
                Sc(3);
                Show(acclaim(0));
            }),
            train(2470, 4),
            close(2871, true, 0),
        })));
    }

    advanced_.emplace(8, core::Rows(join({chapter(8, 1)}, join(arrives(8, false), {
        segment(1470, true, 10, kAckPsh, &up240, "ACK,PSH", [this] {
            Sc(2);
            Show(acclaim(0));
        }),
        train(1670, 10),
        // The local POP server's exchange, without its connection, beside the server.
        At(1870, [this](int) {
            Place(4, serv, vk2, 50);
            Rally(1, kPsh + up36 + up277);
            Clear(pcM());
            SayBits("ACK,PSH");
            Show(serPort(2));
            seM().color = co[2];
            Put_down(serPort(2), ls.at(2), 1);
            auto& notice = Lbl("leave_out");
            notice.set_position(vk1);
            notice.color = co[2];
        }),
        train(2070, 4),
        At(2270, [this](int) {
            Sc(3);
            seM().color = co[2];
            SayBits("ACK,PSH");
            Place(10, vk2, serv, 50);
            Rally(1, kAckPsh + G::up34);
            Lbl("leave_out").set_position(vk1);
        }),
        train(2470, 10),
        At(2670, [this](int) { Place(10, serv, pc1v); }),
        At(2870, [this](int) {
            seM().color = co[0];
            Rally(1, kAckPsh + up33);
            SayBits("ACK,PSH");
        }),
        train(3070, 10),
        segment(3270, true, 4, kAck, &up32, "ACK", [this] { acclaim(0).set_sprite(kRaid[1]); }),
        train(3470, 4),
        At(3670, [this](int) { EndRun(); }),
    }))));

    // File transfer: the control connection first, on the second path; then the data connection, opened
    // by the server in the active mode and by the PC in the passive one, and closed first.
    for (int ftp : {9, 10}) {
        const bool active = ftp == 9;
        advanced_.emplace(ftp, core::Rows({
            chapter(0, 1),
            handshake(1, 0, 869),
            // The side that opens next keeps its balloon shown while its text is emptied.
            At(870, [this, active](int) {
                Sc(2);
                Clear(active ? pcM() : seM());
                (active ? seM() : pcM()).set_text("");
            }),
            handshake(active ? 2 : 0, 870, 1739),
            At(1760, [this](int) {
                Sc(3);
                Rally(0, up7);
            }),
            segment(1960, false, 10, kPsh, &up8, "ACK,PSH"),
            train(2160, 10),
            segment(2360, true, 4, kAck, &G::up3, "ACK", [this] { Show(acclaim(0)); }),
            train(2560, 4),
            close(2961, false, 0),
            chapter(4360, 4),
            close(4360, true, 1),
        }));
    }

    // Telnet: commands and responses as data segments on one connection.
    auto exchange = [segment](int tick, bool from_pc, const std::string* message) {
        return segment(tick, from_pc, 10, kAckPsh, message, "ACK,PSH");
    };
    advanced_.emplace(11, core::Rows({
        chapter(0, 1),
        handshake(0, 0, 869),
        chapter(870, 2),
        exchange(870, true, &up12),
        At(870, [show_ports](int) { show_ports(); }),
        train(1070, 10),
        exchange(1270, false, &up13),
        train(1470, 10),
        exchange(1670, true, &up14),
        train(1870, 10),
        chapter(2070, 3),
        exchange(2070, false, &up15),
        train(2270, 10),
        exchange(2470, true, &up14),
        train(2670, 10),
        exchange(2870, false, &up15),
        train(3070, 10),
        segment(3270, true, 4, "", &G::upa2, "ACK"),
        train(3470, 4),
        At(3670, [this](int) {
            Sc(4);
            Clear(seM());
        }),
        close(3670, true, 0),
    }));

    // The UDP lessons: plain trains without code bits, pink figures, no connection.
    auto plain = [this](int s, int n, int last) {
        return Span(s + 1, last, [this, s, n](int) { Go_forward(static_cast<float>(s), n); });
    };
    auto udp_start = [this, show_ports](const std::string* message) {
        return At(4, [this, message, show_ports](int) {
            Sc(1);
            G::Dtint(1, digit);
            Place(4, pc1v, serv);
            Rally(0, *message);
            show_ports();
        });
    };
    advanced_.emplace(12, core::Rows({
        udp_start(&up9),
        At(200, [this](int) { Rally(0, up99 + up99x); }),
        plain(400, 4, 599),
        At(600, [this](int) {
            Place(4, serv, dns2v);
            Clear(pcM());
            seM().color = co[1];
            Rally(1, up01);
            Show(serPort(1));
        }),
        plain(800, 4, 949),
        At(950, [this](int) {
            Sc(2);
            Place(4, dns2v, serv);
        }),
        plain(950, 4, 1099),
        At(1100, [this](int) {
            Place(4, serv, dns3v);
            Rally(1, up02);
        }),
        At(1300, [this](int) { Rally(1, up10); }),
        plain(1300, 4, 1449),
        At(1450, [this](int) { Place(4, dns3v, serv); }),
        plain(1450, 4, 1599),
        At(1600, [this](int) {
            Place(4, serv, dns4v);
            Rally(1, up03);
        }),
        plain(1800, 4, 1949),
        At(1950, [this](int) {
            Sc(3);
            Place(4, dns4v, serv);
        }),
        plain(2150, 4, 2299),
        At(2300, [this](int) {
            Rally(1, up11);
            Hide(serPort(1));
            Place(4, serv, pc1v);
        }),
        plain(2500, 4, 2649),
        At(2650, [this](int) {
            Clear(seM());
            Rally(0, up11);
            EndRun();
        }),
    }));

    advanced_.emplace(13, core::Rows({
        udp_start(&up177),
        plain(200, 4, 399),
        At(400, [this](int) {
            Place(4, serv, pc1v);
            Clear(pcM());
            Rally(1, G::ul200);
        }),
        plain(600, 4, 799),
        At(800, [this](int) {
            G::Dtint(1, digit);
            Place(4, pc1v, serv);
            Rally(0, up171);
            Clear(seM());
        }),
        At(1000, [this](int) {
            Sc(2);
            Rally(0, G::ul201);
        }),
        plain(1200, 4, 1399),
        At(1400, [this](int) {
            Place(10, serv, pc1v);
            Clear(pcM());
            Rally(1, up173);
        }),
        plain(1600, 10, 1799),
        At(1800, [this](int) {
            Rally(0, up174);
            Clear(seM());
            EndRun();
        }),
    }));
}

}  // namespace port
