/*
 * Checks the legend scene around its demonstrations: how it is entered and left, what it shows at
 * first, what a choice of category resets and how the speed setting is kept. The way tests drive a
 * bare harness, since they need callers and fields the fixture does not set up; the shell tests
 * start from Legend, which has already clicked in from the title and run one frame. State is read
 * back as text through get and field. A choice takes effect at once while the tick moves on with
 * frames(), so values read between the two are those the choice itself left.
 */
#include <gtest/gtest.h>

#include "core/prior.h"
#include "tests/legend/legend_fixture.h"

using core::prior;
using legendtest::Legend;
using legendtest::sized;

namespace {

// Joins the indices of the visible groups in rising order, one digit each, so a single comparison
// covers shown and hidden groups alike: "7" means group 7 and no other, "" means none.
std::string visible_groups(test::Harness& h) {
    std::string o;
    for (int g = 0; g < 8; ++g)
        if (h.get("evident[" + std::to_string(g) + "].visible") == "true") o += std::to_string(g);
    return o;
}

bool any_figure_shown(test::Harness& h) {
    for (int k = 0; k < 10; ++k)
        if (h.get("numeral[" + std::to_string(k) + "].visible") == "true") return true;
    return false;
}

}  // namespace

// The way in and out: every caller gets itself back in the same screen class, with the record kept.
TEST(LegendWay, OpensFromTheTitleAndTheLanLessonAndReturnsToTheCaller) {
    // The size picks the screen class and the suffix names it: 2160x1080 gives "", 1440x1080 gives
    // "T" and 1920x1080 gives "O". The suffix has to match the size in each row, as the expected
    // scene names are built from it.
    struct Case {
        int w, hgt;
        const char* locale;
        const char* caller;  // "set_about" through boot, else the scene loaded first
        const char* suffix;
    } cases[] = {
        {2160, 1080, "en_US.UTF-8", "set_about", ""},
        {1440, 1080, "ja_JP.UTF-8", "set_about", "T"},
        {1920, 1080, "en_US.UTF-8", "lan", "O"},
        {1440, 1080, "ar_EG.UTF-8", "lan", "T"},
    };
    for (auto& c : cases) {
        std::string caller = c.caller;
        SCOPED_TRACE(caller + c.suffix + " " + c.locale);
        test::Harness h(sized(c.w, c.hgt, c.locale));
        h.boot();
        if (caller == "lan") {
            // A chain step of the web lesson: the chain and its position must survive the visit.
            h.set("agenda", "1");
            // The entries carry the class suffix as scene names do: with "O" the list reads
            // "lanO|at_largeO". It is set before the load so that the lesson starts with its chain
            // in place.
            h.set("whole", std::string("lan") + c.suffix + "|at_large" + c.suffix);
            h.set("germ", "0");
            h.set("microbe", "2");
            h.load(caller + c.suffix);
        }
        // Set once the caller is up and just before the click, so the target of 60 checked below
        // shows that the legend takes its rate from this field.
        h.set("frate", "60");
        std::string lang = h.field("scrape");
        ASSERT_TRUE(h.click("legend"));
        EXPECT_EQ(h.scene(), std::string("tangible") + c.suffix);
        // The caller is recorded without its suffix, "lan" rather than "lanO"; the scene returned
        // to has the suffix on again.
        EXPECT_EQ(h.field("predecessor"), caller);
        EXPECT_EQ(h.platform().screen.target_fps, 60);
        h.frames(3);
        ASSERT_TRUE(h.click("obvious"));
        EXPECT_EQ(h.scene(), caller + c.suffix);
        EXPECT_EQ(h.field("scrape"), lang);
        EXPECT_EQ(h.field("frate"), "60");
        if (caller == "lan") {
            EXPECT_EQ(h.field("whole"), std::string("lan") + c.suffix + "|at_large" + c.suffix);
            EXPECT_EQ(h.field("germ"), "0");
            EXPECT_EQ(h.field("microbe"), "2");
        }
    }
}

// Reached with nobody recorded as its caller, the legend goes back to the title, not to a scene named "O".
TEST(LegendWay, WithoutACallerCloseReturnsToTheTitle) {
    test::Harness h(sized(1920, 1080));
    h.load("set_aboutO");
    // Cleared after the title has loaded and before the legend does, and the legend is loaded
    // directly, because the title's button would record a caller.
    h.set("predecessor", "");
    h.load("tangibleO");
    h.click("obvious");
    EXPECT_EQ(h.scene(), "set_aboutO");
}

TEST(LegendShell, OpensOnTheIconLegendWithNothingMovingAndTheBannerHidden) {
    Legend l;
    auto& h = l.h;
    EXPECT_EQ(visible_groups(h), "7");
    // Category numbers are not option values: option 0 is category 10, and option v from 1 to 10
    // is category v - 1.
    EXPECT_EQ(h.field("civic"), "10");
    EXPECT_EQ(h.get("manifest.value"), "0");
    EXPECT_EQ(h.get("apparent.text"), "");
    EXPECT_FALSE(any_figure_shown(h));
    EXPECT_EQ(h.get("nap.visible"), "false");
    EXPECT_EQ(h.get("intact.visible"), "false");
    EXPECT_EQ(h.get("velocity.visible"), "false");
    EXPECT_EQ(h.get("undoubted.visible"), "false");
    ASSERT_TRUE(h.platform().ads.banner());
    EXPECT_FALSE(h.platform().ads.banner()->shown);
    EXPECT_EQ(h.get("plain.text"), "Explanation of animation and pictures");
    EXPECT_EQ(h.get("obvious.text"), "Close");
    EXPECT_EQ(h.get("undoubted.text"), "Speed");
    EXPECT_EQ(h.get("velocity.options"), "Slow|Normal|Fast");
    EXPECT_EQ(h.get("velocity.value"), "1");
    EXPECT_EQ(h.get("manifest.options"),
              "Icon|PC and Phone|Server|Router|TCP communication|TCP detail|Encrypted communication|"
              "UDP communication|LAN|DNS servers|ISP");
    // The step runs from the start and counts even with nothing to show.
    int t0 = l.tq();
    // Compared with a starting value, not with 25 itself, because the fixture has already run a
    // frame.
    h.frames(25);
    EXPECT_EQ(l.tq(), t0 + 25);
    EXPECT_EQ(h.field("enabled"), "true");
    // Font sizes follow the language's base size.
    EXPECT_EQ(h.get("apparent.size"), "40");
    EXPECT_EQ(h.get("lucrative00[3].size"), "40");
}

TEST(LegendShell, FillsTheLegendLabelsAtStart) {
    Legend l;
    const std::pair<const char*, const char*> labels[] = {
        {"lucrative56[0]", "personal\\ncustomers"},
        {"lucrative56[1]", "LAN of A corporation"},
        {"lucrative56[2]", "LAN of B corporation"},
        {"lucrative56[3]", "LAN of C corporation"},
        {"lucrative56[4]", "ISP X corporation"},
        {"lucrative56[5]", "DNS root server"},
        {"lucrative56[6]", "DNS servers"},
        {"lucrative4[0]", "LAN of A corporation"},
        {"lucrative4[1]", "Printer"},
        {"lucrative4[2]", "Hub"},
        {"lucrative4[3]", "Server"},
        {"lucrative4[4]", "Router"},
        {"lucrative23[0]", "Server"},
        {"lucrative23[1]", "Router"},
        {"lucrative23[2]", "Wireless router"},
        {"lucrative00[0]", "Cable"},
        {"lucrative00[1]", "TCP connection"},
        {"lucrative00[2]", "File"},
        {"lucrative00[3]", "Email"},
        {"lucrative00[4]", "Access website"},
        {"lucrative00[5]", "Information of router MAC address"},
        {"lucrative00[6]", "Routing table"},
        {"lucrative00[7]", "Inspection, search"},
        {"lucrative00[8]",
         "ARP table. The correspondence between IP address and MAC address is registered here for a while."},
        {"lucrative00[9]",
         "The omitted communication is shown in the upper row. The current protocol is shown in the lower row."},
        {"pharmacy0", "omission"},
        {"pharmacy1", "DHCP, NAT, DNS, TCP connection"},
        {"vaccine0", "protocol"},
    };
    // Texts come back escaped, so a line break in a label is written in the table as a backslash
    // and an n.
    for (auto& [obj, text] : labels) EXPECT_EQ(l.h.get(std::string(obj) + ".text"), text) << obj;
}

// One row per option of the category list, as the category table gives it.
TEST(LegendShell, EachCategoryShowsItsGroupTintsAndLine) {
    const std::string white = "1,1,1,1", pink = "1,0,0.8,1", dim = "0.2,0.2,0.2,1", red = "1,0,0,1",
                      purple = "0.2,0.2,0.2,1";
    struct Row {
        int value, civic;
        const char* group;
        std::string tint, nap;
        int joint;  // 1 shown, 0 hidden, -1 left as it was
    } rows[] = {
        {0, 10, "7", white, purple, -1}, {1, 0, "0", white, purple, -1}, {2, 1, "1", white, purple, -1},
        {3, 2, "2", white, purple, -1},  {4, 3, "3", white, purple, 1},  {5, 4, "3", white, red, 0},
        {6, 5, "3", dim, purple, 1},     {7, 6, "3", pink, purple, 0},   {8, 7, "4", white, purple, -1},
        {9, 8, "5", pink, red, -1},      {10, 9, "6", white, purple, -1},
    };
    // One legend serves all the rows, so state carries over from row to row; the choice of
    // `before` is what gives each check a known starting point.
    Legend l;
    auto& h = l.h;
    auto& s = l.s();
    for (auto& r : rows)
        for (int before : {5, 4}) {  // from a category that hides the line, then from one that shows it
            if (before == r.value) continue;  // choosing the shown option again changes nothing
            SCOPED_TRACE("option " + std::to_string(r.value) + " after " + std::to_string(before));
            l.choose(before);
            // Moves the tick off zero, without which the check for tq of 0 would pass even if the
            // choice reset nothing.
            h.frames(7);
            l.choose(r.value);
            EXPECT_EQ(h.field("civic"), std::to_string(r.civic));
            EXPECT_EQ(visible_groups(h), r.group);
            EXPECT_EQ(h.get("numeral[3].color"), r.tint);
            EXPECT_EQ(h.get("nap.color"), r.nap);
            // A row with -1 expects what `before` left: option 1 gives "true" after 4 and "false"
            // after 5. Rows with 1 or 0 expect the same after either.
            std::string line = r.joint == -1 ? (before == 4 ? "true" : "false") : r.joint ? "true" : "false";
            EXPECT_EQ(h.get("joint.active"), line);
            // Descriptions are indexed by category, not by option: option 5 shows entry 4, and
            // option 0 shows entry 10, which is empty.
            EXPECT_EQ(h.get("apparent.text"), plat::escape_text(s.apparently.at(r.civic)));
            EXPECT_EQ(h.get("velocity.visible"), r.value ? "true" : "false");
            EXPECT_EQ(h.get("undoubted.visible"), r.value ? "true" : "false");
            EXPECT_EQ(h.field("tq"), "0");
            EXPECT_EQ(h.field("vq"), "4");
            EXPECT_EQ(h.field("kq4"), "0");
            EXPECT_EQ(h.get("nap.visible"), "false");
        }
}

TEST(LegendShell, IconAgainLeavesNothingToSeeButTheTickRuns) {
    Legend l;
    auto& h = l.h;
    l.choose(10);
    // Lets the demonstration run first, so that the hidden figures and label are the work of the
    // choice that follows.
    h.frames(40);
    l.choose(0);
    EXPECT_EQ(h.get("velocity.visible"), "false");
    EXPECT_EQ(h.get("undoubted.visible"), "false");
    EXPECT_EQ(visible_groups(h), "7");
    EXPECT_FALSE(any_figure_shown(h));
    EXPECT_EQ(h.get("nap.visible"), "false");
    h.frames(30);
    // Exactly 30 also proves the restart: a tick carried over from the 40 frames before would read
    // 70.
    EXPECT_EQ(l.tq(), 30);
}

TEST(LegendShell, DescriptionsAreTheCategoriesOwnWithTheAckNoteAndAnEmptyIcon) {
    Legend l;
    auto& a = l.s().apparently;
    ASSERT_EQ(a.size(), 11u);
    EXPECT_EQ(a[10], "");
    const std::string note = prior::upa52;
    // An empty note would make the ending check below pass for whatever text stands there, so the
    // test stops here.
    ASSERT_FALSE(note.empty());
    EXPECT_EQ(a[4].substr(a[4].size() - note.size()), note);
    // The two characters just before the note, a blank line that sets it apart from the
    // description.
    EXPECT_EQ(a[4].substr(a[4].size() - note.size() - 2, 2), "\n\n");
    EXPECT_NE(a[8].find(prior::ogIP), std::string::npos);
    EXPECT_NE(a[8].find(prior::realm), std::string::npos);
    for (int c = 0; c < 10; ++c) EXPECT_FALSE(a[c].empty()) << c;
}

TEST(LegendShell, SpeedChangeAppliesAtOnceIsSavedAndReachesTheNextLesson) {
    Legend l;
    auto& h = l.h;
    // The speed list is hidden on the icon option, so a category with a demonstration is chosen
    // first.
    l.choose(1);
    ASSERT_TRUE(h.select("velocity", 2));
    EXPECT_EQ(h.field("frate"), "60");
    EXPECT_EQ(h.platform().screen.target_fps, 60);
    EXPECT_EQ(h.pref("knot"), 60);
    // Ends on a value other than the initial 1, so that the 0 found in the lesson can only be the
    // saved choice and not the default.
    ASSERT_TRUE(h.select("velocity", 0));
    EXPECT_EQ(h.pref("knot"), 30);
    h.click("obvious");
    h.set("agenda", "7");
    h.set("whole", "lan");
    h.load("lan");
    EXPECT_EQ(h.get("velocity.value"), "0");
    EXPECT_EQ(h.platform().screen.target_fps, 30);
}
