#include <gtest/gtest.h>

#include <cmath>

#include "tests/letter/letter_fixture.h"
#include "tests/support/chain.h"

using namespace lettertest;
using core::prior;

namespace {

const plat::Color kGreen{0, 1, 0, 1}, kYellow{1, 0.92156863f, 0.015686275f, 1}, kMagenta{1, 0, 1, 1};

// Whether an object shows a chain-role colour (to the colours' printed precision).
::testing::AssertionResult coloured(Stage& st, const std::string& name, const plat::Color& c) {
    const plat::Color& is = st.s().obj(name).color;
    for (auto [a, b] : {std::pair{is.r, c.r}, {is.g, c.g}, {is.b, c.b}, {is.a, c.a}})
        if (std::abs(a - b) > 1e-6f)
            return ::testing::AssertionFailure() << name << " is " << st.h.get(name + ".color");
    return ::testing::AssertionSuccess();
}

// The stage of each contents as the last step of a chain: the devices' chain-role colours, the address
// tags, and the preface: its tick, the tick it goes back to, its speaker and its second message.
struct Role {
    std::vector<std::pair<const char*, plat::Color>> colours;
    std::string tag0, tag1;
    int preface, back, speaker, before;  // `before`: messages told ahead of the preface
};

Role role(int contents, int level) {
    const bool receiving = contents >= Pop;
    Role r;
    switch (contents) {
        case Smtp:
        case Auth: r.colours = {{"sj", kYellow}, {"ser", kMagenta}, {"pc1", kGreen}}, r.tag0 = "70.60.35.122",
                   r.tag1 = "40.120.1.50"; break;
        case WebSend: r.colours = {{"ser", kYellow}, {"pc1", kGreen}}, r.tag0 = "198.51.100.114"; break;
        case Pop:
        case Imap: r.colours = {{"sj", kMagenta}, {"pj", kGreen}}, r.tag1 = "40.120.1.50"; break;
        default: r.colours = {{"sj", kYellow}, {"pj", kGreen}}, r.tag1 = "198.51.100.114"; break;
    }
    r.preface = receiving ? (level == 2 ? 799 : 800) : 199;
    r.back = receiving ? 601 : 5;
    r.speaker = receiving ? 3 : 0;
    r.before = receiving ? 3 : 1;
    return r;
}

std::string second_preface(int contents, int level) {
    if (level == 2) return prior::uj47;
    const char* const texts[] = {"The email is sent.", "ID and password is sent.", "Accessing the webmail site.",
                                 "Confirms the email box.", "Confirms the email box.", "Accessing the webmail site."};
    return texts[contents];
}

}  // namespace

// Execute with additions shows the chain panel with its steps, title and markers and draws the chain's
// ports; loaded again as the chain's last step, the lesson colours its stage, shows its address tags, tells
// its first message(s), the two preface messages in the same balloon and the rest of the run, logs the
// preface where it told it, and ends with "Finish." on the line after the step list.
TEST(LetterChain, EveryContentsAndAdditionSetAsTheLastStep) {
    struct Additions {
        bool lan, dns;
        const char* suffix;
    };
    for (int contents : {Smtp, Auth, WebSend, Pop, Imap, WebReceive})
        for (auto add : {Additions{true, false, "+LAN"}, Additions{false, true, "+DNS"}, Additions{true, true, "+LAN,DNS"}})
            for (int level : {1, 2}) {
                if (level == 2 && !(add.lan && add.dns)) continue;
                SCOPED_TRACE("contents " + std::to_string(contents) + add.suffix + " level " + std::to_string(level));
                Stage st;
                st.execute(contents, level, add.lan, add.dns);
                ASSERT_EQ(prior::whole.back(), "letter");
                EXPECT_FALSE(st.s().enabled);
                EXPECT_TRUE(st.shown("by_way_of"));
                const std::string name = st.s().morale[static_cast<size_t>(contents)];
                const std::string level_name = level == 2 ? "Advanced" : "Elementary";
                EXPECT_EQ(st.text("vj00"), name + add.suffix + " :" + level_name);
                for (size_t i = 0; i < 6; ++i)
                    EXPECT_EQ(st.text("vj[" + std::to_string(i) + "]"),
                              i < prior::curio.size() ? std::to_string(i + 1) + ". " + prior::curio[i] : "");
                EXPECT_EQ(st.h.get("nowadays.y"), st.h.get("vj[0].y"));
                const bool leads_on = add.lan && add.dns && contents != WebSend && contents != WebReceive;
                EXPECT_EQ(st.shown("nowadays2"), leads_on);
                if (leads_on) {
                    EXPECT_EQ(st.h.get("nowadays2.y"), st.h.get("vj[1].y"));
                }
                EXPECT_TRUE(coloured(st, "depict[0]", kGreen));
                EXPECT_TRUE(coloured(st, "depict[1]", kYellow));
                EXPECT_TRUE(coloured(st, "depict[2]", kMagenta));
                EXPECT_EQ(st.text("serial[1]"), "destination");
                EXPECT_EQ(st.text("serial[2]"), "ISP");
                EXPECT_EQ(st.text("serial[3]"), "source");
                const bool sending = contents <= WebSend;
                EXPECT_TRUE(st.shown("pcPort"));
                EXPECT_EQ(st.text(sending ? "pcPort" : "pjPort"), "port:50000");
                EXPECT_EQ(st.text("serPort[1]"), sending ? "port:60000" : "port:55000");

                // The last step, as the chain panel of the step before it loads it.
                prior::germ = static_cast<int>(prior::whole.size()) - 1;
                st.h.load("letter");
                const Role r = role(contents, level);
                EXPECT_TRUE(st.s().enabled);
                EXPECT_EQ(st.s().hamper, 1);
                for (auto& [device, c] : r.colours) EXPECT_TRUE(coloured(st, device, c));
                const bool tags = add.dns;
                EXPECT_EQ(st.shown("quell[0]"), tags && !r.tag0.empty());
                EXPECT_EQ(st.shown("quell[1]"), tags && !r.tag1.empty());
                if (!r.tag0.empty()) {
                    EXPECT_EQ(st.text("restraint[0]"), r.tag0);
                }
                if (!r.tag1.empty()) {
                    EXPECT_EQ(st.text("restraint[1]"), r.tag1);
                }
                EXPECT_EQ(st.text(sending ? "pcPort" : "pjPort"), "port:50000");
                EXPECT_EQ(st.text("subject"), name + " :" + level_name);
                EXPECT_EQ(st.shown("recede"), !(level == 1 && contents == Smtp));

                // The preface: both messages in the speaker's balloon, each followed by the ticks since `back`.
                st.until(r.preface);
                EXPECT_EQ(st.s().pile, r.before);
                st.h.frames(1);
                EXPECT_EQ(st.s().pile, r.before + 1);
                EXPECT_EQ(st.s().t, r.back + 1);
                EXPECT_EQ(st.text(balloon(r.speaker)), prior::Briefing());
                if (level == 2 && !sending) {
                    EXPECT_FALSE(st.shown("thereby[2]"));
                }
                st.until(r.preface);
                st.h.frames(1);
                EXPECT_EQ(st.s().pile, r.before + 2);
                EXPECT_EQ(st.text(balloon(r.speaker)), second_preface(contents, level));
                EXPECT_EQ(st.s().hamper, 3);

                st.until(7000);
                EXPECT_FALSE(st.s().enabled);
                const size_t n = prior::curio.size();
                EXPECT_EQ(st.text("vj[" + std::to_string(n) + "]"), std::to_string(n + 1) + ".Finish.");
                EXPECT_EQ(st.h.get("nowadays.y"), st.h.get("vj[" + std::to_string(n) + "].y"));
                EXPECT_FALSE(st.shown("nowadays2"));
                EXPECT_TRUE(st.shown("by_way_of"));
                EXPECT_FALSE(st.s().can);

                // The log: the preface after the run's first message(s), as the preface speaker.
                const std::string log = st.log();
                const std::string who = r.speaker == 0 ? "PC A" : "PC B";
                const std::string preface = std::to_string(r.before + 1) + "." + who + " : " + prior::Briefing() +
                                            "\n\n" + std::to_string(r.before + 2) + "." + who + " : " +
                                            second_preface(contents, level) + "\n\n";
                EXPECT_NE(log.find(preface), std::string::npos) << log;

                // The panel's button then only closes it; the run stays ended.
                st.h.click("chain_next");
                EXPECT_FALSE(st.shown("by_way_of"));
                EXPECT_TRUE(st.s().can);
                EXPECT_FALSE(st.s().enabled);
                EXPECT_EQ(st.h.scene(), "letter");
            }
}

// The step lists of the two mail chains that differ from the rest: five lines beside four scenes for the
// sending contents with both additions, three for POP and IMAP; "Finish." comes after them.
TEST(LetterChain, TheFinishLineFollowsTheStepList) {
    for (auto [contents, lines] : {std::pair{Smtp, 5}, std::pair{Pop, 3}}) {
        Stage st;
        st.execute(contents, 1, true, true);
        EXPECT_EQ(prior::whole.size(), 4u);
        EXPECT_EQ(prior::curio.size(), static_cast<size_t>(lines));
        prior::germ = 3;
        st.h.load("letter");
        st.until(7000);
        EXPECT_EQ(st.text("vj[" + std::to_string(lines) + "]"), std::to_string(lines + 1) + ".Finish.");
    }
}

// Restart and chapter back in the first 50 ticks of the last step go back to the step before it: the
// first LAN step for POP and IMAP with both additions, which leads on to this scene; later they restart.
TEST(LetterChain, TheWayBackFromTheLastStep) {
    struct Case {
        int contents;
        bool lan, dns;
        const char* handler;
        int germ;
        const char* scene;
    };
    const Case cases[] = {
        {Smtp, true, true, "all_back", 2, "lan"},  {Auth, false, true, "recede", 0, "dns"},
        {Pop, true, true, "all_back", 0, "lan"},   {Imap, true, true, "recede", 0, "lan"},
        {WebReceive, true, true, "recede", 2, "lan"}, {WebSend, true, false, "all_back", 0, "lan"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.contents) + " " + c.handler);
        Stage st;
        st.execute(c.contents, 1, c.lan, c.dns);
        prior::germ = static_cast<int>(prior::whole.size()) - 1;
        st.h.load("letter");
        st.h.frames(30);
        st.h.click(c.handler);
        EXPECT_EQ(prior::germ, c.germ);
        EXPECT_EQ(st.h.scene(), c.scene);
    }
}

// In a chain, restart later than 50 ticks tells the preface again; a chapter jump counts the preface as
// told from chapter 2 on and re-arms it at chapter 1; after a skip and a restart the 50-tick window
// counts from the restart.
TEST(LetterChain, RestartAndJumpsInTheLastStep) {
    Stage st;
    st.execute(Auth, 2, true, false);
    prior::germ = 1;
    st.h.load("letter");
    st.through(300);
    EXPECT_EQ(st.s().hamper, 3);
    st.h.click("leave_out");
    st.h.click("leave_out");
    EXPECT_EQ(st.s().pile, 8);
    EXPECT_EQ(st.s().hamper, 3);
    st.h.frames(60);
    st.h.click("recede");
    st.h.click("recede");
    st.h.click("recede");
    EXPECT_EQ(st.s().scar, 1);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_EQ(st.s().hamper, 1);
    EXPECT_EQ(st.h.scene(), "letter");

    // Skip to chapter 3, then restart: the run starts over with the preface due again.
    st.h.click("leave_out");
    st.h.click("leave_out");
    st.h.frames(100);
    st.h.click("all_back");
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.s().hamper, 1);
    EXPECT_EQ(st.s().pile, 0);
    // Later than 50 ticks after the restart, chapter back restarts chapter 1 ...
    st.h.frames(60);
    st.h.click("recede");
    EXPECT_EQ(st.h.scene(), "letter");
    EXPECT_EQ(st.s().t, 0);
    // ... and within 50 ticks of that jump it goes back to the LAN step.
    st.h.frames(10);
    st.h.click("recede");
    EXPECT_EQ(st.h.scene(), "lan");
    EXPECT_EQ(prior::germ, 0);
}

// The chain panel's button of a chain just built loads its first step; a return from the picture legend
// before that finds the panel shown with its markers and the run halted.
TEST(LetterChain, ABuiltChainWaitsForItsButton) {
    Stage st;
    st.execute(Pop, 1, true, true);
    st.h.click("legend");
    ASSERT_EQ(st.h.scene(), "tangible");
    st.h.load("letter");
    EXPECT_TRUE(st.shown("by_way_of"));
    EXPECT_TRUE(st.shown("nowadays2"));
    EXPECT_EQ(st.h.get("nowadays.y"), st.h.get("vj[0].y"));
    EXPECT_EQ(st.h.get("nowadays2.y"), st.h.get("vj[1].y"));
    EXPECT_EQ(st.text("vj[0]"), "1. " + prior::curio[0]);
    EXPECT_FALSE(st.s().enabled);
    st.h.frames(5);
    EXPECT_EQ(st.s().t, 0);
    st.h.click("chain_next");
    EXPECT_EQ(st.h.scene(), "lan");
    EXPECT_EQ(prior::germ, 0);
}

// The whole chain as a user takes it: every pre-step's chain-panel button leads to the next, and the
// lesson's run ends it with the closing line; POP with both additions goes from the first LAN step
// straight to the lesson.
TEST(LetterChain, LanDnsLanMailEndToEnd) {
    struct Case {
        int contents;
        std::vector<std::string> steps;
        const char* finish;
    };
    const Case cases[] = {{Smtp, {"lan", "dns", "lan"}, "6.Finish."}, {Pop, {"lan"}, "4.Finish."}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.contents);
        Stage st;
        auto& h = st.h;
        st.execute(c.contents, 1, true, true);
        test::play_pre_steps(h, c.steps);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(h.scene(), "letter");
        EXPECT_EQ(prior::germ, 3);
        st.until(7000);
        EXPECT_EQ(h.get("by_way_of.visible"), "true");
        const std::string n = std::string(c.finish).substr(0, 1);
        EXPECT_EQ(h.get("vj[" + std::to_string(std::stoi(n) - 1) + "].text"), c.finish);
    }
}
