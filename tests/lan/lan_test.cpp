/*
 * Plays the LAN lesson through its buttons and switches and reads back widgets, fields and the
 * log. Stage loads the scene halted; execute picks a kind and level and starts it, and power_on
 * plays enough frames for a PC to get its address. The frame counts are positions in a phase, so
 * the order of clicks and frames matters. The phase field tells what is running: 0 idle, 1 the
 * address request, 11 the ARP search, 2 an access, 10 the intruder, 200 the outside user.
 */
#include <gtest/gtest.h>

#include "tests/lan/lan_fixture.h"

using core::prior;
using lantest::Stage;

TEST(LanStage, LoadsHaltedWithItsPanelsAndEveryPcOff) {
    Stage st;
    auto& h = st.h;
    EXPECT_EQ(h.get("demonstrate.visible"), "true");
    EXPECT_EQ(h.get("conduct.visible"), "true");
    EXPECT_EQ(h.get("forgive.visible"), "true");
    EXPECT_EQ(h.get("carry_out.visible"), "false");
    EXPECT_EQ(h.get("standstill.visible"), "false");
    EXPECT_EQ(h.get("motif.options"), "NAT|NAPT (IP masquerade)|Proxy");
    EXPECT_EQ(h.get("grade.options"), "Elementary|Advanced");
    EXPECT_EQ(h.get("annotation.text"), "Access with local PC port No. and global IP address the LAN has.");
    EXPECT_EQ(h.get("articulate.text"), "LAN explanation");
    EXPECT_EQ(h.get("pharmacy1.text"), "DNS, TCP connection");
    EXPECT_EQ(h.get("dew11.text"), "http://www.example.co.jp");
    EXPECT_EQ(h.get("onHack.interactable"), "false");
    EXPECT_EQ(h.get("pc[0].color"), "0.6,0.6,0.6,1");
    EXPECT_EQ(h.get("ipL.text"), "");
    // rfind with start 0 can match at the front only, so this is a prefix test: more text may
    // follow the phrase.
    EXPECT_TRUE(st.s().attention.at(0).rfind(st.s().grease.at(2), 0) == 0);
    EXPECT_FALSE(st.s().enabled);
}

TEST(LanStage, ExecuteSetsUpTheKindAndLevel) {
    struct Case {
        int kind, level;
        const char* subject;
        const char* maxim;
        bool pool3, proxy, mac3, mac4;
    } cases[] = {
        {0, 1, "LAN,DHCP,NAT :Elementary", "type:NAT", true, false, false, false},
        {1, 2, "LAN,DHCP,NAPT :Advanced", "type:NAPT", false, false, true, false},
        {2, 2, "LAN,DHCP,Proxy :Advanced", "type:Proxy", false, true, false, true},
    };
    for (auto& c : cases) {
        Stage st;
        // Events stay on here, because execute would otherwise switch hectic off and the checks
        // below could not see that the first Execute had switched it on.
        st.execute(c.kind, c.level, true);
        auto& h = st.h;
        SCOPED_TRACE(c.subject);
        EXPECT_EQ(h.get("subject.text"), c.subject);
        EXPECT_EQ(h.get("maxim.text"), c.maxim);
        EXPECT_EQ(h.get("ipg2.visible"), c.pool3 ? "true" : "false");
        EXPECT_EQ(h.get("serPro.visible"), c.proxy ? "true" : "false");
        EXPECT_EQ(h.get("mac[3].visible"), c.mac3 ? "true" : "false");
        EXPECT_EQ(h.get("mac[4].visible"), c.mac4 ? "true" : "false");
        EXPECT_EQ(h.get("demonstrate.visible"), "false");
        EXPECT_EQ(h.get("standstill.sprite"), "halt_running");
        // The first Execute switches the web user on through its handler.
        EXPECT_EQ(h.get("hectic.on"), "true");
        // kindle adds up the background events, 1 for the web user and 2 for the intruder, so 3
        // means that both are on.
        EXPECT_EQ(h.field("kindle"), "1");
        // With NAPT and the proxy the port has to tell the PCs apart, so no two entries of sport
        // may be equal. NAT is left out of this check.
        if (c.kind != 0) {
            auto sp = st.s().sport;
            EXPECT_TRUE(sp[0] != sp[1] && sp[1] != sp[2] && sp[0] != sp[2]);
        }
    }
}

TEST(LanStage, OnlyTheFirstExecuteSwitchesTheWebUserOn) {
    Stage st;
    st.execute(0, 1, true);
    st.h.toggle("onHack", true);
    EXPECT_EQ(st.h.field("kindle"), "3");
    // Once a run has begun, the contents panel no longer offers forgive, the button of the first
    // Execute; carry_out takes its place.
    st.h.click("drop_in");
    EXPECT_EQ(st.h.get("forgive.visible"), "false");
    EXPECT_EQ(st.h.get("onHack.interactable"), "false");
    st.h.click("retract");
    EXPECT_EQ(st.h.get("onHack.interactable"), "false");  // stays locked until the next Execute
    st.h.click("drop_in");
    // This second Execute clears both events, so kindle falls from 3 to 0.
    st.h.click("carry_out");
    EXPECT_EQ(st.h.get("hectic.on"), "false");
    EXPECT_EQ(st.h.get("onHack.on"), "false");
    EXPECT_EQ(st.h.field("kindle"), "0");
}

TEST(LanStage, PcsTakeTheLowestFreeSlot) {
    Stage st;
    st.execute(0, 1);
    // PC2 asks first and gets slot 0, whose address ends in 2; PC1 then gets slot 1 and PC3 slot
    // 2. The address follows the order of switching on, not the PC's number.
    st.power_on(1);
    st.power_on(0);
    st.power_on(2);
    EXPECT_EQ(st.h.get("iplo[1].text"), "192.168.0.2");
    EXPECT_EQ(st.h.get("iplo[0].text"), "192.168.0.3");
    EXPECT_EQ(st.h.get("iplo[2].text"), "192.168.0.4");
    size_t before = st.log().size();
    st.h.toggle("on[1]", false);
    EXPECT_EQ(st.since(before), std::vector<std::string>{"PC2 : Power off"});
    EXPECT_EQ(st.h.get("pc[1].color"), "0.6,0.6,0.6,1");
    EXPECT_EQ(st.h.get("netb[1].visible"), "false");
    // A slot holds the number of its PC counted from 1, or 0 when it is free. PC2 has left slot 0,
    // so this reads free, PC1, PC3, and the next PC switched on takes the first slot again.
    EXPECT_EQ(st.h.field("ips"), "0|1|3");
    st.power_on(1);
    EXPECT_EQ(st.h.get("iplo[1].text"), "192.168.0.2");
}

TEST(LanStage, DhcpAtBothLevels) {
    {
        Stage st;
        st.execute(0, 1);
        st.power_on(0);
        EXPECT_EQ(st.log(), (std::vector<std::string>{"PC1 : Requests private IP address.",
                                                      "DHCP : Assigns private IP address.",
                                                      "PC1 : Got private IP address."}));
        EXPECT_EQ(st.h.get("iploR[0].visible"), "false");  // no lease at the Elementary level
        EXPECT_EQ(st.h.field("phase"), "0");
        EXPECT_EQ(st.h.get("netb[0].visible"), "true");
        EXPECT_EQ(st.h.get("netb[0].text"), "internet");
    }
    Stage st;
    st.execute(0, 2);
    auto& h = st.h;
    h.toggle("on[1]", true);
    // PC1 is locked while PC2's request runs.
    EXPECT_EQ(h.get("on[0].interactable"), "false");
    h.frames(126);  // ticks 0..125: the DISCOVER's Discard marks
    EXPECT_EQ(h.get("refusal[0].visible"), "true");
    EXPECT_EQ(h.get("refusal[2].visible"), "true");
    EXPECT_EQ(h.get("dumper[4].text"), "Discard");
    EXPECT_EQ(h.get("refusal[4].visible"), "true");
    EXPECT_EQ(h.get("refusal[1].visible"), "false");
    EXPECT_EQ(h.get("refusal[3].visible"), "false");
    EXPECT_EQ(h.get("refusal[5].visible"), "false");
    // The exchange takes 1401 ticks at this level; the 126 already played are taken off so that
    // the run stops just at its end.
    h.frames(1401 - 126);
    EXPECT_EQ(st.log(), (std::vector<std::string>{
                            "PC2 : Searches DHCP server with ARP packet 'DHCP_DISCOVER' by broadcast.",
                            "DHCP : Tells that DHCP server exists, with ARP packet 'DHCP_OFFER' by broadcast.",
                            "PC2 : Requests IP address with ARP packet 'DHCP_REQUEST' by broadcast.",
                            "DHCP : Assigns private IP address for a period, with ARP packet 'DHCP_ACK'.",
                            "PC2 : Got private IP address."}));
    EXPECT_EQ(h.field("phase"), "0");
    EXPECT_EQ(h.get("thereby.visible"), "true");
    EXPECT_EQ(h.get("iploR[1].visible"), "true");
    // era counts by slot while iploR counts by PC: PC2 holds slot 0, so its lease stands first
    // here although its label is iploR[1].
    EXPECT_EQ(h.field("era"), "2000|0|0");
    h.frames(1);  // the first even tick of idle takes one unit
    EXPECT_EQ(h.field("era"), "1999|0|0");
    // The label fits tenths of the full lease rounded down: 1999 of 2000 units gives 9, not 10.
    EXPECT_EQ(h.get("iploR[1].text"), "9");
    h.frames(199);
    EXPECT_EQ(h.get("thereby.visible"), "false");
}

TEST(LanStage, ArpAtTheAdvancedLevelRunsBeforeTheFirstAccessOnly) {
    Stage st;
    st.execute(1, 2);
    st.power_on(0);
    size_t before = st.log().size();
    st.h.click("netb[0]");
    // The advanced level puts phase 11 before the access as long as this PC has not learned the
    // next node's MAC address.
    EXPECT_EQ(st.h.field("phase"), "11");
    EXPECT_EQ(st.h.get("netb[0].text"), "finish");
    st.h.frames(501);
    EXPECT_EQ(st.since(before), (std::vector<std::string>{
                                    "PC1 : Searches rooter or server as a relay node to access the destination server.",
                                    "Router : Returns its own MAC address by unicast.",
                                    "PC1 : Got the MAC address of the next node.", "PC1 : " + lantest::kRequest}));
    // The flag is kept for each PC, so after this search only PC1 counts as knowing the address.
    EXPECT_EQ(st.h.field("arp"), "true|false|false");
    EXPECT_EQ(st.h.get("mac[0].visible"), "true");
    EXPECT_EQ(st.h.field("phase"), "2");
    st.h.frames(2000);
    st.h.click("netb[0]");  // finish
    EXPECT_EQ(st.log().back(), "PC1 : Finishes viewing the website.");
    st.h.click("netb[0]");  // ARP is known now
    EXPECT_EQ(st.h.field("phase"), "2");
}

TEST(LanStage, LeaseRenewalRunsOneAtATime) {
    Stage st;
    st.execute(0, 2);
    st.power_on(0);
    st.power_on(1);
    auto& s = st.s();
    // Both leases are set just above half of 2000, so that both come due within the next 4 frames
    // and the order in which they are served can be seen.
    s.era = {1001, 1001, 0};
    st.h.frames(4);
    // yearn holds the slot being renewed plus 1, and 0 when no renewal runs.
    EXPECT_EQ(st.h.field("yearn"), "1");  // the lower slot goes first
    EXPECT_EQ(st.h.get("courier.visible"), "true");
    EXPECT_EQ(st.h.get("iploR[0].text"), "4");
    // This is long enough for slot 0 to finish. Its lease went back up to 2000 and may have lost a
    // few units since, hence the bound of 1990.
    st.h.frames(461);
    EXPECT_GE(s.era[0], 1990);
    EXPECT_EQ(st.h.field("yearn"), "2");  // the waiting lease starts at the next countdown
    st.h.frames(50);
    st.h.toggle("on[1]", false);           // switching the renewing PC off stops its renewal at once
    EXPECT_EQ(st.h.field("yearn"), "0");
    EXPECT_EQ(st.h.get("courier.visible"), "false");
    EXPECT_EQ(s.era[1], 0);
    // Stopping the renewal of slot 1 leaves slot 0 alone: its lease goes on counting down from the
    // renewed value.
    EXPECT_GT(s.era[0], 1900);
}

TEST(LanStage, IntruderIsStoppedAtTheRouterAndLeavesNoLog) {
    // The intruder's place depends on the seed, so three are played. Its x must lie in a range 800
    // wide that begins at hacvx, with the upper end excluded.
    for (uint64_t seed : {1u, 2u, 3u}) {
        Stage st(lantest::wide(seed));
        st.execute(2, 1);
        st.h.toggle("onHack", true);
        EXPECT_EQ(st.h.field("kindle"), "2");
        // The event begins once the stage has idled for 300 ticks, so the 301st frame is the first
        // to show phase 10.
        st.h.frames(301);
        EXPECT_EQ(st.h.field("phase"), "10");
        int x = std::stoi(st.h.field("hacv.x")), x0 = std::stoi(st.h.field("hacvx"));
        EXPECT_GE(x, x0);
        EXPECT_LT(x, x0 + 800);
        EXPECT_EQ(st.h.get("hacker.visible"), "true");
        st.h.frames(11);
        auto said = st.h.get("thus.text");
        EXPECT_TRUE(said == "Hacking to the LAN" || said == "Cracking to the LAN") << said;
        st.h.frames(140);
        EXPECT_EQ(st.h.get("conserve.visible"), "true");
        EXPECT_EQ(st.h.get("shield.text"), "protect");
        st.h.frames(121);
        EXPECT_EQ(st.h.field("phase"), "0");
        EXPECT_EQ(st.h.field("hacv.x"), st.h.field("hacvx"));
        EXPECT_EQ(st.h.get("hacker.visible"), "false");
        EXPECT_TRUE(st.log().empty());
    }
}

TEST(LanStage, OutsideUserReachesTheWebServerByStaticNat) {
    Stage st;
    st.execute(0, 1, true);
    auto& h = st.h;
    h.frames(301);
    EXPECT_EQ(h.field("phase"), "200");
    EXPECT_EQ(h.get("maxim.text"), "static NAT");
    std::vector<std::string> seen;
    // One frame is played at a time so that no short-lived label is missed. A text is noted only
    // when it differs from the last one noted, which leaves the sequence of changes.
    for (int i = 0; i < 2000; ++i) {
        h.frames(1);
        if (h.get("ipG.visible") == "true" && (seen.empty() || seen.back() != h.get("ipG.text")))
            seen.push_back(h.get("ipG.text"));
        if (i == 1500) {
            EXPECT_EQ(h.get("ipGg2.visible"), "true");
        }
    }
    // Static NAT maps the server's global address to its private one. The destination is changed
    // on the way in and the source is changed back on the way out, so two "to:" labels are
    // followed by two "from:" labels.
    EXPECT_EQ(seen, (std::vector<std::string>{"to:160.16.191.151", "to:192.168.0.20", "from:192.168.0.20",
                                              "from:160.16.191.151"}));
    EXPECT_EQ(h.field("phase"), "0");
    EXPECT_EQ(h.get("ipg0.visible"), "true");
    EXPECT_EQ(h.get("ipstatic.visible"), "true");
    EXPECT_EQ(h.get("maxim.text"), "static NAT");  // until the next PC action
    EXPECT_TRUE(st.log().empty());
    h.toggle("on[0]", true);
    EXPECT_EQ(h.get("maxim.text"), "type:NAT");
}

TEST(LanStage, APcActionEndsABackgroundEvent) {
    Stage st;
    st.execute(0, 1, true);
    // 300 idle ticks start the outside user's access and 700 more bring it well under way, so that
    // the switch below has something to end.
    st.h.frames(300 + 700);
    ASSERT_EQ(st.h.field("phase"), "200");
    st.h.toggle("on[2]", true);
    EXPECT_EQ(st.h.field("phase"), "1");
    EXPECT_EQ(st.h.get("inhabitant.visible"), "false");
    EXPECT_EQ(st.h.get("ipG.visible"), "false");
    EXPECT_EQ(st.h.get("digit[9].visible"), "false");
    EXPECT_EQ(st.h.get("thus.text"), "Requests private IP address.");
    // Switching the web user off while its access runs ends it at once.
    st.h.frames(601);
    // The address request is over after 601 ticks and the idle wait has begun anew, so 300 more
    // frames bring the web user back.
    st.h.frames(300);
    ASSERT_EQ(st.h.field("phase"), "200");
    st.h.toggle("hectic", false);
    EXPECT_EQ(st.h.field("phase"), "0");
    EXPECT_EQ(st.h.field("t"), "0");
}

TEST(LanStage, ReplayReturnsToAnEmptyIdleStage) {
    Stage st;
    st.execute(2, 2, true);
    st.power_on(0);
    st.h.click("netb[0]");
    st.h.frames(100);
    st.h.click("all_back");
    auto& h = st.h;
    EXPECT_EQ(h.field("phase"), "0");
    EXPECT_EQ(h.field("log.size"), "0");
    EXPECT_EQ(h.get("on[0].on"), "false");
    EXPECT_EQ(h.get("hectic.on"), "false");
    EXPECT_EQ(h.get("hectic.interactable"), "true");
    // Replay keeps the kind that was chosen: the proxy stays in place while the PCs, the log, the
    // address slots and the events are cleared.
    EXPECT_EQ(h.get("serPro.visible"), "true");
    EXPECT_EQ(h.get("iplo[0].visible"), "false");
    EXPECT_EQ(h.field("ips"), "0|0|0");
    EXPECT_EQ(st.s().get<plat::Label>("stipulate").text(), st.s().attention.at(0));
    EXPECT_TRUE(st.s().enabled);
}

// The contents panel's description is always the one of the kind its drop-down shows.
TEST(LanStage, ContentsDescriptionFollowsTheKindAfterAReplay) {
    Stage st;
    auto& h = st.h;
    h.select("motif", 0);
    const std::string nat = h.get("annotation.text");
    h.select("motif", 1);
    const std::string napt = h.get("annotation.text");
    // If the two kinds shared one description, the last check would prove nothing, so the test
    // stops here in that case.
    ASSERT_NE(nat, napt);
    st.execute(1, 1);
    h.frames(5);
    h.click("all_back");
    h.frames(2);
    ASSERT_TRUE(h.click("drop_in"));
    EXPECT_EQ(h.get("motif.value"), "1");
    EXPECT_EQ(h.get("annotation.text"), napt);
}

TEST(LanStage, PanelsPauseAndTheLogIsNumbered) {
    Stage st;
    st.execute(0, 1);
    st.power_on(0);
    auto& h = st.h;
    h.click("log");
    EXPECT_FALSE(st.s().enabled);
    // get returns a line break as a backslash and an n, hence the doubled backslashes. An entry is
    // closed by two breaks, the last one too.
    EXPECT_EQ(h.get("chronicle.text"),
              "1.PC1 : Requests private IP address.\\n\\n2.DHCP : Assigns private IP address.\\n\\n"
              "3.PC1 : Got private IP address.\\n\\n");
    EXPECT_EQ(h.get("superb.value"), "1");
    h.click("erase");
    EXPECT_EQ(h.get("chronicle.text"), "");
    EXPECT_EQ(h.get("all_the_way.visible"), "true");
    h.click("explain");  // a second panel records the run as halted
    h.click("closeL");
    h.click("progress");
    // explain was opened when the log had already halted the run, so closing both panels brings
    // back that halt, and standstill has to be clicked to go on.
    EXPECT_FALSE(st.s().enabled);
    h.click("standstill");
    EXPECT_TRUE(st.s().enabled);
    // This panel is opened from a running stage, so closing it lets the run go on by itself.
    h.click("header");
    EXPECT_EQ(h.get("packet.visible"), "true");
    h.click("sh_close");
    EXPECT_TRUE(st.s().enabled);
}

TEST(LanStage, LogDropsBlanksAfterTheSpeakerInJapanese) {
    Stage st(lantest::wide(1, "ja_JP.UTF-8"));
    ASSERT_EQ(prior::judicial, 1);
    st.execute(0, 1);
    st.power_on(0);
    st.h.click("log");
    std::string text = st.h.get("chronicle.text");
    ASSERT_FALSE(st.log().empty());
    std::string first = st.log().at(0);
    EXPECT_EQ(first.rfind("PC1 : ", 0), 0u);
    // The speaker part "PC1 : " is 6 bytes long and keeps its blanks; only those after it are
    // dropped. Going byte by byte works for Japanese too, because in UTF-8 the byte of a blank
    // never occurs inside a longer character.
    std::string rest = first.substr(6), squeezed;
    for (char c : rest)
        if (c != ' ') squeezed += c;
    EXPECT_EQ(text.rfind("1.PC1 : " + squeezed + "\\n\\n", 0), 0u) << text;
}

TEST(LanStage, TrimsNeverRemoveMoreThanTheLogHolds) {
    Stage st;
    st.execute(0, 2);
    st.h.toggle("on[0]", true);
    // 700 of the 1401 ticks leave the DHCP exchange unfinished, so that recede has a phase to
    // restart.
    st.h.frames(700);
    st.h.click("log");
    st.h.click("erase");
    st.h.click("closeL");
    st.h.click("recede");  // a restart of DHCP wants to remove three lines of an empty log
    EXPECT_EQ(st.log(), std::vector<std::string>{
                            "PC1 : Searches DHCP server with ARP packet 'DHCP_DISCOVER' by broadcast."});
}
