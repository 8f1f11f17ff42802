#include <gtest/gtest.h>

#include <cmath>

#include "tests/icmp/icmp_fixture.h"

using namespace icmptest;
using core::prior;

namespace {

const auto& co = icmp::icmp::co;
const plat::Color kCyan{0, 1, 1, 1};
const plat::Color kGrey{0.6f, 0.6f, 0.6f, 1};
const plat::Color kWhite{1, 1, 1, 1};

// Log lines are separated by blank lines.
std::vector<std::string> lines(const std::string& log) {
    std::vector<std::string> out;
    for (size_t at = 0; at < log.size();) {
        size_t end = log.find("\n\n", at);
        out.push_back(log.substr(at, end - at));
        at = end == std::string::npos ? log.size() : end + 2;
    }
    return out;
}

icmp::Device device_of(int speaker) {
    return speaker == 0 ? icmp::Pc : speaker == 1 ? icmp::Server : static_cast<icmp::Device>(icmp::RouterA + speaker - 2);
}

}  // namespace

// Every message a run tells is the next entry of its run script, told in the balloon at that entry's
// speaker (at one of the balloon's seven offsets from it); each run ends with the whole script told, the
// step off and the halt button out of the way.
TEST(IcmpRun, EveryTimelineTellsItsScript) {
    const std::vector<int> counts{35, 18, 13, 29, 18, 13};
    Stage st;
    for (int model = V4; model <= V6Down; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        st.execute(model);
        const auto& script = st.s().stack.at(static_cast<size_t>(model));
        int told = 0;
        for (int i = 0; i < 13000 && st.s().enabled; ++i) {
            st.h.frames(1);
            if (st.s().pile == told) continue;
            ASSERT_EQ(st.s().pile, told + 1) << "tick " << st.s().t - 1;
            auto& [speaker, message] = script.at(static_cast<size_t>(told));
            EXPECT_EQ(st.text("thus"), message) << "message " << told + 1;
            const float dx = (st.s().obj("thereby").pos.x - st.s().Where(device_of(speaker)).x) / prior::toil;
            EXPECT_NEAR(std::fmod(std::fabs(dx) + 35, 70.f), 35, 0.5f) << "message " << told + 1 << " dx " << dx;
            EXPECT_LE(std::fabs(dx), 210.5f) << "message " << told + 1;
            told += 1;
        }
        EXPECT_EQ(told, counts[static_cast<size_t>(model)]);
        EXPECT_FALSE(st.s().enabled);
        EXPECT_FALSE(st.shown("standstill"));
        const int end = st.s().t;
        st.h.click("standstill");  // hidden: nothing happens
        st.h.frames(5);
        EXPECT_EQ(st.s().t, end);
    }
}

// The logs of the three IPv4 runs: the first and last lines, router lines without a blank after their
// label, and the joined message of the unreachable run.
TEST(IcmpRun, LogsOfTheIpv4Runs) {
    struct Case {
        int model;
        size_t count;
        std::string first, last;
        size_t line;
        std::string at_line;
    };
    const std::vector<Case> cases{
        {V4, 35, "1.PC : Requests website data with IPv4.", "35.PC : Got the website data.", 16,
         "16.E's Router :Destination IP Address is changed from fixed global to fixed private at this router with static "
         "NAT."},
        {V4Loop, 18, "1.Server : Sends website data with IPv4.",
         "18.Server : TCP will try to resolve this later by sending the same packets again because of no ACK return.", 13,
         "13.C's Router :The data loops, and 'Time to live' count decreases each arrival to a router."},
        {V4Down, 13, "1.Server : Sends website data with IPv4.",
         "13.Server : TCP will try to resolve this later by sending the same packets again because of no ACK return.", 10,
         "10.E's Router :Unreachable.This affair is informed to the source machine with ICMP."},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("model " + std::to_string(c.model));
        Stage st;
        st.execute(c.model);
        st.to_end();
        st.h.click("log");
        auto l = lines(st.text("chronicle"));
        ASSERT_EQ(l.size(), c.count);
        EXPECT_EQ(l.front(), c.first);
        EXPECT_EQ(l.back(), c.last);
        EXPECT_EQ(l.at(c.line - 1), c.at_line);
    }
}

// The header of the normal IPv4 run at the ticks its table names: the addresses as NAT changes them on
// the way out and back, their colours, the length and the time to live at every device.
TEST(IcmpRun, Ipv4HeaderThroughTheNormalRun) {
    struct At {
        int tick;
        std::string source, destination, ttl;  // "" leaves the line unchecked
    };
    Stage st;
    st.execute(V4);
    const std::string home = st.s().iphome;
    const std::vector<At> table{
        {199, "", "", ""},
        {200, "192.168.0.2", "198.51.100.15", "10"},
        {600, "192.168.0.2", "", "9"},
        {1199, "192.168.0.2", "", ""},
        {1200, home, "", ""},
        {2501, "", "", "9"},
        {2502, "", "", "8"},
        {3502, "", "", "7"},
        {4502, "", "", "6"},
        {5502, "", "", "5"},
        {5999, "", "198.51.100.15", ""},
        {6000, "", "192.168.0.5", ""},
        {6400, "", "", "4"},
        {6600, "192.168.0.5", home, "10"},
        {7000, "", "", "9"},
        {7400, "198.51.100.15", "", ""},
        {8602, "", "", "8"},
        {9602, "", "", "7"},
        {10602, "", "", "6"},
        {11602, "", "", "5"},
        {12100, "198.51.100.15", "192.168.0.2", ""},
        {12500, "", "", "4"},
    };
    for (auto& a : table) {
        SCOPED_TRACE("tick " + std::to_string(a.tick));
        st.through(a.tick);
        if (a.tick == 199) {
            EXPECT_EQ(st.text("ip1"), "Source IP Address:");
            EXPECT_EQ(st.text("live"), "Time to live:");
            continue;
        }
        if (!a.source.empty()) {
            EXPECT_EQ(st.text("ip1"), "Source IP Address:" + a.source);
        }
        if (!a.destination.empty()) {
            EXPECT_EQ(st.text("ip2"), "Destination IP Address:" + a.destination);
        }
        if (!a.ttl.empty()) {
            EXPECT_EQ(st.text("live"), "Time to live:" + a.ttl);
        }
        if (a.tick == 200) {
            EXPECT_EQ(st.colour("ip1"), co[0]);
            EXPECT_EQ(st.colour("ip2"), co[4]);
            EXPECT_EQ(st.text("len"), "Total Length:256");
            EXPECT_EQ(st.text("notice"), "Communication of website data with IPv4.");
        }
        if (a.tick == 6600) {
            EXPECT_EQ(st.colour("ip1"), co[4]);
            EXPECT_EQ(st.colour("ip2"), co[0]);
            EXPECT_EQ(st.text("len"), "Total Length:60000");
            EXPECT_EQ(st.text("notice"), "Sending website data with IPv4.");
        }
        // Every flash window ends on a tick that shows its label.
        if (a.tick == 2502 || a.tick == 6400 || a.tick == 12500) {
            for (const char* l : {"ip1", "ip2", "dews[1]", "ally[4]"}) EXPECT_TRUE(st.s().obj(l).active) << l;
        }
    }
    EXPECT_FALSE(st.s().enabled);
}

// The routing-table panel fades to pink over 50 ticks and back to white over the next 50, and hides with
// the balloon when the router has sent the data on.
TEST(IcmpRun, TablePanelFadesAndHides) {
    Stage st;
    st.execute(V4);
    st.through(1400);
    EXPECT_TRUE(st.shown("table"));
    EXPECT_EQ(st.colour("table"), kWhite);
    st.through(1649);
    EXPECT_NEAR(st.colour("table").g, 0, 1e-3);
    EXPECT_NEAR(st.colour("rtable").b, 0.8f, 1e-3);
    EXPECT_FLOAT_EQ(st.colour("table").r, 1);
    st.through(1699);
    EXPECT_NEAR(st.colour("table").g, 1, 1e-3);
    EXPECT_NEAR(st.colour("table").b, 1, 1e-3);
    st.through(2501);
    EXPECT_TRUE(st.shown("table"));
    st.through(2502);
    EXPECT_FALSE(st.shown("table"));
    EXPECT_FALSE(st.shown("thereby"));
}

// The IPv4 loop: router C's wrong cell, the ten figures shuttling between C and D while the time to live
// falls once per arrival of the last figure, to exactly 0 and no further, then the cyan ICMP message.
TEST(IcmpRun, Ipv4LoopCountsTheTimeToLiveDown) {
    Stage st;
    st.execute(V4Loop);
    st.through(2902);
    EXPECT_EQ(st.text("live"), "Time to live:7");
    st.through(3000);
    EXPECT_EQ(st.text("ally[1]"), "62.150.14.220");
    EXPECT_EQ(st.colour("ally[1]"), co[3]);
    EXPECT_EQ(st.s().sa[9].live, 7);
    std::vector<int> seen{st.s().lno};
    int zero_at = 0;
    while (st.s().t <= 4701) {
        st.h.frames(1);
        if (st.s().lno != seen.back()) {
            seen.push_back(st.s().lno);
            if (st.s().lno == 0) zero_at = st.s().t - 1;
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_NEAR(zero_at, 4540, 20);
    EXPECT_EQ(st.text("live"), "Time to live:0");
    for (const char* l : {"live", "ally[1]", "dews[2]", "dews[3]"}) EXPECT_TRUE(st.s().obj(l).active) << l;
    for (auto& f : st.s().sa) EXPECT_FALSE(f.turn_on);
    st.through(4900);
    EXPECT_EQ(st.text("live"), "Time to live:");
    st.through(5100);
    EXPECT_EQ(st.colour("digit[0]"), kCyan);
    EXPECT_EQ(st.text("vaccine1"), "ICMP");
    EXPECT_EQ(st.text("notice"), "ICMP is sent back.");
}

// The unreachable IPv4 run: router D greyed from chapter 2 on, the balloon of router E at 400 further right
// than the loop run's, both resends of ten figures vanishing at D, and the cyan ICMP message with the
// header emptied; the time to live stays 9.
TEST(IcmpRun, Ipv4UnreachableGreysRouterD) {
    Stage loop(test::sized(1440, 720));
    loop.execute(V4Loop);
    loop.through(400);
    Stage st(test::sized(1440, 720));
    st.execute(V4Down);
    st.through(400);
    const float router_e = st.s().Where(icmp::RouterE).x;
    EXPECT_NEAR(st.s().obj("thereby").pos.x - router_e, 210 * prior::toil, 0.01f);
    EXPECT_NEAR(loop.s().obj("thereby").pos.x - router_e, 70 * prior::toil, 0.01f);
    st.through(999);
    EXPECT_EQ(st.colour("rou[3]"), kWhite);
    st.through(1000);
    EXPECT_EQ(st.colour("rou[3]"), kGrey);
    st.through(2000);
    EXPECT_TRUE(st.shown("bewilder"));
    st.through(2200);
    EXPECT_FALSE(st.shown("bewilder"));
    st.through(2300);
    EXPECT_TRUE(st.s().sa[9].turn_on);
    st.through(2400);
    EXPECT_FALSE(st.s().sa[9].turn_on);
    EXPECT_TRUE(st.shown("bewilder"));
    st.through(2850);
    EXPECT_EQ(st.colour("digit[3]"), kCyan);
    EXPECT_EQ(st.text("vaccine1"), "ICMP");
    EXPECT_FALSE(st.shown("table"));
    EXPECT_EQ(st.text("ip1"), "Source IP Address:");
    EXPECT_EQ(st.text("thus"), "Unreachable.This affair is informed to the source machine with ICMP.");
    st.to_end();
    EXPECT_EQ(st.s().lno, 9);
    EXPECT_EQ(st.colour("rou[3]"), kGrey);
}

// A run that has ended starts again from tick 0 on restart, with the halt button back.
TEST(IcmpRun, RestartAfterTheEnd) {
    Stage st;
    st.execute(V4Down);
    st.to_end();
    EXPECT_FALSE(st.shown("standstill"));
    st.h.click("all_back");
    EXPECT_TRUE(st.s().enabled);
    EXPECT_TRUE(st.shown("standstill"));
    EXPECT_EQ(st.h.get("standstill.sprite"), "halt_running");
    st.through(200);
    EXPECT_EQ(st.s().pile, 1);
    EXPECT_EQ(st.colour("digit[0]"), kWhite);
    EXPECT_EQ(st.text("vaccine1"), "TCP");
}
