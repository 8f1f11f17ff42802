/*
 * Runs an app under script control: the constructor assembles a Platform with a hand-moved clock
 * and a recording URL opener, then lets the app register itself with a Runtime. A script goes line
 * by line through command(), which checks the words, calls the runtime or one of the methods above
 * it, and answers with "key=value" lines, or "error=..." when something is refused. No scene is
 * loaded until boot() or load() runs, and the first of these decides whether the app's substitute
 * start-up is needed. Object properties are read through one lookup that serves both single
 * questions and full dumps.
 */
#include "platform/headless/driver.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/texts.h"

namespace plat {

// Both hooks are shared by all drivers and stay empty until a backend assigns them, so they are
// tested before each call: without them a snapshot answers "no renderer", and the drawing ahead of
// a dump is skipped.
SnapshotFn Driver::snapshot;
DrawFn Driver::draw;

namespace {

// 2026-01-01 00:00 local, in ticks of 100 ns since year 1: a fixed start keeps test runs repeatable.
constexpr int64_t kTestClockStart = 621355968000000000LL + 1767225600LL * 10'000'000LL;

std::string color_text(const Color& c) {
    return format_float(c.r) + "," + format_float(c.g) + "," + format_float(c.b) + "," + format_float(c.a);
}

std::string bool_text(bool b) { return b ? "true" : "false"; }

// A run longer than this is a typo, not a test; it would keep the script from answering for hours.
constexpr int kMaxFramesPerCommand = 1'000'000;

// strtod alone is too lenient: it skips leading blanks, stops at the first odd character and
// accepts "inf" and "nan". The first-character test, the end test and isfinite close these gaps,
// so "1.5" and "1e3" pass while " 1", "1x" and "1e999" do not. Note that out may be written even
// when the answer is false.
bool finite_number(const std::string& w, double& out) {
    if (w.empty() || std::isspace(static_cast<unsigned char>(w[0]))) return false;
    char* end = nullptr;
    out = std::strtod(w.c_str(), &end);
    return end == w.c_str() + w.size() && std::isfinite(out);
}

// Properties common to all nodes are tried first, then those of controls, then those of the node's
// own kind. Nullopt means that this kind has no such property; get() turns it into an error, while
// dump_node() simply leaves the key out.
std::optional<std::string> property(const Node& n, const std::string& prop) {
    if (prop == "visible") return bool_text(n.visible());
    if (prop == "active") return bool_text(n.active);
    if (prop == "x") return format_float(n.pos.x);
    if (prop == "y") return format_float(n.pos.y);
    if (prop == "z") return format_float(n.pos.z);
    if (prop == "w") return format_float(n.w);
    if (prop == "h") return format_float(n.h);
    if (prop == "scale") return format_float(n.scale.x) + "," + format_float(n.scale.y) + "," + format_float(n.scale.z);
    if (prop == "color") return color_text(n.color);
    if (prop == "type") return std::string(kind_name(n.kind));
    if (auto* c = dynamic_cast<const Control*>(&n)) {
        if (prop == "interactable") return bool_text(c->interactable);
        if (prop == "handler") return c->handler;
    }
    switch (n.kind) {
        case Kind::Label: {
            auto& l = static_cast<const Label&>(n);
            if (prop == "text") return escape_text(l.text());
            if (prop == "size") return std::to_string(l.font_size());
            if (prop == "shown_size") return std::to_string(l.shown_size);
            break;
        }
        case Kind::Image:
            if (prop == "sprite") return static_cast<const Image&>(n).sprite();
            break;
        case Kind::Panel:
            if (prop == "sprite") return static_cast<const Panel&>(n).sprite;
            break;
        case Kind::Button: {
            auto& b = static_cast<const Button&>(n);
            if (prop == "text") return escape_text(b.caption());
            if (prop == "sprite") return b.sprite;
            if (prop == "size") return std::to_string(b.font_size);
            break;
        }
        // "on" and "value" are two names for the same state, so a dump of a toggle carries both.
        case Kind::Toggle: {
            auto& t = static_cast<const Toggle&>(n);
            if (prop == "on" || prop == "value") return bool_text(t.on());
            if (prop == "text") return escape_text(t.caption);
            break;
        }
        case Kind::Dropdown: {
            auto& d = static_cast<const Dropdown&>(n);
            if (prop == "value") return std::to_string(d.value());
            if (prop == "options") return escape_text(join(d.options()));
            if (prop == "text") return escape_text(d.caption());
            if (prop == "size") return std::to_string(d.font_size);
            break;
        }
        case Kind::Input: {
            auto& in = static_cast<const Input&>(n);
            if (prop == "text" || prop == "value") return escape_text(in.text());
            break;
        }
        case Kind::Scrollbar:
            if (prop == "value") return format_float(static_cast<const Scrollbar&>(n).value());
            break;
        case Kind::Sound:
            if (prop == "volume" || prop == "value") return format_float(static_cast<const Sound&>(n).volume);
            break;
        case Kind::Node: break;
    }
    return std::nullopt;
}

// Offers a fixed list of names to property() and keeps those that answer. Each value is stored as
// text, even numbers and booleans: "visible" holds "true" in quotes, not a JSON boolean.
nlohmann::json dump_node(const Node& n) {
    nlohmann::json j;
    j["name"] = n.name;
    j["type"] = kind_name(n.kind);
    j["parent"] = n.parent ? n.parent->name : "";
    for (const char* p : {"visible", "active", "x", "y", "z", "w", "h", "color", "text", "sprite", "value", "on",
                          "interactable", "options", "size", "shown_size", "handler"})
        if (auto v = property(n, p)) j[p] = *v;
    return j;
}

}  // namespace

// The driver keeps only a reference to app, so the definition must outlive it.
Driver::Driver(const AppDefinition& app, DriverOptions opt) : app_(app) {
    std::string dir = opt.prefs_dir;
    if (dir.empty()) {
        // mkdtemp replaces the X's inside tmpl itself, hence the writable string. temp_dir_ is set
        // only for a folder made here, which is how the destructor knows not to delete one the
        // caller named.
        std::string tmpl = (std::filesystem::temp_directory_path() / "netreel-prefs-XXXXXX").string();
        if (char* d = mkdtemp(tmpl.data())) temp_dir_ = dir = d;
    }
    platform_ = std::make_unique<Platform>(dir);
    // The platform takes ownership of the clock and the URL opener; the raw pointers are taken
    // before the move so that scripts and tests can still reach the concrete types. They are valid
    // as long as platform_ is.
    auto clock = std::make_unique<ManualClock>(kTestClockStart);
    clock_ = clock.get();
    platform_->clock = std::move(clock);
    auto urls = std::make_unique<RecordingUrlOpener>();
    urls_ = urls.get();
    platform_->urls = std::move(urls);
    platform_->stepped_clock = true;
    platform_->screen.width = opt.width;
    platform_->screen.height = opt.height;
    platform_->locale = opt.locale.empty() ? environment_locale() : opt.locale;
    if (opt.seed) platform_->random.reseed(*opt.seed);
    platform_->asset_dir = opt.asset_dir.empty() ? default_asset_dir() : opt.asset_dir;
    // Clock, screen, locale, seed and asset folder are all in place by now, so the settings, the
    // runtime and the app's install step meet a fully configured platform.
    load_settings(*platform_);
    runtime_ = std::make_unique<Runtime>(*platform_);
    if (app_.install) app_.install(*runtime_);
}

Driver::~Driver() {
    // The runtime was built on a reference to the platform, so it goes first. The error_code form
    // of remove_all below reports a failed deletion through ec instead of throwing out of a
    // destructor.
    runtime_.reset();
    if (!temp_dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temp_dir_, ec);
    }
}

void Driver::boot() {
    // Set even when no scene can be started, so a later load() will not run the substitute
    // start-up. A missing first scene is only written to the log; the boot command itself answers
    // nothing.
    booted_ = true;
    if (app_.first_scene.empty() || !runtime_->has_scene(app_.first_scene)) {
        platform_->log.write("no scene is registered to start with");
        return;
    }
    runtime_->load(app_.first_scene);
    runtime_->settle();
}

void Driver::load(const std::string& name) {
    // The substitute start-up runs at most once, ahead of the first scene: with "load A" then
    // "load B" it precedes A only, and after boot() it does not run at all.
    if (!booted_) {
        booted_ = true;
        if (app_.start_without_first_scene) runtime_->guarded("start-up", [&] { app_.start_without_first_scene(*runtime_); });
    }
    runtime_->load(name);
    runtime_->settle();
}

void Driver::frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->frame();
}

std::vector<std::string> Driver::new_log_lines() {
    // log_seen_ marks how far earlier calls have read. With 5 lines and 3 seen this returns the
    // last 2, and the next call returns none. The min keeps the start inside the list should the
    // log ever be shorter than the mark.
    const auto& lines = platform_->log.lines();
    std::vector<std::string> out(lines.begin() + static_cast<long>(std::min(log_seen_, lines.size())), lines.end());
    log_seen_ = lines.size();
    return out;
}

std::optional<std::string> Driver::get(const std::string& obj_prop, std::string& error) {
    // The last dot separates the property, so object names may contain dots: "a.b.x" asks for x of
    // "a.b".
    auto dot = obj_prop.rfind('.');
    if (dot == std::string::npos) {
        error = "get needs OBJ.PROP";
        return std::nullopt;
    }
    std::string obj = obj_prop.substr(0, dot), prop = obj_prop.substr(dot + 1);
    Node* root = runtime_->root();
    const Node* n = root ? root->find(obj) : nullptr;
    // An empty object name, as in ".x", is refused whatever find() returns for it.
    if (!n || obj.empty()) {
        error = "no object " + obj;
        return std::nullopt;
    }
    // The size a text is shown at is decided by drawing it as it stands now.
    if (prop == "shown_size" && draw) draw(*runtime_);
    auto v = property(*n, prop);
    if (!v) error = "object " + obj + " (" + kind_name(n->kind) + ") has no property " + prop;
    return v;
}

std::optional<std::string> Driver::field(const std::string& name, std::string& error) {
    std::string key = name;
    // A field of the current scene hides a global of the same name. The prefix "prior." (6
    // characters) skips the scene and reaches the global directly. Errors quote the name as it was
    // given, prefix included.
    bool global_only = key.rfind("prior.", 0) == 0;
    if (global_only) key = key.substr(6);
    if (!global_only)
        if (Scene* s = runtime_->scene())
            if (auto it = s->fields.find(key); it != s->fields.end()) return it->second.get();
    if (auto it = runtime_->globals.find(key); it != runtime_->globals.end()) return it->second.get();
    error = "no field " + name;
    return std::nullopt;
}

bool Driver::set_field(const std::string& name, const std::string& value, std::string& error) {
    std::string key = name;
    bool global_only = key.rfind("prior.", 0) == 0;
    if (global_only) key = key.substr(6);
    // The lookup follows the same order as field(), so setting a name and then reading it reaches
    // the same field while the scene stays the same.
    Field* f = nullptr;
    if (!global_only)
        if (Scene* s = runtime_->scene())
            if (auto it = s->fields.find(key); it != s->fields.end()) f = &it->second;
    if (!f)
        if (auto it = runtime_->globals.find(key); it != runtime_->globals.end()) f = &it->second;
    if (!f) {
        error = "no field " + name;
        return false;
    }
    if (!f->set) {
        error = "field " + name + " cannot be set";
        return false;
    }
    // A setter rejects a value by throwing; the script then gets an error line and goes on.
    try {
        f->set(value);
    } catch (const std::exception& e) {
        error = "field " + name + ": " + e.what();
        return false;
    }
    return true;
}

// A failing line does not stop the script: its error takes its place among the answers and the
// next line still runs.
std::vector<std::string> Driver::script(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto r = command(line);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

std::vector<std::string> Driver::command(const std::string& raw) {
    // Trailing blanks and a carriage return are cut first, so scripts with Windows line ends work,
    // and a typed or set text can never end in a blank. Blank lines and lines starting with # give
    // no answer.
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') return {};
    line = line.substr(start);
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    auto rest_after = [&](int skip) {
        // The text after `skip` words, blanks inside it kept.
        size_t pos = 0;
        // For "type box hi  you" and skip 2, pos stops at 4, then at 8, and the text from 9 on is
        // "hi  you". Just one blank after the last skipped word is dropped; any more belong to the
        // text.
        for (int i = 0; i < skip; ++i) {
            pos = line.find_first_not_of(' ', pos);
            pos = line.find(' ', pos);
            if (pos == std::string::npos) return std::string();
        }
        return pos + 1 <= line.size() ? line.substr(pos + 1) : std::string();
    };
    // Missing words leave a or b empty, and the checks below rely on that.
    std::string a, b;
    words >> a;
    words >> b;
    auto err = [](const std::string& e) { return std::vector<std::string>{"error=" + e}; };
    // The runtime reports only success or failure, so one message has to cover every cause.
    auto not_done = [&](bool ok, const std::string& what) {
        return ok ? std::vector<std::string>{} : err(what + " " + a + " is not there, hidden or inoperable");
    };

    if (cmd == "boot") {
        boot();
        return {};
    }
    if (cmd == "load") {
        if (a.empty()) return err("load needs a scene name");
        load(a);
        return {};
    }
    if (cmd == "click") return not_done(runtime_->click(a), "click:");
    if (cmd == "toggle") {
        if (b != "on" && b != "off") return err("toggle needs on or off");
        return not_done(runtime_->toggle(a, b == "on"), "toggle:");
    }
    if (cmd == "select") {
        int v = 0;
        if (!whole_int(b, v)) return err("select needs a whole number, not '" + b + "'");
        return not_done(runtime_->select(a, v), "select:");
    }
    // With no text after the name an empty string is typed.
    if (cmd == "type") return not_done(runtime_->type(a, rest_after(2)), "type:");
    if (cmd == "scroll") {
        double v = 0;
        if (!finite_number(b, v) || v < 0 || v > 1) return err("scroll needs a value from 0 to 1, not '" + b + "'");
        return not_done(runtime_->scroll(a, static_cast<float>(v)), "scroll:");
    }
    if (cmd == "call") {
        if (a.empty()) return err("call needs a handler name");
        Args args;
        // cmd, a and b have already been taken from the stream, so the arguments begin with b and
        // continue with the words still unread.
        std::string w = b;
        if (!w.empty()) {
            args.push_back(w);
            while (words >> w) args.push_back(w);
        }
        if (!runtime_->call(a, args)) return err("the scene has no handler " + a);
        return {};
    }
    if (cmd == "draws") {
        std::vector<std::string> given;
        for (std::string w : {a, b})
            if (!w.empty()) given.push_back(w);
        for (std::string w; words >> w;) given.push_back(w);
        if (given.empty()) return err("draws needs at least one value");
        std::vector<int> values;
        // Every word is checked before anything is queued, so one bad value leaves the random
        // source as it was.
        for (auto& w : given) {
            int v = 0;
            if (!whole_int(w, v)) return err("draws needs whole numbers, not '" + w + "'");
            values.push_back(v);
        }
        platform_->random.queue(values);
        return {};
    }
    if (cmd == "frames") {
        int n = 0;
        if (!whole_int(a, n) || n < 0 || n > kMaxFramesPerCommand)
            return err("frames needs a count from 0 to " + std::to_string(kMaxFramesPerCommand) + ", not '" + a + "'");
        frames(n);
        return {};
    }
    if (cmd == "clock") {
        double s = 0;
        // One leading plus is optional: "+5" and "5" both advance 5 seconds. "+-5" gets past the
        // number check and is then refused as negative.
        std::string text = a.size() && a[0] == '+' ? a.substr(1) : a;
        if (!finite_number(text, s)) return err("clock needs +SECONDS, a finite number, not '" + a + "'");
        if (s < 0) return err("clock only moves on, not by " + a);
        if (!clock_->advance_seconds(s)) return err("clock +" + text + " would pass the year 9999");
        return {};
    }
    if (cmd == "ad") {
        // Only a failure carries text: "ad failed no net" passes on "no net", and a bare "ad
        // failed" an empty text.
        if (a == "loaded" || a == "closed" || a == "leave") platform_->ads.raise(a);
        else if (a == "failed") platform_->ads.raise("failed", rest_after(2));
        else return err("ad needs loaded, failed TEXT, closed or leave");
        return {};
    }
    if (cmd == "get") {
        std::string e;
        auto v = get(a, e);
        if (!v) return err(e);
        return {a + "=" + *v};
    }
    if (cmd == "field") {
        std::string e;
        auto v = field(a, e);
        if (!v) return err(e);
        return {a + "=" + *v};
    }
    if (cmd == "set") {
        std::string e;
        if (!set_field(a, rest_after(2), e)) return err(e);
        return {};
    }
    if (cmd == "scene") return {"scene=" + runtime_->scene_name()};
    if (cmd == "log") {
        std::vector<std::string> out;
        // Asking for the log uses it up: these lines are not repeated next time. Escaping keeps an
        // entry with line breaks on one answer line.
        for (auto& l : new_log_lines()) out.push_back("log=" + escape_text(l));
        return out;
    }
    if (cmd == "prefs") {
        std::vector<std::string> out;
        for (auto& [k, v] : platform_->prefs->all()) out.push_back("prefs." + k + "=" + std::to_string(v));
        return out;
    }
    if (cmd == "dump") {
        std::vector<std::string> out;
        // Drawing first brings shown_size up to date for every label. The walk then starts at the
        // root's children, so the root itself is not listed, and each node becomes one compact
        // JSON line.
        if (draw) draw(*runtime_);
        if (Node* root = runtime_->root())
            for (auto& c : root->children)
                c->walk([&](const Node& n) {
                    // A typed text may hold bytes that are not UTF-8; they show as U+FFFD rather than end the run.
                    out.push_back(dump_node(n).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
                });
        return out;
    }
    if (cmd == "snapshot") {
        if (a.empty()) return err("snapshot needs a file name");
        if (!snapshot) return err("no renderer");
        std::string e;
        if (!snapshot(*runtime_, a, e)) return err(e);
        return {"snapshot=" + a};
    }
    return err("unknown command " + cmd);
}

}  // namespace plat
