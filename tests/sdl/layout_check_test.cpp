#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/harness.h"
#include "tests/support/layout_check.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

const plat::AppDefinition& faults_app() {
    static const plat::AppDefinition a{
        [](plat::Runtime& rt) {
            rt.register_scene(
                "faulty", [](auto& r, auto& n) { return std::make_unique<plat::Scene>(r, n); },
                std::string(NETREEL_TEST_DATA) + "/layouts/layout_faults.json");
        },
        "faulty",
        nullptr,
    };
    return a;
}

const plat::AppDefinition& stage_app() {
    static const plat::AppDefinition a{
        [](plat::Runtime& rt) {
            rt.register_scene(
                "staged", [](auto& r, auto& n) { return std::make_unique<plat::Scene>(r, n); },
                std::string(NETREEL_TEST_DATA) + "/layouts/stage_faults.json");
        },
        "staged",
        nullptr,
    };
    return a;
}

struct Faulty {
    test::Harness h;
    Faulty() : h(options(), faults_app()) {
        h.load("faulty");
        h.frames(1);
    }
    static test::Options options() {
        test::Options o;
        o.width = 2160;
        o.height = 1080;
        return o;
    }
    std::vector<std::string> faults_naming(const std::string& name) {
        std::vector<std::string> out;
        for (auto& f : test::layout_faults(h.runtime()))
            if (f.find(name) != std::string::npos) out.push_back(f);
        return out;
    }
};

// No fault when `fault` is empty, else exactly one that contains it.
void expect_one_fault(const std::vector<std::string>& found, const std::string& fault) {
    if (fault.empty()) {
        EXPECT_TRUE(found.empty()) << found.front();
        return;
    }
    std::string all;
    for (auto& f : found) all += "\n  " + f;
    ASSERT_EQ(found.size(), 1u) << all;
    EXPECT_NE(found[0].find(fault), std::string::npos) << found[0];
}

// A rule's cases on the frame as drawn: each names its object in exactly the fault given, or in none.
struct RuleCase {
    const char* lang;
    const char* rule;
    const char* object;
    const char* fault;  // a piece of the fault's line; empty: the object is named by no fault of the rule
};

template <size_t N> void expect_rule_cases(plat::Runtime& rt, const RuleCase (&cases)[N]) {
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.rule + " " + c.object);
        rt.platform.text_language = c.lang;
        std::vector<std::string> named;
        for (auto& f : test::tagged_faults(test::drawn_frame(rt), rt))
            if (f.rule == c.rule && f.text.find(c.object) != std::string::npos) named.push_back(f.text);
        expect_one_fault(named, c.fault);
    }
}

}  // namespace

// The check sees what a user sees in the fixture, and nothing on the objects that are laid out well.
TEST(LayoutCheck, FindsEachFaultOfTheFixture) {
    Faulty f;
    struct Case {
        const char* object;
        const char* fault;  // a piece of the fault's line; empty: the object must not be named
    };
    const Case cases[] = {
        {"too_wide", "wide at"},
        {"upper", "overlaps lower"},
        {"across", "runs over the edge of device"},
        {"on_screen", ""},  // wholly on the picture: set on it
        {"past_edge", "runs off the screen at the right by 20 px"},
        {"backed", ""},
        {"beside_line", ""},  // across the box of a slanted line, clear of the line itself
        {"on_line", "runs over the line of slope"},
        {"clean", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.object);
        expect_one_fault(f.faults_naming(c.object), c.fault);
    }
}

// Where the stage stands: each of its rules catches its fault in the fixture and leaves alone what is laid
// out well, and a lesson's own layout test is not held to them (the tour is).
TEST(LayoutCheck, StageRulesFindEachFaultOfTheirFixture) {
    test::Harness h(Faulty::options(), stage_app());
    h.load("staged");
    h.frames(1);
    auto& rt = h.runtime();
    const RuleCase cases[] = {
        {"us", "balloon", "device_a", "the balloon balloon_on covers"},
        {"us", "balloon", "device_b", ""},
        {"us", "balloon", "said", ""},  // the balloon's own text
        {"us", "captioned", "cap_off", "stands off device_a"},
        {"us", "captioned", "cap_on", ""},
        {"us", "labels", "cap_c", "touches cap_d"},
        {"us", "tail", "tail_off", "points at no device"},
        {"us", "tail", "tail_on", ""},
        {"us", "below", "sunk", "below the stage, into the button row"},
        {"us", "below", "prompt", ""},  // the caption of the row's speed list
        {"us", "below", "halt", ""},
        {"us", "heading", "subject", ""},
        {"ar", "heading", "subject", "left of the right third"},
        {"ar", "heading", "tj", ""},
    };
    expect_rule_cases(rt, cases);
    for (auto& f : test::layout_faults(rt)) EXPECT_FALSE(f.find("device_a") != std::string::npos) << f;
}

// The type scale: each rule catches its fault in the fixture (a text asked below the floor, one too long to
// fit its box at the floor, neighbours of one line in two sizes, a caption cut by its list's edge) and leaves
// alone what the painter sets well: a text that wraps to fit, a declared row at one size, a scrolling text's
// lines whole in both directions. A lesson's own layout test is not held to them (the tour is).
TEST(LayoutCheck, TypeRulesFindEachFaultOfTheirFixture) {
    test::Harness h(Faulty::options(), sdltest::app());
    h.load("sdl_type");
    h.frames(1);
    auto& rt = h.runtime();
    const RuleCase cases[] = {
        {"us", "floor", "tiny", "is drawn at 14 px, below 18 px"},
        {"us", "floor", "squeezed", "below 23 px (asked 30 px)"},
        {"us", "floor", "wraps", ""},
        {"us", "sizes", "key_a", "the row of loose is drawn in several sizes"},
        {"us", "sizes", "row_a", ""},
        {"us", "cut", "pick", "of its glyphs at the right"},
        {"us", "cut", "panel_text", ""},
        {"ar", "cut", "pick", "of its glyphs at the left"},
        {"ar", "cut", "panel_text", ""},
    };
    expect_rule_cases(rt, cases);
    rt.platform.text_language = "us";
    for (auto& f : test::layout_faults(rt)) EXPECT_EQ(f.find("tiny"), std::string::npos) << f;
}

// A lesson test's failure names the scene, the screen, the language and the moment.
TEST(LayoutCheck, ExpectHelperReportsTheMoment) {
    Faulty f;
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        EXPECT_LAYOUT_CLEAN(f.h, "after one frame");
    }
    ASSERT_EQ(results.size(), 1);
    std::string m = results.GetTestPartResult(0).message();
    EXPECT_NE(m.find("faulty at 2160x1080 in us, after one frame:"), std::string::npos) << m;
    EXPECT_NE(m.find("too_wide"), std::string::npos) << m;
}

// Rules on what a text's lines show, judged on drawn items as the painter lists them.
TEST(LayoutCheck, JudgesLinesByTheLanguage) {
    Faulty f;
    auto& rt = f.h.runtime();
    auto base = test::drawn_frame(rt);
    auto clean = std::find_if(base.begin(), base.end(), [](auto& d) { return d.node->name == "clean"; });
    ASSERT_NE(clean, base.end());
    struct Case {
        const char* lang;
        std::vector<std::string> lines, visual;
        const char* fault;  // empty: no fault
    };
    const Case cases[] = {
        {"ja", {"ウェブユーザ", "ーです"}, {"ウェブユーザ", "ーです"}, "line 2 starts with \"ー\""},
        {"ja", {"送信します", "。"}, {"送信します", "。"}, "line 2 starts with \"。\""},
        {"ja", {"ルータ", "ッチ"}, {"ルータ", "ッチ"}, "starts with \"ッ\""},
        {"ja", {"ルータが", "送ります。"}, {"ルータが", "送ります。"}, ""},
        {"us", {"PC1", "-ready"}, {"PC1", "-ready"}, ""},
        {"ar", {"9.PC1 : يرسل"}, {"يرسل : PC1.9"}, "shows its number 9 inside the line"},
        {"ar", {"9. PC1 : يرسل"}, {"PC1 .9 : يرسل"}, "shows its number 9 inside the line"},
        {"ar", {"9. PC1 : يرسل"}, {"يرسل : PC1 .9"}, ""},
        {"ar", {"10. 192.168.0.2 يرسل"}, {"يرسل 2.0.168.192 .10"}, "shows the address 192.168.0.2 out of order"},
        {"ar", {"192.168.0.1"}, {"192.168.0.1"}, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.lines.back());
        rt.platform.text_language = c.lang;
        auto item = *clean;
        item.lines = c.lines;
        item.visual = c.visual;
        expect_one_fault(test::layout_faults({item}, rt), c.fault);
    }
}

// A caption and its value read in the language's direction; a toggle's caption stays by its own box.
TEST(LayoutCheck, JudgesRowsAndCaptionsByDirection) {
    Faulty f;
    auto& rt = f.h.runtime();
    auto items = test::drawn_frame(rt);
    auto find = [&](const std::string& n) {
        return *std::find_if(items.begin(), items.end(), [&](auto& d) { return d.node->name == n; });
    };
    // "upper" comes before "lower" in the layout; set them side by side on one row.
    auto caption = find("upper"), value = find("lower");
    auto place = [](plat::sdl::DrawnItem& d, float x) {
        d.ink = {x, 100, 120, 40};
        d.box = d.block = {x, 95, 120, 50};
    };
    for (const char* lang : {"us", "ar"}) {
        rt.platform.text_language = lang;
        bool rtl = std::string(lang) == "ar";
        place(caption, 300), place(value, 440);
        auto faults = test::layout_faults({caption, value}, rt);
        EXPECT_EQ(faults.size(), rtl ? 1u : 0u) << lang;
        place(caption, 440), place(value, 300);
        faults = test::layout_faults({caption, value}, rt);
        EXPECT_EQ(faults.size(), rtl ? 0u : 1u) << lang;
        if (!faults.empty()) {
            EXPECT_NE(faults[0].find("upper and lower read right to left"), std::string::npos) << faults[0];
        }
    }
}
