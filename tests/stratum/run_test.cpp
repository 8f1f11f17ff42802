#include <gtest/gtest.h>

#include "tests/stratum/stratum_fixture.h"

using namespace stratumtest;

namespace {

const int kWebPile[] = {0, 3, 4, 9, 11, 12, 13, 15, 16, 19, 23, 28, 31, 35, 36, 37, 39, 40, 41, 45, 49};
const int kMailPile[] = {0, 4, 5, 10, 12, 13, 14, 16, 17, 20, 24, 29, 32};

bool AllGone(layer::stratum& s) {
    for (auto& f : s.si)
        if (!f.put_out || f.im->active) return false;
    return true;
}

}  // namespace

// Each mode runs to its end in every class: every message is the next entry of its script, the count at
// each chapter start is the chapter table's, the crossings empty the memory area, and the run stops.
TEST(StratumRun, BothModesRunToTheirEndsWithTheirScripts) {
    for (auto sz : kSizes)
        for (int mode : {Web, Mail}) {
            SCOPED_TRACE(std::string(sz.suffix) + " mode " + std::to_string(mode));
            Stage st(test::sized(sz.w, 1080), std::string("stratum") + sz.suffix);
            st.execute(mode);
            auto& s = st.s();
            const auto& script = s.stack[static_cast<size_t>(mode)];
            const int chapters = mode == Web ? 21 : 13;
            const int* piles = mode == Web ? kWebPile : kMailPile;
            const int crossings[] = {s.ssc[7] + 999, mode == Web ? s.ssc[16] + 999 : -1};
            int told = 0, chapter = 1;
            while (s.enabled) {
                const int tick = s.t;
                if (chapter <= chapters && tick == s.ssc[static_cast<size_t>(chapter - 1)]) {
                    EXPECT_EQ(s.pile, piles[chapter - 1]) << "chapter " << chapter;
                    ++chapter;
                }
                st.h.frames(1);
                if (s.pile != told) {
                    ASSERT_EQ(s.pile, told + 1) << "tick " << tick;
                    EXPECT_EQ(st.text("notice"), script.at(static_cast<size_t>(told)).second) << "tick " << tick;
                    told = s.pile;
                }
                for (int c : crossings)
                    if (tick == c) {
                        EXPECT_TRUE(AllGone(s)) << "crossing ending " << c;
                    }
                ASSERT_LT(tick, 30000);
            }
            EXPECT_EQ(s.t, mode == Web ? 27803 : 16703);
            EXPECT_EQ(s.pile, mode == Web ? 54 : 35);
            EXPECT_EQ(chapter, chapters + 1);
            EXPECT_EQ(s.scar, chapters);
            EXPECT_FALSE(st.shown("standstill"));
            for (const char* n : mode == Web ? std::vector<const char*>{"le3", "le4"} : std::vector<const char*>{"ma1"})
                EXPECT_TRUE(st.shown(n)) << n;
            st.h.click("log");
            const std::string log = st.text("chronicle");
            EXPECT_EQ(log.rfind("* [protocol] : \n\n1. ", 0), 0u);
            const std::string last = mode == Web ? "54. " + s.uw151 + "\n\n" : "35. [MIME] : " + s.uw31 + "\n\n";
            EXPECT_EQ(log.substr(log.size() - last.size()), last);
            if (mode == Mail) {
                EXPECT_NE(log.find("\n\n2. " + s.uw00 + "\n\n3. [MIME] : "), std::string::npos);
            }
        }
}

// At the end skip does nothing and restart plays the run again from its first tick.
TEST(StratumRun, AfterTheEndSkipDoesNothingAndRestartStartsAgain) {
    Stage st;
    st.execute(Mail);
    st.until(16702);
    st.h.frames(1);
    ASSERT_FALSE(st.s().enabled);
    st.h.call("Progress");
    EXPECT_FALSE(st.s().enabled);
    EXPECT_EQ(st.h.field("t"), "16703");
    st.h.click("all_back");
    EXPECT_TRUE(st.s().enabled);
    EXPECT_TRUE(st.shown("standstill"));
    EXPECT_EQ(st.h.field("t"), "0");
    EXPECT_EQ(st.h.field("pile"), "0");
    st.through(0);
    EXPECT_EQ(st.text("notice"), st.s().uw0);
    EXPECT_EQ(st.text("sc"), "1");
}

// The connection detour: the DNS query and answer in pink over UDP, then the way to the server in white
// over TCP with the server's layers climbed and descended on their ticks.
TEST(StratumRun, TheConnectionDetour) {
    Stage st;
    st.execute(Web);
    auto& s = st.s();
    const int tt = s.ssc[2] + 451;
    auto pink_labels = [&] {
        int n = 0;
        for (int i = 0; i < 8; ++i) n += st.h.get("crew[" + std::to_string(i) + "].color") == "1,0,0.8,1";
        return n;
    };
    st.through(tt - 1);
    EXPECT_EQ(s.stra, 3);
    EXPECT_EQ(st.text("vaccine1"), "TCP");
    st.through(tt);
    EXPECT_EQ(st.text("vaccine1"), "UDP");
    EXPECT_EQ(st.h.get("di0[0].color"), "1,0,0.8,1");
    EXPECT_EQ(st.text("notice"), s.uw16);
    st.through(tt + 1);
    EXPECT_TRUE(s.si[0].sa[0].turn_on);
    EXPECT_FALSE(s.si[0].sa[1].turn_on);
    st.through(tt + 11);
    EXPECT_TRUE(s.si[0].sa[1].turn_on);
    st.through(tt + 220);
    EXPECT_EQ(st.text("vaccine1"), "TCP");
    EXPECT_EQ(st.h.get("di0[3].color"), "1,1,1,1");
    EXPECT_EQ(st.text("notice"), s.uw41);
    struct Step {
        int at, layer;
    };
    for (auto step : {Step{580, 4}, Step{592, 5}, Step{604, 6}, Step{615, 6}, Step{616, 5}, Step{628, 4}}) {
        st.through(tt + step.at);
        EXPECT_EQ(s.stra, step.layer) << "tt + " << step.at;
        EXPECT_EQ(pink_labels(), 1) << "tt + " << step.at;
    }
    st.through(tt + 989);
    EXPECT_FALSE(st.shown("joint"));
    st.through(tt + 990);
    EXPECT_TRUE(st.shown("joint"));
    EXPECT_EQ(st.text("notice"), s.uw42);
    for (auto step : {Step{1001, 4}, Step{1002, 3}, Step{1014, 2}, Step{1026, 1}, Step{1038, 0}}) {
        st.through(tt + step.at);
        EXPECT_EQ(s.stra, step.layer) << "tt + " << step.at;
        EXPECT_EQ(pink_labels(), 1) << "tt + " << step.at;
        EXPECT_EQ(s.obj("facility").pos.y, s.crv[static_cast<size_t>(step.layer)].y) << "tt + " << step.at;
    }
}

// The chapter-9 fade: the lead packet fades out while its bits fade in, to 0.01 and still shown.
TEST(StratumRun, TheBitsFadeInOverTheLeadPacket) {
    Stage st;
    st.execute(Web);
    auto& s = st.s();
    const int s9 = s.ssc[8];
    struct Step {
        int at;
        float packet, bits;
    };
    for (auto step : {Step{340, 1, 0}, Step{390, 0.5f, 0.5f}, Step{439, 1 - 0.99f, 0.99f}, Step{600, 1 - 0.99f, 0.99f}}) {
        st.through(s9 + step.at);
        EXPECT_FLOAT_EQ(s.si[0].im->color.a, step.packet) << step.at;
        EXPECT_FLOAT_EQ(s.si[0].sa[2].Alpha(), step.bits) << step.at;
    }
    EXPECT_TRUE(s.si[0].im->active);
    EXPECT_FALSE(s.si[0].put_out);
    EXPECT_EQ(st.text("eq"), s.uw34);
}

// The Ethernet, IP and TCP tabs end their blinking hidden; the tags and pictures of the arrival stand.
TEST(StratumRun, BlinkingTabsEndHidden) {
    Stage st;
    st.execute(Web);
    auto& s = st.s();
    struct Blink {
        int last_hide, tab;
    };
    for (auto b : {Blink{13775, 3}, Blink{13975, 2}, Blink{14375, 1}}) {
        st.through(b.last_hide - 1);
        EXPECT_TRUE(s.si[4].he[static_cast<size_t>(b.tab)]->active) << b.tab;
        st.through(b.last_hide);
        for (auto& f : s.si) EXPECT_FALSE(f.he[static_cast<size_t>(b.tab)]->active) << b.tab;
        EXPECT_TRUE(s.si[4].he[0]->active);
    }
    EXPECT_FALSE(st.shown("header0"));
    EXPECT_FALSE(st.shown("header1"));
}

// The L-shaped arrival ends with every packet and its tabs on its place in the grid, in every class: the
// last step of each leg stops on the grid line.
TEST(StratumRun, ArrivingPacketsStopOnTheirGridPlaces) {
    struct Screen {
        int w, h;
        const char* suffix;
    };
    for (auto sz : {Screen{2160, 1080, ""}, {1440, 1080, "T"}, {1920, 1080, "O"}, {1280, 720, "O"}})
        for (auto [mode, chapter] : {std::pair{Web, 11}, {Web, 20}, {Mail, 11}}) {
            SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h) + " mode " + std::to_string(mode) +
                         " chapter " + std::to_string(chapter));
            Stage st(test::sized(sz.w, sz.h), std::string("stratum") + sz.suffix);
            st.execute(mode);
            auto& s = st.s();
            s.scar = chapter - 1;
            st.h.click("leave_out");
            ASSERT_EQ(s.t, s.ssc[static_cast<size_t>(chapter - 1)]);
            st.through(s.t + 1499);
            for (auto& f : s.si) {
                SCOPED_TRACE("figure " + std::to_string(f.No));
                const std::pair<float, float> place{f.des.x, f.des.y};
                EXPECT_EQ((std::pair{f.x, f.y}), place);
                EXPECT_EQ((std::pair{f.im->pos.x, f.im->pos.y}), place);
            }
        }
}
