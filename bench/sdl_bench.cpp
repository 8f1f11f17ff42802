// Drawing speed of the window backend in the software renderer at 1280 x 720.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "platform/headless/driver.h"
#include "platform/sdl/painter.h"

namespace {

const plat::AppDefinition& busy_app() {
    // A scene with no behaviour of its own, so the layout file alone decides what is drawn.
    struct Still : plat::Scene {
        using Scene::Scene;
    };
    static const plat::AppDefinition app{
        [](plat::Runtime& rt) {
            rt.register_scene("sdl_busy", [](auto& r, auto& n) { return std::make_unique<Still>(r, n); },
                              std::string(NETREEL_TEST_DATA) + "/layouts/sdl_busy.json");
        },
        "sdl_busy",
        nullptr,
    };
    return app;
}

// The renderer draws into the surface's pixels, so the surface is declared first: it is created
// before the renderer and released after it. If the surface can't be created, the renderer stays
// null.
struct Canvas {
    plat::sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888)};
    plat::sdl::RendererPtr renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};
};

// Size, locale and seed are fixed so that runs are comparable.
plat::DriverOptions options() {
    plat::DriverOptions o;
    o.width = 1280;
    o.height = 720;
    o.locale = "en_US.UTF-8";
    o.seed = 1;
    return o;
}

// 40 labels and 60 pictures, nothing changing between frames: the cost of a halted lesson's redraw.
void IdleFrameOfABusyLayout(benchmark::State& state) {
    plat::Driver d(busy_app(), options());
    d.boot();
    Canvas c;
    plat::sdl::Painter painter(c.renderer.get(), plat::sdl::FontLibrary::shared(), d.platform().log);
    plat::sdl::UiState ui;
    // This draw stays outside the timing and renders the texts for the first time; the count taken
    // after it is the baseline.
    painter.draw(d.runtime(), ui);
    int before = painter.texts_rendered();
    for (auto _ : state) {
        d.runtime().frame();
        painter.draw(d.runtime(), ui);
        SDL_RenderFlush(c.renderer.get());
    }
    // Only texts rendered inside the loop count: 40 before and 40 after gives 0, and any other
    // difference marks the benchmark as failed.
    int rendered = painter.texts_rendered() - before;
    state.counters["texts_rendered"] = rendered;
    if (rendered != 0) state.SkipWithError("a frame with nothing changed rendered text");
}

}  // namespace

// Runs five times and reports only the aggregates, such as mean and median, to even out noise.
BENCHMARK(IdleFrameOfABusyLayout)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

