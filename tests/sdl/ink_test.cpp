#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/ink.h"
#include "platform/sdl/painter.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/layout_check.h"

namespace {

using plat::sdl::contrast;

SDL_Color rgb(unsigned hex) {
    return {static_cast<Uint8>(hex >> 16), static_cast<Uint8>(hex >> 8), static_cast<Uint8>(hex), 255};
}

// The hue in degrees of a colour that is not grey.
double hue(SDL_Color c) {
    double r = c.r, g = c.g, b = c.b, mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    double h = mx == r ? std::fmod((g - b) / d, 6.0) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
    return std::fmod(h * 60 + 360, 360);
}

::testing::AssertionResult same_hue(SDL_Color got, SDL_Color want) {
    if (std::abs(hue(got) - hue(want)) <= 2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "hue " << hue(got) << " of " << int(got.r) << "," << int(got.g) << ","
                                         << int(got.b) << " against " << hue(want);
}

// The sdl_ink fixture at 1280 x 720: one design unit is two thirds of a pixel, so size 30 is 20 px and 40 is 27.
struct Inky {
    test::Harness h{sdltest::options(1280, 720), sdltest::app()};
    Inky() { h.load("sdl_ink"); }
    std::map<std::string, test::InkReading> read(test::FrameReader& reader) {
        reader.read(h.runtime());
        std::map<std::string, test::InkReading> by_name;
        for (auto& k : reader.inks()) by_name[k.node->name] = k;
        return by_name;
    }
};

}  // namespace

TEST(Ink, ContrastAndTheShadeThatReachesIt) {
    EXPECT_NEAR(contrast(rgb(0xFFFFFF), rgb(0x000000)), 21, 1e-9);
    EXPECT_NEAR(contrast(rgb(0x777777), rgb(0xFFFFFF)), 4.48, 0.01);
    EXPECT_NEAR(contrast(rgb(0x00E8FF), rgb(0xFFFFFF)), 1.50, 0.01);
    // Large text starts at 24 px at 720 high, and at as much more as the screen is higher.
    EXPECT_EQ(plat::sdl::needed_contrast(23, 720), 4.5);
    EXPECT_EQ(plat::sdl::needed_contrast(24, 720), 3.0);
    EXPECT_EQ(plat::sdl::needed_contrast(35, 1080), 4.5);
    EXPECT_EQ(plat::sdl::needed_contrast(36, 1080), 3.0);

    enum Way { Kept, Darker, Lighter };
    struct Case {
        const char* what;
        unsigned wanted, ground;
        double ratio;
        Way way;
    };
    const Case cases[] = {
        {"near-black on white", 0x1F2630, 0xFFFFFF, 4.5, Kept},
        {"grey at the large ratio", 0x888888, 0xFFFFFF, 3.0, Kept},
        {"light cyan on white", 0x00E8FF, 0xFFFFFF, 4.5, Darker},
        {"light cyan on the canvas", 0x00E8FF, 0xF3F6FA, 4.5, Darker},
        {"grey caption on the pale band", 0x6B7D94, 0xE6ECF3, 4.5, Darker},
        {"magenta on dark slate", 0xFF00CC, 0x333B46, 4.5, Lighter},
        {"dark blue on black", 0x0010FF, 0x000000, 4.5, Lighter},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Color wanted = rgb(c.wanted), ground = rgb(c.ground);
        SDL_Color ink = plat::sdl::legible_ink(wanted, ground, c.ratio);
        double got = contrast(ink, ground);
        EXPECT_GE(got, c.ratio);
        if (c.way == Kept) {
            EXPECT_TRUE(ink.r == wanted.r && ink.g == wanted.g && ink.b == wanted.b) << "a legible colour is kept";
            continue;
        }
        EXPECT_TRUE(same_hue(ink, wanted));
        EXPECT_LT(got, c.ratio + 0.4) << "shaded by no more than the ratio asks";
        double lw = plat::sdl::luminance(wanted), li = plat::sdl::luminance(ink);
        EXPECT_TRUE(c.way == Darker ? li < lw : li > lw);
    }
    // Where no shade of the hue reaches the ratio, the furthest one does what it can.
    SDL_Color ink = plat::sdl::legible_ink(rgb(0x0010FF), rgb(0x767676), 7);
    EXPECT_TRUE(ink.r == 0 && ink.g == 0 && ink.b == 0);
}

// The painter draws every text in an ink of its object's hue that stands out from what lies under it, read
// on the drawn pixels; the objects keep the colours the layout gives them.
TEST(PainterInk, EveryTextStandsOutInItsObjectsHue) {
    Inky f;
    test::FrameReader reader, own(true);
    auto inks = f.read(reader), owns = f.read(own);
    auto items = reader.read(f.h.runtime());
    for (auto& fault : test::ink_faults(reader, items)) ADD_FAILURE() << fault.text;

    enum Way { Kept, Darker, Lighter };
    struct Case {
        const char* label;
        Way way;
    };
    const Case cases[] = {
        {"pale_on_white", Darker},
        {"pale_on_canvas", Darker},
        {"dark_on_white", Kept},
        {"grey_large", Kept},  // 3.5:1 is enough at 27 px
        {"grey_small", Darker},
        {"pink_on_slate", Lighter},
        {"white_on_pc", Darker},  // on the picture's cyan screen
        // Mostly on the dark block and partly on the light canvas: inked for the block.
        {"mostly_on_block", Lighter},
        {"checked_port", Darker},  // the caption of a toggle that cannot be used is read as well
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(inks.count(c.label) && owns.count(c.label));
        // Against the text drawn in its object's own colour, as a painter that did not choose would draw it.
        SDL_Color ink = inks[c.label].ink, wanted = owns[c.label].ink;
        double lw = plat::sdl::luminance(wanted), li = plat::sdl::luminance(ink);
        switch (c.way) {
            case Kept: EXPECT_TRUE(ink.r == wanted.r && ink.g == wanted.g && ink.b == wanted.b); break;
            case Darker: EXPECT_LT(li, lw); break;
            case Lighter: EXPECT_GT(li, lw); break;
        }
        if (wanted.r != wanted.g || wanted.g != wanted.b) EXPECT_TRUE(same_hue(ink, wanted));
    }
    EXPECT_FALSE(inks.count("pale_faded")) << "a fading text is not read";
    auto& pale = sdltest::scene(f.h).obj("pale_on_white").color;
    EXPECT_EQ(pale, (plat::Color{0, 0.91f, 1, 1})) << "the object keeps its colour";
}

// The ink is decided again only when the ground under a text changes: a steady frame renders nothing, and
// a text moving with its ground keeps its ink.
TEST(PainterInk, AChangedGroundInksATextAgainOnce) {
    Inky f;
    sdltest::Canvas canvas(1280, 720);
    plat::sdl::Painter p(canvas.renderer.get(), plat::sdl::FontLibrary::shared(), f.h.platform().log);
    plat::sdl::UiState ui;
    p.draw(f.h.runtime(), ui);
    int rendered = p.texts_rendered();
    for (int i = 0; i < 3; ++i) p.draw(f.h.runtime(), ui);
    EXPECT_EQ(p.texts_rendered(), rendered) << "steady frames";
    sdltest::scene(f.h).obj("sheet").translate(40, -30);
    p.draw(f.h.runtime(), ui);
    EXPECT_EQ(p.texts_rendered(), rendered) << "the panel moved with its texts";
    // The dark panel turns white: its magenta text, lightened there, is darkened instead, once.
    sdltest::scene(f.h).obj("slate").color = {1, 1, 1, 1};
    p.draw(f.h.runtime(), ui);
    EXPECT_EQ(p.texts_rendered(), rendered + 1);
    p.draw(f.h.runtime(), ui);
    EXPECT_EQ(p.texts_rendered(), rendered + 1);

    test::FrameReader reader;
    auto inks = f.read(reader);
    EXPECT_LT(plat::sdl::luminance(inks["pink_on_slate"].ink), plat::sdl::luminance(rgb(0xFF00CC)));
}

// The ink rule reads every text on the drawn pixels: drawn in their objects' own colours, the faint texts of
// the fixture are named with their contrast, the legible and the fading ones are not.
TEST(LayoutCheckInk, NamesEachTextTooFaintOnItsGround) {
    Inky f;
    test::FrameReader own(true);
    auto items = own.read(f.h.runtime());
    auto faults = test::ink_faults(own, items);
    struct Case {
        const char* label;
        const char* fault;  // a piece of its fault; empty: not named
    };
    const Case cases[] = {
        {"pale_on_white", "\"port: 80\" is drawn in #00E8FF on #FFFFFF, 1.50:1 where its size needs 4.50:1"},
        {"pale_on_canvas", "on #F3F6FA"},
        {"grey_small", "needs 4.50:1"},
        {"grey_large", ""},
        {"dark_on_white", ""},
        {"pale_faded", ""},
        {"pink_on_slate", "is drawn in #FF00CC on #333B46"},
        {"white_on_pc", "is drawn in #FFFFFF"},
        {"checked_port", "is drawn in #00E8FF on #F3F6FA"},
        {"white_under_sheet", ""},  // mostly under the white panel drawn after it, of its own colour
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> named;
        for (auto& fault : faults)
            if (fault.text.rfind(std::string(c.label) + " ", 0) == 0) named.push_back(fault.text);
        if (!*c.fault) {
            EXPECT_TRUE(named.empty()) << named.front();
            continue;
        }
        ASSERT_EQ(named.size(), 1u);
        EXPECT_NE(named[0].find(c.fault), std::string::npos) << named[0];
        EXPECT_EQ(faults[0].rule, "ink");
    }
    // With the painter choosing inks, the whole check finds none of them.
    auto all = test::layout_faults(f.h.runtime());
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](auto& s) { return s.find("is drawn in") != std::string::npos; }))
        << "with the painter's own inks";
}
