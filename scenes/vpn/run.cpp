// The run: the option lists, Execute with its refusal, the route, three passes of hops, the header
// each company router adds or removes, and the balloon with its log line.
#include "core/prior.h"
#include "platform/runtime.h"
#include "scenes/vpn/vpn.h"

namespace vpn {

using core::prior;

namespace {

// Positions come from the same picture fields, so equal ones are the same point.
bool Same(const plat::Vec3& a, const plat::Vec3& b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 1e-10f;
}

// The index in the speakers' names that option `v` of list `list` stands for; `keep` for no such option.
int NameAt(const std::vector<std::vector<int>>& lists, size_t list, int v, int keep) {
    if (list >= lists.size() || v < 0 || v >= static_cast<int>(lists[list].size())) return keep;
    return lists[list][static_cast<size_t>(v)];
}

}  // namespace

void vpn::AlterM() {
    auto& motif = get<plat::Dropdown>("motif");
    get<plat::Dropdown>("from").set_options(liM.at(motif.value()));
    get<plat::Label>("annotation").set_text(umx.at(motif.value()));
    Alter();
}

size_t vpn::TargetList() {
    int kind = get<plat::Dropdown>("motif").value();
    // A source index past a shorter list has already moved to its last entry: the list follows it.
    int from = get<plat::Dropdown>("from").value();
    return kind == 1 ? (from <= 1 ? 3 : 4) : (from == 0 ? 0 : from <= 2 ? 1 : 2);
}

void vpn::Alter() {
    auto& to = get<plat::Dropdown>("to");
    to.set_options(li.at(TargetList()));
    to.set_value(0);
}

void vpn::Ratify() {
    Mortgage([&] {
        log.clear();
        first = false;
        obj("elect").set_active(false);
        Banner(false);
        ResetStage();
        auto& motif = get<plat::Dropdown>("motif");
        auto& from = get<plat::Dropdown>("from");
        auto& to = get<plat::Dropdown>("to");
        model = motif.value();
        // The choices are read by place, not by caption: names alike (or empty, from damaged texts) would
        // stand for the wrong speaker.
        opp = NameAt(li_at, TargetList(), to.value(), opp);
        // The sources are numbered by their place among the names the kinds offer: names 0 and 3 to 6.
        const int source = NameAt(liM_at, static_cast<size_t>(model), from.value(), -1);
        if (source >= 0) user = source == 0 ? 0 : source - 2;
        if (user == 1 || user == 2) an = user;
        if (user == 3 || user == 4) kn = user - 2;
        userz = from.value();
        oppz = to.value();
        obj("circuit").set_active(model == 1);
        obj("cir2").set_active(model == 1);
        if (model == 0 && opp == 0) {
            Rally(3, uv31);
            enabled = false;
            obj("standstill").set_active(false);
            t = 0;
            get<plat::Label>("tj").set_text("0");
            first = true;
        } else {
            Run();
        }
        scrap = true;
        get<plat::Label>("subject").set_text(motif.options().at(model));
    });
}

void vpn::Convict() {
    jail.clear();
    if (model == 0 && user == 0) {
        jail = {bpcv[1], bpcv[0], yserv};
    } else if (user == 1 || user == 2) {
        jail = {apcv.at(user), apcv[0]};
        if (model == 0) jail.push_back(xserv);
    } else {
        jail = {kpcv.at(user - 2), kpcv[0]};
        if (model == 0) jail.push_back(vserv);
    }
    auto holds = [&](const Vec3& v) {
        for (auto& j : jail)
            if (Same(j, v)) return true;
        return false;
    };
    if (opp == 1 || opp == 3 || opp == 4) {
        if (model == 0 && !holds(xserv)) jail.push_back(xserv);
        jail.push_back(apcv[0]);
        jail.push_back(opp == 1 ? apcv[3] : opp == 3 ? apcv[1] : apcv[2]);
    } else if (opp >= 5 && opp <= 7) {
        if (model == 0 && !holds(vserv)) jail.push_back(vserv);
        jail.push_back(kpcv[0]);
        jail.push_back(opp == 5 ? kpcv[1] : opp == 6 ? kpcv[2] : kpcv[3]);
    }
}

void vpn::Timeline() {
    if (t == 0) {
        Tint();
        num = 4;
        Convict();
        end = 300 * (static_cast<int>(jail.size()) - 1);
    }
    std::string client = MrBOverInternet() ? uv36 : "";
    if (t >= 1 && t <= end - 1) VesselA(0, true);
    if (t == end) Rally(0, client + uv25);
    if (t >= end + 200 && t <= 2 * end + 199) {
        num = 10;
        VesselA(end + 200, false);
    }
    if (t >= 2 * end + 200 && t <= 3 * end + 199) VesselA(2 * end + 200, false);
    if (t == 3 * end + 200) {
        Rally(0, client + prior::uc28);
        enabled = false;
        obj("standstill").set_active(false);
    }
}

void vpn::VesselA(int tt, bool b) {
    int hops = static_cast<int>(jail.size()) - 1;
    int whole = 300 * hops, half = 150 * hops;
    if (t < tt + half) {
        if (t == tt + 1) {
            if (MrBOverInternet()) {
                prior::Dtint(4, {digit.begin(), digit.end()});
                get<plat::Label>("vaccine1").set_text("TCP+IPsec");
                Rally(0, b ? uv35 : tt + 1 == end + 201 ? uv34 : uv44);
            } else {
                Rally(0, b ? uv22 : uv26);
            }
        }
        int c = (t - tt) / 150;
        Canal(tt + 1 + 150 * c, jail.at(c), jail.at(c + 1), 50, num, "");
    } else if (t == tt + half) {
        Rally(1, uv27);
        if (!b) num = 10;
    } else if (t < tt + whole) {
        int k = (whole - (t - tt) - 1) / 150;
        Canal(t + 1 - (t - tt) % 150, jail.at(k + 1), jail.at(k), 50, num, "");
    }
}

void vpn::Canal(int tt, Vec3 fo, Vec3 la, float dv, int n, const std::string& me) {
    if (t == tt) {
        std::string message = me;
        auto own_lan = [&](const std::array<Vec3, 4>& company) {
            return Same(la, company[1]) || Same(la, company[2]) || Same(la, company[3]);
        };
        const std::array<Vec3, 4>* company = Same(fo, apcv[0]) ? &apcv : Same(fo, kpcv[0]) ? &kpcv : nullptr;
        if (company) {
            bool removing = own_lan(*company);
            if (model == 1) {
                MPLS = !removing;
                message = removing ? uv10 : uv11;
            } else {
                message = removing ? uv33 : uv32;
                get<plat::Label>("vaccine1").set_text(removing ? "TCP" : "TCP+IPsec");
            }
            prior::Dtint(removing ? 0 : 4, {digit.begin(), digit.end()});
        }
        if (!message.empty()) Rally(2, message, fo);
        train->Set(n, fo, la, n == 4 && MPLS ? 100 : dv);
    } else if (t > tt && t <= tt + 199) {
        Go_forward(static_cast<float>(tt), n);
    }
}

void vpn::Go_forward(float a, int v) {
    train->Move(t, a, v, core::MoveHide);
    if (MPLS) codebits.Follow(*train);
}

vpn::Speaker vpn::SpeakerAt(int a, const Vec3& vj) const {
    if (a == 0 || a == 3) {
        const Speaker by_source[] = {Speaker::MrB, Speaker::PC1A, Speaker::PC2A, Speaker::PC1K, Speaker::Other};
        return by_source[user];
    }
    if (a == 1) {
        switch (opp) {
            case 0: return Speaker::MrB;
            case 3: return Speaker::PC1A;
            case 4: return Speaker::PC2A;
            case 5: return Speaker::PC1K;
            default: return Speaker::Other;
        }
    }
    return Same(vj, kpcv[0]) ? Speaker::KRouter : Speaker::Other;
}

void vpn::Rally(int a, std::string s, Vec3 vj) {
    if (prior::judicial == 1) s = NoBlanks(s);
    get<plat::Label>("note").set_text(s);
    std::string prefix;
    Vec3 at;
    switch (a) {
        case 0:
            prefix = userbox2.at(user) + " : ";
            at = userbox2v.at(user);
            break;
        case 1:
            prefix = oppbox2.at(opp) + " : ";
            at = oppbox2v.at(opp);
            break;
        case 2:
            if (Same(vj, kpcv[0])) prefix = uv37 + " : ";
            else if (Same(vj, apcv[0])) prefix = uv38 + " : ";
            at = vj;
            break;
        default: at = userbox2v.at(user); break;
    }
    struct Place {
        int tail;
        float dx, dy;
    };
    const Place places[] = {{3, 480, 0}, {4, -420, 0}, {2, -170, 300}, {0, 170, 300}, {0, 204, 300}, {1, 0, 300}};
    const Place& p = places[static_cast<int>(SpeakerAt(a, vj))];
    const float u = prior::toil;
    Vec3 place{at.x + p.dx * u, at.y + p.dy * u, 0};
    int tail = p.tail;
    // Where the balloon's side is taken, it takes the free one: a PC of A Co. speaks from above as the other
    // devices do, a balloon set off to one side stands off to the other with the other slanted tail.
    const Place& over = places[static_cast<int>(Speaker::Other)];
    const Vec3 other = p.dy == 0 ? Vec3{at.x + over.dx * u, at.y + over.dy * u, 0} : Vec3{at.x - p.dx * u, place.y, 0};
    if (p.dx != 0) {
        const auto& b = obj("thereby");
        if (core::roomiest({place, other}, b.w * b.scale.x, b.h * b.scale.y, shown) == 1)
            place = other, tail = p.dy == 0 ? over.tail : 2 - p.tail;
    }
    // The tail slides along the balloon's edge until it points at the speaker.
    balloon->place(place, at, runtime().platform.screen, 10 * u);
    obj("thereby").set_active(true);
    Upside_down(tail);
    log.push_back(prefix + s);
}

void vpn::Upside_down(int a) {
    if (a < 0) a = 0;
    for (int i = 0; i < static_cast<int>(upside.size()); ++i) upside[i]->set_active(i == a);
}

void vpn::Tint() {
    plat::Image* source = user == 0 ? bpc[1] : user <= 2 ? apc.at(an) : kpc.at(kn);
    source->set_color(prior::effective);
    plat::Image* const dest[] = {bpc[1], apc[3], nullptr, apc[1], apc[2], kpc[1], kpc[2], kpc[3]};
    if (plat::Image* d = dest[opp]) d->set_color({1, 0.92f, 0.016f, 1});
}

}  // namespace vpn
