/*
 * Steps trains of figures, the nodes attached to them and tables of timed rows one tick at a time,
 * and checks the exact ticks and places that result. A train test loads the corex scene, lays the
 * route with Set and then calls Move once per tick; the figures live in the scene's sa array,
 * where the checks read them. Riders and escorts are updated after Move in the same tick, because
 * they take their state from those figures.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/rows.h"
#include "core/train.h"
#include "tests/core/corex.h"

using core::Train;

namespace {

// The route is 1000 units along x, so a crossing of 100 ticks advances a figure 10 units a tick;
// the positions expected below rest on that step.
const plat::Vec3 kFrom{100, 500, 0}, kTo{1100, 500, 0};

struct TrainFixture : test::CorexFixture {
    TrainFixture() {
        core::prior::whole = {"corex"};
        h.load("corex");
    }
    plat::Node& node(const std::string& n) { return *h.runtime().root()->find(n); }
};

// First and last tick on which each figure is shown, over the window [a, a + 200).
struct Seen {
    // Keyed by figure index. A figure that was never shown has no entry, and reading it with []
    // gives 0, which matches none of the expected ticks.
    std::map<int, int> first, last;
};

Seen play(Train& tr, int a, int v, core::Mode mode = core::MoveHide) {
    Seen s;
    for (int t = a; t < a + 200; ++t) {
        tr.Move(t, static_cast<float>(a), v, mode);
        for (int i = 0; i < v; ++i)
            if (tr.figure(i).turn_on) {
                if (!s.first.count(i)) s.first[i] = t;
                s.last[i] = t;
            }
    }
    return s;
}

}  // namespace

TEST(Train, FiguresLeaveTenTicksApartAfterOrOnTheStartTickAndCrossInTheirCount) {
    struct Case {
        const char* what;
        Train::Leave leave;
        float crossing;
        int first0, first3, last0;
    };
    // Leaving after tick 200 with a crossing of 100, figure 0 shows on 201 to 300 and figure 3
    // starts at 201 + 3 * 10 = 231. Leaving on the tick shifts this one earlier; a crossing of 20
    // ends at 220 but keeps the ten-tick spacing.
    const Case cases[] = {
        {"after the start tick, 100 ticks", Train::Leave::After, 100, 201, 231, 300},
        {"on the start tick", Train::Leave::On, 100, 200, 230, 299},
        {"a crossing of 20", Train::Leave::After, 20, 201, 231, 220},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrainFixture f;
        Train tr(f.cx().sa, c.leave, c.crossing);
        tr.Set(4, kFrom, kTo);
        auto s = play(tr, 200, 4);
        EXPECT_EQ(s.first[0], c.first0);
        EXPECT_EQ(s.first[3], c.first3);
        EXPECT_EQ(s.last[0], c.last0);
        EXPECT_EQ(f.cx().sa[0].turn_on, false);
        EXPECT_FALSE(s.first.count(4)) << "figures past the train stay where they are";
    }
}

TEST(Train, StandingAndPerFigureModes) {
    TrainFixture f;
    Train tr(f.cx().sa);
    tr.Set(4, kFrom, kTo, 70);  // a count given by the timeline
    play(tr, 0, 4, core::MoveStay);
    EXPECT_TRUE(f.cx().sa[0].turn_on) << "figure 0 stands at the end";
    EXPECT_GE(f.cx().sa[0].x, kTo.x);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(f.cx().sa[i].turn_on) << i;

    tr.Set(4, kFrom, kTo);
    // The mode can also depend on the figure index, so one figure holds while the others travel.
    // 150 ticks outlast figure 3, which is in after 130.
    for (int t = 0; t < 150; ++t) tr.Move(t, 0, 4, [](int i) { return i == 2 ? core::Hold : core::MoveHide; });
    EXPECT_TRUE(f.cx().sa[2].turn_on) << "a held figure is shown where it left";
    EXPECT_EQ(f.cx().sa[2].x, kFrom.x);
    EXPECT_FALSE(f.cx().sa[0].turn_on);
}

TEST(Train, RidersAreShownExactlyWhileTheirFigureIs) {
    TrainFixture f;
    auto& cx = f.cx();
    Train tr(cx.sa);
    core::Rider bits{&f.node("codebits"), 1, -55, 65};
    core::Rider on0{&f.node("rider0"), 0, 0, -91};
    bits.Say("SYN,ACK");
    tr.Set(4, kFrom, kTo);
    int shown = 0;
    for (int t = 600; t < 800; ++t) {
        tr.Move(t, 600, 4);
        bits.Follow(tr);
        on0.Follow(tr);
        SCOPED_TRACE(t);
        ASSERT_EQ(f.node("codebits").active, cx.sa[1].turn_on);
        ASSERT_EQ(f.node("rider0").active, cx.sa[0].turn_on);
        if (cx.sa[1].turn_on) {
            ++shown;
            ASSERT_EQ(f.node("codebits").pos.x, cx.sa[1].x - 55 * core::prior::toil);
            ASSERT_EQ(f.node("codebits").pos.y, cx.sa[1].y + 65 * core::prior::toil);
        }
        // Figure 1 shows from 611 to 710, which is the 100 ticks counted below. Tick 610 lies just
        // before that, and 730 is the last tick of figure 3.
        if (t == 610) { EXPECT_FALSE(f.node("codebits").active) << "figure 1 has not left yet"; }
        if (t == 730) { EXPECT_FALSE(f.node("codebits").active) << "figure 1 is in while figure 3 still travels"; }
    }
    EXPECT_EQ(shown, 100);
    EXPECT_EQ(f.h.get("codebits.text"), "SYN,ACK");
}

TEST(Train, EscortLeavesTwentyTicksAfterFigureZeroAndHidesWithIt) {
    TrainFixture f;
    auto& cx = f.cx();
    Train tr(cx.sa);
    auto& cert = f.node("certiz");
    // Taken before the first Step, since the escort moves the node from its own place in the scene
    // and not from kFrom.
    plat::Vec3 start = cert.pos;
    core::Escort escort({&cert, &f.node("key0")});
    tr.Set(4, kFrom, kTo);
    for (int t = 0; t < 200; ++t) {
        tr.Move(t, 0, 4, core::MoveHide);
        escort.Step(t, 0, cx.sa[0]);
        if (t == 20) { EXPECT_FALSE(cert.active); }
        if (t == 21) { EXPECT_EQ(cert.pos.x, start.x + 10) << "moved by figure 0's step"; }
        if (t == 100) { EXPECT_EQ(cert.pos.x, start.x + 800); }
        if (t == 100) { EXPECT_TRUE(cert.active); }
        if (t == 101) { EXPECT_FALSE(cert.active) << "hidden the tick figure 0 arrives"; }
    }
}

TEST(Rows, ASubTimelineActsOnlyOnItsRowsInTableOrder) {
    std::vector<std::string> acts;
    auto note = [&](std::string what) { return [&acts, what](int start) { acts.push_back(what + std::to_string(start)); }; };
    std::vector<core::Row> table{core::At(5, note("a")), core::Span(5, 7, note("b")), core::At(7, note("c"))};
    struct Case {
        core::Rows::Match match;
        std::vector<std::string> acts;
    };
    // Rows exist for offsets 5, 6 and 7. Every runs all matching rows, so 5 gives a and b, and 7
    // gives b and c. First stops at the earliest match in table order, so a hides b at 5 and b
    // hides c at 7. The rows receive the start, 1000, not the current tick.
    const Case cases[] = {
        {core::Rows::Match::Every, {"a1000", "b1000", "b1000", "b1000", "c1000"}},
        {core::Rows::Match::First, {"a1000", "b1000", "b1000"}},
    };
    for (auto& c : cases) {
        acts.clear();
        core::Rows rows(table, c.match);
        int acted = 0;
        // Play counts once per tick with a match, not once per row: five actions under Every still
        // add up to 3.
        for (int t = 990; t < 1020; ++t) acted += rows.Play(t, 1000);
        EXPECT_EQ(acts, c.acts);
        EXPECT_EQ(acted, 3);
    }
}

TEST(Rows, TheThreeWayHandshakeOfMailAndFileTransfer) {
    TrainFixture f;
    auto& cx = f.cx();
    Train tr(cx.sa);
    core::Rider bits{&f.node("codebits"), 1, 200, 55};
    std::vector<std::string> said;
    // Declared outside the loop because now reads it by reference; the loop has to advance this
    // same variable.
    int t = 0;
    core::ThreeWay w{.syn = [] { return std::string("(SYN) ask"); },
                     .syn_ack = [] { return std::string("OK, too"); },
                     .ack = [] { return std::string("OK"); },
                     .post = [&](bool server, const std::string& s) { said.push_back((server ? "S:" : "C:") + s); },
                     .client = [] { return kFrom; },
                     .server = [] { return kTo; },
                     .train = &tr,
                     .codebits = &bits,
                     .now = [&] { return t; }};
    auto rows = core::ThreeWayRows(w);
    std::map<int, std::string> bits_at;
    for (t = 3000; t < 4300; ++t) {
        rows.Play(t, 3000);
        if (t == 3250 || t == 3650 || t == 4050) bits_at[t] = f.h.get("codebits.text");
        // Offset +250 is the 50th step of a train that leaves at +201, so it stands 50 * 10 = 500
        // units from kFrom. For the reply, +650 is likewise the 50th step, measured back from kTo.
        if (t == 3250) { EXPECT_EQ(cx.sa[0].x, kFrom.x + 500) << "the SYN leaves at +201"; }
        if (t == 3650) { EXPECT_EQ(cx.sa[0].x, kTo.x - 500) << "the SYN,ACK goes back from +601"; }
    }
    EXPECT_EQ(said, (std::vector<std::string>{"C:(SYN) ask", "S:OK, too", "C:OK"}));
    EXPECT_EQ(bits_at, (std::map<int, std::string>{{3250, "SYN"}, {3650, "SYN,ACK"}, {4050, "ACK"}}));
    EXPECT_FALSE(f.node("codebits").active);
}
