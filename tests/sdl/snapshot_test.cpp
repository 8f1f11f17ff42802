#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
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

// The painter leaves out what an opaque panel covers and copies a text on a panel without blending it; a
// picture beside or under such a panel, or under such a text, must still show as it would alone.
TEST(Snapshot, PanelsHideOnlyWhatTheyCover) {
    test::Harness h(sdltest::options(), sdltest::app());
    h.load("sdl_panels");
    // The second frame: a text lying on a panel is made opaque once it is drawn there again.
    sdltest::Canvas canvas(1080, 540);
    sdltest::draw_frames(h, canvas, 2);
    SDL_Surface* shot = canvas.surface.get();
    auto* root = h.runtime().root();
    auto box = [&](const char* name) { return plat::sdl::box_of(*root->find(name), 540); };
    plat::sdl::Box field = box("field"), sheet = box("sheet"), spot = box("spot"), words = box("words");
    plat::sdl::Box twin = box("twin"), alone = box("alone");
    ASSERT_TRUE(field.x < sheet.x && field.x + field.w > sheet.x + 40 && twin.x < sheet.x && twin.x + twin.w > sheet.x + 40 &&
                twin.y > field.y + field.h);
    const Rgb kArea{230, 236, 243}, kWhite{255, 255, 255};
    EXPECT_TRUE(near(pixel(shot, field.x + 20, field.y + field.h / 2), kArea)) << "the field beside the panel";
    EXPECT_TRUE(near(pixel(shot, sheet.x + sheet.w * 0.8f, sheet.y + sheet.h * 0.8f), kWhite)) << "the panel";
    // The part of a picture left of the panel is the picture as drawn alone, pixel for pixel.
    int differ = 0;
    for (int y = 0; y < static_cast<int>(twin.h); ++y)
        for (int x = 0; x < static_cast<int>(sheet.x - twin.x) - 2; ++x) {
            Rgb a = pixel(shot, twin.x + static_cast<float>(x), twin.y + static_cast<float>(y));
            Rgb b = pixel(shot, alone.x + static_cast<float>(x), alone.y + static_cast<float>(y));
            differ += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differ, 0) << "pixels of the picture beside the panel differ from the picture alone";
    // Where the text's line lies on the red spot, the spot shows between the letters in every row.
    ASSERT_TRUE(words.x < spot.x && words.x + words.w > spot.x + spot.w);
    // The square's own outline lies within a tenth of its size from its edges.
    for (int y = static_cast<int>(spot.y + spot.h / 10); y < spot.y + spot.h * 0.9f; ++y) {
        int red = 0;
        for (int x = static_cast<int>(spot.x + spot.w / 10); x < spot.x + spot.w * 0.9f; ++x) {
            Rgb p = pixel(shot, static_cast<float>(x), static_cast<float>(y));
            red += p.r > 200 && p.g < 60 && p.b < 60;
        }
        EXPECT_GT(red, 0) << "no red in row " << y - static_cast<int>(spot.y) << " of the spot";
    }
    // The frame's edges are one picture all along, wherever the box cuts them.
    int top = static_cast<int>(sheet.y), left = static_cast<int>(field.x + field.w) + 10;
    for (int y = top; y < top + 12; ++y)
        for (float x : {sheet.x + sheet.w / 2, sheet.x + sheet.w - 41}) {
            Rgb a = pixel(shot, static_cast<float>(left), static_cast<float>(y));
            EXPECT_TRUE(near(pixel(shot, x, static_cast<float>(y)), a, 0)) << "row " << y - top << " at x " << x;
        }
}
