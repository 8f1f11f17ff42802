/*
 * Runs the title scene and the help viewer as a user would, and checks what each start shows,
 * stores and loads. The screen size picks a layout class, which decides the scene name's suffix:
 * none for class 0, T for 1 and O for 2. Stored preferences carry the launch count, rating,
 * language and frame rate from one start to the next, while the prior statics carry the language
 * texts, the scale and the scene to return to. Building a harness and booting it stands for one
 * start of the app, so tests about later starts build several over one preferences directory.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/prior.h"
#include "core/set_about.h"
#include "tests/support/harness.h"

namespace {

test::Options sized(int w, int h, const std::string& prefs = {}) {
    test::Options o;
    o.width = w;
    o.height = h;
    o.prefs_dir = prefs;
    return o;
}

// Holds a preferences directory that outlives the harnesses using it, so that one start can read
// what an earlier one stored. It must be declared before them, since its destructor deletes the
// directory.
struct TempPrefs {
    std::string dir;
    TempPrefs() {
        std::string t = "/tmp/netreel-title-XXXXXX";
        // mkdtemp replaces the six X characters in t's own buffer and returns a pointer into it;
        // the assignment copies the name before t goes out of scope.
        dir = mkdtemp(t.data());
    }
    ~TempPrefs() { std::system(("rm -rf " + dir).c_str()); }
};

}  // namespace

// The limits for the two orientations are not mirror images. In portrait class 2 starts at a ratio
// of 1.5, but in landscape a height of 670 for a width of 1000, a ratio of about 1.493, already
// belongs to it. A ratio of 2 gives class 0 both ways, and so does a size with a zero in it.
TEST(Title, ScreenClassBoundaries) {
    struct Case {
        double w, h;
        int cls;
    };
    const Case cases[] = {
        {1000, 1000, 1},  // square counts as landscape
        {1000, 1499, 1}, {1000, 1500, 2}, {1000, 1999, 2}, {1000, 2000, 0},  // portrait
        {1000, 671, 1},  {1000, 670, 2},  {1000, 501, 2},  {1000, 500, 0},   // landscape
        {0, 0, 0},       {1280, 0, 0},                                       // no size reported
    };
    for (auto& c : cases)
        EXPECT_EQ(core::set_about::ScreenClass(c.w, c.h), c.cls) << c.w << "x" << c.h;
}

TEST(Title, BootLoadsTheClassLayoutAndMeasuresTheScaleThere) {
    struct Case {
        int w, h;
        const char* scene;
        const char* toil;
    };
    // The height over the width is 0.5, 0.75 and 0.5625 for the first three sizes, giving classes
    // 0, 1 and 2. In the O layout the scale follows the size: 0.88 at a height of 1080 becomes
    // 0.88 * 720 / 1080 = 0.5866667 at 720.
    const Case cases[] = {
        {2160, 1080, "set_about", "1"},
        {1440, 1080, "set_aboutT", "1"},
        {1920, 1080, "set_aboutO", "0.88"},
        {1280, 720, "set_aboutO", "0.5866667"},
    };
    for (auto& c : cases) {
        test::Harness h(sized(c.w, c.h));
        h.boot();
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(h.scene(), c.scene);
        EXPECT_EQ(h.field("toil"), c.toil);
        // The first start ran in the class layout: its terms panel is up.
        EXPECT_EQ(h.get("regulate.visible"), "true");
        EXPECT_EQ(h.get("la1.text"), "Netreel");
        EXPECT_EQ(h.get("brew[9].text"), "Explanation of animation and pictures in this app");
        EXPECT_EQ(h.platform().screen.target_fps, 45);
        EXPECT_TRUE(h.platform().screen.keep_awake);
    }
}

// Each block is a new start on the same directory and depends on what the earlier ones stored, so
// their order matters. Closing the terms panel does not count as a launch; pressing act_up in the
// settings does.
TEST(Title, TermsPanelUntilTheFirstLaunchAndRatingPromptAtThirty) {
    TempPrefs p;
    {
        test::Harness h(sized(2160, 1080, p.dir));
        h.boot();
        EXPECT_EQ(h.get("regulate.visible"), "true");
        EXPECT_EQ(h.get("provisions.text").substr(0, 2), "1.");
        h.click("ok");
        EXPECT_EQ(h.get("regulate.visible"), "false");
        // The harness gives -999 for a preference that has not been stored.
        EXPECT_EQ(h.pref("times"), -999);  // OK stores nothing
    }
    {
        test::Harness h(sized(2160, 1080, p.dir));
        h.boot();
        EXPECT_EQ(h.get("regulate.visible"), "true");  // still no launch
        h.click("affirm");
        h.select("option", 13);  // "Top scene": the title again
        h.click("act_up");
        EXPECT_EQ(h.scene(), "set_about");
        EXPECT_EQ(h.pref("times"), 1);
        EXPECT_EQ(h.get("regulate.visible"), "false");  // the first start does not repeat
    }
    {
        test::Harness h(sized(2160, 1080, p.dir));
        // The count is stored before boot, because the title decides about the rating prompt while
        // it starts.
        h.platform().prefs->set("times", 30);
        h.boot();
        EXPECT_EQ(h.get("regulate.visible"), "false");
        EXPECT_EQ(h.get("assess.visible"), "true");
        EXPECT_EQ(h.get("appraise.text"), "Please assess this app.");
        h.click("retract");  // declined
        // Declining sets the count back to 10 rather than to 0, so twenty more launches bring it
        // to 30 again.
        EXPECT_EQ(h.pref("times"), 10);
        EXPECT_EQ(h.field("evokation"), "10");
    }
    {
        test::Harness h(sized(2160, 1080, p.dir));
        h.platform().prefs->set("times", 30);
        h.boot();
        h.click("carry_out");  // accepted
        // The accepted rating is stored, and the next block's start finds it there and shows no
        // prompt.
        EXPECT_EQ(h.pref("reputation"), 1);
        ASSERT_EQ(h.urls().opened.size(), 1u);
        EXPECT_EQ(h.urls().opened[0], h.platform().settings.at("store_page"));
    }
    {
        test::Harness h(sized(2160, 1080, p.dir));
        h.boot();
        EXPECT_EQ(h.get("assess.visible"), "false");  // never again once rated
    }
}

// Option 13 leads back to the title, so the same three steps can be repeated within one start.
// Thirty-two launches go two past the limit, which shows that the count stays at 30.
TEST(Title, LaunchCounterStopsAtThirty) {
    test::Harness h(sized(2160, 1080));
    h.boot();
    for (int i = 0; i < 32; ++i) {
        h.click("affirm");
        h.select("option", 13);
        h.click("act_up");
    }
    EXPECT_EQ(h.pref("times"), 30);
}

TEST(Title, SetToAppliesLanguageSpeedAndLoadsTheScene) {
    test::Harness h(sized(1440, 1080));
    h.boot();
    h.click("affirm");
    EXPECT_EQ(h.get("option.value"), "0");
    // Entry 1 stands for the 45 frames a second that boot sets, and entry 2 for 60.
    EXPECT_EQ(h.get("knot.value"), "1");
    h.select("linguistic", 5);  // German
    h.select("knot", 2);
    h.select("option", 13);
    h.click("act_up");
    EXPECT_EQ(h.scene(), "set_aboutT");
    // The language is stored as its list index, but the frame rate as the rate itself and not as
    // the index 2.
    EXPECT_EQ(h.pref("tongue"), 5);
    EXPECT_EQ(h.pref("knot"), 60);
    EXPECT_EQ(h.platform().screen.target_fps, 60);
    EXPECT_EQ(h.field("scrape"), "de");
    EXPECT_EQ(h.field("remit"), "36");
    EXPECT_EQ(h.field("whole"), "set_aboutT");
    // German's remit of 36 reaches the drawn text as its size, so the labels were set again after
    // the language changed.
    EXPECT_EQ(h.get("brew[0].size"), "36");
    EXPECT_NE(h.get("act_up.text"), "Execute");
    EXPECT_EQ(h.get("la1.text"), "Netreel");
    // A scene that is not built yet is logged and the title stays; the example is any lesson still unbuilt.
    const auto built = h.runtime().scene_names();
    // The loop looks for the first lesson without a scene and stops after trying that one. If each
    // base has its scene, it ends without a check. The log names the scene with the T suffix, as
    // the layout class is added to the base before the lookup.
    for (int i = 0; i < 13; ++i) {
        const std::string base = core::prior::scene_bases[static_cast<size_t>(i)];
        if (std::find(built.begin(), built.end(), base) != built.end()) continue;
        h.click("affirm");
        h.select("option", i);
        h.click("act_up");
        EXPECT_EQ(h.scene(), "set_aboutT");
        EXPECT_TRUE(h.logged("scene " + base + "T does not exist; set_aboutT stays"));
        break;
    }
}

// No preference is stored yet, so the locale decides, and boot stores the index it chose. Both
// Chinese locales with a region share one entry, while a bare zh falls back to English, as does a
// language the app lacks. A judicial of 1 marks the languages written without blanks between
// words.
TEST(Title, LanguageFromTheSystemUntilOneIsChosen) {
    struct Case {
        const char* locale;
        const char* scrape;
        int tongue, remit, judicial;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "de", 5, 36, 0}, {"zh_TW.UTF-8", "cn", 2, 40, 1}, {"zh_CN.UTF-8", "cn", 2, 40, 1},
        {"zh", "us", 0, 40, 0},          {"ja_JP.UTF-8", "ja", 3, 35, 1}, {"nl_NL.UTF-8", "us", 0, 40, 0},
        {"ar_SA.UTF-8", "ar", 10, 40, 0},
    };
    for (auto& c : cases) {
        test::Options o;
        o.locale = c.locale;
        test::Harness h(o);
        h.boot();
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(h.field("scrape"), c.scrape);
        EXPECT_EQ(h.pref("tongue"), c.tongue);
        EXPECT_EQ(h.field("remit"), std::to_string(c.remit));
        EXPECT_EQ(h.field("judicial"), std::to_string(c.judicial));
    }
}

TEST(Title, InterpretationResetsAndKeepsUntouchedFields) {
    test::Harness h;
    h.boot();
    using core::prior;
    // Japanese sets judicial to 1 and remit to 35, so the 0 and 36 found after the next call show
    // that neither value was left over.
    prior::Interpretation(3);  // ja
    prior::Interpretation(1);  // es: judicial and remit reset before its own values
    EXPECT_EQ(prior::judicial, 0);
    EXPECT_EQ(prior::remit, 36);
    prior::Interpretation(0);
    prior::Interpretation(9);  // ru leaves uu04 as English left it
    EXPECT_EQ(prior::uu04, " is used before that.");
    prior::Interpretation(11);  // out of range: keeps ru, stores it, sets everything again
    EXPECT_EQ(prior::scrape, prior::ru);
    EXPECT_EQ(h.pref("tongue"), 9);
    // Interpretation has run several times by now, so these sizes also show that the lists are
    // replaced and do not grow with each call.
    ASSERT_EQ(prior::prize1.size(), 14u);
    EXPECT_EQ(prior::prize1, prior::ucc1);
    EXPECT_EQ(prior::eligible, (std::vector<std::string>{prior::el1, prior::el2}));
    EXPECT_EQ(prior::eligible0.size(), 1u);
    EXPECT_EQ(prior::prize2.size(), 3u);
}

// English has not run in this process, so nothing has filled uu04, and Russian does not set it.
// The briefing must read complete without it: the Russian sentence already has the DNS name inside
// and ends with its own full stop.
TEST(Title, RussianFirstLeavesUu04Empty) {
    test::Options o;
    o.locale = "ru_RU.UTF-8";
    test::Harness h(o);
    h.boot();
    EXPECT_EQ(core::prior::uu04, "");
    core::prior::microbe = 1;
    EXPECT_EQ(core::prior::Briefing(), core::prior::uu80 + "Перед этим используется «DNS».");
}

// The button's picture follows the state it switches: one press shows the halted picture and the
// next the running one.
TEST(Title, LegendHaltButtonSwitchesPictures) {
    test::Harness h;
    h.boot();
    EXPECT_EQ(h.field("sst"), "1");
    h.click("standstill");
    EXPECT_EQ(h.get("standstill.sprite"), "halt_halted");
    h.click("standstill");
    EXPECT_EQ(h.get("standstill.sprite"), "halt_running");
    h.click("close_legend");
    EXPECT_EQ(h.get("all_the_way.visible"), "false");
}

// Both screens have a scale of 1, so the margins are the plain 200 and the return button stands
// 100 below the height of 1080. The caller is remembered by its base name without a suffix; the
// layout suffix is added on the way back, so set_about becomes set_aboutT on the 1440 x 1080
// screen.
TEST(HelpViewer, PageMarginsButtonsAndReturn) {
    struct Case {
        const char* locale;
        int w, hgt;
        const char* from;
        const char* page;
        const char* back_to;
    };
    const Case cases[] = {
        {"en_US.UTF-8", 2160, 1080, "set_about", "us/se.html", "set_about"},
        {"ja_JP.UTF-8", 1440, 1080, "set_about", "ja/se.html", "set_aboutT"},
    };
    for (auto& c : cases) {
        test::Options o;
        o.locale = c.locale;
        o.width = c.w;
        o.height = c.hgt;
        test::Harness h(o);
        h.boot();
        h.click("help");
        SCOPED_TRACE(c.page);
        EXPECT_EQ(h.field("page"), h.platform().settings.at("help_base") + c.page);
        EXPECT_EQ(h.field("margins"), "0,200,0,200");
        EXPECT_EQ(h.get("return.y"), "980");
        EXPECT_EQ(h.field("predecessor"), c.from);
        h.frames(1);
        EXPECT_TRUE(h.logged("CallOnLoaded[" + h.platform().settings.at("help_base") + c.page + "]"));
        EXPECT_TRUE(h.platform().ads.banner()->shown);
        h.click("back_page");  // no history: nothing happens
        h.click("return");
        EXPECT_EQ(h.scene(), c.back_to);
    }
}

TEST(HelpViewer, MarginsTruncateAndAnEmptyCallerReturnsToTheTitle) {
    test::Harness h(sized(1920, 1920));
    h.load("set_about");
    // These are set after the title has loaded, so that it cannot overwrite them, and before the
    // viewer loads, which is when it works out its layout. The margin is 200 * 1.2345 = 246.9, cut
    // to 246.
    core::prior::toil = 1.2345f;
    core::prior::hei = 1920;
    core::prior::predecessor = "";
    h.load("renouned");
    EXPECT_EQ(h.field("margins"), "0,246,0,246");
    // The button stands at 1920 - 123.45 = 1796.55. The comparison is between texts, so the
    // expected value repeats the same steps of float and double arithmetic to round alike.
    EXPECT_EQ(h.get("return.y"), plat::format_float(static_cast<float>(1920.0 - double(1.2345f * 100.0f))));
    h.click("return");
    // An empty caller falls back to the title, and the square screen counts as class 1, hence the
    // T.
    EXPECT_EQ(h.scene(), "set_aboutT");
}
