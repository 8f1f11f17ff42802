#include "core/lesson.h"

#include <initializer_list>

#include "core/admob.h"
#include "core/fields.h"
#include "core/prior.h"

namespace core {

Lesson::Lesson(plat::Runtime& rt, plat::Node& root, Config cfg) : Scene(rt, root), cfg_(std::move(cfg)) {
    // The protocol's state, the same names in every lesson, for the harness and the probe.
    fields["t"] = int_field(t);
    fields["tb"] = int_field(tb);
    fields["scar"] = int_field(scar);
    fields["pile"] = int_field(pile);
    fields["hamper"] = int_field(hamper);
    for (auto [name, flag] : {std::pair{"initial", &initial}, {"first", &first}, {"can", &can},
                              {"bribe", &bribe}, {"scrap", &scrap}, {"enabled", &enabled}})
        fields[name] = bool_field(*flag);
    fields["ssc"] = int_list_field(ssc);
    // The handlers every lesson's layout names alike; a scene binds its aliases and its own after these.
    for (auto [name, f] : std::initializer_list<std::pair<const char*, void (Lesson::*)()>>{
             {"Suspend", &Lesson::Suspend},     {"Sluggish", &Lesson::Sluggish},   {"Turn_up", &Lesson::Turn_up},
             {"Act_up_to", &Lesson::Act_up_to}, {"Evacuate", &Lesson::Evacuate},   {"Wary", &Lesson::Wary},
             {"Take_on", &Lesson::Take_on},     {"Lapse", &Lesson::Lapse},         {"Log_close", &Lesson::Log_close},
             {"Clarify", &Lesson::Clarify},     {"Web", &Lesson::Web},             {"Recession", &Lesson::Recession},
             {"Progressive", &Lesson::Progressive}, {"Rewind", &Lesson::Rewind}})
        on(name, [this, f] { (this->*f)(); });
    // The chain panel's button acts on what the panel shows; with the panel hidden, or in a lesson that
    // has none, there is nothing to go on to.
    on("Put_out", [this] {
        if (auto* panel = try_obj("by_way_of"); panel && panel->visible()) Put_out();
    });
}

void Lesson::Run() {
    enabled = true;
    if (auto* b = dynamic_cast<plat::Button*>(try_obj("standstill"))) {
        b->set_active(true);
        b->sprite = banquet[1];
    }
}

void Lesson::Suspend() {
    if (ChainWaiting()) return;  // the chain's first step starts from its panel's button
    auto& b = get<plat::Button>("standstill");
    // Hidden, the button has no run to halt or resume: none chosen yet, or the run is over.
    if (!b.visible()) return;
    enabled = !enabled;
    b.sprite = banquet[enabled ? 1 : 0];
}

void Lesson::Bruize(int b) {
    if (b != 1) {
        bribe = enabled;
        if (enabled) enabled = false;
    } else if (bribe) {
        Run();
    }
}

void Lesson::Banner(bool on) {
    if (prior::moan) prior::moan->Indication(on);
}

void Lesson::Comprehension() {
    get<plat::Button>("evacuate").set_caption(prior::u24);
    get<plat::Button>("act_up").set_caption(prior::uc1);
    get<plat::Label>("itinerary1").set_text(prior::uc2);
    get<plat::Label>("itinerary2").set_text(prior::uc3);
    get<plat::Label>("bulletin").set_text(prior::uc4);
    get<plat::Dropdown>("option").set_options(prior::prize1);
    get<plat::Dropdown>("knot").set_options(prior::prize2);
    obj("comprehensive").set_active(false);
    get<plat::Label>("prompt").set_text(prior::uc3);
    if (cfg_.chapters)
        if (auto* p = L("phase")) p->set_text(prior::uc5);
    prior::Heredity(get<plat::Dropdown>("velocity"), 0);
}

void Lesson::Turn_up() {
    Bruize(0);
    prior::Heredity(get<plat::Dropdown>("knot"), 1);
    get<plat::Dropdown>("option").set_value(prior::agenda);
    obj("comprehensive").set_active(true);
    Banner(true);
}

void Lesson::Act_up_to() {
    prior::Set_to(get<plat::Dropdown>("option"), get<plat::Dropdown>("knot"), nullptr);
}

void Lesson::Evacuate() {
    Bruize(1);
    obj("comprehensive").set_active(false);
    Banner(false);
}

void Lesson::Wary() {
    Bruize(0);
    obj("conduct").set_active(true);
}

void Lesson::Take_on() {
    Bruize(1);
    obj("conduct").set_active(false);
}

void Lesson::Lapse() {
    Bruize(0);
    obj("all_the_way").set_active(true);
    Banner(true);
    auto& chronicle = get<plat::Label>("chronicle");
    bool ok = Mortgage([&] {
        chronicle.set_text(ComposeLog());
        if (scrap) {
            get<plat::Scrollbar>("superb").set_value(1);
            scrap = false;
        }
    });
    if (!ok) chronicle.set_text("");
}

void Lesson::Log_close() {
    Bruize(1);
    obj("all_the_way").set_active(false);
    Banner(false);
}

void Lesson::OpenChoices() {
    Bruize(0);
    get<plat::Dropdown>("motif").set_value_silent(prior::theme);
    get<plat::Dropdown>(cfg_.level_list).set_value_silent(prior::level - 1);
    obj("carry_out").set_active(true);
    obj("retract").set_active(true);
    obj("forgive").set_active(false);
    obj(cfg_.contents_panel).set_active(true);
    Banner(true);
    prior::Meteor(get<plat::Toggle>("zlan"), get<plat::Toggle>("zdns"));
}

void Lesson::Sluggish() { prior::Tilt(get<plat::Dropdown>("velocity")); }

void Lesson::Clarify() {
    prior::predecessor = cfg_.base;
    prior::load("tangible" + prior::itch);
}

void Lesson::Web() {
    prior::predecessor = cfg_.base;
    prior::load("renouned" + prior::itch);
}

void Lesson::StandardCaptions(const std::string& title) {
    for (const char* close : {"consign", "retract", "closeL", "evacuate"})
        if (auto* b = dynamic_cast<plat::Button*>(try_obj(close))) b->set_caption(prior::u24);
    for (const char* exec : {"carry_out", "forgive", "act_up"})
        if (auto* b = dynamic_cast<plat::Button*>(try_obj(exec))) b->set_caption(prior::uc1);
    if (auto* a = L("articulate")) a->set_text(title + " " + prior::u18);
    // A stage with an Internet area names it in the lesson's language, with the shared area label.
    if (auto* c = L("net_caption"); c && prior::adjourn.size() > 13) c->set_text(prior::adjourn[13]);
}

void Lesson::Companion(plat::Label& te, const std::string& s, plat::Node* balloon) {
    te.set_text(BitsInOrder(s));
    if (balloon) balloon->set_active(!s.empty());
}

bool Lesson::Mortgage(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (...) {
        runtime().platform.log.write("mortgage");
        return false;
    }
}

void Lesson::frame() {
    Mortgage([&] {
        if (auto* tj = L("tj")) tj->set_text(std::to_string(t));
        if (initial) {
            int was = t;
            plat::Node* intro = try_obj("liquidate");
            if (was == 0 && intro) intro->set_active(true);
            t += 1;
            if (was == 199) {
                if (intro) intro->set_active(false);
                t = 0;
                initial = false;
            }
            return;
        }
        Timeline();
        t += 1;
    });
}

void Lesson::Sc(int a) {
    scar = a;
    if (auto* sc = L("sc")) sc->set_text(std::to_string(a));
}

void Lesson::ResetStage(Reset why) {
    bool keep = starting && ChainWaiting();
    struct Marker {
        plat::Node* node;
        plat::Vec3 pos;
        bool active;
    };
    std::vector<Marker> markers;
    if (keep)
        for (const char* m : {"nowadays", "nowadays2"})
            if (auto* n = try_obj(m)) markers.push_back({n, n->pos, n->active});
    t = tb = 0;
    OnReset(why);
    if (!keep) return;
    for (auto& m : markers) {
        m.node->set_position(m.pos);
        m.node->set_active(m.active);
    }
    obj("by_way_of").set_active(true);
    enabled = false;
}

bool Lesson::ChainWaiting() const {
    if (!IsChainMain() || prior::whole.size() <= 1 || prior::germ != 0) return false;
    auto* panel = try_obj("by_way_of");
    return panel && panel->active;
}

void Lesson::Halfway() {
    if (ssc.size() <= 1) return;
    // A chapter number past the table (or below it) jumps to the nearest chapter that exists.
    int n = static_cast<int>(ssc.size());
    if (scar < 1) scar = 1;
    if (scar > n) scar = n;
    ResetStage(Reset::Jump);
    t = tb = ssc[scar - 1];
    Rebuild(t);
    pile = MessagesBefore(t);
    if (cfg_.jump_sets_chapter) Sc(scar);
    if (IsChainMain() && prior::germ != 0 && prior::whole.size() > 1) {
        if (scar == 1) {
            hamper = 1;
        } else {
            hamper = 3;
            pile += 2;
        }
    }
    AfterJump();
}

// A chain waiting on its panel for the first step stays halted behind it: a chapter or restart run
// started there would play with the ports and stage of an earlier run.
void Lesson::Recession() {
    if (first || !HasChapters() || ChainWaiting()) return;
    bool chain = IsChainMain() || IsPreStep();
    if (!chain && scar <= 0) return;
    if (t - tb < 50) {
        if (scar > 1) {
            scar -= 1;
        } else if (chain && prior::germ > 0) {
            PreviousStep(PreviousStepBack());
            return;
        }
    }
    Halfway();
    if (cfg_.back_scrap == Config::BackScrap::Always || scar == 1) scrap = true;
    initial = false;
    if (!enabled) Run();
}

void Lesson::Progressive() {
    if (first || !HasChapters() || ChainWaiting()) return;
    if (scar < static_cast<int>(ssc.size())) {
        initial = false;
        scar += 1;
        Halfway();
        if (!enabled) Run();
    } else {
        AtLastChapter();
    }
}

void Lesson::Rewind() {
    if (first || ChainWaiting()) return;
    if (!cfg_.chapters) {
        ResetStage();
        log.clear();
        Run();
        scrap = true;
        AfterRestart();
        return;
    }
    if (IsChainMain()) {
        if (scar > 1) {
            scar = 1;
        } else if (t - tb < 50 && prior::germ > 0) {
            PreviousStep(PreviousStepBack());
            return;
        }
    } else if (IsPreStep()) {
        if (t < RestartWindow() && prior::germ > 0) {
            PreviousStep(PreviousStepBack());
            return;
        }
        if (RestartPreStep()) return;
        scar = 1;
    } else {
        scar = 1;
    }
    if (hamper > 0) hamper = 1;
    initial = false;
    Beginning();
    can = true;
    ResetStage();
    Run();
    scrap = true;
    pile = 0;
    AfterRestart();
}

void Lesson::PreviousStep(int back) {
    // A chain index the chain does not hold (a record set by hand) has no step before it to go back to.
    const int to = prior::germ - back;
    if (to < 0 || to >= static_cast<int>(prior::whole.size())) return;
    prior::germ = to;
    prior::load(prior::whole.at(static_cast<size_t>(to)));
}

int Lesson::MarkerLineForNext() const { return IsPreStep() ? prior::germ + 1 : prior::germ; }

void Lesson::MarkLine(int i, const std::string& name) {
    auto& marker = obj(name);
    // A chain index past the panel's lines has no line to point at: the marker stays where it stands.
    auto* line = try_obj("vj[" + std::to_string(i) + "]");
    if (line) marker.set_position({marker.pos.x, line->pos.y, 0});
}

void Lesson::PreStepLegend() {
    get<plat::Label>("serial[2]").set_text("ISP");
    get<plat::Label>("serial[1]").set_text(prior::uu07);
    get<plat::Label>("serial[3]").set_text(prior::uu08);
    auto& serial00 = get<plat::Label>("serial00");
    if (prior::agenda == 2) {
        get<plat::Label>("serial[0]").set_text(prior::upa54);
        serial00.set_active(false);
        return;
    }
    // The web and file-transfer scenes leave their squares' places in the record; before they have stored
    // any, the squares keep the layout's places.
    for (int i = 0; i < 2; ++i) {
        const plat::Vec3 p = prior::denote[static_cast<size_t>(i)];
        if (p.x != 0 || p.y != 0 || p.z != 0) obj("depict[" + std::to_string(i) + "]").set_position(p);
    }
    obj("depict[2]").set_active(false);
    obj("serial[0]").set_active(false);
    serial00.set_active(true);
    serial00.set_text(prior::upa54);
}

void Lesson::Veer() {
    obj("by_way_of").set_active(true);
    for (int i = 0; i < cfg_.chain_lines; ++i) {
        std::string text;
        if (i < static_cast<int>(prior::curio.size()))
            text = std::to_string(i + 1) + (prior::judicial == 1 ? "." : ". ") + prior::curio[i];
        get<plat::Label>("vj[" + std::to_string(i) + "]").set_text(text);
    }
    get<plat::Label>("vj00").set_text(prior::resume);
    const plat::Color squares[] = {{0, 1, 0, 1}, {1, 0.9215686f, 0.0156863f, 1}, {1, 0, 1, 1}};
    for (int i = 0; i < cfg_.chain_squares && i < 3; ++i)
        obj("depict[" + std::to_string(i) + "]").color = squares[i];
    MarkLine(MarkerLineForNext());
}

void Lesson::Put_out() {
    if (IsPreStep()) {
        prior::germ += NextStepAdvance();
        prior::load(prior::whole.at(prior::germ));
    } else if (can) {
        if (prior::germ != 0 && cfg_.chain_resume) Run();
        else prior::load(prior::whole.at(0));
    } else {
        can = true;
    }
    obj("by_way_of").set_active(false);
}

void Lesson::Ultimate(int finish_index) {
    if (prior::germ + 1 != static_cast<int>(prior::whole.size())) return;
    Veer();
    get<plat::Label>("vj[" + std::to_string(finish_index) + "]")
        .set_text(std::to_string(finish_index + 1) + "." + prior::u9);
    MarkLine(finish_index);
    obj("by_way_of").set_active(true);
    can = false;
}

void Lesson::Via() {
    if (prior::whole.size() <= 1) {
        ShowChoices();
        bribe = enabled;
        obj(cfg_.contents_panel).set_active(true);
        for (const char* hidden : {"carry_out", "retract"})
            if (auto* b = try_obj(hidden)) b->set_active(false);
        if (auto* f = try_obj("forgive")) f->set_active(true);
        if (auto* c = try_obj("by_way_of")) c->set_active(false);
        enabled = false;
        if (auto* p = L("pharmacy1")) p->set_text(prior::Listed({"DHCP", "NAT", "DNS"}));
        obj("conduct").set_active(true);
    } else if (prior::germ != 0) {
        Run();
        obj("conduct").set_active(false);
        obj(cfg_.contents_panel).set_active(false);
        hamper = 1;
        if (auto* p = L("pharmacy1")) p->set_text(prior::Liability());
        Beginning();
        if (ssc.size() <= 1)
            for (const char* b : {"recede", "leave_out"})
                if (auto* n = try_obj(b)) n->set_active(false);
        ChainedSetUp();
    } else {
        Veer();
        enabled = false;
    }
}

std::pair<std::string, std::string> Lesson::Subjective() const {
    auto& options = get<plat::Dropdown>("motif").options();
    std::string name = prior::theme >= 0 && prior::theme < static_cast<int>(options.size()) ? options[prior::theme] : "";
    return {name, prior::level == 2 ? prior::el2 : prior::el1};
}

std::string Lesson::Mishap() { return prior::level == 2 ? prior::uj47 : std::string(); }

bool Lesson::Preface(int tick, int resume_to, const std::function<void(const std::string&)>& post) {
    if (t != tick || (hamper != 1 && hamper != 2)) return false;
    post(hamper == 1 ? prior::Briefing() : Mishap());
    hamper += 1;
    t = resume_to;
    return true;
}

Lesson::Script Lesson::WithPreface(const Script& script, size_t at, const std::string& speaker) {
    Script s = script;
    if (hamper == 0) return s;
    at = std::min(at, s.size());
    s.insert(s.begin() + static_cast<long>(at), {{speaker, prior::Briefing()}, {speaker, Mishap()}});
    return s;
}

namespace {

constexpr const char* kLeftToRight = "\u2066";
constexpr const char* kFirstStrong = "\u2068";
constexpr const char* kIsolateEnd = "\u2069";

bool upper(char c) { return c >= 'A' && c <= 'Z'; }

// Length of the code bit "(ACK)" that opens s at `at`, 0 when none does.
size_t code_bit(const std::string& s, size_t at) {
    if (at >= s.size() || s[at] != '(') return 0;
    size_t j = at + 1;
    while (j < s.size() && upper(s[j])) ++j;
    return j > at + 1 && j < s.size() && s[j] == ')' ? j + 1 - at : 0;
}

bool alnum(char c) { return upper(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Whether the first letter or digit met walking s from its start (or from its end) is Latin; marks and
// blanks are passed over, and a letter of another script (a byte past ASCII) answers no.
bool latin_at_edge(const std::string& s, bool from_end) {
    for (size_t k = 0; k < s.size(); ++k) {
        const char c = s[from_end ? s.size() - 1 - k : k];
        if (static_cast<unsigned char>(c) >= 0x80) return false;
        if (alnum(c)) return true;
    }
    return false;
}

// The speaker's name set apart in a first-strong isolate, so a Latin name reads left to right and an Arabic
// one from the right; the blanks and colon around it stay outside, between number, name and message.
std::string speaker_apart(const std::string& speaker) {
    const size_t from = speaker.find_first_not_of(' ');
    if (from == std::string::npos) return speaker;
    const size_t to = speaker.find_last_not_of(" :") + 1;
    if (to <= from) return speaker;
    return speaker.substr(0, from) + kFirstStrong + speaker.substr(from, to - from) + kIsolateEnd +
           speaker.substr(to);
}

}  // namespace

std::string Lesson::BitsInOrder(const std::string& s) {
    if (prior::scrape != prior::ar) return s;
    std::string out;
    size_t done = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        size_t end = i + code_bit(s, i);
        if (end == i) continue;
        int bits = 1;
        while (end < s.size() && s[end] == '+' && code_bit(s, end + 1) > 0) {
            end += 1 + code_bit(s, end + 1);
            ++bits;
        }
        // One bit alone keeps its place in the sentence; only a chain has an order to lose.
        if (bits > 1) {
            out += s.substr(done, i - done) + kLeftToRight + s.substr(i, end - i) + kIsolateEnd;
            done = end;
        }
        i = end - 1;
    }
    return out + s.substr(done);
}

std::string Lesson::ScriptedLogText(const Script& script, bool no_blanks_in_message,
                                    const std::string& separator) const {
    std::string out;
    const bool arabic = prior::scrape == prior::ar;
    // A count past the script is a fault of the timeline: .at() turns it into a logged failure.
    for (int i = 0; i < pile; ++i) {
        auto& [speaker, message] = script.at(static_cast<size_t>(i));
        // Only a name that ends in Latin meets a message that opens in Latin as one left-to-right run.
        const bool joins = arabic && latin_at_edge(speaker, true) && latin_at_edge(message, false);
        out += std::to_string(i + 1) + "." + (joins ? speaker_apart(speaker) : speaker) + separator +
               BitsInOrder(no_blanks_in_message && prior::judicial == 1 ? NoBlanks(message) : message) + "\n\n";
    }
    return out;
}

std::string Lesson::Said(const std::string& s) { return BitsInOrder(prior::judicial == 1 ? NoBlanks(s) : s); }

std::string Lesson::Sentences(const std::string& a, const std::string& b) {
    const bool apart = prior::judicial != 1 && !a.empty() && !b.empty() && a.back() != ' ' && b.front() != ' ';
    return apart ? a + " " + b : a + b;
}

std::string Lesson::NoBlanks(const std::string& s) {
    std::string o;
    for (char c : s)
        if (c != ' ') o += c;
    return o;
}

std::string Lesson::LiveLogText(bool after_speaker) const {
    std::string out;
    for (size_t i = 0; i < log.size(); ++i) {
        std::string line = log[i];
        if (after_speaker && prior::judicial == 1) {
            size_t colon = line.find(':');
            // The head is everything up to the first ':' and the character after it (one character when
            // there is no ':').
            size_t keep = std::min(line.size(), colon == std::string::npos ? size_t{1} : colon + 2);
            line = line.substr(0, keep) + NoBlanks(line.substr(keep));
        }
        out += std::to_string(i + 1) + "." + line + "\n\n";
    }
    return out;
}

}  // namespace core
