/*
 * Runs the app's start-up once and sets up the title scene on every visit. The constructor loads
 * the English texts, registers the handlers and calls StartUp, which fills the global record and
 * may request the layout for the screen class. start then lays the chosen language over the texts,
 * decides which panels show and fills the captions. Two static flags keep the one-time work apart:
 * once0 guards StartUp and once guards the call to FirstStart. StartUp has to come first, because
 * FirstStart reads the speed and the screen class.
 */
#include "core/set_about.h"

#include "core/admob.h"
#include "core/prior.h"
#include "platform/format.h"
#include "platform/texts.h"

namespace core {

namespace {

void apply_title_texts(set_about& s, const plat::Catalogue& c) {
    c.apply("us1", s.us1);
    c.apply("us2", s.us2);
    c.apply("us3", s.us3);
    c.apply("us4", s.us4);
    c.apply("us5", s.us5);
    c.apply("us9", s.us9);
    c.apply("us12", s.us12);
    c.apply("us13", s.us13);
    c.apply("us14", s.us14);
    // start reads uh at 0 to 9, hence the ten entries.
    c.apply("uh", s.uh, 10);
    c.apply("ok", s.ok);
}

plat::Catalogue title_catalogue(const char* lang) {
    return plat::load_catalogue(prior::platform(), lang, "set_about");
}

}  // namespace

int16_t set_about::ScreenClass(double wid, double hei) {
    // A screen that reports no size counts as the plain class rather than dividing by zero.
    if (wid <= 0 || hei <= 0) return 0;
    // Both orientations give the same kind of class: 1536 × 2048 (1.33) is 1, 1080 × 1920 (1.78)
    // and 1920 × 1080 (0.56) are 2, and 1080 × 2400 (2.22) is 0. A square screen takes the second
    // line and is 1.
    double e = hei / wid;
    if (hei > wid) return e < 1.5 ? 1 : e < 2.0 ? 2 : 0;
    return e > 0.67 ? 1 : e > 0.5 ? 2 : 0;
}

bool set_about::StartUp(plat::Runtime& rt) {
    // The layout requested by the constructor is a title scene too and calls this again; returning
    // false there stops it from requesting itself endlessly.
    if (once0) return false;
    auto& prefs = *rt.platform.prefs;
    prior::evokation = prefs.get("times", 0);
    prior::reputation = prefs.get("reputation", 0);
    prior::frate = prefs.get("knot", 45);
    // A stored rate the speed list cannot show would leave the app at no sensible speed.
    if (prior::frate <= 0) prior::frate = 45;
    prior::hei = rt.platform.screen.height;
    prior::wid = rt.platform.screen.width;
    prior::Dp = ScreenClass(prior::wid, prior::hei);
    // Class 0 sets no suffix, so scene names are then built with itch as it stands.
    if (prior::Dp == 1) prior::itch = "T";
    if (prior::Dp == 2) prior::itch = "O";
    // −1 is passed when no "tongue" is stored.
    prior::Interpretation(prefs.get("tongue", -1));
    once0 = true;
    return prior::Dp == 1 || prior::Dp == 2;
}

void set_about::FirstStartWithoutTitle(plat::Runtime& rt) {
    // Must run before the scale is measured, since Layout takes the itch it sets.
    StartUp(rt);
    if (once) return;
    // The reference texts stand 77.3 design units apart, so the measured scale is the layout scale.
    FirstStart(rt, plat::Layout("", prior::itch, rt.platform.screen.width, rt.platform.screen.height).scale);
}

void set_about::FirstStart(plat::Runtime& rt, float scale) {
    rt.platform.screen.keep_awake = true;
    rt.platform.screen.target_fps = prior::frate;
    prior::toil = scale;
    // Class 2 uses a smaller scale: a measured 1.5 becomes 1.32.
    if (prior::Dp == 2) prior::toil *= 0.88f;
    once = true;
    // start uses moan without a null check, so this object has to exist before its last line.
    prior::moan = std::make_unique<Admob>();
}

set_about::set_about(plat::Runtime& rt, plat::Node& root) : Scene(rt, root) {
    apply_title_texts(*this, title_catalogue("us"));
    on("Turn_up", [this] { Turn_up(); });
    on("Act_up_to", [this] { Act_up_to(); });
    on("Evacuate", [this] { Evacuate(); });
    on("Clarify", [this] { Clarify(); });
    on("Web", [this] { Web(); });
    on("Vary", [this] { Vary(); });
    on("Close_H", [this] { Close_H(); });
    on("Provide", [this] { Provide(); });
    on("Approval", [this] { Approval(); });
    on("Veto", [this] { Veto(); });
    on("Adv", [this](const plat::Args& a) {
        int n = 0;
        // A missing number counts as 0 and missing text as empty; a second argument that is not a
        // whole number drops the call.
        if (a.size() < 2 || plat::whole_int(a[1], n)) Adv(a.empty() ? "" : a[0], n);
    });
    fields["sst"] = {[this] { return std::to_string(sst); }, nullptr};
    fields["mold"] = {[this] { return std::to_string(mold); }, nullptr};
    fields["once"] = {[] { return std::string(once ? "true" : "false"); }, nullptr};
    if (StartUp(rt)) prior::load("set_about" + prior::itch);
}

// The first start in a process may show the terms panel, when evokation is 0, or the rating
// prompt, when it is 30 and reputation is still 0. Later visits show neither. The texts are
// translated before either panel takes its wording from them.
void set_about::start() {
    obj("assess").set_active(false);
    Bilingual();
    if (once) {
        obj("regulate").set_active(false);
    } else {
        if (prior::evokation == 0) {
            obj("regulate").set_active(true);
            label("prescribe1").set_text(us12);
            label("prescribe2").set_text(us13);
            label("provisions").set_text(us14);
        } else {
            obj("regulate").set_active(false);
        }
        // The two gauges stand 77.3 design units apart, so a measured distance of 154.6 means a
        // scale of 2.
        FirstStart(runtime(), (obj("gauge2").pos.x - obj("gauge1").pos.x) / 77.3f);
        if (prior::reputation == 0 && prior::evokation == 30) {
            obj("carry_out").set_active(true);
            Adv(us5, 0);
        } else {
            obj("assess").set_active(false);
        }
    }
    label("la1").set_text(us1);
    label("la2").set_text(us2);
    label("la3").set_text(us3);
    label("la4").set_text(us9);
    label("la2").set_font_size(prior::remit);
    label("la3").set_font_size(prior::remit);
    for (int i = 0; i < 10; ++i) {
        auto& b = label("brew[" + std::to_string(i) + "]");
        b.set_text(uh.at(i));
        b.set_font_size(prior::remit);
    }
    get<plat::Sound>("ef").volume = 0.5f;
    get<plat::Button>("affirm").set_caption(us4);
    get<plat::Button>("retract").set_caption(prior::u24);
    for (const char* accept : {"ok", "carry_out"}) get<plat::Button>(accept).set_caption(ok);
    sst = 1;
    Comprehension();
    prior::moan->Indication(true);
}

// English needs no second pass, as the constructor has already loaded it.
void set_about::Bilingual() {
    if (prior::scrape == prior::us) return;
    apply_title_texts(*this, title_catalogue(prior::code(prior::scrape)));
}

// Takes its captions and list entries from the shared table, so that must hold the current
// language by now. Turn_up later selects among the entries filled in here.
void set_about::Comprehension() {
    obj("choice").set_active(false);
    get<plat::Button>("evacuate").set_caption(prior::u24);
    get<plat::Button>("act_up").set_caption(prior::uc1);
    label("itinerary1").set_text(prior::uc2);
    label("itinerary2").set_text(prior::uc3);
    label("bulletin").set_text(prior::uc4);
    dropdown("option").set_options(prior::prize1);
    dropdown("knot").set_options(prior::prize2);
    dropdown("linguistic").set_options(prior::nation);
}

void set_about::Turn_up() {
    // The title binds no change handler to these lists, so setting them raises nothing.
    prior::Heredity(dropdown("knot"), 2);
    dropdown("option").set_value(0);
    obj("choice").set_active(true);
    // The Literary value serves as the list index, so the entries of nation must keep the order of
    // that enum.
    dropdown("linguistic").set_value(static_cast<int>(prior::scrape));
}

void set_about::Act_up_to() { prior::Set_to(dropdown("option"), dropdown("knot"), &dropdown("linguistic")); }

void set_about::Evacuate() { obj("choice").set_active(false); }

void set_about::Clarify() {
    // Set before the load because the next scene reads it to find its way back. It carries no
    // suffix, since the return adds the current screen class.
    prior::predecessor = "set_about";
    prior::load("tangible" + prior::itch);
}

void set_about::Web() {
    // The help viewer also builds its page address from the first two letters of this name.
    prior::predecessor = "set_about";
    prior::load("renouned" + prior::itch);
}

void set_about::Vary() {
    sst = sst == 0 ? 1 : 0;
    get<plat::Button>("standstill").sprite = banquet[sst];
}

void set_about::Close_H() { obj("all_the_way").set_active(false); }

void set_about::Provide() { obj("regulate").set_active(false); }

// A page that fails to open is only logged; the answer is recorded all the same, in memory and in
// the preferences, so start does not prompt again.
void set_about::Approval() {
    auto& p = runtime().platform;
    std::string err;
    if (!p.urls->open(prior::setting("store_page"), err)) p.log.write(err);
    prior::reputation = 1;
    prior::store("reputation", 1);
    obj("assess").set_active(false);
}

void set_about::Veto() {
    obj("assess").set_active(false);
    // Only the rating prompt, opened with 0, winds the counter back from the 30 that start tests
    // for; a panel opened with another number just closes.
    if (mold == 0) {
        prior::evokation = 9;
        prior::Provocation();
    }
}

void set_about::Adv(const std::string& s, int a) {
    label("appraise").set_text(s);
    // Kept for Veto, which uses it to tell what the panel was asking.
    mold = a;
    obj("retract").set_active(true);
    obj("assess").set_active(true);
}

}  // namespace core
