#include <string>
#include <vector>

#include "core/prior.h"
#include "tests/vpn/vpn_fixture.h"

namespace {

using vpntest::Lesson;
using vpntest::sized;

// Loading leaves the lesson idle on its contents and explanation panels, with the stage labelled.
TEST(VpnControls, LoadingWaitsOnTheContentsPanel) {
    test::Harness h(sized());
    h.launch(4, "vpn");
    EXPECT_EQ(h.get("elect.visible"), "true");
    EXPECT_EQ(h.get("conduct.visible"), "true");
    EXPECT_EQ(h.get("articulate.text"), "VPN explanation");
    EXPECT_EQ(h.get("carry_out.visible"), "true");
    EXPECT_EQ(h.get("retract.visible"), "true");
    EXPECT_EQ(h.get("forgive.visible"), "false");
    EXPECT_EQ(h.get("standstill.visible"), "false");
    EXPECT_EQ(h.get("account.text"), "Select VPN");
    EXPECT_EQ(h.get("vaccine1.text"), "TCP");
    EXPECT_EQ(h.get("pharmacy1.text"), "DHCP, NAT, DNS");
    EXPECT_EQ(h.get("phase.text"), "Chapter");
    EXPECT_EQ(h.get("contract[0].text"), "Contract");
    const char* labels[] = {"PC1", "PC2", "PC1", "PC2", "LAN of A corporation", "ISP X corporation",
                            "ISP Y corporation", "ISP V corporation", "LAN of K corporation", "VPN router",
                            "VPN router", "Mr. B's home. He belongs to A Co.", "Internet area"};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(h.get("affirm[" + std::to_string(i) + "].text"), labels[i]) << i;
    EXPECT_EQ(h.get("affirm[0].size"), "40");
    EXPECT_EQ(h.get("affirm[12].size"), "30");  // the layout's own size
    EXPECT_EQ(h.field("first"), "true");
    EXPECT_EQ(h.field("enabled"), "false");
    h.frames(10);
    EXPECT_EQ(h.field("t"), "0");
    EXPECT_FALSE(h.platform().ads.banner() && h.platform().ads.banner()->shown);
}

// Reopening the panel restores kind, source and destination of the last Execute, although each change
// on the way rebuilds the later lists.
TEST(VpnControls, ReopenedPanelRestoresTheLastChoices) {
    Lesson l;
    l.execute(1, 3, 2);
    ASSERT_TRUE(l.h.click("drop_in"));
    EXPECT_EQ(l.h.field("enabled"), "false");  // paused
    EXPECT_TRUE(l.banner());
    l.h.select("motif", 0);
    l.h.select("from", 0);
    l.h.click("retract");
    EXPECT_EQ(l.h.get("elect.visible"), "false");
    EXPECT_EQ(l.h.field("enabled"), "true");  // resumed
    EXPECT_FALSE(l.banner());
    ASSERT_TRUE(l.h.click("drop_in"));
    EXPECT_EQ(l.h.get("motif.value"), "1");
    EXPECT_EQ(l.h.get("from.value"), "3");
    EXPECT_EQ(l.h.get("from.text"), "PC2 in K Co. LAN");
    EXPECT_EQ(l.h.get("to.value"), "2");
    EXPECT_EQ(l.h.get("to.text"), "PC2 in A Co. LAN");
    EXPECT_EQ(l.h.get("annotation.text"), "The exclusive circuit ISP provides is used at this VPN.");
}

// Restart replays the same route from tick 0 with a new log.
TEST(VpnControls, RestartReplaysFromTickZeroWithANewLog) {
    Lesson l;
    l.execute(1, 0, 2);
    l.through(460);
    ASSERT_EQ(l.s().log.size(), 4u);
    l.h.click("standstill");  // halted: restart runs again anyway
    l.h.click("all_back");
    EXPECT_EQ(l.h.field("t"), "0");
    EXPECT_TRUE(l.s().log.empty());
    EXPECT_EQ(l.h.field("enabled"), "true");
    EXPECT_EQ(l.h.get("standstill.sprite"), "halt_running");
    EXPECT_EQ(l.h.get("circuit.visible"), "true");
    EXPECT_EQ(l.h.field("MPLS"), "false");
    EXPECT_EQ(l.h.get("kpc[2].color"), "1,1,1,1");
    l.through(151);
    EXPECT_EQ(l.s().log, (std::vector<std::string>{"PC1 in A Co. LAN : Requests TCP connection.",
                                                   "A's router : This router adds MPLS header for IP-VPN."}));
    EXPECT_EQ(l.h.get("kpc[2].color"), "1,0.92,0.016,1");
    l.h.click("log");
    EXPECT_EQ(l.h.get("superb.value"), "1");  // the new log scrolls to its end once
}

// Panels pause a running lesson and resume only what ran; the halt button toggles the step.
TEST(VpnControls, PanelPauseAndHaltButton) {
    Lesson l;
    l.execute(0, 1, 1);
    l.h.frames(10);
    struct Panel {
        const char* open;
        const char* close;
    };
    for (auto p : {Panel{"log", "closeL"}, Panel{"explain", "consign"}, Panel{"scenes", "evacuate"}}) {
        SCOPED_TRACE(p.open);
        l.h.click(p.open);
        EXPECT_EQ(l.h.field("enabled"), "false");
        int t = std::stoi(l.h.field("t"));
        l.h.frames(5);
        EXPECT_EQ(l.h.field("t"), std::to_string(t));
        l.h.click(p.close);
        EXPECT_EQ(l.h.field("enabled"), "true");
    }
    l.h.click("standstill");
    EXPECT_EQ(l.h.field("enabled"), "false");
    EXPECT_EQ(l.h.get("standstill.sprite"), "halt_halted");
    l.h.click("log");
    l.h.click("closeL");
    EXPECT_EQ(l.h.field("enabled"), "false");  // halted before the panel: stays halted
    l.h.click("standstill");
    EXPECT_EQ(l.h.field("enabled"), "true");
    EXPECT_EQ(l.h.get("standstill.sprite"), "halt_running");
    l.h.click("log");
    EXPECT_EQ(l.h.get("chronicle.text").substr(0, 45), "1.PC1 in A Co. LAN : Requests TCP connection.");
}

// In Chinese and Japanese the messages lose their blanks; the speaker's name keeps its own.
TEST(VpnControls, NoBlankLanguagesKeepTheSpeakerPrefix) {
    Lesson l(sized(2160, 1080, "ja_JP.UTF-8"));
    l.execute(0, 1, 1);
    l.through(151);
    ASSERT_EQ(l.s().log.size(), 2u);
    std::string first = l.s().log[0];
    std::string name = core::prior::rebate.at(0) + " : ";
    EXPECT_EQ(first.substr(0, name.size()), name);
    EXPECT_EQ(first.substr(name.size()).find(' '), std::string::npos);
    EXPECT_EQ(l.h.get("note.text").find(' '), std::string::npos);
}

}  // namespace
