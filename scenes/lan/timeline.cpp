// The per-frame step: a phase machine whose phases are tables of ticks (idle, DHCP, ARP, the two
// background events) and the lease countdown that runs under all of them.
#include "scenes/lan/lan.h"

namespace lan {

using core::prior;

namespace {

using S = Lan::Speaker;
using Said = Lan::Said;

// The ticks follow the elementary branch of Dhcp: 201 is the first tick on which the answer's
// figures may move, and 400 is the tick that shows the PC's address label. Moving one side means
// moving the other.
const std::vector<Said> kDhcpElementary = {
    {201, S::Dhcp, [](const Lan& l) -> const std::string& { return l.ul2z; }},
    {400, S::Pc, [](const Lan& l) -> const std::string& { return l.ul4; }},
};
// The lines at 201, 600 and 1000 open a pause of about 200 ticks before the next train moves at
// 401, 801 and 1201, so the balloon can be read first. The last line falls on the tick that shows
// the address.
const std::vector<Said> kDhcpAdvanced = {
    {201, S::Dhcp, [](const Lan&) -> const std::string& { return prior::ul200; }},
    {600, S::Pc, [](const Lan&) -> const std::string& { return prior::ul201; }},
    {1000, S::Dhcp, [](const Lan& l) -> const std::string& { return l.ul2; }},
    {1400, S::Pc, [](const Lan& l) -> const std::string& { return l.ul4; }},
};
const std::vector<Said> kArp = {
    {181, S::Gateway, [](const Lan& l) -> const std::string& { return l.ul28; }},
    {320, S::Pc, [](const Lan& l) -> const std::string& { return l.ul29; }},
};
// Variant().got is called without a null test, so a variant that reaches tick 800 of this table
// must supply it.
const std::vector<Said> kNatRequest = {
    {200, S::Router, [](const Lan& l) -> const std::string& { return l.ul6; }},
    {400, S::Router, [](const Lan& l) -> const std::string& { return l.rip == 0 ? l.ul7 : l.ul8; }},
    {800, S::Server, [](const Lan& l) -> const std::string& { return l.Variant().got(l); }},
};
// Messages chooses this table only when the variant has sends, but delivers and received are
// called unchecked. A variant that sets sends therefore needs all three.
const std::vector<Said> kNatResponse = {
    {1000, S::Server, [](const Lan& l) -> const std::string& { return l.Variant().sends(l); }},
    {1200, S::Router, [](const Lan& l) -> const std::string& { return l.ul12; }},
    {1400, S::Router, [](const Lan& l) -> const std::string& { return l.Variant().delivers(l); }},
    {1800, S::Pc, [](const Lan& l) -> const std::string& { return l.Variant().received(l); }},
};
const std::vector<Said> kProxyRequest = {
    {200, S::Proxy, [](const Lan& l) -> const std::string& { return l.ul18; }},
    {400, S::Proxy, [](const Lan& l) -> const std::string& { return l.ul15; }},
};
const std::vector<Said> kProxyResponse = {
    {980, S::Site, [](const Lan& l) -> const std::string& { return l.ul11; }},
    {1560, S::Proxy, [](const Lan& l) -> const std::string& { return l.ul16; }},
    {1760, S::Proxy, [](const Lan& l) -> const std::string& { return l.ul14; }},
    {2160, S::Pc, [](const Lan&) -> const std::string& { return prior::upa5; }},
};
const std::vector<Said> kStore = {
    {200, S::Proxy, [](const Lan& l) -> const std::string& { return l.ul18; }},
    {400, S::Proxy, [](const Lan& l) -> const std::string& { return l.ul17; }},
    {600, S::Proxy, [](const Lan& l) -> const std::string& { return l.ul14; }},
    {1000, S::Pc, [](const Lan&) -> const std::string& { return prior::upa5; }},
};
// Mail sending in a chain: with the DNS step the ISP server stops to ask; with the LAN step only it
// forwards the mail at once.
const std::vector<Said> kMailSendDns = {
    {210, S::Router, [](const Lan& l) -> const std::string& { return l.ul6; }},
    {400, S::Router, [](const Lan& l) -> const std::string& { return l.ul8; }},
    {800, S::Isp, [](const Lan& l) -> const std::string& { return l.ul62; }},
};
const std::vector<Said> kMailSendLan = {
    {210, S::Router, [](const Lan& l) -> const std::string& { return l.ul6; }},
    {400, S::Router, [](const Lan& l) -> const std::string& { return l.ul8; }},
    {800, S::Isp, [](const Lan& l) -> const std::string& { return l.ul24; }},
    {1200, S::Site, [](const Lan& l) -> const std::string& { return l.ul63; }},
};
// The first line stands at tick 1 because a handler that enters a phase with t = 0 has frame add 1
// before the phase first runs; a line at tick 0 would then be missed.
const std::vector<Said> kCacheSend = {
    {1, S::Pc, [](const Lan& l) -> const std::string& { return l.ul46; }},
    {200, S::Pc, [](const Lan& l) -> const std::string& { return l.ul47; }},
    {600, S::Router, [](const Lan& l) -> const std::string& { return l.ul48; }},
    {1000, S::Pc, [](const Lan& l) -> const std::string& { return l.ul51; }},
};
const std::vector<Said> kCacheReceive = {
    {1, S::Pc, [](const Lan& l) -> const std::string& { return l.ul49_imap; }},
    {200, S::Pc, [](const Lan& l) -> const std::string& { return l.ul50_imap; }},
    {600, S::Router, [](const Lan& l) -> const std::string& { return l.ul48; }},
    {1000, S::Pc, [](const Lan& l) -> const std::string& { return l.ul51; }},
};
const std::vector<Said> kForward = {
    {400, S::Site, [](const Lan& l) -> const std::string& { return l.ul63; }},
};
// An empty table that lives as long as the program, so Messages can return a reference to it; a
// local vector would leave the caller with a dangling one.
const std::vector<Said> kNone;

}  // namespace

// Chooses by phase first and by the lesson's settings second. Say and Posted both read the result,
// so what is spoken and what is counted agree. Phases 0, 10 and 200 get the empty table; Intruder
// and Outside call thuss themselves.
const std::vector<Lan::Said>& Lan::Messages(int ph) const {
    switch (ph) {
        case 1: return prior::level == 2 ? kDhcpAdvanced : kDhcpElementary;
        case 11: return kArp;
        case 2:
            if (MailSending()) return Both() ? kMailSendDns : kMailSendLan;
            return rip == 2 ? kProxyRequest : kNatRequest;
        case 22:
            if (rip == 2) return kProxyResponse;
            return MailSending() || Variant().sends == nullptr ? kNone : kNatResponse;
        case 7: return kCacheSend;
        case 8: return kCacheReceive;
        case 5: return kForward;
        case 3: return kStore;
        default: return kNone;
    }
}

// Counts the lines phase ph has already posted when it stands at the given tick.
int Lan::Posted(int ph, int tick) const {
    int n = PostsOnEntry(ph) ? 1 : 0;
    // The comparison is strict because a line is spoken during its own tick, not before it. In the
    // elementary DHCP phase, tick 400 counts only the line of 201, and tick 401 counts both.
    for (auto& m : Messages(ph))
        if (m.tick < tick) ++n;
    return n;
}

// thuss finds a speaker's name and balloon offset by comparing positions for equality, so a case
// must return the stored position itself; a shifted copy would lose the name.
Lan::Vec3 Lan::Where(Speaker s) const {
    switch (s) {
        case Speaker::Pc: return pcv[bee];
        case Speaker::Router: return serFv;
        case Speaker::Gateway: return Gateway();
        case Speaker::Dhcp: return serDv;
        case Speaker::Site: return faxenv;
        case Speaker::Server: return Variant().at_isp ? smtpv : faxenv;
        case Speaker::Proxy: return serProv;
        case Speaker::Hacker: return hacv;
        case Speaker::User: return habitatv;
        case Speaker::WebServer: return serWv;
        case Speaker::Isp: return smtpv;
    }
    return {};
}

// A line is spoken only when t equals its tick exactly, so this has to run once on every tick of
// the phase. The text is fetched at that moment and follows the settings of the time.
void Lan::Say(int ph) {
    for (auto& m : Messages(ph))
        if (m.tick == t) thuss(m.text(*this), Where(m.who), true);
}

void Lan::frame() {
    Mortgage([&] {
        tj->set_text(phase != 0 ? std::to_string(t) : std::string());
        if (coherent) sc->set_text(std::to_string(scar));
        bool ended = false;
        switch (phase) {
            case 0: Idle(); break;
            case 1: Dhcp(); break;
            case 11: Arp(); break;
            case 2:
            case 22: ended = NatAccess(); break;
            case 3: StoreAccess(); break;
            case 5: Forward(); break;
            case 7:
            case 8: Cache(); break;
            case 10: Intruder(); break;
            case 200: Outside(); break;
            default: break;
        }
        // When NatAccess reports an end, neither the clock nor the lease advances on this frame,
        // so a t left at 0 is still 0 on the next one.
        if (ended) return;
        // The step comes after the handler. A handler that sets t to 0 and changes the phase
        // therefore has the new phase start at t 1, which is why Arp, Intruder and Outside do
        // their first work at 1.
        t += 1;
        if (prior::level == 2) Lease();
    });
}

// Waits 300 ticks and then starts a background event. With no event chosen, t still returns to 0
// and the wait begins again.
void Lan::Idle() {
    if (t == 0) {
        obj("leave_out").set_active(false);
        obj("recede").set_active(false);
    }
    if (t == 200) thereby->set_active(false);
    if (t != 300) return;
    t = 0;
    prior::Dtint(0, digit);
    // A kindle of 3 draws one of the two events, 1 for the outside visitor and 2 for the intruder;
    // other values are used as they are, and one that is neither 1 nor 2 leaves the scene idle.
    int event = kindle == 3 ? prior::Ran(2) + 1 : kindle;
    if (event == 1) {
        phase = 200;
        maxim->set_text(ul43);
    } else if (event == 2) {
        phase = 10;
        hacker->set_active(true);
        // The draw is in design units, so the intruder stays on the stage at every screen scale.
        hacv.x += static_cast<float>(prior::Ran(800)) * prior::toil;
        // The stored position moves along with the picture, because Intruder lays its lane from
        // hacv and voice_of recognises the speaker by it.
        hacker->set_position(hacv);
    }
}

void Lan::Dhcp() {
    vaccine1->set_text("UDP,ARP");
    if (coherent && t == 0) {
        ChainHead();
        // If ChainHead has moved the scene to another phase, the rest of this handler must not
        // speak or move figures for it.
        if (phase != 1) return;
    }
    Say(1);
    Vec3 pcpos = pcv[bee];
    auto [lo, hi] = Others(bee);
    if (prior::level != 2) {
        if (t == 5) prior::Dtint(1, digit);
        // Figure i starts once t passes 5 + 10 * i, so the four figures of the single lane leave
        // at 6, 16, 26 and 36.
        if (t >= 6 && t <= 199) Go_forward(5, 4);
        // The answer reuses the four figures of the request, so no new lane is laid; the move that
        // begins at 201 depends on this having run.
        if (t == 200)
            for (int i = 0; i < 4; ++i) sa[i].Contrary(dv);
        if (t >= 201 && t <= 399) Go_forward(200, 4);
        if (t == 400) {
            prior::Dtint(0, digit);
            iplo[bee]->set_active(true);
        }
        // Four ways out: a standalone lesson goes idle, and a chain goes on according to its
        // steps. The mail test has to come before the plain Both() test, which would otherwise
        // send those mail lessons to ToDNS as well.
        if (t == 600) {
            thereby->set_active(false);
            if (!coherent) {
                Apprentice(true, false);
                t = 0;
                phase = 0;
                Make_possible(true);
            } else if (Both() && prior::agenda == 2 && prior::theme != 2 && prior::theme != 5) {
                // The router's DNS cache answers next (mail sending or receiving by POP or IMAP).
                Oblique();
                t = 0;
            } else if (Both()) {
                ToDNS();
            } else {
                Oblique();
                Approach();
            }
        }
        return;
    }
    switch (t) {
        case 0:
            obj("leave_out").set_active(true);
            obj("recede").set_active(true);
            break;
        // Turn_down leaves out the two indexes it is given, here the two ends of the exchange, and
        // marks the others. The marks come 120 ticks after each train's start value: 125 for 5,
        // 520 for 400, 920 for 800 and 1320 for 1200.
        case 125: Turn_down(true, bee, 3); break;
        case 200:
            // A broadcast is four lanes at once, one to each PC and one to the gateway. Later
            // broadcasts keep the real partner on lane 0 and give the other PCs, lo and hi, lanes
            // 1 and 2.
            Lane(0, serDv, pcv[0], dv);
            Lane(1, serDv, pcv[1], dv);
            Lane(2, serDv, pcv[2], dv);
            Lane(3, serDv, Gateway(), dv);
            break;
        case 201: Turn_down(false, 0, 0); break;
        case 520: Turn_down(true, 3, bee); break;
        case 600:
            Lane(0, pcpos, serDv, dv);
            Lane(1, pcpos, pcv[lo], dv);
            Lane(2, pcpos, pcv[hi], dv);
            Lane(3, pcpos, Gateway(), dv);
            Turn_down(false, 0, 0);
            break;
        case 920: Turn_down(true, bee, 3); break;
        case 1000:
            Lane(0, serDv, pcpos, dv);
            Lane(1, serDv, pcv[lo], dv);
            Lane(2, serDv, pcv[hi], dv);
            Lane(3, serDv, Gateway(), dv);
            Turn_down(false, 0, 0);
            break;
        case 1320: Turn_down(true, 3, bee); break;
        // Only a chain gets this far: it passes 1400 with the balloon still standing, while a
        // standalone lesson has gone idle there.
        case 1600:
            if (!coherent) break;
            thereby->set_active(false);
            Oblique();
            Approach();
            return;
        case 1400:
            iplo[bee]->set_active(true);
            Turn_down(false, 0, 0);
            if (coherent) break;
            Apprentice(true, false);
            t = 0;
            phase = 0;
            Make_possible(true);
            obj("leave_out").set_active(false);
            obj("recede").set_active(false);
            return;
        default: break;
    }
    // The count 16 moves four lanes of four figures. The first three ranges stop on the tick
    // before new lanes take over the same figures, so a figure is not moved and laid anew on one
    // tick.
    if (t >= 6 && t <= 199) Go_forward(5, 16);
    if (t >= 401 && t <= 599) Go_forward(400, 16);
    if (t >= 801 && t <= 999) Go_forward(800, 16);
    if (t >= 1201 && t <= 1399) Go_forward(1200, 16);
}

// The question goes out on four lanes and the reply comes back on one, after which both hardware
// addresses are shown.
void Lan::Arp() {
    Say(11);
    if (t == 1) vaccine1->set_text("UDP+ARP");
    if (t >= 6 && t <= 139) Go_forward(5, 16);
    if (t == 125) Turn_down(true, GatewayNode(), bee);
    // Only sa[0] to sa[3], the figures of lane 0, are used for the reply, which matches the count
    // of 4 in the move from 181.
    if (t == 140)
        for (int i = 0; i < 4; ++i) sa[i].Contrary(dv);
    if (t == 181) Turn_down(false, 0, 0);
    if (t >= 181 && t <= 319) Go_forward(180, 4);
    if (t == 320) {
        mac[bee]->set_active(true);
        mac[rip == 2 ? 4 : 3]->set_active(true);
        arp[bee] = true;
        iplo[bee]->set_active(true);
    }
    // The same tests as at the end of Dhcp, but the ways that skip the DNS step go on through
    // Netset.
    if (t == 500) {
        thereby->set_active(false);
        if (!coherent) {
            phase = 2;
            Netset();
            t = 0;
        } else if (Both() && prior::agenda == 2 && prior::theme != 2 && prior::theme != 5) {
            t = 0;
            Oblique();
        } else if (Both()) {
            ToDNS();
        } else {
            Oblique();
            Netset();
            t = 0;
        }
    }
}

void Lan::Intruder() {
    if (t == 1) vaccine1->set_text("TCP");
    if (t == 10) {
        Lane(0, hacv, serFv, dv);
        // Phase 10 counts as quiet in thuss, so the balloon is shown but the line stays out of the
        // log unless it equals ul3 or ul02.
        thuss(prior::Ran(2) == 1 ? ul21 : ul20, hacv, true);
    }
    if (t >= 11 && t <= 149) Go_forward(10, 4);
    if (t == 150) {
        conserve->set_active(true);
        shield->set_text(ul19);
    }
    if (t == 271) {
        Put_outHack();
        t = 0;
        phase = 0;
    }
}

// Follows one visit from outside to the web server and back, four legs in all. On each leg the
// lane or train is laid, the label's way is worked out by Preside, and Go_through then moves both.
void Lan::Outside() {
    switch (t) {
        case 1:
            inhabitant->set_active(true);
            vaccine1->set_text("TCP");
            thuss(ul44, habitatv, true);
            break;
        case 100:
            // The order matters: Preside takes its target and divisor from sa[0], the first figure
            // of this lane, and measures from the label's present position, so the lane and the
            // label must both be in place before it.
            Lane(0, habitatv, serFv, dv);
            ipG->set_text(to_tag + "160.16.191.151");
            PlaceLabel(habitatv, *ipGg2);
            Preside();
            break;
        case 300:
            Lane(0, serFv, serWv, dv);
            thuss(ul120, serFv, true);
            Preside();
            break;
        // The destination changes only after the two addresses have flashed from 301 to 449, and
        // before the label moves on at 541.
        case 450: ipG->set_text(to_tag + "192.168.0.20"); break;
        case 700:
            Train(10, serWv, serFv, dv);
            thuss(prior::up2, serWv, true);
            Preside();
            break;
        case 800: ipG->set_text(from_tag + "192.168.0.20"); break;
        case 1200:
            Train(10, serFv, habitatv, dv);
            thuss(ul600, serFv, true);
            Preside();
            break;
        case 1350: ipG->set_text(from_tag + "160.16.191.151"); break;
        case 1600:
            thuss(prior::upa5, habitatv, true);
            ipG->set_active(false);
            ipGg2->set_active(false);
            break;
        case 1800:
            thuss("", habitatv, false);
            inhabitant->set_active(false);
            break;
        case 2000:
            t = 0;
            phase = 0;
            return;
        default: break;
    }
    if (t >= 101 && t <= 299) Go_through(100, 5);
    if ((t >= 301 && t <= 449) || (t >= 1201 && t <= 1349)) {
        prior::Flash(t + 25, *ipg0);
        prior::Flash(t + 25, *ipstatic);
    }
    if (t >= 501 && t <= 699) Go_through(500, 5);
    // Go_through moves one figure fewer than its count and then the label. With 11, the ten
    // figures leave from 901 to 991 and the label from 1001; with 5, four figures go ahead of it.
    if (t >= 901 && t <= 1199) Go_through(900, 11);
    if (t >= 1401 && t <= 1599) Go_through(1400, 11);
}

// Counts down on even ticks only, so the shown value, era / 200, falls by one about every 400
// ticks.
void Lan::Lease() {
    if (t % 2 == 0) {
        for (int k = 0; k < 3; ++k) {
            // A lease at 0 is left alone, which keeps the count from going negative.
            if (era[k] == 0) continue;
            era[k] -= 1;
            int p = ips[k];
            // PC numbers in ips start at 1. Below that the lease has no PC, so its count runs down
            // without a label to update.
            if (p < 1) continue;
            iploR[p - 1]->set_text(std::to_string(era[k] / 200));
            // One renewal runs at a time, marked by the PC number in yearn. A second lease below
            // 1000 waits and is taken up on a later count, once yearn is 0 again and if its own
            // count has not run out.
            if (yearn == 0 && era[k] < 1000) {
                // The lease mark sits on the PC's picture, clear of the address it renews.
                courier->set_position(pcv[p - 1]);
                courier->set_active(true);
                yearn = p;
                eagerT = 0;
            }
        }
    }
    // eagerT is raised after the call, so the first step of a renewal sees 0.
    if (yearn >= 1) {
        Aspiration_DHCP();
        eagerT += 1;
    }
}

// The backing must be the one Preside and Go_through choose, ipGg2 in phase 200 and ipGg
// otherwise, or the text would travel without it. Each keeps its own z, and on_device makes the
// next Preside move the label to a clear place before it sets out.
void Lan::PlaceLabel(Vec3 at, plat::Image& backing, bool on_device) {
    label_on_device = on_device;
    ipG->set_position({at.x, at.y, ipG->pos.z});
    backing.set_position({at.x, at.y, backing.pos.z});
    ipG->set_active(true);
    backing.set_active(true);
}

}  // namespace lan
