// Test scenes for the window backend: a plain scene over one of the sdl_* layouts, and a software
// renderer to draw it with.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "platform/sdl/painter.h"
#include "tests/support/harness.h"

namespace sdltest {

// Counts the handlers the layouts bind, so a test sees what a user action raised.
struct Counting : plat::Scene {
    std::map<std::string, int> raised;
    Counting(plat::Runtime& rt, plat::Node& root) : Scene(rt, root) {
        for (const char* h : {"Under", "Over", "Picked", "Typed", "Ended", "Scrolled"})
            on(h, [this, h] { ++raised[h]; });
    }
};

inline const plat::AppDefinition& app() {
    static const plat::AppDefinition a{
        [](plat::Runtime& rt) {
            for (const char* base : {"sdl_stage", "sdl_controls", "sdl_busy", "sdl_panels", "sdl_ink", "sdl_type"})
                rt.register_scene(
                    base, [](auto& r, auto& n) { return std::make_unique<Counting>(r, n); },
                    std::string(NETREEL_TEST_DATA) + "/layouts/" + base + ".json");
        },
        "sdl_stage",
        nullptr,
    };
    return a;
}

// 1080 x 540 is the wide class at half scale: one design unit is half a pixel.
inline test::Options options(int w = 1080, int h = 540) {
    test::Options o;
    o.width = w;
    o.height = h;
    return o;
}

inline Counting& scene(test::Harness& h) { return dynamic_cast<Counting&>(*h.runtime().scene()); }

// A software renderer over a surface of the screen's size.
struct Canvas {
    plat::sdl::SurfacePtr surface;
    plat::sdl::RendererPtr renderer;
    Canvas(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {}
    SDL_Color at(int x, int y) {
        SDL_RenderFlush(renderer.get());
        Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

// Draws `frames` frames of the harness's scene with one painter, as the window does, onto `c`.
inline void draw_frames(test::Harness& h, Canvas& c, int frames) {
    plat::sdl::Painter p(c.renderer.get(), plat::sdl::FontLibrary::shared(), h.platform().log);
    plat::sdl::UiState ui;
    for (int i = 0; i < frames; ++i) p.draw(h.runtime(), ui);
    SDL_RenderFlush(c.renderer.get());
}

}  // namespace sdltest
