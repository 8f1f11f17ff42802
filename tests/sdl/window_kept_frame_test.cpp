#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/window.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

long differing(sdltest::Canvas& a, sdltest::Canvas& b) {
    SDL_RenderFlush(a.renderer.get());
    SDL_RenderFlush(b.renderer.get());
    long n = 0;
    for (int y = 0; y < a.surface->h; ++y) {
        auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.surface->pixels) + y * a.surface->pitch);
        auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.surface->pixels) + y * b.surface->pitch);
        for (int x = 0; x < a.surface->w; ++x) n += ra[x] != rb[x];
    }
    return n;
}

}  // namespace

// The window repaints what changed on the frame it keeps and shows that frame whole: through a running
// lesson, and after its size changed, it shows what a full redraw of the same moment shows.
TEST(WindowKeptFrame, TheWindowShowsWhatAFullRedrawShows) {
    test::Harness h(sdltest::options());
    h.launch(11, "tcp");
    h.click("consign");
    h.click("forgive");
    ASSERT_EQ(h.field("enabled"), "true");
    sdltest::Canvas window(1080, 540), full(1080, 540);
    plat::sdl::WindowLoop loop(h.runtime(), window.renderer.get());
    plat::sdl::Painter fresh(full.renderer.get(), plat::sdl::FontLibrary::shared(), h.platform().log);
    plat::sdl::UiState ui;
    for (int frames : {1, 30, 300}) {
        for (int i = 0; i < frames; ++i) loop.step();
        fresh.draw(h.runtime(), ui);
        EXPECT_EQ(differing(window, full), 0) << "after " << frames << " more frames";
    }
    // The window uncovered and resized to the same size: drawn again, the same.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    loop.event(e);
    EXPECT_TRUE(loop.busy());
    loop.step();
    fresh.draw(h.runtime(), ui);
    EXPECT_EQ(differing(window, full), 0) << "after the window's size changed";
}
