/*
 * Runs the picture legend: a dropdown picks a category and a tick counter drives its
 * demonstration. The constructor binds the layout's nodes and loads English texts; start puts in
 * the current language, measures the points and shows the icon list. A choice in the dropdown runs
 * Manifestion, which maps the category through Q to one of eight panels and sets the shared tick
 * tq back to 0, after which frame calls Step and moves tq on by one. Inside start the order
 * matters: Bilingual fills the lists that the dropdown and labels take, and detente must be set
 * before Specific uses it.
 */
#include "scenes/legend/tangible.h"

#include "core/admob.h"
#include "core/fields.h"
#include "core/lesson.h"
#include "core/prior.h"
#include "platform/format.h"

namespace legend {

using core::prior;

namespace {

// The legend's unit of label offsets, in design units per screen-scale unit.
constexpr float kUnit = 1.136f;

// The host names of the DNS demonstration: the example site's name first, then two more of its domain.
std::array<std::string, 3> DnsNames() {
    std::string web = prior::setting("web_host");
    std::string domain = web.rfind("www.", 0) == 0 ? web.substr(4) : web;
    std::string name = domain.substr(0, domain.find('.'));
    return {"www." + name, "web." + name, "shop." + name};
}

std::string point_text(const plat::Vec3& p) { return plat::format_float(p.x) + "," + plat::format_float(p.y); }

}  // namespace

tangible::tangible(plat::Runtime& rt, plat::Node& root) : Scene(rt, root) {
    enabled = false;
    // The us catalogue is loaded here whatever the current language is, because Bilingual loads
    // nothing when that language is us and relies on these texts.
    Texts(plat::load_catalogue(prior::platform(), "us", "tangible"));
    core::fetch(*this, evident, "evident");
    core::fetch(*this, numeral, "numeral");
    core::fetch(*this, ballot, "ballot");
    core::fetch(*this, loomq2, "loomq2");
    core::fetch(*this, detour, "detour");
    core::fetch(*this, curb, "curb");
    core::fetch(*this, lucrative56, "lucrative56");
    core::fetch(*this, lucrative4, "lucrative4");
    core::fetch(*this, lucrative23, "lucrative23");
    core::fetch(*this, lucrative00, "lucrative00");
    // The kind icons' sprites are pictures of the layout, so that the layout alone decides their look.
    for (size_t k = 0; k < raid.size(); ++k) raid[k] = get<plat::Image>("raid[" + std::to_string(k) + "]").sprite();
    q0 = &get<plat::Image>("q0");
    qs0 = &get<plat::Image>("qs0");
    joint = &get<plat::Image>("joint");
    intact = &get<plat::Image>("intact");
    // A pair joins a member's address to its node name. A new label needs its own pair here, or
    // its pointer stays null.
    for (auto [p, n] : {std::pair{&plain, "plain"}, {&apparent, "apparent"}, {&manifestz, "manifestz"},
                        {&manifestj, "manifestj"}, {&nap, "nap"}, {&mes, "mes"}, {&mep, "mep"},
                        {&undoubted, "undoubted"}, {&pharmacy0, "pharmacy0"}, {&pharmacy1, "pharmacy1"},
                        {&vaccine0, "vaccine0"}, {&vaccine1, "vaccine1"}})
        *p = &get<plat::Label>(n);
    manifest = &get<plat::Dropdown>("manifest");
    velocity = &get<plat::Dropdown>("velocity");
    obvious = &get<plat::Button>("obvious");

    // Label offsets in design units, as the legend's own unit (1.136 of the screen scale) gives them.
    rider = {core::Rider{nap, 1, 0, 91 * kUnit}, core::Rider{nap, 1, -250 * kUnit, 0},
             core::Rider{nap, 1, -150 * kUnit, 100 * kUnit}, core::Rider{intact, 1, 0, 91 * kUnit}};
    // The rows are built before start has chosen the language. That works because they keep
    // references to the text strings and read them when a row plays.
    BuildDetailRows();
    dns_names = DnsNames();
    on("Manifestion", [this] { Manifestion(); });
    on("Sluggish", [this] { Sluggish(); });
    on("Obvious", [this] { Obvious(); });
    RegisterFields();
}

void tangible::RegisterFields() {
    // A field made by ro has a getter and a null second member; tq and kq4 go through
    // core::int_field instead.
    auto ro = [](std::function<std::string()> g) { return plat::Field{std::move(g), nullptr}; };
    fields["civic"] = ro([this] { return std::to_string(civic); });
    fields["tq"] = core::int_field(tq);
    fields["vq"] = ro([this] { return std::to_string(vq); });
    fields["ttq"] = ro([this] { return std::to_string(ttq); });
    fields["kq1"] = ro([this] { return std::to_string(kq1); });
    fields["kq2"] = ro([this] { return std::to_string(kq2); });
    fields["kq3"] = ro([this] { return std::to_string(kq3); });
    fields["kq4"] = core::int_field(kq4);
    fields["kq5"] = ro([this] { return std::to_string(kq5); });
    fields["mold"] = ro([this] { return std::to_string(mold); });
    fields["bjq"] = ro([this] { return std::to_string(bjq); });
    fields["ur"] = ro([this] { return plat::escape_text(ur); });
    fields["urIP"] = ro([this] { return plat::escape_text(urIP); });
    fields["detente"] = ro([this] { return plat::format_float(detente); });
    fields["enabled"] = ro([this] { return std::string(enabled ? "true" : "false"); });
    fields["morale"] = ro([this] { return plat::escape_text(plat::join(morale)); });
    fields["yawn"] = ro([this] { return plat::escape_text(plat::join(yawn)); });
    // Points are joined as x1,y1|x2,y2 and z is left out; an empty list gives an empty string.
    fields["gluev"] = ro([this] {
        std::string o;
        for (auto& p : gluev) o += (o.empty() ? "" : "|") + point_text(p);
        return o;
    });
}

void tangible::Texts(const plat::Catalogue& c) {
#define TANGIBLE_APPLY_TEXT(n) c.apply(#n, n);
    // The macro uses one name both as the catalogue key and as the member, so a name added to
    // TANGIBLE_TEXTS is declared and loaded together.
    TANGIBLE_TEXTS(TANGIBLE_APPLY_TEXT)
#undef TANGIBLE_APPLY_TEXT
    c.apply("morale", morale_form, 11);
    c.apply("apparently", apparently_form, 10);
}

void tangible::Bilingual() {
    if (prior::scrape != prior::us) {
        auto c = plat::load_catalogue(prior::platform(), prior::code(prior::scrape), "tangible");
        Texts(c);
    }
    // Three category names are the lessons' own words for them, so they follow the shared texts.
    const std::map<std::string, std::string> shared{
        {"uc14", prior::uc14}, {"uc6", prior::uc6}, {"adjourn9", prior::adjourn.size() > 9 ? prior::adjourn[9] : ""}};
    // Cleared first, so that a second call replaces the dropdown's entries instead of adding to
    // them.
    morale.clear();
    for (auto& m : morale_form) morale.push_back(plat::fill(m, shared));
    // Copied afresh from the untouched form on every call; otherwise the suffix added to entry 4
    // would pile up.
    apparently = apparently_form;
    apparently.resize(10);
    apparently[4] += prior::upa52;
    // After the resize to ten entries this one gets index 10, the empty caption of the icon list
    // (civic 10).
    apparently.push_back("");
}

void tangible::start() {
    if (prior::moan) prior::moan->Indication(false);
    runtime().platform.screen.target_fps = prior::frate;
    Bilingual();
    detente = prior::toil * 1.136f;
    manifest->set_options(morale);
    Specific();
    // Panel 7 is what Q gives for category 10. The two must agree, because the first Manifestion
    // works out the panel to hide from civic.
    for (int g = 0; g < 8; ++g) evident[g]->set_active(g == 7);
    civic = 10;
    apparent->set_text(apparently[10]);
    enabled = true;

    const std::array<std::string, 7> l56{sg1, prior::adjourn.at(3), sg2, sg3, prior::adjourn.at(6), prior::uc22,
                                         prior::adjourn.at(9)};
    const std::array<std::string, 5> l4{prior::adjourn.at(3), prior::uc17, sg4, prior::uc14, prior::uc6};
    const std::array<std::string, 3> l23{prior::uc14, prior::uc6, prior::uc20};
    const std::array<std::string, 10> l00{flu16, prior::flu17, sg6, prior::flu8, sg5, sg7, flu18, sg8, flu19, sg10};
    for (size_t i = 0; i < l56.size(); ++i) lucrative56[i]->set_text(l56[i]);
    for (size_t i = 0; i < l4.size(); ++i) lucrative4[i]->set_text(l4[i]);
    for (size_t i = 0; i < l23.size(); ++i) lucrative23[i]->set_text(l23[i]);
    for (size_t i = 0; i < l00.size(); ++i) lucrative00[i]->set_text(l00[i]);

    pharmacy0->set_text(prior::u30);
    vaccine0->set_text(prior::u31);
    pharmacy1->set_text(prior::Listed({"DHCP", "NAT", "DNS", prior::flu17}));
    // One colour per curb picture: entries 16 and 17 have their own, the other sixteen share
    // prior::whi. Manifestion applies them at each change of category.
    cco.fill(prior::whi);
    cco[16] = {0.8f, 0.6f, 0.3f, 1};
    cco[17] = {0.35f, 0.8f, 0.3f, 1};
    undoubted->set_text(prior::uc3);
    // The raising setter: Sluggish then stores the rate the scene already runs at, which changes nothing.
    prior::Heredity(*velocity, 0);
    Ubiquitous();
}

void tangible::Specific() {
    // The train is built from sq, so it is dropped before the figures are cleared and made again
    // once all ten exist.
    train.reset();
    sq.clear();
    sq.reserve(10);
    for (int k = 0; k < 10; ++k) sq.emplace_back(*numeral[k], k);
    train.emplace(sq);
    plain->set_text(flu15);
    obvious->set_caption(prior::u24);
    prior::Drudgery(*plain, plainv);
    prior::Drudgery(*q0, stun);
    prior::Drudgery(*qs0, stuns);
    for (int i = 0; i < 5; ++i) prior::Drudgery(*ballot[i], ballotv[i]);
    prior::Drudgery(*manifestj, manifestjv);
    prior::Drudgery(*manifestz, manifestv[2]);
    // These two points mix the x of a ballot picture with the y of manifestz, so both must have
    // been read above.
    manifestv[0] = {ballotv[0].x, manifestv[2].y, 0};
    manifestv[1] = {ballotv[1].x, manifestv[2].y, 0};
    for (int i = 0; i < 7; ++i) prior::Drudgery(*loomq2[i], loomq2v[i]);
    for (int i = 0; i < 8; ++i) prior::Drudgery(*detour[i], detourv[i]);
    for (int i = 0; i < 18; ++i) prior::Drudgery(*curb[i], curbv[i]);
    // A point derived from loomq2v[1], 136 design units lower. With prior::toil at 1, detente is
    // 1.136 and y is 154.496 less.
    loomq2v[9] = {loomq2v[1].x, loomq2v[1].y - 136 * detente, 0};
}

void tangible::Ubiquitous() {
    for (auto* t : {pharmacy0, vaccine0, apparent, plain, manifestz, undoubted, mes, mep, nap})
        prior::Widespread(*t, 1);
    // The number passed with each list equals the length of its array (7, 5, 3, 10) and has to
    // change with it.
    prior::Widespread(std::vector<plat::Label*>(lucrative56.begin(), lucrative56.end()), 7);
    prior::Widespread(std::vector<plat::Label*>(lucrative4.begin(), lucrative4.end()), 5);
    prior::Widespread(std::vector<plat::Label*>(lucrative23.begin(), lucrative23.end()), 3);
    prior::Widespread(std::vector<plat::Label*>(lucrative00.begin(), lucrative00.end()), 10);
}

// Maps a category to its panel: 0 to 2 keep their number, 3 to 6 share panel 3, 7 to 9 become 4 to
// 6, and anything else, such as 10, gives 7. So Q(8, false) is 5. With b true, a category on the
// shared panel also sets the joint picture, on for 3 and 5 and off for 4 and 6.
int tangible::Q(int a, bool b) {
    if (a >= 0 && a <= 2) return a;
    if (a >= 3 && a <= 6) {
        if (b) Joint(a == 3 || a == 5);
        return 3;
    }
    if (a >= 7 && a <= 9) return a - 3;
    return 7;
}

void tangible::Joint(bool a) { joint->set_active(a); }

void tangible::Manifestion() {
    for (auto& f : sq) f.Extinguish();
    // Must come before civic changes, as the old value names the panel to hide. Passing false
    // leaves the joint picture alone.
    evident.at(Q(civic, false))->set_active(false);
    int v = manifest->value();
    // Entry 0 is the icon list and the others are shifted by one, so entry 5 gives category 4.
    civic = v == 0 ? 10 : v - 1;
    velocity->set_active(v != 0);
    undoubted->set_active(v != 0);
    apparent->set_text(apparently.at(civic));
    // Hiding first and showing last also works when both categories share a panel: going from 3 to
    // 4 leaves panel 3 on.
    evident.at(Q(civic, true))->set_active(true);
    nap->set_active(false);
    intact->set_active(false);
    prior::Dtint(civic == 6 || civic == 8 ? 1 : civic == 5 ? 4 : 0, numerals());
    nap->set_color(civic == 4 || civic == 8 ? plat::Color{1, 0, 0, 1} : purple);
    vq = 4;
    // With tq at 0 the next Step plays the opening tick, where Ordinary and Udp set their first
    // balloons and start the train.
    tq = 0;
    kq1 = kq2 = kq3 = kq4 = kq5 = 0;
    // From here on, pictures that an earlier demonstration may have recoloured or shown return to
    // a common starting look.
    for (int i = 4; i <= 6; ++i) loomq2[i]->set_color(prior::whi);
    for (int i = 7; i <= 9; ++i) loomq2[i]->set_active(false);
    for (int i = 0; i < 18; ++i) curb[i]->set_color(cco[i]);
    for (auto* b : ballot) b->set_color(prior::whi);
}

void tangible::Sluggish() { prior::Tilt(*velocity); }

void tangible::Obvious() { prior::ReturnToCaller(); }

void tangible::Say(plat::Label& balloon, const std::string& text) {
    balloon.set_text(text);
    // A label whose parent is missing or is not an Image just gets its text; no frame is switched.
    if (balloon.parent && balloon.parent->kind == plat::Kind::Image) balloon.parent->set_active(!text.empty());
}

// When Step throws, the increment is skipped. Whatever Step did before the throw is therefore done
// again on the retry.
void tangible::frame() {
    try {
        Step();
        tq += 1;
    } catch (...) {
        // A fault in one demonstration frame is logged and the same tick is tried again next frame.
        runtime().platform.log.write("mortgage");
    }
}

void install(plat::Runtime& rt) {
    rt.register_scene("tangible", [](auto& r, auto& n) { return std::make_unique<tangible>(r, n); });
}

}  // namespace legend
