#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>

#include "platform/sdl/painter.h"
#include "platform/sdl/snapshot.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/harness.h"

namespace {

struct StartSize {
    int w, h;
};

// Screens far too small or too thin for the layouts: texts cannot fit, and fitting them must still end.
const StartSize kSizes[] = {{1, 1},    {2, 1},    {1, 2},      {40, 40},   {50, 720},   {100, 2000},
                            {100, 5000}, {5000, 100}, {120, 90}, {160, 90}, {200, 100}, {90, 160}};

void draw_once(test::Harness& h, const std::string& file) {
    h.frames(3);
    std::string err;
    EXPECT_TRUE(plat::sdl::snapshot_png(h.runtime(), file, err)) << err;
}

}  // namespace

// The title and the LAN lesson of every class start, run a few frames and draw at any start-up size.
TEST(ScreenSizes, EveryClassDrawsAtTinyAndExtremeSizes) {
    auto file = (std::filesystem::temp_directory_path() / ("netreel-size-" + std::to_string(::getpid()) + ".png"))
                    .string();
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8"})
        for (auto& sz : kSizes) {
            SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h) + " " + locale);
            test::Options o;
            o.width = sz.w;
            o.height = sz.h;
            o.locale = locale;
            {
                test::Harness h(o);
                h.boot();
                draw_once(h, file);
            }
            for (const char* lesson : {"lan", "lanT", "lanO"}) {
                SCOPED_TRACE(lesson);
                test::Harness h(o);
                h.load(lesson);
                ASSERT_EQ(h.scene(), lesson);
                draw_once(h, file);
            }
        }
    std::filesystem::remove(file);
}

// A damaged layout's font size draws at most a screen-high text instead of overrunning the renderer.
TEST(ScreenSizes, OutlandishFontSizesDrawBounded) {
    test::Harness h(sdltest::options(), sdltest::app());
    h.load("sdl_controls");
    sdltest::Canvas canvas(1080, 540);
    plat::sdl::Painter p(canvas.renderer.get(), plat::sdl::FontLibrary::shared(), h.platform().log);
    plat::sdl::UiState ui;
    auto& log = sdltest::scene(h).get<plat::Label>("log");
    for (int size : {100000, std::numeric_limits<int>::max(), -40, 0, 1}) {
        SCOPED_TRACE(size);
        log.set_font_size(size);
        log.set_text("Wide text ワイド");
        p.draw(h.runtime(), ui);
        log.set_text("another");
        p.draw(h.runtime(), ui);
    }
}
