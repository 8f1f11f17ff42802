/*
 * Checks the code that keeps the last picture and repaints just the rectangles where the next one
 * differs. A FrameRecord holds drawing commands grouped by thing: clear() sets the size, begin()
 * opens a thing, and the fills and copies after it belong to that thing. damage() turns two
 * records into rectangles, merge_rects() joins and bounds rectangles, and replay() draws a record
 * within them. Most tests compare rectangles worked out by hand; the last compares the pixels of a
 * patched canvas with those of a full redraw.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/kept_frame.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

using plat::sdl::FrameRecord;

constexpr int kW = 400, kH = 300;

// A thing of one opaque fill.
struct Block {
    // Ties a thing in one frame to the same thing in the next; an id found in one frame alone
    // means that it came or went.
    uint64_t id;
    SDL_FRect at;
    SDL_Color c{200, 40, 40, 255};
    uint64_t state = 0;
};

// The order of the blocks is the order of painting, and a change of order counts as a change.
FrameRecord frame_of(const std::vector<Block>& blocks) {
    FrameRecord f;
    f.clear(kW, kH);
    for (auto& b : blocks) {
        f.begin(b.id, b.state);
        f.fill(b.at, b.c, SDL_BLENDMODE_NONE, nullptr);
    }
    return f;
}

// SDL_Rect has no comparison or printing of its own, so lists are compared as text such as "[9,9
// 22x22]", and a failure shows both.
std::string str(const std::vector<SDL_Rect>& rs) {
    std::string s;
    for (auto& r : rs)
        s += "[" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
             std::to_string(r.h) + "]";
    return s;
}

// A single rectangle must hold inner whole; two that cover it together don't count.
bool holds(const std::vector<SDL_Rect>& rs, SDL_Rect inner) {
    for (auto& r : rs)
        if (inner.x >= r.x && inner.y >= r.y && inner.x + inner.w <= r.x + r.w && inner.y + inner.h <= r.y + r.h)
            return true;
    return false;
}

}  // namespace

TEST(KeptFrame, DamageIsTheOldAndNewPlaceOfWhatChanged) {
    // a spans 10 to 30 both ways, so with a pixel added on each side its damage is 9,9 22x22.
    // Moved to x 14, its old and new places overlap and join into one from 9 to 35, 26 wide.
    const Block a{1, {10, 10, 20, 20}}, b{2, {300, 200, 30, 30}};
    struct Case {
        const char* what;
        std::vector<Block> before, after;
        std::vector<SDL_Rect> expect;  // each with the pixel's margin of rounding
    };
    Block a_moved = a, a_recoloured = a, a_restated = a, b_over_a = b;
    a_moved.at.x = 100;
    a_recoloured.c.g = 200;
    a_restated.state = 7;  // same commands, other letters: a text whose textures happen to reuse an address
    // Spans 15 to 35, so it overlaps a. When the two swap order, b's part outside a looks the same
    // as before, and the expected damage is a's place alone.
    b_over_a.at = {15, 15, 20, 20};
    Block b_over_a_first = b_over_a;
    const Case cases[] = {
        {"nothing changed", {a, b}, {a, b}, {}},
        {"a moved far: its old and its new place", {a, b}, {a_moved, b}, {{9, 9, 22, 22}, {99, 9, 22, 22}}},
        {"a moved onto itself: one place", {a}, {Block{1, {14, 10, 20, 20}}}, {{9, 9, 26, 22}}},
        {"a recoloured", {a, b}, {a_recoloured, b}, {{9, 9, 22, 22}}},
        {"a's state alone changed", {a, b}, {a_restated, b}, {{9, 9, 22, 22}}},
        {"b came", {a}, {a, b}, {{299, 199, 32, 32}}},
        {"b went", {a, b}, {a}, {{299, 199, 32, 32}}},
        {"b now drawn under a: where they meet is in a", {a, b_over_a}, {b_over_a_first, a}, {{9, 9, 22, 22}}},
    };
    for (auto& c : cases) {
        auto got = plat::sdl::damage(frame_of(c.before), frame_of(c.after));
        std::vector<SDL_Rect> want = c.expect;
        // The order in which damage() returns its rectangles is not part of the check, so both
        // lists are sorted.
        auto order = [](const SDL_Rect& l, const SDL_Rect& r) { return l.x != r.x ? l.x < r.x : l.y < r.y; };
        std::sort(got.begin(), got.end(), order);
        std::sort(want.begin(), want.end(), order);
        EXPECT_EQ(str(got), str(want)) << c.what;
    }
}

TEST(KeptFrame, ABackdropCutAroundWhatCoversItDamagesNothingItself) {
    // The backdrop is filled around an opaque panel; the panel grows, and the backdrop's pieces with it.
    auto frame = [](float panel_w) {
        FrameRecord f;
        f.clear(kW, kH);
        // The third argument sets the backdrop apart. Its right-hand piece starts where the panel
        // ends and so shifts from x 110 to 130, which in an ordinary thing would be damage.
        f.begin(1, 0, true);
        f.fill({0, 0, kW, 50}, {240, 240, 240, 255}, SDL_BLENDMODE_NONE, nullptr);
        f.fill({panel_w + 10, 50, kW - panel_w - 10, kH - 50}, {240, 240, 240, 255}, SDL_BLENDMODE_NONE, nullptr);
        f.begin(2, 0);
        f.fill({10, 50, panel_w, 100}, {255, 255, 255, 255}, SDL_BLENDMODE_NONE, nullptr);
        return f;
    };
    EXPECT_EQ(str(plat::sdl::damage(frame(100), frame(120))), str({{9, 49, 122, 102}}));
}

TEST(KeptFrame, ExtraPixelsAndASizeChangeAreRepainted) {
    const Block a{1, {10, 10, 20, 20}};
    FrameRecord before = frame_of({a}), after = frame_of({a});
    // Comes back exactly as given, without the margin that fills get.
    after.changed({50, 60, 10, 10});
    EXPECT_EQ(str(plat::sdl::damage(before, after)), str({{50, 60, 10, 10}}));
    // With another size the whole new target is damage, even though this record holds no things.
    FrameRecord wider;
    wider.clear(kW + 1, kH);
    EXPECT_EQ(str(plat::sdl::damage(before, wider)), str({{0, 0, kW + 1, kH}}));
}

TEST(KeptFrame, RectanglesAreMergedDisjointAndBounded) {
    struct Case {
        const char* what;
        std::vector<SDL_Rect> in;
        // How many rectangles may be left. With three and a limit of 2, the pair 2 pixels apart
        // joins into one 22 wide.
        size_t most;
        std::vector<SDL_Rect> expect;
    };
    // A rectangle wholly outside the target is dropped, and 40x40 at 390,290 is cut to 10x10. One
    // of 400x210 covers 70% of the target and grows to the whole.
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {100, 100, 10, 10}}, 8, {{0, 0, 10, 10}, {100, 100, 10, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 8, {{0, 0, 15, 15}}},
        // Joining the first two makes a rectangle that overlaps the third: all three become one.
        {"a join that meets a third", {{0, 0, 10, 10}, {20, 0, 10, 10}, {5, 5, 20, 20}}, 8, {{0, 0, 30, 25}}},
        {"past the cap the nearest pair joins", {{0, 0, 10, 10}, {12, 0, 10, 10}, {300, 200, 10, 10}}, 2,
         {{0, 0, 22, 10}, {300, 200, 10, 10}}},
        {"off the target", {{-50, -50, 20, 20}, {390, 290, 40, 40}}, 8, {{390, 290, 10, 10}}},
        {"most of the target", {{0, 0, 400, 210}}, 8, {{0, 0, kW, kH}}},
    };
    for (auto& c : cases) EXPECT_EQ(str(plat::sdl::merge_rects(c.in, kW, kH, c.most)), str(c.expect)) << c.what;
}

// A frame of a few fills and copies (one stretched, one faded, one clipped) drawn whole on one canvas and
// repainted only where it changed on another that showed the frame before: the pixels must agree.
TEST(KeptFrame, RepaintingTheDamageGivesTheFullRedrawsPixels) {
    sdltest::Canvas kept(kW, kH), full(kW, kH);
    // A texture with a gradient, so that a stretch shows any rounding difference.
    plat::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    // Red grows with x and green with y at half alpha: x 3, y 2 gives 0x80302040. The pitch is in
    // bytes, hence the division by 4.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                0x80000000u | Uint32(x * 16) << 16 | Uint32(y * 16) << 8 | 0x40;
    // A texture belongs to the renderer that made it, so each canvas gets its own from the same
    // surface.
    plat::sdl::TexturePtr kept_tex(SDL_CreateTextureFromSurface(kept.renderer.get(), s.get()));
    plat::sdl::TexturePtr full_tex(SDL_CreateTextureFromSurface(full.renderer.get(), s.get()));
    ASSERT_TRUE(kept_tex && full_tex);

    // Between records for one canvas just the figure's x differs. Each thing has one command, so
    // ops()[1] is the stretched picture.
    auto record = [&](SDL_Texture* tex, float figure_x) {
        FrameRecord f;
        f.clear(kW, kH);
        f.begin(1, 0);
        f.fill({0, 0, kW, kH}, {240, 244, 250, 255}, SDL_BLENDMODE_NONE, nullptr);
        f.begin(2, 0);  // a stretched picture the moving figure passes over
        f.copy(tex, nullptr, 16, 16, {40.5f, 30.25f, 157.3f, 91.7f}, 255, SDL_BLENDMODE_BLEND, nullptr);
        f.begin(3, 0);  // the moving figure, faded
        f.copy(tex, nullptr, 16, 16, {figure_x, 60, 16, 16}, 160, SDL_BLENDMODE_BLEND, nullptr);
        f.begin(4, 0);  // a clipped, translucent fill over both
        SDL_Rect clip{60, 40, 100, 30};
        f.fill({20, 20, 300, 80}, {20, 30, 200, 90}, SDL_BLENDMODE_BLEND, &clip);
        return f;
    };
    FrameRecord first = record(kept_tex.get(), 30);
    // The kept canvas needs one whole picture first, as the later replays only patch it.
    plat::sdl::replay(kept.renderer.get(), first, {{0, 0, kW, kH}});
    for (float x : {45.5f, 61.f, 170.75f, 260.f}) {
        FrameRecord next = record(kept_tex.get(), x);
        auto rects = plat::sdl::damage(first, next);
        ASSERT_FALSE(rects.empty());
        // A repaint of nearly everything would match the full redraw without proving much. The
        // stretched picture itself takes about 12% of the target.
        EXPECT_LT(plat::sdl::covered_share(rects, kW, kH), 0.5) << "at " << x << ": " << str(rects);
        // The stretched picture is never cut by a rectangle's edge.
        if (x < 200) {
            // The picture ends near x 198, so the figure overlaps it at the first three positions
            // and is clear of it at 260.
            EXPECT_TRUE(holds(rects, next.ops()[1].area)) << str(rects);
        }
        plat::sdl::replay(kept.renderer.get(), next, rects);
        plat::sdl::replay(full.renderer.get(), record(full_tex.get(), x), {{0, 0, kW, kH}});
        // SDL may batch drawing commands, so both renderers are flushed before the surfaces'
        // pixels are read directly.
        SDL_RenderFlush(kept.renderer.get());
        SDL_RenderFlush(full.renderer.get());
        // Counts rows, not pixels. Each comparison covers the 1600 bytes of visible pixels and
        // leaves out any padding in the pitch.
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            differ += std::memcmp(static_cast<Uint8*>(kept.surface->pixels) + y * kept.surface->pitch,
                                  static_cast<Uint8*>(full.surface->pixels) + y * full.surface->pitch, kW * 4) != 0;
        EXPECT_EQ(differ, 0) << "rows differing with the figure at " << x;
        // The next damage must be measured from the frame the kept canvas now shows.
        first = std::move(next);
    }
}
