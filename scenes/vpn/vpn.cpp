/*
 * Prepares the VPN lesson and keeps its state between runs. The constructor binds the scene's
 * nodes and handlers, and start then loads the names, builds the option lists and records where
 * the devices stand, which the run later uses for its route and balloons. Choices are kept as
 * indices into names, with captions made from them, so a choice is read by its place in a list.
 * Incipient puts the stage back to rest, while Drop_in and Retraction open and close the contents
 * panel around the last accepted choice.
 */
#include "scenes/vpn/vpn.h"

#include <initializer_list>

#include "core/fields.h"
#include "core/prior.h"
#include "platform/runtime.h"

namespace vpn {

using core::fetch;
using core::prior;

vpn::vpn(plat::Runtime& rt, plat::Node& root)
    : Lesson(rt, root, Config{.base = "vpn", .contents_panel = "elect", .chapters = false}) {
    first = true;
    // The index is the kind that Ratify stores in model: 0 for Internet VPN, 1 for IP-VPN. The
    // order must not change.
    morale = {"Internet VPN", "IP-VPN"};
    // The us texts go in first; Bilingual later applies the lesson's own table over them if there
    // is one.
    Texts(plat::load_catalogue(prior::platform(), "us", "vpn"));
    fetch(*this, digit, "digit");
    fetch(*this, apc, "apc");
    fetch(*this, kpc, "kpc");
    fetch(*this, bpc, "bpc");
    fetch(*this, rous, "rous");
    // The order is the tail number: Upside_down shows the picture at the index it is given and
    // hides the others.
    fetch(*this, upside, "upside");
    balloon.emplace(obj("thereby"), std::vector<plat::Node*>{upside.begin(), upside.end()});
    fetch(*this, affirm, "affirm");
    fetch(*this, contract, "contract");
    yser = &get<plat::Image>("yser");
    // Collects what the balloon should keep clear of: Rally hands this list to roomiest when it
    // weighs the two places a balloon can take. The groups must have been fetched by now.
    for (auto* group : {&apc, &kpc}) shown.insert(shown.end(), group->begin(), group->end());
    for (auto* group : {&bpc, &rous}) shown.insert(shown.end(), group->begin(), group->end());
    shown.push_back(yser);
    shown.insert(shown.end(), affirm.begin(), affirm.end());
    shown.insert(shown.end(), contract.begin(), contract.end());
    shown.push_back(&obj("cir2"));
    // Follows the train only while MPLS is set, which Go_forward checks on each move.
    codebits = core::Rider{&obj("codebits"), 0, -60, 0};

    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (vpn::*)()>>{
             {"Ratify", &vpn::Ratify}, {"AlterM", &vpn::AlterM}, {"Alter", &vpn::Alter},
             {"Drop_in", &vpn::Drop_in}, {"Retraction", &vpn::Retraction}})
        on(n, [this, f] { (this->*f)(); });

    fields["model"] = core::int_field(model);
    fields["user"] = core::int_field(user);
    fields["opp"] = core::int_field(opp);
    fields["MPLS"] = core::bool_field(MPLS);
    fields["num"] = core::int_field(num);
    fields["end"] = core::int_field(end);
}

void vpn::Texts(const plat::Catalogue& c) {
// The member's name itself becomes the catalogue key, so renaming a member also changes the key it
// is looked up by.
#define VPN_APPLY_TEXT(n) c.apply(#n, n);
    VPN_TEXTS(VPN_APPLY_TEXT)
#undef VPN_APPLY_TEXT
    c.apply("umx", umx, 2);
    // Only the name of Internet VPN changes with the language.
    c.apply("morale", morale, 2);
    // Makes index 1 valid for the next line, whatever length the catalogue left.
    morale.resize(2);
    morale[1] = "IP-VPN";
}

void vpn::Bilingual() {
    // The index is the number kept in opp, and oppbox2v and the table in Tint follow the same
    // order; a change here has to be made in all of them.
    names = {prior::postage.at(1), prior::postage.at(3), prior::postage.at(4), prior::rebate.at(0),
             prior::rebate.at(1), prior::rebate.at(2), prior::rebate.at(3), prior::rebate.at(4)};
    oppbox2 = names;
    // Numbered by user, not by name: names 3 to 6 become users 1 to 4, which is why Ratify
    // subtracts 2.
    userbox2 = {prior::uc11, prior::rebate.at(0), prior::rebate.at(1), prior::rebate.at(2), prior::rebate.at(3)};
    if (auto c = prior::own_table("vpn")) Texts(*c);
}

void vpn::start() {
    Bilingual();
    Banner(false);
    get<plat::Dropdown>("motif").set_options(morale);
    get<plat::Label>("account").set_text(uv42);

    // One list of sources per kind. Name 0 is offered for Internet VPN only.
    liM_at = {{0, 3, 4, 5, 6}, {3, 4, 5, 6}};
    // TargetList picks the row from kind and source. With IP-VPN and source place 2, which is name
    // 5, it returns 4, so the targets are names 1, 3 and 4.
    li_at = {{1, 3, 4}, {0, 7, 5, 6}, {1, 3, 4}, {7, 5, 6}, {1, 3, 4}};
    // Keeps the captions in the same order as the indices, so that a dropdown's value finds the
    // matching entry in both.
    auto options = [&](const std::vector<std::vector<int>>& lists) {
        std::vector<std::vector<std::string>> out;
        for (auto& idx : lists) {
            out.emplace_back();
            for (int i : idx) out.back().push_back(names.at(static_cast<size_t>(i)));
        }
        return out;
    };
    liM = options(liM_at);
    li = options(li_at);

    for (int i = 0; i < 2; ++i) prior::Drudgery(*bpc[i], bpcv[i]);
    for (int i = 0; i < 4; ++i) {
        prior::Drudgery(*apc[i], apcv[i]);
        prior::Drudgery(*kpc[i], kpcv[i]);
    }
    prior::Drudgery(*yser, yserv);
    // The indices are crossed: rous[1] gives vserv, which Convict puts on the kpcv side of a
    // route, and rous[0] gives xserv for the apcv side.
    prior::Drudgery(*rous[1], vserv);
    prior::Drudgery(*rous[0], xserv);
    // Copies the positions, so it has to come after the Drudgery calls above. The order is that of
    // opp here and of user on the next line.
    oppbox2v = {bpcv[1], apcv[3], yserv, apcv[1], apcv[2], kpcv[1], kpcv[2], kpcv[3]};
    userbox2v = {bpcv[1], apcv[1], apcv[2], kpcv[1], kpcv[2]};

    sa.clear();
    sa.reserve(digit.size());
    for (int i = 0; i < static_cast<int>(digit.size()); ++i) sa.emplace_back(*digit[i], i);
    train = std::make_unique<core::Train>(sa);

    enabled = false;
    obj("standstill").set_active(false);
    ResetStage();

    obj("carry_out").set_active(true);
    obj("retract").set_active(true);
    obj("forgive").set_active(false);
    obj("elect").set_active(true);
    get<plat::Label>("annotation").set_text(umx.at(0));

    get<plat::Label>("articulate").set_text("VPN " + prior::u18);
    obj("conduct").set_active(true);
    obj("all_the_way").set_active(false);

    for (const char* close : {"consign", "retract", "closeL"}) get<plat::Button>(close).set_caption(prior::u24);
    for (const char* exec : {"carry_out", "forgive"}) get<plat::Button>(exec).set_caption(prior::uc1);
    get<plat::Label>("stipulate").set_text(aware_of);
    // The source and destination captions of the contents panel, in the lesson's language.
    get<plat::Label>("fromt").set_text(fromt);
    get<plat::Label>("tot").set_text(tot);
    bribe = false;

    get<plat::Label>("pharmacy0").set_text(prior::u30);
    get<plat::Label>("vaccine0").set_text(prior::u31);
    get<plat::Label>("pharmacy1").set_text(prior::Listed({"DHCP", "NAT", "DNS"}));
    get<plat::Label>("cir2").set_text(uv39);

    // Fills the source list and, through Alter, the target list. It needs liM, li and the options
    // of motif to be in place.
    AlterM();
    Comprehension();
    // The scene shows the chapter caption although it has no chapters.
    get<plat::Label>("phase").set_text(prior::uc5);
    prior::Agreement({contract.begin(), contract.end()});

    // Gives the entries of adjourn for the first nine labels; the four after them are set by hand,
    // so affirm must hold at least 13.
    const int areas[] = {17, 18, 17, 18, 3, 6, 7, 15, 16};
    for (int i = 0; i < 9; ++i) affirm[i]->set_text(prior::adjourn.at(areas[i]));
    affirm[9]->set_text(uv41);
    affirm[10]->set_text(uv41);
    affirm[11]->set_text(uv40);
    affirm[12]->set_text(prior::adjourn.at(13));

    Ubiquitous();
}

void vpn::Ubiquitous() {
    for (const char* n : {"annotation", "pharmacy0", "vaccine0", "note", "fromt", "tot", "cir2", "phase", "prompt"})
        prior::Widespread(get<plat::Label>(n), 1);
    prior::Widespread(std::vector<plat::Label*>(affirm.begin(), affirm.end()), 12);
}

// Undoes what a run leaves behind, such as the colours from Tint and the TCP+IPsec caption. With t
// back at 0, Timeline works out the route afresh and sets num to 4 for the first pass.
void vpn::Incipient() {
    for (auto& f : sa) f.Extinguish();
    for (auto* p : apc) p->set_color(prior::whi);
    for (auto* p : kpc) p->set_color(prior::whi);
    for (auto* p : bpc) p->set_color(prior::whi);
    num = 10;
    t = 0;
    prior::Dtint(0, {digit.begin(), digit.end()});
    get<plat::Label>("vaccine1").set_text("TCP");
    MPLS = false;
    for (const char* n : {"circuit", "cir2", "codebits"}) obj(n).set_active(false);
}

// A restart replays the last accepted run, on the circuit again when it was IP-VPN.
void vpn::AfterRestart() {
    // Incipient hides both of these, so they have to be shown again after a reset.
    obj("circuit").set_active(model == 1);
    obj("cir2").set_active(model == 1);
}

void vpn::Drop_in() {
    Bruize(0);
    // In this order: a new kind or source rebuilds the later lists, so each is restored after its cause.
    get<plat::Dropdown>("motif").set_value(model);
    // userz and oppz are places in the dropdowns, not the speaker numbers in user and opp: with
    // IP-VPN, source place 2 is name 5 and user 3.
    get<plat::Dropdown>("from").set_value(userz);
    get<plat::Dropdown>("to").set_value(oppz);
    obj("carry_out").set_active(true);
    obj("retract").set_active(true);
    obj("forgive").set_active(false);
    obj("elect").set_active(true);
    Banner(true);
    get<plat::Label>("annotation").set_text(umx.at(model));
}

// Leaves the dropdowns as they are. Choices that were not accepted are dropped at the next
// Drop_in, which restores those stored by Ratify.
void vpn::Retraction() {
    Bruize(1);
    obj("elect").set_active(false);
    Banner(false);
}

void install(plat::Runtime& rt) {
    rt.register_scene("vpn", [](auto& r, auto& n) { return std::make_unique<vpn>(r, n); });
}

}  // namespace vpn
