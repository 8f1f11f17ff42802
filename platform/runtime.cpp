/*
 * Runs one scene at a time, built from a registered factory and a layout file. load() records a
 * name; settle() takes it up after a frame step or a user action and passes it to carry_out(),
 * which builds the object tree, creates the scene, binds control handlers by name and then swaps
 * the new set in. Scene code is entered through guarded(), so its exceptions end in the log. User
 * actions such as click() and type() find a usable control, run the change and then settle, so a
 * pointer into the tree must not be kept past them.
 */
#include "platform/runtime.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#ifndef NETREEL_ASSET_DIR
#define NETREEL_ASSET_DIR "assets"
#endif

namespace plat {

std::string default_asset_dir() {
    // A variable that is set but empty counts as unset.
    if (const char* a = std::getenv("NETREEL_ASSETS"); a && *a) return a;
    return NETREEL_ASSET_DIR;
}

Platform::Platform(std::string prefs_dir)
    : prefs(std::make_unique<Prefs>(std::move(prefs_dir))),
      clock(std::make_unique<Clock>()),
      urls(std::make_unique<UrlOpener>()) {
    // A preferences error does not stop construction; it is carried over to the log, which already
    // exists when the constructor body runs.
    if (!prefs->last_error().empty()) log.write(prefs->last_error());
    random.refused = [this](int v, int bound) {
        log.write("scripted draw " + std::to_string(v) + " is outside 0.." + std::to_string(bound - 1) + ", skipped");
    };
}

// The platform keeps only a weak reference, so the caller owns the view. Creating another view
// makes that one the receiver of event delivery in place of the earlier one.
std::shared_ptr<WebView> Platform::create_web_view() {
    auto w = std::make_shared<WebView>();
    web_view_ = w;
    return w;
}

void Platform::deliver_web_view_events() {
    // The lock keeps the view alive through the loop even if a callback drops the last outside
    // reference.
    auto w = web_view_.lock();
    if (!w) return;
    while (!w->pending_loaded_.empty()) {
        // The address is copied and taken off the queue before the callback, so a callback that
        // throws does not get the same event again, and one that queues more has it delivered in
        // this same loop.
        std::string url = w->pending_loaded_.front();
        w->pending_loaded_.pop_front();
        if (w->on_loaded) w->on_loaded(url);
    }
}

Node& Scene::obj(const std::string& name) const {
    if (Node* n = root_.find(name)) return *n;
    throw MissingObject("no object named " + name);
}

void Scene::on(const std::string& name, std::function<void()> f) {
    // The arguments are dropped here so that both kinds of handler share one map. Registering a
    // name again replaces its handler.
    handlers_[name] = [f = std::move(f)](const Args&) { f(); };
}

void Scene::on(const std::string& name, Handler f) { handlers_[name] = std::move(f); }

std::vector<std::string> Runtime::scene_names() const {
    std::vector<std::string> out;
    for (auto& [base, f] : factories_) out.push_back(base);
    return out;
}

void Runtime::register_scene(const std::string& base, SceneFactory f, std::string layout_file) {
    factories_[base] = std::move(f);
    if (!layout_file.empty()) layout_files_[base] = std::move(layout_file);
}

std::pair<std::string, std::string> Runtime::split_name(const std::string& full) const {
    // An exact name wins over a suffix: with both "lan" and "lanT" registered, "lanT" gives
    // ("lanT", "").
    if (factories_.count(full)) return {full, ""};
    if (!full.empty() && (full.back() == 'T' || full.back() == 'O')) {
        std::string base = full.substr(0, full.size() - 1);
        if (factories_.count(base)) return {base, full.substr(full.size() - 1)};
    }
    return {"", ""};
}

void Runtime::load(const std::string& full_name) {
    // There is one slot, so a later request replaces an earlier one. Only when no scene is shown
    // and no load is under way is the request carried out at once.
    pending_ = full_name;
    if (!settling_ && !scene_) settle();
}

void Runtime::guarded(const std::string& where, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        platform.log.write("fault in " + where + ": " + e.what());
    } catch (...) {
        platform.log.write("fault in " + where + ": unknown exception");
    }
}

void Runtime::settle() {
    // A call from inside a load returns here; the loop already running picks up whatever was
    // requested.
    if (settling_) return;
    settling_ = true;
    // A scene whose creation asks for another scene is replaced at once; the bound keeps a scene that
    // always reloads itself from hanging the app.
    for (int guard = 0; pending_ && guard < 16; ++guard) {
        std::string next = *pending_;
        // Cleared before the load, so that a request made during carry_out() is seen as a new one
        // and not wiped. A request still waiting after 16 rounds stays for the next settle().
        pending_.reset();
        carry_out(next);
    }
    settling_ = false;
}

namespace {
// Change events raised from scene code run inside the caller's guard; user events get their own.
std::function<void()> invoker(Scene& s, const std::string& handler) {
    // The handler is looked up at each call, so one registered again later takes effect. The scene
    // is held by reference and must be alive whenever the control changes.
    return [&s, handler] {
        if (handler.empty()) return;
        auto it = s.handlers().find(handler);
        if (it != s.handlers().end()) it->second({});
    };
}
}  // namespace

// Handlers are registered while the scene is created, so this has to come after creation and
// before the swap: an unknown name throws while the old scene is still untouched. An empty name is
// accepted and does nothing. Buttons get no callback here, since click() finds their handler by
// name.
void Runtime::bind(Node& root, Scene& s, const std::string& file) {
    const auto& hs = s.handlers();
    auto resolve = [&](const std::string& owner, const std::string& h) {
        if (!h.empty() && !hs.count(h))
            throw LayoutError(file + ": object " + owner + ": handler " + h + " is not registered by the scene");
    };
    root.walk([&](Node& n) {
        auto* c = dynamic_cast<Control*>(&n);
        if (!c) return;
        resolve(n.name, c->handler);
        auto invoke = invoker(s, c->handler);
        if (auto* t = dynamic_cast<Toggle*>(c)) t->changed = invoke;
        if (auto* d = dynamic_cast<Dropdown*>(c)) d->changed = invoke;
        if (auto* sb = dynamic_cast<Scrollbar*>(c)) sb->changed = invoke;
        if (auto* in = dynamic_cast<Input*>(c)) {
            resolve(n.name, in->end_handler);
            in->changed = invoke;
            in->ended = invoker(s, in->end_handler);
        }
    });
}

// A picture file that is missing shows as an empty place on the stage, so it is reported with the other
// missing files, once, when the first layout that names it is loaded.
void Runtime::check_pictures(const Node& root) {
    root.walk([&](const Node& n) {
        const std::string* sprite = nullptr;
        if (n.kind == Kind::Panel) sprite = &static_cast<const Panel&>(n).sprite;
        else if (n.kind == Kind::Image) sprite = &static_cast<const Image&>(n).sprite();
        else if (n.kind == Kind::Button) sprite = &static_cast<const Button&>(n).sprite;
        // A name enters the set whether or not its file can be read, so each picture is opened for
        // checking once in the runtime's life.
        if (!sprite || sprite->empty() || !pictures_checked_.insert(*sprite).second) return;
        std::string path = platform.asset_dir + "/pictures/" + *sprite + ".svg";
        if (std::ifstream in{path, std::ios::binary}; !in)
            platform.log.asset_fault("picture " + *sprite + ": cannot read " + path + ": " + std::strerror(errno));
    });
}

void Runtime::carry_out(const std::string& full_name) {
    auto [base, suffix] = split_name(full_name);
    if (base.empty()) {
        platform.log.write("scene " + full_name + " does not exist; " +
                           (name_.empty() ? std::string("nothing is shown") : name_ + " stays"));
        return;
    }
    // A file named at registration is used as it stands, without the asset folder in front.
    auto file = layout_files_.count(base) ? layout_files_[base] : platform.asset_dir + "/layouts/" + base + ".json";
    auto layout = std::make_unique<Layout>(file, suffix,
                                           platform.screen.width, platform.screen.height);
    // Set before the build, which receives the layout. A language changed later reaches this flag
    // at the next load.
    layout->rtl = platform.text_language == "ar";
    std::unique_ptr<Node> root;
    try {
        root = build_layout(*layout);
    } catch (const std::exception& e) {
        platform.log.asset_fault("cannot load scene " + full_name + ": " + e.what());
        return;
    }
    check_pictures(*root);
    // The new scene is created beside the old one so that a scene that cannot be built leaves the
    // current one running; scenes share nothing but the global record, so the order is not seen.
    std::unique_ptr<Scene> s;
    guarded("creation of " + full_name, [&] { s = factories_[base](*this, *root); });
    // guarded() has already logged a throwing factory, which leaves the pointer null.
    if (!s) return;
    try {
        bind(*root, *s, layout->file);
    } catch (const std::exception& e) {
        platform.log.asset_fault("cannot load scene " + full_name + ": " + e.what());
        return;
    }
    // The old scene goes before the old tree because it holds a reference to that tree. Moving the
    // new pointers does not move the objects, so the new scene's own reference stays valid.
    scene_ = std::move(s);
    root_ = std::move(root);
    layout_ = std::move(layout);
    name_ = full_name;
    base_ = base;
    if (pending_) return;  // replaced before it started
    scene_->starting = true;
    guarded("start of " + name_, [&] { scene_->start(); });
    // Reached even when start() throws, because guarded() absorbs the exception.
    scene_->starting = false;
}

void Runtime::frame() {
    auto now = std::chrono::steady_clock::now();
    // The first frame has no earlier start to measure from, so it takes the target length, 1/60 s
    // at 60 frames a second.
    platform.last_frame_seconds = platform.stepped_clock || !frame_started_
                                      ? platform.frame_seconds()
                                      : std::chrono::duration<double>(now - *frame_started_).count();
    frame_started_ = now;
    guarded("platform event", [&] {
        platform.ads.deliver();
        platform.deliver_web_view_events();
    });
    // Settling here lets a scene requested by a platform event run its step in this same frame;
    // the second settle() makes the drawn tree the one the step asked for.
    settle();
    if (scene_ && scene_->enabled) guarded("frame of " + name_, [&] { scene_->frame(); });
    settle();
    ++frames_;
    if (on_draw && root_) on_draw(*root_);
}

namespace {
// Gives null alike for no tree, an unknown name, another kind of object, and a hidden or
// inoperable control.
template <class T> T* control(Node* root, const std::string& name) {
    if (!root) return nullptr;
    auto* c = dynamic_cast<T*>(root->find(name));
    if (!c || !c->visible() || !c->interactable) return nullptr;
    return c;
}
}  // namespace

bool Runtime::click(const std::string& name) {
    Node* n = root_ ? root_->find(name) : nullptr;
    // A click on a toggle flips it; toggle() then makes the visibility and operability checks.
    if (auto* t = dynamic_cast<Toggle*>(n)) return toggle(name, !t->on());
    auto* b = control<Button>(root_.get(), name);
    if (!b) return false;
    // A usable button without a handler still counts as clicked.
    if (!b->handler.empty()) call(b->handler);
    return true;
}

bool Runtime::toggle(const std::string& name, bool on) {
    auto* t = control<Toggle>(root_.get(), name);
    if (!t) return false;
    guarded("change of " + name + " in " + name_, [&] { t->set_on(on); });
    settle();
    return true;
}

bool Runtime::select(const std::string& name, int value) {
    auto* d = control<Dropdown>(root_.get(), name);
    if (!d) return false;
    guarded("change of " + name + " in " + name_, [&] { d->set_value(value); });
    settle();
    return true;
}

bool Runtime::type(const std::string& name, const std::string& text) {
    auto* in = control<Input>(root_.get(), name);
    if (!in) return false;
    guarded("change of " + name + " in " + name_, [&] { in->set_text(text); });
    // The end of the edit has its own guard, so it runs even if the change threw. Settling waits
    // until both are done, because a load in between would destroy the control.
    guarded("end of edit of " + name + " in " + name_, [&] { in->end_edit(); });
    settle();
    return true;
}

bool Runtime::scroll(const std::string& name, float value) {
    auto* sb = control<Scrollbar>(root_.get(), name);
    if (!sb) return false;
    guarded("change of " + name + " in " + name_, [&] { sb->set_value(value); });
    settle();
    return true;
}

bool Runtime::call(const std::string& handler, const Args& args) {
    if (!scene_) return false;
    auto it = scene_->handlers().find(handler);
    if (it == scene_->handlers().end()) return false;
    Handler h = it->second;  // the handler may load another scene and drop this one
    guarded(handler + " of " + name_, [&] { h(args); });
    settle();
    // A handler that threw still counts as called.
    return true;
}

}  // namespace plat
