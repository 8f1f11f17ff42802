/*
 * Rasterizes the SVG pictures of the asset directory and checks the pixels that come out, and
 * checks that layout files name only pictures that exist. The pixel tests share one path: a
 * picture's name becomes a file path, the file's bytes go to the SVG rasterizer at a requested
 * size, and single pixels of the resulting surface are read back. The layout test draws nothing;
 * it walks the parsed JSON and looks for files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/sdl/pictures.h"

namespace {

namespace fs = std::filesystem;

fs::path pictures() { return fs::path(NETREEL_ASSET_DIR) / "pictures"; }

// A file that can't be opened gives an empty string, not an error.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Expects 4 bytes per pixel and a point inside the surface. Rows are stepped by pitch, which may
// be larger than w * 4.
SDL_Color pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A failure is recorded here without ending the test, and null is returned, so callers must check
// before reading pixels.
plat::sdl::SurfacePtr raster(const std::string& name, int w, int h) {
    std::string err;
    auto s = plat::sdl::rasterize_svg(read(pictures() / (name + ".svg")), w, h, err);
    EXPECT_TRUE(s) << name << ": " << err;
    return s;
}

}  // namespace

TEST(Pictures, EverySvgLoadsAndIsNotBlank) {
    int seen = 0;
    for (auto& f : fs::directory_iterator(pictures())) {
        if (f.path().extension() != ".svg") continue;
        ++seen;
        std::string name = f.path().stem().string();
        SCOPED_TRACE(name);
        auto s = raster(name, 64, 64);
        if (!s) continue;
        ASSERT_EQ(s->w, 64);
        ASSERT_EQ(s->h, 64);
        int opaque = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (pixel(s.get(), x, y).a > 128) ++opaque;
        // Integer division makes the limit 81, so at least 82 of the 4096 pixels must be more than
        // half opaque.
        EXPECT_GT(opaque, 64 * 64 / 50) << "almost nothing drawn";
    }
    // Without this, a directory holding no SVG would pass with nothing checked.
    EXPECT_GT(seen, 0);
}

TEST(Pictures, EveryPictureALayoutNamesExists) {
    for (auto& f : fs::directory_iterator(fs::path(NETREEL_ASSET_DIR) / "layouts")) {
        std::ifstream in(f.path());
        // With exceptions turned off, malformed JSON comes back as a discarded value, which the
        // next line reports with the file's path.
        auto doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << f.path();
        // A std::function because the lambda calls itself by name, which an auto variable would
        // not allow.
        std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& j) {
            if (j.is_object()) {
                if (j.contains("sprite") && j["sprite"].is_string() && !j["sprite"].get<std::string>().empty()) {
                    EXPECT_TRUE(fs::exists(pictures() / (j["sprite"].get<std::string>() + ".svg")))
                        << f.path().filename() << " names the picture " << j["sprite"];
                }
                for (auto& [k, v] : j.items()) visit(v);
            } else if (j.is_array()) {
                for (auto& v : j) visit(v);
            }
        };
        visit(doc);
    }
}

struct TintCase {
    std::string name;
    int x, y;  // a point of the fill, in view-box units
};

TEST(Pictures, TintablePicturesAreWhiteWhereTheTintShows) {
    // Code multiplies these by a colour; a grey or coloured fill would give the wrong tint.
    const TintCase cases[] = {
        {"square", 64, 64},  {"packet", 80, 64},  {"packet0", 40, 64}, {"packet1", 66, 70}, {"balloon", 64, 64},
        {"panel", 64, 64},   {"button", 64, 64},  {"marker", 40, 64},  {"balloon_tail_down", 64, 20},
        {"balloon_tail_left", 100, 64}, {"balloon_tail_right", 28, 64},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The points index this raster directly, so another size here would need them scaled.
        auto s = raster(c.name, 128, 128);
        if (!s) continue;
        SDL_Color p = pixel(s.get(), c.x, c.y);
        EXPECT_EQ(p.a, 255);
        // Taking the lowest channel makes a tinge in any one of them fail.
        EXPECT_GE(std::min({p.r, p.g, p.b}), 250) << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
}

TEST(Pictures, StretchedToTheBoxTheyAreDrawnIn) {
    // A wide box gets a wide raster: nanosvg would otherwise keep the square proportions.
    auto s = raster("square", 200, 50);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 200);
    EXPECT_EQ(s->h, 50);
    // A square drawing kept at 50 px, whether at the left (0 to 50) or centred (75 to 125), would
    // leave x = 175 transparent.
    EXPECT_GT(pixel(s.get(), 175, 25).a, 200) << "the right part stays empty";
    std::string err;
    // Input with no svg element must give null and also fill in the message.
    EXPECT_FALSE(plat::sdl::rasterize_svg("<html></html>", 10, 10, err));
    EXPECT_FALSE(err.empty());
}
