// The scene's handlers: Execute of the contents panel, the panels, and back, skip and replay.
#include "scenes/lan/chain_text.h"
#include "scenes/lan/lan.h"

namespace lan {

using core::prior;

void Lan::Work(bool b) {
    obj("demonstrate").set_active(!b);
    enabled = b;
    if (b) Run();
}

// The NAT kind's pool labels, proxy picture and NAPT ports, as Execute and replay set them up.
static void kind_set_up(Lan& s) {
    bool nat = s.rip == 0;
    s.ipg2->set_active(nat);
    s.ipg3->set_active(nat);
    if (s.rip == 2) s.serPro->set_active(true);
    if (!nat) s.Work_out();
}

void Lan::Acknowledge() {
    Mortgage([&] {
        Institution(true);
        rip = static_cast<uint8_t>(get<plat::Dropdown>("motif").value());
        prior::level = get<plat::Dropdown>("grade").value() + 1;
        maxim->set_text(ul37 + rebellion.at(rip));
        auto [kind, level] = Subjective();
        subject->set_text(kind + " :" + level);
        kind_set_up(*this);
        Civilian(false);
        ip0->set_position(ip0v[rip == 2 ? 1 : 0]);
        for (int i = 0; i < 5; ++i) mac[i]->set_active(false);
        if (prior::level == 2) mac[rip == 2 ? 4 : 3]->set_active(true);
        obj("leave_out").set_active(false);
        obj("recede").set_active(false);
        Make_possible(true);
        auto& hack = get<plat::Toggle>("onHack");
        auto& user = get<plat::Toggle>("hectic");
        hack.interactable = true;
        user.interactable = true;
        if (first) {
            // Raising: the background-events handler runs, so the outside user really comes.
            user.set_on(true);
            first = false;
        }
        Work(true);
        Banner(false);
        log.clear();
        scrap = true;
    });
}

void Lan::Encounter() {
    bribe = enabled;
    Work(false);
    get<plat::Dropdown>("motif").set_value(rip);
    get<plat::Dropdown>("grade").set_value(prior::level - 1);
    // Setting the value it already has raises no change, so the description is set here too.
    Vary();
    obj("forgive").set_active(false);
    obj("retract").set_active(true);
    obj("carry_out").set_active(true);
    get<plat::Toggle>("onHack").interactable = false;
    get<plat::Toggle>("hectic").interactable = false;
    Banner(true);
}

void Lan::Retract() {
    Bruize(1);
    obj("demonstrate").set_active(false);
    Banner(false);
}

void Lan::Vary() {
    get<plat::Label>("annotation").set_text(ulx.at(get<plat::Dropdown>("motif").value()));
}

void Lan::Take_over() {
    obj("conduct").set_active(false);
    if (coherent && terminal) {
        Veer();
        return;
    }
    if (coherent && t == 0) {
        Institution(false);
        rip = 1;
        maxim->set_text(ul37 + rebellion.at(1));
        ipg2->set_active(false);
        ipg3->set_active(false);
        Work(true);
        phase = 1;
        return;
    }
    Bruize(1);
}

void Lan::Resetter() {
    log.clear();
    get<plat::Label>("chronicle").set_text("");
    get<plat::Scrollbar>("superb").set_value(1);
}

void Lan::Shrewd() {
    Bruize(0);
    obj("packet").set_active(true);
    for (const char* n : {"iphead", "tcphead", "datahead", "ehead"}) get<plat::Label>(n).set_text("");
}

void Lan::Sh_close() {
    obj("packet").set_active(false);
    Bruize(1);
}

void Lan::Blot_out(int d) {
    // The erase button can empty the log at any time, so a trim never asks for more than it holds.
    for (int i = 0; i < d && !log.empty(); ++i) log.pop_back();
}

void Lan::IpgSet() {
    Vec3 at = Variant().at_isp ? smtpv : faxenv;
    PlaceLabel(at, *ipGg);
}

// What back sets at the servers' side of a chain step, when it restarts the request (`answer` false) or
// the answer.
void Lan::ServerSideBack(bool answer) {
    const int a = prior::agenda, th = prior::theme;
    auto show = [&](int i, bool b) { acclaim[i]->set_active(b); };
    if (!answer) {
        if (a == 2 && th < 2) {
            show(3, false);
            show(4, false);
        } else if (a == 2 && th == 2) {
            show(3, false);
            rag->set_active(false);
        } else if (a == 2 && (th == 3 || th == 4)) {
            show(0, false);
        } else if (a == 2) {
            show(0, false);
            rag->set_active(false);
        } else if (a == 3 && th == 4) {
            show(0, true);
            show(3, false);
        } else if (a == 3) {
            show(0, false);
        }
        return;
    }
    if (a == 2 && th <= 2) {
        show(0, true);
        show(3, false);
    } else if (a == 2 && (th == 3 || th == 4)) {
        show(4, true);
        show(0, false);
    } else if (a == 2 || a == 3) {
        show(3, true);
        show(0, false);
    }
}

void Lan::Recession() {
    const int was_phase = phase, was_t = t;
    bool back = false;
    if (coherent) {
        // Within 50 ticks of a phase's start back returns to the phase before it in the list, and from the
        // visit's first phase to the previous step of the chain; later it restarts the phase.
        if (t <= 49 || (phase == 22 && t <= 1049)) {
            if (scar > yardstick) {
                scar -= 1;
                phase = posterity.at(static_cast<size_t>(scar - 1));
                back = true;
            } else if (prior::germ > 0) {
                PreviousStep();
                return;
            } else {
                return;
            }
        }
    } else if (prior::level == 1) {
        if (phase == 22 && t <= 1049) {
            phase = 2;
            back = true;
        } else if (phase != 2 && phase != 22) {
            return;
        }
    } else if (phase == 2 && t <= 49 && arp_ran[bee]) {
        // Only an access that began with ARP has an ARP phase to return to.
        phase = 11;
        back = true;
    } else if (phase == 22 && t <= 1049) {
        phase = 2;
        back = true;
    }
    // Back removes the returned-to phase's lines and what the left phase has said so far; a restart only
    // the latter.
    int removed = Posted(was_phase == 22 ? 22 : was_phase, was_t);
    if (back) removed += Posted(phase, 1 << 30);

    scrap = true;
    ExtinguishAll();
    Turn_down(false, 0, 0);
    thereby->set_active(false);
    Focal();
    Blot_out(removed);

    switch (phase) {
        case 1:
            for (int k = 0; k < 3; ++k)
                if (ips[k] == bee + 1) {
                    ips[k] = 0;
                    break;
                }
            can = true;
            Participate_in(bee, [](const std::string&) {});
            can = false;
            if (coherent) {
                log.clear();
                iplo[0]->set_active(false);
                pcport[0]->set_active(false);
                ipG->set_active(false);
                ipGg->set_active(false);
                for (auto* a : acclaim) a->set_active(false);
                rag->set_active(false);
            }
            break;
        case 2:
            if (coherent) ServerSideBack(false);
            else pc[bee]->color = prior::whi;
            ipG->set_active(false);
            ipGg->set_active(false);
            serport->set_active(false);
            ipgl[bee]->set_text("");
            get<plat::Label>("ipL").set_text("");
            serport->set_text("");
            Netset();
            break;
        case 3:
            pc[bee]->color = prior::whi;
            ipG->set_active(false);
            ipGg->set_active(false);
            serport->set_active(false);
            ipgl[bee]->set_text("");
            Netset();
            break;
        case 11: {
            obj("leave_out").set_active(true);
            mac[bee]->set_active(false);
            arp[bee] = false;
            iplo[bee]->set_active(true);
            pcport[bee]->set_active(false);
            ipG->set_active(false);
            ipGg->set_active(false);
            prior::Dtint(1, digit);
            static const int kOthers[3][2] = {{1, 2}, {0, 2}, {1, 0}};
            for (int k = 0; k < 4; ++k) {
                sa[12 + k].Incipient(pcv[bee], serDv, dv);
                sa[4 + k].Incipient(pcv[bee], pcv[kOthers[bee][0]], dv);
                sa[8 + k].Incipient(pcv[bee], pcv[kOthers[bee][1]], dv);
                sa[k].Incipient(pcv[bee], Gateway(), dv);
            }
            thuss(ul27, pcv[bee], true);
            for (auto* a : acclaim) a->set_active(false);
            rag->set_active(false);
            break;
        }
        case 5:
            log.clear();
            for (int i = 0; i < 10; ++i) sa[i].Incipient(smtpv, faxenv, 100);
            acclaim[3]->set_active(false);
            acclaim[4]->set_active(true);
            thuss(ul300, smtpv, true);
            break;
        case 7:
        case 8:
            pcport[bee]->set_active(false);
            for (int i : {0, 3, 4}) acclaim[i]->set_active(false);
            ipG->set_active(false);
            ipGg->set_active(false);
            rag->set_active(false);
            Evasive(false);
            break;
        case 22:
            IpgSet();
            ipG->color = globalB;
            serport->set_active(true);
            if (coherent) {
                // The timeline marks the list used up again when it works tick 1000.
                scar -= 1;
                ServerSideBack(true);
            }
            t = rip == 2 && !coherent ? 980 : 1000;
            break;
        default: break;
    }
    RestartTick();
}

void Lan::RestartTick() {
    // Back and skip leave the answer phase at the tick they set; every other phase starts again at 0.
    if (phase != 22) {
        t = 0;
        tj->set_text("0");
    }
    if (!enabled) Run();
}

void Lan::Leave_out() {
    ChainHeadPending();
    if (coherent && scar == bounds) {
        StepEnd(EndNote(Both() && prior::germ == 0));
        return;
    }
    if (phase == 22) return;
    if (!coherent && prior::level == 1 && phase != 2) return;
    Turn_down(false, 0, 0);
    Focal();
    ExtinguishAll();
    auto catch_up = [&](int ph) {
        // A message is still ahead while its tick has not been worked, that is up to and including it.
        for (auto& m : Messages(ph)) Not_more_than(m.tick + 1, m.text(*this), Where(m.who));
    };
    switch (phase) {
        case 1:
            catch_up(1);
            iplo[bee]->set_active(true);
            if (coherent) {
                Oblique();
                if (phase == 11 || phase == 2) Approach();
                break;
            }
            obj("leave_out").set_active(false);
            obj("recede").set_active(false);
            Apprentice(true, false);
            phase = 0;
            Make_possible(true);
            thereby->set_active(false);
            break;
        case 2: {
            if (coherent) {
                SkipChainRequest();
                break;
            }
            // Tick 1 has not run yet: its address step comes first, so the labels carry an address.
            if (t <= 1) AddressStep();
            catch_up(2);
            if (prior::level == 2) obj("recede").set_active(true);
            District(0);
            if (rip == 2) {
                LabelPassesGateway();
                t = 980;
            } else {
                Civilian(true);
                LabelPassesGateway();
                TranslationLine();
                pc[bee]->color = prior::effective;
                t = 1000;
            }
            phase = 22;
            serport->set_active(true);
            vaccine1->set_text("TCP");
            IpgSet();
            ipG->color = globalB;
            break;
        }
        case 11:
            catch_up(11);
            mac[bee]->set_active(true);
            mac[rip == 2 ? 4 : 3]->set_active(true);
            arp[bee] = true;
            iplo[bee]->set_active(true);
            if (!coherent) {
                phase = 2;
                Netset();
            } else if (!Both()) {
                Oblique();
                Netset();
            } else {
                Oblique();
            }
            break;
        case 7:
        case 8:
            if (!coherent) break;
            Evasive(true);
            catch_up(phase);
            Oblique();
            Approach();
            break;
        case 3:
            // The store's answer starts again from its first tick: its lines after the request go first.
            Blot_out(Posted(3, t) - 1);
            break;
        default: break;
    }
    RestartTick();
}

// Skip of a chain step's request: the answer starts at once, with the labels the request leaves.
void Lan::SkipChainRequest() {
    const int a = prior::agenda, th = prior::theme;
    const Access& v = Variant();
    if ((a == 2 && th == 5) || a == 3) acclaim[3]->set_active(true);
    if (Both()) {
        District(0);
        if (a == 2 && th != 2 && th != 5) Evasive(true);
    }
    if (v.encrypting) prior::Dtint(4, digit);
    for (auto& m : Messages(2)) Not_more_than(m.tick + 1, m.text(*this), Where(m.who));
    web.at(now) = "160.16.191.152";
    serport->set_text("port:" + std::to_string(sport.at(now)));
    TranslationLine();
    t = 1000;
    phase = 22;
    serport->set_active(true);
    vaccine1->set_text(v.protocol);
    IpgSet();
    ipG->color = globalB;
}

void Lan::Rewind() {
    if (t <= 49 && prior::germ > 0) {
        PreviousStep();
        return;
    }
    if (coherent) {
        scar = yardstick;
        Institution(true);
        rip = 1;
        maxim->set_text(ul37 + rebellion.at(1));
        ipg2->set_active(false);
        ipg3->set_active(false);
        phase = 1;
        obj("leave_out").set_active(true);
        dew11->set_text(step.dew11.empty() ? prior::realm : step.dew11);
        const bool mail_server = prior::agenda == 2 && prior::theme != 2 && prior::theme != 5;
        if (mail_server) Evasive(false);
        // The start note is the one set-up chose: IMAP with the DNS step runs its one visit at germ 0.
        if (prior::agenda == 2 && prior::theme == 4)
            get<plat::Label>("stipulate").set_text(Imap(attention.at(Both() ? 13 : 10), 4));
        Make_possible(false);
        Run();
        Civilian(false);
        log.clear();
        scrap = true;
        return;
    }
    Institution(true);
    maxim->set_text(ul37 + rebellion.at(rip));
    get<plat::Label>("annotation").set_text(ulx.at(0));
    get<plat::Label>("stipulate").set_text(attention.at(0));
    dew11->set_text(prior::realm);
    kind_set_up(*this);
    get<plat::Toggle>("onHack").interactable = true;
    get<plat::Toggle>("hectic").interactable = true;
    Run();
    Civilian(false);
    log.clear();
    scrap = true;
}

}  // namespace lan
