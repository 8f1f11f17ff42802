/*
 * Runs the set-up side of the mail scene: it binds the button names to handlers, fills the stage
 * and turns the user's choice into a run. The choice moves from the drop-downs into the shared G
 * state in Acknowledgement, and the captions, port labels, chapter starts and log script are all
 * picked from that state. A chained run skips the drop-downs: ChainedSetUp reads a choice already
 * in G. start has a fixed order, because texts must be loaded before the option lists and scripts
 * copy them, and the train and riders must exist before the tables hold them.
 */
#include "scenes/letter/letter.h"

#include "core/fields.h"
#include "core/ports.h"
#include "platform/format.h"
#include "platform/runtime.h"

namespace mail {

namespace {

const plat::Color kGreen{0, 1, 0, 1};
const plat::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const plat::Color kMagenta{1, 0, 1, 1};

const char* const kDevices[] = {"pc1", "ser", "sj", "pj"};
const char* const kPortLabels[] = {"pcPort",    "serPort[0]", "serPort[1]", "serPort[2]",
                                   "sjPort[0]", "sjPort[1]",  "sjPort[2]",  "pjPort"};

}  // namespace

letter::letter(plat::Runtime& rt, plat::Node& root) : Lesson(rt, root, Config{.base = "letter", .jump_sets_chapter = false}) {
    initial = true;
    Texts(plat::load_catalogue(G::platform(), "us", "letter"));

    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (letter::*)()>>{
             {"Vary", &letter::Vary},           {"Acknowledgement", &letter::Acknowledgement},
             {"Exposure", &letter::Exposure},   {"Retract", &letter::Retract},
             {"Leave_out", &letter::Progressive}, {"PortSet", &letter::PortSet}})
        plat::Scene::on(n, [this, f] { (this->*f)(); });
    // With no argument the mask stays 0 and both boxes go off. An argument that whole_int does not
    // accept changes nothing.
    plat::Scene::on("Restriction", [this](const plat::Args& a) {
        int mask = 0;
        if (a.empty() || plat::whole_int(a[0], mask)) Restriction(mask);
    });

    fields["peel"] = core::list_field(peel);
}

void letter::Texts(const plat::Catalogue& c) {
// The macro uses the member's own name as the catalogue key, so a name added to LETTER_TEXTS is
// declared and loaded together, and renaming a member also renames its key.
#define LETTER_APPLY_TEXT(n) c.apply(#n, n);
    LETTER_TEXTS(LETTER_APPLY_TEXT)
#undef LETTER_APPLY_TEXT
    c.apply("morale", morale, 6);
    c.apply("umx", umx, 6);
}

// Without a table for the current language the texts from the constructor stay. The first umx
// entry is replaced last, since applying a table afterwards could overwrite it.
void letter::Bilingual() {
    if (auto c = G::own_table("letter")) Texts(*c);
    if (!umx.empty()) umx[0] = G::uc40;
}

void letter::start() {
    Banner(false);
    Bilingual();
    get<plat::Dropdown>("motif").set_options(morale);
    get<plat::Dropdown>("extent").set_options(G::eligible);
    Entry_mode();

    G::Drudgery(obj("pc1"), pc1v);
    G::Drudgery(obj("ser"), serv);
    G::Drudgery(obj("serPort[2]"), serv2);
    G::Drudgery(obj("pj"), pjv);
    G::Drudgery(obj("sj"), sjv);
    G::Drudgery(obj("sjPort[2]"), sjv3);
    // These two spots are derived, not read from the stage, so pjv and sjv must be filled first.
    // The offset is scaled by toil: at 0.5, pjv2 lies 55 below pjv and sjv2 lies 60 below sjv.
    pjv2 = {pjv.x, pjv.y - 110 * G::toil, 0};
    sjv2 = {sjv.x, sjv.y - 120 * G::toil, 0};

    digit.clear();
    sa.clear();
    // Ten is the final size, so filling the list never moves its elements. The train is made from
    // the finished list and therefore has to follow the loop.
    sa.reserve(10);
    for (int i = 0; i < 10; ++i) {
        digit.push_back(&Img("digit[" + std::to_string(i) + "]"));
        sa.emplace_back(*digit.back(), i, pc1v, serv);
    }
    train_.emplace(sa);
    // Both riders carry the same codebits label at different offsets, so a step uses one or the
    // other; Go_Through chooses by its co argument.
    bits1_.emplace(core::Rider{&Lbl("codebits"), 1, -55, 65});
    bits11_.emplace(core::Rider{&Lbl("codebits"), 1, 200, 55});
    // The handshake tables hold the train and the riders, so they are built once these exist.
    BuildTables();

    ResetStage(Reset::Full);
    obj("carry_out").set_active(false);
    obj("retract").set_active(false);
    obj("forgive").set_active(true);

    Lbl("refute").set_text(G::upa55);
    Lbl("serial[0]").set_text(G::upa54);
    Lbl("serial[1]").set_text(G::uu07);
    Lbl("serial[2]").set_text("ISP");
    Lbl("serial[3]").set_text(G::uu08);
    Vary();
    Lbl("pharmacy0").set_text(G::u30);
    Lbl("vaccine0").set_text(G::u31);
    Lbl("vaccine1").set_text("TCP");
    StandardCaptions(G::flu8);
    obj("all_the_way").set_active(false);
    Lbl("stipulate").set_text(aware_of);
    bribe = false;
    // Lay copies the texts into the run scripts, so it has to follow Bilingual. A later change of
    // language would not reach the log until Lay ran again.
    Lay();
    Comprehension();
    Lbl("dew0").set_text(G::uc12);
    Lbl("dewjj").set_text(G::uc11);
    Lbl("account").set_text(um47);
    Lbl("affirm").set_text(G::uc23);
    if (G::ucc1.size() > 2) Lbl("intro_title").set_text(G::ucc1[2]);
    Ubiquitous();
}

void letter::Entry_mode() {
    Via();
    // Only the first scene of a chain goes on: germ is the position in whole, counted from 0, and
    // a list of one entry is no chain.
    if (G::whole.size() <= 1 || G::germ != 0) return;
    // The POP and IMAP chains with both additions pass from the first LAN step straight to this scene, so
    // that step is marked twice.
    const bool leads_on = G::agenda == 2 && G::microbe == 3 && G::theme != WebSend && G::theme != WebReceive &&
                          G::theme >= Smtp && G::theme <= Imap;
    // The marker is set either way, so one left over from an earlier choice goes out. Of the
    // contents, only Smtp, Auth, Pop and Imap can pass the test.
    obj("nowadays2").set_active(leads_on);
    if (leads_on) MarkLine(1, "nowadays2");
}

void letter::ShowChoices() {
    // Silent: the description follows from the set-up's own call of Vary.
    get<plat::Dropdown>("motif").set_value_silent(G::theme);
    // G::level counts from 1 and the drop-down from 0, so level 2 selects entry 1. Acknowledgement
    // adds the 1 back.
    get<plat::Dropdown>("extent").set_value_silent(G::level - 1);
    Restriction(0);
}

// Takes theme and level from G as they stand and never reads the drop-downs for them. The mask
// says which of the two address boxes may show: 1 for the ISP X side, 2 for the ISP Y side, 3 for
// both.
void letter::ChainedSetUp() {
    auto [name, level] = Subjective();
    Lbl("subject").set_text(name + " :" + level);
    PortSet();
    struct Role {
        const char* device;
        plat::Color colour;
    };
    std::vector<Role> roles;
    int mask = 0;
    switch (G::theme) {
        case Smtp:
        case Auth:
            roles = {{"sj", kYellow}, {"ser", kMagenta}, {"pc1", kGreen}};
            Lbl("restraint[0]").set_text(G::xip);
            Lbl("restraint[1]").set_text(G::yip);
            mask = 3;
            break;
        case WebSend:
            roles = {{"ser", kYellow}, {"pc1", kGreen}};
            Lbl("restraint[0]").set_text(G::ogIP);
            mask = 1;
            break;
        case Pop:
        case Imap:
            roles = {{"sj", kMagenta}, {"pj", kGreen}};
            Lbl("restraint[1]").set_text(G::yip);
            mask = 2;
            break;
        case WebReceive:
            roles = {{"sj", kYellow}, {"pj", kGreen}};
            Lbl("restraint[1]").set_text(G::ogIP);
            mask = 2;
            break;
        default: break;
    }
    // Only devices with a role are painted; the others keep the colour they have. An unknown theme
    // leaves the list empty and paints nothing.
    for (auto& r : roles) Img(r.device).color = r.colour;
    // A chain with the LAN step alone learns no global address.
    Restriction(G::microbe == 2 ? 0 : mask);
}

// Box i is tied to the value i + 1, which is a single bit only for the two boxes here. Mask 2
// gives 2 & 1 = 0, so quell[0] goes off, and 2 & 2 = 2, so quell[1] goes on. A third box would
// test for 3, which is both bits.
void letter::Restriction(int a) {
    for (int i = 0; i < 2; ++i) obj("quell[" + std::to_string(i) + "]").set_active((a & (i + 1)) == i + 1);
}

// The name comes from the drop-down's option list, so start must have filled it. A theme outside
// the list gives an empty name, and a level other than 2 gets the first level's text.
std::pair<std::string, std::string> letter::Subjective() const {
    auto& options = get<plat::Dropdown>("motif").options();
    std::string name = G::theme >= 0 && G::theme < static_cast<int>(options.size()) ? options[G::theme] : "";
    return {name, G::level == 2 ? G::el2 : G::el1};
}

// Reads the drop-down and not G::theme, so the description follows a choice that is not yet
// confirmed. An index outside umx leaves the old text.
void letter::Vary() {
    int v = get<plat::Dropdown>("motif").value();
    if (v >= 0 && v < static_cast<int>(umx.size())) Lbl("annotation").set_text(umx[v]);
}

void letter::Ubiquitous() {
    for (const char* n : {"annotation", "pharmacy0", "vaccine0", "pcM", "seM", "sjM", "pjM", "dew0", "dew", "dewj",
                          "dewjj", "phase", "prompt", "affirm", "refute"})
        G::Widespread(Lbl(n), 1);
    G::Widespread(Lbl("stipulate"), 0.9f);
}

void letter::Exposure() {
    OpenChoices();
    Vary();
}

void letter::Retract() {
    obj("elect").set_active(false);
    Banner(false);
    Bruize(1);
}

void letter::Acknowledgement() {
    Mortgage([&] {
        // Both values must reach G before anything below runs, since Subjective, Beginning and
        // PortSet read them there.
        G::theme = get<plat::Dropdown>("motif").value();
        G::level = get<plat::Dropdown>("extent").value() + 1;
        obj("elect").set_active(false);
        Banner(false);
        Restriction(0);
        auto [name, level] = Subjective();
        G::Stop_over(get<plat::Toggle>("zlan"), get<plat::Toggle>("zdns"), get<plat::Dropdown>("velocity"));
        Lbl("subject").set_text(name + " :" + level);
        // What resume already holds is kept in the middle: name N, old text R and level L give "NR
        // :L".
        G::resume = name + G::resume + " :" + level;
        if (G::microbe == 0) {
            for (const char* d : kDevices) Img(d).color = G::whi;
            peel = {"PC A", "ISP X", "ISP Y", "PC B"};
            // Fills the chapter starts for the new theme and level, so it has to come before Run.
            Beginning();
            hamper = 0;
            can = true;
            scrap = true;
            // A chapter button pressed before the timeline marks chapter 1 must find a chapter of this run.
            scar = 1;
            Run();
            ResetStage(Reset::Full);
            // Smtp at level 1 has an empty chapter list in Beginning, so its chapter buttons are
            // hidden.
            const bool chapters = !(G::level == 1 && G::theme == Smtp);
            obj("recede").set_active(chapters);
            obj("leave_out").set_active(chapters);
        } else {
            obj("pcPort").set_active(true);
            Entry_mode();
        }
        PortSet();
        pile = 0;
    });
}

// A single run draws new dynamic ports at each call, while a chain uses fixed numbers and shows
// the same labels every time. Smtp in a chain gives serPort[0] 25, serPort[1] 60000, pcPort 50000
// and sjPort[1] 25. The position in the server list is the label's index, so the order of the
// numbers matters. Only texts are set here; visibility of the labels is handled elsewhere.
void letter::PortSet() {
    const bool chain = G::whole.size() > 1;
    const int a = core::DynamicPort(), b = core::DynamicPort();
    const int first = chain ? 60000 : a, own = chain ? 50000 : b;
    auto label = [this](const std::string& n, int port) { Lbl(n).set_text("port:" + std::to_string(port)); };
    std::vector<int> server;
    if (G::theme == Smtp) server = {25, first};
    if (G::theme == Auth) server = {587, first};
    if (G::theme == WebSend) server = {80, first, 25};
    if (G::theme == Pop) server = {110, 25};
    if (G::theme == Imap) server = {143, 25};
    if (G::theme == WebReceive) server = {80, 25, 110};
    const bool sending = G::theme >= Smtp && G::theme <= WebSend;
    if (!server.empty()) {
        for (size_t i = 0; i < server.size(); ++i)
            label((sending ? "serPort[" : "sjPort[") + std::to_string(i) + "]", server[i]);
        label(sending ? "pcPort" : "pjPort", own);
        if (sending) {
            label("sjPort[1]", 25);
        } else {
            const int c = chain ? 55000 : core::DynamicPort();
            label("serPort[1]", c);
        }
    }
    // The names go back to the defaults first, so that a webmail name from an earlier choice does
    // not stay in the log.
    peel = {"PC A", "ISP X", "ISP Y", "PC B"};
    if (G::theme == WebSend) peel[1] = G::uc14;
    if (G::theme == WebReceive) peel[2] = G::uc14;
    Lbl("dew").set_text(G::theme == WebSend ? um1 : um0x);
    Lbl("dewj").set_text(G::theme == WebReceive ? um1 : um0y);
    Img("empirical").set_sprite(G::theme == Imap ? "mail_imap_badge" : "mail_pop_badge");
    obj("empirical2").set_active(G::theme == WebSend);
    obj("empirical3").set_active(G::theme == WebReceive);
}

int letter::PreviousStepBack() const {
    return (G::theme == Pop || G::theme == Imap) && G::microbe == 3 ? 3 : 1;
}

// Clears the same things whatever the reason. Rebuild switches objects on but never off, so it
// relies on the stage being emptied here. Port labels are hidden but keep their text.
void letter::OnReset(Reset) {
    for (const char* n : {"pcM", "seM", "sjM", "pjM"}) Lbl(n).set_text("");
    for (int i = 0; i < 4; ++i) obj("thereby[" + std::to_string(i) + "]").set_active(false);
    for (auto& f : sa) f.Extinguish();
    for (const char* n : kPortLabels) obj(n).set_active(false);
    for (const char* n : {"join0", "join2", "join0j", "by_way_of", "vow", "vow2", "vow3", "vow4", "codebits",
                          "codebits_back", "liquidate", "haunt[0]", "haunt[1]"})
        obj(n).set_active(false);
}

// Each entry starts one chapter, and the count has to agree with the chapters listed in Restores:
// Auth at level 2 has five starts and rows for chapters 1 to 5. A theme or level outside these
// cases keeps the previous list.
void letter::Beginning() {
    const int level = G::level, c = G::theme;
    if (level == 1 && c == Smtp) ssc.clear();
    else if (level == 1 && (c == Auth || c == WebSend)) ssc = {0, 800};
    else if (level == 1 && c >= Pop && c <= WebReceive) ssc = {0, 1000};
    else if (level == 2 && c == Smtp) ssc = {0, 1400, 2200, 3600};
    else if (level == 2 && c == Auth) ssc = {0, 1400, 2400, 3200, 4600};
    else if (level == 2 && c == WebSend) ssc = {0, 1400, 3000, 4900};
    else if (level == 2 && c >= Pop && c <= WebReceive) ssc = {0, 800, 2000};
}

void install(plat::Runtime& rt) {
    rt.register_scene("letter", [](auto& r, auto& n) { return std::make_unique<letter>(r, n); });
}

}  // namespace mail
