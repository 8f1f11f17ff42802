// Drawing speed and memory of real lesson frames in the software renderer at 1280 x 720, as a user's
// window runs them: the halted LAN lesson with and without its panels, a frame while an access runs,
// the setting of long paragraphs and the title's first frame in three scripts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/app.h"
#include "bench/child.h"
#include "bench/lesson_setup.h"
#include "platform/headless/driver.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/text.h"

namespace {

constexpr int kW = 1280, kH = 720;

struct Canvas {
    plat::sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)};
    plat::sdl::RendererPtr renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};
};

plat::DriverOptions options(const std::string& locale) {
    plat::DriverOptions o;
    o.width = kW;
    o.height = kH;
    o.locale = locale;
    o.seed = 1;
    return o;
}

const char* locale_of(int i) {
    static const char* const kLocales[] = {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8", "zh_CN.UTF-8"};
    return kLocales[i];
}

// The LAN lesson of this screen's class, executed with one PC on and its address leased, the contents
// panel that Execute opens closed again: a halted stage.
struct LanStage {
    plat::Driver d;
    explicit LanStage(const std::string& locale = "en_US.UTF-8") : d(netreel_app(), options(locale)) {
        start_lan_lesson(d, 0, 0, 700);
        d.runtime().click("progress");
    }
};

// Full redraws of one unchanged picture: what a frame costs whenever anything on it moves.
void redraws(benchmark::State& state, LanStage& st) {
    Canvas c;
    plat::sdl::Painter painter(c.renderer.get(), plat::sdl::FontLibrary::shared(), st.d.platform().log);
    plat::sdl::UiState ui;
    painter.draw(st.d.runtime(), ui);
    SDL_RenderFlush(c.renderer.get());
    for (auto _ : state) {
        painter.draw(st.d.runtime(), ui);
        SDL_RenderFlush(c.renderer.get());
    }
}

void LanHaltedRedraw(benchmark::State& state) {
    LanStage st;
    redraws(state, st);
}

void LanRedrawWithTheLogPanel(benchmark::State& state) {
    LanStage st;
    st.d.runtime().click("log");
    redraws(state, st);
}

void LanRedrawWithTheExplanationPanel(benchmark::State& state) {
    LanStage st;
    st.d.runtime().click("explain");
    redraws(state, st);
}

// A tick and a full redraw while the PC's access runs; the access is restarted every 300 frames.
void LanFrameDuringAnAccess(benchmark::State& state) {
    LanStage st;
    auto& rt = st.d.runtime();
    Canvas c;
    plat::sdl::Painter painter(c.renderer.get(), plat::sdl::FontLibrary::shared(), st.d.platform().log);
    plat::sdl::UiState ui;
    rt.click("netb[0]");
    int64_t n = 0;
    for (auto _ : state) {
        if (++n % 300 == 0) {
            state.PauseTiming();
            rt.click("netb[0]");
            state.ResumeTiming();
        }
        rt.frame();
        painter.draw(rt, ui);
        SDL_RenderFlush(c.renderer.get());
    }
    state.counters["texts_per_frame"] =
        benchmark::Counter(static_cast<double>(painter.texts_rendered()), benchmark::Counter::kAvgIterations);
}

// The slowest full redraw of every lesson at this screen size, in three scripts, in the states a user meets
// first: the explanation open, the contents panel, a run under way, the log panel. Each state's figure is
// the fastest of several redraws, so that the machine's hiccups do not pick the worst.
void SlowestLessonRedraw(benchmark::State& state) {
    // In the order of the lessons' menu, whose place each lesson is opened with.
    static const char* const kLessons[] = {"spacious", "at_large", "letter", "ftp",  "vpn", "apparatus", "dns",
                                           "lan",      "ip",       "port",   "stratum", "tcp", "icmp"};
    static const char* const kSteps[][2] = {{"explanation", "frames 30"},
                                            {"contents", "click consign\nclick exposure\nframes 5"},
                                            {"run", "click carry_out\nclick forgive\nframes 400"},
                                            {"log", "click log\nframes 5"}};
    double worst = 0;
    std::string where;
    for (auto _ : state) {
        for (int at = 0; at < static_cast<int>(std::size(kLessons)); ++at)
            for (int lang = 0; lang < 3; ++lang) {
                plat::Driver d(netreel_app(), options(locale_of(lang)));
                std::string name = std::string(kLessons[at]) + "O";
                d.script("set agenda " + std::to_string(at) + "\nset whole " + name + "\nload " + name);
                Canvas c;
                plat::sdl::Painter painter(c.renderer.get(), plat::sdl::FontLibrary::shared(), d.platform().log);
                plat::sdl::UiState ui;
                for (auto& [what, script] : kSteps) {
                    d.script(script);
                    painter.draw(d.runtime(), ui);
                    SDL_RenderFlush(c.renderer.get());
                    double best = 1e9;
                    for (int i = 0; i < 15; ++i) {
                        auto t0 = std::chrono::steady_clock::now();
                        painter.draw(d.runtime(), ui);
                        SDL_RenderFlush(c.renderer.get());
                        best = std::min(best, std::chrono::duration<double, std::milli>(
                                                  std::chrono::steady_clock::now() - t0).count());
                    }
                    if (best > worst) worst = best, where = name + " " + locale_of(lang) + " " + what;
                }
            }
    }
    state.counters["worst_ms"] = worst;
    state.SetLabel(where);
}

// The longest text of a language's catalogues: the paragraphs a lesson's panels set.
std::string longest_text(const std::string& code) {
    namespace fs = std::filesystem;
    std::string best;
    for (auto& f : fs::directory_iterator(fs::path(NETREEL_ASSET_DIR) / "texts" / code)) {
        if (f.path().extension() != ".json") continue;
        std::ifstream in(f.path());
        auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) continue;
        for (auto& [key, v] : doc.items()) {
            if (v.is_string() && v.get<std::string>().size() > best.size()) best = v.get<std::string>();
            if (v.is_array())
                for (auto& e : v)
                    if (e.is_string() && e.get<std::string>().size() > best.size()) best = e.get<std::string>();
        }
    }
    return best;
}

// Setting (shaping, breaking, ordering) a long paragraph in a 900 px box, as a panel does.
void SetALongParagraph(benchmark::State& state, const char* code) {
    std::string text = longest_text(code);
    auto& lib = plat::sdl::FontLibrary::shared();
    plat::sdl::TextStyle st;
    st.lang = code;
    st.px = 24;
    st.box_w = 900;
    st.align = plat::Align::Left;
    size_t lines = 0;
    for (auto _ : state) {
        // Each time as a text set for the first time: measured runs are remembered across texts.
        state.PauseTiming();
        lib.widths().clear();
        state.ResumeTiming();
        auto lay = plat::sdl::layout_text(lib, text, st);
        lines = lay.lines.size();
        benchmark::DoNotOptimize(lay);
    }
    state.counters["chars"] = static_cast<double>(plat::sdl::to_utf32(text).size());
    state.counters["lines"] = static_cast<double>(lines);
}

// The title's first frame from a fresh runtime and freshly opened fonts (fontconfig's cache is warm).
void TitleFirstFrame(benchmark::State& state) {
    const char* locale = locale_of(static_cast<int>(state.range(0)));
    state.SetLabel(locale);
    for (auto _ : state) {
        plat::Driver d(netreel_app(), options(locale));
        d.boot();
        plat::sdl::FontLibrary fonts;
        Canvas c;
        plat::sdl::Painter painter(c.renderer.get(), fonts, d.platform().log);
        plat::sdl::UiState ui;
        painter.draw(d.runtime(), ui);
        SDL_RenderFlush(c.renderer.get());
        state.counters["fonts_opened"] = fonts.fonts_opened();
        state.counters["texts"] = painter.texts_rendered();
    }
}

// Peak resident size of a process that shows the title, then the LAN lesson through an access and both
// panels, in one language.
long lesson_peak_kb(const std::string& locale) {
    plat::Driver d(netreel_app(), options(locale));
    d.boot();
    Canvas c;
    plat::sdl::Painter painter(c.renderer.get(), plat::sdl::FontLibrary::shared(), d.platform().log);
    plat::sdl::UiState ui;
    auto& rt = d.runtime();
    for (int i = 0; i < 10; ++i) rt.frame(), painter.draw(rt, ui);
    start_lan_lesson(d, 0, 0, 0);
    for (int i = 0; i < 700; ++i) rt.frame(), painter.draw(rt, ui);
    rt.click("netb[0]");
    for (int i = 0; i < 1500; ++i) rt.frame(), painter.draw(rt, ui);
    for (const char* open : {"log", "explain"}) {
        rt.click(open);
        for (int i = 0; i < 5; ++i) rt.frame(), painter.draw(rt, ui);
    }
    return peak_kb();
}
const ChildMeasureAdded lesson_peak("lesson-peak", lesson_peak_kb);

void PeakMemoryAfterALesson(benchmark::State& state) {
    const char* locale = locale_of(static_cast<int>(state.range(0)));
    state.SetLabel(locale);
    long kb = 0;
    for (auto _ : state) kb = run_child("lesson-peak", locale);
    if (kb <= 0) return state.SkipWithError("the child reported no size");
    state.counters["peak_MB"] = static_cast<double>(kb) / 1024.0;
}

}  // namespace

BENCHMARK(LanHaltedRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(LanRedrawWithTheLogPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(LanRedrawWithTheExplanationPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(LanFrameDuringAnAccess)->Unit(benchmark::kMillisecond);
BENCHMARK(SlowestLessonRedraw)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(SetALongParagraph, ja, "ja")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SetALongParagraph, ar, "ar")->Unit(benchmark::kMillisecond);
BENCHMARK(TitleFirstFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(PeakMemoryAfterALesson)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
