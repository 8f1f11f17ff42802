// What every lesson's frames cost as the window pays for them (a tick, the frame's signature, a repaint of
// what changed when the picture did), what opening the log panel costs, how much memory visiting the
// lessons keeps, and whether the kept frame shows what a full redraw does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench/child.h"
#include "bench/kept_frame_compare.h"
#include "bench/lesson_setup.h"
#include "platform/headless/driver.h"
#include "platform/sdl/painter.h"

namespace {

constexpr int kW = 1280, kH = 720;
// Longer than any lesson's run; the LAN lesson and the legend never end on their own.
constexpr int kMostFrames = 12000;

struct Canvas {
    plat::sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)};
    plat::sdl::RendererPtr renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};
};

plat::DriverOptions options() {
    plat::DriverOptions o;
    o.width = kW;
    o.height = kH;
    o.locale = "en_US.UTF-8";
    o.seed = 1;
    return o;
}

using Clock = std::chrono::steady_clock;
double us_since(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

bool running(plat::Driver& d) { return d.runtime().scene() && d.runtime().scene()->enabled; }

// One frame as the window has it; true when it drew.
bool window_frame(plat::Driver& d, plat::sdl::Painter& painter, SDL_Renderer* r, uint64_t& shown) {
    plat::sdl::UiState ui;
    d.runtime().frame();
    uint64_t now = plat::sdl::frame_signature(d.runtime(), ui);
    if (now == shown) return false;
    painter.draw(d.runtime(), ui);
    SDL_RenderFlush(r);
    shown = now;
    return true;
}

void LessonRun(benchmark::State& state, const LessonStart& lesson) {
    std::vector<double> frame_us;
    double repainted = 0;
    int running_frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plat::Driver d(netreel_app(), options());
        start_run(d, lesson);
        Canvas c;
        plat::sdl::Painter painter(c.renderer.get(), plat::sdl::FontLibrary::shared(), d.platform().log);
        // The canvas keeps its pixels as the window's kept frame does.
        painter.keep_frame(true);
        uint64_t shown = 0;
        window_frame(d, painter, c.renderer.get(), shown);
        frame_us.clear();
        repainted = 0;
        running_frames = 0;
        state.ResumeTiming();
        for (int i = 0; i < kMostFrames && running(d); ++i) {
            auto t0 = Clock::now();
            bool drew = window_frame(d, painter, c.renderer.get(), shown);
            frame_us.push_back(us_since(t0));
            repainted += drew ? painter.repainted_share() : 0.0;
            ++running_frames;
        }
    }
    if (frame_us.empty()) return state.SkipWithError("the run did not start");
    std::vector<double> sorted = frame_us;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = static_cast<double>(frame_us.size());
    state.counters["median_frame_us"] = sorted[sorted.size() / 2];
    state.counters["worst_frame_us"] = sorted.back();
    state.counters["repainted_share"] = repainted / std::max(1, running_frames);
}

// The log panel opened at the end of a run: its first redraw, the second, and a steady one (the fastest of
// ten), each a full redraw.
void LogPanelOpens(benchmark::State& state, const LessonStart& lesson) {
    double first = 0, second = 0, steady = 0;
    for (auto _ : state) {
        plat::Driver d(netreel_app(), options());
        start_run(d, lesson);
        Canvas c;
        plat::sdl::Painter painter(c.renderer.get(), plat::sdl::FontLibrary::shared(), d.platform().log);
        plat::sdl::UiState ui;
        uint64_t shown = 0;
        for (int i = 0; i < kMostFrames && running(d); ++i) window_frame(d, painter, c.renderer.get(), shown);
        if (!d.runtime().click("log")) return state.SkipWithError("no log button");
        d.runtime().frame();
        auto draw_ms = [&] {
            auto t0 = Clock::now();
            painter.draw(d.runtime(), ui);
            SDL_RenderFlush(c.renderer.get());
            return us_since(t0) / 1000.0;
        };
        first = draw_ms();
        second = draw_ms();
        steady = 1e9;
        for (int i = 0; i < 10; ++i) steady = std::min(steady, draw_ms());
    }
    state.counters["first_ms"] = first;
    state.counters["second_ms"] = second;
    state.counters["steady_ms"] = steady;
}

// Loads the lessons named (all when empty) in turn with two drawn frames each, three rounds, in one process
// with one painter, as a user browsing them does.
long visit_kb(const std::string& only) {
    plat::Driver d(netreel_app(), options());
    d.boot();
    Canvas c;
    plat::sdl::Painter painter(c.renderer.get(), plat::sdl::FontLibrary::shared(), d.platform().log);
    plat::sdl::UiState ui;
    for (int round = 0; round < 3; ++round)
        for (auto& l : kLessonStarts) {
            if (!only.empty() && only != l.name) continue;
            start_run(d, l);
            for (int i = 0; i < 2; ++i) {
                d.runtime().frame();
                painter.draw(d.runtime(), ui);
            }
        }
    return peak_kb();
}
const ChildMeasureAdded visit("visit", visit_kb);

void VisitEveryLesson(benchmark::State& state) {
    long kb = 0;
    for (auto _ : state) kb = run_child("visit", "");
    if (kb <= 0) return state.SkipWithError("the child reported no size");
    state.counters["peak_MB"] = static_cast<double>(kb) / 1024.0;
}

// The lesson that alone holds the most.
void VisitOneLesson(benchmark::State& state) {
    long most = 0;
    std::string which;
    for (auto _ : state)
        for (auto& l : kLessonStarts)
            if (long kb = run_child("visit", l.name); kb > most) most = kb, which = l.name;
    if (most <= 0) return state.SkipWithError("no child reported a size");
    state.SetLabel(which);
    state.counters["peak_MB"] = static_cast<double>(most) / 1024.0;
}

// The kept frame against a full redraw at three moments of the run: the pixels that differ (none may).
void KeptFrameMatchesRedraw(benchmark::State& state, const LessonStart& lesson) {
    long differing = 0;
    int moments = 0;
    for (auto _ : state) {
        plat::Driver d(netreel_app(), options());
        KeptFrameRun run = compare_kept_frames(d, lesson, kW, kH);
        differing = 0;
        moments = static_cast<int>(run.moments.size());
        for (auto& m : run.moments) differing += m.differing;
    }
    state.counters["moments"] = moments;
    state.counters["differing_pixels"] = static_cast<double>(differing);
    if (differing > 0) state.SkipWithError("the kept frame differs from a full redraw");
}

const bool registered = [] {
    for (auto& l : kLessonStarts) {
        benchmark::RegisterBenchmark((std::string("LessonRun/") + l.name).c_str(), LessonRun, l)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark((std::string("KeptFrameMatchesRedraw/") + l.name).c_str(), KeptFrameMatchesRedraw, l)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        // The legend keeps no log.
        if (std::string(l.name) != "tangible")
            benchmark::RegisterBenchmark((std::string("LogPanelOpens/") + l.name).c_str(), LogPanelOpens, l)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    }
    return true;
}();

}  // namespace

BENCHMARK(VisitEveryLesson)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(VisitOneLesson)->Unit(benchmark::kMillisecond)->Iterations(1);
