// The LAN scene as a step of a scene chain: its set-up by the main lesson's variant, the head of each
// visit, the phase list, the step's end with its note, and the chain panel's next step.
#include "platform/runtime.h"
#include "scenes/lan/chain_text.h"
#include "scenes/lan/lan.h"

namespace lan {

using core::prior;

namespace {

const plat::Color kGreen{0, 1, 0, 1};
const plat::Color kYellow{1, 0.9215686f, 0.0156863f, 1};
const plat::Color kMagenta{1, 0, 1, 1};

bool mail_send() { return prior::agenda == 2 && prior::theme < 2; }
bool mail_receive() { return prior::agenda == 2 && (prior::theme == 3 || prior::theme == 4); }

}  // namespace

void Lan::ChainSetUp() {
    coherent = true;
    on[1]->set_active(false);
    on[2]->set_active(false);
    obj("leave_out").set_active(true);
    ip0->set_position(ip0v[0]);
    mac[4]->set_active(false);
    if (prior::level == 1) mac[3]->set_active(false);
    else obj("recede").set_active(true);

    // The chain panel's legend: same colour, same device in every step of the chain.
    PreStepLegend();

    obj("demonstrate").set_active(false);
    obj("onHack").set_active(false);
    obj("hectic").set_active(false);
    obj("drop_in").set_active(false);

    step = ChainStep(prior::agenda, prior::theme, prior::level, prior::microbe, prior::germ, prior::realm,
                     prior::setting("file_host"), prior::setting("smtp_recv_host"));
    posterity = step.posterity;
    yardstick = step.yardstick;
    bounds = step.bounds;

    std::string name = faxen_server;
    switch (step.dest) {
        case Dest::Faxen: break;
        case Dest::FaxenWebmail: name = faxen_webmail; break;
        case Dest::YCompany: name = y_server; break;
        case Dest::Hidden:
            dew10->set_active(false);
            dew11->set_active(false);
            empirical->set_active(false);
            faxen->set_active(false);
            break;
    }
    if (step.mail_server) {
        Evasive(false);
        dewsm->set_active(true);
        smtp->set_active(true);
        smtp->color = kMagenta;
        if (mail_receive()) {
            empirical2->set_sprite(visa.at(prior::theme == 3 ? 2 : 3));
            empirical2->set_active(true);
        }
    }
    empirical->set_sprite(visa.at(static_cast<size_t>(step.visa)));
    dew10->set_text(name);
    dew11->set_text(step.dew11.empty() ? prior::realm : step.dew11);
    abreast->set_text(step.owner == Owner::MrB ? prior::uc11 : prior::uc12);
    abreast0->set_active(true);

    get<plat::Label>("stipulate").set_text(Imap(attention.at(static_cast<size_t>(step.attention)), prior::theme));
    auto [kind, level] = Subjective();
    subject->set_text(kind + " :" + level);
    pharmacy1->set_text(prior::microbe % 2 == 1 ? prior::flu17 : prior::Listed({"DNS", prior::flu17}));
    for (int i : {0, 3, 4}) acclaim[i]->set_sprite(raid.at(static_cast<size_t>(prior::agenda - 1)));
    scar = yardstick;
    aspect->set_text(prior::uc5);
    for (int i = 0; i < 3; ++i) join00[i]->set_active(step.join00[i]);
}

// The first frame of phase 1: the first visit gives PC A its address by DHCP; the second visit, after
// the DNS step, finds it already there and starts the access (or the mail's hand-over) at once.
void Lan::ChainHead() {
    if (prior::germ == 0) {
        ips = {};
        slot_of = {-1, -1, -1};
        can = true;
        on[0]->set_on_silent(true);
        Participate_in(0, [](const std::string&) {});
        netb[0]->set_active(false);
        can = false;
    } else if (prior::germ == 2) {
        can = true;
        on[0]->set_on_silent(true);
        log.clear();
        if (prior::level == 2) {
            mac[0]->set_active(true);
            mac[3]->set_active(true);
        }
        if (mail_send()) {
            int k = 0;
            while (k < 3 && ips[k] != 0) ++k;
            ips.at(k) = 1;
            slot_of[0] = k;
            bee = 0;
            pc[0]->color = prior::whi;
            iplo[0]->set_text(Private(0));
            Make_possible(false);
            netb[0]->set_active(false);
            netb[0]->set_caption(ul00);
            t = 0;
            Run();
            Train(10, smtpv, faxenv, 100);
            thuss(ul300, smtpv, true);
            now = 0;
            ipG->color = globalB;
            port_of[0] = 50000;
            pcport[0]->set_text("port:50000");
            pcport[0]->set_active(true);
            acclaim[4]->set_active(true);
            District(0);
            District(1);
            phase = 5;
        } else {
            Participate_in(0, [](const std::string&) {});
            netb[0]->set_active(false);
            netb[0]->set_caption(ul0);
            // The second visit shows no DHCP: its log starts with the access.
            log.clear();
            phase = 2;
            arp[0] = true;
            Netset();
            District(0);
            District(1);
        }
        iplo[0]->set_text(Private(0));
        iplo[0]->set_active(true);
        can = false;
    }
    Work_out();
    faxen->color = kYellow;
    pc[0]->color = kGreen;
    obj("leave_out").set_active(true);
    obj("recede").set_active(true);
}

void Lan::ChainHeadPending() {
    if (coherent && phase == 1 && t == 0) ChainHead();
}

void Lan::Oblique() {
    phase = posterity.at(static_cast<size_t>(scar));
    scar += 1;
}

void Lan::Approach() {
    can = true;
    Break_into(0, [] {}, 0);
    netb[0]->set_active(false);
    can = false;
}

void Lan::ToDNS() { StepEnd(EndNote(true)); }

int Lan::EndNote(bool hand_over) const {
    const int th = prior::theme;
    switch (prior::agenda) {
        case 1: return hand_over ? 4 : 3;
        case 2:
            if (th == 0 || th == 1) return hand_over ? 8 : 7;
            if (th == 2) return hand_over ? 28 : 23;
            if (th == 5) return hand_over ? 28 : 22;
            return 11;
        default:
            if (th == 4) return hand_over ? 20 : 19;
            return hand_over ? 16 : 15;
    }
}

// Every end of a visit (the timeline's and the skip's) shows its note through here, so plain HTTP always
// names the site with "http".
void Lan::StepEnd(int note) {
    terminal = true;
    std::string text = attention.at(static_cast<size_t>(note));
    if (prior::agenda == 1 && prior::theme == 0) text = core::replace_all(text, "https", "http");
    get<plat::Label>("stipulate").set_text(text);
    obj("conduct").set_active(true);
    enabled = false;
}

void Lan::Evasive(bool b) { dewsm->set_text(EvasiveText(prior::theme, b, isp_x, isp_y)); }

// POP and IMAP with both pre-steps answer the chain's DNS query from the router's cache, so the button
// passes over the DNS step and the second LAN visit.
int Lan::NextStepAdvance() const { return mail_receive() && Both() ? 3 : 1; }

int Lan::MarkerLineForNext() const {
    return prior::germ + 1 + ((mail_send() || mail_receive()) && Both() ? 1 : 0);
}

}  // namespace lan
