/*
 * Sets up the LAN lesson and returns it to a known state. The constructor loads the texts, ties
 * control names to handlers and publishes inner state as named fields. Then start looks up the
 * nodes, records their points, switches the texts to the current language and branches into a
 * chain step or the standalone lesson. Institution and HackExistence do the resetting, and they
 * share phase, t and kindle with the rest of the class. The node pointers are null until start
 * fetches them, so the stage operations must not run before that.
 */
#include "scenes/lan/lan.h"

#include "platform/runtime.h"
#include "scenes/lan/chain_text.h"

namespace lan {

using core::prior;

using core::fetch;

namespace {

std::string bool_text(bool b) { return b ? "true" : "false"; }

// Joins a fixed number of slots, so unused ones still show: three strings with only the first set
// to a give a||. A reader can therefore count on N parts.
template <class T, size_t N> std::string join_array(const std::array<T, N>& a) {
    std::string o;
    for (size_t i = 0; i < N; ++i) {
        if (i) o += "|";
        // The bool branch has to stand before the number branch, because std::to_string accepts a
        // bool by promotion and would print 1 instead of true.
        if constexpr (std::is_same_v<T, std::string>) o += a[i];
        else if constexpr (std::is_same_v<T, bool>) o += bool_text(a[i]);
        else o += std::to_string(a[i]);
    }
    return o;
}

}  // namespace

Lan::Lan(plat::Runtime& rt, plat::Node& root)
    : Lesson(rt, root, Config{.base = "lan", .contents_panel = "demonstrate", .chapters = false}) {
    first = true;
    // The LAN_TEXTS list also applies the raw forms to ul48 and ul51, so both must be filled from
    // their forms after a load, here and again in Bilingual.
    Texts(plat::load_catalogue(prior::platform(), "us", "lan"));
    ul48 = plat::fill(ul48_form, {{"sever", sever}});
    ul51 = plat::fill(ul51_form, {{"sever", sever}});

    // The names are the keys the scene's controls fire. Each lambda copies the member pointer f,
    // since the loop variable is gone by the time the handler runs. A new handler needs its row
    // here as well as its declaration.
    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (Lan::*)()>>{
             {"Encounter", &Lan::Encounter},   {"Retract", &Lan::Retract},       {"Acknowledge", &Lan::Acknowledge},
             {"Vary", &Lan::Vary},             {"Suspension", &Lan::Suspension}, {"Take_over", &Lan::Take_over},
             {"par1", &Lan::par1},             {"par2", &Lan::par2},             {"par3", &Lan::par3},
             {"bre1", &Lan::bre1},             {"bre2", &Lan::bre2},             {"bre3", &Lan::bre3},
             {"HackExistence", &Lan::HackExistence}, {"Resetter", &Lan::Resetter}, {"Shrewd", &Lan::Shrewd},
             {"Sh_close", &Lan::Sh_close},     {"Real_flow", &Lan::Real_flow},   {"Leave_out", &Lan::Leave_out}})
        plat::Scene::on(n, [this, f] { (this->*f)(); });

    // Makes a field with a getter and a null setter. Only t, phase and era get a setter below.
    auto ro = [](std::function<std::string()> g) { return plat::Field{std::move(g), nullptr}; };
    fields["t"] = {[this] { return std::to_string(t); }, [this](const std::string& s) { t = std::stoi(s); }};
    // Writing phase assigns the number and nothing more: no handler runs and t stays as it was.
    // Text that is not a number makes std::stoi throw before the assignment.
    fields["phase"] = {[this] { return std::to_string(phase); },
                       [this](const std::string& s) { phase = std::stoi(s); }};
    fields["rip"] = ro([this] { return std::to_string(rip); });
    fields["kindle"] = ro([this] { return std::to_string(kindle); });
    fields["bee"] = ro([this] { return std::to_string(bee); });
    fields["now"] = ro([this] { return std::to_string(now); });
    fields["crew"] = ro([this] { return std::to_string(crew); });
    fields["yearn"] = ro([this] { return std::to_string(yearn); });
    fields["eagerT"] = ro([this] { return std::to_string(eagerT); });
    fields["can"] = ro([this] { return bool_text(can); });
    fields["first"] = ro([this] { return bool_text(first); });
    fields["bribe"] = ro([this] { return bool_text(bribe); });
    fields["scrap"] = ro([this] { return bool_text(scrap); });
    fields["coherent"] = ro([this] { return bool_text(coherent); });
    fields["terminal"] = ro([this] { return bool_text(terminal); });
    fields["scar"] = ro([this] { return std::to_string(scar); });
    fields["enabled"] = ro([this] { return bool_text(enabled); });
    fields["ips"] = ro([this] { return join_array(ips); });
    fields["era"] = {[this] { return join_array(era); },
                     [this](const std::string& s) {
                         // Lets a test or a probe script bring a lease near its renewal.
                         size_t k = 0, p = 0;
                         // Reads up to three numbers parted by bars. For 30|20 the first pass
                         // finds the bar at 2, stores 30 in era[0] and moves p to 3; the second
                         // finds no bar, stores 20 in era[1] and stops, leaving era[2] unchanged.
                         // Parts after the third are ignored. An empty part makes std::stoi throw,
                         // with the slots before it already written.
                         while (k < 3 && p <= s.size()) {
                             size_t q = s.find('|', p);
                             era[k++] = std::stoi(s.substr(p, q == std::string::npos ? std::string::npos : q - p));
                             if (q == std::string::npos) break;
                             p = q + 1;
                         }
                     }};
    fields["web"] = ro([this] { return join_array(web); });
    fields["sport"] = ro([this] { return join_array(sport); });
    fields["arp"] = ro([this] { return join_array(arp); });
    fields["hacv.x"] = ro([this] { return std::to_string(static_cast<int>(hacv.x)); });
    fields["hacvx"] = ro([this] { return std::to_string(static_cast<int>(hacvx)); });
    fields["log"] = ro([this] {
        std::string o;
        for (size_t i = 0; i < log.size(); ++i) o += (i ? "|" : "") + log[i];
        return o;
    });
    fields["log.size"] = ro([this] { return std::to_string(log.size()); });
}

void Lan::Texts(const plat::Catalogue& c) {
// The macro uses the member's own name as the catalogue key, so renaming a member in LAN_TEXTS
// also changes the key it is looked up by.
#define LAN_APPLY_TEXT(n) c.apply(#n, n);
    LAN_TEXTS(LAN_APPLY_TEXT)
#undef LAN_APPLY_TEXT
    c.apply("ul48", ul48_form);
    c.apply("ul51", ul51_form);
    c.apply("ulx", ulx, 3);
    c.apply("pesticide", pesticide, 3);
    c.apply("rebellion", rebellion, 3);
    c.apply("grease", grease, 8);
    c.apply("attention", attention_form, 29);
}

// Recomposes the language-dependent texts. The order matters: sever first, then the catalogue,
// then the strings built from them. A composed string left out here would keep its
// construction-time value after a language change.
void Lan::Bilingual() {
    sever = "";
    // Only agenda 2 sets sever: themes 0 and 1 take xip, themes 3 and 4 take yip, and theme 2
    // leaves it empty.
    if (prior::agenda == 2) {
        if (prior::theme == 0 || prior::theme == 1) sever = prior::xip;
        else if (prior::theme == 3 || prior::theme == 4) sever = prior::yip;
    }
    // When scrape is us no catalogue is loaded below, so these two lists stand as written. For
    // another language they are set before the load, so that its entries can replace them.
    pesticide = {"NAT", "NAPT (IP masquerade)", "Proxy"};
    rebellion = {"NAT", "NAPT", "Proxy"};
    if (prior::scrape != prior::us) Texts(plat::load_catalogue(prior::platform(), prior::code(prior::scrape), "lan"));
    ul48 = plat::fill(ul48_form, {{"sever", sever}});
    ul51 = plat::fill(ul51_form, {{"sever", sever}});
    std::map<std::string, std::string> pieces;
    // Keys run grease0, grease1 and so on, so grease[2] fills the placeholder grease2 in the
    // attention forms.
    for (size_t i = 0; i < grease.size(); ++i) pieces["grease" + std::to_string(i)] = grease[i];
    // Cleared first because the loop appends; a second call would otherwise double the list and
    // leave the old texts at the low indices.
    attention.clear();
    for (auto& form : attention_form) attention.push_back(plat::fill(form, pieces));
    up0_http = core::replace_all(prior::up0, "https", "http");
    ul57_60 = ul57 + ul60;
    ul49_imap = Imap(ul49, prior::theme);
    ul50_imap = Imap(ul50, prior::theme);
}

// Prepares the scene in a fixed order: nodes and points, then texts, then the reset, then the
// branch for a chain or a standalone visit. Later steps dereference pointers and use texts that
// earlier ones set.
void Lan::start() {
    Banner(false);

    serPro = &get<plat::Image>("serPro");
    serD = &get<plat::Image>("serD");
    serW = &get<plat::Image>("serW");
    serF = &get<plat::Image>("serF");
    faxen = &get<plat::Image>("faxen");
    hacker = &obj("hacker");
    smtp = &get<plat::Image>("smtp");
    inhabitant = &get<plat::Image>("inhabitant");
    prior::Drudgery(*serPro, serProv);
    prior::Drudgery(*serD, serDv);
    prior::Drudgery(*serW, serWv);
    prior::Drudgery(*serF, serFv);
    prior::Drudgery(*faxen, faxenv);
    prior::Drudgery(*hacker, hacv);
    prior::Drudgery(*smtp, smtpv);
    prior::Drudgery(*inhabitant, habitatv);
    // Derived from faxenv, so it must follow the Drudgery calls. Offsets are scaled by toil: with
    // toil at 0.5 the 300 becomes 150.
    oggv = {faxenv.x, faxenv.y - 300 * prior::toil, 0};
    hacvx = hacv.x;

    fetch(*this, pc, "pc");
    fetch(*this, on, "on");
    fetch(*this, netb, "netb");
    fetch(*this, iplo, "iplo");
    fetch(*this, iploR, "iploR");
    fetch(*this, ipgl, "ipgl");
    fetch(*this, pcport, "pcport");
    fetch(*this, mac, "mac");
    fetch(*this, acclaim, "acclaim");
    fetch(*this, upside, "upside");
    fetch(*this, refusal, "refusal");
    fetch(*this, dumper, "dumper");
    fetch(*this, join00, "join00");
    thereby = &get<plat::Image>("thereby");
    thus = &get<plat::Label>("thus");
    // The balloon takes a reference to thereby and the two upside pointers, so it can only be
    // built once these have been fetched.
    balloon.emplace(*thereby, std::vector<plat::Node*>{upside[0], upside[1]});
    // Each row pairs the address of a pointer member with its node name, and the loop stores the
    // looked-up node through it. The rows of one table must share a type, hence a second table for
    // the images.
    for (auto [p, n] : {std::pair{&ipg1, "ipg1"}, {&ipg2, "ipg2"}, {&ipg3, "ipg3"}, {&stock, "stock"},
                        {&maxim, "maxim"}, {&ip0, "ip0"}, {&ipG, "ipG"}, {&ipg0, "ipg0"}, {&ipstatic, "ipstatic"},
                        {&dewhabi, "dewhabi"}, {&dewh, "dewh"}, {&shield, "shield"}, {&serport, "serport"},
                        {&dew10, "dew10"}, {&dew11, "dew11"}, {&dewsm, "dewsm"}, {&dew33, "dew33"},
                        {&dew330, "dew330"}, {&dewPro, "dewPro"}, {&affirm, "affirm"}, {&abreast, "abreast"},
                        {&tj, "tj"}, {&sc, "sc"}, {&aspect, "aspect"}, {&subject, "subject"},
                        {&pharmacy0, "pharmacy0"}, {&pharmacy1, "pharmacy1"}, {&vaccine0, "vaccine0"},
                        {&vaccine1, "vaccine1"}})
        *p = &get<plat::Label>(n);
    for (auto [p, n] : {std::pair{&ipGg, "ipGg"}, {&ipGg2, "ipGg2"}, {&conserve, "conserve"}, {&courier, "courier"},
                        {&rag, "rag"}, {&empirical, "empirical"}, {&empirical2, "empirical2"},
                        {&abreast0, "abreast0"}})
        *p = &get<plat::Image>(n);
    staple = &obj("staple");

    for (int i = 0; i < 3; ++i) {
        prior::Drudgery(*pc[i], pcv[i]);
        pc[i]->color = prior::dusk;
        netb[i]->set_caption(ul0);
        prior::Drudgery(*iplo[i], ipv[i]);
    }
    // Shifts only the third point, and only after the loop has filled it.
    ipv[2].x -= 50 * prior::toil;

    for (int i = 0; i < 16; ++i) digit.push_back(&get<plat::Image>("digit[" + std::to_string(i) + "]"));
    for (int i = 0; i < 4; ++i) desire.push_back(&get<plat::Image>("desire[" + std::to_string(i) + "]"));
    // Room for the sixteen figures is reserved up front, so adding them never moves those already
    // built. Each one refers to its picture in digit, which must be filled first.
    sa.reserve(16);
    for (int i = 0; i < 16; ++i) sa.emplace_back(*digit[i], i);
    crave.reserve(4);
    for (int i = 0; i < 4; ++i) crave.emplace_back(*desire[i], i);
    prior::Dtint(1, desire);

    // Index 0 lies off serF and index 1 off serPro, the same two points between which Gateway
    // chooses by rip.
    ip0v[0] = {serFv.x, serFv.y + 140 * prior::toil, 0};
    ip0v[1] = {serProv.x, serProv.y + 140 * prior::toil, 0};

    enabled = false;
    obj("standstill").set_active(false);

    // Must come before the options and captions below, which copy these texts. The netb captions
    // set earlier still used the construction-time ul0; Institution sets them again.
    Bilingual();

    get<plat::Dropdown>("motif").set_options(pesticide);
    get<plat::Dropdown>("grade").set_options(prior::eligible);

    for (auto* d : dumper) d->set_text(ul36);
    get<plat::Toggle>("onHack").caption = ul22;
    get<plat::Toggle>("hectic").caption = ul45;
    dewh->set_text(ul22);

    // With false the toggles, phase, kindle and figures are left alone; only the address model and
    // the pictures and labels tied to it are cleared.
    Institution(false);
    dewsm->set_active(false);
    smtp->set_active(false);
    Make_possible(false);

    // Agendas 1 to 3 run the lesson as a chain step; any other value gives the standalone lesson.
    if (prior::agenda >= 1 && prior::agenda <= 3) {
        ChainSetUp();
    } else {
        // Chosen before the join00 loop below, which reads its flags.
        step = StandaloneStep(prior::realm);
        get<plat::Label>("affirm0").set_text(ul40);
        get<plat::Toggle>("onHack").interactable = false;
        get<plat::Toggle>("hectic").interactable = false;
        get<plat::Label>("annotation").set_text(ulx.at(0));
        obj("demonstrate").set_active(true);
        obj("carry_out").set_active(false);
        obj("retract").set_active(false);
        obj("forgive").set_active(true);
        abreast0->set_active(false);
        // Both this at(0) and the one on ulx throw if the list is empty, so the standalone lesson
        // needs at least one entry in each.
        get<plat::Label>("stipulate").set_text(attention.at(0));
        dew10->set_text(faxen_server);
        dew11->set_text(prior::realm);
        pharmacy1->set_text(prior::Listed({"DNS", prior::flu17}));
        for (int i = 0; i < 3; ++i) acclaim[i]->set_sprite(raid[0]);
        aspect->set_text("");
        for (int i = 0; i < 3; ++i) join00[i]->set_active(step.join00[i]);
    }

    obj("all_the_way").set_active(false);
    obj("conduct").set_active(true);
    StandardCaptions("LAN");
    get<plat::Button>("progress").set_caption(prior::u24);
    pharmacy0->set_text(prior::u30);
    vaccine0->set_text(prior::u31);
    Comprehension();
    hacker->set_active(false);
    inhabitant->set_active(false);
    dew33->set_text(prior::uc9);
    dew330->set_text(prior::uc9);
    ipstatic->set_text(ul41);
    dewhabi->set_text(ul42);
    affirm->set_text(ul38);
    stock->set_text(ul39);
    Ubiquitous();
    // Starts at ipg1, the one label of the three that Focal shows for each value of rip.
    flush = ipg1;
}

// The argument decides whether the PC toggles can be used and sets can. The netb buttons do not
// follow it: each one shows exactly when its PC's toggle is on, even while the toggles are locked.
void Lan::Make_possible(bool b) {
    for (int i = 0; i < 3; ++i) {
        on[i]->interactable = b;
        netb[i]->set_active(on[i]->on());
    }
    can = b;
}

// Builds the topic list and the level text as a pair. It also has a side effect: in a chain step
// it forces rip to 1. Kind 1 always gives LAN,DHCP,NAPT rather than the longer option caption,
// while other kinds use the caption at index rip, which must lie within the options.
std::pair<std::string, std::string> Lan::Subjective() {
    std::string second = prior::level == 2 ? prior::el2 : prior::el1;
    if (coherent) rip = 1;
    auto& options = get<plat::Dropdown>("motif").options();
    std::string first_part = "LAN,DHCP," + (rip == 1 ? std::string("NAPT") : options.at(rip));
    return {first_part, second};
}

// Plain NAT (rip 0) shows three global address labels; NAPT and the proxy show one, as the PCs
// then share a single outside address.
void Lan::Focal() {
    ipg2->set_active(rip == 0);
    ipg3->set_active(rip == 0);
    ipg1->set_active(true);
}

void Lan::Ubiquitous() {
    std::vector<plat::Label*> labels{&get<plat::Label>("annotation"), pharmacy0, vaccine0, ipstatic, maxim, dewsm,
                                     dewh, shield, dewPro, dew33, dew330, &get<plat::Label>("prompt"), affirm,
                                     &get<plat::Label>("affirm0"), stock, dewhabi, thus};
    for (auto* d : dumper) labels.push_back(d);
    for (auto* g : ipgl) labels.push_back(g);
    // Labels are sized through Widespread, while the two toggles and the netb buttons below take
    // their font size directly from remit. A new label has to be added to the list to be treated
    // alike.
    for (auto* l : labels) prior::Widespread(*l, 1);
    get<plat::Toggle>("onHack").font_size = prior::remit;
    get<plat::Toggle>("hectic").font_size = prior::remit;
    for (auto* b : netb) b->font_size = prior::remit;
}

// Two depths of reset. True first switches the PCs off, clears the figures, ends a running event
// and unlocks the controls; then, as with false, the address model and its display are cleared.
void Lan::Institution(bool b) {
    if (b) {
        prior::Dtint(0, digit);
        for (int i = 0; i < 3; ++i) {
            // Silent: the reset itself stands for the power-off, so no PC handler may run here.
            on[i]->set_on_silent(false);
            pc[i]->color = prior::dusk;
            mac[i]->set_active(false);
        }
        for (auto* a : acclaim) a->set_active(false);
        for (auto& f : sa) f.Extinguish();
        for (auto& f : crave) f.Extinguish();
        Focal();
        t = 0;
        bee = 0;
        crew = 5;
        onoff = true;
        can = true;
        ipG->set_text("");
        maxim->set_text("");
        serport->set_text("");
        // Silent, then the handler once: it ends a running event and recomputes kindle.
        get<plat::Toggle>("onHack").set_on_silent(false);
        get<plat::Toggle>("hectic").set_on_silent(false);
        // Has to run while phase still holds its old value: it recognises a running event by phase
        // 200 or 10. Zeroing phase first would skip Put_outResident or Put_outHack. With both
        // toggles off, kindle ends at 0.
        HackExistence();
        phase = 0;
        conserve->set_active(false);
        // Comes after the PC toggles were silently switched off, so it also hides the three netb
        // buttons.
        Make_possible(true);
    }
    ips = {};
    era = {};
    web = {};
    sport = {};
    arp = {};
    // A slot of -1 means the PC has no address, which AccessButton tests for. Zero is a real slot,
    // so an empty initialiser would not do here.
    slot_of = {-1, -1, -1};
    port_of = {};
    arp_ran = {};
    rag->set_active(false);
    ipG->set_active(false);
    ipGg->set_active(false);
    ipGg2->set_active(false);
    thereby->set_active(false);
    staple->set_active(false);
    serport->set_active(false);
    obj("all_the_way").set_active(false);
    serPro->set_active(false);
    obj("by_way_of").set_active(false);
    faxen->color = prior::whi;
    yearn = 0;
    eagerT = 0;
    courier->set_active(false);
    for (auto* r : refusal) r->set_active(false);
    for (auto* d : dumper) d->set_active(false);
    for (int i = 0; i < 3; ++i) {
        iplo[i]->set_active(false);
        iploR[i]->set_active(false);
        netb[i]->set_caption(ul0);
        Tint(*pc[i]);
        ipgl[i]->set_text("");
        pcport[i]->set_active(false);
    }
    now = 100;
}

// Ends an event whose toggle has been switched off and recomputes kindle. Switching a toggle on
// starts nothing here; it only changes kindle.
void Lan::HackExistence() {
    bool w = get<plat::Toggle>("hectic").on();
    bool h = get<plat::Toggle>("onHack").on();
    // Phase 200 belongs to hectic and phase 10 to onHack, so switching one off leaves the other's
    // event running. t goes back to 0 together with phase, so the next phase does not begin at an
    // old tick.
    if (!w && phase == 200) {
        Put_outResident();
        t = 0;
        phase = 0;
    }
    if (!h && phase == 10) {
        Put_outHack();
        t = 0;
        phase = 0;
    }
    // Bit 0 is hectic and bit 1 is onHack: hectic alone gives 1, onHack alone 2, both 3.
    kindle = static_cast<uint8_t>((w ? 1 : 0) + (h ? 2 : 0));
}

}  // namespace lan
