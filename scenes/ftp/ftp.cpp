/*
 * Prepares the scene and turns the contents and level picked in the panel into a run. On start it
 * loads the texts, fills the lists, reads the positions of the machines from their nodes and
 * builds the timeline tables, which look up texts, ports and positions again as they play.
 * Admission stores the choice in the shared G::theme and G::level, then either leaves a chained
 * scene waiting or starts the run and draws its ports. The port lists run in parallel, port1 for
 * the server and port2 for the PC, with the data connection at index 0 and the control connection
 * at index 1 for the FTP contents.
 */
#include "scenes/ftp/ftp.h"

#include "core/fields.h"
#include "core/ports.h"
#include "platform/runtime.h"

namespace ftp {

namespace {

const plat::Color kGreen{0, 1, 0, 1};
const plat::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
// The PC's first port in a chained run is fixed to this number; PortSet draws its other ports
// around it.
constexpr int kChainPort = 50000;

}  // namespace

ftp::ftp(plat::Runtime& rt, plat::Node& root)
    : Lesson(rt, root,
             Config{.base = "ftp", .chain_lines = 5, .chain_squares = 2, .jump_sets_chapter = false,
                    .chain_resume = false}) {
    initial = true;
    Texts(plat::load_catalogue(G::platform(), "us", "ftp"));

    // One loop registers all four handlers. Each lambda copies the member pointer `f`, since the
    // loop variable is gone when the handler is called.
    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (ftp::*)()>>{
             {"Exposure", &ftp::Exposure}, {"Retract", &ftp::Retract}, {"Admission", &ftp::Admission},
             {"Vary", &ftp::Vary}})
        plat::Scene::on(n, [this, f] { (this->*f)(); });

    fields["port1"] = core::int_list_field(port1);
    fields["port2"] = core::int_list_field(port2);
    fields["minute"] = core::bool_field(minute);
    fields["fl"] = core::int_field(fl);
    fields["fl2"] = core::int_field(fl2);
}

void ftp::Texts(const plat::Catalogue& c) {
// The key of each text is the name of its field. FTP_TEXTS also declares the fields in the header,
// so a text added to that list is both declared and loaded. The three lists below are indexed by
// Contents and need its five entries.
#define FTP_APPLY_TEXT(n) c.apply(#n, n);
    FTP_TEXTS(FTP_APPLY_TEXT)
#undef FTP_APPLY_TEXT
    c.apply("ufj", ufj, 5);
    c.apply("ufj2", ufj2, 5);
    c.apply("morale", morale, 5);
}

void ftp::Bilingual() {
    // Without a table for this scene the texts loaded by the constructor stay in place.
    if (auto c = G::own_table("ftp")) Texts(*c);
}

void ftp::start() {
    Banner(false);
    G::Drudgery(obj("depict[0]"), G::denote[0]);
    G::Drudgery(obj("depict[1]"), G::denote[1]);
    Bilingual();
    peel[1] = G::uc14;

    // The lists get their options before the entry mode shows the stored contents and level in them.
    get<plat::Dropdown>("motif").set_options(morale);
    get<plat::Dropdown>("extent").set_options(G::eligible);
    Via();
    if (G::whole.size() > 1) ChainColours();

    G::Drudgery(obj("pc1"), pc1v);
    G::Drudgery(obj("ser"), serv);
    G::Drudgery(obj("wall"), firev);
    // The control connection is drawn at the height of join1, while data connections run between
    // the machines' own positions. Only the x of each machine is reused here.
    const float control = obj("join1").pos.y;
    pc1vc = {pc1v.x, control, 0};
    servc = {serv.x, control, 0};

    core::number_figures(*this, digit, sa, train_);
    codebit_.emplace(core::Rider{&Lbl("codebit"), 1, -55, 65});
    // The tables hold the train and its label, so they are built once both exist.
    BuildSteps();
    BuildElementary();
    BuildAdvanced();

    ResetStage(Reset::Full);
    // As in the other lessons, the stored contents have their chapters from the start: a scene reloaded on
    // the way back from the legend or the help viewer can restart or jump before its first Execute.
    Beginning();
    obj("carry_out").set_active(false);
    obj("retract").set_active(false);
    obj("forgive").set_active(true);
    Lbl("serial[0]").set_text(G::upa54);
    Lbl("serial[1]").set_text(G::uu07);
    Lbl("serial[2]").set_text(G::uu08);
    Lbl("affirm2").set_text(G::uc23);
    Lbl("account").set_text(account);
    Lbl("refute").set_text(G::upa55);
    Vary();
    StandardCaptions("FTP");
    obj("all_the_way").set_active(false);
    Lbl("stipulate").set_text(aware_of);
    bribe = false;
    Lbl("pharmacy0").set_text(G::u30);
    Lbl("vaccine0").set_text(G::u31);
    Lay();
    Comprehension();
    // There may be fewer than three entries, and the labels left over are blanked. The title
    // further down guards its index 3 in the same way.
    for (size_t i = 0; i < 3; ++i)
        Lbl("intimate[" + std::to_string(i) + "]").set_text(i < G::intimacy.size() ? G::intimacy[i] : "");
    Lbl("fire").set_text(uf46);
    Lbl("server_ports").set_text(G::uc14);
    Lbl("intro_title").set_text(G::ucc1.size() > 3 ? G::ucc1[3] : std::string());
    Ubiquitous();
}

void ftp::ChainColours() {
    Img("ser").color = kYellow;
    Img("pc1").color = kGreen;
}

void ftp::ShowChoices() {
    // Silent: the set-up calls Vary itself once the level list has its options.
    get<plat::Dropdown>("motif").set_value_silent(G::theme);
    // Levels count from 1 and list entries from 0, so level 2 selects entry 1; Admission adds the
    // 1 back.
    get<plat::Dropdown>("extent").set_value_silent(G::level - 1);
    obj("quell").set_active(false);
    obj("abreast").set_active(false);
}

void ftp::ChainedSetUp() {
    auto [name, level] = Subjective();
    Lbl("subject").set_text(name + " :" + level);
    obj("quell").set_active(G::microbe != 2);
    if (G::theme == Ssh) Img("empirical").set_sprite(deter[1]);
    PortSet();
    peel[0] = "PC A";
    obj("abreast").set_active(true);
    Lbl("abreast").set_text(G::uc12);
}

void ftp::Ubiquitous() {
    for (const char* n : {"annotation", "pharmacy0", "vaccine0", "seM", "pcM", "suggest", "fire", "phase", "prompt",
                          "affirm2", "refute"})
        G::Widespread(Lbl(n), 1);
    G::Widespread(Lbl("stipulate"), G::scrape == G::ja ? 1.0f : 0.9f);
    for (int i = 0; i < 3; ++i) G::Widespread(Lbl("intimate[" + std::to_string(i) + "]"), 1);
}

void ftp::Incipient() {
    Lbl("seM").set_text("");
    Lbl("pcM").set_text("");
    obj("thereby1").set_active(false);
    obj("thereby2").set_active(false);
    Lbl("suggest").set_text("");
    for (auto& f : sa) f.Extinguish();
    for (const char* n : {"serPort[0]", "serPort[1]", "pcPort[0]", "pcPort[1]"}) obj(n).set_active(false);
    for (const char* n : {"liquidate", "join0", "join1", "fire", "wall", "vow", "vow2", "vow1", "vow3", "codebit"})
        obj(n).set_active(false);
    G::Dtint(0, digit);
    Img("pc1").color = G::whole.size() > 1 ? kGreen : G::whi;
    obj("by_way_of").set_active(false);
    // A run stopped in the middle of the SSH encryption leaves this set, and the next run would
    // then move its first trains with MoveStay.
    minute = false;
    auto& toP = get<plat::Toggle>("toP");
    toP.set_on_silent(true);
    toP.color = G::pale;
}

void ftp::Vary() {
    auto& extent = get<plat::Dropdown>("extent");
    const int v = get<plat::Dropdown>("motif").value();
    // The SSL contents get their own level list with its first entry selected, which Admission
    // turns into level 1. The level chosen before is overwritten and does not come back when
    // another contents is picked.
    if (v == ActiveSsl || v == PassiveSsl) {
        extent.set_options(G::eligible0);
        extent.set_value_silent(0);
    } else {
        // The selection is read before the options are replaced and set again afterwards, so
        // changing between the other contents keeps the level.
        const int kept = extent.value();
        extent.set_options(G::eligible);
        extent.set_value_silent(kept);
    }
    if (v >= 0 && v < static_cast<int>(ufj2.size())) Lbl("annotation").set_text(ufj2[static_cast<size_t>(v)]);
}

// For the SSL contents each "FTP" becomes "FTPS", so "FTP login" reads "FTPS login"; other
// contents get the text unchanged. The input must not contain "FTPS" already, or it would gain a
// second S. Near the end of the string compare() looks at fewer characters, so no length check is
// needed.
std::string ftp::Substitute(const std::string& s) const {
    if (!Secure()) return s;
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 3, "FTP") == 0) {
            out += "FTPS";
            i += 3;
        } else {
            out += s[i++];
        }
    }
    return out;
}

void ftp::Exposure() {
    OpenChoices();
    // The level list offers what the stored contents allows, as a change of the drop-down would.
    Vary();
}

void ftp::Retract() {
    Bruize(1);
    obj("elect").set_active(false);
    Banner(false);
}

void ftp::Admission() {
    pile = 0;
    G::theme = get<plat::Dropdown>("motif").value();
    G::level = get<plat::Dropdown>("extent").value() + 1;
    Mortgage([&] {
        obj("quell").set_active(false);
        obj("elect").set_active(false);
        Banner(false);
        auto [name, level] = Subjective();
        G::Stop_over(get<plat::Toggle>("zlan"), get<plat::Toggle>("zdns"), get<plat::Dropdown>("velocity"));
        Lbl("subject").set_text(name + " :" + level);
        G::resume = name + G::resume + " :" + level;
        Img("empirical").set_sprite(deter[G::theme == Ssh ? 1 : 0]);
        if (G::microbe > 0) {
            // The chain waits on its panel: the ports, the indicators and the stage stay as they were.
            Via();
            obj("abreast").set_active(false);
            ChainColours();
            return;
        }
        // Takes back the colours ChainColours gave the two machines.
        Img("ser").color = G::whi;
        Img("pc1").color = G::whi;
        obj("abreast").set_active(false);
        Beginning();
        hamper = 0;
        can = true;
        scrap = true;
        // A chapter button pressed before the timeline marks chapter 1 must find a chapter of this run.
        scar = 1;
        Run();
        ResetStage(Reset::Full);
        ChoosePorts();
    });
}

void ftp::ChoosePorts() {
    // All six go dark first: an Execute with an addition may have changed the contents without them.
    for (int i = 0; i < 6; ++i) ToggV(toS(i));
    PortSet();
}

void ftp::PortsOfAnUnexecutedRun() {
    // PortSet leaves at least one server port, so an empty port1 means it has not run yet.
    // Otherwise a restart keeps the ports of the run.
    if (port1.empty()) ChoosePorts();
}

void ftp::AfterRestart() { PortsOfAnUnexecutedRun(); }

// Returns indices for toS. Active and passive mode share indicator 1, and their SSL forms share 4.
// A value outside Contents gives an empty list, and PortSet then lights nothing.
std::vector<int> ftp::Indicators(int contents) {
    switch (contents) {
        case Active: return {0, 1};
        case Passive: return {1, 5};
        case ActiveSsl: return {3, 4};
        case PassiveSsl: return {4, 5};
        case Ssh: return {2};
        default: return {};
    }
}

void ftp::ToggV(plat::Toggle& former) {
    former.set_on_silent(false);
    former.color = G::dim;
}

void ftp::Togg(plat::Toggle& latter) {
    latter.set_on_silent(true);
    latter.color = G::pale;
}

// Draws the ports of a new run: `a` is the PC's control port, `b` its data port (or its only port
// with SSH) and `c` the server's data port in passive mode. Clearing the lists also drops the
// second file's ports, so PortAdd can add new ones.
void ftp::PortSet() {
    for (int i : Indicators(G::theme)) Togg(toS(i));
    Img("join0").color = kGreen;
    port1.clear();
    port2.clear();
    int a = 0, b = 0, c = 0;
    if (G::microbe == 0) {
        a = core::DynamicPort();
        do {
            b = core::DynamicPort();
            // Both are drawn again until neither equals `a`. `b` and `c` are not compared with
            // each other, as they belong to different machines.
            c = core::DynamicPort();
        } while (b == a || c == a);
    } else {
        b = kChainPort;
        do {
            a = core::DynamicPort();
            // Here `b` is fixed, so the other two are drawn again until neither is 50000.
            c = core::DynamicPort();
        } while (a == kChainPort || c == kChainPort);
    }
    switch (G::theme) {
        case Active: port1 = {20, 21}; break;
        case Passive: port1 = {c, 21}; break;
        case ActiveSsl: port1 = {989, 990}; break;
        case PassiveSsl: port1 = {c, 990}; break;
        default: port1 = {22}; break;
    }
    // The order matches port1: in active mode `b` pairs with the server's 20 and `a` with its 21.
    // SSH has a single connection and so one port on each side.
    port2 = G::theme == Ssh ? std::vector<int>{b} : std::vector<int>{b, a};
    // The loop follows port1, and port2 has at least as many entries, so port2[i] exists.
    for (size_t i = 0; i < port1.size(); ++i) {
        PortLabel(("serPort[" + std::to_string(i) + "]").c_str(), port1[i]);
        PortLabel(("pcPort[" + std::to_string(i) + "]").c_str(), port2[i]);
    }
}

void ftp::PortLabel(const char* label, int port) { Lbl(label).set_text("port:" + std::to_string(port)); }

// Adds the second file's data port at index 2. Callers check that port2 holds exactly two entries,
// which stops a second addition and keeps SSH out, where at(1) would throw.
void ftp::PortAdd() {
    if (G::theme == Active) {
        // In active mode the server uses port 20 again, so only the PC needs a new port, distinct
        // from its two others.
        std::vector<int> pc{port2.at(0), port2.at(1)};
        core::AddDistinctPorts(pc, 3);
        port2.push_back(pc[2]);
    } else {
        // In passive mode both ends change. The list grows from three known ports to five, and the
        // new ones go to the server (index 3) and the PC (index 4).
        std::vector<int> all{port1.at(0), port2.at(0), port2.at(1)};
        core::AddDistinctPorts(all, 5);
        port1.push_back(all[3]);
        port2.push_back(all[4]);
    }
}

void install(plat::Runtime& rt) {
    rt.register_scene("ftp", [](auto& r, auto& n) { return std::make_unique<ftp>(r, n); });
}

}  // namespace ftp
