// What the real window holds: a bare SDL window with its renderer, and the app's window loop after
// visiting every lesson in English, Japanese, Arabic and Chinese, each in a child process of its own. The
// window opens as the app opens it (under an X server, Xvfb will do); where none can open, it says so.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <sstream>
#include <string>

#include "app/app.h"
#include "bench/child.h"
#include "bench/lesson_setup.h"
#include "platform/headless/driver.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/window.h"

namespace {

constexpr int kW = 1280, kH = 720;

// A window and renderer made as the app makes them; null without a display.
struct RealWindow {
    bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    plat::sdl::WindowPtr window{ok ? SDL_CreateWindow("Netreel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW,
                                                      kH, SDL_WINDOW_RESIZABLE)
                                   : nullptr};
    plat::sdl::RendererPtr renderer{make_renderer()};
    ~RealWindow() {
        renderer.reset();
        window.reset();
        if (ok) SDL_Quit();
    }
    SDL_Renderer* make_renderer() {
        if (!window) return nullptr;
        SDL_Renderer* r = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED);
        if (!r) r = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE);
        if (r) SDL_RenderSetLogicalSize(r, kW, kH);
        return r;
    }
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
};

long bare_kb(const std::string&) {
    RealWindow w;
    if (!w.renderer) return -1;
    for (int i = 0; i < 30; ++i) {
        w.pump();
        SDL_SetRenderDrawColor(w.renderer.get(), 243, 246, 250, 255);
        SDL_RenderClear(w.renderer.get());
        SDL_RenderPresent(w.renderer.get());
    }
    return peak_kb();
}
const ChildMeasureAdded bare("window_bare", bare_kb);

// Every lesson in each language of `locales` (blank-separated) in turn, 30 window frames each, in one
// window, as a user browsing the lessons and changing the language does.
long visit_kb(const std::string& locales) {
    RealWindow w;
    if (!w.renderer) return -1;
    std::istringstream in(locales);
    for (std::string locale; in >> locale;) {
        plat::DriverOptions o;
        o.width = kW;
        o.height = kH;
        o.locale = locale;
        o.seed = 1;
        plat::Driver d(netreel_app(), o);
        d.boot();
        plat::sdl::WindowLoop loop(d.runtime(), w.renderer.get());
        for (auto& l : kLessonStarts) {
            start_run(d, l);
            for (int i = 0; i < 30; ++i) {
                w.pump();
                loop.step();
            }
        }
    }
    return peak_kb();
}
const ChildMeasureAdded visit("window_visit", visit_kb);

void WindowVisitEveryLesson(benchmark::State& state) {
    long bare = -1, kb = -1;
    for (auto _ : state) {
        bare = run_child("window_bare", "");
        kb = run_child("window_visit", "en_US.UTF-8 ja_JP.UTF-8 ar_EG.UTF-8 zh_CN.UTF-8");
    }
    if (bare <= 0 || kb <= 0) return state.SkipWithError("no window could open (no display?)");
    state.counters["bare_MB"] = static_cast<double>(bare) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(kb) / 1024.0;
}

}  // namespace

BENCHMARK(WindowVisitEveryLesson)->Unit(benchmark::kMillisecond)->Iterations(1);
