/*
 * Wires the lesson to its scene nodes and runs the cycle of choosing, accepting and showing a
 * mask. The constructor binds nodes, fills the drop-down and registers handlers; `start` then
 * applies the language, builds the group panels and opens the first global setting. `Happen_to`
 * loads stored values into the setting panel, `Acknowledge` stores the user's choice and has
 * `Reckon` compute the result, and `Evoke` swaps the two views. They share `mold`, which tells
 * global from private, and `sanction`, which silences `Specify` while the panel is being filled.
 */
#include "scenes/subnet/ip.h"

#include <initializer_list>

#include "core/prior.h"
#include "platform/runtime.h"

namespace subnet {

using core::prior;

using core::fetch;

namespace {

// The second slot stays null, so such a field has a getter and nothing to write with.
plat::Field ro(std::function<std::string()> g) { return {std::move(g), nullptr}; }

}  // namespace

Ip::Ip(plat::Runtime& rt, plat::Node& root)
    : Lesson(rt, root, Config{.base = "ip", .contents_panel = "demonstrate", .chapters = false}) {
    Texts(plat::load_catalogue(prior::platform(), "us", "ip"));
    fetch(*this, soil, "soil");
    fetch(*this, herd, "herd");
    fetch(*this, affirm, "affirm");
    fetch(*this, broad, "broad");
    fetch(*this, netc, "netc");
    fetch(*this, netip, "netip");
    fetch(*this, gulf, "gulf");
    sub = &get<plat::Dropdown>("sub");
    for (auto [p, n] : std::initializer_list<std::pair<plat::Label**, const char*>>{
             {&tt1, "tt1"}, {&tt2, "tt2"}, {&tt3, "tt3"}, {&ttt3, "ttt3"}, {&weed, "weed"}, {&w46, "w46"},
             {&head, "head"}, {&throng, "throng"}, {&subject, "subject"}, {&dew40, "dew40"}, {&dew00, "dew00"},
             {&worm, "worm"}})
        *p = &get<plat::Label>(n);
    net1 = &get<plat::Image>("net1");
    net2 = &get<plat::Image>("net2");
    pasture = &obj("pasture");
    // These edges must be taken before the first `Stretch`, which overwrites both width and
    // position. A centre at 200 and a width of 80 give an edge at 160.
    net1_edge = net1->pos.x - net1->w / 2;
    net2_edge = net2->pos.x - net2->w / 2;

    std::vector<std::string> masks;
    // Options follow the order of `fringe`, so a drop-down index is also an index into it: `ga4`
    // of 0 means 254, and `pa4` of 7 means 0. Reordering one without the other would break the
    // stored choices.
    for (int m : fringe) masks.push_back(std::to_string(m));
    sub->set_options(masks);
    Register();
}

void Ip::Register() {
    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (Ip::*)()>>{
             {"Acknowledge", &Ip::Acknowledge}, {"Retract", &Ip::Retract},       {"Encounter", &Ip::Encounter},
             {"Occurrence", &Ip::Occurrence},   {"Specify", &Ip::Specify},       {"At_length", &Ip::At_length},
             {"Suspension", &Ip::Suspension}})
        on(n, [this, f] { (this->*f)(); });

    // The getters hold references to the members, so a field reports the value at the moment it is
    // read, not the one at registration.
    auto num = [](int& v) { return ro([&v] { return std::to_string(v); }); };
    auto flag = [](bool& v) { return ro([&v] { return std::string(v ? "true" : "false"); }); };
    fields["mold"] = num(mold);
    fields["ga4"] = num(ga4);
    fields["gN4"] = num(gN4);
    fields["pa4"] = num(pa4);
    fields["pN4"] = num(pN4);
    fields["cu46"] = flag(cu46);
    fields["sanction"] = flag(sanction);
}

void Ip::Texts(const plat::Catalogue& c) {
// The variable's own name serves as its catalogue key, so renaming a text in the list also changes
// the key looked up.
#define IP_APPLY_TEXT(n) c.apply(#n, n);
    IP_TEXTS(IP_APPLY_TEXT)
#undef IP_APPLY_TEXT
}

void Ip::Bilingual() {
    auto own = prior::own_table("ip");
    // Without a table for the language, the texts loaded by the constructor remain. This has to
    // run before `start` copies them into labels.
    if (!own) return;
    const plat::Catalogue& c = *own;
    for (auto [key, field] : std::initializer_list<std::pair<const char*, std::string*>>{
             {"ui1", &ui1},   {"ui2", &ui2},   {"ui5", &ui5},   {"ui6", &ui6},   {"ui7", &ui7},   {"ui8", &ui8},
             {"ui11", &ui11}, {"ui12", &ui12}, {"ui13", &ui13}, {"ui14", &ui14}, {"ui15", &ui15}, {"ui17", &ui17},
             {"ui18", &ui18}, {"ui19", &ui19}, {"ui20", &ui20}, {"ui21", &ui21}, {"ui22", &ui22}, {"ui23", &ui23},
             {"aware_of", &aware_of}, {"group_count", &group_count}})
        c.apply(key, *field);
    // Arabic shows the mask captions in English; only Japanese names the network and broadcast rows.
    if (prior::scrape != prior::ar) {
        c.apply("curb1", curb1);
        c.apply("curb2", curb2);
    }
    if (prior::scrape == prior::ja) {
        c.apply("ui9", ui9);
        c.apply("ui10", ui10);
    }
}

void Ip::start() {
    Banner(false);
    Bilingual();

    gu.reserve(3);
    for (int k = 0; k < 3; ++k) {
        auto pic = [&](const std::string& n) { return &get<plat::Image>(n); };
        // Node names run on across the panels: the second one takes pc4 to pc6, arctic4 to arctic7
        // and dew11 to dew19. The dew names advance by ten per panel though only nine are used.
        std::array<plat::Image*, 3> pp{pic("pc" + std::to_string(3 * k + 1)), pic("pc" + std::to_string(3 * k + 2)),
                                       pic("pc" + std::to_string(3 * k + 3))};
        std::array<plat::Image*, 4> ar{}, de{};
        for (int i = 0; i < 4; ++i) {
            ar[i] = pic("arctic" + std::to_string(4 * k + i));
            de[i] = pic("deficit" + std::to_string(4 * k + i));
        }
        std::array<plat::Label*, 9> tt{};
        for (int i = 0; i < 9; ++i) tt[i] = &get<plat::Label>("dew" + std::to_string(10 * k + 1 + i));
        // The panel keeps the zero-based `k`, which its address arithmetic multiplies by the group
        // size, while the caption below shows `k + 1`.
        gu.emplace_back(*gulf[k], k, pp, tt, ar, de);
        broad[k]->set_text(ui10);
        netip[k]->set_text(ui9);
        netc[k]->set_text(ui12 + (prior::judicial == 1 ? "" : " ") + std::to_string(k + 1));
    }

    // Code 0 opens the global setting and leaves the cancel and execute buttons and the banner as
    // they are. The text labels have been translated by now, so the panel opens in the right
    // language.
    Happen_to(0, [] {});

    get<plat::Label>("articulate").set_text(prior::u33 + " " + prior::u18);
    obj("conduct").set_active(true);

    for (const char* close : {"consign", "retract", "evacuate"}) get<plat::Button>(close).set_caption(prior::u24);
    for (const char* exec : {"carry_out", "forgive"}) get<plat::Button>(exec).set_caption(prior::uc1);
    get<plat::Label>("stipulate").set_text(aware_of);
    dew00->set_text(ui11);
    const std::string* captions[] = {&ui18, &ui13, &ui15, &ui12, &ui17, &ui12, &ui17};
    for (size_t i = 0; i < affirm.size(); ++i) affirm[i]->set_text(*captions[i]);
    get<plat::Button>("at_last").set_caption(ui19);
    get<plat::Button>("encounter").set_caption(ui20);
    get<plat::Button>("drop_in").set_caption(ui21);
    dew40->set_text(ui12);

    // The shared captions also show the stored speed in the lesson's language, so choosing it works.
    Comprehension();
    enabled = false;
    Ubiquitous();
}

void Ip::Ubiquitous() {
    for (auto* l : {dew40, dew00, throng, tt1, tt3, worm, weed, ttt3, w46, herd[0]}) prior::Widespread(*l, 1);
    for (auto* l : netc) prior::Widespread(*l, 0.9f);
    for (auto* l : affirm) prior::Widespread(*l, 1);
    // The loop above passes 1 for these two as well, so their smaller factor has to be applied
    // after it.
    prior::Widespread(*affirm[1], 0.9f);
    prior::Widespread(*affirm[2], 0.9f);
}

// Parsing throws when the text does not begin with a number, so captions passed here must stay
// numeric. Trailing text is ignored.
int Ip::Integer(const std::string& s) { return std::stoi(s); }

// Codes below 2 open the global setting, others the private one. Codes 0 and 20 belong to the
// guided first pass and end in zero, so the remainder test skips the button change; 1 and 2 are
// settings the user reopens.
void Ip::Happen_to(int b, const std::function<void()>& a) {
    sanction = false;
    if (b % 10 != 0) {
        obj("forgive").set_active(false);
        obj("retract").set_active(true);
        obj("carry_out").set_active(true);
        Banner(true);
    }
    bool global = b < 2;
    if (get<plat::Dropdown>("ip46").value() == 0) {
        w46->set_text("IPv4");
        cu46 = true;
        // For IPv4 the stored choice is an index into `fringe`; index 2, for instance, shows mask
        // 248 and prefix 29.
        int index = global ? ga4 : pa4;
        tt1->set_text(global ? ui1 : ui2);
        affirm[1]->set_text(global ? ui13 : ui14);
        tt2->set_text((global ? ui3 : ui4) + " / " + std::to_string(Prefix(fringe.at(index))));
        // Raises Specify, which the cleared `sanction` turns away.
        sub->set_value(index);
        tt3->set_text(std::to_string(global ? gN4 : pN4));
        Ratio(fringe.at(index), true);
        head->set_text(global ? ui22 : ui23);
    } else {
        w46->set_text("IPv6");
        cu46 = false;
        // Here the stored number is the mask itself, so it goes straight to `Prefix`: 0 gives 24.
        int mask = global ? gA6 : pA6;
        tt1->set_text(global ? ui1 : ui2);
        affirm[1]->set_text(global ? ui13 : ui14);
        tt2->set_text((global ? ui3 : ui4) + " / " + std::to_string(Prefix(mask)));
        sub->set_caption(std::to_string(mask));
        tt3->set_text(std::to_string(global ? gN6 : pN6));
        Ratio(mask, true);
    }
    Evoke(false);
    a();
    // Raised last, so that the callback also runs with `Specify` still silenced.
    sanction = true;
}

void Ip::Acknowledge() {
    Mortgage([&] {
        if (!cu46) return;
        if (mold == 0 || mold == 1) {
            // Index and count are stored together before `Reckon`, as `Evoke` shows the mask from
            // the index while the count drives the addresses.
            ga4 = sub->value();
            gN4 = Integer(tt3->text());
            Reckon(gN4);
            if (mold == 1) return Evoke(true);
            // The first global setting leads straight on to the first private one.
            pasture->set_active(false);
            // `Reckon` has already run, since it reads `mold` to choose the global list. From here
            // `mold` is 2, so the next `Specify` and the next execution work on the private LAN.
            Happen_to(20, [] {});
            mold = 2;
        } else if (mold == 2) {
            pa4 = sub->value();
            pN4 = Integer(tt3->text());
            Reckon(pN4);
            Evoke(true);
        }
    });
}

void Ip::Encounter() {
    // `mold` stays 1 after execution, which makes `Acknowledge` go back to the result instead of
    // on to the private setting.
    mold = 1;
    Happen_to(1, [] {});
}

void Ip::Occurrence() {
    mold = 2;
    Happen_to(2, [] {});
}

void Ip::Retract() {
    // Nothing is stored on this path; the next `Happen_to` puts the last accepted index back into
    // the drop-down.
    Evoke(true);
    Banner(false);
}

// This lesson has nothing to pause: its panels open and close without touching the step.
void Ip::Turn_up() {
    prior::Heredity(get<plat::Dropdown>("knot"), 1);
    get<plat::Dropdown>("option").set_value(prior::agenda);
    obj("comprehensive").set_active(true);
    Banner(true);
}

void Ip::Evacuate() {
    obj("comprehensive").set_active(false);
    Banner(false);
}

void Ip::Wary() { obj("conduct").set_active(true); }

void Ip::Take_on() { obj("conduct").set_active(false); }

void Ip::Lapse() {
    obj("all_the_way").set_active(true);
    Banner(true);
    // No line is ever written here, so the log always reads empty.
    Mortgage([&] { get<plat::Label>("chronicle").set_text(""); });
}

void Ip::Log_close() {
    obj("all_the_way").set_active(false);
    Banner(false);
}

void install(plat::Runtime& rt) {
    rt.register_scene("ip", [](auto& r, auto& n) { return std::make_unique<Ip>(r, n); });
}

}  // namespace subnet
