// A PC's request through the router (NAT, NAPT) or the proxy to the outside site and the answer back,
// and the proxy's answer from its stored copy.
#include "scenes/lan/lan.h"

namespace lan {

using core::prior;

namespace {
const char* const kCommon = "160.16.191.152";
}

namespace {

using A = Lan::Access;
#define LAN_TEXT(expr) [](const Lan& l) -> const std::string& { return expr; }
#define LAN_PRIOR(name) [](const Lan&) -> const std::string& { return prior::name; }

// One row per lesson and contents: request count, hop ticks, protocol, tick-1 picture, encrypting, at the
// ISP server, the five texts (a variant without an answer has none from tick 1000 on), the PC's picture
// at tick 1800 and the end tick.
const A kStandalone{4, 100, 100, "TCP", -1, false, false, LAN_PRIOR(up0), LAN_TEXT(l.ul64), LAN_TEXT(l.ul11),
                    LAN_TEXT(l.ul14), LAN_PRIOR(upa5), -1, 2000};
const A kWebPlain{4, 100, 100, "TCP", -1, false, false, LAN_TEXT(l.up0_http), LAN_TEXT(l.ul64), LAN_TEXT(l.ul11),
                  LAN_TEXT(l.ul14), LAN_PRIOR(upa5), -1, 2000};
const A kWebSsl{4, 100, 100, "TCP+SSL", -1, true, false, LAN_PRIOR(up0), LAN_TEXT(l.ul64), LAN_TEXT(l.ul11),
                LAN_TEXT(l.ul14), LAN_PRIOR(upa5), -1, 2000};
const A kFtp{4, 100, 100, "TCP", 3, false, false, LAN_TEXT(l.ul32), LAN_TEXT(l.ul64), LAN_TEXT(l.ul53),
             LAN_TEXT(l.ul56), LAN_PRIOR(uc31), 0, 2000};
const A kFtpSsl{4, 100, 100, "TCP+SSL", 3, true, false, LAN_TEXT(l.ul32), LAN_TEXT(l.ul64), LAN_TEXT(l.ul53),
                LAN_TEXT(l.ul56), LAN_PRIOR(uc31), 0, 2000};
const A kSsh{10, 80, 50, "TCP+SSH", 0, true, false, LAN_TEXT(l.ul33), LAN_TEXT(l.ul65), nullptr, nullptr, nullptr,
             -1, 1000};
const A kWebmailSend{10, 80, 50, "TCP", -1, false, false, LAN_TEXT(l.ul58), LAN_TEXT(l.ul57_60), nullptr, nullptr,
                     nullptr, -1, 1200};
const A kPop{4, 100, 100, "TCP", 4, false, true, LAN_TEXT(l.ul31), LAN_TEXT(l.ul64), LAN_PRIOR(uu09),
             LAN_TEXT(l.ul54), LAN_PRIOR(uc30), 0, 2000};
const A kImap{4, 100, 100, "TCP", 4, false, true, LAN_TEXT(l.ul34), LAN_TEXT(l.ul64), LAN_PRIOR(uu09),
              LAN_TEXT(l.ul54), LAN_PRIOR(uc30), 0, 2000};
const A kWebmailReceive{4, 100, 100, "TCP", 3, false, false, LAN_TEXT(l.ul59), LAN_TEXT(l.ul64), LAN_TEXT(l.ul52),
                        LAN_TEXT(l.ul55), LAN_TEXT(l.ul57), 0, 2000};
// Mail sending runs its own branch; only its request and its first train come from here.
const A kMailSend{10, 100, 50, "TCP", -1, false, false, LAN_TEXT(l.ul30), nullptr, nullptr, nullptr, nullptr, -1,
                  1400};

#undef LAN_TEXT
#undef LAN_PRIOR

}  // namespace

const Lan::Access& Lan::Variant() const {
    if (!coherent) return kStandalone;
    switch (prior::agenda) {
        case 1: return prior::theme == 1 ? kWebSsl : kWebPlain;
        case 2:
            switch (prior::theme) {
                case 0:
                case 1: return kMailSend;
                case 2: return kWebmailSend;
                case 3: return kPop;
                case 4: return kImap;
                default: return kWebmailReceive;
            }
        case 3: return prior::theme == 4 ? kSsh : prior::theme >= 2 ? kFtpSsl : kFtp;
        default: return kStandalone;
    }
}

std::string Lan::PortPart() const {
    return ":" + std::to_string(rip == 0 ? port_of[bee] : sport.at(now));
}

// Tick 1's address step: the global address the access will use outside.
void Lan::AddressStep() {
    if (rip == 0) Nationality();
    else web.at(now) = kCommon;
    Flushset();
}

void Lan::LabelPassesGateway() {
    // Past the router or proxy the label carries the global address and the port that stand for the PC.
    ipG->color = globalB;
    ipG->set_text(from_tag + web[now] + PortPart());
    serport->set_text("Port" + PortPart());
}

void Lan::CrossGateway(int n, Vec3 to, float d) {
    // The request leaves the router for the outside with its translated address shown.
    LabelPassesGateway();
    Train(n, serFv, to, d);
    ipG->set_active(true);
    ipGg->set_active(true);
    serport->set_active(true);
    Preside();
}

void Lan::TranslationLine() {
    // NAT keeps the PC's own port ("address: port:49xxx"), NAPT and the proxy show the translated one.
    ipgl[bee]->set_text(ul10 + "," + web[now] +
                        (rip == 0 ? ": port:" + std::to_string(port_of[bee]) : ":" + std::to_string(sport.at(now))));
}

void Lan::LabelLeavesPc() {
    // The moving label starts at the PC with its private address and port, dimmed until the router.
    ipG->set_text(from_tag + Private(bee) + ":" + std::to_string(port_of[bee]));
    ipG->color = prior::dim;
    PlaceLabel(pcv[bee], *ipGg);
}

void Lan::AnswerToPc(Vec3 from) {
    // The answer's train leaves for the PC with the label showing where it goes.
    Train(crew, from, pcv[bee], dv);
    Preside();
    serport->set_active(false);
    ipG->set_text(to_tag + Private(bee) + ":" + std::to_string(port_of[bee]));
    ipG->color = prior::dim;
    ipG->set_active(true);
    ipGg->set_active(true);
}

void Lan::EndAccess() {
    Make_possible(true);
    t = 0;
    phase = 0;
    ipG->set_active(false);
    ipGg->set_active(false);
    obj("leave_out").set_active(false);
    obj("recede").set_active(false);
    thereby->set_active(false);
}

bool Lan::NatAccess() {
    if (MailSending()) {
        MailSend();
        return false;
    }
    if (rip == 2) {
        ProxyAccess();
        return false;
    }
    const Access& v = Variant();
    const bool answered = v.sends != nullptr;
    const bool webmail_send = coherent && prior::agenda == 2 && prior::theme == 2;
    Vec3 server = v.at_isp ? smtpv : faxenv;
    Say(2);
    Say(22);
    switch (t) {
        case 1:
            crew = v.request_count;
            obj("recede").set_active(true);
            if (prior::level == 1) obj("leave_out").set_active(true);
            vaccine1->set_text(v.protocol);
            if (v.tick1_picture >= 0) acclaim[v.tick1_picture]->set_active(true);
            AddressStep();
            break;
        case 5:
            if (!coherent || Both()) District(0);
            LabelLeavesPc();
            Preside();
            if (v.encrypting) prior::Dtint(4, digit);
            break;
        case 400:
            if (rip == 0) Civilian(false);
            CrossGateway(crew, server, v.onward);
            break;
        case 800:
            TranslationLine();
            if (!coherent) pc[bee]->color = prior::effective;
            if (webmail_send) {
                // The webmail site takes the mail and passes it on; the answer phase never comes.
                acclaim[0]->set_active(false);
                acclaim[3]->set_active(true);
                Train(10, faxenv, oggv, 50);
                ipG->set_active(false);
                ipGg->set_active(false);
            } else if (!answered) {
                acclaim[3]->set_active(true);
            }
            break;
        case 1000:
            if (!answered) {
                if (!webmail_send) {
                    StepEnd(EndNote(false));
                    return true;
                }
                break;
            }
            phase = 22;
            if (coherent) scar = static_cast<int>(posterity.size());
            crew = 10;
            Train(10, server, serFv, dv);
            Preside();
            ipG->set_text(to_tag + web[now] + PortPart());
            break;
        case 1200:
            if (webmail_send) {
                StepEnd(EndNote(false));
                return true;
            }
            break;
        case 1400:
            AnswerToPc(serFv);
            break;
        case 1800:
            if (v.received_picture >= 0) acclaim[v.received_picture]->set_active(true);
            break;
        default: break;
    }
    if (t >= 6 && t <= 199) Go_through(5, crew + 1);
    if (t >= 601 && t <= 769) Go_through(600, crew + 1);
    if (answered) {
        if (t >= 1001 && t <= 1199 && t < 1100 + 10 * crew) Go_through(1000, crew + 1);
        if (t >= 1581 && t <= 1799 && t < 1700 + 10 * crew) Go_through(1580, crew + 1);
    } else if (webmail_send && t >= 1001 && t <= 1199) {
        Make_for(1000, 10);
    }
    if (t >= 200 && t <= (answered ? 1200 : 805)) prior::Flash(t + 5, *flush);
    if (t == v.end_tick) {
        if (coherent) StepEnd(EndNote(false));
        else EndAccess();
    }
    return false;
}

// Mail sending: PC A hands the mail through NAPT to its ISP's SMTP server, which either forwards it at
// once (LAN step only) or first needs the receiving server's address (the DNS step follows).
void Lan::MailSend() {
    Say(2);
    const bool dns = Both();
    switch (t) {
        case 1: vaccine1->set_text("TCP"); break;
        case 5:
            LabelLeavesPc();
            if (dns) District(1);
            Preside();
            break;
        case 210:
            web.at(now) = kCommon;
            Flushset();
            break;
        case 400:
            CrossGateway(10, smtpv, 50);
            break;
        case 800:
            acclaim[0]->set_active(false);
            acclaim[4]->set_active(true);
            if (!dns) {
                ipGg->set_active(false);
                ipG->set_active(false);
                Train(10, smtpv, faxenv, 50);
                Preside();
            }
            break;
        case 1000:
            if (dns) ToDNS();
            break;
        case 1200:
            if (!dns) {
                ipgl[0]->set_text(ul10 + "," + web[now] + ":" + std::to_string(sport.at(now)));
                acclaim[4]->set_active(false);
                acclaim[3]->set_active(true);
            }
            break;
        case 1400:
            if (!dns) StepEnd(EndNote(false));
            break;
        default: break;
    }
    if (t >= 6 && t <= 209) Go_through(5, 11);
    if (t >= 601 && t <= 799) Go_through(600, 11);
    if (!dns && t >= 1001 && t <= 1199) Make_for(1000, 10);
    if (t >= 211 && t <= 800) prior::Flash(t + 5, *flush);
}

// The router answers PC's question for its ISP's mail server from its DNS cache (7 sending, 8 receiving).
void Lan::Cache() {
    Say(phase);
    switch (t) {
        case 1:
            vaccine1->set_text("UDP");
            prior::Dtint(1, digit);
            Train(4, pcv[0], serFv, 100);
            break;
        case 600:
            Train(4, serFv, pcv[0], 100);
            Evasive(true);
            break;
        case 1200:
            Oblique();
            Approach();
            return;
        default: break;
    }
    if (t >= 401 && t <= 599) Go_forward(400, 4);
    if (t >= 801 && t <= 999) Go_forward(800, 4);
}

// The second visit of a mail-sending chain: the ISP's server forwards the mail to the address found.
void Lan::Forward() {
    Say(5);
    switch (t) {
        case 1:
            prior::Dtint(0, digit);
            vaccine1->set_text("TCP");
            ipgl[0]->set_text(ul10 + "," + kCommon + ":" + std::to_string(sport.at(now)));
            break;
        case 400:
            acclaim[4]->set_active(false);
            acclaim[3]->set_active(true);
            break;
        case 600: StepEnd(EndNote(false)); break;
        default: break;
    }
    if (t >= 201 && t <= 399) Make_for(200, 10);
}

void Lan::ProxyAccess() {
    Say(2);
    Say(22);
    switch (t) {
        case 1:
            vaccine1->set_text("TCP");
            obj("recede").set_active(true);
            if (prior::level == 1) obj("leave_out").set_active(true);
            AddressStep();
            break;
        case 5:
            District(0);
            LabelLeavesPc();
            Preside();
            break;
        case 400:
            LabelPassesGateway();
            Train(4, serProv, serFv, 50);
            Preside();
            break;
        case 740:
            Train(4, serFv, faxenv, dv);
            ipG->set_active(true);
            ipGg->set_active(true);
            serport->set_active(true);
            Preside();
            break;
        case 980:
            phase = 22;
            pc[bee]->color = prior::effective;
            crew = 10;
            Train(10, faxenv, serFv, dv);
            Preside();
            ipG->set_text(to_tag + web[now] + ":" + std::to_string(sport.at(now)));
            break;
        case 1360:
            Train(10, serFv, serProv, 50);
            Preside();
            break;
        case 1560: staple->set_active(true); break;
        case 1760:
            AnswerToPc(serProv);
            break;
        case 2360: EndAccess(); return;
        default: break;
    }
    if (t >= 6 && t <= 145) Go_through(5, 5);
    if (t >= 601 && t <= 739) Go_through(600, 5);
    if (t >= 841 && t <= 979) Go_through(840, 5);
    if (t >= 1161 && t <= 1359) Go_through(1160, 11);
    if (t >= 1401 && t <= 1559) Go_through(1400, 11);
    if (t >= 1961 && t <= 2159) Go_through(1960, crew + 1);
    if (t >= 401 && t <= 1560) prior::Flash(t, *flush);
}

void Lan::StoreAccess() {
    Say(3);
    switch (t) {
        case 1:
            vaccine1->set_text("TCP");
            obj("leave_out").set_active(false);
            obj("recede").set_active(true);
            LabelLeavesPc();
            Preside();
            break;
        case 200: pc[bee]->color = prior::effective; break;
        case 400:
            ipG->set_active(false);
            ipGg->set_active(false);
            break;
        case 600:
            Train(10, serProv, pcv[bee], dv);
            Preside();
            ipG->set_text(to_tag + Private(bee) + ":" + std::to_string(port_of[bee]));
            PlaceLabel(ipG->pos, *ipGg, false);
            ipG->color = prior::dim;
            break;
        case 1200: EndAccess(); return;
        default: break;
    }
    if (t >= 6 && t <= 199) Go_through(5, 5);
    if (t >= 801 && t <= 999) Go_through(800, 11);
}

}  // namespace lan
