#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/chain.h"
#include "tests/web/web_fixture.h"

using namespace webtest;
using core::prior;

namespace {

const std::string kGreen = "0,1,0,1";
const std::string kYellow = "1,0.92156863,0.015686275,1";

// The web lesson loaded as the step at `germ` of the chain its own Execute builds with these toggles.
struct Chained {
    test::Harness h;
    test::Additions additions;
    Chained(int theme, int level, bool lan, bool dns, int germ = -1, const std::string& locale = "en_US.UTF-8")
        : h(screen(2160, 1080, locale)) {
        h.boot();
        additions.build(1, theme, level, lan, dns);
        prior::germ = germ < 0 ? static_cast<int>(prior::whole.size()) - 1 : germ;
        h.load("at_large");
    }
    web::prior& s() { return dynamic_cast<web::prior&>(*h.runtime().scene()); }
    // Runs until the run stops by itself (its end) or `frames` have passed.
    void to_end(int frames = 40000) {
        for (int i = 0; i < frames && s().enabled; ++i) h.frames(1);
    }
    std::string line(int i) { return h.get("vj[" + std::to_string(i) + "].text"); }
};

}  // namespace

// Each chain's last step: the chain's colours and names, what it leaves out, and the chapter buttons.
TEST(WebChain, ChainStepEntryOfEveryChain) {
    struct Case {
        bool lan, dns;
        int level;
        std::string omission;
        bool quell;
    };
    const Case cases[] = {
        {false, true, 1, "DHCP, NAT, TCP connection", true},
        {false, true, 2, "DHCP, NAT", true},
        {true, false, 1, "DNS, TCP connection", false},
        {true, false, 2, "DNS", false},
        {true, true, 1, "TCP connection", true},
        {true, true, 2, "", true},
    };
    for (int theme : {0, 1})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(theme) + (c.lan ? " lan" : "") + (c.dns ? " dns" : "") + " level " +
                         std::to_string(c.level));
            Chained st(theme, c.level, c.lan, c.dns);
            auto& h = st.h;
            EXPECT_EQ(h.field("enabled"), "true");
            EXPECT_EQ(h.field("hamper"), "1");
            EXPECT_EQ(h.get("pharmacy1.text"), c.omission);
            EXPECT_EQ(h.get("quell.visible"), c.quell ? "true" : "false");
            EXPECT_EQ(h.get("dew1.text"), "Mr. A's PC");
            EXPECT_EQ(h.get("pc.color"), kGreen);
            EXPECT_EQ(h.get("server.color"), kYellow);
            EXPECT_EQ(h.get("subject.text"),
                      std::string(theme == 0 ? "HTTP" : "SSL") + " :" + (c.level == 2 ? "Advanced" : "Elementary"));
            EXPECT_EQ(h.get("recede.visible"), c.level == 2 ? "true" : "false");
            EXPECT_EQ(h.get("leave_out.visible"), c.level == 2 ? "true" : "false");
            EXPECT_EQ(h.get("conduct.visible"), "false");
            EXPECT_EQ(h.get("elect.visible"), "false");
            if (c.level == 2) {
                // The client port of a chain is fixed, so the pre-steps and this step name the same one.
                for (int i = 0; i < 1000 && h.get("pcPort.text").empty(); ++i) h.frames(1);
                EXPECT_EQ(h.get("pcPort.text"), "port:50000");
            }
        }
}

// The chained run says its first message after the intro, then the two preface messages, and the log
// lists the PC as "PC A".
TEST(WebChain, ChainedAdvancedRunTellsItsPreface) {
    Chained st(0, 2, true, false);
    auto& s = st.s();
    auto& h = st.h;
    EXPECT_EQ(h.get("quell.visible"), "false");
    EXPECT_EQ(h.get("pharmacy1.text"), "DNS");
    // Ticks are counted again from 0 once the 200-tick intro has played.
    std::vector<int> told_at;  // the tick of each message as the frame that told it left it
    std::vector<int> frame_of;
    int frame = 0;
    while (told_at.size() < 3 && s.enabled && frame < 2000) {
        int before = s.pile;
        h.frames(1);
        ++frame;
        if (s.pile != before) {
            told_at.push_back(s.t);
            frame_of.push_back(frame);
        }
    }
    ASSERT_EQ(told_at.size(), 3u);
    EXPECT_EQ(told_at[0], 5) << "message 1 on tick 4";
    EXPECT_EQ(told_at[1], 6) << "the first preface message on tick 199 sets the clock back";
    EXPECT_EQ(frame_of[2] - frame_of[1], 194) << "the second preface message 194 ticks later";
    while (s.pile < 4 && s.enabled) h.frames(1);
    h.click("log");
    const std::string log = h.get("chronicle.text");
    EXPECT_EQ(log.rfind("1.PC A : ", 0), 0u) << log;
    EXPECT_NE(log.find("2.PC A : " + prior::Briefing()), std::string::npos) << log;
    EXPECT_NE(log.find("3.PC A : " + prior::uj47), std::string::npos) << log;
    EXPECT_NE(log.find("4.PC A : (SYN) Requests TCP connection."), std::string::npos) << log;
}

// A chapter jump in a chained run counts the two preface messages it no longer tells.
TEST(WebChain, AJumpCountsThePrefaceMessages) {
    auto jump = [](test::Harness& h, web::prior& s) {
        h.frames(400);
        h.click("leave_out");
        h.frames(1);
        return std::pair{s.pile, s.hamper};
    };
    Stage alone_stage;
    alone_stage.execute(Http, 2);
    auto [alone, alone_hamper] = jump(alone_stage.h, alone_stage.s());
    Chained chained_stage(0, 2, true, false);
    auto [chained, chained_hamper] = jump(chained_stage.h, chained_stage.s());
    EXPECT_EQ(chained, alone + 2);
    EXPECT_EQ(alone_hamper, 0);
    EXPECT_EQ(chained_hamper, 3);
}

// Web video as the last step of a chain only counts ticks, as it does alone: no preface, no message, no
// replayed ticks; the intro's 200 frames and then one tick a frame.
TEST(WebChain, ChainedWebVideoOnlyCountsTicks) {
    struct Case {
        bool lan, dns;
        int level;
    };
    for (const Case c : {Case{true, false, 1}, Case{false, true, 2}, Case{true, true, 2}}) {
        SCOPED_TRACE(std::string(c.lan ? "lan" : "") + (c.dns ? " dns" : "") + " level " + std::to_string(c.level));
        Chained st(Video, c.level, c.lan, c.dns);
        auto& h = st.h;
        ASSERT_EQ(h.field("enabled"), "true");
        h.frames(1000);
        EXPECT_EQ(st.s().t, 800);
        EXPECT_EQ(st.s().pile, 0);
        for (const char* text : {"thus", "hence", "pcM", "seM"})
            EXPECT_EQ(h.get(std::string(text) + ".text"), "") << text;
        EXPECT_EQ(h.get("tume1.visible"), "false");
        EXPECT_EQ(h.field("enabled"), "true") << "the run has no end";
    }
}

// At its end the last step lists the chain with the closing line and waits; the button only closes it.
TEST(WebChain, TheEndOfAChainListsItsStepsAndFinish) {
    struct Case {
        bool lan, dns;
        int level, lines;
    };
    for (const Case c : {Case{false, true, 1, 2}, Case{true, true, 2, 4}, Case{true, true, 1, 4}}) {
        SCOPED_TRACE(c.lines);
        Chained st(0, c.level, c.lan, c.dns);
        auto& h = st.h;
        st.to_end();
        ASSERT_EQ(h.field("enabled"), "false");
        EXPECT_EQ(h.get("by_way_of.visible"), "true");
        EXPECT_EQ(h.field("can"), "false");
        EXPECT_EQ(h.get("standstill.visible"), "false");
        for (int i = 0; i < c.lines; ++i)
            EXPECT_EQ(st.line(i), std::to_string(i + 1) + ". " + prior::curio.at(static_cast<size_t>(i)));
        EXPECT_EQ(st.line(c.lines), std::to_string(c.lines + 1) + ".Finish.");
        EXPECT_EQ(h.get("nowadays.y"), h.get("vj[" + std::to_string(c.lines) + "].y"));
        EXPECT_EQ(h.get("vj00.text"), prior::resume);
        const int t = st.s().t;
        h.click("chain_next");
        EXPECT_EQ(h.scene(), "at_large");
        EXPECT_EQ(h.get("by_way_of.visible"), "false");
        EXPECT_EQ(h.field("can"), "true");
        h.frames(20);
        EXPECT_EQ(st.s().t, t) << "the finished run stays halted";
        EXPECT_EQ(h.get("standstill.visible"), "false");
    }
}

// At the start of the last of four steps, restart and chapter back load the second LAN step; later in
// chapter 1, restart tells the preface again without the intro.
TEST(WebChain, BackAndRestartAtTheStartOfTheLastStep) {
    for (const char* button : {"all_back", "recede"}) {
        SCOPED_TRACE(button);
        Chained st(0, 2, true, true);
        ASSERT_EQ(prior::germ, 3);
        st.h.frames(20);  // in the intro: t is still within 50 of the reset
        st.h.click(button);
        EXPECT_EQ(st.h.scene(), "lan");
        EXPECT_EQ(prior::germ, 2);
    }
    Chained st(0, 2, true, true);
    st.h.frames(700);  // past the intro and both preface messages, each of which sets the clock back
    ASSERT_GT(st.s().t - st.s().tb, 50);
    st.h.click("all_back");
    EXPECT_EQ(st.h.scene(), "at_large");
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.s().hamper, 1);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_FALSE(st.s().initial);
    st.h.frames(10);
    EXPECT_EQ(st.s().pile, 1) << "no intro: the first message comes at once";
}

// Execute with a toggle builds the chain and waits behind the chain panel; its button loads the first step.
TEST(WebChain, ExecuteWithAToggleBuildsTheChain) {
    struct Case {
        bool lan, dns;
        int level;
        std::vector<std::string> whole;
        std::string suffix;
    };
    const Case cases[] = {
        {false, true, 2, {"dns", "at_large"}, "+DNS"},
        {true, false, 1, {"lan", "at_large"}, "+LAN"},
        {true, true, 1, {"lan", "dns", "lan", "at_large"}, "+LAN,DNS"},
        {true, true, 2, {"lan", "dns", "lan", "at_large"}, "+LAN,DNS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix + " " + std::to_string(c.level));
        Stage st;
        auto& h = st.h;
        h.click("consign");
        h.select("motif", 1);
        h.select("extent", c.level - 1);
        h.toggle("zlan", c.lan);
        h.toggle("zdns", c.dns);
        h.click("forgive");
        EXPECT_EQ(prior::whole, c.whole);
        EXPECT_EQ(prior::germ, 0);
        EXPECT_EQ(prior::curio.size(), c.whole.size());
        const std::string level = c.level == 2 ? "Advanced" : "Elementary";
        EXPECT_EQ(prior::resume, "SSL" + c.suffix + " :" + level);
        EXPECT_EQ(h.get("subject.text"), "SSL :" + level);
        EXPECT_EQ(h.get("by_way_of.visible"), "true");
        EXPECT_EQ(h.get("vj00.text"), prior::resume);
        EXPECT_EQ(h.get("vj[0].text"), "1. " + prior::curio[0]);
        EXPECT_EQ(h.get("nowadays.y"), h.get("vj[0].y"));
        EXPECT_EQ(h.get("pcPort.text"), "port:50000");
        EXPECT_EQ(h.get("pc.color"), kGreen);
        EXPECT_EQ(h.get("server.color"), kYellow);
        const int t = st.s().t;
        h.frames(30);
        EXPECT_EQ(h.field("enabled"), "false");
        EXPECT_EQ(st.s().t, t) << "the run waits for the chain";
        h.click("chain_next");
        EXPECT_EQ(h.scene(), c.whole[0]);
        EXPECT_EQ(prior::germ, 0);
    }
}

// The whole chain as a user takes it: every step's chain-panel button leads to the next, and the web
// lesson ends it with the closing line.
TEST(WebChain, LanDnsLanWebEndToEnd) {
    Stage st;
    auto& h = st.h;
    h.click("consign");
    h.select("motif", 0);
    h.select("extent", 0);
    h.toggle("zlan", true);
    h.toggle("zdns", true);
    h.click("forgive");
    test::play_pre_steps(h, {"lan", "dns", "lan"});
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(h.scene(), "at_large");
    EXPECT_EQ(prior::germ, 3);
    auto& s = dynamic_cast<web::prior&>(*h.runtime().scene());
    for (int k = 0; k < 40000 && s.enabled; ++k) h.frames(1);
    EXPECT_EQ(h.get("vj[4].text"), "5.Finish.");
    EXPECT_EQ(h.field("can"), "false");
}

// Chinese and Japanese put no blank after a step's number; the closing line has none in any language.
TEST(WebChain, ChainLinesInChineseAndJapanese) {
    for (const char* locale : {"zh_CN.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"}) {
        SCOPED_TRACE(locale);
        Chained st(0, 1, false, true, -1, locale);
        st.to_end();
        const std::string sep = std::string(locale).rfind("ar", 0) == 0 ? ". " : ".";
        EXPECT_EQ(st.line(0), "1" + sep + prior::curio.at(0));
        EXPECT_EQ(st.line(1), "2" + sep + prior::curio.at(1));
        EXPECT_EQ(st.line(2), "3." + prior::u9);
        EXPECT_NE(prior::u9, "Finish.");
    }
}

// Back from the picture legend while the chain waits for its first step: the filled chain panel is there,
// the run stays halted, and the button still starts the chain.
TEST(WebChain, BackFromTheLegendTheChainStillWaits) {
    Stage st;
    auto& h = st.h;
    h.click("consign");
    h.toggle("zlan", true);
    h.click("forgive");
    ASSERT_TRUE(h.click("legend"));
    ASSERT_EQ(h.scene(), "tangible");
    ASSERT_TRUE(h.click("obvious"));
    ASSERT_EQ(h.scene(), "at_large");
    EXPECT_EQ(h.get("by_way_of.visible"), "true");
    EXPECT_EQ(h.get("vj[0].text"), "1. " + prior::curio.at(0));
    EXPECT_EQ(h.get("nowadays.y"), h.get("vj[0].y"));
    const int t = st.s().t;
    h.frames(30);
    EXPECT_EQ(h.field("enabled"), "false");
    EXPECT_EQ(st.s().t, t);
    h.click("chain_next");
    EXPECT_EQ(h.scene(), "lan");
    EXPECT_EQ(prior::germ, 0);
}

// Leaving the chain by a standalone Execute from the last step's contents panel: the log names the PC as
// the stage does again.
TEST(WebChain, AStandaloneExecuteAfterAChainStepNamesThePcAgain) {
    Chained st(0, 1, false, true);
    st.to_end();
    st.h.click("chain_next");
    st.h.click("exposure");
    st.h.toggle("zdns", false);
    st.h.select("motif", 0);
    st.h.select("extent", 0);
    st.h.click("carry_out");
    ASSERT_EQ(prior::whole.size(), 1u);
    st.to_end();
    EXPECT_EQ(st.h.get("dew1.text"), "PC");
    st.h.click("log");
    EXPECT_EQ(st.h.get("chronicle.text").rfind("1.PC : ", 0), 0u) << st.h.get("chronicle.text");
}
