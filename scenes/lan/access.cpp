// A PC's request through the router (NAT, NAPT) or the proxy to the outside site and the answer back,
// and the proxy's answer from its stored copy.
#include "scenes/lan/lan.h"

namespace lan {

using core::prior;

namespace {
const char* const kCommon = "160.16.191.152";
}

const Lan::Access& Lan::Variant() const {
    // The standalone lesson's row; the chain steps add theirs here, chosen by prior::agenda and prior::theme.
    static const Access standalone{
        4,
        100,
        100,
        "TCP",
        -1,
        false,
        false,
        [](const Lan&) -> const std::string& { return prior::up0; },
        [](const Lan& l) -> const std::string& { return l.ul64; },
        [](const Lan& l) -> const std::string& { return l.ul11; },
        [](const Lan& l) -> const std::string& { return l.ul14; },
        [](const Lan&) -> const std::string& { return prior::upa5; },
        -1,
        2000,
        -1,
    };
    return standalone;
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
    // A mail-sending chain step takes its own branch here once the chain mode exists.
    if (rip == 2) {
        ProxyAccess();
        return false;
    }
    const Access& v = Variant();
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
            if (!coherent || prior::microbe == 3) District(0);
            ipG->set_text("from:" + Private(bee) + ":" + std::to_string(port_of[bee]));
            ipG->color = prior::dim;
            PlaceLabel(pcv[bee], *ipGg);
            Preside();
            if (v.encrypting) prior::Dtint(4, digit);
            break;
        case 400:
            if (rip == 0) Civilian(false);
            ipG->color = globalB;
            ipG->set_text("from:" + web[now] + PortPart());
            serport->set_text("Port" + PortPart());
            Train(crew, serFv, server, v.onward);
            ipG->set_active(true);
            ipGg->set_active(true);
            serport->set_active(true);
            Preside();
            break;
        case 800:
            ipgl[bee]->set_text(ul10 + "," +
                                (rip == 0 ? web[now] + ": " + pcport[bee]->text()
                                          : web[now] + ":" + std::to_string(sport.at(now))));
            if (!coherent) pc[bee]->color = prior::effective;
            break;
        case 1000:
            phase = 22;
            if (coherent) scar = static_cast<int>(posterity.size());
            crew = 10;
            Train(10, server, serFv, dv);
            Preside();
            ipG->set_text("to:" + web[now] + PortPart());
            break;
        case 1400:
            Train(crew, serFv, pcv[bee], dv);
            Preside();
            serport->set_active(false);
            ipG->set_text("to:" + Private(bee) + ":" + std::to_string(port_of[bee]));
            ipG->color = prior::dim;
            ipG->set_active(true);
            ipGg->set_active(true);
            break;
        case 1800:
            if (v.received_picture >= 0) acclaim[v.received_picture]->set_active(true);
            break;
        default: break;
    }
    if (t >= 6 && t <= 199) Go_through(5, crew + 1);
    if (t >= 601 && t <= 769) Go_through(600, crew + 1);
    if (t >= 1001 && t <= 1199 && t < 1100 + 10 * crew) Go_through(1000, crew + 1);
    if (t >= 1581 && t <= 1799 && t < 1700 + 10 * crew) Go_through(1580, crew + 1);
    if (t >= 200 && t <= 1200) prior::Flash(t + 5, *flush);
    if (t == v.end_tick) {
        // A chain step ends here with its note once the chain mode exists.
        EndAccess();
    }
    return false;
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
            ipG->set_text("from:" + Private(bee) + ":" + std::to_string(port_of[bee]));
            ipG->color = prior::dim;
            PlaceLabel(pcv[bee], *ipGg);
            Preside();
            break;
        case 400:
            ipG->color = globalB;
            ipG->set_text("from:" + web[now] + ":" + std::to_string(sport.at(now)));
            serport->set_text("Port:" + std::to_string(sport.at(now)));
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
            ipG->set_text("to:" + web[now] + ":" + std::to_string(sport.at(now)));
            break;
        case 1360:
            Train(10, serFv, serProv, 50);
            Preside();
            break;
        case 1560: staple->set_active(true); break;
        case 1760:
            Train(crew, serProv, pcv[bee], dv);
            Preside();
            serport->set_active(false);
            ipG->set_text("to:" + Private(bee) + ":" + std::to_string(port_of[bee]));
            ipG->color = prior::dim;
            ipG->set_active(true);
            ipGg->set_active(true);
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
            ipG->set_text("from:" + Private(bee) + ":" + std::to_string(port_of[bee]));
            PlaceLabel(pcv[bee], *ipGg);
            ipG->color = prior::dim;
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
            ipG->set_text("to:" + Private(bee) + ":" + std::to_string(port_of[bee]));
            PlaceLabel(ipG->pos, *ipGg);
            ipG->color = prior::dim;
            break;
        case 1200: EndAccess(); return;
        default: break;
    }
    if (t >= 6 && t <= 199) Go_through(5, 5);
    if (t >= 801 && t <= 999) Go_through(800, 11);
}

}  // namespace lan
