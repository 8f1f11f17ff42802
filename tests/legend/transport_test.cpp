#include <gtest/gtest.h>

#include "core/prior.h"
#include "tests/legend/legend_fixture.h"

using core::prior;
using legendtest::Legend;
using legendtest::fifth;
using legendtest::Near;
using Vec3 = plat::Vec3;

namespace {

enum Way { None, ToServer, ToPc };

// What the transport group shows at a tick: the two balloons (empty: no balloon), the code bits, the
// pictures on their way and, for a packet's tick, which way it goes.
struct Moment {
    int tick;
    std::string pc, server;
    Way way = None;
    int size = 0;
    const char* bits = nullptr;
};

void expect_balloon(Legend& l, const std::string& label, const std::string& text) {
    EXPECT_EQ(l.h.get(label + ".text"), plat::escape_text(text)) << label;
    EXPECT_EQ(l.h.get(label + "_frame.visible"), text.empty() ? "false" : "true") << label;
}

// At the packet's tick the balloons are set; after a fifth of its crossing figure 0 is a fifth of the way, and
// 20 ticks later the train shows as many pictures as it has (at most five at once).
void play(Legend& l, const std::vector<Moment>& moments) {
    auto& s = l.s();
    for (auto& m : moments) {
        SCOPED_TRACE("tick " + std::to_string(m.tick));
        l.run_to(m.tick);
        expect_balloon(l, "mep", m.pc);
        expect_balloon(l, "mes", m.server);
        if (m.bits) {
            EXPECT_EQ(l.h.get("nap.text"), m.bits);
        }
        if (m.way == None) continue;
        Vec3 from = m.way == ToServer ? s.stun : s.stuns, to = m.way == ToServer ? s.stuns : s.stun;
        l.run_to(m.tick + 110);
        EXPECT_TRUE(Near(l.figure(0), fifth(from, to)));
        l.run_to(m.tick + 125);
        if (m.bits) {
            float u = 1.136f * prior::toil;
            EXPECT_EQ(l.h.get("nap.visible"), "true");
            EXPECT_TRUE(Near(s.nap->pos, {l.figure(1).x - 250 * u, l.figure(1).y, 0}));
        } else {
            EXPECT_EQ(l.h.get("nap.visible"), "false");
        }
        l.run_to(m.tick + 145);
        EXPECT_EQ(l.figures_shown(), std::min(m.size, 5));
    }
}

}  // namespace

// TCP and encrypted communication share one timing; only the pictures' tint tells them apart.
TEST(LegendTransport, TcpAndEncryptedCyclesAskAndAnswer) {
    const std::string got = "Got the website data.";
    const std::vector<Moment> moments = {
        {0, "Requests website data.", "", ToServer, 4},
        {250, "", "Sends the website data.", ToPc, 10},
        {500, got + "Inputs information at the site.", "", ToServer, 10},
        {750, "", "Sends the response.", ToPc, 10},
        {1000, got + "Requests website data.", "", ToServer, 4},
        {1250, "", "Sends the website data.", ToPc, 10},
    };
    for (auto [option, tint] : {std::pair{4, "1,1,1,1"}, {6, "0.2,0.2,0.2,1"}}) {
        SCOPED_TRACE("option " + std::to_string(option));
        Legend l;
        l.choose(option);
        l.draws({1, 0});  // the second cycle sends 10 pictures, the third 4
        play(l, moments);
        EXPECT_EQ(l.h.get("joint.visible"), "true");
        EXPECT_EQ(l.h.get("numeral[5].color"), tint);
        EXPECT_EQ(l.h.platform().random.queued(), 0u);
        EXPECT_EQ(l.h.field("ttq"), "1000");
    }
}

TEST(LegendTransport, TcpDetailRunsHandshakeDataAndCloseThenStartsAgain) {
    Legend l;  // first: the shared texts belong to the app that starts here
    const std::vector<Moment> moments = {
        {0, prior::upa50, "", ToServer, 4, "SYN"},
        {250, "", prior::upa1, ToPc, 4, "ACK,SYN"},
        {500, prior::upa2, "", ToServer, 4, "ACK"},
        {749, prior::upa3, prior::upa3},
        {950, prior::upa4, "", ToServer, 4, "ACK,PSH"},
        {1200, "", prior::up2, ToPc, 10, "ACK,PSH"},
        {1450, prior::upa2, "", ToServer, 4, "ACK"},
        {1699, "", prior::up4},
        {1900, prior::upa6, "", ToServer, 4, "ACK,FIN"},
        {2150, "", prior::upa2, ToPc, 4, "ACK"},
        {2400, "", prior::upa7 + prior::upa8, ToPc, 4, "ACK,FIN"},
        {2650, prior::upa2, "", ToServer, 4, "ACK"},
        {2899, "", prior::upa10},
    };
    ASSERT_EQ(prior::upa1, "(ACK) OK.(SYN) I Request TCP connection, too.");
    l.choose(5);
    EXPECT_EQ(l.h.get("joint.visible"), "false");
    EXPECT_EQ(l.h.get("nap.color"), "1,0,0,1");
    play(l, moments);

    // The connection line: hidden until the handshake ends, shown through the data and the close.
    Legend line;
    line.choose(5);
    const std::pair<int, bool> shown[] = {{748, false}, {749, true}, {1800, true}, {2898, true}, {2899, false},
                                          {3099, false}};
    for (auto [t, on] : shown) {
        line.run_to(t);
        EXPECT_EQ(line.h.get("joint.visible"), on ? "true" : "false") << "tick " << t;
    }
    // Nothing moves between the phases.
    Legend quiet;
    quiet.choose(5);
    for (int t : {700, 748, 760, 900, 949, 1650, 1750, 1899, 2860, 2950, 3050, 3100}) {
        quiet.run_to(t);
        EXPECT_EQ(quiet.figures_shown(), 0) << "tick " << t;
    }
    // Tick 3100 turns into 0: the sequence starts again on the next frame.
    EXPECT_EQ(quiet.tq(), 0);
    quiet.run_to(0);
    expect_balloon(quiet, "mep", prior::upa50);
    quiet.run_to(700);
    EXPECT_EQ(quiet.h.get("joint.visible"), "false");
}

TEST(LegendTransport, UdpStreamsPinkPicturesEveryQuarterThousandTicks) {
    Legend l;
    l.choose(7);
    play(l, {{0, "", "Sends web video.", ToPc, 10}, {250, "Got web video.", "Sends web video.", ToPc, 10},
             {500, "Got web video.", "Sends web video.", ToPc, 10}});
    EXPECT_EQ(l.h.get("numeral[9].color"), "1,0,0.8,1");
    EXPECT_EQ(l.h.get("joint.visible"), "false");
}
