#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/texts.h"
#include "tests/support/asset_copy.h"
#include "tests/support/harness.h"
#ifdef NETREEL_HAVE_SDL
#include "platform/sdl/painter.h"
#include "platform/sdl/window.h"
#include "tests/sdl/sdl_fixture.h"
#endif

namespace fs = std::filesystem;
using test::AssetCopy;

TEST(Assets, MissingOrDamagedFilesAreReportedWithPathAndReason) {
    struct Case {
        const char* what;
        std::function<void(const AssetCopy&)> damage;
        std::string locale;
        std::string fault;  // with {A} for the asset folder; a case ending in "..." matches the start only
        bool title_shown;
    };
    const Case cases[] = {
        {"no asset folder", [](const AssetCopy& a) { fs::remove_all(a.dir()); }, "en_US.UTF-8",
         "asset folder {A}: No such file or directory", false},
        {"no settings", [](const AssetCopy& a) { fs::remove(a.dir() / "settings.json"); }, "en_US.UTF-8",
         "{A}/settings.json: cannot read the settings: No such file or directory", true},
        {"no title layout", [](const AssetCopy& a) { fs::remove(a.dir() / "layouts/set_about.json"); }, "en_US.UTF-8",
         "cannot load scene set_about: {A}/layouts/set_about.json: cannot read the layout file: No such file or "
         "directory",
         false},
        {"damaged title layout", [](const AssetCopy& a) { a.write("layouts/set_about.json", "{\"objects\": [{"); },
         "en_US.UTF-8", "cannot load scene set_about: {A}/layouts/set_about.json: the layout is damaged: ...", false},
        {"layout folder is a file",
         [](const AssetCopy& a) {
             fs::remove_all(a.dir() / "layouts");
             a.write("layouts", "");
         },
         "en_US.UTF-8",
         "cannot load scene set_about: {A}/layouts/set_about.json: cannot read the layout file: Not a directory",
         false},
        {"no English title texts", [](const AssetCopy& a) { fs::remove(a.dir() / "texts/us/set_about.json"); },
         "en_US.UTF-8", "{A}/texts/us/set_about.json: cannot read the text catalogue: No such file or directory",
         true},
        {"damaged Japanese shared texts", [](const AssetCopy& a) { a.write("texts/ja/prior.json", "[\"a\","); },
         "ja_JP.UTF-8", "{A}/texts/ja/prior.json: the text catalogue is damaged: ...", true},
        {"missing picture", [](const AssetCopy& a) { fs::remove(a.dir() / "pictures/icon_help.svg"); },
         "en_US.UTF-8", "picture icon_help: cannot read {A}/pictures/icon_help.svg: No such file or directory", true},
        {"English key missing", [](const AssetCopy& a) { a.drop_key("texts/us/set_about.json", "us2"); },
         "en_US.UTF-8", "{A}/texts/us/set_about.json: no text under the key us2", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        AssetCopy a;
        c.damage(a);
        test::Options o;
        o.asset_dir = a.dir().string();
        o.locale = c.locale;
        test::Harness h(o);
        h.expect_faults = true;  // a scene without its texts may fail at its start; the boundary catches that
        h.boot();
        h.load("set_about");  // met a second time, said once
        std::string want = c.fault;
        want.replace(want.find("{A}"), 3, a.dir().string());
        bool prefix = want.size() > 3 && want.compare(want.size() - 3, 3, "...") == 0;
        if (prefix) want.resize(want.size() - 3);
        auto matches = [&](const std::string& l) { return prefix ? l.rfind(want, 0) == 0 : l == want; };
        const auto& faults = h.platform().log.asset_faults();
        EXPECT_EQ(std::count_if(faults.begin(), faults.end(), matches), 1) << ::testing::PrintToString(faults);
        EXPECT_EQ(std::count_if(h.log().begin(), h.log().end(), matches), 1);
        EXPECT_EQ(h.scene() == "set_about", c.title_shown);
#ifdef NETREEL_HAVE_SDL
        auto lines = plat::sdl::error_screen_lines(h.platform(), h.runtime().root() != nullptr);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), matches));
        EXPECT_EQ(lines.back().rfind(c.title_shown ? "Click or press a key" : "Close the window", 0), 0u);
#endif
    }
}

// A settings file of the wrong shape says what is wrong with which value; the built-in values stay, so the
// help viewer opens an absolute address and the lessons quote their example names.
TEST(Assets, UnusableSettingsAreNamedAndTheBuiltInOnesStay) {
    struct Case {
        const char* what;
        std::string body;  // "" for a file of 30 MB
        std::string fault;  // after "{A}/settings.json: "
        const char* key;  // the value that keeps its built-in form; nullptr when the whole file does
    };
    const std::string huge(60000, 'w');
    const Case cases[] = {
        {"not an object", "[\"www.example.co.jp\"]",
         "the settings are array, not an object of names and texts; the built-in settings are used", nullptr},
        {"a number for a host", "{\"web_host\": 7, \"file_host\": \"ftp.example.org\"}",
         "setting web_host is number, not a text; its built-in value is kept", "web_host"},
        {"an object for the help site", "{\"help_base\": {\"url\": \"x\"}}",
         "setting help_base is object, not a text; its built-in value is kept", "help_base"},
        {"a relative help site", "{\"help_base\": \"help/\"}",
         "setting help_base is not an http or https address: 'help/'; its built-in value is kept", "help_base"},
        {"a host of 60 000 letters", "{\"web_host\": \"" + huge + "\"}",
         "setting web_host is 60000 bytes long, more than 255; its built-in value is kept", "web_host"},
        {"a file of 30 MB", "", "the settings file is larger than 64 KiB; the built-in settings are used", nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        AssetCopy a;
        if (c.body.empty()) {
            std::ofstream out(a.dir() / "settings.json");
            out << "{\"web_host\": \"";
            const std::string block(1 << 20, 'w');
            for (int i = 0; i < 30; ++i) out << block;
            out << "\"}";
        } else {
            a.write("settings.json", c.body);
        }
        test::Options o;
        o.asset_dir = a.dir().string();
        test::Harness h(o);
        h.expect_faults = true;
        h.boot();
        const std::string want = (a.dir() / "settings.json").string() + ": " + c.fault;
        EXPECT_EQ(h.platform().log.asset_faults(), std::vector<std::string>{want});
#ifdef NETREEL_HAVE_SDL
        auto lines = plat::sdl::error_screen_lines(h.platform(), true);
        EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end());
#endif
        for (auto& [key, value] : plat::built_in_settings())
            if (!c.key || key == c.key) {
                EXPECT_EQ(h.platform().settings.at(key), value) << key;
            }
        // The file's other values are still read.
        if (c.what == std::string("a number for a host")) {
            EXPECT_EQ(h.platform().settings.at("file_host"), "ftp.example.org");
        }
        h.set("predecessor", "at_large");
        h.load("renouned");
        EXPECT_EQ(h.field("page"), "https://help.example.com/netreel/us/at.html");
        h.launch(1, "at_large");
        EXPECT_NE(h.get("stipulate.text"), "");
        EXPECT_EQ(h.faults(), std::vector<std::string>{});
    }
}

// The built-in settings are the shipped file's, so a damaged file changes nothing a lesson shows.
TEST(Assets, TheBuiltInSettingsAreTheShippedOnes) {
    nlohmann::json shipped;
    std::ifstream(fs::path(plat::default_asset_dir()) / "settings.json") >> shipped;
    const auto values = shipped.get<std::map<std::string, std::string>>();
    EXPECT_EQ(values, plat::built_in_settings());
}

// A layout value of the wrong kind, or far outside what a screen can show, is refused with the file, the
// object and the field named; the scene is not built from it.
TEST(Assets, ALayoutValueOfTheWrongKindOrSizeNamesItsObjectAndField) {
    struct Case {
        const char* what;
        const char* object;
        const char* field;
        nlohmann::json value;
        std::string fault;  // after "{file}: object {object}: "
    };
    const Case cases[] = {
        {"a text for a size", "la1", "size", "big", "field size must be a number, not string"},
        {"a negative size", "la1", "size", -5, "field size is -5, not within 1..400"},
        {"a width of a billion", "la1", "w", 1e9, "field w is 1e+09, not within 0..20000"},
        {"a place far off the canvas", "affirm", "x", -3e7, "field x is -3e+07, not within -20000..20000"},
        {"a colour of texts", "icon_help", "color", {"red", 0, 0, 1}, "colour must be [r, g, b, a] of numbers, not string"},
        {"a list of numbers for options", "option", "options", {1, 2}, "field options must be a list of texts; entry 0 is number"},
        {"a number for a handler", "affirm", "handler", 3, "field handler must be a text, not number"},
        {"a text for active", "la2", "active", "yes", "field active must be true or false, not string"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        AssetCopy a;
        a.set_field("set_about.json", c.object, c.field, c.value);
        test::Options o;
        o.asset_dir = a.dir().string();
        test::Harness h(o);
        h.boot();
        const std::string want = "cannot load scene set_about: " + (a.dir() / "layouts/set_about.json").string() +
                                 ": object " + c.object + ": " + c.fault;
        EXPECT_EQ(h.platform().log.asset_faults(), std::vector<std::string>{want});
        EXPECT_EQ(h.scene(), "");
#ifdef NETREEL_HAVE_SDL
        auto lines = plat::sdl::error_screen_lines(h.platform(), false);
        EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end());
#endif
    }
}

// A title whose layout cannot be read in full shows lists that never got their choices; its Execute then
// launches as asked but keeps the stored language and speed instead of writing the lists' first places.
TEST(Assets, ATitleWithoutItsListsKeepsTheStoredLanguageAndSpeed) {
    AssetCopy a;
    a.drop_object("set_about.json", "bulletin");  // its set-up stops before it fills the lists
    std::string t = (fs::temp_directory_path() / "netreel-prefs-XXXXXX").string();
    const fs::path prefs = mkdtemp(t.data());
    std::ofstream(prefs / "prefs") << "times=3\ntongue=3\nknot=60\nend\n";
    {
        test::Options o = test::sized();
        o.asset_dir = a.dir().string();
        o.prefs_dir = prefs.string();
        test::Harness h(o);
        h.expect_faults = true;  // the title's set-up fails on the missing object
        h.boot();
        ASSERT_EQ(h.scene(), "set_about");
        EXPECT_EQ(h.get("linguistic.options"), "");
        h.call("Turn_up");
        h.call("Act_up_to");
        EXPECT_NE(h.scene(), "set_about");
        EXPECT_EQ(h.pref("tongue"), 3);
        EXPECT_EQ(h.pref("knot"), 60);
        EXPECT_EQ(h.field("scrape"), "ja");
    }
    fs::remove_all(prefs);
}

TEST(Assets, IntactAssetsRaiseNoFault) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"}) {
        test::Options o;
        o.locale = locale;
        test::Harness h(o);
        h.boot();
        // Every scene, including lessons whose texts exist in English only so far.
        for (const auto& name : h.runtime().scene_names()) {
            h.load(name);
            h.frames(1);
            EXPECT_EQ(h.platform().log.asset_faults(), std::vector<std::string>{}) << locale << " " << name;
        }
    }
}

#ifdef NETREEL_HAVE_SDL
TEST(Assets, TheErrorScreenShowsTheFaultInWords) {
    test::Options o;
    o.asset_dir = "/nonexistent-netreel-assets";
    test::Harness h(o);
    h.boot();
    auto lines = plat::sdl::error_screen_lines(h.platform(), false);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "asset folder /nonexistent-netreel-assets: No such file or directory");
    EXPECT_EQ(lines[lines.size() - 2], "Asset folder: /nonexistent-netreel-assets");

    // Drawn with nothing from the asset folder: the text is there, dark on the light ground.
    const int w = 960, h_px = 540;
    plat::sdl::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h_px, 32, SDL_PIXELFORMAT_ARGB8888));
    plat::sdl::RendererPtr r(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(r);
    plat::sdl::draw_error_screen(r.get(), plat::sdl::FontLibrary::shared(), lines);
    SDL_RenderFlush(r.get());
    int dark = 0, rows_with_ink = 0;
    for (int y = 0; y < h_px; ++y) {
        bool ink = false;
        for (int x = 0; x < w; ++x) {
            Uint8 cr, cg, cb;
            SDL_GetRGB(static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x], target->format, &cr, &cg,
                       &cb);
            if (cr + cg + cb < 300) ++dark, ink = true;
        }
        rows_with_ink += ink;
    }
    EXPECT_GT(dark, 2000);
    EXPECT_GT(rows_with_ink, 60);  // several lines of text, not one stray mark
}
#endif

#ifdef NETREEL_HAVE_SDL
// A picture that is there but cannot be drawn is found only when the window draws it.
TEST(Assets, ADamagedPictureIsReportedWhenDrawn) {
    AssetCopy a;
    a.write("pictures/icon_help.svg", "<svg");
    test::Options o = sdltest::options();
    o.asset_dir = a.dir().string();
    test::Harness h(o);
    h.expect_faults = true;
    h.boot();
    ASSERT_EQ(h.scene(), "set_about");
    sdltest::Canvas canvas(1080, 540);
    plat::sdl::Painter p(canvas.renderer.get(), plat::sdl::FontLibrary::shared(), h.platform().log);
    plat::sdl::UiState ui;
    p.draw(h.runtime(), ui);
    p.draw(h.runtime(), ui);
    const auto& faults = h.platform().log.asset_faults();
    auto damaged = [](const std::string& l) { return l.rfind("picture icon_help: the picture is damaged: ", 0) == 0; };
    EXPECT_EQ(std::count_if(faults.begin(), faults.end(), damaged), 1) << ::testing::PrintToString(faults);
    auto lines = plat::sdl::error_screen_lines(h.platform(), true);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), damaged));
}
#endif

#ifdef NETREEL_HAVE_SDL
// A damaged picture found while the window draws a running lesson: the error screen comes up at once, the
// lesson waits behind it, a click that came before the screen was shown is not taken for one on it, and the
// first click on the screen gives the lesson back.
TEST(Assets, TheWindowShowsADamagedPictureFoundWhileDrawingAndGoesOn) {
    AssetCopy a;
    a.write("pictures/icon_help.svg", "<svg");
    test::Options o = sdltest::options();
    o.asset_dir = a.dir().string();
    test::Harness h(o);
    h.launch(11, "tcp");
    h.click("consign");
    h.click("forgive");
    ASSERT_EQ(h.field("enabled"), "true");
    sdltest::Canvas canvas(1080, 540);
    plat::sdl::WindowLoop loop(h.runtime(), canvas.renderer.get());
    // The whole picture: the error screen shares the lessons' ground colour, not their picture.
    auto picture = [&] {
        canvas.at(0, 0);
        const auto* px = static_cast<const Uint8*>(canvas.surface->pixels);
        return std::string(px, px + canvas.surface->pitch * canvas.surface->h);
    };
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 2;
    click.button.y = 2;

    ASSERT_TRUE(loop.busy());
    loop.step();  // the lesson's frame, drawn: the picture is found damaged
    const std::string lesson = picture();
    ASSERT_TRUE(loop.error_up());
    EXPECT_FALSE(loop.stepping());
    loop.event(click);  // before the screen is shown: not a click on it
    EXPECT_TRUE(loop.error_up());
    EXPECT_TRUE(loop.busy()) << "the error screen is owed to the user";
    const std::string t = h.field("t");
    loop.step();
    const std::string error_screen = picture();
    EXPECT_NE(error_screen, lesson);
    EXPECT_EQ(h.field("t"), t);  // the lesson waits behind the screen
    EXPECT_FALSE(loop.busy());   // shown: nothing to do until the user acts

    loop.event(click);
    EXPECT_FALSE(loop.error_up());
    EXPECT_TRUE(loop.stepping());
    loop.step();
    EXPECT_EQ(h.field("t"), std::to_string(std::stoi(t) + 1));
    EXPECT_NE(picture(), error_screen);
}
#endif
