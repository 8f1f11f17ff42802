/*
 * Draws the same scene with a toggle in two colours and counts the red pixels beside it; a caption
 * that ignored the colour would give equal counts and fail one check.
 */
#include <gtest/gtest.h>

#include "platform/sdl/painter.h"
#include "tests/core/corex.h"
#include "tests/sdl/sdl_fixture.h"

// A port indicator's caption is drawn in the toggle's colour.
TEST(ToggleCaption, DrawnInTheTogglesColour) {
    test::Harness h(sdltest::options(2160, 1080), test::corex_app());
    core::prior::whole = {"corex"};
    h.load("corex");
    auto* led = h.runtime().root()->find("port_led");
    ASSERT_TRUE(led);
    auto red_ink = [&](plat::Color c) {
        led->set_color(c);
        sdltest::Canvas canvas(2160, 1080);
        plat::sdl::Painter p(canvas.renderer.get(), plat::sdl::FontLibrary::shared(), h.platform().log);
        plat::sdl::UiState ui;
        p.draw(h.runtime(), ui);
        plat::sdl::Box b = plat::sdl::box_of(*led, 1080);
        int ink = 0;
        // The scan starts one box height in from the left edge, so the square at that end adds no
        // ink.
        for (int y = static_cast<int>(b.y); y < b.y + b.h; ++y)
            for (int x = static_cast<int>(b.x + b.h); x < b.x + b.w; ++x) {
                SDL_Color px = canvas.at(x, y);
                if (px.r > 200 && px.g < 80 && px.b < 80) ++ink;
            }
        return ink;
    };
    EXPECT_GT(red_ink({1, 0, 0, 1}), 50);
    // Red 0.1216 is about 31 of 255, far below the 200 a counted pixel needs.
    EXPECT_EQ(red_ink({0.1216f, 0.149f, 0.1882f, 1}), 0);
}
