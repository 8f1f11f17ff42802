#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/painter.h"
#include "platform/sdl/snapshot.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

using plat::sdl::SurfacePtr;

struct Rgb {
    int r, g, b;
};

constexpr Rgb kBackground{243, 246, 250};

// Draws the current frame to PNG and reads it back, as a viewer of the file would see it.
SurfacePtr snapshot(test::Harness& h) {
    auto file = (std::filesystem::temp_directory_path() / ("netreel-snap-" + std::to_string(::getpid()) + ".png")).string();
    std::string err;
    EXPECT_TRUE(plat::sdl::snapshot_png(h.runtime(), file, err)) << err;
    SurfacePtr raw(IMG_Load(file.c_str()));
    std::filesystem::remove(file);
    if (!raw) {
        ADD_FAILURE() << "cannot read the snapshot back: " << IMG_GetError();
        return nullptr;
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

Rgb pixel(SDL_Surface* s, float x, float y) {
    int px = std::clamp(static_cast<int>(std::lround(x)), 0, s->w - 1);
    int py = std::clamp(static_cast<int>(std::lround(y)), 0, s->h - 1);
    Uint32 v = static_cast<const Uint32*>(s->pixels)[py * s->pitch / 4 + px];
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.r << "," << got.g << "," << got.b << " want " << want.r << ","
                                         << want.g << "," << want.b;
}

struct Spot {
    std::string name;
    Rgb colour;
};

}  // namespace

TEST(Snapshot, ObjectsStandWhereTheModelPutsThemTintedAsAsked) {
    test::Harness h(sdltest::options(), sdltest::app());
    h.load("sdl_stage");
    SurfacePtr png = snapshot(h);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->w, 1080);
    ASSERT_EQ(png->h, 540);
    const float H = 540;
    const Spot spots[] = {
        {"low_left", {255, 0, 0}},
        {"high_right", {0, 0, 255}},
        {"clamped", {255, 0, 128}},   // 1.7 and -0.3 are held to the screen's range only when drawn
        {"half", {122, 123, 125}},    // black at half alpha over the background
        {"badge", {0, 153, 0}},       // a child is drawn over its parent card
        {"ghost", kBackground},       // inactive: not drawn
    };
    auto* root = h.runtime().root();
    for (auto& s : spots) {
        SCOPED_TRACE(s.name);
        const plat::Node* n = root->find(s.name);
        ASSERT_TRUE(n);
        // The model's y grows upwards from the bottom edge; the picture's grows downwards.
        EXPECT_TRUE(near(pixel(png.get(), n->pos.x, H - n->pos.y), s.colour));
    }
    for (const char* name : {"low_left", "high_right"}) {
        const plat::Node* n = root->find(name);
        EXPECT_TRUE(near(pixel(png.get(), n->pos.x, n->pos.y), kBackground)) << name << " drawn without the flip";
    }
    // The caption's text is dark ink inside its box.
    const plat::Node* cap = root->find("caption");
    plat::sdl::Box b = plat::sdl::box_of(*cap, H);
    int ink = 0;
    for (int y = static_cast<int>(b.y); y < b.y + b.h; ++y)
        for (int x = static_cast<int>(b.x); x < b.x + b.w; ++x)
            if (pixel(png.get(), static_cast<float>(x), static_cast<float>(y)).r < 90) ++ink;
    EXPECT_GT(ink, 100);
}

TEST(Snapshot, StandInsAndOpenListsAreDrawnOverTheScene) {
    test::Harness h(sdltest::options(), sdltest::app());
    h.load("sdl_controls");
    auto& p = h.platform();
    auto banner = p.ads.create_banner("unit");
    banner->show();
    auto& pick = h.runtime().scene()->get<plat::Dropdown>("pick");
    pick.set_value_silent(1);
    pick.open = true;
    SurfacePtr png = snapshot(h);
    ASSERT_TRUE(png);
    plat::sdl::Box box = plat::sdl::box_of(pick, 540);
    // The list hangs below the box; its second row is the chosen one, in the accent colour.
    auto g = plat::sdl::list_geometry(pick, 540, 0);
    EXPECT_GT(g.frame.y, box.y);
    EXPECT_TRUE(near(pixel(png.get(), g.frame.x + g.frame.w / 2, g.frame.y + g.row_h * 1.5f), {47, 111, 222}, 6));
    EXPECT_TRUE(near(pixel(png.get(), g.frame.x + g.frame.w * 0.8f, g.frame.y + g.row_h * 3.5f), {255, 255, 255}));
    EXPECT_TRUE(near(pixel(png.get(), 20, 535), {213, 220, 228})) << "the banner strip";

    banner->hide();
    auto ad = p.ads.create_full_screen("unit");
    ad->load({});
    p.ads.raise("loaded");
    h.frames(1);
    ad->show();
    png = snapshot(h);
    ASSERT_TRUE(png);
    // The overlay, #141720 at 82 %, over the background.
    EXPECT_TRUE(near(pixel(png.get(), 20, 535), {60, 63, 70}, 4))
        << "the advertisement darkens the whole app";
}
