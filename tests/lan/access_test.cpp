/*
 * Plays website accesses on the LAN stage frame by frame and compares the log, labels and state
 * with fixed expectations. Kind 0 swaps only the address at the router, kind 1 the port as well,
 * and kind 2 goes through the proxy. After execute and power-on, a click on netb starts an access:
 * phase 2 is the request, 22 the answer, 3 the proxy's answer from its store and 0 rest. Level 2
 * puts the ARP phase 11 before a first access. The frame counts depend on those timelines: 2001
 * for the router kinds, 2361 for the proxy, 501 for ARP.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/lan/lan_fixture.h"

using core::prior;
using lantest::kRequest;
using lantest::Stage;

namespace {

// The log of one access through the router, in spoken order. The two router kinds differ only in
// the third line, where kind 1 also saves the local address and port.
std::vector<std::string> nat_lines(const std::string& pc, int kind) {
    return {pc + " : " + kRequest,
            "Router : Changes the private IP address to global IP address.",
            kind == 0 ? "Router : Uses the possessed global IP address."
                      : "Router : Uses the common global IP address. And saves local address and port.",
            "Faxen server : Got the request.",
            "Faxen server : Sends the website contents.",
            "Router : Changes the IP address from global to private.",
            "Router : Sends the data to the local PC.",
            pc + " : Got the website data."};
}

// Seven lines against the router's eight: the proxy asks in the PC's place, so there is no address
// change to tell, and it stores the contents before passing them on.
std::vector<std::string> proxy_lines(const std::string& pc) {
    return {pc + " : " + kRequest,
            "Proxy : Saves the local address and port.",
            "Proxy : Proxy server accesses instead of the local PC.",
            "Faxen server : Sends the website contents.",
            "Proxy : Stores the website contents.",
            "Proxy : Sends the data to the local PC.",
            pc + " : Got the website data."};
}

// A stage at a level and kind with PC 1 on and, at the Advanced level, its ARP done by a first access.
struct Ready : Stage {
    // At level 1 no access has run yet. At level 2 the ARP takes 501 frames and the access then
    // starts at tick 1, so it needs one frame less than a level 1 access: 2000 instead of 2001, or
    // 2360 instead of 2361. The last click closes that access, so the next one starts without ARP.
    Ready(int kind, int level, uint64_t seed = 1) : Stage(lantest::wide(seed)) {
        execute(kind, level);
        power_on(0);
        if (level == 2) {
            h.click("netb[0]");
            h.frames(501);
            h.frames(kind == 2 ? 2360 : 2000);
            h.click("netb[0]");  // finish
        }
    }
    int access_ticks() { return s().rip == 2 ? 2361 : 2001; }
};

}  // namespace

TEST(LanAccess, EveryKindAtBothLevelsSaysItsLines) {
    for (int level : {1, 2})
        for (int kind : {0, 1, 2}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " level " + std::to_string(level));
            Stage st;
            st.execute(kind, level);
            st.power_on(0);
            // Taken after power-on, so that the comparison covers the access alone.
            size_t from = st.log().size();
            st.h.click("netb[0]");
            // At the Advanced level the first access runs ARP first and then starts at tick 1.
            st.h.frames(level == 2 ? 501 + (kind == 2 ? 2360 : 2000) : (kind == 2 ? 2361 : 2001));
            std::vector<std::string> expected;
            if (level == 2)
                expected = {"PC1 : Searches rooter or server as a relay node to access the destination server.",
                            kind == 2 ? "Proxy : Returns its own MAC address by unicast."
                                      : "Router : Returns its own MAC address by unicast.",
                            "PC1 : Got the MAC address of the next node."};
            for (auto& l : kind == 2 ? proxy_lines("PC1") : nat_lines("PC1", kind)) expected.push_back(l);
            EXPECT_EQ(st.since(from), expected);
            EXPECT_EQ(st.h.field("phase"), "0");
            EXPECT_EQ(st.h.get("pc[0].color"), "0.6,1,1,1");
            EXPECT_EQ(st.h.get("netb[0].text"), "finish");
            EXPECT_EQ(st.h.get("ipG.visible"), "false");
            EXPECT_EQ(st.h.get("recede.visible"), "false");
            const auto& s = st.s();
            // Kind 0 keeps the PC's own port beside the global address, while kind 1 shows the
            // replacement from sport. The proxy kind leaves the translation line empty.
            int port = s.port_of[0];
            EXPECT_GE(port, 49153);
            EXPECT_LT(port, 59153);
            EXPECT_EQ(st.h.get("pcport[0].text"), "port:" + std::to_string(port));
            std::string line = kind == 0   ? "Connects as global IP,160.16.191.152: port:" + std::to_string(port)
                               : kind == 1 ? "Connects as global IP,160.16.191.152:" + std::to_string(s.sport[0])
                                           : "";
            EXPECT_EQ(st.h.get("ipgl[0].text"), line);
            EXPECT_EQ(st.h.get("staple.visible"), kind == 2 ? "true" : "false");
        }
}

TEST(LanAccess, TheMovingLabelCarriesPrivateThenGlobalAddresses) {
    Ready st(1, 1);
    st.h.click("netb[0]");
    int port = st.s().port_of[0];
    // Tick 6 is before the router step, so the label still has the private address and the PC's
    // own port.
    st.h.frames(6);
    EXPECT_EQ(st.h.get("ipG.text"), "from:192.168.0.2:" + std::to_string(port));
    EXPECT_EQ(st.h.get("ipG.color"), "0.2,0.2,0.2,1");
    // 6 + 395 = 401 frames, just past the router step: address and port are now the global pair.
    st.h.frames(395);
    EXPECT_EQ(st.h.get("ipG.text"), "from:160.16.191.152:" + std::to_string(st.s().sport[0]));
    EXPECT_EQ(st.h.get("ipG.color"), "0,0.06,1,1");
    EXPECT_EQ(st.h.get("serport.text"), "Port:" + std::to_string(st.s().sport[0]));
    // At 1401 frames the answer is on its way back and the router has restored the private pair,
    // hence "to:" and the hidden server port.
    st.h.frames(1000);
    EXPECT_EQ(st.h.get("ipG.text"), "to:192.168.0.2:" + std::to_string(port));
    EXPECT_EQ(st.h.get("serport.visible"), "false");
    // The harness returns a line break in a label as a backslash and an n, hence the doubled
    // backslash.
    EXPECT_EQ(st.h.get("dew11.text"), "http://www.example.co.jp\\n198.51.100.114");
}

TEST(LanAccess, ThreePcsShareTheNatPool) {
    // The pool holds two addresses for three PCs, so PC 3 can be served here only because PC 1
    // finishes first. An address stays taken after its access has ended, until the finish click.
    Stage st;
    st.execute(0, 1);
    for (int i = 0; i < 3; ++i) st.power_on(i);
    st.h.click("netb[0]");
    st.h.frames(2001);
    st.h.click("netb[1]");
    st.h.frames(300);
    EXPECT_EQ(st.h.get("ipg2.text"), "160.16.191.153");  // the bare address before the router step
    st.h.frames(101);
    EXPECT_EQ(st.h.get("ipg2.text"), "160.16.191.153(PC2)");
    // 300 + 101 + 1600 = 2001 frames, the full length of PC 2's access.
    st.h.frames(1600);
    EXPECT_EQ(st.h.get("ipg1.text"), "160.16.191.152(PC1)");
    st.h.click("netb[0]");  // PC 1 gives its address back
    EXPECT_EQ(st.h.get("ipg1.text"), "160.16.191.152");
    st.h.click("netb[2]");
    st.h.frames(2001);
    // One slot per PC, split by bars: PC 1 empty, PC 2 with .153, PC 3 with the .152 that PC 1
    // gave back.
    EXPECT_EQ(st.h.field("web"), "|160.16.191.153|160.16.191.152");
    EXPECT_EQ(st.h.get("ipg1.text"), "160.16.191.152(PC3)");
}

TEST(LanAccess, NaptPortsDifferAndStayInRange) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Stage st(lantest::wide(seed));
        st.execute(1, 1);
        // The ports are drawn by execute, before a PC is switched on. A repeated port would shrink
        // the set below three.
        auto sp = st.s().sport;
        std::set<int> distinct(sp.begin(), sp.end());
        EXPECT_EQ(distinct.size(), 3u) << "seed " << seed;
        for (int p : sp) {
            EXPECT_GE(p, 49153);
            EXPECT_LE(p, 59152);
        }
    }
}

TEST(LanAccess, TheProxyAnswersFromItsStoreAfterTheFirstAccess) {
    Stage st;
    st.execute(2, 1);
    st.power_on(0);
    st.power_on(1);
    st.h.click("netb[0]");
    // At tick 1561 the contents are already stored, though the access still has 800 frames to go
    // (1561 + 800 = 2361).
    st.h.frames(1561);
    EXPECT_EQ(st.h.get("staple.visible"), "true");
    st.h.frames(800);
    size_t from = st.log().size();
    st.h.click("netb[1]");
    // A stored page sends the second access into phase 3, which takes 1201 frames and has no line
    // from the Faxen server.
    EXPECT_EQ(st.h.field("phase"), "3");
    st.h.frames(1201);
    EXPECT_EQ(st.since(from), (std::vector<std::string>{
                                  "PC2 : " + kRequest, "Proxy : Saves the local address and port.",
                                  "Proxy : Sends the stored contents because the request is the same.",
                                  "Proxy : Sends the data to the local PC.", "PC2 : Got the website data."}));
    EXPECT_EQ(st.h.field("phase"), "0");
    EXPECT_EQ(st.h.get("pc[1].color"), "0.6,1,1,1");
}

// Skip at a tick of a phase and run on to the end must give the log of a run without the skip.
TEST(LanAccess, SkipThenRunGivesTheUnskippedLog) {
    struct Case {
        // skip_phase is where the skip button is pressed and at is the tick within it. Phase 11
        // appears only with level 2, since level 1 has no ARP.
        int kind, level, skip_phase, at;
    } cases[] = {
        {0, 1, 2, 0},   {0, 1, 2, 200}, {1, 1, 2, 450},  {2, 1, 2, 201},  {0, 2, 1, 0},   {1, 2, 1, 201},
        {2, 2, 1, 900}, {0, 2, 11, 181}, {1, 2, 11, 50}, {2, 2, 11, 320}, {1, 2, 2, 800}, {2, 2, 2, 400},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " level " + std::to_string(c.level) + " phase " +
                     std::to_string(c.skip_phase) + " at " + std::to_string(c.at));
        // Both runs take the same path up to the skip, so a difference in the logs can come only
        // from the skip.
        auto run = [&](bool skip) {
            Stage st;
            st.execute(c.kind, c.level);
            st.h.toggle("on[0]", true);
            // The limit of 5000 frames ends the wait if the phase is never reached.
            auto until = [&](int ph) {
                for (int i = 0; i < 5000 && st.s().phase != ph; ++i) st.h.frames(1);
            };
            if (c.skip_phase == 1) {
                st.h.frames(c.at);
                if (skip) st.h.click("leave_out");
            }
            until(0);
            st.h.click("netb[0]");
            if (c.skip_phase == 11 || c.skip_phase == 2) {
                // At level 2 the click enters phase 11 first, so a skip in phase 2 has to wait for
                // the ARP to pass.
                if (c.skip_phase == 2) until(2);
                while (st.s().t < c.at) st.h.frames(1);
                if (skip) {
                    st.h.click("leave_out");
                    // "from::" would mean that the label was built with an empty address, as when
                    // a skip jumps over the step that assigns it.
                    EXPECT_EQ(st.h.get("ipG.text").find("from::"), std::string::npos);
                }
            }
            st.h.frames(1);
            until(0);
            return st.log();
        };
        EXPECT_EQ(run(true), run(false));
    }
}

TEST(LanAccess, SkipBeforeTheFirstTickReservesTheNatAddress) {
    Ready st(0, 1);
    // No frame runs between the two clicks, so the router step has not happened and the skip
    // itself must take the address from the pool and fill in the labels.
    st.h.click("netb[0]");
    st.h.click("leave_out");
    EXPECT_EQ(st.h.field("phase"), "22");
    EXPECT_EQ(st.h.field("web"), "160.16.191.152||");
    EXPECT_EQ(st.h.get("ipG.text"), "from:160.16.191.152:" + std::to_string(st.s().port_of[0]));
    EXPECT_EQ(st.h.get("ipgl[0].text"), "Connects as global IP,160.16.191.152: port:" + std::to_string(st.s().port_of[0]));
}

TEST(LanAccess, BackInTheAnswerReturnsToTheRequestWithoutLosingEarlierLines) {
    for (int kind : {0, 2}) {
        SCOPED_TRACE(kind);
        Ready st(kind, 1);
        size_t from = st.log().size();
        auto before = st.log();
        st.h.click("netb[0]");
        while (st.s().phase != 22) st.h.frames(1);
        // Only 20 ticks into the answer, back goes to the request instead of the answer's start.
        // The request line is removed and said again at once, so the log gains exactly one line
        // over its state before the click.
        st.h.frames(20);
        st.h.click("recede");
        EXPECT_EQ(st.h.field("phase"), "2");
        EXPECT_EQ(st.h.field("t"), "0");
        auto expected = before;
        expected.push_back("PC1 : " + kRequest);
        EXPECT_EQ(st.log(), expected);
        // Later in the answer, back restarts the answer only.
        st.h.frames(kind == 2 ? 1600 : 1300);
        size_t kept = st.log().size();
        st.h.click("recede");
        EXPECT_EQ(st.h.field("phase"), "22");
        // Ticks run on from phase 2 into 22 instead of restarting, so the answer begins at 1000,
        // or at 980 for the proxy.
        EXPECT_EQ(st.h.field("t"), kind == 2 ? "980" : "1000");
        // Only the two lines the answer had said so far are taken back; those of the request stay.
        EXPECT_EQ(st.log().size(), kept - 2);
        // The rest of the timeline from the answer's start: 2001 - 1000 = 1001 and 2361 - 980 =
        // 1381. The full log must then appear with no line lost or doubled.
        st.h.frames(kind == 2 ? 1381 : 1001);
        EXPECT_EQ(st.since(from), kind == 2 ? proxy_lines("PC1") : nat_lines("PC1", kind));
    }
}

TEST(LanAccess, BackAtTheStartOfAnAccessReturnsToArpOnlyWhenItRan) {
    Stage st;
    st.execute(1, 2);
    st.power_on(0);
    size_t dhcp = st.log().size();
    st.h.click("netb[0]");
    // ARP takes 501 frames, then 20 ticks of the access: early enough for back to leave the
    // access.
    st.h.frames(501 + 20);
    st.h.click("recede");  // the access began with ARP: back to it
    EXPECT_EQ(st.h.field("phase"), "11");
    // The ARP and access lines are taken back, and the search line is then said again, leaving one
    // line beyond those of power-on.
    EXPECT_EQ(st.log().size(), dhcp + 1);
    EXPECT_EQ(st.log().back(), "PC1 : Searches rooter or server as a relay node to access the destination server.");
    st.h.frames(501 + 2000);
    st.h.click("netb[0]");  // finish
    st.h.click("netb[0]");  // a second access needs no ARP
    st.h.frames(20);
    size_t kept = st.log().size();
    st.h.click("recede");
    EXPECT_EQ(st.h.field("phase"), "2");
    EXPECT_EQ(st.log().size(), kept);  // the request is said again in place of the one removed
    EXPECT_EQ(st.log().back(), "PC1 : " + kRequest);
    // The entry before the repeated request is the finish line of the first access, so back did
    // not reach into the earlier access.
    EXPECT_EQ(st.log()[kept - 2], "PC1 : Finishes viewing the website.");
}

// The Faxen server is named in the language's own order, on the stage and as the speaker of the log.
TEST(LanAccess, TheFaxenServerIsNamedInTheLanguagesOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "Faxen server"}, {"ja_JP.UTF-8", "Faxen社のサーバー"}, {"ar_EG.UTF-8", "خادم Faxen"}};
    for (auto [locale, name] : cases) {
        SCOPED_TRACE(locale);
        Stage st(lantest::wide(1, locale));
        st.execute(0, 1);
        // The stage label is set by execute alone, before a PC is on.
        EXPECT_EQ(st.h.get("dew10.text"), name);
        st.power_on(0);
        size_t from = st.log().size();
        st.h.click("netb[0]");
        st.h.frames(2001);
        const auto lines = st.since(from);
        // Only the speaker's name is compared, because the words after it are translated.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.starts_with(std::string(name) + " : "); }));
    }
}
