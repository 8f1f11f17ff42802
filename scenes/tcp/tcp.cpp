/*
 * Binds the scene's objects, starts the chosen scenario and supplies the small drawing steps that
 * the scenario tables call. start binds the objects before it writes to them; Admission then draws
 * ports and sequence numbers, picks the chapter starts for the chosen model and begins the run.
 * During a run the tables move figures through the trains, fill the header panel with Header and
 * Plateau, and speak through Rally. The counters seNo and seNo2 are shared state, so a header,
 * message or number display is right only when it is drawn after the counter it shows has been
 * updated.
 */
#include "scenes/tcp/tcp.h"

#include "core/fields.h"
#include "core/ports.h"
#include "platform/runtime.h"

namespace transport {

tcp::tcp(plat::Runtime& rt, plat::Node& root) : Lesson(rt, root, Config{.base = "tcp"}) {
    initial = true;
    // Nothing of a run exists before the first Execute: the chapter buttons and restart wait for it.
    first = true;
    Texts(plat::load_catalogue(G::platform(), "us", "tcp"));

    // The lambda copies the member pointer f, because the list it comes from is gone once the loop
    // ends.
    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (tcp::*)()>>{
             {"Admission", &tcp::Admission}, {"Exposure", &tcp::Exposure}, {"Retraction", &tcp::Retraction},
             {"Variety", &tcp::Variety},     {"Suspension", &tcp::Suspend}})
        plat::Scene::on(n, [this, f] { (this->*f)(); });
    // A jump needs a run to jump in: nothing before the first Execute.
    plat::Scene::on("Halfway", [this] {
        if (!first) Halfway();
    });

    for (auto [name, v] : {std::pair{"model", &model}, {"pno", &pno}, {"pnoU", &pnoU}, {"se0", &se0},
                           {"se02", &se02}, {"seNo", &seNo}, {"seNo2", &seNo2}})
        fields[name] = core::int_field(*v);
}

void tcp::Texts(const plat::Catalogue& c) {
// The member's own name becomes its catalogue key, so renaming a text member also changes the key
// that is looked up.
#define TCP_APPLY_TEXT(n) c.apply(#n, n);
    TCP_TEXTS(TCP_APPLY_TEXT)
#undef TCP_APPLY_TEXT
    c.apply("morale", morale, 6);
    c.apply("uw", uw, 6);
    c.apply("legend", legend, 5);
    c.apply("aware_of", aware_of);
}

void tcp::Bilingual() {
    // Without a table for the current language the texts stay as they are, which at first means
    // the "us" catalogue loaded by the constructor.
    if (auto c = G::own_table("tcp")) Texts(*c);
}

void tcp::Bind() {
    auto img = [this](const std::string& n) { return &get<plat::Image>(n); };
    auto lbl = [this](const std::string& n) { return &get<plat::Label>(n); };
    s_.pc1 = img("pc1");
    s_.ser = img("ser");
    s_.header = img("header");
    s_.headerU = img("headerU");
    s_.browse = img("browse");
    s_.commence = img("commence");
    s_.left = img("left");
    s_.right = img("right");
    s_.left2 = img("left2");
    s_.right2 = img("right2");
    s_.pcM = lbl("pcM");
    s_.seM = lbl("seM");
    s_.notice = lbl("notice");
    s_.codebits = lbl("codebits");
    s_.codebits2 = lbl("codebits2");
    s_.dew1 = lbl("dew1");
    s_.dew2 = lbl("dew2");
    s_.dewh = lbl("dewh");
    s_.dewhU = lbl("dewhU");
    s_.subject = lbl("subject");
    s_.vaccine1 = lbl("vaccine1");
    s_.pharmacy1 = lbl("pharmacy1");
    s_.port1 = lbl("port1");
    s_.port2 = lbl("port2");
    s_.sequent = lbl("sequent");
    s_.ack = lbl("ack");
    s_.bits = lbl("bits");
    s_.window = lbl("window");
    s_.check = lbl("check");
    s_.mss = lbl("mss");
    s_.port1U = lbl("port1U");
    s_.port2U = lbl("port2U");
    s_.checkU = lbl("checkU");
    s_.liquidate = &obj("liquidate");
    s_.elect = &obj("elect");
    s_.standstill = &get<plat::Button>("standstill");
    core::fetch(*this, s_.thereby, "thereby");
    core::fetch(*this, s_.reform, "reform");
    core::fetch(*this, s_.blueprint, "blueprint");
    core::fetch(*this, s_.revolve, "revolve");
    core::fetch(*this, s_.join, "join");
    // Named by the handlers and the set-up only; bound here so a missing one shows at load too.
    for (const char* n : {"motif", "annotation", "account", "carry_out", "retract", "forgive", "conduct",
                          "articulate", "stipulate", "consign", "all_the_way", "chronicle", "superb", "closeL",
                          "comprehensive", "tj", "sc", "phase", "prompt", "velocity", "pharmacy0", "vaccine0",
                          "refute", "recede", "leave_out", "all_back"})
        obj(n);
    for (int i = 0; i < 5; ++i) get<plat::Label>("dews[" + std::to_string(i) + "]");

    // Emptied first so that a second start does not append to the old lists; digit would otherwise
    // hold 28 pointers instead of 14.
    digit.clear();
    sa.clear();
    sa2.clear();
    // Room for all ten and all four figures up front, so that filling the lists never relocates
    // the elements already built.
    sa.reserve(10);
    sa2.reserve(4);
    // Figures 0 to 9 go to the main train and 10 to 13 to the second, while digit keeps all
    // fourteen so that one tint call covers both.
    for (int k = 0; k < 14; ++k) {
        digit.push_back(img("digit[" + std::to_string(k) + "]"));
        (k < 10 ? sa : sa2).emplace_back(*digit.back(), k);
    }
    train_.emplace(sa);
    train2_.emplace(sa2);
    rider_.emplace(core::Rider{s_.codebits, 0, 0, -91});
    rider2_.emplace(core::Rider{s_.codebits2, 0, 0, -120});
    // Must stay after the bindings above: some table rows copy label pointers out of s_ while they
    // are being built, and would copy nulls if built earlier.
    BuildTables();
}

void tcp::start() {
    Banner(false);
    Bind();
    G::Drudgery(*s_.pc1, pc1v);
    G::Drudgery(*s_.ser, serv);
    s_.pc1->color = cpc;
    s_.ser->color = cser;
    enabled = false;
    s_.standstill->set_active(false);
    Beginning();
    ResetStage(Reset::Full);
    obj("carry_out").set_active(false);
    obj("retract").set_active(false);
    obj("forgive").set_active(true);
    obj("all_the_way").set_active(false);
    obj("conduct").set_active(true);
    s_.elect->set_active(true);

    // The current language has to be loaded before the lines below copy the texts into labels; set
    // earlier, those labels would keep the old wording.
    Bilingual();
    get<plat::Dropdown>("motif").set_options(morale);
    get<plat::Label>("account").set_text(ut55);
    get<plat::Label>("refute").set_text(G::upa55);
    peel[1] = G::uc14 + " : ";
    bribe = false;
    get<plat::Label>("pharmacy0").set_text(G::u30);
    get<plat::Label>("vaccine0").set_text(G::u31);
    get<plat::Label>("stipulate").set_text(aware_of);
    for (size_t i = 0; i < 2; ++i) {
        s_.blueprint[i]->set_text(ut46);
        s_.revolve[i]->set_color(co[i]);
    }
    // Stops at the shorter of the five labels and the loaded captions, so a short legend leaves
    // the remaining labels untouched.
    for (size_t i = 0; i < 5 && i < legend.size(); ++i)
        get<plat::Label>("dews[" + std::to_string(i) + "]").set_text(legend[i]);
    // Before the first Execute the server is named in the learner's language; Execute adds its port.
    s_.dew2->set_text(G::uc8);
    // Throws if uw is empty, unlike Variety, which ignores an index it has no description for.
    get<plat::Label>("annotation").set_text(uw.at(0));
    s_.dewhU->set_text(ut53);
    s_.dewh->set_text(ut54);
    StandardCaptions("TCP,UDP");
    Comprehension();
    Ubiquitous();
}

void tcp::Ubiquitous() {
    for (const char* n : {"annotation", "pharmacy0", "vaccine0", "notice", "seM", "pcM", "dew1", "dew2", "dewh",
                          "dewhU", "phase", "prompt", "refute", "port1", "port2", "bits", "check", "ack", "window",
                          "mss", "sequent", "port1U", "port2U", "checkU", "blueprint[0]", "blueprint[1]", "dews[0]",
                          "dews[1]", "dews[2]", "dews[3]", "dews[4]"})
        if (auto* l = L(n)) G::Widespread(*l, 1);
    const float factor = G::scrape == G::us ? 0.85f : G::scrape == G::ja ? 1.0f : 0.88f;
    G::Widespread(get<plat::Label>("stipulate"), factor);
}

void tcp::Admission() {
    Mortgage([&] {
        model = get<plat::Dropdown>("motif").value();
        Work(true);
        Banner(false);
        scar = 1;
        // Follows the reading of the drop-down, since the chapter starts are chosen by model.
        Beginning();
        ResetStage(Reset::Full);
        // One draw after another from the process's random source, so a seeded run repeats them.
        pno = core::DynamicPort();
        // se0 and se02 keep the drawn numbers for later messages, while seNo and seNo2 advance
        // during the run. All are multiples of 100, and the loop redraws until the two sides
        // differ, so that a number on screen cannot belong to either side at the start.
        se0 = seNo = 100 * G::Ran(100);
        do seNo2 = 100 * G::Ran(100);
        while (seNo2 == seNo);
        se02 = seNo2;
        s_.dew1->set_text("PC,port:" + std::to_string(pno));
        s_.dew2->set_text(G::uc8 + ",port:80");
        s_.headerU->set_active(false);
        s_.dewhU->set_active(false);
        s_.browse->set_active(false);
        const bool udp = model == Udp || model == UdpTrouble;
        // Drawn only for the datagram scenarios; in the others pnoU keeps its earlier value.
        if (udp) pnoU = core::DynamicPort();
        s_.header->set_active(!udp);
        s_.dewh->set_active(!udp);
        s_.vaccine1->set_text("TCP");
        s_.pharmacy1->set_text(G::Listed({"DHCP", "NAT", "DNS"}));
        // The two window scenarios have titles of their own. The rest take the caption of the
        // chosen option, and an index outside the list gives an empty title.
        std::string title = model == TcpWindow ? ut44 : model == TcpWindowTrouble ? ut45 : "";
        if (title.empty()) {
            auto& options = get<plat::Dropdown>("motif").options();
            title = model >= 0 && model < static_cast<int>(options.size()) ? options[model] : "";
        }
        // These scenarios open after the handshake, in which each SYN uses up one number. With
        // draws of 500 and 300 they begin at 501 and 301, while se0 and se02 still report 500 and
        // 300.
        if (model == TcpTrouble || model == TcpWindow || model == TcpWindowTrouble) {
            seNo += 1;
            seNo2 += 1;
        }
        s_.subject->set_text(title);
        scrap = true;
        pile = 0;
        Lay();
        // From here on the Halfway handler is let through.
        first = false;
    });
}

void tcp::Work(bool b) {
    s_.elect->set_active(!b);
    if (b) Run();
    else enabled = false;
}

void tcp::Exposure() {
    Bruize(0);
    // Raising the change: the description follows the option the panel opens on.
    get<plat::Dropdown>("motif").set_value(model);
    obj("annotation").set_active(true);
    obj("carry_out").set_active(true);
    obj("retract").set_active(true);
    obj("forgive").set_active(false);
    Work(false);
    Banner(true);
}

void tcp::Retraction() {
    Bruize(1);
    s_.elect->set_active(false);
    Banner(false);
}

void tcp::Variety() {
    int v = get<plat::Dropdown>("motif").value();
    // A value outside the list, such as a negative one for no choice, leaves the description as it
    // was.
    if (v >= 0 && v < static_cast<int>(uw.size())) get<plat::Label>("annotation").set_text(uw[v]);
}

void tcp::Beginning() {
    // One row per Model value, in the order of the enum, holding the start tick of each chapter. A
    // row needs at least as many starts as the model has chapter tables, or Timeline plays nothing
    // for it.
    static const std::array<std::vector<int>, 6> starts{{
        {0, 1900, 3500, 4700},
        {0, 1800, 2900, 4900},
        {0, 1300},
        {0, 1300, 3000},
        {0, 1600},
        {0, 1600, 2400},
    }};
    // A model outside the table gets a single chapter starting at 0, so ssc is never empty.
    ssc = model >= 0 && model < 6 ? starts[static_cast<size_t>(model)] : std::vector<int>{0};
}

void tcp::Incipient() {
    ServerQuiet();
    PcQuiet();
    G::Dtint(0, digit);
    s_.codebits->set_active(false);
    s_.codebits2->set_active(false);
    s_.liquidate->set_active(false);
    for (auto& f : sa) f.Extinguish();
    for (auto& f : sa2) f.Extinguish();
    for (auto* j : s_.join) j->set_active(false);
    for (size_t i = 0; i < 2; ++i) {
        // The two sequence number captions belong to the four TCP scenarios, which come before Udp
        // in the enum.
        s_.blueprint[i]->set_active(model < Udp);
        s_.revolve[i]->set_text("");
        s_.reform[i]->set_active(false);
    }
    Hdef();
    for (auto* l : {s_.sequent, s_.check, s_.window, s_.mss, s_.ack}) l->set_active(true);
    s_.commence->set_active(false);
    // Index 2 is the neutral state: dimmed numbers, a white header and no direction arrow.
    Plateau(2, 2);
    Plateau2(2);
}

void tcp::Hdef() {
    s_.port1->set_text(Curb(0));
    s_.port2->set_text(Curb(1));
    s_.bits->set_text("");
    s_.check->set_text(Curb(2));
    s_.sequent->set_text(Curb(3));
    s_.ack->set_text(Curb(5));
    s_.window->set_text(Curb(4));
    s_.mss->set_text("MSS:");
    s_.header->color = G::whi;
}

// a is the sender (0 the PC, 1 the server) and b the side whose numbers are acknowledged.
// Plateau(0, 1) shows a PC segment: its sequence number in the PC's colour, its acknowledgement in
// the server's, because that field counts the server's bytes. An index outside 0 to 2 throws.
void tcp::Plateau(int a, int b) {
    s_.sequent->set_color(co.at(static_cast<size_t>(a)));
    s_.ack->set_color(co.at(static_cast<size_t>(b)));
    s_.header->color = a == 0 ? cpc : a == 1 ? cser : G::whi;
    s_.left->set_active(a == 0);
    s_.right->set_active(a == 1);
}

void tcp::Plateau2(int a) {
    s_.headerU->color = a == 0 ? cpc : a == 1 ? cser : G::whi;
    s_.left2->set_active(a == 0);
    s_.right2->set_active(a == 1);
}

void tcp::Blast(int a) {
    s_.revolve[0]->set_text(std::to_string(seNo));
    s_.reform[0]->set_active(true);
    // Any value but 0 shows the PC's number alone, as the first SYN needs: the server has not sent
    // its own yet.
    if (a != 0) return;
    s_.revolve[1]->set_text(std::to_string(seNo2));
    s_.reform[1]->set_active(true);
}

void tcp::Joint(int a, int c) { s_.join.at(static_cast<size_t>(a))->set_active(c == 1); }

// Switches port captions, figure tint and protocol name together between UDP and TCP, but leaves
// the TCP header panel alone; only the UDP one is shown or hidden here.
void tcp::UDPkit(bool b) {
    s_.dewhU->set_active(b);
    s_.headerU->set_active(b);
    s_.dew1->set_text(b ? "PC,port(UDP):" + std::to_string(pnoU) : "PC,port:" + std::to_string(pno));
    s_.dew2->set_text(b ? G::uc14 + ",port(UDP):50000" : G::uc8 + ",port:80");
    G::Dtint(b ? 1 : 0, digit);
    s_.vaccine1->set_text(b ? "UDP" : "TCP");
}

void tcp::Rally(int a, const std::string& s) {
    const std::string m = Said(s);
    if (a == 1) {
        s_.seM->set_text(m);
        s_.thereby[1]->set_active(true);
    } else if (a == 0) {
        s_.pcM->set_text(m);
        s_.thereby[0]->set_active(true);
    } else {
        s_.notice->set_text(m);
    }
    // Counts notices as well as speech from either side; Admission sets the count back to 0.
    pile += 1;
}

void tcp::Companion(plat::Label& te, const std::string& s) {
    // Any label other than the server's is paired with the PC's bubble.
    Lesson::Companion(te, s, &te == s_.seM ? s_.thereby[1] : s_.thereby[0]);
}

// Formats n numbers starting at a, with the last one included: Reactor(5901, 1000, 2) gives
// "(S)No.5901-6900" in brackets, and n = 1 gives a single number. A b outside 0, 2 and 11, such as
// the 10 used by many messages, adds no label.
std::string tcp::Reactor(int a, int n, int b) const {
    const std::string label = b == 0 ? "(P)No." : b == 2 ? "(S)No." : b == 11 ? Curb(3) : "";
    std::string range = label + std::to_string(a);
    if (n != 1) range += "-" + std::to_string(a + n - 1);
    // In an Arabic sentence the bracket would be torn apart ("[No.5901-6900(S)]", "[500-301]"): an isolate
    // keeps it one piece that reads in the direction of its own first letter.
    if (G::scrape == G::ar) return " \u2068[" + range + "]\u2069 ";
    return " [" + range + "] ";
}

void tcp::Go_Through(float a, int v, bool codeb, int divert) {
    // A lost segment loses its tail: the last two figures of a data segment, all of a short one.
    const auto mode = static_cast<core::Mode>(divert);
    // In a ten-figure segment only indexes 8 and 9 take the special mode, and the other eight
    // travel on to the end.
    train_->Move(t, a, v, [v, mode](int i) { return v == 4 || i >= 8 ? mode : core::MoveHide; });
    if (codeb) rider_->Follow(*train_);
}

void tcp::Go_about(float a, bool cb) {
    train2_->Move(t, a, 4, core::MoveHide);
    if (cb) rider2_->Follow(*train2_);
}

// s, h and f are absolute ticks like t. Loss(1300, 10, 1430, 1500, true) moves the affected
// figures up to tick 1430, holds them from 1431 to 1499 and fades them from 1500.
void tcp::Loss(float s, int v, int h, int f, bool codeb) {
    Go_Through(s, v, codeb, t <= h ? core::MoveHide : t < f ? core::Hold : core::FadeOut);
}

void tcp::Field(plat::Label& l, size_t caption, const std::string& value) { l.set_text(Curb(caption) + value); }

// c goes into the field with caption 2, while the window and MSS are fixed at 1000 for every
// segment. The current counters are passed in by the caller, so it must advance them first.
void tcp::Header(int src, int dst, const std::string& bits, int c, int seq, int ack_no) {
    Field(*s_.port1, 0, std::to_string(src));
    Field(*s_.port2, 1, std::to_string(dst));
    s_.bits->set_text(bits);
    Field(*s_.check, 2, std::to_string(c));
    Field(*s_.sequent, 3, std::to_string(seq));
    Field(*s_.ack, 5, ack_no < 0 ? "" : std::to_string(ack_no));
    Field(*s_.window, 4, "1000");
    s_.mss->set_text("MSS:1000");
}

void tcp::EndRun() {
    // Every run ends the same way: nothing left to halt, so the halt button goes.
    enabled = false;
    s_.standstill->set_active(false);
}

void install(plat::Runtime& rt) {
    // Only the factory is handed over here; a tcp object is built when the factory is called.
    rt.register_scene("tcp", [](auto& r, auto& n) { return std::make_unique<tcp>(r, n); });
}

}  // namespace transport
