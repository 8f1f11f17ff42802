/*
 * Drives the common lesson behaviour of core::Lesson through a tiny scripted lesson whose ticks,
 * chapters and messages are simple enough to count by hand. Lx supplies the timeline and log;
 * Fixture starts an app holding it and loads its scene. Tests then press controls by handler name,
 * advance the clock in frames, and read the result from fields, widgets or the scene object. Chain
 * tests also write the static members of prior, which live outside the scene and so carry over
 * when another scene is loaded.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/install.h"
#include "core/lesson.h"
#include "core/prior.h"
#include "tests/support/harness.h"

using core::prior;

namespace {

// A small lesson: three chapters at ticks 0, 100, 200, one message at tick 10 of each, ending at 300.
struct Lx : core::Lesson {
    // Answers for IsChainMain and IsPreStep. Tests set them on the loaded object, so they must be
    // set again after a load, which builds a new Lx with both false.
    bool chain_main = false, pre_step = false;
    // The tick at which Timeline throws. Runs count from 0, so -1 matches no tick and turns the
    // fault off.
    int fail_at = -1;
    Lx(plat::Runtime& rt, plat::Node& root) : Lesson(rt, root, Config{.base = "lessonx"}) {
        // Starts a run as a contents choice would: clock and log are cleared, the chapter starts
        // are filled in, chapter 1 is selected, and only then does the clock run.
        on("Execute", [this] {
            Incipient();
            Beginning();
            Sc(1);
            scrap = true;
            Run();
        });
        // Exposes the counters as text, so that tests can compare them through h.field, for
        // example "5" for tick 5.
        fields["t"] = {[this] { return std::to_string(t); }, nullptr};
        fields["scar"] = {[this] { return std::to_string(scar); }, nullptr};
        fields["pile"] = {[this] { return std::to_string(pile); }, nullptr};
        fields["bribe"] = {[this] { return std::string(bribe ? "true" : "false"); }, nullptr};
        Comprehension();
        StandardCaptions("Test");
        // Keeps the loaded lesson still until Execute, so frames are counted from tick 0 of a run.
        enabled = false;
    }
    void Timeline() override {
        // Thrown before anything else in the tick, so a retried tick has not already logged a
        // message or changed the chapter.
        if (t == fail_at) throw std::runtime_error("broken tick");
        // True at ticks 10, 110 and 210; the upper bound keeps a message from following the end at
        // 300. The log and pile grow together, one entry for each count.
        if (t % 100 == 10 && t < 300) {
            log.push_back("PC : message at tick " + std::to_string(t));
            ++pile;
        }
        // Tick 100 gives chapter 2 and tick 200 chapter 3. Chapter 1 is not set here because
        // Execute has already done it.
        if (t == 100 || t == 200) Sc(t / 100 + 1);
        if (t == 300) enabled = false;
    }
    void Incipient() override {
        t = 0;
        log.clear();
    }
    // The start ticks of the three chapters. They must agree with the ticks at which Timeline
    // calls Sc, or a jump and a plain run would disagree about the chapter.
    void Beginning() override { ssc = {0, 100, 200}; }
    // Writes again the messages a run would have logged before the given tick, with the same
    // wording as Timeline. For tick 200 these are the ones of ticks 10 and 110.
    void Rebuild(int tick) override {
        for (int k = 10; k < tick; k += 100) log.push_back("PC : message at tick " + std::to_string(k));
    }
    // The number of messages Rebuild writes for the same tick: 200 gives 289 / 100 = 2. Tick 10
    // gives 99 / 100 = 0, because a message belongs to the ticks after its own.
    int MessagesBefore(int tick) override { return (tick + 89) / 100; }
    std::string ComposeLog() override { return LiveLogText(true); }
    bool IsChainMain() const override { return chain_main; }
    bool IsPreStep() const override { return pre_step; }
};

const plat::AppDefinition& lesson_app() {
    static const plat::AppDefinition app{
        [](plat::Runtime& rt) {
            core::install(rt);
            rt.register_scene("lessonx", [](auto& r, auto& n) { return std::make_unique<Lx>(r, n); },
                              std::string(NETREEL_TEST_DATA) + "/layouts/lessonx.json");
        },
        "set_about",
        [](plat::Runtime& rt) { core::start_without_title(rt); },
    };
    return app;
}

// Owns one harness with the lesson already loaded.
struct Fixture {
    test::Harness h;
    explicit Fixture(test::Options o = plain()) : h(o, lesson_app()) { h.load("lessonx"); }
    static test::Options plain() {
        test::Options o;
        o.width = 2160;
        o.height = 1080;
        return o;
    }
    // Looks the scene up at each call, so it stays right after a load replaces the object. The
    // reference cast throws std::bad_cast if another scene is current.
    Lx& lx() { return dynamic_cast<Lx&>(*h.runtime().scene()); }
};

}  // namespace

// The selected speed is index 1 counted from zero, which is Normal.
TEST(Lesson, LoadedWithoutTheTitleFindsTheRecordReady) {
    Fixture f;
    EXPECT_EQ(f.h.field("moan"), "created");
    EXPECT_EQ(f.h.field("toil"), "1");
    EXPECT_EQ(f.h.get("consign.text"), "Close");
    EXPECT_EQ(f.h.get("articulate.text"), "Test explanation");
    EXPECT_EQ(f.h.get("velocity.options"), "Slow|Normal|Fast");
    EXPECT_EQ(f.h.get("velocity.value"), "1");
    EXPECT_EQ(f.h.get("phase.text"), "Chapter");
}

TEST(Lesson, PanelPauseHasOneMemorySlot) {
    Fixture f;
    auto& h = f.h;
    h.call("Execute");
    h.frames(5);
    h.call("Wary");                  // pauses a running lesson
    h.call("Lapse");                 // a second panel records it as halted
    h.call("Log_close");
    h.call("Take_on");
    EXPECT_FALSE(f.lx().enabled);    // both closed: still halted
    h.call("Suspend");
    EXPECT_TRUE(f.lx().enabled);
    h.call("Suspend");               // halted by the user
    h.call("Wary");
    h.call("Take_on");
    EXPECT_FALSE(f.lx().enabled);    // a panel does not resume a halted run
    EXPECT_EQ(h.get("standstill.sprite"), "halt_halted");
    h.call("Suspend");
    h.call("Wary");
    h.call("Take_on");
    EXPECT_TRUE(f.lx().enabled);
    EXPECT_EQ(h.get("standstill.sprite"), "halt_running");
}

TEST(Lesson, BannerWithTheLogAndSelectionPanelsOnly) {
    Fixture f;
    auto& banner = *f.h.platform().ads.banner();
    f.h.call("Execute");
    // Puts the banner in a known hidden state, so the check after Wary shows that this panel does
    // not bring it up.
    f.lx().Banner(false);
    f.h.call("Wary");
    EXPECT_FALSE(banner.shown);
    f.h.call("Take_on");
    f.h.call("Lapse");
    EXPECT_TRUE(banner.shown);
    f.h.call("Log_close");
    EXPECT_FALSE(banner.shown);
    f.h.call("Turn_up");
    EXPECT_TRUE(banner.shown);
    EXPECT_EQ(f.h.get("comprehensive.visible"), "true");
    f.h.call("Evacuate");
    EXPECT_FALSE(banner.shown);
}

TEST(Lesson, LogIsNumberedAndScrolledOncePerRun) {
    test::Options o = Fixture::plain();
    o.locale = "ja_JP.UTF-8";
    Fixture f(o);
    f.h.call("Execute");
    f.h.frames(120);
    f.h.call("Lapse");
    // 120 frames run ticks 0 to 119, enough for the messages of 10 and 110. Under the Japanese
    // locale the blanks inside the messages are gone.
    EXPECT_EQ(f.h.get("chronicle.text"), "1.PC : messageattick10\\n\\n2.PC : messageattick110\\n\\n");
    EXPECT_EQ(f.h.get("superb.value"), "1");
    f.h.command("scroll superb 0.25");
    f.h.call("Log_close");
    f.h.call("Lapse");
    EXPECT_EQ(f.h.get("superb.value"), "0.25");  // kept until the next run or jump
}

TEST(Lesson, AFaultingTickIsRetriedAndLogged) {
    Fixture f;
    f.h.expect_faults = true;
    f.lx().fail_at = 5;
    f.h.call("Execute");
    f.h.frames(8);
    EXPECT_EQ(f.h.field("t"), "5");
    EXPECT_EQ(f.h.get("tj.text"), "5");
    // Eight frames: five complete ticks 0 to 4, and the other three each fail at tick 5. The clock
    // does not pass a failed tick, so one fault is written per attempt.
    EXPECT_EQ(f.h.faults().size(), 3u);
    EXPECT_EQ(f.h.faults()[0], "mortgage");
    f.lx().fail_at = -1;
    f.h.frames(2);
    // With the fault off, the two frames complete ticks 5 and 6.
    EXPECT_EQ(f.h.field("t"), "7");
}

TEST(Lesson, SpeedChangeNeitherPausesNorResets) {
    Fixture f;
    f.h.call("Execute");
    f.h.frames(20);
    f.h.select("velocity", 2);
    EXPECT_TRUE(f.lx().enabled);
    EXPECT_EQ(f.h.field("t"), "20");
    EXPECT_EQ(f.h.pref("knot"), 60);
}

TEST(Lesson, ChapterBackSkipAndRestart) {
    Fixture f;
    auto& h = f.h;
    h.call("Execute");
    h.frames(301);  // through tick 300: the run has ended
    EXPECT_FALSE(f.lx().enabled);
    h.call("Progressive");  // at the last chapter: nothing
    EXPECT_EQ(h.field("scar"), "3");
    EXPECT_EQ(h.field("t"), "301");
    h.call("Recession");  // 100 ticks into chapter 3: chapter 3 again, and the run resumes
    EXPECT_EQ(h.field("scar"), "3");
    EXPECT_EQ(h.field("t"), "200");
    // The count follows the jump back from 3 messages to the 2 that precede tick 200.
    EXPECT_EQ(h.field("pile"), "2");
    EXPECT_TRUE(f.lx().enabled);
    // Brings the clock to 220, still within the 50 ticks in which a press goes to the chapter
    // before.
    h.frames(20);
    h.call("Recession");  // within 50 ticks of the jump: chapter 2
    EXPECT_EQ(h.field("scar"), "2");
    EXPECT_EQ(h.field("t"), "100");
    h.call("Recession");
    EXPECT_EQ(h.field("scar"), "1");
    h.call("Recession");  // chapter 1 of a lesson alone: chapter 1 again
    EXPECT_EQ(h.field("scar"), "1");
    EXPECT_EQ(h.field("t"), "0");
    h.call("Progressive");
    EXPECT_EQ(h.field("scar"), "2");
    EXPECT_EQ(h.get("sc.text"), "2");
    h.call("Rewind");
    EXPECT_EQ(h.field("scar"), "1");
    EXPECT_EQ(h.field("t"), "0");
    EXPECT_EQ(h.field("pile"), "0");
}

TEST(Lesson, ChainStepsPanelButtonAndStepBack) {
    test::Options o = Fixture::plain();
    Fixture f(o);
    auto& h = f.h;
    // Three scenes but only two step texts, so row 2 stays empty until Ultimate writes the
    // finishing line. That happens only when germ is 2, the last index of whole.
    prior::whole = {"set_about", "lessonx", "set_about"};
    prior::curio = {"first step", "second step"};
    prior::resume = "Run +LAN :Elementary";
    prior::germ = 1;
    f.lx().pre_step = true;
    f.lx().Veer();
    EXPECT_EQ(h.get("vj[0].text"), "1. first step");
    EXPECT_EQ(h.get("vj[2].text"), "");
    EXPECT_EQ(h.get("vj00.text"), "Run +LAN :Elementary");
    EXPECT_EQ(h.get("nowadays.y"), h.get("vj[2].y"));
    EXPECT_EQ(h.get("depict[1].color"), "1,0.9215686,0.0156863,1");
    f.lx().Ultimate(2);  // not the last step: nothing
    EXPECT_EQ(h.get("vj[2].text"), "");
    prior::germ = 2;
    f.lx().Ultimate(2);
    EXPECT_EQ(h.get("vj[2].text"), "3.Finish.");
    EXPECT_EQ(h.get("nowadays.y"), h.get("vj[2].y"));
    prior::germ = 1;
    h.call("Execute");
    h.frames(10);
    h.call("Rewind");  // within 50 ticks of a later step's start: the previous step
    EXPECT_EQ(h.scene(), "set_about");
    EXPECT_EQ(h.field("germ"), "0");
    // The previous step's scene is current now, so the lesson is loaded again before its own
    // Put_out can be called; germ stays 0 meanwhile.
    h.load("lessonx");
    f.lx().pre_step = true;
    h.click("go_on");  // invisible panel: no click
    f.lx().Put_out();
    EXPECT_EQ(h.field("germ"), "1");
    EXPECT_EQ(h.scene(), "lessonx");
}

TEST(Lesson, ChainLinesInNoBlankLanguages) {
    // The blank after the number, present in "1. first step" above, is left out under the Chinese
    // locale.
    test::Options o = Fixture::plain();
    o.locale = "zh_CN.UTF-8";
    Fixture f(o);
    prior::curio = {"x"};
    prior::germ = 0;
    f.lx().Veer();
    EXPECT_EQ(f.h.get("vj[0].text"), "1.x");
}

TEST(Lesson, LegendAndHelpRememberTheCaller) {
    Fixture f;
    f.h.call("Web");
    EXPECT_EQ(f.h.scene(), "renouned");
    EXPECT_EQ(f.h.field("predecessor"), "lessonx");
    f.h.click("return");
    EXPECT_EQ(f.h.scene(), "lessonx");
}

// Via picks the entry by the chain: a single scene waits for a choice, index 0 of a longer chain
// shows the chain panel, and its last index starts the run.
TEST(Lesson, MainSceneEntryModesAndPreface) {
    Fixture f;
    auto& h = f.h;
    auto& lx = f.lx();
    lx.chain_main = true;
    prior::whole = {"lessonx"};
    lx.Via();  // launched alone: waits for its contents
    EXPECT_EQ(h.get("elect.visible"), "true");
    EXPECT_FALSE(lx.enabled);
    EXPECT_EQ(h.get("conduct.visible"), "true");

    prior::whole = {"set_about", "lessonx"};
    prior::germ = 0;
    prior::curio = {"one", "level line"};
    lx.Via();  // the chain was just built: its panel
    EXPECT_EQ(h.get("by_way_of.visible"), "true");
    EXPECT_EQ(h.get("nowadays.y"), h.get("vj[0].y"));

    prior::germ = 1;
    prior::microbe = 2;
    prior::level = 2;
    lx.Via();  // the last step: runs at once with two preface messages
    EXPECT_TRUE(lx.enabled);
    EXPECT_EQ(lx.hamper, 1);
    std::vector<std::string> said;
    auto post = [&](const std::string& s) { said.push_back(s); };
    // Tests set the clock to 199 by hand before each call. A preface message sends it back to 5
    // and returns true; the third call has nothing left to post and returns false.
    lx.t = 199;
    EXPECT_TRUE(lx.Preface(199, 5, post));
    EXPECT_EQ(lx.t, 5);
    lx.t = 199;
    EXPECT_TRUE(lx.Preface(199, 5, post));
    lx.t = 199;
    EXPECT_FALSE(lx.Preface(199, 5, post));
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "Previous scene, DHCP is used before that. NAT is used every communication after this.");
    EXPECT_EQ(said[1], prior::uj47);
    core::Lesson::Script run{{"PC", "a"}, {"Server", "b"}};
    // Inserts the two preface messages at index 1 of a copy, so 2 script lines become 4 and the
    // first line stays in front.
    auto with = lx.WithPreface(run, 1, "PC");
    ASSERT_EQ(with.size(), 4u);
    EXPECT_EQ(with[1].second, said[0]);
    EXPECT_EQ(run.size(), 2u);  // the run script itself is never changed
    // The log shows as many script lines as pile counts: 3 of the 4 here. A count of 5 runs past
    // the end and throws.
    lx.pile = 3;
    EXPECT_EQ(lx.ScriptedLogText(with, false), "1.PC : a\n\n2.PC : " + said[0] + "\n\n3.PC : " + said[1] + "\n\n");
    lx.pile = 5;
    EXPECT_THROW(lx.ScriptedLogText(with, false), std::out_of_range);
}

namespace {
// A lesson without chapters: restart starts a new empty log.
struct Plain : Lx {
    // The option is switched off after the Lx constructor has finished, so it affects only what
    // reads it later, such as a restart.
    Plain(plat::Runtime& rt, plat::Node& root) : Lx(rt, root) { cfg_.chapters = false; }
};
}  // namespace

TEST(Lesson, RestartWithoutChaptersStartsANewLog) {
    static const plat::AppDefinition app{
        [](plat::Runtime& rt) {
            core::install(rt);
            rt.register_scene("lessonx", [](auto& r, auto& n) { return std::make_unique<Plain>(r, n); },
                              std::string(NETREEL_TEST_DATA) + "/layouts/lessonx.json");
        },
        "set_about",
        [](plat::Runtime& rt) { core::start_without_title(rt); },
    };
    // Builds the harness directly because Fixture is tied to lesson_app, which registers Lx under
    // this scene name.
    test::Harness h(Fixture::plain(), app);
    h.load("lessonx");
    h.call("Execute");
    h.frames(20);
    auto& lx = dynamic_cast<Lx&>(*h.runtime().scene());
    ASSERT_EQ(lx.log.size(), 1u);
    // Halts the run first, so the last check shows that a restart also sets a halted lesson going.
    h.call("Suspend");
    h.call("Rewind");
    EXPECT_TRUE(lx.log.empty());
    EXPECT_EQ(h.field("t"), "0");
    EXPECT_TRUE(lx.enabled);
}
