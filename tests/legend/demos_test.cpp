/*
 * Plays the legend's animated demonstrations with scripted random draws and checks where figures,
 * labels and highlights stand at given ticks. A test picks a category with choose, queues the
 * draws for the coming cycle, and then calls run_to with rising ticks; the draws have to be queued
 * before tick 0, where the cycle takes them. A route is cut into legs, and on each leg a train of
 * figures leaves one after another. kq3 holds the length of the train and kq4 the tick at which
 * the next cycle begins.
 */
#include <gtest/gtest.h>

#include "core/prior.h"
#include "tests/legend/legend_fixture.h"

using core::prior;
using legendtest::Legend;
using legendtest::fifth;
using legendtest::Near;
using Vec3 = plat::Vec3;

namespace {

const std::string kPale = "0.6,1,1,1", kWhite = "1,1,1,1";

// Offsets of the moving label from figure 1, by label mode, in pixels.
Vec3 label_offset(int mode) {
    // The offsets grow with prior::toil, so mode 1 puts the label 91 * 1.136 * toil from the
    // figure along y.
    float u = 1.136f * prior::toil;
    switch (mode) {
        case 1: return {0, 91 * u, 0};
        case 2: return {-250 * u, 0, 0};
        default: return {-150 * u, 100 * u, 0};
    }
}

// A leg started at tick tt crossing in `cross` ticks: figure 0 leaves after tt + 100 and is a fifth of
// the way once a fifth of its steps are taken.
int a_fifth(int tt, int cross = 50) { return tt + 100 + cross / 5; }

void expect_label(Legend& l, int mode, const std::string& text);

// The moving label rides beside figure 1 while it moves.
void expect_label(Legend& l, int mode, const std::string& text) {
    ASSERT_TRUE(l.figure_shown(1));
    EXPECT_EQ(l.h.get("nap.visible"), "true");
    // get returns escaped text, so the expected text has to be escaped before the two are
    // compared.
    EXPECT_EQ(l.h.get("nap.text"), plat::escape_text(text));
    Vec3 f = l.figure(1), o = label_offset(mode);
    EXPECT_TRUE(Near(l.s().nap->pos, {f.x + o.x, f.y + o.y, 0}));
}

struct Leg {
    Vec3 from, to;
    int size;
};

// Figure 0 of the leg that starts at tt is a fifth of the way along it, with the train's pictures leaving behind it
// and, in a label mode, the label beside figure 1.
void expect_leg(Legend& l, int tt, const Leg& g, int mode = 0, const std::string& text = "") {
    l.run_to(a_fifth(tt));
    EXPECT_TRUE(l.figure_shown(0));
    EXPECT_TRUE(Near(l.figure(0), fifth(g.from, g.to)));
    if (mode) {
        // Figure 1 leaves at tt + 110, so at tt + 130 it is under way and the label has something
        // to ride beside.
        l.run_to(tt + 130);
        expect_label(l, mode, text);
    }
    // Figure k leaves 10·k ticks after figure 0; the pictures past the train's size never show.
    l.run_to(tt + 145);
    // Figures 0 to 4 leave from tt + 100 to tt + 140 and the first arrives at tt + 150, so five
    // are out at this tick, or four when the train has only four.
    EXPECT_EQ(l.figures_shown(), std::min(g.size, 5));
    // Later the short train has arrived, while the last five of a long one are still on their way.
    l.run_to(tt + 195);
    // A crossing takes 50 ticks, so figure k arrives at tt + 150 + 10k. Figures 0 to 4 are in by
    // tt + 190 and 5 to 9 are still out, while a train of four was done at tt + 180.
    EXPECT_EQ(l.figures_shown(), g.size == 10 ? 5 : 0);
}

}  // namespace

TEST(LegendDevices, PcAndPhoneSendAndTheWebAccessIsAnswered) {
    struct Row {
        int device, kind, size;
        const char* there;
        bool answered;
        // A leg lasts 250 ticks and the next cycle begins one tick after the last leg: one leg
        // gives 251, a request with its answer 501.
        int end;
    } rows[] = {
        {0, 0, 10, "Email", false, 251},
        {1, 0, 10, "Email", false, 251},
        {0, 1, 4, "Web access", true, 501},
        {1, 1, 4, "Web access", true, 501},
    };
    for (auto& r : rows) {
        SCOPED_TRACE("device " + std::to_string(r.device) + " kind " + std::to_string(r.kind));
        Legend l;
        l.choose(1);
        // The first draw picks the device and the second what it sends.
        l.draws({r.device, r.kind});
        l.run_to(0);
        auto& s = l.s();
        std::string dev = "ballot[" + std::to_string(r.device) + "]";
        EXPECT_EQ(l.h.get(dev + ".color"), kPale);
        EXPECT_EQ(l.h.get("ballot[" + std::to_string(1 - r.device) + "].color"), kWhite);
        // The way runs straight up or down from the device: its far end has the picture's x and
        // the height of manifestv[2].
        Vec3 pic = s.ballotv[r.device], level = s.manifestv[r.device];
        EXPECT_EQ(level.x, pic.x);
        EXPECT_EQ(level.y, s.manifestv[2].y);
        expect_leg(l, 0, {pic, level, r.size}, 2, r.there);
        if (r.answered) expect_leg(l, 250, {level, pic, 10}, 2, "Website data");
        // The highlight still stands at end - 2 and is taken off at end - 1, the last tick of the
        // cycle; by then kq4 names the tick after it.
        l.run_to(r.end - 2);
        EXPECT_EQ(l.h.get(dev + ".color"), kPale);
        l.run_to(r.end - 1);
        EXPECT_EQ(l.h.get(dev + ".color"), kWhite);
        EXPECT_EQ(l.kq4(), r.end);
        // Nothing comes back after an email: the next cycle's pictures have not left yet.
        l.run_to(r.end + 99);
        EXPECT_EQ(l.figures_shown(), 0);
    }
}

TEST(LegendDevices, ServerReceivesAndAnswersRequests) {
    struct Row {
        int kind, size;
        const char *there, *back;
        int end;
    } rows[] = {
        {0, 10, "Email", "", 251},
        {1, 4, "Requests email.", "Email", 501},
        {2, 4, "Web access", "Website data", 501},
    };
    for (auto& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.kind));
        Legend l;
        l.choose(2);
        l.draws({r.kind});
        l.run_to(0);
        auto& s = l.s();
        EXPECT_EQ(s.ur, r.there);
        EXPECT_EQ(s.urIP, r.back);
        expect_leg(l, 0, {s.manifestv[2], s.ballotv[2], r.size}, 2, r.there);
        // Only the kinds that ask for something have a second leg. The request comes in with four
        // figures and the answer goes back with ten.
        if (r.end == 501) expect_leg(l, 250, {s.ballotv[2], s.manifestv[2], 10}, 2, r.back);
        EXPECT_EQ(l.h.get("ballot[2].color"), kWhite);
        l.run_to(r.end - 1);
        EXPECT_EQ(l.kq4(), r.end);
    }
}

TEST(LegendDevices, RouterPassesTrafficBothWaysAndBlocksHackingFromOutside) {
    struct Row {
        std::vector<int> draws;  // side, kind, router
        int kind, router;
        bool from_outside;
        // Email crosses two legs, 501. Web access passes the router and is answered the same way,
        // four legs, 1001. Hacking ends after one leg of 250 ticks and 100 ticks of the red label,
        // 351.
        int end;
    } rows[] = {
        {{1, 0, 0}, 0, 3, true, 501},
        {{0, 1, 1}, 1, 4, false, 1001},
        {{1, 1, 1}, 1, 4, true, 1001},
        {{1, 2, 0}, 2, 3, true, 351},
    };
    for (auto& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.kind) + (r.from_outside ? " from outside" : " from inside"));
        Legend l;
        l.choose(3);
        l.draws(r.draws);
        l.run_to(0);
        auto& s = l.s();
        // The router draw counts from 0, so 0 stands for picture 3 and 1 for picture 4.
        EXPECT_EQ(std::stoi(l.h.field("kq5")), r.router);
        Vec3 out = s.manifestv[2], in = s.plainv, at = s.ballotv[r.router];
        Vec3 first = r.from_outside ? out : in, last = r.from_outside ? in : out;
        int size = r.kind == 0 ? 10 : 4;
        expect_leg(l, 0, {first, at, size}, 2, s.ur);
        if (r.kind == 2) {
            l.run_to(250);
            EXPECT_EQ(l.h.get("nap.text"), "Block");
            EXPECT_EQ(l.h.get("nap.visible"), "true");
            EXPECT_EQ(l.h.get("nap.color"), "1,0,0,1");
            EXPECT_TRUE(Near(s.nap->pos, at));
            l.run_to(349);
            EXPECT_EQ(l.figures_shown(), 0);  // nothing passes the router
            EXPECT_EQ(l.h.get("nap.color"), "1,0,0,1");
            // The label gets its usual colour back on the cycle's last tick, so that the red does
            // not carry over into the next cycle.
            l.run_to(350);
            EXPECT_EQ(l.h.get("nap.color"), "0.2,0.2,0.2,1");
        } else {
            expect_leg(l, 250, {at, last, size}, 2, s.ur);
            if (r.kind == 1) {
                expect_leg(l, 500, {last, at, 10}, 2, "Website data");
                expect_leg(l, 750, {at, first, 10}, 2, "Website data");
            }
        }
        l.run_to(r.end - 1);
        EXPECT_EQ(l.kq4(), r.end);
        // The next cycle's start hides the label the last one left.
        l.run_to(r.end);
        EXPECT_EQ(l.h.get("nap.visible"), "false");
    }
}

TEST(LegendDevices, RouterDrawsNoHackingForTrafficFromTheTitleSide) {
    Legend l;
    std::vector<std::pair<int, int>> refused;
    // The hook records a scripted value that is not below the bound asked for, together with that
    // bound.
    l.h.platform().random.refused = [&](int v, int bound) { refused.push_back({v, bound}); };
    l.choose(3);
    l.draws({0, 2, 1, 0});  // the inside side draws its kind below 2, so the 2 is refused
    l.run_to(0);
    EXPECT_EQ(refused, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(l.h.field("kq1"), "1");
    // After the refusal the queue simply went on: 1 became the kind and 0 the router, which is
    // picture 3.
    EXPECT_EQ(l.h.field("kq5"), "3");
    EXPECT_EQ(l.h.field("ur"), "Web access");
}

TEST(LegendLan, EachKindTakesItsRouteThroughTheCentre) {
    enum P { Pc, Centre, Dev1, Dev2, Dev3, Exit };
    struct Seg {
        // Legs start at 0, 200, 500 and 700, so figure 0 is a fifth of the way at 110, 310, 610
        // and 810. On a route of two segments it turns the corner after 50 ticks, so the second is
        // checked at 361: 200 + 100 + 50 + 10, and one tick for the late start.
        int tick;  // the tick figure 0 is a fifth of the way
        P from, to;
        bool second;  // the continuation of a two-segment route (may start one tick late)
    };
    struct Row {
        int kind, pc, size, end;
        std::vector<Seg> segs;
    } rows[] = {
        {0, 4, 4, 1001,
         {{110, Pc, Centre, false}, {310, Centre, Dev1, false}, {361, Dev1, Exit, true},
          {610, Exit, Dev1, false}, {661, Dev1, Centre, true}, {810, Centre, Pc, false}}},
        {1, 5, 10, 501, {{110, Pc, Centre, false}, {310, Centre, Dev1, false}, {361, Dev1, Exit, true}}},
        {2, 6, 4, 1001,
         {{110, Pc, Centre, false}, {310, Centre, Dev2, false}, {610, Dev2, Centre, false},
          {810, Centre, Pc, false}}},
        {3, 4, 10, 501, {{110, Pc, Centre, false}, {310, Centre, Dev3, false}}},
    };
    for (auto& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.kind));
        Legend l;
        l.choose(8);
        // The PCs are pictures 4 to 6 while the draw counts from 0. The icon of what is sent
        // stands three pictures further on, at 7 to 9.
        l.draws({r.kind, r.pc - 4});
        l.run_to(0);
        auto& s = l.s();
        auto point = [&](P p) {
            switch (p) {
                case Pc: return s.loomq2v[r.pc];
                case Centre: return s.loomq2v[0];
                case Dev1: return s.loomq2v[1];
                case Dev2: return s.loomq2v[2];
                case Dev3: return s.loomq2v[3];
                default: return s.loomq2v[9];
            }
        };
        std::string pc = "loomq2[" + std::to_string(r.pc) + "]", icon = "loomq2[" + std::to_string(r.pc + 3) + "]";
        EXPECT_EQ(l.h.get(pc + ".color"), kPale);
        EXPECT_EQ(l.h.get(icon + ".visible"), "true");
        EXPECT_EQ(l.h.get(icon + ".sprite"), s.raid[r.kind]);
        EXPECT_EQ(std::stoi(l.h.field("kq3")), r.size);
        // The exit lies straight below the LAN's way out.
        EXPECT_EQ(s.loomq2v[9].x, s.loomq2v[1].x);
        EXPECT_FLOAT_EQ(s.loomq2v[9].y, s.loomq2v[1].y - 136 * s.detente);
        for (auto& g : r.segs) {
            SCOPED_TRACE("tick " + std::to_string(g.tick));
            l.run_to(g.tick);
            Vec3 a = point(g.from), b = point(g.to);
            // This is the movement of one tick along the longer axis. A second segment may lag by
            // one tick, so it is allowed that step and a little more, while the others must match
            // within 0.05.
            float step = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)) / 50;
            EXPECT_TRUE(l.figure_shown(0));
            EXPECT_TRUE(Near(l.figure(0), fifth(a, b), g.second ? step * 1.01f + 0.05f : 0.05f));
            EXPECT_EQ(l.h.get("nap.visible"), "false");
        }
        l.run_to(r.end - 2);
        EXPECT_EQ(l.h.get(pc + ".color"), kPale);
        l.run_to(r.end - 1);
        EXPECT_EQ(l.h.get(pc + ".color"), kWhite);
        EXPECT_EQ(l.h.get(icon + ".visible"), "false");
        EXPECT_EQ(l.kq4(), r.end);
    }
}

TEST(LegendDns, EachSuffixIsResolvedThroughItsChain) {
    struct Row {
        int name, suffix;
        const char *host, *address;
        // These are indices into detourv. Point 0 sends the query to one server, gets the answer
        // back and turns to the next: the .jp name visits 1, 3 and 7, which makes six legs of 200
        // ticks, 1200 in total.
        std::vector<int> chain;
        std::vector<std::string> labels;  // per leg
    };
    const std::string ip = " IP address";
    const Row rows[] = {
        {0, 0, "www.example.co.jp", "198.51.100.114", {0, 1, 0, 3, 0, 7, 0},
         {"www.example.co.jp", "'.jp'" + ip, "www.example.co.jp", "'.co.jp'" + ip, "www.example.co.jp",
          "198.51.100.114"}},
        {1, 1, "web.example.net", "129.198.199.200", {0, 1, 0, 5, 0},
         {"web.example.net", "'.net'" + ip, "web.example.net", "129.198.199.200"}},
        {2, 2, "shop.example.com", "208.236.234.222", {0, 1, 0, 4, 0},
         {"shop.example.com", "'.com'" + ip, "shop.example.com", "208.236.234.222"}},
        {2, 3, "shop.example.co.uk", "108.107.89.242", {0, 1, 0, 2, 0, 6, 0},
         {"shop.example.co.uk", "'.uk'" + ip, "shop.example.co.uk", "'.co.uk'" + ip, "shop.example.co.uk",
          "108.107.89.242"}},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.host);
        Legend l;
        l.choose(9);
        // Name and suffix are drawn separately, so name 2 gives the .com host with suffix 2 and
        // the .co.uk host with suffix 3.
        l.draws({r.name, r.suffix});
        l.run_to(0);
        auto& s = l.s();
        EXPECT_EQ(s.ur, r.host);
        EXPECT_EQ(s.urIP, r.address);
        ASSERT_EQ(s.gluev.size(), r.chain.size());
        for (size_t i = 0; i < r.chain.size(); ++i) EXPECT_EQ(s.gluev[i], s.detourv[r.chain[i]]) << i;
        int legs = static_cast<int>(r.chain.size()) - 1;
        EXPECT_EQ(std::stoi(l.h.field("kq5")), 200 * legs);
        for (int g = 0; g < legs; ++g) {
            SCOPED_TRACE("leg " + std::to_string(g));
            int tt = 200 * g;
            // These legs are crossed in 70 ticks instead of 50, so a fifth of the way is reached
            // at tt + 114 and not at tt + 110.
            l.run_to(a_fifth(tt, 70));
            EXPECT_TRUE(Near(l.figure(0), fifth(s.detourv[r.chain[g]], s.detourv[r.chain[g + 1]])));
            l.run_to(tt + 145);  // the four pictures are on their way, slower than elsewhere
            EXPECT_EQ(l.figures_shown(), 4);
            expect_label(l, 1, r.labels[g]);
            EXPECT_EQ(l.h.get("intact.visible"), "true");
            EXPECT_TRUE(Near(s.intact->pos, s.nap->pos));
        }
        l.run_to(200 * legs);
        EXPECT_EQ(l.kq4(), 200 * legs + 1);
    }
}

TEST(LegendIsp, RoutesPassTheCoreAndExcludedPairsAreDrawnAgain) {
    enum { M = -1 };
    struct Row {
        // A destination is excluded, for one, when it is the start itself. From picture 17 the
        // draw 2 would lead back to 17, so the next draw, 1, is taken and gives 16. The last
        // number is the kind, which a wrong count of redraws would shift.
        std::vector<int> draws;  // from, to (again while excluded), kind
        std::vector<int> route;  // curb indices, M for the outside
        int start;               // the pale start picture, 0 for none
        int kind;
    } rows[] = {
        {{0, 0, 0}, {2, 1, 0, 10, 11, 12}, 2, 0},
        {{5, 2, 1}, {8, 5, 0, 17}, 8, 1},
        {{12, 2, 1, 0}, {17, 0, 16}, 17, 0},
        {{16, 4, 5, 0, 1}, {M, 0, 10, 11, 12}, 0, 1},
        {{8, 0, 0, 3, 0}, {14, 11, 10, 0, M}, 14, 0},
        {{10, 1, 2, 1}, {16, 0, 17}, 16, 1},
    };
    for (auto& r : rows) {
        SCOPED_TRACE("from " + std::to_string(r.draws[0]));
        Legend l;
        l.choose(10);
        l.draws(r.draws);
        l.run_to(0);
        EXPECT_EQ(l.h.platform().random.queued(), 0u);  // every scripted draw was taken, in order
        auto& s = l.s();
        // The outside has no picture among the curbs, so it has a point of its own, and a route
        // that starts there highlights nothing.
        auto point = [&](int c) { return c == M ? s.manifestjv : s.curbv[c]; };
        ASSERT_EQ(s.gluev.size(), r.route.size());
        for (size_t i = 0; i < r.route.size(); ++i) EXPECT_EQ(s.gluev[i], point(r.route[i])) << i;
        EXPECT_EQ(std::stoi(l.h.field("kq2")), r.start);
        std::string start = "curb[" + std::to_string(r.start) + "]";
        // The curb pictures have colours of their own, kept in cco, so the colour to return to is
        // built from there and not taken to be white.
        std::string normal = plat::format_float(s.cco[r.start].r) + "," + plat::format_float(s.cco[r.start].g) + "," +
                             plat::format_float(s.cco[r.start].b) + ",1";
        if (r.start) {
            EXPECT_EQ(l.h.get(start + ".color"), kPale);
        }
        // Six points make five legs, 1250 ticks. An email is over then, with the next cycle at
        // 1251; a web access comes back over the same points in reverse with ten figures, which
        // gives 2501.
        int n = static_cast<int>(r.route.size()), way = 250 * (n - 1);
        int size = r.kind == 0 ? 10 : 4;
        for (int g = 0; g < n - 1; ++g)
            expect_leg(l, 250 * g, {point(r.route[g]), point(r.route[g + 1]), size}, 3,
                       r.kind == 0 ? "Email" : "Web access");
        int end = r.kind == 0 ? way + 1 : 2 * way + 1;
        if (r.kind == 1)
            for (int g = 0; g < n - 1; ++g)
                expect_leg(l, way + 250 * g, {point(r.route[n - 1 - g]), point(r.route[n - 2 - g]), 10}, 3,
                           "Website data");
        if (r.start) {
            l.run_to(end - 2);
            EXPECT_EQ(l.h.get(start + ".color"), kPale);
        }
        l.run_to(end - 1);
        EXPECT_EQ(l.h.get(start + ".color"), normal);
        EXPECT_EQ(l.kq4(), end);
    }
}

TEST(LegendDemos, ACategoryChangeMidCycleClearsTheStageAndStartsAtZero) {
    Legend l;
    auto& h = l.h;
    // The changes in this test come in the middle of a cycle, when a picture is pale or a label is
    // out, so that there is something left over to clear.
    l.choose(8);
    l.draws({0, 0});
    l.run_to(125);
    ASSERT_EQ(h.get("loomq2[4].color"), kPale);
    ASSERT_TRUE(l.figure_shown(0));
    l.choose(10);
    EXPECT_EQ(l.figures_shown(), 0);
    EXPECT_EQ(h.get("loomq2[4].color"), kWhite);
    EXPECT_EQ(h.get("loomq2[7].visible"), "false");
    EXPECT_EQ(h.field("tq"), "0");
    EXPECT_EQ(h.field("kq4"), "0");

    // Draw 10 starts the route at picture 16, whose own colour is not white, so the clearing has
    // to bring back the right one.
    l.draws({10, 0, 1});
    l.run_to(130);
    ASSERT_EQ(h.get("curb[16].color"), kPale);
    ASSERT_EQ(h.get("nap.visible"), "true");
    l.choose(9);
    EXPECT_EQ(h.get("curb[16].color"), "0.8,0.6,0.3,1");
    EXPECT_EQ(h.get("nap.visible"), "false");
    EXPECT_EQ(l.figures_shown(), 0);

    l.draws({1, 1});
    l.run_to(150);
    ASSERT_EQ(h.get("intact.visible"), "true");
    l.choose(1);
    EXPECT_EQ(h.get("intact.visible"), "false");
    l.draws({1, 1});
    l.run_to(140);
    ASSERT_EQ(h.get("ballot[1].color"), kPale);
    l.choose(4);
    EXPECT_EQ(h.get("ballot[1].color"), kWhite);
    // The first frame after the change starts the new category's first cycle.
    l.run_to(0);
    EXPECT_EQ(h.get("mep.text"), "Requests website data.");
}

TEST(LegendDemos, AFaultyFrameIsLoggedAndTheSameTickIsTriedAgain) {
    Legend l;
    l.h.expect_faults = true;
    l.choose(1);
    l.draws({0, 0});
    l.run_to(205);
    size_t before = l.h.log().size();
    l.s().kq3 = 11;  // a train longer than the figures there are
    l.h.frames(3);
    // Tick 206 failed three times, with one log line for each try, and the counter stayed on it.
    // Once kq3 is back at 10 the same tick goes through and the counter moves to 207.
    EXPECT_EQ(l.tq(), 206);
    EXPECT_EQ(std::vector<std::string>(l.h.log().begin() + static_cast<long>(before), l.h.log().end()),
              (std::vector<std::string>{"mortgage", "mortgage", "mortgage"}));
    l.s().kq3 = 10;
    l.h.frames(1);
    EXPECT_EQ(l.tq(), 207);
}

// Many cycles of every category with the seeded draws: every choice the cycles can make runs without a fault,
// and each category keeps starting new cycles.
TEST(LegendDemos, EveryCategoryLoopsForAsLongAsItStaysChosen) {
    for (uint64_t seed : {1u, 7u}) {
        auto o = legendtest::sized();
        o.seed = seed;
        Legend l(o);
        for (int v = 1; v <= 10; ++v) {
            SCOPED_TRACE("option " + std::to_string(v) + " seed " + std::to_string(seed));
            l.choose(v);
            l.h.frames(6000);
            // Category 5 sets its counter back once, after 3101 ticks, so 2899 of the 6000 frames
            // played are left on it.
            EXPECT_EQ(l.tq(), v == 5 ? 6000 - 3101 : 6000);
            if (v != 4 && v != 5 && v != 6 && v != 7) {
                // The longest route listed above takes 2501 ticks, so a kq4 beyond 3000 can't come
                // from a single such cycle: new ones must have been started.
                EXPECT_GT(l.kq4(), 3000);
            }
        }
    }
}
