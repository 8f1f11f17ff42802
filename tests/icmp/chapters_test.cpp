#include <gtest/gtest.h>

#include <random>

#include "tests/icmp/icmp_fixture.h"

using namespace icmptest;

namespace {

const plat::Color kWhite{1, 1, 1, 1};
const plat::Color kGreen{0, 1, 0, 1};
const plat::Color kCyan{0, 1, 1, 1};

// What a chapter's first tick leaves on the stage, to hold a jump against play.
struct Snapshot {
    int pile;
    std::vector<std::string> lines;
    std::vector<plat::Color> colours;
    std::string notice, protocol, balloon;
    plat::Color figures, router_d;
    bool operator==(const Snapshot&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Snapshot& s) {
        o << "pile " << s.pile << " notice [" << s.notice << "] protocol " << s.protocol << " balloon [" << s.balloon
          << "] lines";
        for (auto& l : s.lines) o << " [" << l << "]";
        for (auto& c : s.colours) o << " (" << c.r << "," << c.g << "," << c.b << ")";
        return o << " figures " << s.figures.g << " router D " << s.router_d.g;
    }
};

Snapshot snap(Stage& st) {
    const bool v4 = st.s().V4();
    std::vector<std::string> names = v4 ? std::vector<std::string>{"ip1", "ip2", "live", "len"}
                                        : std::vector<std::string>{"ip16", "ip26", "live6"};
    Snapshot s{st.s().pile, {}, {}, st.text("notice"), st.text("vaccine1"), st.text("thus"),
               st.colour("digit[0]"), st.colour("rou[3]")};
    for (auto& n : names) s.lines.push_back(st.text(n));
    s.colours = {st.colour(names[0]), st.colour(names[1])};
    return s;
}

// Plays a model through and keeps the stage just after each chapter's first tick (index = chapter).
std::vector<Snapshot> played(int model) {
    Stage st;
    st.execute(model);
    std::vector<Snapshot> out{Snapshot{}};
    for (int start : st.s().ssc) {
        st.through(start);
        out.push_back(snap(st));
    }
    return out;
}

}  // namespace

// Every chapter of every model reached by the chapter buttons, with a frame after each press, shows the
// stage an uninterrupted run shows just after that chapter's first tick; so does every chapter a seeded
// walk of skip and back presses lands in.
TEST(IcmpChapters, JumpsGiveWhatPlayGives) {
    for (int model = V4; model <= V6Down; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        const auto expected = played(model);
        const int chapters = static_cast<int>(expected.size()) - 1;

        Stage st;
        st.execute(model);
        st.h.frames(1);
        EXPECT_EQ(snap(st), expected[1]);
        for (int k = 2; k <= chapters; ++k) {
            st.h.click("leave_out");
            EXPECT_EQ(st.s().t, st.s().ssc[static_cast<size_t>(k - 1)]);
            st.h.frames(1);
            EXPECT_EQ(st.s().scar, k);
            EXPECT_EQ(snap(st), expected[static_cast<size_t>(k)]) << "chapter " << k;
        }

        std::mt19937 pick(static_cast<unsigned>(7 + model));
        for (int press = 0; press < 40; ++press) {
            const bool back = pick() % 2 == 0;
            st.h.click(back ? "recede" : "leave_out");
            st.h.frames(1);
            const int k = st.s().scar;
            EXPECT_EQ(snap(st), expected[static_cast<size_t>(k)]) << "press " << press << " chapter " << k;
            st.h.frames(static_cast<int>(pick() % 80));
        }
    }
}

// Two presses within one frame pass a chapter without playing its first tick; the chapter they land in
// still shows what play shows (router D greyed, the answer's header and notice), forwards and back.
TEST(IcmpChapters, TwoPressesInOneFrameGiveWhatPlayGives) {
    for (int model = V4; model <= V6Down; ++model) {
        const auto expected = played(model);
        const int chapters = static_cast<int>(expected.size()) - 1;
        // Starting from chapter 1 and from chapter 2, so that the pairs land in every chapter.
        for (int from : {1, 2}) {
            SCOPED_TRACE("model " + std::to_string(model) + " from chapter " + std::to_string(from));
            Stage st;
            st.execute(model);
            st.h.frames(1);
            if (from == 2) {
                st.h.click("leave_out");
                st.h.frames(1);
            }
            for (int k = from + 2; k <= chapters; k += 2) {
                st.h.click("leave_out");
                st.h.click("leave_out");
                st.h.frames(1);
                ASSERT_EQ(st.s().scar, k);
                EXPECT_EQ(snap(st), expected[static_cast<size_t>(k)]) << "skipped to chapter " << k;
            }
            // Back from the chapter reached: each press within 50 ticks of the last jump goes one back.
            for (int k = st.s().scar - 2; k >= 1; k -= 2) {
                st.h.click("recede");
                st.h.click("recede");
                st.h.frames(1);
                ASSERT_EQ(st.s().scar, k);
                EXPECT_EQ(snap(st), expected[static_cast<size_t>(k)]) << "back to chapter " << k;
            }
        }
    }
}

// A jump shows the balloon its chapter starts from without counting it; the chapter's first tick then
// tells the chapter's own message.
TEST(IcmpChapters, ARestoredBalloonIsNotCounted) {
    Stage st;
    st.execute(V4);
    for (int k = 2; k <= 8; ++k) {
        st.h.click("leave_out");
        if (k < 8) st.h.frames(1);
    }
    EXPECT_EQ(st.s().t, 7700);
    EXPECT_EQ(st.s().pile, 20);
    EXPECT_TRUE(st.shown("thereby"));
    EXPECT_EQ(st.text("thus"), "Source IP Address is changed from fixed private to fixed global at this router with static NAT.");
    st.h.frames(1);
    EXPECT_EQ(st.s().pile, 21);
    EXPECT_EQ(st.text("thus"), "Searches for the route to the destination with its routing table.");
}

// Chapter back replays the current chapter when pressed 50 or more ticks after the last jump or reset,
// even just after play entered it, and goes one chapter back when pressed sooner; skip at the last chapter
// does nothing and leaves a halted run halted.
TEST(IcmpChapters, BackSkipAndTheFiftyTickRule) {
    Stage st;
    st.execute(V4);
    st.through(2610);
    EXPECT_EQ(st.s().scar, 3);
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 2600);
    EXPECT_EQ(st.s().scar, 3);
    EXPECT_EQ(st.s().pile, 6);
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 1400);
    EXPECT_EQ(st.s().scar, 2);
    EXPECT_EQ(st.s().pile, 3);
    st.h.frames(1);
    EXPECT_EQ(st.s().pile, 4);
    EXPECT_EQ(st.text("thus"), "Searches for the route to the destination with its routing table.");

    Stage down;
    down.execute(V6Down);
    down.through(700);
    EXPECT_NE(down.colour("rou[3]"), kWhite);
    down.h.click("leave_out");
    down.h.click("leave_out");
    EXPECT_EQ(down.s().t, 2250);
    down.h.click("standstill");
    EXPECT_FALSE(down.s().enabled);
    down.h.click("leave_out");
    EXPECT_EQ(down.s().t, 2250);
    EXPECT_FALSE(down.s().enabled);
    down.h.click("recede");
    down.h.click("recede");
    EXPECT_EQ(down.s().scar, 1);
    EXPECT_TRUE(down.s().enabled);
    EXPECT_EQ(down.colour("rou[3]"), kWhite);
    down.h.click("recede");  // at chapter 1: chapter 1 again
    EXPECT_EQ(down.s().t, 0);
    EXPECT_EQ(down.s().scar, 1);
}

// Chapter back always scrolls the log to its end at its next opening; skip leaves the scroll alone.
TEST(IcmpChapters, ChapterBackScrollsTheLog) {
    Stage st;
    st.execute(V4Loop);
    st.through(1200);
    auto& bar = st.s().get<plat::Scrollbar>("superb");
    st.h.click("log");
    st.h.click("closeL");
    bar.set_value(0);
    st.h.click("leave_out");
    st.h.click("log");
    EXPECT_FLOAT_EQ(bar.value(), 0);
    st.h.click("closeL");
    st.h.frames(60);
    st.h.click("recede");
    EXPECT_TRUE(st.s().scrap);
    st.h.click("log");
    EXPECT_FLOAT_EQ(bar.value(), 1);
}

// The Hop Limit of the IPv6 run drops at every router but C, which the data crosses by a tunnel, and at
// each end host.
TEST(IcmpChapters, Ipv6HopLimitSkipsRouterC) {
    Stage st;
    st.execute(V6);
    std::vector<int> seen;
    std::string last;
    while (st.s().enabled) {
        st.h.frames(1);
        if (st.text("live6") != last) {
            last = st.text("live6");
            if (last != "Hop Limit:") seen.push_back(std::stoi(last.substr(10)));
        }
        if (st.s().t == 3202) {
            EXPECT_EQ(st.text("live6"), "Hop Limit:8");
        }
        if (st.s().t == 3203) {
            EXPECT_EQ(st.text("live6"), "Hop Limit:7");
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{10, 9, 8, 7, 6, 5, 10, 9, 8, 7, 6, 5}));
    EXPECT_EQ(st.text("ip16"), "Source IP Address:\nb64a:b6eb:69ba:811a:536b:ab9b:9b1:1a1d");
    EXPECT_EQ(st.text("ip26"), "Destination IP Address:\n2340:34d:8920:110:5762:a492:8921:173");
    EXPECT_FALSE(st.shown("header"));
}

// The IPv6 loop: router B's wrong cell, the data running B–C–D and back through the tunnel, the Hop Limit
// falling at each end arrival of the last figure to exactly 0 at router D; the shortened fade leaves the
// panel's colour a little above white; then the green ICMPv6 message.
TEST(IcmpChapters, Ipv6LoopThroughTheTunnel) {
    Stage st;
    st.execute(V6Loop);
    st.through(2700);
    EXPECT_EQ(st.text("ally[1]"), "6c2d:(omit)");
    EXPECT_EQ(st.colour("ally[1]"), icmp::icmp::co[3]);
    st.through(2999);
    EXPECT_NEAR(st.s().pco.g, 1.02f, 1e-3);
    EXPECT_FLOAT_EQ(st.colour("table").g, 1);
    st.through(3300);
    EXPECT_EQ(st.s().now, 4);
    std::vector<int> drops;
    while (st.s().t <= 4501) {
        st.h.frames(1);
        if (st.s().lno < 7 - static_cast<int>(drops.size())) drops.push_back(st.s().t - 1);
    }
    ASSERT_EQ(drops.size(), 7u);
    // About 150 ticks a round (a leg of 50 into C, one of 50 on, the 100-tick leg back out of a turn), each
    // hand-on and turn taking its own tick.
    EXPECT_NEAR(drops[0], 3490, 10);
    for (size_t i = 1; i < 7; ++i) EXPECT_NEAR(drops[i] - drops[i - 1], 152, 5) << i;
    EXPECT_EQ(st.s().lno, 0);
    EXPECT_EQ(st.s().now, 5);
    const float d = st.s().Where(icmp::RouterD).x, c = st.s().Where(icmp::RouterC).x;
    EXPECT_NEAR(st.s().sa[9].x, d, std::abs(d - c) / 50 + 0.01f);  // within the last step
    EXPECT_FALSE(st.s().sa[9].turn_on);
    st.through(4700);
    EXPECT_EQ(st.colour("digit[0]"), kGreen);
    EXPECT_EQ(st.text("vaccine1"), "ICMPv6");
    EXPECT_EQ(st.text("notice"), "ICMPv6 packet is sent back.");
    st.to_end();
    EXPECT_EQ(st.s().pile, 18);

    Stage down;
    down.execute(V6Down);
    down.through(2250);
    EXPECT_EQ(down.colour("digit[0]"), kCyan);
    EXPECT_EQ(down.text("vaccine1"), "ICMPv6");
    EXPECT_EQ(down.text("thus"), "Unreachable.This affair is informed to the source machine with ICMPv6.");
}

// A jump into the IPv6 loop's chapter 4 in the middle of the loop starts it again with the Hop Limit at 7
// and the tunnel turned towards router D before any figure moves.
TEST(IcmpChapters, ReplayingTheIpv6LoopResetsItsDirection) {
    Stage st;
    st.execute(V6Loop);
    st.through(3700);
    EXPECT_EQ(st.s().scar, 4);
    st.h.click("recede");
    EXPECT_EQ(st.s().t, 2700);
    EXPECT_EQ(st.s().lno, 7);
    st.through(3300);
    EXPECT_EQ(st.s().now, 4);
    st.to_end();
    EXPECT_EQ(st.s().lno, 0);
}
