// A small lesson for the core's shared pieces: chapters at 0, 100 and 200, a chain panel with two
// markers, ten packet figures with their riders, a port toggle and a frame-rate label.
#pragma once

#include <string>
#include <vector>

#include "core/install.h"
#include "core/lesson.h"
#include "core/prior.h"
#include "core/satire.h"
#include "tests/support/harness.h"

namespace test {

struct Corex : core::Lesson {
    static inline Config next_config{.base = "corex"};
    bool chain_main = true;
    bool fill_chapters = true;
    std::vector<Reset> resets;  // every OnReset, in order
    int restored = 0;           // AfterRestart calls
    std::vector<plat::Image*> digit;
    std::vector<core::Prophecy> sa;

    Corex(plat::Runtime& rt, plat::Node& root) : Lesson(rt, root, next_config) {
        for (int i = 0; i < 10; ++i) {
            digit.push_back(&get<plat::Image>("digit[" + std::to_string(i) + "]"));
            sa.emplace_back(*digit.back(), i);
        }
        on("Execute", [this] {
            ResetStage();
            Beginning();
            Sc(1);
            Run();
        });
        enabled = false;
    }
    // The set-up of a main lesson: the entry first, then the stage reset that hides a run's panels.
    void start() override {
        Via();
        ResetStage();
    }
    void OnReset(Reset why) override {
        resets.push_back(why);
        obj("by_way_of").set_active(false);
        obj("nowadays").set_position({0, 0, 0});
        enabled = true;
    }
    void AfterRestart() override { restored += 1; }
    void Timeline() override {
        if (t == 100 || t == 200) Sc(t / 100 + 1);
    }
    void Beginning() override {
        if (fill_chapters) ssc = {0, 100, 200};
    }
    bool IsChainMain() const override { return chain_main; }
};

inline const plat::AppDefinition& corex_app() {
    static const plat::AppDefinition app{
        [](plat::Runtime& rt) {
            core::install(rt);
            rt.register_scene("corex", [](auto& r, auto& n) { return std::make_unique<Corex>(r, n); },
                              std::string(NETREEL_TEST_DATA) + "/layouts/corex.json");
        },
        "set_about",
        [](plat::Runtime& rt) { core::start_without_title(rt); },
    };
    return app;
}

struct CorexFixture {
    Harness h;
    explicit CorexFixture(Options o = sized()) : h(o, corex_app()) {}
    static Options sized() {
        Options o;
        o.width = 2160;
        o.height = 1080;
        return o;
    }
    Corex& cx() { return dynamic_cast<Corex&>(*h.runtime().scene()); }
};

}  // namespace test
