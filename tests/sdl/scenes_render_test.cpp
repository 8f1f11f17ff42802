#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "platform/sdl/handles.h"
#include "platform/sdl/snapshot.h"
#include "tests/support/harness.h"
#include "tests/support/layout_check.h"

namespace {

// Distinct colours in a coarse grid of the picture: a blank or failed drawing has one or two.
size_t colours_seen(const std::string& file) {
    plat::sdl::SurfacePtr raw(IMG_Load(file.c_str()));
    if (!raw) return 0;
    plat::sdl::SurfacePtr s(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    std::set<Uint32> seen;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) seen.insert(px[y * (s->pitch / 4) + x] & 0xF0F0F0);
    return seen.size();
}

// Every scene the app registers, so a lesson added later is drawn and checked without editing this file.
std::vector<std::string> registered_scenes() {
    test::Harness h;
    return h.runtime().scene_names();
}

// Scenes whose layout check is still failing, with the owner told in the claims file; the owner removes
// the scene from here with the fix.
const std::set<std::string> kLayoutPending = {};

class EveryScene : public testing::TestWithParam<std::string> {};

}  // namespace

// Every scene in every screen class builds from its layout, runs a moment and draws a real picture
// whose layout is clean.
TEST_P(EveryScene, DrawsACleanPictureInEveryClass) {
    struct Size {
        int w, h;
        const char* suffix;
    };
    const Size sizes[] = {{2160, 1080, ""}, {1440, 1080, "T"}, {1920, 1080, "O"}};
    const std::string base = GetParam();
    for (const char* locale : {"en_US.UTF-8", "ar_EG.UTF-8", "ja_JP.UTF-8"})
        for (auto& sz : sizes) {
            std::string name = base + sz.suffix;
            SCOPED_TRACE(name + " " + locale);
            test::Options o;
            o.width = sz.w;
            o.height = sz.h;
            o.locale = locale;
            test::Harness h(o);
            h.load(name);
            ASSERT_EQ(h.scene(), name);
            h.frames(3);
            auto file = (std::filesystem::temp_directory_path() /
                         ("netreel-scene-" + std::to_string(::getpid()) + ".png")).string();
            std::string err;
            ASSERT_TRUE(plat::sdl::snapshot_png(h.runtime(), file, err)) << err;
            EXPECT_GT(colours_seen(file), 8u);
            std::filesystem::remove(file);
            if (!kLayoutPending.count(base)) EXPECT_LAYOUT_CLEAN(h, "after loading");
        }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, testing::ValuesIn(registered_scenes()),
                         [](const auto& info) { return info.param; });
