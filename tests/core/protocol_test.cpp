/*
 * Drives a small lesson scene, corex, through its buttons, named calls and frames, and checks the
 * rules that lesson scenes share: the fields they expose, resets, chapter jumps, chain panels,
 * marker lines and the log text. Each test first sets the configuration and the chain held in the
 * prior statics, because loading the scene reads the world as it stands then. Execute starts a
 * run, frames advance its tick, and the buttons act on the tick and chapter reached. Results are
 * read back as text by field or object name.
 */
#include <gtest/gtest.h>

#include "tests/core/corex.h"

using core::prior;
using Reset = core::Lesson::Reset;

namespace {

// The configuration must be in next_config and the chain in prior::whole before the load. The
// resets recorded while loading are cleared afterwards, so a test sees just those it causes
// itself.
struct Loaded : test::CorexFixture {
    explicit Loaded(core::Lesson::Config c = {.base = "corex"}) {
        test::Corex::next_config = c;
        prior::whole = {"corex"};
        h.load("corex");
        cx().resets.clear();
    }
};

}  // namespace

// After Execute three frames give t = 3, and the chapter table ssc reads as its start ticks joined
// by bars. Setting by name must write the lesson's own members, so the last checks read t and
// first directly.
TEST(Protocol, EveryLessonShowsItsStateUnderTheSameNames) {
    Loaded f;
    f.h.call("Execute");
    f.h.frames(3);
    struct Case {
        const char* name;
        const char* value;
    };
    const Case cases[] = {{"t", "3"},         {"tb", "0"},       {"scar", "1"},     {"ssc", "0|100|200"},
                          {"pile", "0"},      {"hamper", "0"},   {"initial", "false"}, {"first", "false"},
                          {"can", "true"},    {"bribe", "false"}, {"scrap", "false"}, {"enabled", "true"}};
    for (auto& c : cases) EXPECT_EQ(f.h.field(c.name), c.value) << c.name;
    f.h.set("t", "150");
    f.h.set("first", "true");
    EXPECT_EQ(f.cx().t, 150);
    EXPECT_TRUE(f.cx().first);
}

// Tick 120 lies in chapter 2 (100 to 199), so the skip lands on 200, the start of chapter 3, and
// tb takes the same tick. The three recorded resets belong to Execute, the skip and the restart,
// in that order.
TEST(Protocol, ResetsTellAJumpFromAFullResetAndRestartRestoresAfterIt) {
    Loaded f;
    auto& cx = f.cx();
    f.h.call("Execute");
    f.h.frames(120);
    f.h.click("leave_out");  // chapter 2 -> 3
    EXPECT_EQ(f.h.field("t"), "200");
    EXPECT_EQ(f.h.field("tb"), "200");
    EXPECT_EQ(f.h.get("sc.text"), "3");
    f.h.click("all_back");
    EXPECT_EQ(f.h.field("tb"), "0");
    EXPECT_EQ(cx.resets, (std::vector<Reset>{Reset::Full, Reset::Jump, Reset::Full}));
    EXPECT_EQ(cx.restored, 1);
}

// With jump_sets_chapter off, the skip still moves scar to 2 and t to 100, but the displayed
// chapter stays at 1.
TEST(Protocol, AJumpMayLeaveTheChapterDisplayToTheTimeline) {
    Loaded f({.base = "corex", .jump_sets_chapter = false});
    f.h.call("Execute");
    f.h.frames(10);
    f.h.click("leave_out");
    EXPECT_EQ(f.h.field("scar"), "2");
    EXPECT_EQ(f.h.field("t"), "100");
    EXPECT_EQ(f.h.get("sc.text"), "1");
}

// With chapters starting at 0, 100 and 200, the first back at tick 250 returns to the start of
// chapter 3, and the next two go to chapters 2 and 1. The rules differ at chapter 2; on reaching
// chapter 1 both scrap the log.
TEST(Protocol, ChapterBackScrapsTheLogAlwaysOrOnlyInChapterOne) {
    for (auto rule : {core::Lesson::Config::BackScrap::Always, core::Lesson::Config::BackScrap::ChapterOne}) {
        Loaded f({.base = "corex", .back_scrap = rule});
        f.h.call("Execute");
        f.h.frames(250);  // chapter 3, past the back window
        f.h.click("recede");
        f.h.click("recede");  // within 50 ticks of that jump: chapter 2
        EXPECT_EQ(f.h.field("scar"), "2");
        bool always = rule == core::Lesson::Config::BackScrap::Always;
        EXPECT_EQ(f.h.field("scrap"), always ? "true" : "false");
        f.h.click("recede");
        EXPECT_EQ(f.h.field("scar"), "1");
        EXPECT_EQ(f.h.field("scrap"), "true");
    }
}

// Filling is switched off between the load and Execute, so the run starts with an empty table. A
// button that looked up chapter 3 there would read past its end, so the tick and chapter must stay
// put.
TEST(Protocol, ANeverFilledChapterTableMakesTheChapterButtonsDoNothing) {
    test::CorexFixture f;
    prior::whole = {"corex"};
    f.h.load("corex");
    f.cx().fill_chapters = false;
    f.h.call("Execute");
    f.h.frames(60);
    f.h.set("scar", "3");  // a chapter the table never held
    for (const char* b : {"recede", "leave_out", "recede"}) f.h.click(b);
    EXPECT_EQ(f.h.field("t"), "60");
    EXPECT_EQ(f.h.field("ssc"), "");
    EXPECT_EQ(f.h.field("scar"), "3");
}

// The chain is replaced after the load, and germ = 1 makes corex its second step. Clearing enabled
// and showing the panel by hand sets up a waiting step. With the resume branch go_on closes the
// panel and runs this scene; without it the chain's first scene is loaded.
TEST(Protocol, ChainPanelButtonWithAndWithoutTheResumeBranch) {
    for (bool resume : {true, false}) {
        Loaded f({.base = "corex", .chain_resume = resume});
        prior::whole = {"set_about", "corex"};
        prior::germ = 1;
        f.cx().enabled = false;
        f.h.runtime().root()->find("by_way_of")->set_active(true);
        f.h.click("go_on");
        if (resume) {
            EXPECT_EQ(f.h.scene(), "corex");
            EXPECT_EQ(f.h.get("by_way_of.active"), "false");
            EXPECT_EQ(f.h.field("enabled"), "true");
        } else {
            EXPECT_EQ(f.h.scene(), "set_about") << "the panel only starts the chain";
        }
    }
}

// A marker takes the height of its line and keeps its own x. Without a name, MarkLine moves the
// marker called nowadays.
TEST(Protocol, NamedMarkersMoveBesideTheirLines) {
    Loaded f;
    std::string x = f.h.get("nowadays2.x");
    f.cx().MarkLine(1, "nowadays2");
    f.cx().MarkLine(3);
    EXPECT_EQ(f.h.get("nowadays2.y"), f.h.get("vj[1].y"));
    EXPECT_EQ(f.h.get("nowadays2.x"), x);
    EXPECT_EQ(f.h.get("nowadays.y"), f.h.get("vj[3].y"));
}

// The lines in curio fill the panel with numbers put before them, and the marker stands at the
// line that germ gives. Going to the help viewer and back loads the scene a second time, so the
// panel must be built again from the prior statics.
TEST(Protocol, ABuiltChainWaitsWithItsPanelWhenTheSceneIsLoadedAgain) {
    test::CorexFixture f;
    prior::whole = {"set_about", "corex"};
    prior::curio = {"(DNS) first", "level line"};
    prior::germ = 0;
    f.h.load("corex");
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(f.h.get("by_way_of.visible"), "true");
        EXPECT_EQ(f.h.get("vj[0].text"), "1. (DNS) first");
        EXPECT_EQ(f.h.get("nowadays.y"), f.h.get("vj[0].y"));
        EXPECT_EQ(f.h.field("enabled"), "false");
    };
    check("built");
    f.h.call("Web");  // the help viewer and back
    ASSERT_EQ(f.h.scene(), "renouned");
    f.h.click("return");
    ASSERT_EQ(f.h.scene(), "corex");
    check("back from help");
    f.h.call("Execute");  // a later reset is the scene's own again
    EXPECT_EQ(f.h.get("by_way_of.visible"), "false");
}

// The separator is part of the speaker string, so an empty speaker adds nothing after the number.
// A pile of 2 gives both script lines, each ended by a blank line.
TEST(Protocol, ScriptedLogTakesTheSpeakersSeparator) {
    Loaded f;
    core::Lesson::Script s{{"PC : ", "asks"}, {"", "When PC asks"}};
    f.cx().pile = 2;
    EXPECT_EQ(f.cx().ScriptedLogText(s, false, ""), "1.PC : asks\n\n2.When PC asks\n\n");
}

namespace {
int kept_for_the_process = 0;
// The comma expression registers the callback during static initialisation, before a test body
// runs, and leaves true as the value.
const bool registered = (prior::at_process_start([] { kept_for_the_process = 0; }), true);
}  // namespace

// Building the fixture starts a new process as far as the statics are concerned, so the 7 set just
// before it must be back at 0.
TEST(Protocol, SceneStaticsStartOverWithEveryProcess) {
    ASSERT_TRUE(registered);
    kept_for_the_process = 7;
    test::CorexFixture f;
    EXPECT_EQ(kept_for_the_process, 0);
}
