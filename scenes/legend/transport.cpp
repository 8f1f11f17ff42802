// The transport group's demonstrations: TCP (plain and encrypted), the TCP sequence with its code bits,
// and UDP streaming, between the PC and the server PC.
#include "core/prior.h"
#include "scenes/legend/tangible.h"

namespace legend {

using core::prior;

void tangible::Tcp() {
    if (tq % 500 == 0) {
        vq = tq == 0 ? 4 : prior::Ran(2) == 0 ? 4 : 10;
        ttq = tq;
    }
    Ordinary(ttq);
}

void tangible::Ordinary(int tt) {
    if (tq == tt) {
        // The PC answers the last cycle's data before it asks again; the first cycle has nothing to answer.
        Say(*mep, (tt == 0 ? std::string() : prior::upa5) + (vq == 4 ? flu1 : flu4));
        Say(*mes, "");
        train->Set(vq, stun, stuns, 50);
    }
    if (tt + 101 <= tq && tq <= tt + 249) Make_ones_way(static_cast<float>(tt + 100), vq, 0, 0);
    if (tq == tt + 250) {
        Say(*mep, "");
        Say(*mes, vq == 4 ? prior::up2 : flu5);
        train->Set(10, stuns, stun, 50);
    }
    if (tt + 351 <= tq && tq <= tt + 499) Make_ones_way(static_cast<float>(tt + 350), 10, 0, 0);
}

void tangible::Detail() {
    if (tq < 750) C3way(0);
    else if (950 <= tq && tq < 1700) CPush(950);
    else if (1900 <= tq && tq < 2900) Cfin(1900);
    // The increment after the step brings the sequence back to tick 0 on the next frame.
    else if (tq == 3100) tq = -1;
}

void tangible::C3way(int tm) { c3way->Play(tq, tm); }
void tangible::CPush(int tm) { cpush->Play(tq, tm); }
void tangible::Cfin(int tm) { cfin->Play(tq, tm); }

void tangible::BuildDetailRows() {
    // One packet: the balloons and code bits set on its tick, the leg driven until the next row's tick.
    struct Packet {
        int at, next;
        std::function<std::string()> pc, server;
        const char* bits;
        int size;
        bool from_pc;
    };
    struct End {
        int at;
        std::function<std::string()> pc, server;
        bool line;
    };
    auto rows = [this](std::vector<Packet> packets, End end) {
        std::vector<core::Row> r;
        for (auto& p : packets) {
            r.push_back(core::At(p.at, [this, p](int) {
                Say(*mep, p.pc());
                Say(*mes, p.server());
                nap->set_text(p.bits);
            }));
            r.push_back(core::Span(p.at + 1, p.next - 1, [this, p](int start) {
                Vec3 from = p.from_pc ? stun : stuns, to = p.from_pc ? stuns : stun;
                Stiff(start + p.at, from, to, 50, p.size, 2);
            }));
        }
        r.push_back(core::At(end.at, [this, end](int) {
            Say(*mep, end.pc());
            Say(*mes, end.server());
            Joint(end.line);
        }));
        return core::Rows(std::move(r), core::Rows::Match::First);
    };
    auto none = [] { return std::string(); };
    auto text = [](const std::string& s) { return [&s] { return s; }; };
    auto joined = [] { return prior::upa7 + prior::upa8; };
    c3way.emplace(rows({{0, 250, text(prior::upa50), none, "SYN", 4, true},
                        {250, 500, none, text(prior::upa1), "ACK,SYN", 4, false},
                        {500, 749, text(prior::upa2), none, "ACK", 4, true}},
                       {749, text(prior::upa3), text(prior::upa3), true}));
    cpush.emplace(rows({{0, 250, text(prior::upa4), none, "ACK,PSH", 4, true},
                        {250, 500, none, text(prior::up2), "ACK,PSH", 10, false},
                        {500, 749, text(prior::upa2), none, "ACK", 4, true}},
                       {749, none, text(prior::up4), true}));
    cfin.emplace(rows({{0, 250, text(prior::upa6), none, "ACK,FIN", 4, true},
                       {250, 500, none, text(prior::upa2), "ACK", 4, false},
                       {500, 750, none, joined, "ACK,FIN", 4, false},
                       {750, 999, text(prior::upa2), none, "ACK", 4, true}},
                      {999, none, text(prior::upa10), false}));
}

void tangible::Udp() {
    int m = tq % 250;
    if (m == 0) {
        train->Set(10, stuns, stun, 50);
        // The PC has nothing to report until the first stream has reached it.
        Say(*mep, tq == 0 ? std::string() : flu7);
        Say(*mes, flu6);
    }
    if (m > 100) Make_ones_way(static_cast<float>(tq - m + 100), 10, 0, 0);
}

}  // namespace legend
