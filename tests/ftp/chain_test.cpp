#include <gtest/gtest.h>

#include "tests/ftp/ftp_fixture.h"

using namespace ftptest;
using core::prior;

namespace {

const plat::Color kGreen{0, 1, 0, 1};
const plat::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (auto& s : v) out += (out.empty() ? "" : "|") + s;
    return out;
}

// The file-transfer lesson loaded as the last step of a chain with these pre-steps.
struct ChainStep {
    test::Harness h;
    ChainStep(int contents, int level, int microbe, const std::vector<std::string>& pre) : h(test::sized()) {
        std::vector<std::string> whole = pre;
        whole.push_back("ftp");
        h.set("agenda", "3");
        h.set("theme", std::to_string(contents));
        h.set("level", std::to_string(level));
        h.set("microbe", std::to_string(microbe));
        h.set("whole", joined(whole));
        h.set("germ", std::to_string(whole.size() - 1));
        // One line per chain entry, as the chain's Execute leaves them.
        std::vector<std::string> lines;
        for (size_t i = 0; i < whole.size(); ++i) lines.push_back("step " + std::to_string(i + 1));
        h.set("curio", joined(lines));
        h.load("ftp");
    }
    ftp::ftp& s() { return dynamic_cast<ftp::ftp&>(*h.runtime().scene()); }
    std::string text(const std::string& n) { return s().get<plat::Label>(n).text(); }
    bool shown(const std::string& n) { return h.get(n + ".visible") == "true"; }
    // Runs until `pile` messages are told (or the run stops).
    void told(int pile) {
        for (int i = 0; i < 30000 && s().pile < pile && s().enabled; ++i) h.frames(1);
    }
};

}  // namespace

// Execute with the additions builds the chain and shows it on the chain panel without starting the
// run; the panel's button loads the first step, and a return from the picture legend before that step
// has run finds the panel still open over the halted lesson.
TEST(FtpChain, ExecuteWithAnAdditionBuildsTheChain) {
    struct Case {
        int contents, level;
        bool lan, dns;
        std::vector<std::string> whole;
        std::string suffix;
    };
    for (auto c : {Case{Active, 2, false, true, {"dns", "ftp"}, "+DNS"},
                   Case{Ssh, 1, true, false, {"lan", "ftp"}, "+LAN"},
                   Case{Passive, 2, true, true, {"lan", "dns", "lan", "ftp"}, "+LAN,DNS"},
                   Case{Ssh, 2, true, true, {"lan", "dns", "lan", "ftp"}, "+LAN,DNS"}}) {
        SCOPED_TRACE(c.suffix + " contents " + std::to_string(c.contents));
        Stage st;
        st.execute(c.contents, c.level, c.lan, c.dns);
        auto& s = st.s();
        EXPECT_EQ(prior::whole, c.whole);
        EXPECT_EQ(prior::germ, 0);
        const std::string name = s.get<plat::Dropdown>("motif").options().at(static_cast<size_t>(c.contents));
        const std::string level = c.level == 2 ? "Advanced" : "Elementary";
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "after Execute" : "after the legend");
            auto& now = st.s();
            EXPECT_TRUE(st.shown("by_way_of"));
            EXPECT_FALSE(now.enabled);
            EXPECT_EQ(st.text("vj00"), name + c.suffix + " :" + level);
            for (size_t i = 0; i < 5; ++i)
                EXPECT_EQ(st.text("vj[" + std::to_string(i) + "]"),
                          i < prior::curio.size() ? std::to_string(i + 1) + ". " + prior::curio[i] : "");
            EXPECT_EQ(st.h.get("nowadays.y"), st.h.get("vj[0].y"));
            EXPECT_EQ(now.get<plat::Image>("pc1").color, kGreen);
            EXPECT_EQ(now.get<plat::Image>("ser").color, kYellow);
            EXPECT_NEAR(now.get<plat::Image>("depict[1]").color.g, kYellow.g, 1e-6f);
            EXPECT_EQ(now.get<plat::Image>("depict[0]").color, kGreen);
            EXPECT_FALSE(st.shown("abreast"));
            if (round == 0) {
                EXPECT_EQ(s.t, 0);
                EXPECT_TRUE(s.port1.empty());
                st.h.click("legend");
                st.h.frames(1);
                ASSERT_EQ(st.h.scene(), "tangible");
                st.h.load("ftp");
                st.h.frames(3);
                EXPECT_EQ(prior::denote[1], st.s().get<plat::Image>("depict[1]").pos);
            }
        }
        st.h.click("chain_next");
        st.h.frames(1);
        EXPECT_EQ(st.h.scene(), c.whole.front());
    }
}

// As the chain's last step the lesson starts at once in the chain's colours with the fixed PC port,
// tells its first message and then the two preface messages, and lists them all spoken by "PC A".
TEST(FtpChain, TheLastStepTellsItsPreface) {
    struct Case {
        int contents, level, microbe;
        std::vector<std::string> pre;
        std::string second;
        bool quell;
    };
    for (auto c : {Case{Active, 1, 1, {"dns"}, "The communication to establish TCP connection begins.", true},
                   Case{Ssh, 1, 2, {"lan"}, "Accesses the server.", false},
                   Case{Passive, 2, 3, {"lan", "dns", "lan"}, "The communication to establish TCP connection begins.", true},
                   Case{Ssh, 2, 3, {"lan", "dns", "lan"}, "Accesses the server.", true}}) {
        SCOPED_TRACE("contents " + std::to_string(c.contents) + " level " + std::to_string(c.level));
        ChainStep st(c.contents, c.level, c.microbe, c.pre);
        auto& s = st.s();
        EXPECT_TRUE(s.enabled);
        EXPECT_FALSE(st.shown("elect"));
        EXPECT_FALSE(st.shown("conduct"));
        EXPECT_EQ(s.get<plat::Image>("pc1").color, kGreen);
        EXPECT_EQ(s.get<plat::Image>("ser").color, kYellow);
        EXPECT_TRUE(st.shown("abreast"));
        EXPECT_EQ(st.text("abreast"), "Mr. A's PC");
        EXPECT_EQ(st.shown("quell"), c.quell);
        EXPECT_EQ(st.text("pharmacy1"), prior::Liability());
        EXPECT_EQ(st.h.get("empirical.sprite"), c.contents == Ssh ? "look_ssh" : "look_ftp");
        EXPECT_EQ(s.port2.at(0), 50000);
        EXPECT_EQ(st.text("pcPort[0]"), "port:50000");
        for (int p : s.port1) EXPECT_NE(p, 50000);
        for (size_t i = 1; i < s.port2.size(); ++i) EXPECT_NE(s.port2[i], 50000);
        EXPECT_EQ(s.get<plat::Toggle>(c.contents == Ssh ? "toS[2]" : "toS[1]").on(), true);
        st.told(1);
        EXPECT_EQ(s.t, 5);
        st.told(2);
        EXPECT_EQ(s.t, 6);
        EXPECT_EQ(st.text("pcM"), prior::Briefing());
        st.told(3);
        EXPECT_EQ(s.t, 6);
        EXPECT_EQ(st.text("pcM"), c.second);
        st.told(4);
        st.h.click("log");
        const std::string log = st.text("chronicle");
        EXPECT_EQ(log.rfind("1.PC A : ", 0), 0u) << log;
        EXPECT_NE(log.find("2.PC A : " + prior::Briefing() + "\n\n3.PC A : " + c.second + "\n\n4.PC A : "),
                  std::string::npos)
            << log;
    }
}

// A jump past chapter 1 counts the two preface messages and does not tell them again; back at chapter 1
// they are told again. Restart and chapter back within 50 ticks of the run's start go one step back,
// later they replay the run with its preface.
TEST(FtpChain, JumpsAndRestartsInTheLastStep) {
    {
        ChainStep st(Active, 1, 3, {"lan", "dns", "lan"});
        auto& s = st.s();
        st.h.frames(300);
        st.h.click("leave_out");
        EXPECT_EQ(s.pile, 6);
        EXPECT_EQ(s.hamper, 3);
        st.h.click("recede");  // within 50 ticks of the jump: chapter 1
        EXPECT_EQ(s.scar, 1);
        EXPECT_EQ(s.hamper, 1);
        EXPECT_EQ(s.pile, 0);
        st.h.frames(60);
        st.h.click("all_back");  // past the window: the run again
        EXPECT_EQ(st.h.scene(), "ftp");
        EXPECT_EQ(s.hamper, 1);
        EXPECT_EQ(s.t, 0);
        st.h.frames(10);
        st.h.click("all_back");  // within it: the step before
        st.h.frames(1);
        EXPECT_EQ(st.h.scene(), "lan");
        EXPECT_EQ(prior::germ, 2);
    }
    {
        ChainStep st(Ssh, 2, 1, {"dns"});
        st.h.frames(10);
        st.h.click("recede");
        st.h.frames(1);
        EXPECT_EQ(st.h.scene(), "dns");
        EXPECT_EQ(prior::germ, 0);
    }
}

// The run's end opens the chain panel with "Finish." on the line after the last step and the marker
// on it; the panel's button then only closes it and the finished run stays halted.
TEST(FtpChain, TheEndOfTheRunFinishesTheChain) {
    ChainStep st(Ssh, 1, 3, {"lan", "dns", "lan"});
    auto& s = st.s();
    st.told(100);
    EXPECT_FALSE(s.enabled);
    EXPECT_TRUE(st.shown("by_way_of"));
    EXPECT_EQ(st.text("vj[4]"), "5.Finish.");
    EXPECT_EQ(st.text("vj[3]"), "4. step 4");
    EXPECT_EQ(st.h.get("nowadays.y"), st.h.get("vj[4].y"));
    EXPECT_FALSE(s.can);
    st.h.click("chain_next");
    st.h.frames(1);
    EXPECT_EQ(st.h.scene(), "ftp");
    EXPECT_FALSE(st.shown("by_way_of"));
    EXPECT_TRUE(s.can);
    EXPECT_FALSE(s.enabled);
}
