// The test harness: the headless app, driven by object names, that fails a test on any fault it logs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "platform/headless/driver.h"

namespace test {

struct Options : plat::DriverOptions {
    Options() {
        locale = "en_US.UTF-8";
        seed = 1;
    }
};

// A screen of w × h in a locale, the rest as the defaults above.
inline Options sized(int w = 2160, int h = 1080, const std::string& locale = "en_US.UTF-8") {
    Options o;
    o.width = w;
    o.height = h;
    o.locale = locale;
    return o;
}

class Harness : public plat::Driver {
public:
    explicit Harness(Options o = {}, const plat::AppDefinition& app = netreel_app()) : plat::Driver(app, o) {}
    // Every test fails on a "mortgage" line or an escaped exception unless it is about one.
    ~Harness() override;
    bool expect_faults = false;

    std::string get(const std::string& obj_prop);
    std::string field(const std::string& name);
    void set(const std::string& name, const std::string& value);
    bool click(const std::string& name) { return runtime().click(name); }
    bool toggle(const std::string& name, bool on) { return runtime().toggle(name, on); }
    bool select(const std::string& name, int v) { return runtime().select(name, v); }
    bool type(const std::string& name, const std::string& t) { return runtime().type(name, t); }
    bool call(const std::string& handler, const plat::Args& args = {}) { return runtime().call(handler, args); }
    std::string scene() { return runtime().scene_name(); }
    // Loads a lesson as the scene list leaves the record: its index, a chain of itself, then the scene.
    void launch(int agenda, const std::string& name) {
        set("agenda", std::to_string(agenda));
        set("whole", name);
        load(name);
    }
    const std::vector<std::string>& log() { return platform().log.lines(); }
    bool logged(const std::string& line);
    int pref(const std::string& key, int fallback = -999) { return platform().prefs->get(key, fallback); }
    // Lines of the debug log that mark a fault: "mortgage" and escaped exceptions.
    std::vector<std::string> faults();
};

}  // namespace test
