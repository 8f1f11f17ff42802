#include <gtest/gtest.h>

#include <string>

#include "tests/network/network_fixture.h"

namespace {

using network::kFtp;
using network::kReceive;
using network::kSend;
using network::kWeb;

bool banner(nettest::Lesson& l) { return l.h.platform().ads.banner() && l.h.platform().ads.banner()->shown; }

}  // namespace

// After loading: halted, the explanation over the contents panel with Execute and Close, restart ignored.
TEST(NetworkShell, StartsHaltedWithItsPanelsAndTexts) {
    test::Harness h(nettest::sized());
    h.launch(0, "spacious");
    EXPECT_EQ(h.scene(), "spacious");
    for (const char* shown : {"elect", "conduct", "carry_out", "retract"}) EXPECT_EQ(h.get(std::string(shown) + ".visible"), "true") << shown;
    for (const char* hidden : {"forgive", "standstill", "all_the_way", "comprehensive", "thereby", "equell[0]"})
        EXPECT_EQ(h.get(std::string(hidden) + ".visible"), "false") << hidden;
    EXPECT_EQ(h.field("first"), "true");
    EXPECT_EQ(h.field("enabled"), "false");
    EXPECT_EQ(h.field("omission"), "true");
    EXPECT_EQ(h.get("omit.on"), "true");
    EXPECT_EQ(h.get("articulate.text"), "Actual Network explanation");
    EXPECT_EQ(h.get("account.text"), "Select web action");
    EXPECT_EQ(h.get("motif.options"), "View website|Send email|Receive email|FTP|Telnet");
    EXPECT_EQ(h.get("annotation.text"), "Viewing website");
    EXPECT_EQ(h.get("carry_out.text"), "Execute");
    EXPECT_EQ(h.get("retract.text"), "Close");
    EXPECT_EQ(h.get("pharmacy0.text"), "omission");
    EXPECT_EQ(h.get("vaccine0.text"), "protocol");
    EXPECT_EQ(h.get("affirm[0].text"), "PC1,user1");
    EXPECT_EQ(h.get("affirm[14].text"), "Faxen corporation");
    EXPECT_EQ(h.get("contract[0].text"), "Contract");
    EXPECT_EQ(h.get("sv[0].text"), "server");
    EXPECT_EQ(h.get("rt[0].text"), "router");

    h.click("consign");
    h.click("all_back");
    h.frames(3);
    EXPECT_EQ(h.field("t"), "0");
    EXPECT_EQ(h.field("enabled"), "false");
}

// English keeps the three PC labels at 35 whatever the base size; other languages set every area label
// to their base size.
TEST(NetworkShell, AreaLabelSizes) {
    struct Case {
        const char* locale;
        int pcs, areas;
    };
    for (auto c : {Case{"en_US.UTF-8", 35, 40}, Case{"de_DE.UTF-8", 36, 36}}) {
        SCOPED_TRACE(c.locale);
        nettest::Lesson l(nettest::sized(2160, 1080, c.locale));
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(l.h.get("affirm[" + std::to_string(i) + "].size"), std::to_string(i < 3 ? c.pcs : c.areas)) << i;
    }
}

// The panel reopens on the choices of the last Execute (before any, on the first of each and "Omit DNS"),
// whatever was picked and closed since.
TEST(NetworkShell, ReopenedPanelShowsTheLastChoices) {
    nettest::Lesson l;
    l.h.click("retract");
    l.h.click("drop_in");
    for (const char* c : {"motif", "from", "to"}) EXPECT_EQ(l.h.get(std::string(c) + ".value"), "0") << c;
    EXPECT_EQ(l.h.get("omit.on"), "true");

    l.execute(kFtp, 2, 2, false);
    EXPECT_FALSE(l.shown("elect"));
    EXPECT_FALSE(banner(l));
    l.choose(kSend, 4, 7, true);
    l.h.click("retract");
    l.h.click("drop_in");
    EXPECT_TRUE(banner(l));
    EXPECT_EQ(l.h.get("motif.value"), "3");
    EXPECT_EQ(l.h.get("from.value"), "2");
    EXPECT_EQ(l.h.get("to.value"), "2");
    EXPECT_EQ(l.h.get("omit.on"), "false");
    EXPECT_EQ(l.h.get("annotation.text"), "Download or upload a file with FTP");

    l.h.click("carry_out");
    EXPECT_EQ(l.s().opp, 4);
    l.execute(kReceive, 1);
    l.h.click("drop_in");
    EXPECT_EQ(l.h.get("motif.value"), "2");
    EXPECT_EQ(l.h.get("from.value"), "1");
    EXPECT_FALSE(l.shown("to"));
}

// Receive e-mail has no target: the target list and both captions go, and come back on the first target.
TEST(NetworkShell, ReceiveEmailHidesTheTargetChoice) {
    nettest::Lesson l;
    l.h.click("drop_in");
    l.h.select("to", 3);
    l.h.select("motif", kReceive);
    for (const char* n : {"to", "tot", "fromt"}) EXPECT_FALSE(l.shown(n)) << n;
    EXPECT_TRUE(l.shown("from"));
    EXPECT_EQ(l.h.get("annotation.text"), "Receiving email");
    l.h.select("motif", kWeb);
    for (const char* n : {"to", "tot", "fromt"}) EXPECT_TRUE(l.shown(n)) << n;
    EXPECT_EQ(l.h.get("to.value"), "0");
    EXPECT_EQ(l.h.get("to.options").substr(0, 9), "Faxen Co.");
}

// Execute names the run and what it leaves out; "Omit DNS" adds DNS to the protocols left out.
TEST(NetworkShell, ExecuteNamesTheRunAndWhatItOmits) {
    nettest::Lesson l;
    l.execute(kWeb, 0, 0, true);
    EXPECT_EQ(l.h.get("subject.text"), "View website");
    EXPECT_EQ(l.h.get("pharmacy1.text"), "DHCP, NAT, DNS, TCP connection");
    EXPECT_EQ(l.h.field("first"), "false");
    l.execute(kSend, 0, 0, false);
    EXPECT_EQ(l.h.get("subject.text"), "Send email");
    EXPECT_EQ(l.h.get("pharmacy1.text"), "DHCP, NAT, TCP connection");
}

// A panel pauses a running run and resumes it on closing; the log scrolls to its end only on its first
// opening after an Execute or a restart.
TEST(NetworkShell, PanelsPauseAndTheLogScrollsOnce) {
    nettest::Lesson l;
    l.execute(kWeb, 0, 0);
    l.h.frames(5);
    l.h.click("log");
    EXPECT_EQ(l.h.field("enabled"), "false");
    EXPECT_TRUE(banner(l));
    EXPECT_EQ(l.h.get("superb.value"), "1");
    l.h.runtime().scroll("superb", 0);
    l.h.click("closeL");
    EXPECT_EQ(l.h.field("enabled"), "true");
    EXPECT_FALSE(banner(l));
    l.h.click("log");
    EXPECT_EQ(l.h.get("superb.value"), "0");
    l.h.click("closeL");

    int t = l.s().t;
    l.h.click("all_back");
    EXPECT_EQ(l.s().t, 0);
    EXPECT_TRUE(l.s().log.empty());
    EXPECT_TRUE(l.s().enabled);
    EXPECT_GT(t, 0);
    l.h.click("log");
    EXPECT_EQ(l.h.get("superb.value"), "1");
    l.h.click("closeL");

    l.h.click("explain");
    EXPECT_EQ(l.h.field("enabled"), "false");
    l.h.click("consign");
    EXPECT_EQ(l.h.field("enabled"), "true");
    l.h.click("standstill");
    EXPECT_EQ(l.h.field("enabled"), "false");
    EXPECT_EQ(l.h.get("standstill.sprite"), "halt_halted");
}
