#include <gtest/gtest.h>

#include "tests/icmp/icmp_fixture.h"

using namespace icmptest;
using core::prior;

namespace {

const plat::Color kDim{0.2f, 0.2f, 0.2f, 1};
const plat::Color kWhite{1, 1, 1, 1};

}  // namespace

// The lesson opens halted with its explanation over the contents panel, whose only button is the
// first-time Execute, and with the captions of the stage, the table and the IPv4 header in place.
TEST(IcmpSetup, OpensHaltedOnItsPanels) {
    Stage st;
    EXPECT_FALSE(st.s().enabled);
    EXPECT_FALSE(st.shown("standstill"));
    EXPECT_TRUE(st.shown("conduct"));
    EXPECT_TRUE(st.shown("elect"));
    EXPECT_TRUE(st.shown("forgive"));
    EXPECT_FALSE(st.shown("carry_out"));
    EXPECT_FALSE(st.shown("retract"));
    EXPECT_FALSE(st.shown("header"));
    EXPECT_FALSE(st.shown("header6"));
    EXPECT_EQ(st.text("dewh"), "");
    EXPECT_EQ(st.text("account"), "Select IP type and action at Internet Layer.");
    EXPECT_EQ(st.text("annotation"), "Standard IPv4 communication");
    EXPECT_EQ(st.h.get("motif.options"),
              "IPv4|IPv4 loop trouble|IPv4 unreachable trouble|IPv6|IPv6 loop trouble|IPv6 unreachable trouble");
    EXPECT_EQ(st.text("articulate"), "IP explanation");
    EXPECT_EQ(st.text("vaccine0"), "protocol");
    EXPECT_EQ(st.text("pharmacy0"), "omission");
    EXPECT_EQ(st.text("phase"), "Chapter");
    for (auto [label, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"dews[0]", "A's home"}, {"dews[1]", "ISP B's router"}, {"dews[2]", "ISP C's router"},
             {"dews[3]", "ISP D's router"}, {"dews[4]", "E Co. router"}, {"r0", "Destination Network"},
             {"n0", "next router"}, {"m0", "metric"}, {"ip1", "Source IP Address:"},
             {"ip2", "Destination IP Address:"}, {"live", "Time to live:"}, {"len", "Total Length:"},
             {"check", "Header Checksum:"}})
        EXPECT_EQ(st.text(label), text) << label;
    EXPECT_EQ(st.colour("ip1"), kDim);
    EXPECT_EQ(st.s().get<plat::Label>("dews[0]").font_size(), prior::remit);
    EXPECT_EQ(st.s().get<plat::Label>("stipulate").font_size(), 36);

    st.h.click("consign");
    st.h.select("motif", V6Down);
    EXPECT_EQ(st.text("annotation"), "Unreachable trouble occurs during IPv6 communication.");
}

// Before the first Execute there is no stage to play: restart and both chapter buttons leave the scene
// halted at tick 0 with its empty tables and hidden header, and the log is empty.
TEST(IcmpSetup, NothingPlaysBeforeTheFirstExecute) {
    Stage st;
    st.h.click("consign");
    st.h.click("retract");  // hidden: the first-time panel only closes by Execute
    for (const char* handler : {"Rewind", "Recession", "Progressive"}) {
        st.h.call(handler);
        st.h.frames(3);
        EXPECT_FALSE(st.s().enabled) << handler;
        EXPECT_EQ(st.s().t, 0) << handler;
        EXPECT_FALSE(st.shown("header")) << handler;
        EXPECT_EQ(st.text("ally[0]"), "") << handler;
    }
    st.h.call("Lapse");
    EXPECT_TRUE(st.shown("all_the_way"));
    EXPECT_EQ(st.text("chronicle"), "");
}

// Execute prepares the stage of each contents: its title, the header panel of its IP version, the
// address labels, the home address in 1..250, the protocol and the chapter table.
TEST(IcmpSetup, ExecutePreparesEveryModel) {
    struct Case {
        int model;
        const char* title;
        bool v4;
        const char* pc, *server, *home_net, *server_net;
        std::vector<int> chapters;
    };
    const std::vector<Case> cases{
        {V4, "IPv4", true, "(private)192.168.0.2", "198.51.100.15", nullptr, "198.51.100.0/24",
         {0, 1400, 2600, 3600, 4600, 5600, 6600, 7700, 8700, 9700, 10700, 11700}},
        {V4Loop, "IPv4 loop trouble", true, "(private)192.168.0.2", "198.51.100.15", nullptr, "198.51.100.0/24",
         {0, 1000, 2000, 3000, 5100}},
        {V4Down, "IPv4 unreachable trouble", true, "(private)192.168.0.2", "198.51.100.15", nullptr,
         "198.51.100.0/24", {0, 1000, 2850}},
        {V6, "IPv6", false, "2340:34d:(omit):173", "b64a:b6eb:(omit):1a1d", "2340:34d:\n(omit)/64",
         "b64a:b6eb:\n(omit)/64", {0, 1000, 2100, 3300, 4300, 5100, 5800, 6800, 8100, 9100}},
        {V6Loop, "IPv6 loop trouble", false, "2340:34d:(omit):173", "b64a:b6eb:(omit):1a1d",
         "2340:34d:\n(omit)/64", "b64a:b6eb:\n(omit)/64", {0, 600, 1600, 2700, 4700}},
        {V6Down, "IPv6 unreachable trouble", false, "2340:34d:(omit):173", "b64a:b6eb:(omit):1a1d",
         "2340:34d:\n(omit)/64", "b64a:b6eb:\n(omit)/64", {0, 600, 2250}},
    };
    Stage st;
    for (auto& c : cases) {
        SCOPED_TRACE(c.title);
        st.execute(c.model);
        EXPECT_TRUE(st.s().enabled);
        EXPECT_TRUE(st.shown("standstill"));
        EXPECT_FALSE(st.shown("elect"));
        EXPECT_EQ(st.s().model, c.model);
        EXPECT_EQ(st.text("subject"), c.title);
        EXPECT_EQ(st.shown("header"), c.v4);
        EXPECT_EQ(st.shown("header6"), !c.v4);
        EXPECT_EQ(st.text("dewh"), c.v4 ? "IPv4 header of current packet (4 bytes * 6)"
                                        : "IPv6 header of current packet (4 bytes * 10)");
        EXPECT_EQ(st.text("dewr"), "Routing table of the current router");
        EXPECT_EQ(st.text("dew1n"), "Mr. A's PC");
        EXPECT_EQ(st.text("dew2n"), "E's server");
        EXPECT_EQ(st.text("dew1ip"), c.pc);
        EXPECT_EQ(st.text("dew2ip"), c.server);
        EXPECT_EQ(st.text("dew2ipr"), c.server_net);
        const std::string& home = st.s().iphome;
        ASSERT_EQ(home.rfind("124.140.196.", 0), 0u) << home;
        int n = std::stoi(home.substr(12));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 250);
        EXPECT_EQ(st.text("dew1ipr"), c.home_net ? c.home_net : home);
        EXPECT_EQ(st.text("vaccine1"), "TCP");
        EXPECT_EQ(st.text("pharmacy1"), "DHCP, DNS, TCP connection");
        EXPECT_EQ(st.s().ssc, c.chapters);
        EXPECT_EQ(st.s().pile, 0);
        EXPECT_EQ(st.s().lno, 10);
        EXPECT_EQ(st.text(c.v4 ? "ip1" : "ip16"), "Source IP Address:");
        st.h.frames(5);
        EXPECT_EQ(st.s().t, 5);
    }
}

// A restart replays the same run: the home address and the labels stay, router D is white again, the
// protocol is TCP and the count starts over; the run plays on from tick 0.
TEST(IcmpSetup, RestartKeepsTheHomeAddressAndResetsTheStage) {
    Stage st;
    st.execute(V4Down);
    const std::string home = st.s().iphome;
    st.through(2850);
    EXPECT_EQ(st.colour("rou[3]"), (plat::Color{0.6f, 0.6f, 0.6f, 1}));
    EXPECT_EQ(st.text("vaccine1"), "ICMP");
    st.h.click("all_back");
    EXPECT_EQ(st.s().t, 0);
    EXPECT_EQ(st.s().scar, 1);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_EQ(st.s().lno, 10);
    EXPECT_EQ(st.s().iphome, home);
    EXPECT_EQ(st.text("dew1ipr"), home);
    EXPECT_EQ(st.colour("rou[3]"), kWhite);
    EXPECT_EQ(st.colour("digit[0]"), kWhite);
    EXPECT_EQ(st.text("vaccine1"), "TCP");
    EXPECT_EQ(st.text("ip1"), "Source IP Address:");
    EXPECT_TRUE(st.shown("header"));
    EXPECT_FALSE(st.shown("table"));
    EXPECT_TRUE(st.s().scrap);
    st.through(400);
    EXPECT_EQ(st.s().pile, 2);
    EXPECT_EQ(st.text("ip2"), "Destination IP Address:" + home);
}

// The log lists the told messages with their speakers' own separators and keeps its blanks, while the
// balloon of a no-blank language drops them; a count past the script is a logged fault and an empty log.
TEST(IcmpSetup, LogLinesAndTheirFailure) {
    {
        Stage st;
        st.execute(V4);
        st.through(800);
        st.h.click("log");
        EXPECT_FALSE(st.s().enabled);
        EXPECT_EQ(st.text("chronicle"),
                  "1.PC : Requests website data with IPv4.\n\n"
                  "2.A's Router :Source IP Address is changed from private to global at this router with NAT.\n\n"
                  "3.A's Router :This global IP address was assigned by ISP 'B' corporation dynamically.\n\n");
        EXPECT_FLOAT_EQ(st.s().get<plat::Scrollbar>("superb").value(), 1);
        EXPECT_FALSE(st.s().scrap);
        st.h.click("closeL");
        EXPECT_TRUE(st.s().enabled);

        st.s().pile = 99;
        st.h.expect_faults = true;
        st.h.click("log");
        EXPECT_EQ(st.text("chronicle"), "");
        EXPECT_TRUE(st.h.logged("mortgage"));
        EXPECT_TRUE(st.shown("all_the_way"));
    }
    {
        Stage st(test::sized(2160, 1080, "ja_JP.UTF-8"));
        // The Japanese table needs no blank, so the first message is given one to show where it stays.
        const std::string spaced = "IPv4で ウェブサイトのデータを 要求します。";
        st.s().stack.at(V4).at(0).second = spaced;
        st.execute(V4);
        st.through(200);
        EXPECT_EQ(st.text("thus"), "IPv4でウェブサイトのデータを要求します。");
        st.h.click("log");
        EXPECT_TRUE(st.text("chronicle").starts_with("1." + st.s().peel[0] + spaced + "\n\n")) << st.text("chronicle");
    }
}

// A second panel opened over the first stores the halted state, so the run stays halted after both
// close; the halt button itself halts and resumes.
TEST(IcmpSetup, PanelsPauseAndHaltResumes) {
    Stage st;
    st.execute(V4);
    st.h.frames(3);
    st.h.click("log");
    st.h.call("Wary");
    st.h.click("consign");
    st.h.click("closeL");
    EXPECT_FALSE(st.s().enabled);
    st.h.click("standstill");
    EXPECT_TRUE(st.s().enabled);
    EXPECT_EQ(st.h.get("standstill.sprite"), "halt_running");
    st.h.click("standstill");
    EXPECT_FALSE(st.s().enabled);
    EXPECT_EQ(st.h.get("standstill.sprite"), "halt_halted");

    st.h.click("standstill");
    st.h.click("exposure");
    EXPECT_FALSE(st.s().enabled);
    EXPECT_TRUE(st.shown("carry_out"));
    EXPECT_FALSE(st.shown("forgive"));
    st.h.click("retract");
    EXPECT_TRUE(st.s().enabled);
}

// The speed list sets the frame rate and stores it; the legend and the help viewer remember this lesson.
TEST(IcmpSetup, SpeedLegendAndHelp) {
    {
        Stage st;
        st.h.select("velocity", 2);
        EXPECT_EQ(prior::frate, 60);
        EXPECT_EQ(st.h.pref("knot"), 60);
        st.h.select("velocity", 0);
        EXPECT_EQ(prior::frate, 30);
    }
    for (auto [button, scene] : {std::pair{"legend", "tangible"}, {"help", "renouned"}}) {
        Stage st;
        st.h.click("consign");
        st.h.click(button);
        st.h.frames(1);
        EXPECT_EQ(st.h.scene(), scene);
        EXPECT_EQ(prior::predecessor, "icmp");
    }
}
