/*
 * Sets up and controls the layer lesson, which follows a web request and its response, or an
 * e-mail, through the protocol layers. Starting the scene measures the layout and builds nine
 * packet figures; choosing a mode then loads that mode's chapter times and restarts the lesson at
 * chapter 1. A jump uses the chapter number in scar to restore pictures, captions and message
 * count, and passes the same number to every figure. The mode in model selects the time table, the
 * log entries and the counts together, so these three have to be changed in step.
 */
#include "scenes/stratum/stratum.h"

#include "core/fields.h"
#include "platform/runtime.h"

namespace layer {

namespace {

// Incipience tints the whole list white but hides just the entries whose names begin with
// investigate, so a new name decides by its prefix whether it is hidden.
const char* kPulseColourPictures[] = {"investigate4", "investigate", "investigate2", "investigate3",
                                      "investigate5", "investigate6", "rou1", "rou2"};

}  // namespace

// Loads the us texts first, so there is something to show before Bilingual looks for a table of
// the chosen language. The handlers are then registered from a table of event names and member
// functions; several names differ from their method, such as Recede for Recession, so renaming one
// side does not rename the other.
stratum::stratum(plat::Runtime& rt, plat::Node& root)
    : Lesson(rt, root, Config{.base = "stratum", .contents_panel = "demonstrate",
                              .back_scrap = Config::BackScrap::ChapterOne}) {
    first = true;
    scar = 1;
    morale = {G::uc25, G::uc26};
    Texts(plat::load_catalogue(G::platform(), "us", "stratum"));

    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (stratum::*)()>>{
             {"Exposure", &stratum::Exposure},       {"Retraction", &stratum::Retraction},
             {"Variety", &stratum::Variety},         {"Forgiveness", &stratum::Forgiveness},
             {"With_regard_to", &stratum::With_regard_to}, {"Withdrawal", &stratum::Withdrawal},
             {"As_for", &stratum::As_for},           {"Suspension", &stratum::Suspend},
             {"Recede", &stratum::Recession},        {"Progress", &stratum::Progressive}})
        plat::Scene::on(n, [this, f] { (this->*f)(); });

    fields["model"] = core::int_field(model);
    fields["chore"] = core::float_field(chore);
    fields["cY"] = core::float_field(cY);
    fields["yf"] = core::float_field(yf);
    fields["rxX"] = core::float_field(rxX);
    fields["stra"] = core::int_field(stra);
}

// The macro list passes every text member with its own name as the catalogue key. Renaming a
// member therefore also changes the key it is looked up by. The three tables are applied
// separately because they need a length.
void stratum::Texts(const plat::Catalogue& c) {
#define STRATUM_APPLY_TEXT(n) c.apply(#n, n);
    STRATUM_TEXTS(STRATUM_APPLY_TEXT)
#undef STRATUM_APPLY_TEXT
    c.apply("acting", acting, 2);
    c.apply("curb00", curb00, 4);
    c.apply("zenith", zenith, 6);
}

// Without a table for the language, the texts already loaded stay in place.
void stratum::Bilingual() {
    morale = {G::uc25, G::uc26};
    if (auto c = G::own_table("stratum")) Texts(*c);
}

// Measures the layout before anything moves, then builds the figures, resets the stage and fills
// the captions. The order matters: unit, step and group centre come before the figures, because a
// figure records its offset from the centre while it is constructed.
void stratum::start() {
    Bilingual();
    Banner(false);
    // The unit is derived from the gap between two packet pictures, so all distances scale with
    // the layout. A gap of 154.6 pixels gives a unit of 2, and the marker offset below is then 300
    // or 400 pixels.
    chore = (obj("pac[2]").pos.x - obj("pac[1]").pos.x) / 77.3f;
    const float side = (G::Dp == 0 ? 150.0f : 200.0f) * chore;
    for (int i = 0; i < 8; ++i) {
        auto& label = Lbl("crew[" + std::to_string(i) + "]");
        crv[static_cast<size_t>(i)] = {label.pos.x + side, label.pos.y - 15 * chore, 0};
        // Four names serve eight labels by mirroring, in the order 0 1 2 3 3 2 1 0: down the
        // layers on the sending side and up again on the receiving side.
        label.set_text(curb00.at(static_cast<size_t>(i < 4 ? i : 7 - i)));
    }
    obj("demonstrate").set_active(true);

    G::Drudgery(obj("pac[0]"), pacv);
    cY = obj("pac[4]").pos.y;
    // A step is a thirtieth of the height from the baseline to the upper row, so a figure needs
    // thirty steps to come down to it.
    yf = (obj("pac[1]").pos.y - cY) / 30;
    G::Drudgery(Eq(1), eqv);
    G::Drudgery(Eq(2), eq3v);
    // Must precede hexx, which is measured from this centre.
    eqq1 = eqv;
    hexx = obj("he[0]").pos.x - eqq1.x;
    hey = obj("he[0]").pos.y;
    G::Drudgery(obj("rou1"), r1v);
    G::Drudgery(obj("rou2"), r2v);
    G::Drudgery(obj("rser"), rserv);
    G::Drudgery(obj("pc1"), pc1v);
    G::Drudgery(obj("dns"), dnsv);
    rxX = eqv.x + 150 * chore;
    G::Drudgery(obj("ma1"), mav);
    c_smt = obj("he[1]").color;
    c_tcp = obj("he2[0]").color;
    c_ip = obj("he3[0]").color;
    c_mac = obj("he4[0]").color;

    // Emptied first, so that another start does not add a second set of figures.
    si.clear();
    di0.clear();
    for (int k = 0; k < 9; ++k) {
        const std::string n = std::to_string(k);
        std::array<plat::Image*, 6> digit{};
        for (int i = 0; i < 6; ++i) digit[static_cast<size_t>(i)] = &Img("di" + n + "[" + std::to_string(i) + "]");
        if (k == 0) di0.assign(digit.begin(), digit.end());
        // Packet pictures are numbered from 1 here because pac[0] is the data block, not a figure.
        // The tabs and number pictures count from 0.
        si.emplace_back(Img("pac[" + std::to_string(k + 1) + "]"), Img("he[" + n + "]"), Img("he2[" + n + "]"),
                        Img("he3[" + n + "]"), Img("he4[" + n + "]"), digit, k);
    }
    // The time table is loaded before the reset, and the reset comes after the figures and di0 are
    // filled, since Incipience tints both.
    Beginning();
    ResetStage(Reset::Full);

    get<plat::Dropdown>("motif").set_options(morale);
    Lbl("account").set_text(G::uc24);
    enabled = false;
    obj("standstill").set_active(false);
    obj("forgive").set_active(true);
    obj("carry_out").set_active(false);
    obj("retract").set_active(false);

    Lbl("articulate").set_text(uw3080 + G::u18);
    obj("conduct").set_active(true);
    obj("all_the_way").set_active(false);
    for (const char* n : {"withdraw", "consign", "retract", "evacuate", "closeL"})
        get<plat::Button>(n).set_caption(G::u24);
    for (const char* n : {"carry_out", "forgive"}) get<plat::Button>(n).set_caption(G::uc1);
    get<plat::Button>("as_to").set_caption(uw63);
    obj("as_regards").set_active(false);

    Lbl("stipulate").set_text(aware_of);
    bribe = false;
    Lbl("pharmacy0").set_text(G::u30);
    Lbl("vaccine0").set_text(G::u31);
    Lbl("vaccine1").set_text("TCP");
    Lay();
    Comprehension();

    Lbl("dewbb").set_text(G::uc14 + " B");
    Lbl("dewcc").set_text(G::uc6 + " C");
    Lbl("dewdd").set_text(G::uc6 + " D");
    Lbl("affirm1").set_text(uw57);
    Lbl("affirm2").set_text(G::uc14 + " B");
    Lbl("head1").set_text(uw55);
    Lbl("head2").set_text(uw56);
    Lbl("affirm4").set_text(curb0);
    Lbl("affirm3").set_text(core::replace_all(curb0, "IP", "MAC"));
    Lbl("annotation").set_text(acting.at(0));
    // Comes last, when the labels already carry their final texts.
    Ubiquitous();
}

void stratum::Ubiquitous() {
    for (const char* n : {"annotation", "pharmacy0", "vaccine0", "phase", "prompt"}) G::Widespread(Lbl(n), 1);
    for (const char* n : {"pr", "pr2", "head1", "head2"}) G::Widespread(Lbl(n), 0.9f);
    for (const char* n : {"notice", "eq", "eq2", "ex", "dewbb", "dewcc", "dewdd", "affirm1", "affirm2"})
        G::Widespread(Lbl(n), 0.8f);
    for (int i = 0; i < 8; ++i) G::Widespread(Lbl("crew[" + std::to_string(i) + "]"), 0.8f);
    if (G::judicial == 1) {
        Lbl("port2").set_font_size(Lbl("port1").font_size());
        G::Widespread(Lbl("saying"), 0.9f);
    }
}

// Lists the messages of both modes in the order they are told, each with the layer it belongs to.
// The positions matter beyond the log: MessagesBefore holds counts into these lists, so adding,
// removing or splitting an entry shifts the counts of the chapters after it. The two texts joined
// with a plus count as a single entry.
void stratum::Lay() {
    using E = std::vector<Entry>;
    auto tagged = [](E& s, const std::string& tag, std::initializer_list<std::string> messages) {
        for (auto& m : messages) s.emplace_back(tag, m);
    };
    E web;
    tagged(web, "HTTP", {uw100, uw101});
    tagged(web, "HTTP,MIME", {uw102, uw107});
    tagged(web, "TCP", {uw140, uw44});
    tagged(web, "UDP", {uw16});
    tagged(web, "TCP", {uw41, uw42});
    tagged(web, "HTTP,MIME", {uw43, uw103});
    tagged(web, "TCP", {uw11 + uw12});
    tagged(web, "IP", {uw15});
    tagged(web, "Ethernet", {uw17, uw19, uw33, uw20, uw21, uw22, uw170, uw23, uw170, uw24, uw29, uw25, uw30, uw26});
    tagged(web, "IP", {uw266});
    tagged(web, "TCP", {uw27});
    tagged(web, "HTTP,MIME", {uw277, uw145, uw28, uw131, uw1300, uw103});
    tagged(web, "TCP", {uw110});
    tagged(web, "IP", {uw15});
    tagged(web, "Ethernet", {uw170, uw19, uw33, uw20, uw170, uw23, uw170, uw240, uw129, uw130, uw26});
    tagged(web, "IP", {uw266});
    tagged(web, "TCP", {uw127});
    tagged(web, "HTTP,MIME", {uw277, uw245, uw152});
    tagged(web, "", {uw151});
    E mail;
    tagged(mail, "", {uw0, uw00});
    tagged(mail, "MIME", {uw1, uw2});
    tagged(mail, "SMTP,MIME", {uw7 + uw10});
    tagged(mail, "TCP", {uw40, uw44});
    tagged(mail, "UDP", {uw16});
    tagged(mail, "TCP", {uw41, uw42});
    tagged(mail, "SMTP,MIME", {uw43, uw3});
    tagged(mail, "TCP", {uw11 + uw12});
    tagged(mail, "IP", {uw15});
    tagged(mail, "Ethernet", {uw17, uw19, uw33, uw20, uw21, uw22, uw170, uw23, uw170, uw24, uw29, uw25, uw30, uw26});
    tagged(mail, "IP", {uw266});
    tagged(mail, "TCP", {uw27});
    tagged(mail, "SMTP,MIME", {uw277, uw450});
    tagged(mail, "MIME", {uw28, uw451, uw31});
    // The index is the mode: 0 for web, 1 for e-mail, as ComposeLog reads it.
    stack = {std::move(web), std::move(mail)};
}

// Opens the mode panel and swaps the button that opens it for the two that confirm or cancel.
void stratum::Exposure() {
    Bruize(0);
    // Setting the kept mode raises the change handler, so the description matches the mode shown.
    get<plat::Dropdown>("motif").set_value(model);
    obj("carry_out").set_active(true);
    obj("retract").set_active(true);
    obj("forgive").set_active(false);
    obj("demonstrate").set_active(true);
    Banner(true);
}

void stratum::Retraction() {
    Bruize(1);
    obj("demonstrate").set_active(false);
    Banner(false);
}

// Answers a change of the mode dropdown by showing the description that goes with the new choice.
void stratum::Variety() {
    Lbl("annotation").set_text(acting.at(static_cast<size_t>(get<plat::Dropdown>("motif").value())));
}

// Confirms the chosen mode and starts the lesson from its first chapter. The mode has to be stored
// before Beginning runs, because Beginning picks the time table by it.
void stratum::Forgiveness() {
    auto& motif = get<plat::Dropdown>("motif");
    first = false;
    model = motif.value();
    Mortgage([&] {
        Img("empirical").set_sprite(model == 1 ? "mode_mail" : "mode_web");
        obj("demonstrate").set_active(false);
        Banner(false);
        Run();
        scar = 1;
        Beginning();
        Halfway();
        obj("facility").set_active(true);
        Lbl("subject").set_text(uw3080 + "," + motif.options().at(static_cast<size_t>(model)));
        scrap = true;
        pile = 0;
        Lbl("pharmacy1").set_text(G::Listed({"DHCP", "NAT"}));
        obj("le200").set_active(false);
        obj("lethal").set_active(false);
        Eq(0).set_active(true);
        Straset(0);
        obj("le4").set_active(false);
        if (model == 1) {
            obj("le1").set_active(true);
            obj("le2").set_active(true);
            obj("le3").set_active(false);
            obj("ma1").set_active(true);
            obj("ma1").set_position(mav);
            Lbl("co").set_text(uw307);
            Lbl("pa00").set_text(MailSample());
            Lbl("pr").set_text(uw61);
            // Changed before set_options below, so the header dropdown offers the protocol of the
            // mode just chosen.
            zenith2[0] = "SMTP";
        } else {
            obj("le3").set_active(true);
            for (const char* n : {"le2", "le1", "ma1"}) obj(n).set_active(false);
            Lbl("co").set_text(uw300);
            Lbl("pr").set_text("HTTP");
            zenith2[0] = "HTTP";
        }
        auto& kind = get<plat::Dropdown>("with_respect_to");
        kind.set_options(zenith2);
        // The panel is closed: its contents are filled when it opens.
        kind.set_value_silent(0);
    });
}

void stratum::With_regard_to() {
    // Until a mode has been confirmed once there is no run to show headers for, so the request is
    // ignored.
    if (first) return;
    Bruize(0);
    // Filled while still hidden, so the panel opens with the values of the current tick.
    As_for();
    obj("as_regards").set_active(true);
    Banner(true);
}

void stratum::Withdrawal() {
    Bruize(1);
    obj("as_regards").set_active(false);
    Banner(false);
}

// Turns the entries of the current mode into log text. A tag becomes a prefix such as " [TCP] : ",
// and an entry without a tag gets a single blank.
std::string stratum::ComposeLog() {
    core::Lesson::Script script;
    for (auto& [tag, message] : stack.at(static_cast<size_t>(model)))
        script.emplace_back(tag.empty() ? " " : " [" + tag + "] : ", message);
    return "* [" + G::u31 + "] : \n\n" + ScriptedLogText(script, false, "");
}

// Moves the layer marker to label a. The old label is whitened before stra is overwritten, because
// stra is the record of which one was pink.
void stratum::Straset(int a) {
    Lbl("crew[" + std::to_string(stra) + "]").color = G::whi;
    stra = a;
    auto& label = Lbl("crew[" + std::to_string(a) + "]");
    label.color = G::pink;
    obj("facility").set_position(crv.at(static_cast<size_t>(a)));
}

// Reads a as a bit mask in which bit i shows Eq(i). Thus 5 shows 0 and 2, 6 shows 1 and 2, 3 shows
// 0 and 1, and 0 hides all three.
void stratum::Equa(int a) {
    for (int i = 0; i < 3; ++i) Eq(i).set_active(((a >> i) & 1) == 1);
}

void stratum::Refund(bool b) {
    auto& tag = Lbl("refund1");
    tag.set_text(b ? uw49 : uw50);
    tag.color = b ? ipbb : ipaa;
    obj("header1").set_active(true);
}

// Shows a message and counts it. The count must agree with the tables in MessagesBefore, which
// replace it after a jump.
void stratum::Rally(const std::string& s) {
    Lbl("notice").set_text(s);
    pile += 1;
}

// Brings the stage back to tick 0: captions emptied, tints removed, pulses, header boxes and
// devices hidden. The positions of the figures are left as they are; Rebuild sets those through
// On_the_way.
void stratum::Incipience() {
    for (const char* n : {"notice", "pr", "pr2", "co", "eq", "eq2"}) Lbl(n).set_text("");
    pco = G::whi;
    obj("pac[0]").color = G::whi;
    for (const char* n : kPulseColourPictures) obj(n).color = G::whi;
    obj("header0").set_active(false);
    obj("header1").set_active(false);
    obj("refund0").set_active(true);
    for (const char* n : kPulseColourPictures)
        if (std::string(n).rfind("investigate", 0) == 0) obj(n).set_active(false);
    obj("joint").set_active(false);
    for (auto& f : si) f.Throw_light(G::whi);
    Equa(0);
    t = tb = 0;
    obj("eq2").set_active(false);
    G::Dtint(0, di0);
}

void stratum::OnReset(Reset) { Incipience(); }

// Loads the start ticks of the chapters, where ssc[k - 1] belongs to chapter k. The values must
// rise, since HeaderAt builds its windows from them, and the length matters too: 21 entries are
// what marks a table with a response. Any other mode keeps the table already loaded.
void stratum::Beginning() {
    if (model == 0)
        ssc = {0, 600, 1100, 2800, 3800, 4900, 6100, 7200, 8300, 10100, 12100,
               14000, 14900, 16700, 17800, 19000, 20100, 21100, 22100, 24200, 26100};
    else if (model == 1)
        ssc = {0, 800, 1400, 3100, 4100, 5200, 6400, 7500, 8600, 10400, 12400, 14300, 15200};
}

// Moves the group and its right limit together, so the limit stays 150 units from the centre. With
// a unit of 2 that is 300 pixels.
void stratum::GroupAt(Vec3 centre) {
    eqq1 = centre;
    Eq(1).set_position(eqq1);
    rxX = eqq1.x + 150 * chore;
}

void stratum::ShowAt(const char* name, const std::string& text, plat::Color c) {
    auto& l = Lbl(name);
    l.set_text(text);
    l.color = c;
    l.set_active(true);
}

// Restores the stage as it stands at the start of chapter scar; the argument is not used. Group
// position and shared captions are set first, then the details of the chapter, and finally the
// figures. Chapters above 13 occur in the web mode, whose table is the longer one.
void stratum::Rebuild(int) {
    if (model != 0 && model != 1) return;
    const int k = scar;
    // During chapters 11 to 19 the group stands at the place measured from Eq(2), on the server
    // side, and otherwise at its starting place.
    GroupAt(k >= 11 && k <= 19 ? eq3v : eqv);
    if (k > 3) obj("joint").set_active(true);
    // These two ranges decide which of two captions and colours the header1 label gets. In the
    // chapters outside them the label is not touched here.
    if (k >= 7 && k <= 11) Refund(true);
    if (k >= 16 && k <= 20) Refund(false);
    auto data = [this](bool shown) { obj("pac[0]").set_active(shown); };
    auto mac = [this](const std::string& s) {
        Lbl("refund0").set_text(s);
        obj("header0").set_active(true);
    };
    switch (k) {
        case 1:
            Lbl("ex").set_text(uw32);
            Equa(5);
            data(true);
            Lbl("vaccine1").set_text("TCP");
            // The web data block is written at tick 400; until then it must not show another run's text.
            if (model == 0) Lbl("pa00").set_text("");
            break;
        case 2:
            Equa(6);
            data(true);
            for (const char* n : {"le1", "le2", "le3", "ma1"}) obj(n).set_active(false);
            Lbl("vaccine1").set_text("TCP");
            // The request written at tick 400 stands in the data block, under its caption.
            if (model == 0) {
                Lbl("pa00").set_text("GET /index.html HTTP/1.1");
                Lbl("eq").set_text(uw104);
            }
            break;
        case 3:
        case 4:
            Equa(6);
            G::Dtint(0, di0);
            Lbl("vaccine1").set_text("TCP");
            data(false);
            break;
        case 5: case 6: case 7: Equa(6); data(false); break;
        case 8: case 9: Equa(6); mac(uw53); data(false); break;
        case 10:
            mac(uw53);
            Lbl("ex").set_text(uw32);
            Equa(5);
            break;
        case 11: mac(uw52); Equa(3); data(false); break;
        case 12:
            Equa(3);
            Lbl("eq").set_text(uw5);
            data(false);
            for (const char* n : {"le1", "le2", "ma1", "le200", "lethal", "eq2"}) obj(n).set_active(false);
            break;
        case 13:
            for (const char* n : {"ma1", "le200", "lethal"}) obj(n).set_active(false);
            Equa(3);
            break;
        case 14: Equa(3); data(false); break;
        case 15: case 16: Equa(3); break;
        case 17: Equa(3); mac(uw54); break;
        case 18: case 19: Equa(5); mac(uw54); break;
        case 20: Equa(6); mac(uw51); break;
        case 21:
            Equa(6);
            for (const char* n : {"pac[0]", "eq2", "le3", "le4"}) obj(n).set_active(false);
            break;
        default: break;
    }
    // Done after GroupAt, because the figures compute home, parking spot and arrival grid from the
    // centre and limit it sets.
    for (auto& f : si) f.On_the_way(k);
}

// Gives the number of log entries told before chapter scar, so the log continues at the right
// place after a jump. Web chapter 4 has 9, for example: the first five groups in Lay hold 2 + 2 +
// 2 + 1 + 2 entries. A chapter outside the table keeps the running count.
int stratum::MessagesBefore(int) {
    static constexpr int web[] = {0, 3, 4, 9, 11, 12, 13, 15, 16, 19, 23, 28, 31, 35, 36, 37, 39, 40, 41, 45, 49};
    static constexpr int mail[] = {0, 4, 5, 10, 12, 13, 14, 16, 17, 20, 24, 29, 32};
    const int k = scar - 1;
    if (model == 1) return k >= 0 && k < 13 ? mail[k] : pile;
    return k >= 0 && k < 21 ? web[k] : pile;
}

void stratum::AfterJump() { pco = G::whi; }

// Repeats the opening steps of Forgiveness for the mode already chosen, with chapter and message
// count back at their start. The chapter is set before Halfway is called, in the same order as
// there.
void stratum::AfterRestart() {
    scar = 1;
    Halfway();
    obj("facility").set_active(true);
    scrap = true;
    pile = 0;
}

// Registers a factory under the scene's name; every call of it builds a new stratum on the node it
// is given.
void install(plat::Runtime& rt) {
    rt.register_scene("stratum", [](auto& r, auto& n) { return std::make_unique<stratum>(r, n); });
}

}  // namespace layer
