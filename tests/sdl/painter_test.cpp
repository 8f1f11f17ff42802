#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/painter.h"
#include "platform/sdl/snapshot.h"
#include "tests/sdl/sdl_fixture.h"

TEST(Painter, OnlyTextsThatChangedAreRenderedAgain) {
    test::Harness h(sdltest::options(), sdltest::app());
    h.load("sdl_controls");
    sdltest::Canvas canvas(1080, 540);
    plat::sdl::Painter p(canvas.renderer.get(), plat::sdl::FontLibrary::shared(), h.platform().log);
    plat::sdl::UiState ui;
    auto& log = sdltest::scene(h).get<plat::Label>("log");
    log.set_text("first line");
    p.draw(h.runtime(), ui);
    int rendered = p.texts_rendered();
    ASSERT_GT(rendered, 0);
    for (int i = 0; i < 3; ++i) p.draw(h.runtime(), ui);
    EXPECT_EQ(p.texts_rendered(), rendered) << "frames with nothing changed render no text";

    // Moving and fading keep the rendered text; text, size, colour and box each make a new one.
    log.translate(30, 0);
    log.color.a = 0.5f;
    p.draw(h.runtime(), ui);
    EXPECT_EQ(p.texts_rendered(), rendered);
    log.set_text("second line");
    p.draw(h.runtime(), ui);
    log.set_font_size(30);
    p.draw(h.runtime(), ui);
    log.color = {0.8f, 0.1f, 0.1f, 0.5f};
    p.draw(h.runtime(), ui);
    log.w += 10;
    p.draw(h.runtime(), ui);
    EXPECT_EQ(p.texts_rendered(), rendered + 4);

    // Another language picks other faces: every text is set again, once.
    h.platform().text_language = "ja";
    p.draw(h.runtime(), ui);
    int after = p.texts_rendered();
    EXPECT_EQ(after, rendered + 4 + rendered);
    p.draw(h.runtime(), ui);
    EXPECT_EQ(p.texts_rendered(), after);
}

TEST(Painter, TheFrameSignatureChangesWithEverythingDrawn) {
    test::Harness h(sdltest::options(), sdltest::app());
    h.load("sdl_controls");
    plat::sdl::UiState ui;
    auto& s = sdltest::scene(h);
    auto sig = [&] { return plat::sdl::frame_signature(h.runtime(), ui); };
    uint64_t before = sig();
    h.frames(2);
    EXPECT_EQ(sig(), before) << "frames that change nothing keep the signature";
    std::shared_ptr<plat::Banner> banner;  // the ads service holds its banner weakly
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"text", [&] { s.get<plat::Label>("log").set_text("new"); }},
        {"move", [&] { s.obj("over").translate(0.25f, 0); }},
        {"colour", [&] { s.obj("under").color.a = 0.99f; }},
        {"hide", [&] { s.obj("host").set_active(false); }},
        {"value", [&] { s.get<plat::Scrollbar>("bar").set_value(0.5f); }},
        {"open list", [&] { s.get<plat::Dropdown>("pick").open = true; }},
        {"edit", [&] { ui.edit_text = "x"; }},
        {"language", [&] { h.platform().text_language = "ar"; }},
        {"banner", [&] { (banner = h.platform().ads.create_banner("u"))->show(); }},
    };
    for (auto& [what, change] : changes) {
        uint64_t was = sig();
        change();
        EXPECT_NE(sig(), was) << what;
    }
}

// What the painter keeps from one frame to the next (texts, pictures, texts made opaque on their panel)
// draws the same picture as a first frame: lesson states with panels open, in three scripts.
TEST(Painter, AFrameDrawnAgainIsTheFirstPixelForPixel) {
    struct State {
        int agenda;
        const char* scene;
        std::vector<const char*> clicks;
    };
    const State states[] = {
        {7, "lanO", {}},                                  // the explanation open
        {7, "lanO", {"consign", "exposure"}},             // the contents panel
        {8, "ipO", {}},                                   // a long explanation over the stage
        {2, "letterO", {"consign", "carry_out", "log"}},  // a run with the log panel
    };
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto& st : states) {
            SCOPED_TRACE(std::string(st.scene) + " " + locale + " after " + std::to_string(st.clicks.size()) + " clicks");
            test::Options o;
            o.width = 1280;
            o.height = 720;
            o.locale = locale;
            test::Harness h(o);
            h.launch(st.agenda, st.scene);
            h.frames(30);
            for (const char* c : st.clicks) h.click(c), h.frames(5);
            auto frame = [&](int n) {
                sdltest::Canvas canvas(1280, 720);
                sdltest::draw_frames(h, canvas, n);
                auto* px = static_cast<const Uint8*>(canvas.surface->pixels);
                return std::vector<Uint8>(px, px + canvas.surface->h * canvas.surface->pitch);
            };
            std::vector<Uint8> first = frame(1), third = frame(3);
            size_t differ = 0;
            for (size_t i = 0; i < first.size(); i += 4) differ += std::memcmp(&first[i], &third[i], 4) != 0;
            EXPECT_EQ(differ, 0u) << "pixels differ between the first and the third frame";
        }
}

// A text that does not fit wraps first and shrinks only then, as far as the floor (three quarters of its
// size, 12 px at 720 high scaled with the window) where that is enough; one that fits nowhere is set smaller
// still, a fault the layout check names. A row is drawn at the size its tightest text needs. The probe
// answers the size each label was drawn at.
TEST(Painter, FitsByWrappingThenShrinksNoFurtherThanTheFloor) {
    plat::Driver::draw = plat::sdl::draw_unseen;
    struct Case {
        int w, h;
        const char* label;
        int least, most;  // the size it is drawn at lies in [least, most]
    };
    const Case cases[] = {
        {2160, 1080, "wraps", 30, 30},      // two lines fit its box: not shrunk
        {2160, 1080, "squeezed", 12, 22},   // fits nowhere at the floor, three quarters of 30
        {2160, 1080, "key_b", 23, 29},      // a word wider than its box: shrunk
        {2160, 1080, "key_a", 30, 30},      // its neighbour shrank, but they form no declared row
        {2160, 1080, "tiny", 14, 14},       // asked below the floor: drawn as asked, for the check to name
        {1280, 720, "key_b", 14, 17},       // 18 px at 720 high in the wide class: down to its three quarters
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + " " + c.label);
        test::Harness h(sdltest::options(c.w, c.h), sdltest::app());
        h.load("sdl_type");
        int shown = std::stoi(h.get(std::string(c.label) + ".shown_size"));
        EXPECT_GE(shown, c.least);
        EXPECT_LE(shown, c.most);
        if (std::string(c.label) == "key_b") {
            EXPECT_EQ(h.get("row_a.shown_size"), std::to_string(shown)) << "a row takes its tightest text's size";
        }
    }
    plat::Driver::draw = nullptr;
}
