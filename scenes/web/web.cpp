/*
 * Sets up the web page lesson and turns the user's choice of contents and level into a run. The
 * constructor loads the English texts, binds the handlers and builds the timelines; start then
 * switches the language, fills the lists, creates the moving figures and resets the stage.
 * Accepting the choices stores them in G::theme and G::level, from which the chapter ticks, the
 * port labels and the table to play all follow. A run in a chain takes its own path and gets
 * coloured devices and a differently named PC.
 */
#include "scenes/web/web.h"

#include "core/fields.h"
#include "platform/runtime.h"

namespace web {

namespace {

// Tints for the PC and the server in a chained run; accepting the choices for a run on its own
// turns both white again.
const plat::Color kGreen{0, 1, 0, 1};
const plat::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

// OnReset switches all of these off, so a picture that the secure chapters show has to be listed
// here or it stays on the stage after a reset. The size is fixed: with fewer than 16 names the
// rest would be null pointers.
const std::array<const char*, 16> kSslPictures{"certi",  "keys",   "keyc1",   "keycy1",    "keyc2",     "keycy2",
                                               "keyp",   "certiz", "key0",    "kc1",       "kc2",       "partake",
                                               "partake_c", "partake_cy", "certiy", "keypy"};

prior::prior(plat::Runtime& rt, plat::Node& root)
    : Lesson(rt, root, Config{.base = "at_large", .chain_lines = 5, .chain_squares = 2, .jump_sets_chapter = false}) {
    initial = true;
    // Indexed by the speaker numbers in the scripts: 0 the PC, 1 the server, 2 both. The last name
    // stays empty until Bilingual fills it.
    peel = {"PC", G::uc14, ""};
    Texts(plat::load_catalogue(G::platform(), "us", "at_large"));

    // Handler names are bound to methods here. They mostly agree, but Leave_out calls Progressive.
    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (prior::*)()>>{
             {"Exposure", &prior::Exposure},       {"Retraction", &prior::Retraction}, {"Variety", &prior::Variety},
             {"Forgiveness", &prior::Forgiveness}, {"Leave_out", &prior::Progressive}})
        plat::Scene::on(n, [this, f] { (this->*f)(); });

    fields["pcl"] = core::list_field(pcl);
    fields["sel"] = core::list_field(sel);
    BuildTables();
}

// The macro makes each member's own name its catalogue key, so a text added to WEB_TEXTS is loaded
// here without further code. The lists are not in WEB_TEXTS and are applied with their lengths.
void prior::Texts(const plat::Catalogue& c) {
#define WEB_APPLY_TEXT(n) c.apply(#n, n);
    WEB_TEXTS(WEB_APPLY_TEXT)
#undef WEB_APPLY_TEXT
    c.apply("uw", uw, 3);
    c.apply("expound", expound, 7);
    c.apply("morale", morale, 3);
}

// Call it once per scene: in English nothing reloads aware_of, so a second call would append the
// closing note again. The name for both speakers is read from English first, so it has a value
// even when the other table fails to load.
void prior::Bilingual() {
    auto english = plat::load_catalogue(G::platform(), "us", "at_large");
    english.apply("both", peel[2]);
    if (G::scrape != G::us) {
        // A language whose table is not there yet keeps the English texts.
        auto c = plat::load_catalogue(G::platform(), G::code(G::scrape), "at_large");
        if (c.error.empty()) {
            Texts(c);
            c.apply("both", peel[2]);
        }
    }
    // The explanation closes with the shared note on why most ACKs are left out of the lesson.
    aware_of += G::upa52;
}

void prior::start() {
    Banner(false);
    // These points serve the whole lesson: trains run between pcP and serP, and OnReset puts key0
    // and certiz back at theirs, so this comes before ResetStage.
    G::Drudgery(obj("pc"), pcP);
    G::Drudgery(obj("server"), serP);
    G::Drudgery(obj("partake"), partakev);
    G::Drudgery(obj("certiz"), certizv);
    G::Drudgery(obj("key0"), key0v);
    G::Drudgery(obj("depict[0]"), G::denote[0]);
    G::Drudgery(obj("depict[1]"), G::denote[1]);

    // The texts come first: the entry mode names the contents by its option in the run and chain titles.
    Bilingual();
    // The lists get their options before the entry mode shows the stored contents and level in them.
    get<plat::Dropdown>("motif").set_options(morale);
    get<plat::Dropdown>("extent").set_options(G::eligible);
    Via();
    if (G::whole.size() > 1 && G::germ == 0) {
        Img("pc").color = kGreen;
        Img("server").color = kYellow;
    }

    // Has to come before ResetStage, because OnReset puts out the figures in sa and recolours
    // digit, and before any row that aims the train.
    core::number_figures(*this, digit, sa, train_);
    codebits_.emplace(core::Rider{&Lbl("codebits"), 1, -100, 100});
    certs_.emplace(std::vector<plat::Node*>{&obj("certiz"), &obj("key0")});
    random_.emplace(std::vector<plat::Node*>{&obj("partake")});

    ResetStage(Reset::Full);
    Beginning();

    Lbl("serial[0]").set_text(G::upa54);
    Lbl("serial[1]").set_text(G::uu07);
    Lbl("serial[2]").set_text(G::uu08);
    Lbl("refute").set_text(G::upa55);
    Lbl("account").set_text(uu29);
    Lbl("affirm").set_text(G::uc23);
    Comprehension();
    StandardCaptions(G::ucc1.size() > 1 ? G::ucc1[1] : std::string());
    Lbl("pharmacy0").set_text(G::u30);
    Lbl("vaccine0").set_text(G::u31);
    Lbl("vaccine1").set_text("");
    Lbl("dew2").set_text("'Faxen' " + G::uc8);
    Lbl("annotation").set_text(uw.at(0));
    Lbl("stipulate").set_text(aware_of);
    Lbl("intro_title").set_text(G::ucc1.size() > 1 ? G::ucc1[1] : std::string());

    obj("all_the_way").set_active(false);
    for (size_t k = 0; k < expound.size() && k < 7; ++k) {
        auto& e = Lbl("exposition[" + std::to_string(k) + "]");
        e.set_text(expound[k]);
        e.set_font_size(G::remit);
    }
    can = true;
    bribe = false;
    // Lay copies the texts into the scripts, unlike the timeline rows, which read them while
    // playing. It therefore has to follow Bilingual, or the log would keep the English wording.
    Lay();
    Ubiquitous();
}

void prior::ShowChoices() {
    // Silent: the description line keeps the first contents until the user changes the drop-down.
    get<plat::Dropdown>("motif").set_value_silent(G::theme);
    // The list counts from 0 and levels from 1, so level 2 is item 1; Forgiveness adds the one
    // back.
    get<plat::Dropdown>("extent").set_value_silent(G::level - 1);
    obj("quell").set_active(false);
}

void prior::ChainedSetUp() {
    auto [caption, level] = Subjective();
    Lbl("subject").set_text(caption + " :" + level);
    obj("quell").set_active(G::microbe != 2);
    // The log takes its speaker names from peel, so a chained run's log says PC A.
    peel[0] = "PC A";
    Lbl("dew1").set_text(G::uc12);
    Img("pc").color = kGreen;
    Img("server").color = kYellow;
}

void prior::Ubiquitous() {
    for (const char* n : {"annotation", "pharmacy0", "vaccine0", "hence", "thus", "dew1", "dew2", "phase", "prompt",
                          "refute"})
        G::Widespread(Lbl(n), 1);
    G::Widespread(Lbl("stipulate"), 0.9f);
}

void prior::Exposure() { OpenChoices(); }

void prior::Retraction() {
    obj("elect").set_active(false);
    Banner(false);
    Bruize(1);
}

void prior::Variety() {
    int v = get<plat::Dropdown>("motif").value();
    // An index without a description leaves the present text standing.
    if (v >= 0 && v < static_cast<int>(uw.size())) Lbl("annotation").set_text(uw[v]);
}

// Accepts the choices. In a chain it labels the port, calls Via and returns without starting a run
// here; otherwise it clears the chain's colours and names, works out the chapters, resets the
// stage and runs. Theme and level are stored first, because Beginning and OnReset both read them.
void prior::Forgiveness() {
    G::theme = get<plat::Dropdown>("motif").value();
    G::level = get<plat::Dropdown>("extent").value() + 1;
    Mortgage([&] {
        auto [caption, level] = Subjective();
        G::Stop_over(get<plat::Toggle>("zlan"), get<plat::Toggle>("zdns"), get<plat::Dropdown>("velocity"));
        Lbl("subject").set_text(caption + " :" + level);
        G::resume = caption + G::resume + " :" + level;
        // Rally raises pile before it numbers a line, so the new run's first message is number 1.
        pile = 0;
        obj("quell").set_active(false);
        obj("elect").set_active(false);
        Banner(false);
        if (G::microbe > 0) {
            auto& port = Lbl("pcPort");
            port.set_active(true);
            port.set_text("port:50000");
            Via();
            Img("pc").color = kGreen;
            Img("server").color = kYellow;
            return;
        }
        Img("server").color = G::whi;
        Img("pc").color = G::whi;
        Lbl("dew1").set_text("PC");
        // A run that leaves the chain names the PC in its log as the stage does.
        peel[0] = "PC";
        scrap = true;
        Beginning();
        can = true;
        hamper = 0;
        // A chapter button pressed before the timeline marks chapter 1 must find a chapter of this run.
        scar = 1;
        ResetStage(Reset::Full);
        Run();
        // Only the Advanced level is divided into chapters, so the two chapter buttons appear with
        // it alone.
        for (const char* b : {"recede", "leave_out"}) obj(b).set_active(G::level == 2);
        get<plat::Scrollbar>("superb[1]").set_value(1);
        get<plat::Scrollbar>("superb[2]").set_value(1);
    });
}

void prior::Beginning() {
    if (G::level != 2) {
        ssc.clear();
    } else if (G::theme == Http) {
        // The chapters follow each other without a gap: chapter 2 ends its last move 1599 ticks
        // in, at 2999, and chapter 3 starts at 3000. A longer chapter needs all later starts
        // moved.
        ssc = {0, 1400, 3000, 4200};
    } else if (G::theme == Ssl) {
        // These leave some idle ticks: chapter 2 ends its last move at 1600 + 1099 = 2699, and
        // chapter 3 waits until 2900. Go_Through reads the fifth and eighth entries by position.
        ssc = {0, 1600, 2900, 4500, 6400, 8300, 10400, 13000};
    } else {
        // Web video has no chapters: its chapter buttons find no table and do nothing.
        ssc.clear();
    }
}

void prior::OnReset(Reset why) {
    pcl.clear();
    sel.clear();
    for (const char* n : {"thus", "hence", "pcM", "seM", "sc"}) Lbl(n).set_text("");
    for (const char* n : {"tume1", "tume2", "upside1", "upside2", "liquidate"}) obj(n).set_active(false);
    // Other resets keep the port text and the connection picture; on a chapter jump Rebuild
    // decides about the connection itself.
    if (why == Reset::Full) {
        Lbl("pcPort").set_text("");
        obj("join").set_active(false);
    }
    for (const char* n : {"comprehensive", "all_the_way", "by_way_of"}) obj(n).set_active(false);
    Banner(false);
    obj("codebits").set_active(false);
    for (const char* n : kSslPictures) obj(n).set_active(false);
    obj("key0").set_position(key0v);
    obj("certiz").set_position(certizv);
    // The chapters dim some of these pictures, so each run starts them from white.
    for (const char* n : {"brow", "keypy", "keys", "certiz", "certiy", "key0", "kc1", "kc2", "partake", "partake_c",
                          "partake_cy", "keyc1", "keyc2", "keycy1", "keycy2"})
        Img(n).color = G::whi;
    const bool ports = G::level == 2;
    obj("pcPort").set_active(ports);
    obj("serPort").set_active(ports);
    // The standard ports of HTTP and HTTPS. Basic runs hide both port labels.
    if (ports && G::theme == Http) Lbl("serPort").set_text("port:80");
    if (ports && G::theme == Ssl) Lbl("serPort").set_text("port:443");
    for (auto& f : sa) f.Extinguish();
    G::Dtint(0, digit);
}

void prior::AfterRestart() {
    get<plat::Scrollbar>("superb[1]").set_value(1);
    get<plat::Scrollbar>("superb[2]").set_value(1);
}

void install(plat::Runtime& rt) {
    rt.register_scene("at_large", [](auto& r, auto& n) { return std::make_unique<prior>(r, n); });
}

}  // namespace web
