// What the PCs' controls do, and the address model behind the labels: slots, leases, pool and ports.
#include "scenes/lan/chain_text.h"
#include "scenes/lan/lan.h"

namespace lan {

using core::prior;

namespace {
// Entry i belongs to label ipg1, ipg2 or ipg3 in Civilian and Flushset, which match web's strings
// against these by text. SkipChainRequest writes the first address as its own literal, so the two
// must change together.
const char* const kPool[3] = {"160.16.191.152", "160.16.191.153", "160.16.191.154"};
}

std::pair<int, int> Lan::Others(int u) const {
    if (u == 0) return {1, 2};
    if (u == 1) return {0, 2};
    return {0, 1};
}

// The host number is the lease slot plus 2, not the PC's number: PC index 2 in slot 0 gets
// 192.168.0.2. A PC without a lease (slot -1) gives the same text.
std::string Lan::Private(int u) const {
    int k = slot_of[u];
    return "192.168.0." + std::to_string((k < 0 ? 0 : k) + 2);
}

// A lane owns four consecutive entries of sa, so lane 3 uses sa[12] to sa[15]; Train fills the
// same array from entry 0.
void Lan::Lane(int lane, Vec3 from, Vec3 to, float d) {
    for (int i = 0; i < 4; ++i) sa[4 * lane + i].Incipient(from, to, d);
}

void Lan::Train(int n, Vec3 from, Vec3 to, float d) {
    for (int i = 0; i < n && i < 16; ++i) sa[i].Incipient(from, to, d);
}

void Lan::ExtinguishAll() {
    for (auto& f : sa) f.Extinguish();
}

// Acts on the switch's current state: on leases a slot and starts phase 1, off ends the access and
// gives the slot back. The Put_out calls come first because they extinguish entries of sa that the
// lanes below light again.
void Lan::Participate_in(int u, const std::function<void(const std::string&)>& a) {
    if (!can) return;
    Put_outHack();
    Put_outResident();
    bee = u;
    std::string message;
    if (on[u]->on()) {
        phase = 1;
        int k = 0;
        while (k < 3 && ips[k] != 0) ++k;
        // A slot stores the PC's number from 1, since 0 means free: with ips {1, 0, 3}, u = 1
        // takes slot 1, ips[1] becomes 2 and the address is 192.168.0.3.
        ips.at(k) = u + 1;
        slot_of[u] = k;
        pc[u]->color = prior::whi;
        iplo[u]->set_text(Private(u));
        iplo[u]->set_active(false);
        Lane(0, pcv[u], serDv, dv);
        message = ul1;
        if (prior::level == 2) {
            message = ul25;
            prior::Dtint(1, digit);
            auto [lo, hi] = Others(u);
            Lane(1, pcv[u], pcv[lo], dv);
            Lane(2, pcv[u], pcv[hi], dv);
            Lane(3, pcv[u], Gateway(), dv);
        }
        Make_possible(false);
        netb[u]->set_active(false);
    } else {
        // Must run before the lease is cleared below, because Break_into finds the pool address to
        // release through slot_of. Adding 10 forces its finishing branch, and 2 stops it posting
        // its own message.
        Break_into(u + 10, [] {}, 2);
        pc[u]->color = prior::dusk;
        message = ul3;
        netb[u]->set_active(false);
        acclaim[u]->set_active(false);
        iplo[u]->set_active(false);
        iploR[u]->set_active(false);
        if (yearn == u + 1) Intervene_DHCP();
        for (int k = 0; k < 3; ++k)
            if (ips[k] == u + 1) {
                era[k] = 0;
                ips[k] = 0;
            }
        slot_of[u] = -1;
        arp_ran[u] = false;
    }
    t = 0;
    Run();
    thuss(message, pcv[u], true);
    a("");
}

// A `u` of 10 or more finishes the access of PC u % 10, so 12 ends that of index 2. Below 10 the
// button's caption decides: ul00 marks a started access, which a nonzero `bx` ends, while 0 starts
// one regardless.
void Lan::Break_into(int u, const std::function<void()>& a, uint8_t bx) {
    if (!can) return;
    Put_outHack();
    Put_outResident();
    if (u <= 9 && !coherent) phase = 2;
    bee = u % 10;
    bool finish = u >= 10 || (bx != 0 && netb[bee]->caption() == ul00);
    if (!finish) {
        netb[bee]->set_caption(ul00);
        if (prior::level == 1 || arp[bee]) {
            arp_ran[bee] = false;
            Netset();
            prior::Dtint(0, digit);
            obj("leave_out").set_active(true);
        } else {
            // Recession reads this to know that the access has an ARP phase to go back to.
            arp_ran[bee] = true;
            obj("leave_out").set_active(true);
            obj("recede").set_active(true);
            if (!coherent) phase = 11;
            auto [lo, hi] = Others(bee);
            Lane(0, pcv[bee], Gateway(), dv);
            Lane(1, pcv[bee], pcv[lo], dv);
            Lane(2, pcv[bee], pcv[hi], dv);
            Lane(3, pcv[bee], serDv, dv);
            prior::Dtint(1, digit);
            thuss(ul27, pcv[bee], true);
        }
        a();
        Make_possible(false);
        t = 0;
        Run();
        return;
    }
    prior::Dtint(0, digit);
    netb[bee]->set_caption(ul0);
    acclaim[bee]->set_active(false);
    if (slot_of[bee] >= 0) web[slot_of[bee]] = "";
    ipgl[bee]->set_text("");
    pcport[bee]->set_active(false);
    // 100 matches no slot, so Civilian below leaves no address without its PC number.
    now = 100;
    Tint(*pc[bee]);
    if (bx != 2) thuss(ul02, pcv[bee], true);
    Run();
    t = 0;
    phase = 0;
    arp_ran[bee] = false;
    Civilian(false);
    a();
}

void Lan::Netset() {
    prior::Dtint(0, digit);
    const Access& v = Variant();
    std::string message = v.request(*this);
    if (coherent && Both()) Genetic(message, prior::agenda, prior::theme);
    Train(v.request_count, pcv[bee], Gateway(), v.to_gateway);
    thuss(message, pcv[bee], true);
    // The PC must hold a lease here: `now` indexes web in Nationality and Flushset, and their at()
    // rejects -1.
    now = slot_of[bee];
    ipG->color = globalB;
    int port = coherent ? 50000 : 49153 + prior::Ran(10000);
    port_of[bee] = port;
    pcport[bee]->set_text("port:" + std::to_string(port));
    pcport[bee]->set_active(true);
    // In the file-transfer and mail-receiving chains the service picture belongs to the server's side.
    bool server_side = coherent && (prior::agenda == 3 || (prior::agenda == 2 && prior::theme >= 3));
    acclaim[bee]->set_active(!server_side);
    if (coherent && prior::agenda == 2 && (prior::theme == 2 || prior::theme == 5)) rag->set_active(true);
    if (staple->active) phase = 3;
}

// The slot's own entry is emptied first, so its old address counts as free. The last address needs
// no test, as the other two slots hold at most two: if they have .152 and .153, this one gets
// .154.
void Lan::Nationality() {
    web.at(now) = "";
    auto held = [&](const char* a) {
        for (auto& w : web)
            if (w == a) return true;
        return false;
    };
    web[now] = !held(kPool[0]) ? kPool[0] : !held(kPool[1]) ? kPool[1] : kPool[2];
    Civilian(false);
}

void Lan::Civilian(bool b) {
    plat::Label* labels[3] = {ipg1, ipg2, ipg3};
    for (int i = 0; i < 3; ++i) labels[i]->set_text(kPool[i]);
    if (rip != 0) return;
    for (int k = 0; k < 3; ++k) {
        if (web[k].empty()) continue;
        for (int i = 0; i < 3; ++i) {
            if (web[k] != kPool[i]) continue;
            bool bare = !b && k == now && t < 400;
            labels[i]->set_text(bare ? web[k] : web[k] + "(PC" + std::to_string(ips[k]) + ")");
        }
    }
}

void Lan::Flushset() {
    const std::string& w = web.at(now);
    if (w == kPool[0]) flush = ipg1;
    else if (w == kPool[1]) flush = ipg2;
    else if (w == kPool[2]) flush = ipg3;
}

// Each draw is checked against both other entries, including old values not yet redrawn, so the
// three ports differ after every step.
void Lan::Work_out() {
    for (int i = 0; i < 3; ++i) {
        int v;
        bool taken;
        do {
            v = 49153 + prior::Ran(10000);
            taken = false;
            for (int j = 0; j < 3; ++j)
                if (j != i && sport[j] == v) taken = true;
        } while (taken);
        sport[i] = v;
    }
}

void Lan::Apprentice(bool b, bool c) {
    if (!b || prior::level != 2) return;
    // Both sources give a PC number from 1, hence the + 1 on `bee`; a cleared `yearn` of 0 is
    // turned away below.
    int p = c ? yearn : bee + 1;
    if (p < 1 || p > 3) return;
    iploR[p - 1]->set_active(true);
    for (int k = 0; k < 3; ++k)
        if (ips[k] == p) era[k] = 2000;
}

void Lan::Aspiration_DHCP() {
    if (yearn < 1) return;
    Vec3 pcpos = pcv[yearn - 1];
    if (eagerT == 1) {
        for (auto& f : crave) f.Incipient(pcpos, serDv, 50);
    } else if (eagerT >= 101 && eagerT <= 229) {
        Go_up(100);
    } else if (eagerT == 230) {
        for (auto& f : crave) f.Incipient(serDv, pcpos, 50);
    } else if (eagerT >= 331 && eagerT <= 459) {
        Go_up(330);
    } else if (eagerT == 460) {
        // Apprentice reads `yearn` to find the lease whose era it resets, so it has to run before
        // the clearing below.
        Apprentice(true, true);
        courier->set_active(false);
        yearn = 0;
        eagerT = 0;
    }
}

void Lan::Intervene_DHCP() {
    for (auto& f : crave) f.Extinguish();
    courier->set_active(false);
    yearn = 0;
    eagerT = 0;
}

void Lan::Put_outHack() {
    conserve->set_active(false);
    hacker->set_active(false);
    thuss("", hacv, false);
    for (int i = 0; i < 4; ++i) sa[i].Extinguish();
    hacv.x = hacvx;
}

void Lan::Put_outResident() {
    maxim->set_text(ul37 + rebellion.at(rip));
    ipg0->set_active(true);
    ipstatic->set_active(true);
    inhabitant->set_active(false);
    ipG->set_active(false);
    ipGg2->set_active(false);
    thuss("", habitatv, false);
    for (int i = 0; i < 10; ++i) sa[i].Extinguish();
}

void Lan::District(uint8_t a) {
    if (a == 1) {
        Evasive(true);
        return;
    }
    if (a != 0) return;
    std::string address = DistrictAddress(prior::agenda, prior::theme);
    // Several paths of one visit, such as ChainHead and a later skip, can get here, so the address
    // is added only if the label lacks it.
    if (dew11->text().find(address) == std::string::npos) dew11->set_text(dew11->text() + "\n" + address);
}

}  // namespace lan
