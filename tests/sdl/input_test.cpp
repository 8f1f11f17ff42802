#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/input.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

using plat::sdl::Box;

// Must equal the height of Rig's canvas, because the geometry functions work out a control's place
// from it.
constexpr float H = 540;

// The scene's objects, a painter drawing them offscreen and the input handler between the two.
struct Rig {
    // Members are built in this order and destroyed in reverse: the painter takes the canvas's
    // renderer and the harness's log, and the handler takes the runtime, the UI state and the
    // painter, so each must follow what it uses.
    test::Harness h{sdltest::options(), sdltest::app()};
    sdltest::Canvas canvas{1080, 540};
    plat::sdl::Painter painter{canvas.renderer.get(), plat::sdl::FontLibrary::shared(), h.platform().log};
    plat::sdl::UiState ui;
    plat::sdl::InputHandler input{h.runtime(), ui, painter};

    Rig() {
        h.load("sdl_controls");
        draw();
    }
    void draw() { painter.draw(h.runtime(), ui); }
    sdltest::Counting& scene() { return sdltest::scene(h); }
    template <class T> T& obj(const std::string& n) { return scene().get<T>(n); }

    // Redraws after the event, so that the next one meets a frame showing this one's effect.
    void send(const SDL_Event& e) {
        input.handle(e);
        draw();
    }
    void button(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        // The cast drops the fraction: a point at 45.5 is sent as 45.
        e.button.x = static_cast<Sint32>(x);
        e.button.y = static_cast<Sint32>(y);
        send(e);
    }
    void click(float x, float y) {
        move(x, y);
        button(SDL_MOUSEBUTTONDOWN, x, y);
        button(SDL_MOUSEBUTTONUP, x, y);
    }
    // Aims at the middle of the control's box even if the control can't take the click; the first
    // test does so with a disabled and an inactive button.
    void click(const std::string& name) {
        Box b = plat::sdl::box_of(scene().obj(name), H);
        click(b.x + b.w / 2, b.y + b.h / 2);
    }
    void move(float x, float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(x);
        e.motion.y = static_cast<Sint32>(y);
        send(e);
    }
    // No pointer position is set here, so a test first moves the pointer over what should scroll.
    void wheel(int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = dy;
        send(e);
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        send(e);
    }
    void text(Uint32 type, const char* s) {
        SDL_Event e{};
        e.type = type;
        // Typed and composed text lie in different members of the event union, each with its own
        // buffer size to cut the copy to.
        if (type == SDL_TEXTINPUT) SDL_strlcpy(e.text.text, s, sizeof e.text.text);
        else SDL_strlcpy(e.edit.text, s, sizeof e.edit.text);
        send(e);
    }
    // A handler that has not run counts 0. The parameter hides the harness h, which scene() still
    // reaches.
    int raised(const std::string& h) { return scene().raised[h]; }
};

}  // namespace

TEST(Input, AClickGoesToTheTopmostInteractableControl) {
    Rig r;
    r.click("over");  // "over" lies on top of "under" and comes later in the layout
    EXPECT_EQ(r.raised("Over"), 1);
    EXPECT_EQ(r.raised("Under"), 0);
    r.obj<plat::Button>("over").interactable = false;
    r.click("over");
    EXPECT_EQ(r.raised("Under"), 1);
    // Restored so that the next click tests inactivity alone.
    r.obj<plat::Button>("over").interactable = true;
    r.obj<plat::Button>("over").set_active(false);
    r.click("over");
    EXPECT_EQ(r.raised("Under"), 2);
    EXPECT_EQ(r.raised("Over"), 1);
    // Pressed on a button and released beside it: no click.
    Box b = plat::sdl::box_of(r.obj<plat::Button>("under"), H);
    r.button(SDL_MOUSEBUTTONDOWN, b.x + 5, b.y + 5);
    r.button(SDL_MOUSEBUTTONUP, b.x + b.w + 40, b.y + 5);
    EXPECT_EQ(r.raised("Under"), 2);
}

TEST(Input, DropDownListOpensSelectsScrollsAndClosesWithEscape) {
    Rig r;
    auto& pick = r.obj<plat::Dropdown>("pick");
    r.click("pick");
    ASSERT_TRUE(pick.open);
    auto g = plat::sdl::list_geometry(pick, H, r.ui.list_first["pick"]);
    ASSERT_EQ(g.rows, plat::sdl::kListRows);
    // The middle of the third row, index 2 counted from the first row shown.
    r.click(g.frame.x + 20, g.frame.y + g.row_h * 2.5f);
    EXPECT_FALSE(pick.open);
    EXPECT_EQ(pick.value(), g.first + 2);
    EXPECT_EQ(r.raised("Picked"), 1);

    r.click("pick");
    ASSERT_TRUE(pick.open);
    // Measured again, since the choice just made may change which row the list starts at.
    g = plat::sdl::list_geometry(pick, H, r.ui.list_first["pick"]);
    r.move(g.frame.x + 20, g.frame.y + 10);
    int first = g.first;
    r.wheel(-1);  // towards the end of the nine options
    // One notch moves one row, and the list stops where its last full page begins.
    EXPECT_EQ(plat::sdl::list_geometry(pick, H, r.ui.list_first["pick"]).first, std::min(first + 1, 9 - g.rows));
    r.key(SDLK_ESCAPE);
    EXPECT_FALSE(pick.open);
    EXPECT_EQ(r.raised("Picked"), 1);

    // A press beside an open list only closes it.
    r.click("pick");
    r.click("over");
    EXPECT_FALSE(pick.open);
    EXPECT_EQ(r.raised("Over"), 0);
}

TEST(Input, TypedAndComposedTextReachesTheFieldWhenTheEditEnds) {
    Rig r;
    auto& host = r.obj<plat::Input>("host");
    r.click("host");
    ASSERT_EQ(r.ui.focused, "host");
    r.text(SDL_TEXTINPUT, "dns.");
    r.text(SDL_TEXTEDITING, "にほん");  // an input method composing
    EXPECT_EQ(r.ui.composition, "にほん");
    r.text(SDL_TEXTINPUT, "日本");
    EXPECT_EQ(r.ui.composition, "");
    // Removes a whole character, not a byte: 本 takes three bytes in UTF-8.
    r.key(SDLK_BACKSPACE);
    EXPECT_EQ(host.text(), "") << "the model waits for the end of the edit";
    r.key(SDLK_RETURN);
    EXPECT_EQ(host.text(), "dns.日");
    EXPECT_EQ(r.raised("Typed"), 1);
    EXPECT_EQ(r.raised("Ended"), 1);
    EXPECT_EQ(r.ui.focused, "");

    // Escape drops an edit; a click elsewhere ends it.
    r.click("host");
    r.text(SDL_TEXTINPUT, "x");
    r.key(SDLK_ESCAPE);
    EXPECT_EQ(host.text(), "dns.日");
    r.click("host");
    r.text(SDL_TEXTINPUT, "!");
    r.click("under");
    EXPECT_EQ(host.text(), "dns.日!");
    // One for Return and one for the click on "under"; the edit dropped with Escape added none.
    EXPECT_EQ(r.raised("Ended"), 2);
}

TEST(Input, ScrollBarFollowsTheDragAndTheWheelOverItsText) {
    Rig r;
    std::string many;
    for (int i = 1; i <= 40; ++i) many += std::to_string(i) + ". a line of the log\n";
    r.obj<plat::Label>("log").set_text(many);
    // set_text() goes round send(), so the draw is called by hand before the painter is asked
    // which part it shows.
    r.draw();
    auto& bar = r.obj<plat::Scrollbar>("bar");
    auto g = plat::sdl::bar_geometry(bar, H, r.painter.shown_part(bar));
    ASSERT_LT(g.handle.h, g.track.h / 2) << "a long text gets a short handle";
    r.button(SDL_MOUSEBUTTONDOWN, g.track.x + g.track.w / 2, g.track.y + g.track.h - 1);
    EXPECT_FLOAT_EQ(bar.value(), 1);
    // Above the track with the button still held: the drag goes on and the value stops at 0.
    r.move(g.track.x + g.track.w / 2, g.track.y - 50);
    EXPECT_FLOAT_EQ(bar.value(), 0);
    r.button(SDL_MOUSEBUTTONUP, g.track.x, g.track.y);
    EXPECT_GE(r.raised("Scrolled"), 2);
    Box text = plat::sdl::box_of(r.obj<plat::Label>("log"), H);
    r.move(text.x + 10, text.y + 10);
    r.wheel(-2);
    EXPECT_GT(bar.value(), 0);
    EXPECT_LT(bar.value(), 1);
}

TEST(Input, StandInsTakeThePointerBeforeTheScene) {
    Rig r;
    auto& p = r.h.platform();
    auto ad = p.ads.create_full_screen("unit");
    ad->load({});
    p.ads.raise("loaded");
    r.h.frames(1);
    ad->show();
    // No draw follows show(): the move that begins click() redraws, so the press meets a frame
    // drawn with the ad up.
    r.click("over");
    EXPECT_EQ(r.raised("Over"), 0) << "the advertisement covers the app";
    Box close = plat::sdl::ad_close_box(1080, H, r.painter.unit());
    r.click(close.x + close.w / 2, close.y + close.h / 2);
    r.h.frames(1);
    EXPECT_EQ(ad->state, plat::FullScreenAd::State::Closed);

    auto web = p.create_web_view();
    web->margins = {0, 120, 0, 120};
    web->visible = true;
    web->load("https://help.example.com/netreel/us/se.html");
    r.h.frames(1);
    r.draw();
    Box open = plat::sdl::web_open_box(plat::sdl::web_box(*web, 1080, H), r.painter.unit());
    r.click(open.x + open.w / 2, open.y + open.h / 2);
    ASSERT_EQ(r.h.urls().opened.size(), 1u);
    EXPECT_EQ(r.h.urls().opened[0], "https://help.example.com/netreel/us/se.html");
}
