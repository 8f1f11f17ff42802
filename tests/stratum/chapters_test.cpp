#include <gtest/gtest.h>

#include <map>

#include "tests/stratum/stratum_fixture.h"

using namespace stratumtest;

namespace {

const int kWebPile[] = {0, 3, 4, 9, 11, 12, 13, 15, 16, 19, 23, 28, 31, 35, 36, 37, 39, 40, 41, 45, 49};
const int kMailPile[] = {0, 4, 5, 10, 12, 13, 14, 16, 17, 20, 24, 29, 32};

// What a chapter's start shows, apart from where hidden parts stand.
std::map<std::string, std::string> Seen(Stage& st) {
    std::map<std::string, std::string> m;
    for (const char* n : {"notice", "co", "pr", "pr2", "eq", "ex", "vaccine1", "sc", "refund0", "refund1", "pa00"})
        m[n] = st.text(n);
    for (const char* n : {"equator[0]", "equator[1]", "equator[2]", "header0", "header1", "joint", "pac[0]"})
        m[std::string(n) + " shown"] = st.shown(n) ? "yes" : "no";
    m["refund1 colour"] = st.h.get("refund1.color");
    m["pile"] = st.h.field("pile");
    m["stra"] = st.h.field("stra");
    for (int i = 0; i < 9; ++i)
        m["packet " + std::to_string(i)] = st.s().si[static_cast<size_t>(i)].im->active &&
                                                   st.s().si[static_cast<size_t>(i)].im->color.a > 0.05f
                                               ? "seen"
                                               : "unseen";
    return m;
}

}  // namespace

// Every chapter of both modes reached by the skip button shows what the uninterrupted run shows just after
// the chapter's start, with the message count of the chapter table.
TEST(StratumChapters, EveryJumpMatchesTheRun) {
    for (int mode : {Web, Mail}) {
        SCOPED_TRACE(mode);
        const int chapters = mode == Web ? 21 : 13;
        const int* piles = mode == Web ? kWebPile : kMailPile;
        std::vector<std::map<std::string, std::string>> run;
        {
            Stage st;
            st.execute(mode);
            for (int k = 1; k <= chapters; ++k) {
                st.through(st.s().ssc[static_cast<size_t>(k - 1)]);
                run.push_back(Seen(st));
            }
        }
        Stage st;
        st.execute(mode);
        st.h.frames(1);
        for (int k = 2; k <= chapters; ++k) {
            SCOPED_TRACE("chapter " + std::to_string(k));
            st.h.click("leave_out");
            auto& s = st.s();
            EXPECT_EQ(s.scar, k);
            EXPECT_EQ(s.pile, piles[k - 1]);
            EXPECT_EQ(s.t, s.ssc[static_cast<size_t>(k - 1)]);
            EXPECT_EQ(s.tb, s.t);
            st.h.frames(1);
            auto seen = Seen(st);
            auto& want = run[static_cast<size_t>(k - 1)];
            // A text on a hidden picture is not seen: the data block's, the memory area's, a hidden tag's.
            const std::map<std::string, std::string> on{
                {"pa00", "pac[0] shown"}, {"ex", "equator[1] shown"}, {"eq", "equator[1] shown"}, {"refund0", "header0 shown"},
                {"refund1", "header1 shown"}, {"refund1 colour", "header1 shown"}};
            for (auto& [what, value] : want) {
                auto c = on.find(what);
                if (c != on.end() && want[c->second] == "no") continue;
                EXPECT_EQ(seen[what], value) << what;
            }
        }
        st.h.click("leave_out");
        EXPECT_EQ(st.s().scar, chapters);
    }
}

// Chapter 12 puts the packets straight into the server's arrival grid with two tabs; the next message is
// the chapter's first, and the log shows the lines told before it.
TEST(StratumChapters, ChapterTwelveStandsInTheGridAndTellsItsFirstMessage) {
    Stage st;
    st.execute(Web);
    st.s().scar = 11;
    st.h.click("leave_out");
    auto& s = st.s();
    EXPECT_EQ(s.pile, 28);
    for (auto& f : s.si) {
        EXPECT_EQ(f.Coordinates(), f.des);
        EXPECT_TRUE(f.he[1]->active);
        EXPECT_FALSE(f.he[2]->active);
    }
    st.h.frames(1);
    EXPECT_EQ(st.text("notice"), s.uw27);
    st.h.click("log");
    const std::string log = st.text("chronicle");
    const std::string last = "29. [TCP] : " + s.uw27 + "\n\n";
    EXPECT_EQ(log.substr(log.size() - last.size()), last);
}

// Chapter 8 starts with both tags: router C's MAC and server B's address in blue.
TEST(StratumChapters, ChapterEightShowsBothTags) {
    Stage st;
    st.execute(Mail);
    st.s().scar = 7;
    st.h.click("leave_out");
    EXPECT_TRUE(st.shown("header0"));
    EXPECT_TRUE(st.shown("header1"));
    EXPECT_EQ(st.text("refund0"), st.s().uw53);
    EXPECT_EQ(st.text("refund1"), st.s().uw49);
    EXPECT_EQ(st.h.get("refund1.color"), "0,0,1,1");
    EXPECT_EQ(st.h.field("pile"), "16");
}

// Chapter back restarts the chapter, and goes one further back within 50 ticks of a jump; a chapter reached
// by play does not count as a jump.
TEST(StratumChapters, BackWithinFiftyTicksOfAJumpGoesOneFurther) {
    Stage st;
    st.execute(Web);
    auto& s = st.s();
    const int s4 = s.ssc[3], s5 = s.ssc[4];
    s.scar = 4;
    st.h.click("leave_out");
    st.h.frames(60);
    st.h.click("recede");
    EXPECT_EQ(s.scar, 5);
    EXPECT_EQ(s.t, s5);
    st.h.frames(49);
    st.h.click("recede");
    EXPECT_EQ(s.scar, 4);
    EXPECT_EQ(s.t, s4);
    // Played into chapter 5: the last jump was chapter 4's start, so back restarts chapter 5.
    st.through(s5 + 10);
    EXPECT_EQ(s.scar, 5);
    EXPECT_EQ(s.tb, s4);
    st.h.click("recede");
    EXPECT_EQ(s.scar, 5);
    EXPECT_EQ(s.t, s5);
}

// Chapter back keeps the log's scroll position, except when it lands in chapter 1.
TEST(StratumChapters, TheLogScrollIsKeptExceptBackInChapterOne) {
    Stage st;
    st.execute(Web);
    st.s().scar = 4;
    st.h.click("leave_out");
    st.h.frames(100);
    st.h.click("log");
    EXPECT_EQ(st.h.get("superb.value"), "1");
    st.s().get<plat::Scrollbar>("superb").set_value(0.25f);
    st.h.click("closeL");
    st.h.click("recede");
    st.h.frames(100);
    st.h.click("log");
    EXPECT_EQ(st.h.get("superb.value"), "0.25");
    st.h.click("closeL");
    st.s().scar = 1;
    st.h.click("leave_out");
    st.h.click("recede");
    EXPECT_EQ(st.s().scar, 1);
    st.h.click("log");
    EXPECT_EQ(st.h.get("superb.value"), "1");
}

// A jump to chapter 3 or 4 during the DNS query, and a restart then, give white bits and TCP.
TEST(StratumChapters, LeavingTheDnsQueryRestoresWhiteBitsAndTcp) {
    for (const char* how : {"back", "skip", "restart"}) {
        SCOPED_TRACE(how);
        Stage st;
        st.execute(Web);
        auto& s = st.s();
        st.through(s.ssc[2] + 500);
        ASSERT_EQ(st.text("vaccine1"), "UDP");
        ASSERT_EQ(st.h.get("di0[0].color"), "1,0,0.8,1");
        st.h.click(std::string(how) == "back" ? "recede" : std::string(how) == "skip" ? "leave_out" : "all_back");
        EXPECT_EQ(st.text("vaccine1"), "TCP");
        for (int i = 0; i < 6; ++i) EXPECT_EQ(st.h.get("di0[" + std::to_string(i) + "].color"), "1,1,1,1") << i;
        EXPECT_EQ(s.scar, std::string(how) == "back" ? 3 : std::string(how) == "skip" ? 4 : 1);
    }
}

// Skip in the last chapter does nothing, and a halted run stays halted.
TEST(StratumChapters, SkipAtTheLastChapterDoesNothing) {
    for (int mode : {Web, Mail}) {
        Stage st;
        st.execute(mode);
        auto& s = st.s();
        s.scar = mode == Web ? 20 : 12;
        st.h.click("leave_out");
        st.h.frames(5);
        st.h.click("standstill");
        ASSERT_FALSE(s.enabled);
        const int t = s.t;
        st.h.click("leave_out");
        EXPECT_FALSE(s.enabled);
        EXPECT_EQ(s.t, t);
        EXPECT_EQ(s.scar, mode == Web ? 21 : 13);
        // Back resumes a halted run.
        st.h.click("recede");
        EXPECT_TRUE(s.enabled);
    }
}

// The web request's data block after a jump to chapter 2 shows the request, never the e-mail run's text.
TEST(StratumChapters, TheWebDataBlockOfChapterTwoShowsTheRequest) {
    Stage st;
    st.execute(Mail);
    st.through(500);
    st.execute(Web);
    st.h.click("leave_out");
    EXPECT_EQ(st.text("pa00"), "GET /index.html HTTP/1.1");
}
