#include <gtest/gtest.h>

#include <functional>

#include "core/prior.h"
#include "tests/core/lessons.h"
#include "tests/support/chain.h"

using core::prior;

namespace {

// A moment of a lesson a handler may be called in, reached as a user reaches it.
struct State {
    std::string what;
    std::function<void(test::Harness&, const test::LessonEntry&)> reach;
};

bool shown(test::Harness& h, const char* name) {
    plat::Node* n = h.runtime().root() ? h.runtime().root()->find(name) : nullptr;
    return n && n->visible();
}

void running(test::Harness& h, const test::LessonEntry& l, int level) {
    h.launch(l.agenda, l.base);
    test::begin_run(h, l, level);
    h.frames(300);
}

// The states every lesson has, and the chain states of the lessons that take part in chains.
std::vector<State> states(const test::LessonEntry& l) {
    std::vector<State> out = {
        {"on entry", [](test::Harness& h, const test::LessonEntry& l) { h.launch(l.agenda, l.base); }},
        {"halted", [](test::Harness& h, const test::LessonEntry& l) {
             running(h, l, 1);
             h.click("standstill");
         }},
        {"at the end of its run", [](test::Harness& h, const test::LessonEntry& l) {
             running(h, l, 1);
             for (int i = 0; i < 20 && shown(h, "leave_out"); ++i) {
                 h.click("leave_out");
                 h.frames(1);
             }
             for (int i = 0; i < 40000 && h.field("enabled") == "true"; ++i) h.frames(1);
         }},
        {"contents panel over the run", [](test::Harness& h, const test::LessonEntry& l) {
             running(h, l, 1);
             h.click(l.opener);
         }},
    };
    for (int level : l.levels())
        out.push_back({"running at level " + std::to_string(level),
                       [level](test::Harness& h, const test::LessonEntry& l) { running(h, l, level); }});
    const bool main = l.base == "at_large" || l.base == "letter" || l.base == "ftp";
    if (main) {
        out.push_back({"chain panel", [](test::Harness& h, const test::LessonEntry& l) {
                           h.launch(l.agenda, l.base);
                           h.click("consign");
                           h.click(l.opener);
                           h.toggle("zlan", true);
                           h.toggle("zdns", true);
                           if (!h.click("forgive")) h.click("carry_out");
                       }});
        out.push_back({"last step of a chain", [](test::Harness& h, const test::LessonEntry& l) {
                           h.launch(l.agenda, l.base);
                           test::Additions().build(l.agenda, 0, 1, true, true);
                           prior::germ = static_cast<int>(prior::whole.size()) - 1;
                           h.load(l.base);
                           h.frames(300);
                       }});
    }
    if (l.base == "lan" || l.base == "dns")
        for (int germ : l.base == "lan" ? std::vector<int>{0, 2} : std::vector<int>{1})
            out.push_back({"step " + std::to_string(germ) + " of a web chain", [germ](test::Harness& h, const test::LessonEntry& l) {
                               h.launch(l.agenda, l.base);
                               test::Additions().build(1, 0, 1, true, true);
                               prior::germ = germ;
                               h.load(l.base);
                               h.click(l.base == "lan" ? "progress" : "consign");
                               h.frames(300);
                           }});
    return out;
}

std::vector<std::string> handler_names(const test::LessonEntry& l, const State& s) {
    test::Harness h(test::sized());
    s.reach(h, l);
    std::vector<std::string> names;
    for (auto& [name, f] : h.runtime().scene()->handlers()) names.push_back(name);
    return names;
}

class EveryHandler : public testing::TestWithParam<test::LessonEntry> {};

}  // namespace

// Every handler a lesson registers, called by its name in every state, its control shown or hidden,
// with no arguments and with ones it cannot use: what it cannot do it refuses, the lesson runs on, and
// no fault is written.
TEST_P(EveryHandler, CalledInEveryStateLeavesTheLessonRunning) {
    const test::LessonEntry& l = GetParam();
    const std::vector<plat::Args> arguments = {{}, {"x", "-1", "99999"}};
    for (const State& s : states(l))
        for (const std::string& name : handler_names(l, s))
            for (const plat::Args& args : arguments) {
                SCOPED_TRACE(s.what + ": " + name + (args.empty() ? "()" : "(x, -1, 99999)"));
                test::Harness h(test::sized());
                s.reach(h, l);
                ASSERT_TRUE(h.call(name, args));
                h.frames(5);
            }
}

// The record's chain index, contents and level as no panel leaves them (a probe's `set`, a damaged
// chain): restart, the chapter buttons and the log refuse what they cannot find, and the run goes on.
TEST_P(EveryHandler, ChapterAndLogButtonsWithRecordValuesOutOfRange) {
    const test::LessonEntry& l = GetParam();
    struct Value {
        const char* field;
        int value;
    };
    const Value values[] = {{"germ", -1}, {"germ", 9}, {"theme", -1}, {"theme", 99}, {"level", 0}, {"level", 5}};
    std::vector<State> where;
    for (const State& s : states(l))
        if (s.what.rfind("running", 0) == 0 || s.what == "last step of a chain" || s.what.rfind("step ", 0) == 0)
            where.push_back(s);
    // Entered with the value: the restart and the chapter buttons of the waiting lesson start its run.
    where.push_back({"entered with it", [](test::Harness&, const test::LessonEntry&) {}});
    for (const State& s : where)
        for (const Value& v : values)
            for (const char* handler : {"Rewind", "Recession", "Progressive", "Lapse"}) {
                SCOPED_TRACE(s.what + ", " + v.field + " " + std::to_string(v.value) + ": " + handler);
                test::Harness h(test::sized());
                const bool before = s.what == "entered with it";
                if (before) h.launch(l.agenda, l.base);
                s.reach(h, l);
                h.set(std::string("prior.") + v.field, std::to_string(v.value));
                if (before) h.load(l.base);
                ASSERT_TRUE(h.call(handler));
                h.call(handler);  // a second press within the back window reaches further
                h.frames(50);
            }
}

// What a handler refuses leaves the lesson exactly as it was: the same scene, every object and the run.
TEST(Handlers, ARefusedCallChangesNothing) {
    struct Case {
        const char* what;
        int lesson;  // index into test::lessons()
        std::function<void(test::Harness&, const test::LessonEntry&)> reach;
        const char* handler;
        plat::Args args;
    };
    auto run = [](test::Harness& h, const test::LessonEntry& l) { running(h, l, 1); };
    auto entry = [](test::Harness& h, const test::LessonEntry& l) { h.launch(l.agenda, l.base); };
    const Case cases[] = {
        {"chain button of a lesson without a chain panel", 0, run, "Put_out", {}},
        {"chain button while the chain panel is hidden", 3, run, "Put_out", {}},
        {"access button of a PC without an address", 7, run, "bre1", {}},
        {"access button of another PC without an address", 7, run, "bre3", {}},
        {"mail server marks by a mask that is no number", 2, run, "Restriction", {"x"}},
        {"halt before a run is chosen", 5, entry, "Suspend", {}},
        {"restart back into a chain step the chain does not hold", 1,
         [](test::Harness& h, const test::LessonEntry& l) {
             h.launch(l.agenda, l.base);
             h.set("prior.germ", "5");
             h.load(l.base);
         },
         "Rewind", {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::LessonEntry& l = test::lessons().at(static_cast<size_t>(c.lesson));
        test::Harness h(test::sized());
        c.reach(h, l);
        const plat::Scene* scene = h.runtime().scene();
        const auto before = h.command("dump");
        const std::string t = h.field("t"), enabled = h.field("enabled");
        ASSERT_TRUE(h.call(c.handler, c.args));
        EXPECT_EQ(h.runtime().scene(), scene);
        EXPECT_EQ(h.command("dump"), before);
        EXPECT_EQ(h.field("t"), t);
        EXPECT_EQ(h.field("enabled"), enabled);
        h.frames(5);
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, EveryHandler, testing::ValuesIn(test::lessons()), test::lesson_name);
