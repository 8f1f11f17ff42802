#include "tests/support/tour.h"

#include <algorithm>
#include <functional>

#include "core/lesson.h"
#include "tests/support/chain.h"

namespace test::tour {

namespace {

// One thing the user does on the walk, or a moment the walk looks at.
struct Act {
    enum Kind {
        Click,     // a button, when it is shown
        Select,    // an option of a drop-down
        Toggle,    // a toggle on or off
        Type,      // text into an input field
        Contents,  // the contents panel opened, the explanation closed first when it is open
        Execute,   // the Execute the open contents panel offers
        Play,      // the run played until it halts or for `value` frames, looked at as its message changes
        Look,      // the frame looked at as it stands, named `text`
        Chain,     // a scene chain built as a main lesson's Execute builds it, and its first step loaded
    } kind;
    std::string object;
    int value = 0;
    std::string text;
    int quiet = 0;  // Play: the frames without a change after which the frame is looked at anyway
    int theme = 0, level = 1;  // Chain
    bool lan = false, dns = false;
    Act(Kind k, std::string o = {}, int v = 0, std::string t = {})
        : kind(k), object(std::move(o)), value(v), text(std::move(t)) {}
};

Act click(std::string o) { return {Act::Click, std::move(o)}; }
Act select(std::string o, int v) { return {Act::Select, std::move(o), v}; }
Act toggle(std::string o, bool on) { return {Act::Toggle, std::move(o), on ? 1 : 0}; }
Act type(std::string o, std::string t) { return {Act::Type, std::move(o), 0, std::move(t)}; }
Act contents() { return {Act::Contents}; }
Act execute() { return {Act::Execute}; }
// Longer than any run lasts; a run that waits for the user ends its play here.
Act play(int frames = 12000, int quiet = 1500) {
    Act a{Act::Play, {}, frames};
    a.quiet = quiet;
    return a;
}
Act look(std::string what) { return {Act::Look, {}, 0, std::move(what)}; }
Act chain(int agenda, int theme, int level, bool lan, bool dns) {
    Act a{Act::Chain, {}, agenda};
    a.theme = theme, a.level = level, a.lan = lan, a.dns = dns;
    return a;
}

struct Run {
    std::string name;
    std::vector<Act> acts;
};

// A drop-down of the contents panel: every option crossed with the lists after it, or each option used in
// one run of the crossing (the senders and targets of a map, whose every pair would be a hundred runs).
struct Choice {
    std::string list;
    bool cross = true;
};

struct Panel {
    std::string open, close, what;
};

// How a scene is walked. A lesson is launched as the scene list leaves the record; its runs are every
// crossing of its choices, each started from the contents panel and played to its end, then its own runs.
struct Scene {
    explicit Scene(std::string b, int a = -1) : base(std::move(b)), agenda(a) {}
    std::string base;
    int agenda;                           // its place in the scene list; -1: reached by `entry`
    std::vector<Act> entry;               // how a scene outside the list is reached and first looked at
    std::string panel = "elect";          // the contents panel and the button that opens it
    std::string opener = "exposure";
    std::string close_explanation = "consign";
    std::vector<Choice> choices;          // picked in this order before Execute
    std::vector<Act> before;              // set before each Execute (additions off)
    std::vector<Act> after;               // done once the run runs
    std::vector<Run> runs;                // runs of their own
    std::vector<Panel> panels;            // opened once, at the end of the first run
};

std::vector<Panel> lesson_panels(std::string explain, std::string scenes = "scenes") {
    return {{"log", "closeL", "log panel"}, {std::move(explain), "consign", "explanation panel"},
            {std::move(scenes), "evacuate", "scene list"}};
}

const std::vector<Act> kNoAdditions = {toggle("zlan", false), toggle("zdns", false)};

// The chain panel of a main lesson: its Execute with the LAN step added shows it instead of the run.
Run chain_entry(const std::string& level_list) {
    return {"with the LAN step", {contents(), select("motif", 0), select(level_list, 0), toggle("zlan", true),
                                  toggle("zdns", false), execute(), look("chain panel")}};
}

// A run of the DNS lesson: the URI panel's choices in the order it offers them, the name typed last.
Run uri(const std::string& name, int scheme, int gtld, int sld, int country, const std::string& host) {
    return {name, {contents(), select("outfit[0]", scheme), select("outfit[1]", gtld), select("outfit[2]", sld),
                   select("outfit[3]", country), type("uri", host), click("carry_out"), play(), look("end")}};
}

// The subnet lesson's settings: each mask of the list set for the global block and for the private LAN.
std::vector<Run> subnet_runs() {
    std::vector<Run> out;
    for (int i = 0; i < 8; ++i) {
        out.push_back({"global mask " + std::to_string(i),
                       {click("encounter"), select("sub", i), click("at_last"), look("bit view"), click("carry_out"),
                        look("result")}});
        out.push_back({"private mask " + std::to_string(i),
                       {click("drop_in"), select("sub", i), click("at_last"), look("bit view"), click("carry_out"),
                        look("result")}});
    }
    out.push_back({"IPv6", {select("ip46", 1), click("encounter"), look("IPv6 setting"), click("carry_out"),
                            click("retract"), select("ip46", 0)}});
    return out;
}

// A lesson a scene chain leads into: its contents crossed with its levels, the additions off, and the chain
// panel its Execute shows with the LAN step added.
Scene chained(const std::string& base, int agenda) {
    Scene n(base, agenda);
    n.choices = {{"motif"}, {"extent"}};
    n.before = kNoAdditions;
    n.panels = lesson_panels("wary");
    n.runs = {chain_entry("extent")};
    return n;
}

const std::vector<Scene>& table() {
    static const std::vector<Scene> t = [] {
        std::vector<Scene> s;
        {
            Scene n("spacious", 0);
            n.opener = "drop_in";
            n.choices = {{"motif"}, {"from", false}, {"to", false}};
            n.before = {toggle("omit", false)};
            n.panels = lesson_panels("explain");
            n.runs = {{"with the omission", {contents(), select("motif", 0), select("from", 0), select("to", 0),
                                             toggle("omit", true), execute(), play(), look("end")}}};
            s.push_back(n);
        }
        s.push_back(chained("at_large", 1));
        s.push_back(chained("letter", 2));
        s.push_back(chained("ftp", 3));
        {
            Scene n("vpn", 4);
            n.opener = "drop_in";
            n.choices = {{"motif"}, {"from", false}, {"to", false}};
            n.panels = lesson_panels("explain");
            s.push_back(n);
        }
        {
            Scene n("apparatus", 5);
            n.opener = "drop_in";
            n.choices = {{"motif"}};
            n.panels = lesson_panels("explain");
            s.push_back(n);
        }
        {
            Scene n("dns", 6);
            n.panel = "demonstrate";
            n.opener = "drop_in";
            n.panels = lesson_panels("wary");
            // Between them every scheme, generic domain, second-level label and a country with and without one.
            n.runs = {uri("http, .com", 0, 1, 0, 0, "example"),
                      uri("https, .co.jp", 1, 0, 2, 36, "example"),
                      uri("ftp, .net", 2, 2, 0, 0, "example"),
                      uri("scp, .de", 3, 0, 0, 16, "example"),
                      uri("smtp, .org", 4, 3, 0, 0, "example"),
                      uri("pop, .ne.jp", 5, 0, 1, 36, "example"),
                      uri("imap, .info", 6, 4, 0, 0, "example"),
                      uri("http, .biz", 0, 5, 0, 0, "example"),
                      uri("https, .or.jp", 1, 0, 3, 36, "example"),
                      uri("http, .ac.uk", 0, 0, 4, 56, "example"),
                      uri("http, .go.jp", 0, 0, 5, 36, "example"),
                      {"a name it cannot resolve", {contents(), type("uri", ""), click("carry_out"), look("refused")}},
                      {"the step of a chain", {chain(1, 0, 1, false, true), look("start of the step"),
                                               click("consign"), play(), look("chain panel")}}};
            s.push_back(n);
        }
        {
            Scene n("lan", 7);
            n.panel = "demonstrate";
            n.opener = "drop_in";
            n.close_explanation = "progress";
            n.choices = {{"motif"}, {"grade"}};
            // The user powers the first PC, waits for its address, then asks for the web site.
            n.after = {toggle("hectic", false), toggle("on[0]", true), play(1500), click("netb[0]"), play(3200)};
            n.panels = lesson_panels("explain");
            n.runs = {{"the step of a chain", {chain(1, 0, 1, true, false), look("start of the step"),
                                               click("progress"), play(20000), look("chain panel")}}};
            s.push_back(n);
        }
        {
            Scene n("ip", 8);
            n.panel = "demonstrate";
            n.opener = "drop_in";
            n.panels = lesson_panels("explain", "other");
            n.runs = {{"first pass", {click("at_last"), look("global setting, bit view"), click("forgive"),
                                      look("private setting"), click("forgive"), look("result")}}};
            for (auto& r : subnet_runs()) n.runs.push_back(r);
            s.push_back(n);
        }
        {
            Scene n("port", 9);
            n.choices = {{"motif"}, {"grade"}};
            n.panels = lesson_panels("wary");
            s.push_back(n);
        }
        {
            Scene n("stratum", 10);
            n.panel = "demonstrate";
            n.opener = "drop_in";
            n.choices = {{"motif"}};
            n.panels = lesson_panels("explain");
            n.panels.push_back({"as_to", "withdraw", "header panel"});
            s.push_back(n);
        }
        {
            Scene n("tcp", 11);
            n.choices = {{"motif"}};
            n.panels = lesson_panels("wary");
            s.push_back(n);
        }
        {
            Scene n("icmp", 12);
            n.choices = {{"motif"}};
            n.panels = lesson_panels("wary");
            s.push_back(n);
        }
        {
            Scene n("tangible");
            n.panel = "manifest";  // the category list stands on the page itself
            n.entry = {click("legend"), look("first category")};
            n.choices = {{"manifest"}};
            s.push_back(n);
        }
        {
            Scene n("set_about");
            n.entry = {look("title"), click("ok"), look("terms agreed"), click("close_legend"), look("title, closed"),
                       click("affirm"), look("scene list"), click("evacuate")};
            s.push_back(n);
        }
        {
            Scene n("renouned");
            n.entry = {look("help page"), click("forward_page"), look("next page"), click("back_page"),
                       look("page before")};
            s.push_back(n);
        }
        return s;
    }();
    return t;
}

const Scene& find(const std::string& base) {
    for (auto& s : table())
        if (s.base == base) return s;
    throw std::out_of_range("no tour of " + base);
}

bool shown(Harness& h, const std::string& name) {
    auto* n = h.runtime().root() ? h.runtime().root()->find(name) : nullptr;
    return n && n->visible();
}

plat::Dropdown* dropdown(Harness& h, const std::string& name) {
    auto* n = h.runtime().root() ? h.runtime().root()->find(name) : nullptr;
    return n && n->kind == plat::Kind::Dropdown ? static_cast<plat::Dropdown*>(n) : nullptr;
}

bool in_balloon(const plat::Node& n) {
    for (const plat::Node* p = n.parent; p; p = p->parent)
        if (p->kind == plat::Kind::Image) {
            const std::string& s = static_cast<const plat::Image*>(p)->sprite();
            if (s.rfind("balloon", 0) == 0 && s.rfind("balloon_tail", 0) != 0) return true;
        }
    return false;
}

// What the user reads as the run's current message: the shown balloons' texts, and the message and log
// counts for a lesson that tells its steps without a balloon.
std::string message(Harness& h) {
    std::string out;
    if (auto* root = h.runtime().root())
        root->walk([&](const plat::Node& n) {
            if (n.kind == plat::Kind::Label && in_balloon(n) && n.visible())
                out += static_cast<const plat::Label&>(n).text() + "\n";
        });
    if (auto* l = dynamic_cast<core::Lesson*>(h.runtime().scene()))
        out += "#" + std::to_string(l->pile) + "/" + std::to_string(l->log.size());
    return out;
}

std::string first_line(const std::string& s) {
    auto cut = s.find('\n');
    std::string l = s.substr(0, cut);
    if (auto u = plat::sdl::to_utf32(l); u.size() > 48) l = plat::sdl::to_utf8(u.substr(0, 45)) + "...";
    return l;
}

// The walk of one scene in one class and language, looking at its moments or only counting them.
class Walker {
public:
    Walker(const Scene& s, const Class& c, const std::string& locale, const Counts* counts, const Visit* visit,
           bool draw = true)
        : scene_(s), class_(c), h_(sized(c.w, c.h, locale)), counts_(counts), visit_(visit), draw_(draw) {}

    Counts walk() {
        enter();
        if (!scene_.choices.empty()) {
            if (shown(h_, "conduct")) h_.click(scene_.close_explanation);
            open_contents();
            look_at("contents panel");
            auto plans = this->plans();
            for (size_t i = 0; i < plans.size(); ++i) {
                begin(plans[i].first);
                std::vector<Act> acts = {contents()};
                for (auto& [list, v] : plans[i].second) acts.push_back(select(list, v));
                acts.insert(acts.end(), scene_.before.begin(), scene_.before.end());
                if (scene_.agenda >= 0) acts.push_back(execute());
                acts.insert(acts.end(), scene_.after.begin(), scene_.after.end());
                acts.push_back(scene_.agenda >= 0 ? play() : play(450, 135));
                acts.push_back(look("end"));
                do_all(acts);
                if (i == 0) open_panels();
            }
        } else if (scene_.agenda >= 0) {
            if (shown(h_, "conduct")) h_.click(scene_.close_explanation);
            look_at("contents panel");
        }
        for (auto& r : scene_.runs) {
            begin(r.name);
            do_all(r.acts);
            if (scene_.choices.empty() && &r == &scene_.runs.front()) open_panels();
        }
        return found_;
    }

private:
    void enter() {
        begin("entry");
        if (scene_.agenda >= 0) {
            h_.launch(scene_.agenda, scene_.base + class_.suffix);
            look_at("explanation at load");
        } else {
            h_.boot();
            if (scene_.base == "renouned") h_.load(scene_.base + class_.suffix);
            h_.frames(1);
            do_all(scene_.entry);
        }
    }

    void open_contents() {
        if (shown(h_, "conduct")) h_.click(scene_.close_explanation);
        if (!shown(h_, scene_.panel)) h_.click(scene_.opener);
    }

    // Every run the choices offer: the crossed lists' every combination, and in each the lists covered
    // option by option, as many runs as the longest of them has options. Read on the open panel, since a
    // list's options follow the choices before it.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>> plans() {
        std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>> out;
        std::vector<std::pair<std::string, int>> picked;
        std::vector<std::string> names;
        auto pick = [&](const std::string& list, int v) {
            h_.select(list, v);
            auto* d = dropdown(h_, list);
            picked.emplace_back(list, v);
            names.push_back(d && v < static_cast<int>(d->options().size()) ? d->options()[v] : std::to_string(v));
        };
        std::function<void(size_t)> cross = [&](size_t i) {
            if (i < scene_.choices.size() && scene_.choices[i].cross) {
                auto* d = dropdown(h_, scene_.choices[i].list);
                int n = d ? static_cast<int>(d->options().size()) : 0;
                for (int v = 0; v < n; ++v) {
                    pick(scene_.choices[i].list, v);
                    cross(i + 1);
                    picked.pop_back(), names.pop_back();
                }
                return;
            }
            for (int k = 0, runs = 1; k < runs; ++k) {
                size_t keep = picked.size();
                for (size_t j = i; j < scene_.choices.size(); ++j) {
                    auto* d = dropdown(h_, scene_.choices[j].list);
                    int n = d ? static_cast<int>(d->options().size()) : 0;
                    if (n == 0) continue;
                    runs = std::max(runs, n);
                    pick(scene_.choices[j].list, k % n);
                }
                std::string name;
                for (auto& s : names) name += (name.empty() ? "" : " / ") + s;
                out.emplace_back(name, picked);
                picked.resize(keep), names.resize(keep);
            }
        };
        cross(0);
        return out;
    }

    void open_panels() {
        for (auto& p : scene_.panels) {
            if (!h_.click(p.open)) continue;
            look_at(p.what);
            h_.click(p.close);
        }
    }

    void begin(const std::string& run) {
        run_ = run;
        ++runs_;
        found_.runs.push_back(run);
        found_.moments.push_back(0);
        found_.played.push_back(false);
    }

    void do_all(const std::vector<Act>& acts) {
        for (auto& a : acts) act(a);
    }

    void act(const Act& a) {
        switch (a.kind) {
            case Act::Click: h_.click(a.object); break;
            case Act::Select: h_.select(a.object, a.value); break;
            case Act::Toggle: h_.toggle(a.object, a.value != 0); break;
            case Act::Type: h_.type(a.object, a.text); break;
            case Act::Contents: open_contents(); break;
            case Act::Execute: h_.click(shown(h_, "forgive") ? "forgive" : "carry_out"); break;
            case Act::Play: play_run(a.value, a.quiet); break;
            case Act::Look: look_at(a.text); break;
            case Act::Chain: {
                test::Additions additions;
                additions.build(a.value, a.theme, a.level, a.lan, a.dns);
                h_.load(core::prior::whole.at(0));
                break;
            }
        }
    }

    // Whether the i-th moment of the run is looked at: all of them up to the cap, else the cap's
    // number spread evenly over the count an earlier walk found.
    bool chosen(int i) const {
        size_t r = static_cast<size_t>(runs_ - 1);
        if (!counts_ || r >= counts_->moments.size()) return true;
        long n = counts_->moments[r];
        if (n <= kMomentsPerRun) return true;
        return i == 0 || (static_cast<long>(i) * kMomentsPerRun) / n != (static_cast<long>(i - 1) * kMomentsPerRun) / n;
    }

    // Plays until the run halts, shows its chain panel, has run `limit` frames or has stood still for three
    // quiet spells (it waits for the user or loops). Looks where the message changes, and after each quiet
    // spell of `quiet` frames without a change.
    void play_run(int limit, int quiet) {
        auto halted = [&] {
            auto* l = dynamic_cast<core::Lesson*>(h_.runtime().scene());
            return (l && !l->enabled) || shown(h_, "by_way_of");
        };
        std::string said = message(h_);
        found_.played.back() = true;
        int& moments = found_.moments.back();
        for (int f = 0, still = 0, spells = 0; f < limit && spells < 3 && !halted(); ++f) {
            h_.frames(1);
            std::string now = message(h_);
            std::string when;
            auto* l = dynamic_cast<core::Lesson*>(h_.runtime().scene());
            std::string tick = l ? " at tick " + std::to_string(l->t) : " at frame " + std::to_string(f + 1);
            if (now != said) {
                said = now;
                still = spells = 0;
                std::string line = first_line(now);
                when = "message" + tick + (line.empty() || line[0] == '#' ? "" : ": " + line);
            } else if (++still == quiet) {
                still = 0;
                ++spells;
                when = "still" + tick;
            } else {
                continue;
            }
            int i = moments++;
            if (visit_ && chosen(i)) look_at(when);
        }
    }
    void look_at(const std::string& when) {
        if (!visit_) return;
        // A run still going (and a scene that is no lesson, which never halts) is looked at a frame on, with
        // what moved into that frame on its way.
        auto* l = dynamic_cast<core::Lesson*>(h_.runtime().scene());
        if (l && !l->enabled) return look_at(when, nullptr);
        Positions before = positions(h_.runtime());
        const plat::Node* root = h_.runtime().root();
        h_.frames(1);
        look_at(when, root == h_.runtime().root() ? &before : nullptr);
    }

    void look_at(const std::string& when, const Positions* before) {
        auto items = draw_ ? reader_.read(h_.runtime()) : std::vector<plat::sdl::DrawnItem>{};
        (*visit_)(Moment{run_, when, items, h_, before, reader_});
    }

    const Scene& scene_;
    const Class& class_;
    Harness h_;
    const Counts* counts_;
    const Visit* visit_;
    bool draw_;
    FrameReader reader_;
    std::string run_;
    int runs_ = 0;
    Counts found_;
};

}  // namespace

std::vector<std::string> scenes() {
    std::vector<std::string> out;
    for (auto& s : table()) out.push_back(s.base);
    return out;
}

Counts count_moments(const std::string& scene, const Class& c) {
    return Walker(find(scene), c, kLocales[0], nullptr, nullptr).walk();
}

void walk(const std::string& scene, const Class& c, const std::string& locale, const Counts& counts,
          const Visit& visit, bool draw) {
    Walker(find(scene), c, locale, &counts, &visit, draw).walk();
}

std::string describe(const Finding& f) {
    return f.scene + " " + f.cls + " " + f.lang + ", " + f.run + ", " + f.when + ": [" + f.rule + "] " + f.text;
}

std::vector<Finding> layout_findings(const std::string& scene, const Class& c, const std::string& locale,
                                     const Counts& counts) {
    std::vector<Finding> out;
    walk(scene, c, locale, counts, [&](const Moment& m) {
        auto faults = tagged_faults(m.items, m.h.runtime(), m.before);
        for (auto& f : ink_faults(m.reader, m.items, m.before)) faults.push_back(f);
        for (auto& f : faults)
            out.push_back({scene, c.name, m.h.platform().text_language, m.run, m.when, f.rule, f.text});
    });
    return out;
}

}  // namespace test::tour
