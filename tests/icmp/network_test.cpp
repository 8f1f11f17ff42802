#include <gtest/gtest.h>

#include "tests/icmp/icmp_fixture.h"

using namespace icmptest;
using core::prior;
using icmp::Device;

namespace {

const plat::Color kDim{0.2f, 0.2f, 0.2f, 1};

std::vector<std::string> cells(Stage& st) {
    std::vector<std::string> out;
    for (int i = 0; i < 9; ++i) out.push_back(st.text("ally[" + std::to_string(i) + "]"));
    return out;
}

// A screen at two thirds of the design scale: every offset the lesson computes must carry the factor.
test::Options small() { return test::sized(1440, 720); }

}  // namespace

// Each router's IPv4 table, with the home address drawn on Execute in the routes towards A's home.
TEST(IcmpNetwork, Ipv4Tables) {
    Stage st;
    st.execute(V4);
    const std::string home = st.s().iphome;
    const std::vector<std::vector<std::string>> expected{
        {"33.118.28.0/24", "30.89.222.100", "8", "198.51.100.0/24", "130.15.2.30", "3", "88.110.156.0/16",
         "132.89.22.99", "6"},
        {home, "---", "0", "198.51.100.0/24", "230.115.111.64", "2", "88.110.156.0/16", "132.89.22.99", "6"},
        {home, "130.15.2.30", "1", "198.51.100.0/24", "62.150.14.220", "1", "88.110.156.0/16", "32.55.140.26", "8"},
        {home, "230.115.111.64", "2", "198.51.100.0/24", "---", "0", "88.110.156.0/16", "32.55.140.26", "8"},
        {home, "62.150.14.220", "3", "33.118.28.0/24", "171.89.22.92", "5", "88.110.156.0/16", "32.55.140.26", "8"},
    };
    for (int a = 0; a < 5; ++a) {
        st.s().RoutingTable(a);
        EXPECT_EQ(cells(st), expected[static_cast<size_t>(a)]) << "router " << a;
    }
    EXPECT_EQ(st.text("soy"), "");
}

// The four coloured cells of every router's table in both versions: home red, E's network brown, each
// next router in its router's colour, the rows off the path dark grey; the title in the router's colour.
TEST(IcmpNetwork, CellAndTitleColours) {
    const auto& co = icmp::icmp::co;
    struct Case {
        int model, router;
        std::array<plat::Color, 4> cells;  // ally 0, 1, 3, 4
        plat::Color title;
    };
    const std::vector<Case> cases{
        {V4, 0, {kDim, kDim, co[4], co[1]}, co[0]},   {V4, 1, {co[0], co[0], co[4], co[2]}, co[1]},
        {V4, 2, {co[0], co[1], co[4], co[3]}, co[6]}, {V4, 3, {co[0], co[2], co[4], kDim}, co[7]},
        {V4, 4, {co[0], co[3], kDim, kDim}, co[5]},   {V6, 1, {co[0], co[0], co[4], co[3]}, co[1]},
        {V6, 3, {co[0], co[1], co[4], kDim}, co[7]},
    };
    Stage st;
    for (auto& c : cases) {
        SCOPED_TRACE("model " + std::to_string(c.model) + " router " + std::to_string(c.router));
        st.execute(c.model);
        st.s().RoutingTable(c.router);
        EXPECT_TRUE(st.shown("table"));
        EXPECT_TRUE(st.shown("rtable"));
        EXPECT_TRUE(st.shown("dewr"));
        EXPECT_EQ(st.colour("dewr"), c.title);
        for (int k = 0; k < 4; ++k) {
            int cell = std::array{0, 1, 3, 4}[static_cast<size_t>(k)];
            EXPECT_EQ(st.colour("ally[" + std::to_string(cell) + "]"), c.cells[static_cast<size_t>(k)]) << cell;
        }
    }
}

// The IPv6 tables write the word for the omitted groups into the cells while it is at most four
// characters (counted as characters: a two-character word of three-byte letters stays), else "...." with
// the word in the footnote; router C's unwritten cells keep what an IPv4 run left; the labels keep the word.
TEST(IcmpNetwork, Ipv6TablesAndTheOmittedWord) {
    struct Case {
        std::string word, cell, next, footnote;
    };
    const std::vector<Case> cases{
        {"omit", "2340:34d:(omit)/64", "6c2d:(omit)", ""},
        {"省略", "2340:34d:(省略)/64", "6c2d:(省略)", ""},
        {"ausgelassen", "2340:34d:(....)/64", "6c2d:(....)", "*(....)ausgelassen"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.word);
        Stage st;
        st.execute(V4);
        st.s().he100 = c.word;
        st.execute(V6);
        st.s().RoutingTable(1);
        EXPECT_EQ(cells(st), (std::vector<std::string>{c.cell, "---", "0", "b64a:b6eb:" + c.cell.substr(9), c.next,
                                                       "1", "c347:c30c:" + c.cell.substr(9), "5c7:" + c.next.substr(5),
                                                       "6"}));
        EXPECT_EQ(st.text("soy"), c.footnote);
        EXPECT_EQ(st.text("dew1ip"), "2340:34d:(" + c.word + "):173");
        st.s().RoutingTable(2);
        EXPECT_EQ(cells(st)[0], c.cell);
        EXPECT_EQ(cells(st)[1], "130.15.2.30");
        EXPECT_EQ(cells(st)[5], "1");
    }
}

// The balloon stands above its speaker, shifted by the speaker and the shape, with the tail of that
// side; the offsets scale with the screen.
TEST(IcmpNetwork, BalloonPlaceAndTailBySpeaker) {
    struct Case {
        Device speaker;
        int bj;
        int k;  // offset −70·(k − 1) design units, tail by k
    };
    const std::vector<Case> cases{
        {icmp::RouterC, -2, -2}, {icmp::RouterE, -2, -2}, {icmp::RouterD, -2, -1}, {icmp::Server, 0, 0},
        {icmp::RouterC, 0, 0},   {icmp::RouterE, 0, 0},   {icmp::RouterB, 0, 1},   {icmp::RouterD, 0, 1},
        {icmp::Pc, 0, 2},        {icmp::RouterA, 0, 2},   {icmp::RouterD, 2, 3},   {icmp::RouterA, 3, 4},
    };
    Stage st(small());
    st.execute(V4);
    const float toil = prior::toil;
    ASSERT_NEAR(toil, 720.f / 1080, 1e-4);
    for (auto& c : cases) {
        SCOPED_TRACE("speaker " + std::to_string(c.speaker) + " shape " + std::to_string(c.bj));
        const int pile = st.s().pile;
        st.s().Rally(c.speaker, "A message", c.bj, false);
        EXPECT_EQ(st.s().pile, pile + 1);
        const plat::Vec3 at = st.s().Where(c.speaker);
        auto& balloon = st.s().obj("thereby");
        EXPECT_TRUE(balloon.active);
        EXPECT_NEAR(balloon.pos.x, at.x - 70 * toil * static_cast<float>(c.k - 1), 0.01f);
        EXPECT_NEAR(balloon.pos.y, at.y + 270 * toil, 0.01f);
        const int tail = c.k >= 3 ? 2 : c.k < 0 ? 0 : c.k;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(st.shown("upside[" + std::to_string(i) + "]"), i == tail) << i;
        EXPECT_EQ(st.text("thus"), "A message");
    }
    st.s().Rally(icmp::Server, "Shown only", 0, true);
    EXPECT_EQ(st.text("thus"), "Shown only");
    EXPECT_EQ(st.s().pile, static_cast<int>(cases.size()));
}

// The table panel stands beside its router at 45 design units right and below, scaled.
TEST(IcmpNetwork, TablePanelBesideItsRouter) {
    Stage st(small());
    st.execute(V4);
    for (int a = 0; a < 5; ++a) {
        st.s().RoutingTable(a);
        plat::Vec3 router = st.s().Where(static_cast<Device>(icmp::RouterA + a));
        EXPECT_NEAR(st.s().obj("table").pos.x, router.x + 45 * prior::toil, 0.01f) << a;
        EXPECT_NEAR(st.s().obj("table").pos.y, router.y - 45 * prior::toil, 0.01f) << a;
    }
}

// Staggered stepping on three points: figure i leaves on the tick after a + 10·i; a tunnel hands each
// figure on at router C, hidden for that tick, and it vanishes at router D; the loop shuttle reports the
// last figure's arrivals.
TEST(IcmpNetwork, GoAboutStaggersTunnelsAndShuttles) {
    Stage st(small());
    st.execute(V6);
    auto& s = st.s();
    s.enabled = false;
    const plat::Vec3 b = s.Where(icmp::RouterB), c = s.Where(icmp::RouterC), d = s.Where(icmp::RouterD);
    for (int i = 0; i < 4; ++i) {
        auto& f = s.sa[static_cast<size_t>(i)];
        f.Incipient(b, c, 50);
        f.alive = 2;
        f.live = 0;
    }
    const float a = 1000;
    s.t = 1000;
    EXPECT_EQ(s.Go_about(a, 4, 4), 0);
    EXPECT_FALSE(s.sa[0].turn_on);
    s.t = 1001;
    s.Go_about(a, 4, 4);
    EXPECT_TRUE(s.sa[0].turn_on);
    EXPECT_FALSE(s.sa[1].turn_on);
    EXPECT_NEAR(s.sa[0].x, b.x + (c.x - b.x) / 50, 0.01f);
    for (s.t = 1002; s.t <= 1010; ++s.t) s.Go_about(a, 4, 4);
    EXPECT_FALSE(s.sa[1].turn_on);  // 1010 = a + 10: not yet
    s.t = 1011;
    s.Go_about(a, 4, 4);
    EXPECT_TRUE(s.sa[1].turn_on);
    // Figure 0 reaches router C after its 50 steps and is handed on towards D, hidden for that tick.
    int handoff = 0;
    for (s.t = 1012; s.t <= 1100 && handoff == 0; ++s.t) {
        s.Go_about(a, 4, 4);
        if (s.sa[0].serP.x == d.x) handoff = s.t;
    }
    ASSERT_NE(handoff, 0);
    EXPECT_NEAR(handoff, 1051, 1);
    EXPECT_FALSE(s.sa[0].turn_on);
    EXPECT_NEAR(s.sa[0].x, c.x, 0.01f);
    s.t = handoff + 1;
    s.Go_about(a, 4, 4);
    EXPECT_TRUE(s.sa[0].turn_on);
    for (s.t = handoff + 2; s.t <= 1200; ++s.t) s.Go_about(a, 4, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(s.sa[static_cast<size_t>(i)].turn_on) << i;
        EXPECT_NEAR(s.sa[static_cast<size_t>(i)].x, d.x, 0.5f) << i;
    }

    // The shuttle between C and D: the last figure's seven arrivals each return 1.
    for (int i = 0; i < 10; ++i) {
        auto& f = s.sa[static_cast<size_t>(i)];
        f.Incipient(c, d, 50);
        f.live = 7;
    }
    int arrivals = 0;
    for (s.t = 2001; s.t <= 3000; ++s.t) arrivals += s.Go_about(2000, 10, 3) == 1;
    EXPECT_EQ(arrivals, 7);
    EXPECT_FALSE(s.sa[9].turn_on);
    EXPECT_NEAR(s.sa[9].x, d.x, 2.f);  // a 100-tick leg may end one step past its point
}
