// netreel_random: a bounded random driver over the probe's command reader, the lessons and the text setter.
// It feeds lines built from the probe's own commands, the objects, handlers and fields of the scene on
// screen and hostile values; plays lessons as a user would, with every handler of the scene on screen called
// in whatever state the lesson is in and several presses within one frame; then strings of every kind
// through layout_text. The sanitizers catch the crashes; the driver itself fails on an answer out of the
// probe's form (one key=value per line) and on any fault a lesson round makes the app log (a probe round may
// `set` any field to anything, which no user can).
//
//   netreel_random [--seconds S] [--rounds N] [--seed X]
//
// It stops at whichever bound comes first and prints the seed, so a failing run can be repeated.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "app/app.h"
#include "core/prior.h"
#include "platform/headless/driver.h"
#ifdef NETREEL_HAVE_SDL
#include "platform/sdl/snapshot.h"
#include "platform/sdl/text.h"
#endif

namespace {

using Rng = std::mt19937_64;

template <class T> const T& pick(Rng& r, const std::vector<T>& v) { return v[r() % v.size()]; }

const std::vector<std::string> kNumbers = {
    "0", "1", "-1", "2", "7", "13", "0.5", "1e300", "-1e300", "inf", "-inf", "nan", "+inf", "1e-320",
    "2147483647", "2147483648", "-2147483649", "9223372036854775807", "99999999999999999999", "0x10", "3x",
    "", " ", "+", "-", "1,5", "1.5.2", "+3", "+0", "+1e19", "00", "1000000", "1000001",
};

const std::vector<std::string> kOddTexts = {
    "", " ", "\\", "\\n", "a|b|c", "|", "||", "{realm}", "{", "}", "%s%n%x", "\xff\xfe", "\xc3", "\xe2\x80",
    "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xd8\xb9\xd8\xa7\xd9\x85 1.2.3.4", "\xe2\x80\xae" "abc", "\xe2\x80\x8f",
    "\xe3\x83\xbc\xe3\x80\x82", "e\xcc\x81\xcc\x81\xcc\x81", "\xf0\x9f\x98\x80", std::string(1, '\0') + "x",
    std::string(3000, 'W'), std::string(500, ' '), "a\tb", "\r",
};

// A byte string of any bytes, sometimes long.
std::string random_bytes(Rng& r) {
    size_t n = r() % 4 == 0 ? r() % 2000 : r() % 40;
    std::string s(n, ' ');
    for (auto& c : s) c = static_cast<char>(r() % 256);
    return s;
}

// Text made of pieces of several scripts, marks and breaks, valid UTF-8 or not.
std::string random_text(Rng& r) {
    static const std::vector<std::string> pieces = {
        "Router", " ", "192.168.0.1", "\xd8\xa7\xd9\x84\xd8\xb4\xd8\xa8\xd9\x83\xd8\xa9", "\xe3\x83\xab\xe3\x83\xbc"
        "\xe3\x82\xbf", "\xe3\x80\x82", "\xe4\xb8\xad\xe6\x96\x87", "\xed\x95\x9c\xea\xb8\x80", "\xd0\x96", "\n",
        "\n\n", "\xe2\x80\x8b", "\xc2\xa0", "-", "www.example.com/a/b", "\xcc\x81", "\xe2\x80\xaa", "\xe2\x80\xac",
        "\xef\xbb\xbf", "\x01", "\x7f"};
    std::string s;
    int n = static_cast<int>(r() % 30);
    for (int i = 0; i < n; ++i) s += r() % 8 == 0 ? pick(r, kOddTexts) : pick(r, pieces);
    if (r() % 10 == 0) s += random_bytes(r);
    return s;
}

struct Names {
    std::vector<std::string> objects, handlers, fields;
};

Names names_on_screen(plat::Driver& d) {
    Names n;
    if (plat::Node* root = d.runtime().root())
        root->walk([&](const plat::Node& o) { n.objects.push_back(o.name); });
    if (plat::Scene* s = d.runtime().scene()) {
        for (auto& [h, f] : s->handlers()) n.handlers.push_back(h);
        for (auto& [k, f] : s->fields) n.fields.push_back(k);
    }
    for (auto& [k, f] : d.runtime().globals) n.fields.push_back("prior." + k);
    for (auto* v : {&n.objects, &n.handlers, &n.fields})
        if (v->empty()) v->push_back("x");
    return n;
}

std::string value(Rng& r) {
    switch (r() % 4) {
        case 0: return pick(r, kNumbers);
        case 1: return pick(r, kOddTexts);
        case 2: return random_text(r);
        default: return std::to_string(static_cast<int>(r() % 20) - 3);
    }
}

std::string random_line(Rng& r, const Names& n) {
    static const std::vector<std::string> scenes = {"set_about", "set_aboutT", "set_aboutO", "lan", "lanT", "lanO",
                                                    "dns", "ip", "apparatus", "nosuch", "", "lanX", "T"};
    static const std::vector<std::string> props = {"text", "visible", "active", "x", "y", "z", "color", "sprite",
                                                   "value", "on", "interactable", "options", "size", "nosuch", ""};
    const std::string& obj = r() % 10 == 0 ? pick(r, kOddTexts) : pick(r, n.objects);
    switch (r() % 20) {
        case 0: return "boot";
        case 1: return "load " + pick(r, scenes);
        case 2:
        case 3: return "click " + obj;
        case 4: return "toggle " + obj + (r() % 2 ? " on" : " off");
        case 5: return "select " + obj + " " + value(r);
        case 6: return "type " + obj + " " + value(r);
        case 7: return "scroll " + obj + " " + value(r);
        case 8: {
            std::string l = "call " + pick(r, n.handlers);
            for (int i = static_cast<int>(r() % 3); i > 0; --i) l += " " + value(r);
            return l;
        }
        case 9: return "frames " + (r() % 3 ? std::to_string(r() % 40) : pick(r, kNumbers));
        case 10: return "clock +" + value(r);
        case 11: {
            static const std::vector<std::string> events = {"loaded", "failed", "closed", "leave", "nosuch"};
            return "ad " + pick(r, events) + (r() % 2 ? " " + value(r) : "");
        }
        case 12:
        case 13: return "get " + obj + "." + pick(r, props);
        case 14: return "field " + pick(r, n.fields);
        case 15: return "set " + pick(r, n.fields) + " " + value(r);
        case 16: {
            static const std::vector<std::string> plain = {"scene", "log", "prefs", "dump"};
            return pick(r, plain);
        }
        case 17: return r() % 8 == 0 ? "snapshot /dev/null" : "scene";
        case 18: return random_bytes(r);
        default: return pick(r, kOddTexts) + " " + value(r);
    }
}

// An answer is one line, key=value or (from dump) one JSON object: a newline inside would read as two.
bool well_formed(const std::string& answer) {
    if (answer.find('\n') != std::string::npos || answer.empty()) return false;
    if (answer.front() == '{') return answer.back() == '}';
    return answer.find('=') != std::string::npos && answer.front() != '=';
}

// A line the app logs when a handler, a frame or a scene's start fails.
bool fault_line(const std::string& l) { return l == "mortgage" || l.rfind("fault in ", 0) == 0; }

// What a round did, kept to show the steps that led to a fault.
struct Trace {
    std::string start;  // the screen, language and scene the round began with
    std::vector<std::string> steps;
    void add(std::string s) {
        if (steps.size() == 40) steps.erase(steps.begin());
        steps.push_back(std::move(s));
    }
};

// Reports the first fault the app has logged since the last look; false when there is none.
bool faulted(plat::Driver& d, const Trace& t) {
    for (auto& l : d.new_log_lines()) {
        if (!fault_line(l)) continue;
        std::cerr << "fault in a lesson round: " << l << "\n  " << t.start << ", after:";
        for (auto& s : t.steps) std::cerr << "\n    " << s;
        std::cerr << "\n";
        return true;
    }
    return false;
}

int probe_round(Rng& r) {
    static const std::vector<std::pair<int, int>> sizes = {{1280, 720}, {2160, 1080}, {1440, 1080}, {1920, 1080},
                                                           {640, 480},  {1, 1},       {100, 2000}};
    static const std::vector<std::string> locales = {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8", "de_DE.UTF-8",
                                                     "zh_TW", "C", ""};
    plat::DriverOptions o;
    std::tie(o.width, o.height) = pick(r, sizes);
    o.locale = pick(r, locales);
    o.seed = r();
    plat::Driver d(netreel_app(), o);
    Names n = names_on_screen(d);
    int bad = 0;
    int lines = 20 + static_cast<int>(r() % 60);
    for (int i = 0; i < lines; ++i) {
        std::string line = random_line(r, n);
        std::string before = d.runtime().scene_name();
        for (auto& a : d.command(line))
            if (!well_formed(a)) {
                std::cerr << "malformed answer to '" << line << "': '" << a << "'\n";
                ++bad;
            }
        if (d.runtime().scene_name() != before || i % 10 == 0) n = names_on_screen(d);
    }
    return bad;
}

// The lessons as the scene list launches them, by their place in it.
const std::vector<std::string> kLessons = {"spacious", "at_large", "letter", "ftp",     "vpn", "apparatus", "dns",
                                           "lan",      "ip",       "port",   "stratum", "tcp", "icmp"};

// The buttons, toggles and lists a user could work now.
std::vector<plat::Node*> controls(plat::Driver& d) {
    std::vector<plat::Node*> out;
    if (plat::Node* root = d.runtime().root())
        root->walk([&](const plat::Node& o) {
            bool control = o.kind == plat::Kind::Button || o.kind == plat::Kind::Toggle || o.kind == plat::Kind::Dropdown;
            if (control && o.visible() && static_cast<const plat::Control&>(o).interactable)
                out.push_back(const_cast<plat::Node*>(&o));
        });
    return out;
}

// Works one control as a click would: a button pressed, a toggle flipped, a list set to some place.
std::string press(Rng& r, plat::Driver& d, plat::Node& n) {
    plat::Runtime& rt = d.runtime();
    std::string name = n.name;
    if (n.kind == plat::Kind::Dropdown) {
        int places = static_cast<int>(static_cast<plat::Dropdown&>(n).options().size());
        int v = r() % 8 == 0 ? static_cast<int>(r() % 5) - 2 + places : static_cast<int>(r() % std::max(places, 1));
        rt.select(name, v);
        return "select " + name + " " + std::to_string(v);
    }
    rt.click(name);
    return "click " + name;
}

plat::Args random_args(Rng& r) {
    switch (r() % 4) {
        case 0: return {};
        case 1: return {"x", "-1", "99999"};
        case 2: return {std::to_string(static_cast<int>(r() % 20) - 3)};
        default: return {value(r), value(r)};
    }
}

std::string call(Rng& r, plat::Driver& d, const std::string& handler) {
    plat::Args args = random_args(r);
    d.runtime().call(handler, args);
    std::string s = "call " + handler;
    for (auto& a : args) s += " " + a;
    return s;
}

// A lesson launched from the scene list and played at random: runs begun from its contents panel, controls
// pressed, several presses and chapter buttons within one frame, every handler of the scene on screen called
// in whatever state it is in, the lesson entered afresh, and frames between. Fails on the first fault the
// app logs.
int lesson_round(Rng& r) {
    static const std::vector<std::pair<int, int>> sizes = {{2160, 1080}, {1440, 1080}, {1280, 720}, {1920, 1080}};
    static const std::vector<std::string> locales = {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8", "ru_RU.UTF-8"};
    static const std::vector<std::string> chapters = {"Rewind", "Recession", "Progressive", "Leave_out",
                                                      "Suspend", "Put_out"};
    plat::DriverOptions o;
    std::tie(o.width, o.height) = pick(r, sizes);
    o.locale = pick(r, locales);
    o.seed = r();
    plat::Driver d(netreel_app(), o);
    d.boot();
    Trace trace;
    const int agenda = static_cast<int>(r() % kLessons.size());
    const std::string name = kLessons[static_cast<size_t>(agenda)] + core::prior::itch;
    std::string e;
    d.set_field("agenda", std::to_string(agenda), e);
    d.set_field("whole", name, e);
    d.load(name);
    trace.start = std::to_string(o.width) + "x" + std::to_string(o.height) + " " + o.locale + ", " + name;
    if (faulted(d, trace)) return 1;
    int steps = 20 + static_cast<int>(r() % 80);
    for (int i = 0; i < steps; ++i) {
        std::vector<plat::Node*> on_screen = controls(d);
        std::vector<std::string> handlers;
        if (plat::Scene* s = d.runtime().scene())
            for (auto& [h, f] : s->handlers()) handlers.push_back(h);
        switch (r() % 12) {
            case 0:
            case 1: {
                int n = r() % 4 == 0 ? static_cast<int>(r() % 600) : 1 + static_cast<int>(r() % 30);
                d.frames(n);
                trace.add("frames " + std::to_string(n));
                break;
            }
            case 2:
            case 3:
                if (!on_screen.empty()) trace.add(press(r, d, *pick(r, on_screen)));
                break;
            case 4:
            case 5: {
                // Presses a hand or two can make before the next frame: the run's set-up has not happened yet.
                std::string burst = "in one frame:";
                for (int k = 2 + static_cast<int>(r() % 3); k > 0 && d.runtime().scene(); --k) {
                    on_screen = controls(d);
                    if (r() % 3 == 0 || on_screen.empty()) burst += " " + call(r, d, pick(r, chapters));
                    else burst += " " + press(r, d, *pick(r, on_screen));
                }
                trace.add(burst);
                d.frames(1);
                break;
            }
            case 6: {
                // Every handler, in an order of its own, whether its control is shown or not.
                for (size_t k = handlers.size(); k > 1; --k) std::swap(handlers[k - 1], handlers[r() % k]);
                for (auto& h : handlers) {
                    if (d.runtime().scene_name() != name) break;
                    trace.add(call(r, d, h));
                    if (faulted(d, trace)) return 1;
                    if (r() % 3 == 0) d.frames(1);
                }
                break;
            }
            case 7:
                if (!handlers.empty()) trace.add(call(r, d, pick(r, handlers)));
                break;
            case 8: {
                // A run begun as a user begins one: the explanation closed, the contents chosen, Execute.
                std::string run = "run:";
                for (const char* n : {"consign", "progress", "drop_in", "exposure"})
                    if (d.runtime().click(n)) run += std::string(" ") + n;
                for (const char* list : {"motif", "extent", "grade"})
                    if (d.runtime().select(list, static_cast<int>(r() % 6))) run += std::string(" ") + list;
                for (const char* n : {"forgive", "carry_out"})
                    if (d.runtime().click(n)) run += std::string(" ") + n;
                trace.add(run);
                break;
            }
            case 9:
            case 10:
                // Back into the lesson afresh, as the way back of the legend and the help viewer does.
                d.load(name);
                trace.add("load " + name);
                break;
            default:
                d.frames(1);
                trace.add("frames 1");
        }
        if (faulted(d, trace)) return 1;
    }
    return 0;
}

#ifdef NETREEL_HAVE_SDL
void text_round(Rng& r) {
    static const std::vector<std::string> langs = {"us", "es", "cn", "ja", "kr", "de", "fr", "pt", "it", "ru",
                                                   "ar", "", "xx"};
    static const std::vector<int> sizes = {-5, 0, 1, 2, 7, 12, 36, 40, 100, 400, 2048, 2049, 100000};
    static const std::vector<int> widths = {-10, 0, 1, 3, 20, 100, 500, 1920, 100000};
    auto& lib = plat::sdl::FontLibrary::shared();
    plat::sdl::TextStyle st;
    st.lang = pick(r, langs);
    st.bold = r() % 2;
    st.px = r() % 3 ? static_cast<int>(8 + r() % 80) : pick(r, sizes);
    st.align = static_cast<plat::Align>(r() % 3);
    st.box_w = r() % 3 ? static_cast<int>(r() % 1200) : pick(r, widths);
    auto lay = plat::sdl::layout_text(lib, random_text(r), st);
    // Rendering is where glyph bitmaps meet their surface, blocks of any size included.
    if (r() % 4 == 0) {
        int ink_x = 0;
        std::string err;
        plat::sdl::render_text(lib, lay, SDL_Color{0, 0, 0, 255}, ink_x, err);
    }
}
#endif

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    long rounds = 1'000'000;
    uint64_t seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--seconds") seconds = std::atof(argv[i + 1]);
        else if (a == "--rounds") rounds = std::atol(argv[i + 1]);
        else if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::cerr << "usage: netreel_random [--seconds S] [--rounds N] [--seed X]\n";
            return 2;
        }
    }
    std::cout << "seed " << seed << std::endl;
#ifdef NETREEL_HAVE_SDL
    plat::Driver::snapshot = plat::sdl::snapshot_png;
#endif
    Rng r(seed);
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long done = 0;
    int bad = 0;
    for (; done < rounds && std::chrono::steady_clock::now() < end; ++done) {
        bad += probe_round(r);
        bad += lesson_round(r);
#ifdef NETREEL_HAVE_SDL
        for (int i = 0; i < 20; ++i) text_round(r);
#endif
    }
    std::cout << done << " rounds, " << bad << " malformed answers or faults" << std::endl;
    return bad == 0 ? 0 : 1;
}
