#include <gtest/gtest.h>

#include <algorithm>

#include "tests/lan/lan_fixture.h"
#include "tests/support/chain.h"

using core::prior;

namespace {

// A scene chain as the main lesson's Execute leaves it, with the LAN step loaded at `germ`.
struct ChainStage {
    test::Harness h{lantest::wide()};
    test::Additions additions;

    ChainStage(int agenda, int theme, int level, bool dns) {
        h.boot();
        additions.build(agenda, theme, level, true, dns);
    }
    lan::Lan& s() { return dynamic_cast<lan::Lan&>(*h.runtime().scene()); }
    void visit(int germ) {
        prior::germ = germ;
        h.load(prior::whole.at(static_cast<size_t>(germ)));
    }
    // Closes the start note and runs the visit to its end; the phases it passed through, in order.
    std::vector<int> run() {
        h.click("progress");
        std::vector<int> seen{s().phase};
        for (int i = 0; i < 20000 && !s().terminal; ++i) {
            h.frames(1);
            if (s().phase != seen.back()) seen.push_back(s().phase);
        }
        EXPECT_TRUE(s().terminal);
        return seen;
    }
    std::string text(const std::string& label) { return s().get<plat::Label>(label).text(); }
    std::string note() { return text("stipulate"); }
    bool has_line(const std::string& l) {
        auto& log = s().log;
        return std::find(log.begin(), log.end(), l) != log.end();
    }
    // Runs until the phase and the tick are reached.
    void until(int phase, int t) {
        for (int i = 0; i < 20000 && !(s().phase == phase && s().t == t); ++i) h.frames(1);
        ASSERT_EQ(s().phase, phase);
        ASSERT_EQ(s().t, t);
    }
};

std::string set(const char* key) { return prior::platform().settings.at(key); }

}  // namespace

// Every visit of every chain the main lessons build runs its phases to the end and shows its note.
TEST(LanChain, EveryVisitRunsItsPhasesToItsNote) {
    struct Case {
        const char* what;
        int agenda, theme, level;
        bool dns;
        int germ;
        std::vector<int> phases;
        int note;
        size_t lines;
        int next_germ;
    };
    const Case cases[] = {
        {"web HTTP advanced, LAN only", 1, 0, 2, false, 0, {1, 11, 2, 22}, 3, 16, 1},
        {"web SSL elementary, LAN only", 1, 1, 1, false, 0, {1, 2, 22}, 3, 11, 1},
        {"web SSL advanced, first of two", 1, 1, 2, true, 0, {1, 11}, 4, 8, 1},
        {"web HTTP elementary, second", 1, 0, 1, true, 2, {1, 2, 22}, 3, 8, 3},
        {"SMTP advanced, LAN only", 2, 0, 2, false, 0, {1, 11, 2}, 7, 13, 1},
        {"SMTP elementary, first of two", 2, 1, 1, true, 0, {1, 7, 2}, 8, 11, 1},
        {"SMTP advanced, second", 2, 0, 2, true, 2, {1, 5}, 7, 2, 3},
        {"webmail sent elementary, LAN only", 2, 2, 1, false, 0, {1, 2}, 23, 7, 1},
        {"webmail sent advanced, second", 2, 2, 2, true, 2, {1, 2}, 23, 4, 3},
        {"POP advanced, with DNS", 2, 3, 2, true, 0, {1, 11, 8, 2, 22}, 11, 20, 3},
        {"IMAP elementary, LAN only", 2, 4, 1, false, 0, {1, 2, 22}, 11, 11, 1},
        {"webmail received elementary, first", 2, 5, 1, true, 0, {1}, 28, 3, 1},
        {"webmail received advanced, second", 2, 5, 2, true, 2, {1, 2, 22}, 22, 8, 3},
        {"FTP SSL advanced, LAN only", 3, 2, 2, false, 0, {1, 11, 2, 22}, 15, 16, 1},
        {"FTP elementary, first of two", 3, 0, 1, true, 0, {1}, 16, 3, 1},
        {"FTP advanced, second", 3, 1, 2, true, 2, {1, 2, 22}, 15, 8, 3},
        {"SSH advanced, LAN only", 3, 4, 2, false, 0, {1, 11, 2}, 19, 12, 1},
        {"SSH elementary, first of two", 3, 4, 1, true, 0, {1}, 20, 3, 1},
        {"SSH elementary, second", 3, 4, 1, true, 2, {1, 2}, 19, 4, 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChainStage st(c.agenda, c.theme, c.level, c.dns);
        st.visit(c.germ);
        EXPECT_EQ(st.h.field("coherent"), "true");
        EXPECT_EQ(st.run(), c.phases);
        std::string note = st.s().attention.at(static_cast<size_t>(c.note));
        if (c.agenda == 1 && c.theme == 0) note = core::replace_all(note, "https", "http");
        EXPECT_EQ(st.note(), note);
        EXPECT_EQ(st.s().log.size(), c.lines);
        EXPECT_FALSE(st.s().enabled);
        // A second visit passes through phase 1 only to set itself up: no DHCP line is logged.
        // Every PC line of a chain step is PC A's, or PC B's when mail is received.
        const char* pc = c.agenda == 2 && c.theme >= 3 ? "PC B : " : "PC A : ";
        int pcs = 0;
        for (auto& l : st.s().log) {
            EXPECT_EQ(l.rfind("PC1", 0), std::string::npos) << l;
            if (l.rfind("PC ", 0) == 0) {
                EXPECT_EQ(l.rfind(pc, 0), 0u) << l;
                ++pcs;
            }
        }
        if (c.germ == 0) {
            EXPECT_GT(pcs, 0);
        }

        // Closing the note shows the chain panel; its button goes on with the chain.
        st.h.click("progress");
        EXPECT_EQ(st.h.get("by_way_of.visible"), "true");
        st.h.click("chain_next");
        EXPECT_EQ(st.h.field("germ"), std::to_string(c.next_germ));
        const std::string next = prior::whole.at(static_cast<size_t>(c.next_germ));
        EXPECT_TRUE(st.h.scene() == next || st.h.logged("scene " + next + " does not exist; lan stays")) << next;
    }
}

// The log lines that tell the chain's story: the access message after the DNS step, the router's cache,
// the mail's hand-over.
TEST(LanChain, MessagesOfTheChainVariants) {
    {
        ChainStage st(1, 1, 1, true);
        st.visit(2);
        st.run();
        EXPECT_EQ(st.s().log.front(), "PC A : Accesses the website '198.51.100.114' (https://www.example.co.jp).");
        EXPECT_EQ(st.text("dew11"), "https://www.example.co.jp\n198.51.100.114");
        EXPECT_EQ(st.h.get("ipgl[0].text").rfind("Connects as global IP,160.16.191.152:", 0), 0u);
    }
    {
        ChainStage st(2, 0, 2, true);
        st.visit(0);
        st.run();
        EXPECT_TRUE(st.has_line("PC A : (DNS)First email is sent to ISP SMTP server. So PC must know the server address."));
        EXPECT_TRUE(st.has_line("PC A : Asks DNS server about IP address of ISP SMTP server '" + set("smtp_send_host") + "'."));
        EXPECT_TRUE(st.has_line("Router : Has the address in cache information. It is 70.60.35.122."));
        EXPECT_TRUE(st.has_line("PC A : Got the destination IP address 70.60.35.122."));
        EXPECT_TRUE(st.has_line("PC A : Sends email to '" + set("recipient") + "'."));
        EXPECT_EQ(st.s().log.back(), "ISP : Needs to know IP address of the target server from the email address '" +
                                         set("recipient") + "'.");
        EXPECT_EQ(st.text("dewsm"), "ISP X Co.,\n" + set("smtp_send_host") + "\n70.60.35.122");
        EXPECT_EQ(st.h.get("smtp.color"), "1,0,1,1");
        // The translation line waits for the second visit.
        EXPECT_EQ(st.h.get("ipgl[0].text"), "");
    }
    {
        ChainStage st(2, 1, 1, true);
        st.visit(2);
        st.run();
        EXPECT_EQ(st.s().log, (std::vector<std::string>{
                                  "ISP : Sends email to '40.120.1.50' (" + set("smtp_recv_host") + ").",
                                  set("mail_domain") + " : Stored the email."}));
        EXPECT_EQ(st.h.get("ipgl[0].text").rfind("Connects as global IP,160.16.191.152:", 0), 0u);
        EXPECT_EQ(st.h.get("iplo[0].text"), "192.168.0.2");
    }
    {
        ChainStage st(2, 4, 2, true);
        st.visit(0);
        st.run();
        EXPECT_TRUE(st.has_line("PC B : (DNS)So as to receive email, PC must know ISP IMAP server address."));
        EXPECT_TRUE(st.has_line("PC B : Asks DNS server about IP address of ISP IMAP server '" + set("imap_host") + "'."));
        EXPECT_TRUE(st.has_line("PC B : Accesses ISP server '40.120.1.50' (" + set("imap_host") + ") to receive email."));
        EXPECT_EQ(st.text("dewsm"), "ISP Y Co.,\n" + set("imap_host") + "\n40.120.1.50");
        EXPECT_EQ(st.h.get("faxen.visible"), "false");
    }
}

TEST(LanChain, SetUpFollowsTheVariant) {
    {
        ChainStage st(2, 4, 2, false);
        st.visit(0);
        auto& h = st.h;
        EXPECT_EQ(h.get("demonstrate.visible"), "false");
        EXPECT_EQ(h.get("on[1].visible"), "false");
        EXPECT_EQ(h.get("recede.visible"), "true");
        EXPECT_EQ(h.get("abreast.text"), prior::uc11);
        EXPECT_EQ(h.get("empirical2.sprite"), "dest_imap");
        EXPECT_EQ(h.get("dew10.visible"), "false");
        EXPECT_EQ(h.get("pharmacy1.text"), "DNS, " + prior::flu17);
        EXPECT_EQ(h.get("subject.text"), "LAN,DHCP,NAPT :Advanced");
        EXPECT_EQ(h.get("serial[0].text"), prior::upa54);
        EXPECT_EQ(st.note(), core::replace_all(core::replace_all(st.s().attention[10], "POP", "IMAP"), "pop", "imap"));
        EXPECT_EQ(st.note().find("POP"), std::string::npos);
        EXPECT_EQ(h.get("aspect.text"), prior::uc5);
    }
    {
        ChainStage st(3, 4, 1, true);
        prior::denote = {plat::Vec3{100, 200, 0}, plat::Vec3{300, 200, 0}};
        st.visit(0);
        auto& h = st.h;
        EXPECT_EQ(h.get("recede.visible"), "false");
        EXPECT_EQ(h.get("mac[3].visible"), "false");
        EXPECT_EQ(h.get("dew11.text"), "scp(sftp)://" + set("file_host"));
        EXPECT_EQ(h.get("empirical.sprite"), "dest_ssh");
        EXPECT_EQ(h.get("pharmacy1.text"), prior::flu17);
        EXPECT_EQ(h.get("depict[1].x"), "300");
        EXPECT_EQ(h.get("depict[2].visible"), "false");
        EXPECT_EQ(h.get("serial00.text"), prior::upa54);
        EXPECT_EQ(h.get("acclaim[0].sprite"), "svc_file");
        prior::denote = {};
    }
}

// The chain panel numbers the step lines, titles the chain and marks the step its button loads next.
TEST(LanChain, ChainPanelLinesAndMarker) {
    struct Case {
        int agenda, theme, level, germ, marker;
    } cases[] = {{1, 0, 2, 0, 1}, {1, 0, 2, 2, 3}, {2, 0, 1, 0, 2}, {2, 1, 1, 2, 4}, {2, 3, 2, 0, 2}, {2, 5, 1, 0, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.agenda) + "/" + std::to_string(c.theme) + " germ " + std::to_string(c.germ));
        ChainStage st(c.agenda, c.theme, c.level, true);
        prior::resume = "Chain title";
        st.visit(c.germ);
        st.run();
        st.h.click("progress");
        auto& h = st.h;
        for (size_t i = 0; i < 6; ++i) {
            std::string want = i < prior::curio.size() ? std::to_string(i + 1) + ". " + prior::curio[i] : "";
            EXPECT_EQ(h.get("vj[" + std::to_string(i) + "].text"), want);
        }
        EXPECT_EQ(h.get("vj00.text"), "Chain title");
        EXPECT_EQ(h.get("nowadays.y"), h.get("vj[" + std::to_string(c.marker) + "].y"));
        EXPECT_EQ(h.get("depict[2].color"), "1,0,1,1");
    }
}

// Closing the start note starts the step; back and replay at a step's start return to the previous one.
TEST(LanChain, BackAndReplayAtTheStartOfAStep) {
    {
        ChainStage st(1, 0, 2, true);
        st.visit(0);
        st.h.click("progress");
        st.h.frames(20);
        st.h.click("recede");  // first step: nothing at all
        EXPECT_EQ(st.s().t, 20);
        st.h.frames(40);
        st.h.click("recede");  // after 50 ticks: the phase starts again, its log with it
        EXPECT_EQ(st.s().t, 0);
        EXPECT_EQ(st.s().phase, 1);
        st.h.frames(2);
        EXPECT_EQ(st.s().log.size(), 1u);
        EXPECT_EQ(st.h.field("germ"), "0");
    }
    for (const char* button : {"recede", "all_back"}) {
        SCOPED_TRACE(button);
        ChainStage st(3, 0, 2, true);
        st.visit(2);
        st.h.click("progress");
        st.h.frames(30);
        st.h.click(button);
        EXPECT_EQ(st.h.field("germ"), "1");
        EXPECT_EQ(st.h.scene(), "dns");
    }
    {
        // Later in the step, replay runs the visit again from its first phase.
        ChainStage st(3, 0, 2, true);
        st.visit(2);
        st.h.click("progress");
        st.h.frames(300);
        st.h.click("all_back");
        EXPECT_EQ(st.h.field("germ"), "2");
        EXPECT_EQ(st.s().scar, 3);
        EXPECT_TRUE(st.s().log.empty());
        st.run();
        EXPECT_EQ(st.s().log.front(), "PC A : Accesses '198.51.100.114' (ftp://" + set("file_host") + ").");
    }
}

// Back inside a step returns to the phase before in the list, with its log lines taken back.
TEST(LanChain, BackReturnsToThePreviousPhaseOfTheList) {
    ChainStage st(2, 0, 2, true);  // 1, 11, 7, 2
    st.visit(0);
    st.h.click("progress");
    st.until(7, 1);
    size_t before_cache = st.s().log.size();
    st.until(2, 20);
    st.h.click("recede");
    EXPECT_EQ(st.s().phase, 7);
    EXPECT_EQ(st.s().scar, 3);
    EXPECT_EQ(st.s().log.size(), before_cache);
    st.h.frames(30);
    st.h.click("recede");
    EXPECT_EQ(st.s().phase, 11);
    EXPECT_EQ(st.s().log.size(), 6u);  // the DHCP lines and the ARP request said again
    EXPECT_EQ(st.run(), (std::vector<int>{11, 7, 2}));
    EXPECT_EQ(st.s().log.size(), 16u);
}

// Skip at a step's last phase ends it with the same note as the timeline's end, without the lines the
// phase still had to say.
TEST(LanChain, SkipAtTheLastPhaseEndsTheStep) {
    {
        ChainStage st(1, 0, 2, true);  // first visit 1, 11: the hand-over names the plain site
        st.visit(0);
        st.h.click("progress");
        st.until(11, 100);
        size_t lines = st.s().log.size();
        st.h.click("leave_out");
        EXPECT_TRUE(st.s().terminal);
        EXPECT_EQ(st.s().log.size(), lines);
        EXPECT_NE(st.note().find("'http://www.example.co.jp'"), std::string::npos) << st.note();
        EXPECT_EQ(st.note().find("https"), std::string::npos);
        st.h.click("progress");
        EXPECT_EQ(st.h.get("by_way_of.visible"), "true");
    }
    {
        ChainStage st(2, 3, 1, false);  // 1, 2, 22: skip in phase 2 goes on to the answer
        st.visit(0);
        st.h.click("progress");
        st.until(2, 50);
        st.h.click("leave_out");
        EXPECT_EQ(st.s().phase, 22);
        EXPECT_EQ(st.s().t, 1000);
        EXPECT_EQ(st.s().log.size(), 7u);
        EXPECT_FALSE(st.s().terminal);
        st.h.frames(1);  // tick 1000 marks the phase list used up
        st.h.click("leave_out");
        EXPECT_TRUE(st.s().terminal);
        EXPECT_EQ(st.note(), st.s().attention[11]);
    }
    {
        ChainStage st(2, 1, 2, true);  // skip of the DNS cache logs its lines and presses on
        st.visit(0);
        st.h.click("progress");
        st.until(8 - 1, 300);
        st.h.click("leave_out");
        EXPECT_EQ(st.s().phase, 2);
        EXPECT_TRUE(st.has_line("PC A : Got the destination IP address 70.60.35.122."));
        EXPECT_EQ(st.text("dewsm"), "ISP X Co.,\n" + set("smtp_send_host") + "\n70.60.35.122");
    }
}

// Replaying the IMAP step shows the start note that set-up chose, also in its one visit with the DNS step.
TEST(LanChain, ImapReplayKeepsTheSetUpNote) {
    ChainStage st(2, 4, 1, true);
    st.visit(0);
    st.s().attention[13] = "note 13 POP";
    st.s().attention[10] = "note 10 POP";
    st.h.click("progress");
    st.h.frames(100);
    st.h.click("all_back");
    EXPECT_EQ(st.note(), "note 13 IMAP");
}
