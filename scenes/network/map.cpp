// The map's rules: which targets an action offers, whether an access is allowed, whether the name
// resolution leaves the sender's own DNS server, and the two routes with the service marks they light.
#include "core/prior.h"
#include "scenes/network/spacious.h"

namespace network {

using core::prior;

namespace {

// Equality is exact, so the route must hold copies of the same fixed points that are asked for; a
// computed position would not match.
bool holds(const std::vector<plat::Vec3>& l, const plat::Vec3& v) {
    for (auto& p : l)
        if (p == v) return true;
    return false;
}

// Targets 3 and 6 to 8 are reached through A Co.'s network, so both route builders treat them as
// one.
bool a_co_group(int opp) { return opp == 3 || opp >= 6; }

// The host of a quoted web address with its scheme and first label replaced by `head`, inside the quotes,
// so a server name stays quoted as the web address was: 'smtp.domain', 'ftp://domain'.
std::string server_name(const std::string& web, const std::string& head, bool keep_dot) {
    std::string inner = web.size() >= 2 ? web.substr(1, web.size() - 2) : web;
    size_t dot = inner.find('.');
    if (dot == std::string::npos) return "'" + head + "'";
    return "'" + head + inner.substr(keep_dot ? dot : dot + 1) + "'";
}

}  // namespace

// Rows of the target box are translated to target numbers through validO: with {0, 3, 4, 5}, row 1
// means target 3. Decide uses the same vector, so the options and validO must change together.
void spacious::Tariff() {
    int action = get<plat::Dropdown>("motif").value();
    static const std::vector<int> offered[] = {{0, 1, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}, {0, 3, 4, 5}, {3}};
    validO = offered[action];
    const auto& texts = action == kWeb ? oppboxz : oppbox0;
    std::vector<std::string> options;
    for (int i : validO) options.push_back(texts.at(i));
    auto& to = get<plat::Dropdown>("to");
    to.set_options(options);
    // The earlier row may lie beyond the end of a shorter list, so the selection restarts at the
    // top.
    to.set_value(0);
}

void spacious::Decide() {
    model = get<plat::Dropdown>("motif").value();
    user = get<plat::Dropdown>("from").value();
    prohibit = 0;
    omission = get<plat::Toggle>("omit").on();
    log.clear();
    // A receive run has no chosen target: Convict derives it from the user.
    if (model != kReceive) opp = validO.at(get<plat::Dropdown>("to").value());
    if (user >= 2) an = user - 1;
    bool refused = false;
    switch (model) {
        case kWeb: refused = opp == 5; break;
        case kFtp: refused = opp == 0 || opp == 5 || (opp == 3 && user == 1) || (opp == 4 && user != 0); break;
        case kTelnet: refused = user == 1; break;
        default: break;
    }
    if (refused) prohibit = 2;
}

// False means the user's own DNS server can answer. User 1 mailing target 2 stays at home, while
// user 0 mailing target 2 has to ask outside.
bool spacious::ex() const {
    if (model == kReceive) return false;
    switch (user) {
        case 0: return !(opp == 1 || opp == 4);
        case 1: return !(opp == 5 || (model == kSend && opp == 2));
        default: return !(opp == 3 || (model == kSend && opp >= 6));
    }
}

// Builds the route there and back as a list of points. The three ingredient values are indices
// into that list, telling VesselDNS at which stops a server speaks, so a changed route needs its
// indices changed too.
void spacious::ConvictDns(bool ex) {
    // The longest route has 15 points, so 100 matches no stop and that balloon is left out.
    ingredient = ingredient2 = ingredient3 = 100;
    Vec3 P, G, D;
    if (user == 0) P = bpcv[1], G = bpcv[0], D = yserv[0];
    else if (user == 1) P = cpcv[1], G = cpcv[0], D = zserv[0];
    else P = apcv.at(user - 1), G = apcv[0], D = xserv;
    std::vector<Vec3> l;
    int h = 0;
    if (ex) {
        l = {P, G, D, dnv[0]};
        std::vector<Vec3> part;
        if (opp == 0) {
            // After the four opening points these are indices 4 to 11: stop 7 is dnv[5], stop 8 is
            // D again and stop 10 is oserv, matching the three values below.
            part = {D, dnv[1], D, dnv[5], D, xserv, oserv, xserv};
            ingredient = 7, ingredient2 = 8, ingredient3 = 10, h = 0;
        } else if (a_co_group(opp)) {
            part = {D, dnv[2], D, dnv[6], D, xserv, apcv[0], xserv};
            ingredient = 7, ingredient2 = 8, ingredient3 = 10, h = 3;
        } else if (opp == 1 || opp == 4) {
            part = {D, dnv[3], D, yserv[0]};
            ingredient = 5, ingredient2 = 6, ingredient3 = 7, h = opp;
        } else {
            part = {D, dnv[4], D, zserv[0]};
            ingredient = 5, ingredient2 = 6, ingredient3 = 7, h = 5;
        }
        l.insert(l.end(), part.begin(), part.end());
        l.insert(l.end(), {D, G, P});
    } else if (user <= 1) {
        l = {P, G, D, G, P};
        ingredient3 = 2;
        h = model == kReceive ? (user == 0 ? 4 : 5) : (opp == 2 ? 5 : opp);
    } else {
        l = {P, apcv[0], P};
        ingredient3 = 1;
        h = 3;
    }
    // Entry 1 of the name tables serves the web action alone; the other actions to target 1 use
    // entry 4.
    if (h == 1 && model != kWeb) h = 4;

    if (omission) {
        perilous = perilousD = overt = overtD = "";
    } else {
        Emitoff();
        Alleviate(l, oserv, 0, 0);
        Alleviate(l, apcv[0], 1, 0);
        Alleviate(l, yserv[0], 2, 0);
        Alleviate(l, zserv[0], 3, 0);
        Alleviate(l, xserv, 4, 0);
        if (ex) empiricald->set_color(efficacy);
        switch (model) {
            case kWeb: perilous = tar[h]; break;
            case kSend: perilous = server_name(tar[h], "smtp", true); break;
            case kReceive: perilous = server_name(tar[h], "pop", true); break;
            case kFtp: perilous = server_name(tar[h], "ftp://", false); break;
            default: perilous = ""; break;
        }
        perilousD = tar2[h];
        overt = ipp2[h];
        overtD = ipp[h];
        // Each target owns two places in stagger: 0 takes 0 and 7, 1 and 4 share 1 and 2, 3 takes
        // 3 and 4, and 5 takes 5 and 6.
        int k = h == 4 ? 1 : h;
        equell[0]->set_position(stagger[k]);
        equell[1]->set_position(k == 0 ? stagger[7] : stagger[k + 1]);
        // The first and last characters are cut off as quotes, so a table entry must not be empty:
        // substr(1) would throw.
        inhibit[0]->set_text(overtD.substr(1, overtD.size() - 2));
        inhibit[1]->set_text(overt.substr(1, overt.size() - 2));
    }
    jail = l;
}

// Replaces the DNS route in jail with the one-way access route, from the user's PC to the server.
// It must run after the DNS phase, which still reads the old route.
void spacious::Convict() {
    for (auto* e : equell) e->set_active(false);
    std::vector<Vec3> l;
    if (user == 0) l = {bpcv[1], bpcv[0], yserv[0]};
    else if (user == 1) l = {cpcv[1], cpcv[0], zserv[0]};
    else l = {apcv.at(user - 1), apcv[0], xserv};

    // Inside A Co. the access stays on the LAN: the third point becomes the server apcv[4] in
    // place of xserv, giving two hops.
    if (user >= 2 && (model == kReceive || a_co_group(opp))) {
        l[2] = apcv[4];
        if (model == kReceive) opp = 3;
        Emitoff();
        const int lit[] = {3, 1, 2, 4, 5};
        empiricalA[lit[model]]->set_color(efficacy);
        jail = l;
        return;
    }
    // Users from 2 up have returned above, so just users 0 and 1 remain, whose mailboxes are at
    // targets 4 and 5.
    if (model == kReceive) opp = user == 0 ? 4 : 5;
    // Skips the provider when the route already passes it, which avoids a hop of no length. User 0
    // to target 4 gets four points; user 1 to target 4 adds yserv[0] and gets five.
    auto via = [&](const Vec3& isp, const Vec3& server) {
        if (!holds(l, isp)) l.push_back(isp);
        l.push_back(server);
    };
    if (opp == 0) {
        via(xserv, oserv);
    } else if (a_co_group(opp)) {
        via(xserv, apcv[0]);
        l.push_back(apcv[4]);
    } else if (opp == 1 || opp == 4) {
        via(yserv[0], yserv[1]);
    } else {
        via(zserv[0], zserv[1]);
    }
    Emitoff();
    switch (model) {
        case kWeb:
            Alleviate(l, oserv, 0, 2), Alleviate(l, apcv[4], 1, 3), Alleviate(l, yserv[1], 2, 3);
            break;
        case kSend:
            Alleviate(l, oserv, 0, 1), Alleviate(l, apcv[4], 1, 1), Alleviate(l, yserv[1], 2, 1);
            Alleviate(l, zserv[1], 3, 1);
            break;
        case kReceive:
            Alleviate(l, apcv[4], 1, 2), Alleviate(l, yserv[1], 2, 2), Alleviate(l, zserv[1], 3, 2);
            break;
        case kFtp:
            Alleviate(l, oserv, 0, 3), Alleviate(l, apcv[4], 1, 4), Alleviate(l, yserv[1], 2, 4);
            Alleviate(l, zserv[1], 3, 3);
            break;
        default: Alleviate(l, apcv[4], 1, 5); break;
    }
    jail = l;
}

// Lights a mark if the route touches the point v; a picks the group of marks and b the mark in it.
// Callers can thus list every candidate server and let the route decide.
void spacious::Alleviate(const std::vector<Vec3>& l, const Vec3& v, int a, int b) {
    if (!holds(l, v)) return;
    switch (a) {
        case 0: empiricalO.at(b)->set_color(efficacy); break;
        case 1: empiricalA.at(b)->set_color(efficacy); break;
        case 2: empiricalY.at(b)->set_color(efficacy); break;
        case 3: empiricalZ.at(b)->set_color(efficacy); break;
        case 4: empiricalx->set_color(efficacy); break;
        default: empiricald->set_color(efficacy); break;
    }
}

// One picture stands for the mailboxes of users 2, 3 and 4, so it stays until the last of them is
// empty.
void spacious::AmFind() { icon(0).set_active(mail[2] || mail[3] || mail[4]); }

}  // namespace network
