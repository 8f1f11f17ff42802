/*
 * Runs small scenes of its own through the harness to test how scenes are loaded, how controls
 * raise events and how layouts are placed. test_app registers the scenes by name, and their
 * layouts come from the test data folder. A test builds a harness with a screen size, boots into
 * alpha, then acts by clicks, loads or direct calls on nodes and reads the result back as text or
 * from the counters in Alpha.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime.h"
#include "tests/support/harness.h"

namespace {

// Kept outside Relay because the scene object is replaced before a test could read a member of it.
// It lasts for the whole process, so a test must reset it first.
int relay_starts = 0;

struct Alpha : plat::Scene {
    int flips = 0, picks = 0, frames = 0;
    Alpha(plat::Runtime& rt, plat::Node& root) : Scene(rt, root) {
        on("Boom", [] { throw std::out_of_range("index 7 past the end"); });
        // The label is written after the load request on purpose: that only works if the old scene
        // and its nodes live until the handler returns.
        on("Go", [this] {
            runtime().load("relay");
            get<plat::Label>("note").set_text("still here");
        });
        on("Flip", [this] { ++flips; });
        on("Picked", [this] { ++picks; });
        // Reads the counter at the moment the field is asked for, not when the scene is built.
        fields["frames"] = {[this] { return std::to_string(frames); }, nullptr};
    }
    void frame() override { ++frames; }
};

struct Relay : plat::Scene {
    // Asking for alpha during construction leaves a newer request waiting before start could be
    // called.
    Relay(plat::Runtime& rt, plat::Node& root) : Scene(rt, root) { rt.load("alpha"); }
    void start() override { ++relay_starts; }
};

struct Plain : plat::Scene {
    using Scene::Scene;
};

const plat::AppDefinition& test_app() {
    static const plat::AppDefinition app{
        [](plat::Runtime& rt) {
            rt.register_scene("alpha", [](auto& r, auto& n) { return std::make_unique<Alpha>(r, n); });
            rt.register_scene("relay", [](auto& r, auto& n) { return std::make_unique<Relay>(r, n); });
            // The last two names share the plain scene class because only their layouts matter:
            // each holds an error that must be reported.
            rt.register_scene("twice", [](auto& r, auto& n) { return std::make_unique<Plain>(r, n); });
            rt.register_scene("unbound", [](auto& r, auto& n) { return std::make_unique<Plain>(r, n); });
        },
        "alpha",
        nullptr,
    };
    return app;
}

test::Options test_options(int w = 2160, int h = 1080) {
    test::Options o;
    o.asset_dir = NETREEL_TEST_DATA;
    o.width = w;
    o.height = h;
    return o;
}

// The cast throws std::bad_cast if the current scene is not an Alpha. The reference belongs to
// that scene, so fetch it again after a load.
Alpha& alpha(test::Harness& h) { return dynamic_cast<Alpha&>(*h.runtime().scene()); }

}  // namespace

TEST(Runtime, LoadIsDeferredAndAReplacedSceneNeverStarts) {
    test::Harness h(test_options(), test_app());
    h.boot();
    relay_starts = 0;
    // Go asks for "relay" and then writes a label: the handler finishes in the old scene.
    ASSERT_TRUE(h.click("go"));
    // relay's creation asked for alpha again, so relay never started and alpha is back, fresh.
    EXPECT_EQ(relay_starts, 0);
    EXPECT_EQ(h.scene(), "alpha");
    // "still here" went to the label of the replaced scene; the new one shows its own text.
    EXPECT_EQ(h.get("note.text"), "ready");
}

TEST(Runtime, FaultInAHandlerIsLoggedAndTheAppGoesOn) {
    test::Harness h(test_options(), test_app());
    h.expect_faults = true;
    h.boot();
    ASSERT_TRUE(h.click("boom"));
    ASSERT_EQ(h.faults().size(), 1u);
    EXPECT_NE(h.faults()[0].find("index 7 past the end"), std::string::npos);
    h.frames(3);
    // Exactly 3 also shows that neither booting nor the failed click ran a frame.
    EXPECT_EQ(h.field("frames"), "3");
}

TEST(Runtime, UnknownSceneIsLoggedAndTheCurrentStays) {
    test::Harness h(test_options(), test_app());
    h.boot();
    h.runtime().load("nowhereT");
    // Loads are deferred, so the request has to be carried out before its outcome can be checked.
    h.runtime().settle();
    EXPECT_EQ(h.scene(), "alpha");
    EXPECT_TRUE(h.logged("scene nowhereT does not exist; alpha stays"));
}

TEST(Runtime, LayoutErrorsNameFileAndObject) {
    test::Harness h(test_options(), test_app());
    h.boot();
    h.load("twice");
    h.load("unbound");
    EXPECT_EQ(h.scene(), "alpha");
    // Matches part of a log line, so whatever precedes the layout's file name may differ.
    auto has = [&](const std::string& part) {
        for (auto& l : h.log())
            if (l.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("twice.json: object x: the name is used twice"));
    EXPECT_TRUE(has("unbound.json: object b: handler Nobody is not registered by the scene"));
}

TEST(Runtime, SetFromCodeRaisesChangeOnlyWhenTheValueChanges) {
    test::Harness h(test_options(), test_app());
    h.boot();
    auto& a = alpha(h);
    auto& flag = a.get<plat::Toggle>("flag");
    auto& pick = a.get<plat::Dropdown>("pick");
    flag.set_on(true);
    flag.set_on(true);
    flag.set_on_silent(false);
    pick.set_value(2);
    pick.set_value(2);
    pick.set_value_silent(4);
    // Of the three calls on each control, only the first counts: the second repeats the value and
    // the third is silent.
    EXPECT_EQ(a.flips, 1);
    EXPECT_EQ(a.picks, 1);
    EXPECT_FALSE(flag.on());
    EXPECT_EQ(pick.caption(), "e");
    // A user's click raises it too.
    h.click("flag");
    // The silent call left the flag off, so this click is a real change and takes the count from 1
    // to 2.
    EXPECT_EQ(a.flips, 2);
}

TEST(Runtime, HiddenParentHidesChildrenAndTheirControls) {
    test::Harness h(test_options(), test_app());
    h.boot();
    auto& a = alpha(h);
    a.obj("card").set_active(false);
    EXPECT_EQ(h.get("inner.visible"), "false");
    // A node's own active flag is untouched by its parent; only visible takes the parents into
    // account.
    EXPECT_EQ(h.get("inner.active"), "true");
    EXPECT_EQ(h.get("dot[2].visible"), "false");
    EXPECT_FALSE(h.click("inner"));
    a.get<plat::Button>("go").interactable = false;
    EXPECT_FALSE(h.click("go"));
    EXPECT_EQ(h.scene(), "alpha");
}

TEST(Runtime, DropdownOptionReplacementKeepsTheValueInside) {
    test::Harness h(test_options(), test_app());
    h.boot();
    auto& pick = alpha(h).get<plat::Dropdown>("pick");
    pick.set_value_silent(5);
    pick.set_options({"x", "y", "z"});
    // Position 5 does not exist among three options, so the value drops to the last one, 2.
    EXPECT_EQ(pick.value(), 2);
    EXPECT_EQ(pick.caption(), "z");
    pick.set_options({"p", "q", "r"});
    EXPECT_EQ(pick.caption(), "r");  // same position, new caption
    pick.set_options({});
    EXPECT_EQ(pick.value(), 0);
    EXPECT_EQ(pick.caption(), "");
}

TEST(Runtime, PositionsAreFloatsKeptExactly) {
    test::Harness h(test_options(), test_app());
    h.boot();
    auto& dot = alpha(h).obj("dot[1]");
    float expect_x = dot.pos.x;
    for (int i = 0; i < 100; ++i) {
        dot.translate(0.1f, 0, 0);
        // 0.1f is not exact and each addition rounds. Repeating the same 100 additions gives the
        // same float, which one step of 10 might not.
        expect_x += 0.1f;
    }
    EXPECT_EQ(dot.pos.x, expect_x);
    EXPECT_EQ(h.get("dot[1].x"), plat::format_float(expect_x));
}

struct LayoutCase {
    int w, h;
    std::string scene;
    // Positions in canvas units, before the scale is applied.
    float note_x, card_x, scale;
};

TEST(Layout, PlacesAgainstAnchorsPerScreenClass) {
    // note: left anchor at x 100 (class T: 50); card: right anchor, 300 units in; dot[0] 50 units left of it.
    const LayoutCase cases[] = {
        {2160, 1080, "alpha", 100, 1860, 1},
        {1080, 540, "alpha", 100, 1860, 0.5f},
        {1440, 1080, "alphaT", 50, 1140, 1},
        {1920, 1080, "alphaO", 100, 1620, 1},
        {2160, 1080, "alphaT", 360 + 50, 360 + 1140, 1},  // letterboxed: the 1440 canvas centred
    };
    // The card's x is the canvas width less 300: 2160 gives 1860, 1440 gives 1140. At 1080x540 the
    // scale 0.5 turns 1860 into 930. Letterboxing adds (2160 - 1440) / 2 = 360 on the left.
    for (auto& c : cases) {
        test::Harness h(test_options(c.w, c.h), test_app());
        h.load(c.scene);
        SCOPED_TRACE(c.scene + " " + std::to_string(c.w));
        EXPECT_EQ(h.scene(), c.scene);
        EXPECT_EQ(h.get("note.x"), plat::format_float(c.note_x * c.scale));
        EXPECT_EQ(h.get("card.x"), plat::format_float(c.card_x * c.scale));
        EXPECT_EQ(h.get("dot[0].x"), plat::format_float((c.card_x - 50) * c.scale));
        EXPECT_EQ(h.runtime().layout()->scale, c.scale);
    }
}

TEST(Layout, RightToLeftMirrorsMarkedPanels) {
    test::Harness h(test_options(), test_app());
    // Set before boot so that the first layout is already built for a right-to-left language.
    h.platform().text_language = "ar";
    h.boot();
    // dot[0] stands 50 units left of the card's centre; mirrored, 50 units right, and the row runs leftwards.
    EXPECT_EQ(h.get("dot[0].x"), plat::format_float(1860 + 50));
    EXPECT_EQ(h.get("dot[2].x"), plat::format_float(1860 - 50));
    EXPECT_EQ(h.get("note.x"), "100");  // unmarked objects keep their places
    // The note's right-to-left override moves it, over its own place and over its class's, and its class's
    // own right-to-left override over that.
    EXPECT_EQ(h.get("note.y"), "940");
    test::Harness tall(test_options(1440, 1080), test_app());
    tall.platform().text_language = "ar";
    tall.boot();
    tall.load("alphaT");
    // Left to right, this class puts the note at 50; 60 comes from the class's right-to-left
    // override, while y keeps the 940 of the general one.
    EXPECT_EQ(tall.get("note.x"), "60");
    EXPECT_EQ(tall.get("note.y"), "940");
}
