// The headless app as a scriptable object: the test harness and netreel-probe both drive it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/format.h"
#include "platform/runtime.h"

namespace plat {

struct DriverOptions {
    int width = 1280, height = 720;
    std::string prefs_dir;   // a fresh temporary folder when empty
    std::string locale;      // the environment's when empty
    std::optional<uint64_t> seed;
    std::string asset_dir;   // the built-in asset folder when empty
};

// Renders the objects into a PNG file; the SDL backend provides it.
using SnapshotFn = std::function<bool(const Runtime&, const std::string& file, std::string& error)>;
// Draws the objects where nobody sees them; the SDL backend provides it. What only drawing decides (the size
// a label's text is shown at after fitting) is read after it.
using DrawFn = std::function<void(const Runtime&)>;

class Driver {
public:
    Driver(const AppDefinition& app, DriverOptions opt);
    virtual ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    Platform& platform() { return *platform_; }
    Runtime& runtime() { return *runtime_; }
    ManualClock& clock() { return *clock_; }
    RecordingUrlOpener& urls() { return *urls_; }

    // Loads the first scene as the platform does at start-up.
    void boot();
    // Loads a scene by full name; without boot first the app's start-up runs as the first scene would.
    void load(const std::string& name);
    void frames(int n);

    // One script line; the answer lines ("key=value").
    std::vector<std::string> command(const std::string& line);
    std::vector<std::string> script(const std::string& text);

    // "OBJ.PROP" as the probe prints it, without the key; nullopt when unknown (error set).
    std::optional<std::string> get(const std::string& obj_prop, std::string& error);
    std::optional<std::string> field(const std::string& name, std::string& error);
    bool set_field(const std::string& name, const std::string& value, std::string& error);
    // Debug-log lines written since the last call.
    std::vector<std::string> new_log_lines();

    static SnapshotFn snapshot;
    static DrawFn draw;

private:
    const AppDefinition& app_;
    std::string temp_dir_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Runtime> runtime_;
    ManualClock* clock_ = nullptr;
    RecordingUrlOpener* urls_ = nullptr;
    bool booted_ = false;
    size_t log_seen_ = 0;
};


}  // namespace plat
