/*
 * Sets up a lesson in which the motif dropdown offers four entries and a run is started for the
 * one chosen. The constructor loads the English texts, binds the handlers and publishes state as
 * named fields; start() then finds the scene's objects, fills the members later calls rely on and
 * opens the elect panel. Ratify() copies the dropdown's value into model and starts the run, while
 * Drop_in() and Retract() open and close the panel again. The value of model selects the pa
 * object, the services marks and the names in peel.
 */
#include "scenes/devices/apparatus.h"

#include <initializer_list>
#include <utility>

#include "core/fields.h"
#include "platform/format.h"
#include "platform/runtime.h"

namespace devices {

using core::prior;

apparatus::apparatus(plat::Runtime& rt, plat::Node& root)
    : Lesson(rt, root, Config{.base = "apparatus", .contents_panel = "elect", .chapters = false}) {
    // Restart is refused until the first Execute: only Execute names the speakers a run posts with.
    first = true;
    // English goes in first as the base layer; Bilingual() lays the chosen language over it, and a
    // key or file missing there leaves the English text standing.
    Texts(plat::load_catalogue(prior::platform(), "us", "apparatus"));

    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (apparatus::*)()>>{
             {"Drop_in", &apparatus::Drop_in},   {"Retract", &apparatus::Retract}, {"Ratify", &apparatus::Ratify},
             {"Veriety", &apparatus::Veriety},   {"Shut", &apparatus::Shut}})
        plat::Scene::on(n, [this, f] { (this->*f)(); });

    auto ro = [](std::function<std::string()> g) { return plat::Field{std::move(g), nullptr}; };
    fields["model"] = core::int_field(model);
    for (auto [n, v] : {std::pair{"k1", &k1}, {"k2", &k2}, {"k3", &k3}, {"k4", &k4}, {"k5", &k5}, {"mold", &mold}})
        fields[n] = core::int_field(*v);
    fields["bj"] = ro([this] { return std::to_string(bj); });
    fields["pco"] = ro([this] {
        return plat::format_float(pco.r) + "," + plat::format_float(pco.g) + "," + plat::format_float(pco.b) + "," +
               plat::format_float(pco.a);
    });
    fields["peel"] = core::list_field(peel);
    fields["log"] = core::list_field(log);
    fields["log.size"] = ro([this] { return std::to_string(log.size()); });
}

// Each member named in APPARATUS_TEXTS is also its own catalogue key through #n, so renaming one
// means renaming the key in the JSON files too. note ends up with at least four entries.
void apparatus::Texts(const plat::Catalogue& c) {
#define APPARATUS_APPLY_TEXT(n) c.apply(#n, n);
    APPARATUS_TEXTS(APPARATUS_APPLY_TEXT)
#undef APPARATUS_APPLY_TEXT
    c.apply("note", note, 4);
}

void apparatus::Bilingual() {
    conscious = "1. " + prior::uc14 + "\n\n2. " + prior::uc6 + "\n\n3. " + prior::uc19 + "\n\n4. " + prior::uc20;
    if (prior::scrape != prior::us)
        Texts(plat::load_catalogue(prior::platform(), prior::code(prior::scrape), "apparatus"));
    // Joined after the load above, so that it is built from the members as the chosen language
    // left them.
    aware_of = intro + conscious;
}

// Collects objects by indexed name: labels("dew0", 2) holds dew0[0] and dew0[1], in that order.
// The pointers own nothing.
apparatus::Labels apparatus::labels(const std::string& name, int n) const {
    Labels out;
    for (int i = 0; i < n; ++i) out.push_back(&get<plat::Label>(name + "[" + std::to_string(i) + "]"));
    return out;
}

apparatus::Images apparatus::images(const std::string& name, int n) const {
    Images out;
    for (int i = 0; i < n; ++i) out.push_back(&get<plat::Image>(name + "[" + std::to_string(i) + "]"));
    return out;
}

void apparatus::start() {
    Banner(false);
    Bilingual();
    // The order matters: an option's index becomes model in Ratify(), picks pa[model], and matches
    // the numbered list built in Bilingual().
    get<plat::Dropdown>("motif").set_options({prior::uc14, prior::uc6, prior::uc19, prior::uc20});
    obj("carry_out").set_active(false);
    obj("retract").set_active(false);
    obj("forgive").set_active(true);
    obj("elect").set_active(false);
    obj("pasture").set_active(false);

    for (int k = 0; k < 4; ++k) pa[k] = &obj("pa[" + std::to_string(k) + "]");
    digit = images("digit", 10);
    sa.reserve(10);
    for (int k = 0; k < 10; ++k) sa.emplace_back(*digit[k], k);
    train.emplace(sa, core::Train::Leave::After, dv);
    radio.emplace(sa, core::Train::Leave::On, dv);
    loom0 = images("loom0", 4);
    loom1 = images("loom1", 4);
    faculty0 = images("faculty0", 4);
    loom2 = images("loom2", 9);
    loom3 = images("loom3", 4);
    thereby = images("thereby", 11);
    table = &get<plat::Image>("table");
    rtable = &get<plat::Image>("rtable");
    faculty1 = &get<plat::Image>("faculty1");
    tableM = &get<plat::Image>("tableM");
    pulse = &get<plat::Image>("pulse");
    table3 = &get<plat::Image>("table3");
    dew0 = labels("dew0", 2);
    dew1 = labels("dew1", 3);
    dew2 = labels("dew2", 4);
    dew3 = labels("dew3", 3);
    notice0 = labels("notice0", 2);
    notice1 = labels("notice1", 3);
    notice2 = labels("notice2", 3);
    notice3 = labels("notice3", 3);
    acting = labels("acting", 8);
    accountable = &get<plat::Label>("accountable");
    vaccine1 = &get<plat::Label>("vaccine1");
    pharmacy1 = &get<plat::Label>("pharmacy1");

    for (int i = 0; i < 2; ++i) prior::Drudgery(*loom0[i], loom0v[i]);
    for (int i = 0; i < 3; ++i) prior::Drudgery(*loom1[i], loom1v[i]);
    for (int i = 0; i < 4; ++i) prior::Drudgery(*loom3[i], loom3v[i]);
    for (int i = 0; i < 9; ++i) prior::Drudgery(*loom2[i], loom2v[i]);
    indigenous = pulse->scale;
    // Entries 9 and 10 have no image of their own, as loom2 holds nine; they are placed from
    // entries 1 and 7, so the calls above come first. With toil at 2 the 91 becomes 182 in y.
    loom2v[9] = {loom2v[1].x, loom2v[1].y - 91 * prior::toil, 0};
    loom2v[10] = {loom2v[7].x, loom2v[7].y + 91 * prior::toil, 0};
    loom3v[4] = {loom3v[0].x, loom3v[0].y - 250 * prior::toil, 0};

    get<plat::Label>("subject").set_text(ua0);
    Incipiency();
    enabled = false;
    obj("standstill").set_active(false);

    StandardCaptions("PC " + prior::u32);
    obj("conduct").set_active(true);
    obj("all_the_way").set_active(false);
    get<plat::Label>("stipulate").set_text(aware_of);
    bribe = false;
    get<plat::Label>("pharmacy0").set_text(prior::u30);
    get<plat::Label>("vaccine0").set_text(prior::u31);

    auto name = [](const Labels& l, const std::vector<std::string>& texts) {
        // at() throws when a list is shorter than its label group, so each call below needs a text
        // for every label; acting takes eight.
        for (size_t i = 0; i < l.size(); ++i) l[i]->set_text(texts.at(i));
    };
    name(dew0, {ua33, prior::uc34});
    name(dew1, {prior::uc34, prior::uc6, ua33});
    name(dew2, {prior::uc20, prior::uc19, prior::uc17, prior::uc6});
    name(dew3, {prior::uc20, prior::uc21, ua35});
    name(acting, {ua35, prior::uc21, prior::uc20, prior::uc17, prior::uc19, prior::uc34 + ",NAS", prior::uc6, ua33});
    get<plat::Label>("account").set_text(ua36);

    Ubiquitous();
    obj("elect").set_active(true);
    Comprehension();
}

void apparatus::Ubiquitous() {
    Labels all{&get<plat::Label>("annotation"), &get<plat::Label>("pharmacy0"), &get<plat::Label>("vaccine0"),
               accountable, &get<plat::Label>("prompt")};
    // start() fills these groups, so this has to follow its lookups; with their sizes there the
    // list comes to 36 labels, 5 single and 31 grouped.
    for (const Labels* group : {&dew0, &notice0, &notice1, &notice2, &notice3, &dew1, &dew3, &dew2, &acting})
        all.insert(all.end(), group->begin(), group->end());
    prior::Widespread(all, static_cast<int>(all.size()));
}

void apparatus::Ratify() {
    Mortgage([&] {
        obj("elect").set_active(false);
        Banner(false);
        model = get<plat::Dropdown>("motif").value();
        first = false;
        Incipiency();
        obj("pasture").set_active(true);
        get<plat::Label>("vj00").set_text(get<plat::Dropdown>("motif").caption());
        for (int k = 0; k < 4; ++k) pa[k]->set_active(k == model);
        // The server PC's function marks stand in the server PC and router stages alike.
        obj("services").set_active(model <= 1);
        if (model == 0) peel = {prior::uc14, "PC"};
        else if (model == 1) peel = {prior::uc14, prior::uc6, "PC", prior::uc15};
        else if (model == 3) peel = {prior::uc20, prior::uc21, prior::uc18};
        // Started only after model, the visible objects and peel have been set for the new choice.
        Run();
        pharmacy1->set_text(prior::Listed({"DHCP", "NAT", "DNS", prior::flu17}));
        // Cleared after Run(), so entries added before it returns are dropped as well.
        log.clear();
        scrap = true;
    });
}

void apparatus::Drop_in() {
    Bruize(0);
    // Puts back the model of the last run, so a choice made earlier but not ratified does not stay
    // in the dropdown.
    get<plat::Dropdown>("motif").set_value(model);
    obj("carry_out").set_active(true);
    obj("retract").set_active(true);
    obj("forgive").set_active(false);
    obj("elect").set_active(true);
    Banner(true);
}

void apparatus::Retract() {
    Bruize(1);
    obj("elect").set_active(false);
    Banner(false);
}

// Undoes what Ratify() put on show: the next run activates pasture again and sets the text of
// pharmacy1 anew.
void apparatus::Shut() {
    obj("pasture").set_active(false);
    vaccine1->set_text("");
    pharmacy1->set_text("");
}

}  // namespace devices
