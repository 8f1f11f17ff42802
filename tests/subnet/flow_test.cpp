#include <string>

#include "tests/subnet/ip_fixture.h"

namespace {

using iptest::Lesson;
using iptest::sized;

// Loading opens the explanation over the first global setting; nothing runs and nothing is enabled.
TEST(SubnetFlow, LoadingShowsTheExplanationOverTheGlobalSetting) {
    test::Harness h(sized());
    h.set("agenda", "8");
    h.set("whole", "ip");
    h.platform().prefs->set("knot", 60);
    h.load("ip");
    EXPECT_EQ(h.get("conduct.visible"), "true");
    // The speed list shows the stored rate, so every speed, the shown one included, can be chosen.
    EXPECT_EQ(h.get("velocity.value"), "2");
    EXPECT_EQ(h.get("velocity.options"), "Slow|Normal|Fast");
    EXPECT_EQ(h.get("prompt.text"), "Speed");
    EXPECT_EQ(h.get("articulate.text"), "IP address explanation");
    EXPECT_EQ(h.get("demonstrate.visible"), "true");
    EXPECT_EQ(h.get("forgive.visible"), "true");
    EXPECT_EQ(h.get("carry_out.visible"), "false");
    EXPECT_EQ(h.get("retract.visible"), "false");
    EXPECT_EQ(h.get("w46.text"), "IPv4");
    EXPECT_EQ(h.get("head.text"), "Global IP");
    EXPECT_EQ(h.get("tt1.text"),
              "Set subnet mask and assign global IP address for the customer A Co. in place of ISP.");
    EXPECT_EQ(h.get("tt2.text"), "198.51.100.0 / 31");
    EXPECT_EQ(h.get("sub.text"), "254");
    EXPECT_EQ(h.get("tt3.text"), "2");
    EXPECT_EQ(h.get("pasture.visible"), "false");
    for (const char* n : {"other", "drop_in", "encounter", "ip46"}) EXPECT_EQ(h.get(std::string(n) + ".interactable"), "false");
    EXPECT_EQ(h.field("mold"), "0");
    EXPECT_EQ(h.field("sanction"), "true");
    EXPECT_EQ(h.field("cu46"), "true");
    h.frames(5);
    EXPECT_EQ(h.get("tt3.text"), "2");
}

// Global, then private, then the result view: each Execute moves on and the result buttons wake up.
TEST(SubnetFlow, FirstPassEndsOnTheResultView) {
    Lesson l;
    l.execute(254);
    EXPECT_EQ(l.h.field("ga4"), "0");
    EXPECT_EQ(l.h.field("gN4"), "2");
    EXPECT_EQ(l.h.field("mold"), "2");
    // The private panel opens at its stored mask; filling it raises no change of its own.
    EXPECT_EQ(l.h.get("head.text"), "Private IP");
    EXPECT_EQ(l.h.get("affirm[1].text"), "Private IP address :");
    EXPECT_EQ(l.h.get("tt1.text"), "Set subnet mask to divide the LAN of A Co. You can use 256 IP address this time.");
    EXPECT_EQ(l.h.get("tt2.text"), "192.168.0.0 / 24");
    EXPECT_EQ(l.h.get("sub.text"), "0");
    EXPECT_EQ(l.h.get("tt3.text"), "256");
    EXPECT_EQ(l.h.get("forgive.visible"), "true");
    EXPECT_EQ(l.h.get("retract.visible"), "false");
    EXPECT_EQ(l.h.get("demonstrate.visible"), "true");
    EXPECT_FALSE(l.banner());

    l.execute(0);
    EXPECT_EQ(l.h.field("pa4"), "7");
    EXPECT_EQ(l.h.field("pN4"), "256");
    EXPECT_EQ(l.h.get("demonstrate.visible"), "false");
    EXPECT_EQ(l.h.get("subject.text"), "Subnet Mask for global IP:255.255.255.254\\nSubnet Mask for private IP:255.255.255.0");
    for (const char* n : {"other", "drop_in", "encounter", "ip46"}) EXPECT_EQ(l.h.get(std::string(n) + ".interactable"), "true");
    EXPECT_EQ(l.h.get("herd[0].text"), "Assigned global IP address by the ISP (2)");
    EXPECT_EQ(l.h.get("gulf[0].visible"), "true");
    EXPECT_EQ(l.h.get("dew2.text"), "256 IP address");
    EXPECT_FALSE(l.banner());
}

// Each setting reopens with its stored mask; Execute changes only its own results, Close keeps them all.
TEST(SubnetFlow, ReopenedSettingsKeepTheirMasks) {
    Lesson l;
    l.first_pass(240, 192);

    ASSERT_TRUE(l.h.click("encounter"));
    EXPECT_EQ(l.h.field("mold"), "1");
    EXPECT_EQ(l.h.get("head.text"), "Global IP");
    EXPECT_EQ(l.h.get("sub.text"), "240");
    EXPECT_EQ(l.h.get("tt2.text"), "198.51.100.0 / 28");
    EXPECT_EQ(l.h.get("tt3.text"), "16");
    EXPECT_EQ(l.h.get("forgive.visible"), "false");
    EXPECT_EQ(l.h.get("carry_out.visible"), "true");
    EXPECT_EQ(l.h.get("retract.visible"), "true");
    EXPECT_TRUE(l.banner());
    EXPECT_EQ(l.h.get("encounter.interactable"), "false");
    l.execute(248);
    EXPECT_EQ(l.h.get("demonstrate.visible"), "false");
    EXPECT_EQ(l.h.get("herd[0].text"), "Assigned global IP address by the ISP (8)");
    EXPECT_EQ(l.h.get("dew9.text"), "192.168.0.0");  // the groups stay as they were
    EXPECT_EQ(l.h.get("dew19.text"), "192.168.0.64");
    EXPECT_EQ(l.h.get("subject.text"), "Subnet Mask for global IP:255.255.255.248\\nSubnet Mask for private IP:255.255.255.192");

    ASSERT_TRUE(l.h.click("drop_in"));
    EXPECT_EQ(l.h.field("mold"), "2");
    EXPECT_EQ(l.h.get("head.text"), "Private IP");
    EXPECT_EQ(l.h.get("sub.text"), "192");
    EXPECT_EQ(l.h.get("tt2.text"), "192.168.0.0 / 26");
    EXPECT_EQ(l.h.get("tt3.text"), "64");
    l.h.select("sub", iptest::mask_index(0));
    l.h.click("at_last");
    ASSERT_TRUE(l.h.click("retract"));
    EXPECT_EQ(l.h.get("demonstrate.visible"), "false");
    EXPECT_EQ(l.h.get("pasture.visible"), "false");
    EXPECT_FALSE(l.banner());
    EXPECT_EQ(l.h.field("pa4"), "5");
    EXPECT_EQ(l.h.get("gulf[1].visible"), "true");
    EXPECT_EQ(l.h.get("dew40.text"), " Network 4");
    EXPECT_EQ(l.h.get("herd[0].text"), "Assigned global IP address by the ISP (8)");

    ASSERT_TRUE(l.h.click("drop_in"));
    EXPECT_EQ(l.h.get("sub.text"), "192");  // the mask left by Close is not the stored one
    EXPECT_EQ(l.h.get("tt3.text"), "64");
}

// The IPv6 choice shows the placeholder panel and ignores Execute; back in IPv4 the panel and its caption
// agree with the stored mask again.
TEST(SubnetFlow, IpVersionSwitchAndTheWayBack) {
    Lesson l;
    l.first_pass(240, 192);
    ASSERT_TRUE(l.h.select("ip46", 1));
    ASSERT_TRUE(l.h.click("encounter"));
    EXPECT_EQ(l.h.get("w46.text"), "IPv6");
    EXPECT_EQ(l.h.field("cu46"), "false");
    EXPECT_EQ(l.h.get("tt2.text"), "198.51.100.0 / 24");
    EXPECT_EQ(l.h.get("sub.text"), "0");
    EXPECT_EQ(l.h.get("sub.value"), "5");  // the selection the private panel left is kept
    EXPECT_EQ(l.h.get("tt3.text"), "2");
    EXPECT_EQ(l.h.get("head.text"), "Private IP");  // the IPv6 panel leaves the title alone
    ASSERT_TRUE(l.h.click("carry_out"));
    EXPECT_EQ(l.h.get("demonstrate.visible"), "true");
    EXPECT_EQ(l.h.get("herd[0].text"), "Assigned global IP address by the ISP (16)");
    ASSERT_TRUE(l.h.click("retract"));

    ASSERT_TRUE(l.h.click("drop_in"));
    EXPECT_EQ(l.h.get("w46.text"), "IPv6");
    EXPECT_EQ(l.h.get("tt2.text"), "192.168.0.0 / 24");
    EXPECT_EQ(l.h.get("sub.text"), "0");
    EXPECT_EQ(l.h.get("tt3.text"), "256");
    ASSERT_TRUE(l.h.click("carry_out"));
    EXPECT_EQ(l.h.field("pa4"), "5");
    ASSERT_TRUE(l.h.click("retract"));

    ASSERT_TRUE(l.h.select("ip46", 0));
    for (auto [button, caption, block, count] :
         {std::tuple{"drop_in", "192", "192.168.0.0 / 26", "64"}, {"encounter", "240", "198.51.100.0 / 28", "16"}}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(l.h.click(button));
        EXPECT_EQ(l.h.get("w46.text"), "IPv4");
        EXPECT_EQ(l.h.field("cu46"), "true");
        EXPECT_EQ(l.h.get("sub.text"), caption);
        EXPECT_EQ(l.h.get("tt2.text"), block);
        EXPECT_EQ(l.h.get("tt3.text"), count);
        l.h.click("at_last");
        EXPECT_EQ(l.h.get("weed.text"), caption);
        l.h.click("retract");
    }
    // Execute works again once IPv4 is back.
    l.h.click("encounter");
    l.execute(0);
    EXPECT_EQ(l.h.get("herd[0].text"), "Assigned global IP address by the ISP (256)");
}

// Sizes follow the language's base size; the group titles join word and number without a blank in
// Chinese and Japanese.
TEST(SubnetFlow, FontSizesAndGroupTitlesPerLanguage) {
    struct Case {
        const char* locale;
        int remit;
        const char* blank;
        const char* network;
    };
    for (auto c : {Case{"en_US.UTF-8", 40, " ", "Network"}, Case{"es_ES.UTF-8", 36, " ", "Red"},
                   Case{"ja_JP.UTF-8", 35, "", "ネットワーク"}, Case{"zh_CN.UTF-8", 40, "", "网络"},
                   Case{"ru_RU.UTF-8", 35, " ", "Сеть"}}) {
        SCOPED_TRACE(c.locale);
        Lesson l(sized(2160, 1080, c.locale));
        EXPECT_EQ(l.h.field("remit"), std::to_string(c.remit));
        std::string full = std::to_string(c.remit), small = std::to_string(static_cast<int>(c.remit * 0.9f));
        for (const char* n : {"dew40", "dew00", "throng", "tt1", "tt3", "worm", "weed", "ttt3", "w46", "herd[0]",
                              "affirm[0]", "affirm[3]", "affirm[4]", "affirm[5]", "affirm[6]"})
            EXPECT_EQ(l.h.get(std::string(n) + ".size"), full) << n;
        for (const char* n : {"netc[0]", "netc[1]", "netc[2]", "affirm[1]", "affirm[2]"})
            EXPECT_EQ(l.h.get(std::string(n) + ".size"), small) << n;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(l.h.get("netc[" + std::to_string(k) + "].text"), std::string(c.network) + c.blank + std::to_string(k + 1));
    }
}

// No panel pauses anything here; the log is always empty; the legend and help return here by name.
TEST(SubnetFlow, ProtocolHandlersWithoutPause) {
    Lesson l;
    l.first_pass(254, 0);
    EXPECT_EQ(l.h.get("standstill.sprite"), "halt_halted");
    struct Panel {
        const char* open;
        const char* panel;
        const char* close;
        bool banner;
    };
    for (auto p : {Panel{"log", "all_the_way", "closeL", true}, Panel{"other", "comprehensive", "evacuate", true},
                   Panel{"explain", "conduct", "consign", false}}) {
        SCOPED_TRACE(p.open);
        ASSERT_TRUE(l.h.click(p.open));
        EXPECT_EQ(l.h.get(std::string(p.panel) + ".visible"), "true");
        EXPECT_EQ(l.banner(), p.banner);
        ASSERT_TRUE(l.h.click(p.close));
        EXPECT_EQ(l.h.get(std::string(p.panel) + ".visible"), "false");
        EXPECT_FALSE(l.banner());
    }
    ASSERT_TRUE(l.h.click("log"));
    EXPECT_EQ(l.h.get("chronicle.text"), "");
    l.h.click("closeL");
    ASSERT_TRUE(l.h.click("other"));
    EXPECT_EQ(l.h.get("option.value"), "8");
    l.h.click("evacuate");

    // None of the panels above halted the step the result view switched on.
    l.h.click("standstill");
    EXPECT_EQ(l.h.get("standstill.sprite"), "halt_halted");
    l.h.click("standstill");
    EXPECT_EQ(l.h.get("standstill.sprite"), "halt_running");

    // The legend comes back to a fresh lesson: the first global setting again.
    l.h.click("legend");
    EXPECT_EQ(l.h.field("predecessor"), "ip");
    ASSERT_EQ(l.h.scene(), "tangible");
    ASSERT_TRUE(l.h.call("Obvious"));
    ASSERT_EQ(l.h.scene(), "ip");
    EXPECT_EQ(l.h.field("mold"), "0");
    EXPECT_EQ(l.h.get("forgive.visible"), "true");
}

TEST(SubnetFlow, AFailingExecuteIsLoggedAndTheLessonGoesOn) {
    Lesson l;
    l.h.expect_faults = true;
    dynamic_cast<plat::Label&>(*l.h.runtime().root()->find("tt3")).set_text("");
    l.h.click("forgive");
    EXPECT_TRUE(l.h.logged("mortgage"));
    EXPECT_EQ(l.h.field("mold"), "0");
    l.h.select("sub", iptest::mask_index(252));
    l.h.click("forgive");
    EXPECT_EQ(l.h.field("mold"), "2");
}

// The scene list launches the lesson in every screen class.
TEST(SubnetFlow, LaunchedFromTheTitleInEveryClass) {
    struct Size {
        int w, h;
        const char* name;
    };
    for (auto s : {Size{2160, 1080, "ip"}, Size{1440, 1080, "ipT"}, Size{1920, 1080, "ipO"}}) {
        SCOPED_TRACE(s.name);
        test::Harness h(sized(s.w, s.h));
        h.boot();
        h.click("affirm");
        ASSERT_TRUE(h.select("option", 8));
        h.click("act_up");
        ASSERT_EQ(h.scene(), s.name);
        h.click("consign");
        ASSERT_TRUE(h.click("forgive"));
        ASSERT_TRUE(h.click("forgive"));
        EXPECT_EQ(h.get("demonstrate.visible"), "false");
        EXPECT_EQ(h.get("subject.text"), "Subnet Mask for global IP:255.255.255.254\\nSubnet Mask for private IP:255.255.255.0");
    }
}

}  // namespace
