// The scene runtime: scenes registered by base name, deferred loads, the frame, and the event
// boundary that keeps a fault in one lesson from ending the app.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/layout.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/services.h"

namespace plat {

using Args = std::vector<std::string>;
using Handler = std::function<void(const Args&)>;

// A named value that the harness and the probe can read and write as text.
struct Field {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;  // empty for read-only fields
};
using Fields = std::map<std::string, Field>;

// Everything the platform offers besides the objects; one per process.
struct Platform {
    explicit Platform(std::string prefs_dir);
    // The random source's refusal hook writes to this log, so a platform stays where it was made.
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<Clock> clock;
    Random random;
    DebugLog log;
    Screen screen;
    std::unique_ptr<UrlOpener> urls;
    Ads ads;
    std::string locale;  // the system locale the language is taken from
    std::string asset_dir;
    // Language code of the texts on screen (us, es, cn, ja, kr, de, fr, pt, it, ru, ar): the backend picks
    // faces, shaping and alignment by it.
    std::string text_language = "us";
    std::map<std::string, std::string> settings;  // assets/settings.json, read once

    std::shared_ptr<WebView> create_web_view();
    std::shared_ptr<WebView> web_view() const { return web_view_.lock(); }
    // Calls queued page-loaded callbacks; the runtime does this at the start of a frame.
    void deliver_web_view_events();

    // Frame duration the lessons see: one target frame.
    double frame_seconds() const { return 1.0 / (screen.target_fps > 0 ? screen.target_fps : 60); }
    // How long the last frame took, measured between the starts of two frames; with a stepped clock
    // (headless) it is the clock's step, one target frame.
    double last_frame_seconds = 0;
    bool stepped_clock = false;

private:
    std::weak_ptr<WebView> web_view_;
};

class Runtime;

// The asset folder: $NETREEL_ASSETS, else the one the build was made from.
std::string default_asset_dir();

// Base of every scene script. The constructor is the scene's creation: the layout's objects exist,
// the scene registers its handlers and fields there.
class Scene {
public:
    Scene(Runtime& rt, Node& root) : rt_(rt), root_(root) {}
    virtual ~Scene() = default;
    virtual void start() {}
    virtual void frame() {}

    // The per-frame step runs only while this is on.
    bool enabled = true;
    // True while the runtime runs start(): the scene's own set-up, before any event or frame.
    bool starting = false;

    Node& obj(const std::string& name) const;
    template <class T> T& get(const std::string& name) const {
        Node& n = obj(name);
        if (auto* t = dynamic_cast<T*>(&n)) return *t;
        throw MissingObject("object " + name + " is a " + kind_name(n.kind) + ", not the kind asked for");
    }
    Node* try_obj(const std::string& name) const { return root_.find(name); }

    void on(const std::string& name, std::function<void()> f);
    void on(const std::string& name, Handler f);
    const std::map<std::string, Handler>& handlers() const { return handlers_; }
    Fields fields;

    Runtime& runtime() const { return rt_; }
    Node& root() const { return root_; }

private:
    Runtime& rt_;
    Node& root_;
    std::map<std::string, Handler> handlers_;
};

using SceneFactory = std::function<std::unique_ptr<Scene>(Runtime&, Node& root)>;

class Runtime {
public:
    explicit Runtime(Platform& p) : platform(p) {}
    Platform& platform;

    // Scenes are registered under their base name; the layout file is assets/layouts/BASE.json unless
    // another file is named.
    void register_scene(const std::string& base, SceneFactory f, std::string layout_file = {});
    bool has_scene(const std::string& base) const { return factories_.count(base) > 0; }
    // Base names of the registered scenes, in name order.
    std::vector<std::string> scene_names() const;

    // Requests a load; it is carried out after the current frame or event.
    void load(const std::string& full_name);
    bool load_pending() const { return pending_.has_value(); }
    // Carries out requested loads now (the end of a frame or of an event).
    void settle();

    // One frame: platform events, the per-frame step if on, a pending load.
    void frame();

    // User actions by object name; a hidden or inoperable control ignores them. Return false then.
    bool click(const std::string& name);
    bool toggle(const std::string& name, bool on);
    bool select(const std::string& name, int value);
    bool type(const std::string& name, const std::string& text);
    bool scroll(const std::string& name, float value);
    // Calls a handler of the current scene by name; false when the scene has none of that name.
    bool call(const std::string& handler, const Args& args = {});

    Scene* scene() const { return scene_.get(); }
    Node* root() const { return root_.get(); }
    const std::string& scene_name() const { return name_; }
    const std::string& scene_base() const { return base_; }
    const Layout* layout() const { return layout_.get(); }
    int frames_run() const { return frames_; }

    // Runs scene code, catching what escapes: the fault goes to the debug log and the app goes on.
    void guarded(const std::string& where, const std::function<void()>& f);

    // Fields of the global record, registered by the app core.
    Fields globals;

    // Splits "lanT" into ("lan", "T"); an unknown base gives an empty base.
    std::pair<std::string, std::string> split_name(const std::string& full) const;

    // Called after every frame with the objects to draw (the window backend).
    std::function<void(const Node&)> on_draw;

private:
    void carry_out(const std::string& full_name);
    void bind(Node& root, Scene& s, const std::string& file);
    void check_pictures(const Node& root);

    std::map<std::string, SceneFactory> factories_;
    std::map<std::string, std::string> layout_files_;
    std::set<std::string> pictures_checked_;
    std::optional<std::string> pending_;
    std::unique_ptr<Node> root_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Layout> layout_;
    std::string name_, base_;
    int frames_ = 0;
    std::optional<std::chrono::steady_clock::time_point> frame_started_;
    bool settling_ = false;
};

}  // namespace plat
