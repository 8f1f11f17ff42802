/*
 * Prepares and resets a network map scene and handles its choice panel. The constructor binds
 * scene objects to fields, loads texts and builds the host table; start then reads device
 * positions, applies the current language and fills the choices. Acknowledgement decides on the
 * chosen access and runs it, Exposure reopens the panel with the stored choice, and Retract closes
 * it. Senders, targets, positions and host data live in parallel lists, so an index must mean the
 * same party in each list that shares it.
 */
#include "scenes/network/spacious.h"

#include <initializer_list>

#include "core/fields.h"
#include "core/prior.h"
#include "platform/runtime.h"

namespace network {

using core::fetch;
using core::prior;

namespace {

// Turns a fixed array of whatever size into the vector that Tints takes, so arrays of different
// lengths share one path.
template <size_t N>
std::vector<plat::Image*> all(const std::array<plat::Image*, N>& a) {
    return {a.begin(), a.end()};
}

// The map's labels of one kind: name[0], name[1], ... as far as the layout has them.
std::vector<plat::Label*> labels(const plat::Scene& s, const std::string& name) {
    std::vector<plat::Label*> out;
    for (int i = 0;; ++i) {
        // A missing object and one that is not a Label both end the search, so a gap in the
        // numbering hides the labels behind it.
        auto* l = dynamic_cast<plat::Label*>(s.try_obj(name + "[" + std::to_string(i) + "]"));
        if (!l) return out;
        out.push_back(l);
    }
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

spacious::spacious(plat::Runtime& rt, plat::Node& root)
    : Lesson(rt, root, Config{.base = "spacious", .contents_panel = "elect", .chapters = false}) {
    // Stays true until Acknowledgement clears it.
    first = true;
    Texts(plat::load_catalogue(prior::platform(), "us", "spacious"));
    fetch(*this, digit, "digit");
    fetch(*this, bpc, "bpc");
    fetch(*this, cpc, "cpc");
    fetch(*this, yser, "yser");
    fetch(*this, zser, "zser");
    fetch(*this, apc, "apc");
    fetch(*this, dn, "dn");
    fetch(*this, icons, "icons");
    fetch(*this, upside, "upside");
    // The balloon copies the tail pointers here, so upside has to be fetched first; before that
    // the array holds only nulls.
    balloon.emplace(obj("thereby"), std::vector<plat::Node*>{upside.begin(), upside.end()});
    fetch(*this, affirm, "affirm");
    fetch(*this, empiricalO, "empiricalO");
    fetch(*this, empiricalA, "empiricalA");
    fetch(*this, empiricalY, "empiricalY");
    fetch(*this, empiricalZ, "empiricalZ");
    fetch(*this, inhibit, "inhibit");
    for (int i = 0; i < 2; ++i) equell[i] = &obj("equell[" + std::to_string(i) + "]");
    xser = &get<plat::Image>("xser");
    oser = &get<plat::Image>("oser");
    empiricalx = &get<plat::Image>("empiricalx");
    empiricald = &get<plat::Image>("empiricald");
    contract = labels(*this, "contract");
    sv = labels(*this, "sv");
    rt_ = labels(*this, "rt");
    // These are copies of the pointers, so the groups must be bound by now; a later rebinding
    // would not reach shown.
    for (auto* group : {&bpc, &cpc, &yser, &zser}) shown.insert(shown.end(), group->begin(), group->end());
    shown.insert(shown.end(), apc.begin(), apc.end());
    shown.insert(shown.end(), dn.begin(), dn.end());
    shown.insert(shown.end(), {xser, oser, equell[0], equell[1]});
    shown.insert(shown.end(), affirm.begin(), affirm.end());
    for (auto* group : {&contract, &sv, &rt_}) shown.insert(shown.end(), group->begin(), group->end());
    HostTable();

    // The member pointer f is captured by value because the list it comes from is gone once the
    // loop ends.
    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (spacious::*)()>>{
             {"Acknowledgement", &spacious::Acknowledgement}, {"Exposure", &spacious::Exposure},
             {"Retract", &spacious::Retract}, {"Vary", &spacious::Vary}})
        on(n, [this, f] { (this->*f)(); });

    fields["model"] = core::int_field(model);
    fields["user"] = core::int_field(user);
    fields["opp"] = core::int_field(opp);
    fields["prohibit"] = core::int_field(prohibit);
    fields["omission"] = core::bool_field(omission);
    fields["num"] = core::int_field(num);
    fields["dnt"] = core::int_field(dnt);
    fields["end"] = core::int_field(end);
    fields["updown"] = core::int_field(updown);
    for (int i = 0; i < 5; ++i) {
        // Writing "true" or "1" sets the flag; other text clears it.
        fields["mail[" + std::to_string(i) + "]"] = {
            [this, i] { return std::string(mail[i] ? "true" : "false"); },
            [this, i](const std::string& v) { mail[i] = v == "true" || v == "1"; }};
    }
    // The whole array reads as one string, with "|" before each entry except the first: flags
    // 1,0,0,0,1 give "true|false|false|false|true". It has no setter; the flags are written one by
    // one through mail[i].
    fields["mail"] = {[this] {
                          std::string s;
                          for (size_t i = 0; i < mail.size(); ++i) s += (i ? "|" : "") + std::string(mail[i] ? "true" : "false");
                          return s;
                      },
                      nullptr};
}

// The example names come from the settings; the addresses are the map's own.
void spacious::HostTable() {
    const std::string faxen = prior::setting("file_host"), lan = prior::setting("lan_domain"),
                      y = prior::setting("isp_y_domain"), z = prior::setting("isp_z_domain");
    const std::string home = "www." + prior::setting("home_page_label") + "." + y;
    // Entries 0 to 5 follow the order of the first six targets in oppbox2. Entry 2 has no domain,
    // and entries 1 and 4 share one.
    const std::string domains[6] = {faxen, y, "", lan, y, z};
    for (int h = 0; h < 6; ++h) {
        tar2[h] = quoted(domains[h]);
        // Entry 1 takes the home page's address, which keeps it apart from entry 4 although both
        // lie in the same domain. Entry 2 stays a pair of quotes with nothing between them.
        tar[h] = h == 2 ? quoted("") : quoted("http://" + (h == 1 ? home : "www." + domains[h]));
    }
    ipp = {quoted("198.51.100.114"), quoted("40.120.1.50"), quoted(""), quoted("200.10.68.34"),
           quoted("40.120.1.50"), quoted("178.38.100.3")};
    // Each filled entry is the address one above its partner in ipp; entries 1 and 4 match again
    // because they share a domain.
    ipp2 = {quoted("198.51.100.115"), quoted("40.120.1.51"), quoted(""), quoted("200.10.68.35"),
            quoted("40.120.1.51"), quoted("178.38.100.4")};
}

// SPACIOUS_TEXTS also declares the members in the header, so a name added there is both declared
// and loaded. The macro passes the name as the catalogue key and the member as the target.
void spacious::Texts(const plat::Catalogue& c) {
#define SPACIOUS_APPLY_TEXT(n) c.apply(#n, n);
    SPACIOUS_TEXTS(SPACIOUS_APPLY_TEXT)
#undef SPACIOUS_APPLY_TEXT
    c.apply("umx", umx, 5);
    c.apply("us0", us0, 2);
    c.apply("us1", us1, 2);
    c.apply("fromto", fromto, 2);
}

// Must run before start hands morale, fromto and userbox2 to the controls. Without a table of its
// own for the language, the texts loaded by the constructor stay.
void spacious::Bilingual() {
    morale = {prior::uc25, prior::uc26, prior::uc27, "FTP", "Telnet"};
    if (auto c = prior::own_table("spacious")) Texts(*c);
    if (prior::scrape == prior::us && umx.size() > 1) umx[1] = prior::uc40;
    const auto& p = prior::postage;
    const std::string faxen = prior::setting("file_host"), lan = prior::setting("lan_domain"),
                      y = prior::setting("isp_y_domain"), z = prior::setting("isp_z_domain");
    const std::string home = "www." + prior::setting("home_page_label") + "." + y;
    // Same order as userbox2v: sender 2 is party 6 and stands at apcv[1].
    userbox2 = {p.at(1), p.at(2), p.at(6), p.at(7), p.at(8)};
    oppbox2 = {maker};
    for (int i = 1; i <= 8; ++i) oppbox2.push_back(p.at(i));
    // Copied before the suffixes are added, so oppbox2 keeps the bare names.
    oppbox0 = oppbox2;
    oppbox0[3] += " (" + lan + ")";
    oppbox0[4] += " (" + y + ")";
    oppbox0[5] += " (" + z + ")";
    // Taken after the three domain suffixes, so oppboxz carries them too and differs from oppbox0
    // only in entry 1.
    oppboxz = oppbox0;
    oppboxz[1] += " (" + home + ")";
    // Only the company's long name runs into its parenthesis in Chinese and Japanese.
    oppbox0[0] = oppboxz[0] = maker + (prior::judicial == 1 ? "(" : " (") + faxen + ")";
}

void spacious::ReadPositions() {
    for (int i = 0; i < 2; ++i) {
        prior::Drudgery(*zser[i], zserv[i]);
        prior::Drudgery(*yser[i], yserv[i]);
        prior::Drudgery(*bpc[i], bpcv[i]);
        prior::Drudgery(*cpc[i], cpcv[i]);
    }
    for (int i = 0; i < 5; ++i) prior::Drudgery(*apc[i], apcv[i]);
    for (int i = 0; i < 7; ++i) prior::Drudgery(*dn[i], dnv[i]);
    prior::Drudgery(*oser, oserv);
    prior::Drudgery(*xser, xserv);

    // Must keep the order of oppbox2: target 3 is party 3 at apcv[4], and target 6 is party 6 at
    // apcv[1].
    oppbox2v = {oserv, bpcv[1], cpcv[1], apcv[4], yserv[1], zserv[1], apcv[1], apcv[2], apcv[3]};
    userbox2v = {bpcv[1], cpcv[1], apcv[1], apcv[2], apcv[3]};
    Vec3 a6, a7, a8, y4;
    prior::Drudgery(*affirm[6], a6);
    prior::Drudgery(*affirm[7], a7);
    prior::Drudgery(*affirm[8], a8);
    prior::Drudgery(*empiricalY[4], y4);
    const float u = prior::toil;
    // Offsets are multiplied by u so that they follow the scale of the positions; with u = 2 the
    // first point lies 400 below oserv. Two points take x from an affirm label and y from
    // empiricalY[4]. All have z set to 0.
    stagger = {Vec3{oserv.x, oserv.y - 200 * u, 0},
               Vec3{a7.x, y4.y, 0},
               Vec3{yserv[1].x, yserv[1].y - 50 * u, 0},
               Vec3{a6.x, a6.y + 120 * u, 0},
               Vec3{apcv[4].x, apcv[4].y - 50 * u, 0},
               Vec3{a8.x, y4.y, 0},
               Vec3{zserv[1].x, zserv[1].y - 50 * u, 0},
               Vec3{oserv.x, oserv.y, 0}};
}

void spacious::start() {
    Banner(false);
    ReadPositions();
    // Cleared first so that a repeated start does not double the entries; Train is built only once
    // sa holds one Prophecy per digit.
    sa.clear();
    sa.reserve(digit.size());
    for (int i = 0; i < static_cast<int>(digit.size()); ++i) sa.emplace_back(*digit[i], i);
    train = std::make_unique<core::Train>(sa);

    enabled = false;
    obj("standstill").set_active(false);
    ResetStage();
    obj("forgive").set_active(false);
    obj("elect").set_active(true);

    Bilingual();
    get<plat::Dropdown>("motif").set_options(morale);
    get<plat::Label>("account").set_text(prior::uc24);
    get<plat::Toggle>("omit").caption = us35;
    get<plat::Label>("fromt").set_text(fromto.at(0));
    get<plat::Label>("tot").set_text(fromto.at(1));

    // Reads the motif choice, so its options must already be set, and umx needs an entry for that
    // value.
    Vary();
    omission = true;

    get<plat::Label>("articulate").set_text(prior::ucc1.at(0) + " " + prior::u18);
    obj("conduct").set_active(true);
    obj("all_the_way").set_active(false);

    for (const char* close : {"consign", "retract", "evacuate", "closeL"})
        get<plat::Button>(close).set_caption(prior::u24);
    for (const char* exec : {"carry_out", "forgive"}) get<plat::Button>(exec).set_caption(prior::uc1);
    get<plat::Label>("stipulate").set_text(aware_of);
    bribe = false;
    get<plat::Label>("pharmacy0").set_text(prior::u30);
    get<plat::Label>("vaccine0").set_text(prior::u31);

    get<plat::Dropdown>("from").set_options(userbox2);
    // Vary has already called Tariff, but the sender options were replaced since, so it runs
    // again.
    Tariff();
    Comprehension();

    prior::Agreement(contract);
    // adjourn must hold at least 15 entries, as at() throws on a shorter list.
    for (int i = 0; i < 15; ++i) affirm[i]->set_text(prior::adjourn.at(i));
    for (auto* l : sv) {
        l->set_text(prior::uc9);
        prior::Widespread(*l, 1);
    }
    for (auto* l : rt_) {
        l->set_text(prior::uc13);
        prior::Widespread(*l, 1);
    }
    Ubiquitous();
}

void spacious::Ubiquitous() {
    for (const char* n : {"annotation", "pharmacy0", "vaccine0", "note", "fromt", "tot", "prompt"})
        prior::Widespread(get<plat::Label>(n), 1);
    // For us, labels 0 to 2 get a fixed font size and 3 to 14 are handled singly; otherwise all 15
    // go in as one group.
    if (prior::scrape == prior::us) {
        for (int i = 3; i < 15; ++i) prior::Widespread(*affirm[i], 1);
        for (int i = 0; i < 3; ++i) affirm[i]->set_font_size(35);
    } else {
        prior::Widespread(std::vector<plat::Label*>(affirm.begin(), affirm.end()), 15);
    }
}

void spacious::Tints(std::vector<plat::Image*> im, plat::Color c) {
    for (auto* i : im) i->set_color(c);
}

void spacious::Incipient() {
    for (auto& f : sa) f.Extinguish();
    for (int i = 3; i <= 7; ++i) icon(i).set_active(false);
    // The icons are derived from mail, not simply switched off, so mail survives this reset. With
    // only mail[1] and mail[4] set, icons 2 and 0 show and icon 1 does not.
    icon(1).set_active(mail[0]);
    icon(2).set_active(mail[1]);
    obj("thereby").set_active(false);
    icon(0).set_active(mail[2] || mail[3] || mail[4]);
    // Only the apc image at the current an turns white; one tinted under an earlier an is not
    // reached. an must lie in 0 to 4.
    Tints({apc.at(an), bpc[1], cpc[1]}, prior::whi);
    num = 10;
    t = 0;
    prior::Dtint(0, all(digit));
    Emitoff();
    for (auto* e : equell) e->set_active(false);
}

void spacious::Vary() {
    int v = get<plat::Dropdown>("motif").value();
    get<plat::Label>("annotation").set_text(umx.at(v));
    // Receiving takes no target, so the target choice and both captions disappear for it.
    for (const char* n : {"to", "tot", "fromt"}) obj(n).set_active(v != kReceive);
    Tariff();
}

// Decide comes before Run because the run depends on its verdict, and ResetStage comes before both
// so that leftovers of the last run are gone.
void spacious::Acknowledgement() {
    Mortgage([&] {
        first = false;
        ResetStage();
        Decide();
        Run();
        obj("elect").set_active(false);
        Banner(false);
        // model has to be a valid option index here, or at() throws.
        get<plat::Label>("subject").set_text(get<plat::Dropdown>("motif").options().at(model));
        get<plat::Label>("pharmacy1").set_text(omission ? prior::Listed({"DHCP", "NAT", "DNS", prior::flu17})
                                                           : prior::Listed({"DHCP", "NAT", prior::flu17}));
        scrap = true;
    });
}

void spacious::Exposure() {
    Bruize(0);
    // The action first: its change rebuilds the target list that the target choice indexes.
    get<plat::Dropdown>("motif").set_value(model);
    get<plat::Dropdown>("from").set_value(user);
    if (model != kReceive) {
        // The dropdown counts positions in validO, not targets: with validO 0, 3, 5 and opp 5 it
        // is set to 2. If opp is not in the list, the choice stays as it is.
        for (size_t i = 0; i < validO.size(); ++i)
            if (validO[i] == opp) get<plat::Dropdown>("to").set_value(static_cast<int>(i));
    }
    get<plat::Toggle>("omit").set_on(omission);
    obj("carry_out").set_active(true);
    obj("retract").set_active(true);
    obj("forgive").set_active(false);
    obj("elect").set_active(true);
    Banner(true);
}

// Closes the panel without reading the dropdowns, and calls neither Decide nor Run.
void spacious::Retract() {
    Bruize(1);
    obj("elect").set_active(false);
    Banner(false);
}

// Returns the service marks to white; Incipient uses it so that no highlight outlasts a run.
void spacious::Emitoff() {
    Tints(all(empiricalA), prior::whi);
    Tints(all(empiricalO), prior::whi);
    Tints(all(empiricalZ), prior::whi);
    Tints(all(empiricalY), prior::whi);
    empiricald->set_color(prior::whi);
    empiricalx->set_color(prior::whi);
}

// Has to run before the runtime is asked for "spacious"; the scene object itself is built only
// when the factory is called.
void install(plat::Runtime& rt) {
    rt.register_scene("spacious", [](auto& r, auto& n) { return std::make_unique<spacious>(r, n); });
}

}  // namespace network
