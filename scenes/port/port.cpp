/*
 * Turns a chosen scenario and level into the ports of one run and shows them on the stage. A table
 * keyed by scenario number gives the indicators, pictures and caption. At start the stage
 * positions are worked out and the texts loaded, and the message scripts are then built from those
 * texts. Executing a scenario fills ls and lp, the server's and the client's port numbers, which
 * the labels and the log read. A restart rebuilds the opening display from the same two lists, so
 * the replay keeps its numbers.
 */
#include "scenes/port/port.h"

#include <algorithm>
#include <array>

#include "core/fields.h"
#include "core/ports.h"
#include "platform/runtime.h"

namespace port {

// Scenario::servers indexes this list, so its order is tied to the table below: {0, 1} in scenario
// 5 shows the web and mail servers.
const std::array<const char*, 8> kEquivalent{"app_web_server",    "app_mail_server", "app_pop_server",
                                             "app_imap_server",   "app_ftp_server",  "app_telnet_server",
                                             "app_dns_server",    "app_dhcp_server"};
const std::array<const char*, 3> kRaid{"app_browser", "app_mailer", "app_file_client"};

namespace {

// Lies outside kRaid's indices 0 to 2, so Praise has to test for it before it looks up a picture.
constexpr int kNone = 30;  // an application slot left empty

// What Execute sets up per scenario: the server port indicators taken (in the order their ports are
// listed), the server's application pictures, the PC's two application pictures and the server caption.
struct Scenario {
    // The order fixes the order of ls, and the log scripts name ports by that position. Scenario 5
    // has {6, 11, 3}, so ls becomes 80, a dynamic port and 25, and line codes 20, 21 and 22 refer
    // to them in turn.
    std::vector<int> toggles;
    std::vector<int> servers;
    int a1, a2;
    int caption;  // 0 web server, 1 ISP, 2 webmail company, 3 FTP, 4 remote PC, 5 local router
};

// There is no entry for 1, a number ThemeOf skips. Lookups use at(), which throws for a number
// that is not in the table.
const std::map<int, Scenario>& Scenarios() {
    static const std::map<int, Scenario> table{
        {0, {{6}, {0}, 0, kNone, 0}},           {2, {{6}, {0}, 0, kNone, 0}},
        {3, {{3, 11}, {1}, 1, 1, 1}},           {4, {{10, 11}, {1}, 1, 1, 1}},
        {5, {{6, 11, 3}, {0, 1}, 0, 1, 2}},     {6, {{7, 3}, {1, 2}, 1, 1, 1}},
        {7, {{8, 3}, {1, 3}, 1, 1, 1}},         {8, {{6, 3, 7}, {0, 1, 2}, 0, 1, 2}},
        {9, {{0, 1}, {4}, 2, 2, 3}},            {10, {{11, 1}, {4}, 2, 2, 3}},
        {11, {{2}, {5}, kNone, kNone, 4}},      {12, {{4, 11}, {6}, kNone, kNone, 1}},
        {13, {{5}, {7}, kNone, kNone, 5}},
    };
    return table;
}

// These scenarios open two client connections. Their Advanced scripts use line code 11, which
// reads lp[1], so lp needs two entries here.
bool TwoClientPorts(int theme) { return theme == 2 || theme == 9 || theme == 10; }

// The port number a service indicator's caption begins with: the text before its first blank, digits only.
// The well-known port each indicator stands for, by its place in the indicator list; the captions only
// name it, so a caption in any language (or none, from a damaged catalogue) leaves the run's ports alone.
constexpr std::array<int, 13> kIndicatorPorts{20, 21, 23, 25, 53, 67, 80, 110, 143, 443, 587, 0, 68};

std::string WithoutBreaks(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '\n'), s.end());
    return s;
}

}  // namespace

Port::Port(plat::Runtime& rt, plat::Node& root)
    : Lesson(rt, root, Config{.base = "port", .level_list = "grade", .jump_sets_chapter = false}) {
    initial = true;
    Texts(plat::load_catalogue(G::platform(), "us", "port"));
    // The descriptions have no English default: Bilingual writes them in every language.
    upx.fill("");

    // Suspend is inherited from Lesson; the initializer list's element type converts its pointer
    // to a Port member pointer, so all five handlers fit in one list.
    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (Port::*)()>>{
             {"Admission", &Port::Admission}, {"Vary", &Port::Vary},          {"Exposure", &Port::Exposure},
             {"Retract", &Port::Retract},     {"Suspension", &Port::Suspend}})
        plat::Scene::on(n, [this, f] { (this->*f)(); });

    fields["theme"] = core::int_field(theme);
    fields["ls"] = core::list_field(ls);
    fields["lp"] = core::list_field(lp);
    BuildElementary();
    BuildSubTimelines();
    BuildAdvanced();
}

void Port::Texts(const plat::Catalogue& c) {
// The member's name is also its key in the catalogue, so renaming a text in PORT_TEXTS means
// renaming its key in the language tables too.
#define PORT_APPLY_TEXT(n) c.apply(#n, n);
    PORT_TEXTS(PORT_APPLY_TEXT)
#undef PORT_APPLY_TEXT
    c.apply("morale", morale, 13);
    c.apply("indicators", indicators, 13);
}

void Port::Bilingual() {
    auto english = plat::load_catalogue(G::platform(), "us", "port");
    std::vector<std::string> descriptions;
    english.apply("upx", descriptions, 13);
    auto c = G::scrape == G::us ? plat::Catalogue{} : plat::load_catalogue(G::platform(), G::code(G::scrape), "port");
    // A language whose table is not there yet keeps the English texts.
    const bool own = G::scrape != G::us && c.error.empty();
    if (own) {
        Texts(c);
        c.apply("upx", descriptions, 13);
    }
    // A list shorter than 13 leaves the remaining entries of upx as they were, and the bound keeps
    // a longer one from writing past them.
    for (size_t i = 0; i < descriptions.size() && i < 13; ++i) upx[i] = descriptions[i];
    // With the English texts in use, the third description comes from the shared texts in place of
    // the catalogue's entry.
    if (!own) upx[2] = G::uc40;
}

void Port::start() {
    Banner(false);
    // The points computed below use pc1v, serv, dns2v and serP2v, so these calls have to come
    // first.
    G::Drudgery(obj("pc1"), pc1v);
    G::Drudgery(obj("ser"), serv);
    G::Drudgery(obj("leave_out"), leavev);
    G::Drudgery(obj("dns2"), dns2v);
    G::Drudgery(serPort(1), serP2v);
    // The third server port label gives the height of the second train path. pc1vz and servz are
    // the PC's and the server's points moved to that height, and Incipiency runs between them when
    // its a is 1.
    const float path1 = serPort(2).pos.y;
    dns3v = {dns2v.x, (serv.y + dns2v.y) * 0.5f, 0};
    dns4v = {dns2v.x, serv.y, 0};
    vk1 = {serv.x + 91 * G::toil, serv.y, 0};
    vk2 = {serv.x - 91 * G::toil, path1, 0};
    pc1vz = {pc1v.x, path1, 0};
    servz = {serv.x, path1, 0};
    serP2vv = {serP2v.x + 227 * G::toil, serP2v.y, 0};

    auto& grade = get<plat::Dropdown>("grade");
    grade.set_options(G::eligible);
    // Levels count from 1 and dropdown positions from 0; Admission adds the 1 back.
    grade.set_value_silent(G::level - 1);

    core::number_figures(*this, digit, sa, train_);
    // Both riders carry the same label and differ only in their third value, 0 or 200. Go_Through
    // uses the second when its c is 1, and dereferences them unchecked, so both must exist before
    // a timeline plays.
    codebits_.emplace(core::Rider{&Lbl("codebits"), 0, 0, -91});
    codebits_right_.emplace(core::Rider{&Lbl("codebits"), 0, 200, -91});

    // Labels are coloured by index just as Togg colours indicators, so a port's label and its
    // indicator match.
    serPort(0).color = co[0];
    pcPort(0).color = co[0];
    serPort(1).color = co[1];
    pcPort(1).color = co[1];

    enabled = false;
    Hide(obj("standstill"));
    ResetStage(Reset::Full);
    Beginning();

    Hide(obj("carry_out"));
    Hide(obj("retract"));
    Show(obj("forgive"));
    Show(obj("elect"));

    Bilingual();
    // The first twelve captions belong to the server indicators 0 to 11; the thirteenth goes to
    // the DHCP client's, tangle(3).
    for (size_t i = 0; i < indicators.size() && i < 13; ++i)
        (i < 12 ? toS(static_cast<int>(i)) : tangle(3)).caption = indicators[i];
    get<plat::Dropdown>("motif").set_options(morale);
    grade.set_options(G::eligible);
    Lbl("refute").set_text(G::upa55);
    // Has to follow Bilingual, because the descriptions are empty until then.
    Vary();

    const std::string name = G::ucc1.size() > 9 ? G::ucc1[9] : std::string();
    StandardCaptions(name);
    Lbl("intro_title").set_text(name);
    Show(obj("conduct"));
    Hide(obj("all_the_way"));
    Lbl("stipulate").set_text(aware_of);

    bribe = false;
    finv = serv;
    Lbl("pharmacy0").set_text(G::u30);
    Lbl("vaccine0").set_text(G::u31);

    // Lay copies the texts into the scripts, so it must run after Bilingual; a text changed later
    // would not reach the log until Lay runs again.
    Lay();
    Lbl("leave_out").set_text(up50);
    for (int i = 0; i < 3; ++i)
        Lbl("intimate[" + std::to_string(i) + "]").set_text(i < static_cast<int>(G::intimacy.size()) ? G::intimacy[i] : "");
    Lbl("dew0").set_text(G::uc12);
    Lbl("account").set_text(G::uc24);
    // Indexed by the log's speaker code: 0 the PC, 1 the server, 2 the external server. Speaker
    // takes entry 3 in place of 1 in scenario 11.
    peel = {"PC", G::uc14, up51, up45};

    Comprehension();
    Ubiquitous();
    // Restart and the chapter buttons wait for the first Execute: before it there are no ports to replay.
    first = true;
}

void Port::Ubiquitous() {
    for (const char* n : {"annotation", "pharmacy0", "vaccine0", "dnM", "seM", "pcM", "dewj", "leave_out", "phase",
                          "prompt", "dew0", "refute"})
        G::Widespread(Lbl(n), 1);
    G::Widespread(Lbl("stipulate"), 0.88f);
    for (int i = 0; i < 3; ++i) G::Widespread(Lbl("intimate[" + std::to_string(i) + "]"), 1);
}

void Port::Vary() {
    int v = get<plat::Dropdown>("motif").value();
    if (v >= 0 && v < static_cast<int>(upx.size())) Lbl("annotation").set_text(upx[static_cast<size_t>(v)]);
}

std::pair<std::string, std::string> Port::Subjective() const {
    auto& motif = get<plat::Dropdown>("motif");
    const auto& options = motif.options();
    int v = motif.value();
    std::string name = v >= 0 && v < static_cast<int>(options.size()) ? options[static_cast<size_t>(v)] : "";
    return {WithoutBreaks(name), G::level == 2 ? G::el2 : G::el1};
}

void Port::ToggV(plat::Toggle& toggle, bool hide) {
    toggle.set_on_silent(false);
    toggle.color = G::dim;
    if (hide) Hide(toggle);
}

void Port::Togg(plat::Toggle& toggle, std::vector<std::string>& list) {
    toggle.set_on_silent(true);
    // The list's length before the push is the new port's index, so the first port gets co[0] and
    // the second co[1]. The list must be cleared before a new run, since at() throws beyond the
    // four colours.
    toggle.color = co.at(list.size());
    if (&toggle == &toS(11)) {
        // The dynamic server port is the sixth draw of its own series.
        int p = 0;
        for (int k = 0; k < 6; ++k) p = core::DynamicPort();
        list.push_back(std::to_string(p));
    } else {
        // Finds the indicator's place by comparing addresses. toS(6) stops at 6 and gives port 80;
        // tangle(3) starts at 12, which skips the search, and gives 68.
        size_t place = &toggle == &tangle(3) ? 12 : 0;
        while (place < 11 && &toggle != &toS(static_cast<int>(place))) ++place;
        list.push_back(std::to_string(kIndicatorPorts[place]));
    }
}

void Port::Togg(plat::Toggle& toggle, std::vector<std::string>& list, int po) {
    toggle.set_on_silent(true);
    toggle.color = co.at(list.size());
    toggle.caption = std::to_string(po);
    Show(toggle);
    list.push_back(toggle.caption);
}

// Reads theme, so the new scenario must be set first. A picture may be assigned to a slot that
// stays hidden: scenario 3 gives the second slot the mailer, yet that slot is shown only in
// scenarios 9 and 10.
void Port::Praise(int a1, int a2) {
    if (a1 == kNone) {
        Hide(acclaim(0));
    } else {
        acclaim(0).set_sprite(kRaid.at(static_cast<size_t>(a1)));
        acclaim(0).set_active(theme < 6 || theme > 10);
    }
    if (a2 != kNone) acclaim(1).set_sprite(kRaid.at(static_cast<size_t>(a2)));
    acclaim(1).set_active(theme == 9 || theme == 10);
    Hide(acclaim(2));
}

void Port::WritePortLabels(bool with_state) {
    // With states on, port 80 reads "port:80 (LISTENING)".
    const std::string tail = with_state ? " " + state[0] : "";
    for (size_t i = 0; i < ls.size(); ++i) serPort(static_cast<int>(i)).set_text("port:" + ls[i] + tail);
    for (size_t i = 0; i < lp.size(); ++i) pcPort(static_cast<int>(i)).set_text("port:" + lp[i] + tail);
}

// In the Elementary level the label stays where it is for scenarios 0 and 11, and for scenario 2
// after a restart; only Execute moves it to the shifted place in scenario 2.
void Port::PlaceSecondServerLabel(bool at_execute) {
    auto& label = serPort(1);
    if (G::level >= 2) {
        label.set_position(serP2v);
    } else if (theme == 9 || theme == 10 || (theme == 2 && at_execute)) {
        label.set_position(serP2vv);
    } else if (theme >= 3 && theme != 11) {
        label.set_position(serP2v);
    }
}

void Port::TransportLine() {
    auto& vaccine1 = Lbl("vaccine1");
    auto& pharmacy1 = Lbl("pharmacy1");
    // Scenarios 12 and 13 are DNS and DHCP, the two shown over UDP.
    if (theme <= 11) {
        vaccine1.set_text("TCP");
        pharmacy1.set_text(G::level >= 2 ? G::Listed({"DHCP", "NAT", "DNS"}) : G::Listed({"DHCP", "NAT", "DNS", G::flu17}));
    } else if (theme == 12) {
        vaccine1.set_text("UDP");
        pharmacy1.set_text(G::Listed({"DHCP", "NAT"}));
    } else {
        vaccine1.set_text("UDP");
        pharmacy1.set_text("");
    }
}

void Port::Admission() {
    Mortgage([&] {
        // ComposeLog reads this many entries of the script picked by theme and level. A count kept
        // from a longer run could reach past the end of a shorter script.
        pile = 0;
        const int old = theme;
        theme = ThemeOf(get<plat::Dropdown>("motif").value());
        G::level = get<plat::Dropdown>("grade").value() + 1;
        const Scenario& now = Scenarios().at(theme);

        // The old indicators go dark before the new ones light, since two runs can share some:
        // going from scenario 3 to 5, both use 3 and 11, and the reverse order would switch them
        // off again.
        for (int i : Scenarios().at(old).toggles) ToggV(toS(i), false);
        ls.clear();
        for (int i : now.toggles) Togg(toS(i), ls);

        for (int i = 0; i < 3; ++i) {
            auto& e = Img("empirical[" + std::to_string(i) + "]");
            if (i < static_cast<int>(now.servers.size())) {
                e.set_sprite(kEquivalent.at(static_cast<size_t>(now.servers[static_cast<size_t>(i)])));
                Show(e);
            } else {
                Hide(e);
            }
        }
        Praise(now.a1, now.a2);

        PlaceSecondServerLabel(true);
        for (const char* b : {"recede", "leave_out2"}) obj(b).set_active(G::level >= 2);

        // Listed in the order of Scenario::caption, so scenario 11, with caption 4, takes up45.
        const std::array<const std::string*, 6> captions{&G::uc8, &up42, &up43, &up44, &up45, &up47};
        Lbl("dewj").set_text(*captions.at(static_cast<size_t>(now.caption)));

        ToggV(tangle(0), true);
        ToggV(tangle(1), true);
        ToggV(tangle(2), false);
        ToggV(tangle(3), false);
        lp.clear();
        // A DHCP client uses the fixed port 68, so nothing is drawn for it.
        if (theme == 13) {
            Togg(tangle(3), lp);
        } else {
            const int drawn = core::DynamicPort();
            if (TwoClientPorts(theme)) {
                const int second = core::DynamicPortAvoiding({drawn});
                // The smaller number is the first port, on the first indicator and label.
                Togg(tangle(0), lp, std::min(drawn, second));
                Togg(tangle(1), lp, std::max(drawn, second));
            } else {
                Togg(tangle(0), lp, drawn);
            }
            tangle(2).set_on_silent(true);
        }
        // Needs both lists complete, as it writes one label for each entry.
        WritePortLabels(WithStates());

        Run();
        Hide(obj("elect"));
        Banner(false);
        // A chapter button pressed before the timeline marks chapter 1 must find a chapter of this run.
        scar = 1;
        first = false;
        ResetStage(Reset::Full);
        Beginning();

        auto [name, level] = Subjective();
        Lbl("subject").set_text(name + " :" + level);
        TransportLine();
        scrap = true;
    });
}

// Puts back what a run may have changed on the stage; ls and lp are left alone and no port is
// drawn.
void Port::AfterRestart() {
    const Scenario& now = Scenarios().at(theme);
    Praise(now.a1, now.a2);
    PlaceSecondServerLabel(false);
    WritePortLabels(WithStates());
    TransportLine();
    // The web indicator's colour is the first port's again, as at the start of the run (its end left it dark).
    if (theme == 2) toS(6).color = co[0];
}

// Reopens the panel on the scenario of the current run by undoing ThemeOf: 0 stays 0, 2 becomes
// position 1 and 13 becomes position 12. A scenario picked but not executed is dropped.
void Port::Exposure() {
    Bruize(0);
    // Through the change handler, so that the description follows the scenario shown.
    get<plat::Dropdown>("motif").set_value(theme - (theme > 0 ? 1 : 0));
    Show(obj("carry_out"));
    Show(obj("retract"));
    Hide(obj("forgive"));
    Show(obj("elect"));
    Banner(true);
}

void Port::Retract() {
    Bruize(1);
    Hide(obj("elect"));
    Banner(false);
}

void Port::EndRun() {
    enabled = false;
    Hide(obj("standstill"));
}

void install(plat::Runtime& rt) {
    rt.register_scene("port", [](auto& r, auto& n) { return std::make_unique<Port>(r, n); });
}

}  // namespace port
