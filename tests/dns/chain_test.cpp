/*
 * Checks the DNS lesson as one step of a longer chain that a web, mail or file lesson has put
 * together. ChainStage boots a harness, has Additions build the chain, sets prior::germ to the DNS
 * step's index and loads that scene; closing the explanation with consign then starts the run. The
 * chain lives in static members of core::prior (whole, curio, germ, resume), so it has to be built
 * before the scene is loaded. At the end of the step, chain_next moves germ on by one and opens
 * the next scene, while going back at the start of a step lowers it.
 */
#include <gtest/gtest.h>

#include "tests/dns/dns_fixture.h"
#include "tests/support/chain.h"

using core::prior;
using namespace dnstest;

namespace {

// Colours are compared as the text the harness returns, red, green, blue and alpha, so the digits
// must match exactly.
const char* kGreen = "0,1,0,1";
const char* kYellow = "1,0.92156863,0.015686275,1";
const char* kMagenta = "1,0,1,1";
const char* kWhite = "1,1,1,1";

// A scene chain as the main lesson's Execute leaves it, with the DNS step loaded.
struct ChainStage {
    test::Harness h;
    test::Additions additions;
    // The order matters: the chain is built after the boot, germ is set next, and load reads the
    // scene name at that index. With a LAN step in front the DNS step is entry 1, otherwise entry
    // 0; at() throws if the chain is too short.
    ChainStage(int agenda, int theme, int level, bool with_lan, const std::string& locale = "en_US.UTF-8")
        : h(screen(2160, 1080, locale)) {
        h.boot();
        additions.build(agenda, theme, level, with_lan, true);
        prior::germ = with_lan ? 1 : 0;
        h.load(prior::whole.at(static_cast<size_t>(prior::germ)));
    }
    // The current scene is looked up on each call, so no reference goes stale after a reload. The
    // cast throws std::bad_cast once the chain has moved on to a scene of another type.
    dns::Dns& s() { return dynamic_cast<dns::Dns&>(*h.runtime().scene()); }
    std::string text(const std::string& l) { return s().get<plat::Label>(l).text(); }
    // The cap keeps a run that never ends from hanging the test; the longest run checked in these
    // cases stops at 4801.
    void run_to_end() {
        for (int i = 0; i < 6000 && s().enabled; ++i) h.frames(1);
    }
    // The log text is read while its panel is open, and the panel is closed again so that the
    // caller can go on clicking.
    std::string log() {
        h.click("log");
        std::string t = text("chronicle");
        h.click("closeL");
        return t;
    }
};

}  // namespace

// Each calling lesson and contents resolves its own fixed host with fixed addresses.
TEST(DnsChain, EachLessonResolvesItsHost) {
    // setting() reads from the platform that core::prior holds, so a harness has to exist before
    // the table below can be filled.
    test::Harness settings_reader(screen());
    const std::string web = setting("web_host"), file = setting("file_host");
    struct Case {
        int agenda, theme;
        std::string url;
        // This is the option index in the scheme list, in the order of the Scheme enum: https is
        // 1, SMTP is 4 and IMAP is 6.
        int scheme;
        const char* lane;
        std::string domain;
        const char* ad1;
        const char* owner;
        const char* opp2;
        // Set to 1 for the two mail rows that look up the SMTP host. Those start at tick 400, and
        // their router and DNS label differ from the other rows.
        int pastor;
    } cases[] = {
        {1, 0, "http://" + web, 0, "0|3|5", file, "198.51.100.113", "Mr. A's PC", kYellow, 0},
        {1, 1, "https://" + web, 1, "0|3|5", file, "198.51.100.113", "Mr. A's PC", kYellow, 0},
        {2, 0, setting("smtp_recv_host"), 4, "0|1", setting("mail_domain"), "40.120.1.49", "Mr. A's PC", kYellow, 1},
        {2, 1, setting("smtp_recv_host"), 4, "0|1", setting("mail_domain"), "40.120.1.49", "Mr. A's PC", kYellow, 1},
        {2, 2, "http://" + web, 0, "0|3|5", file, "198.51.100.113", "Mr. A's PC", kYellow, 0},
        {2, 3, setting("pop_host"), 5, "0|1", setting("mail_domain"), "40.120.1.49", "Mr. B's PC", kMagenta, 0},
        {2, 4, setting("imap_host"), 6, "0|1", setting("mail_domain"), "40.120.1.49", "Mr. B's PC", kMagenta, 0},
        {2, 5, "http://" + web, 0, "0|3|5", file, "198.51.100.113", "Mr. B's PC", kYellow, 0},
        {3, 0, "ftp://" + file, 2, "0|3|5", file, "198.51.100.113", "Mr. A's PC", kYellow, 0},
        {3, 3, "ftp://" + file, 2, "0|3|5", file, "198.51.100.113", "Mr. A's PC", kYellow, 0},
        {3, 4, "scp://" + file, 3, "0|3|5", file, "198.51.100.113", "Mr. A's PC", kYellow, 0},
    };
    // Each row is run with and without a LAN step in front, since the resolved host and its
    // addresses must not depend on the step's place in the chain.
    for (bool with_lan : {false, true})
        for (auto& c : cases) {
            SCOPED_TRACE(c.url + (with_lan ? " after LAN" : ""));
            ChainStage st(c.agenda, c.theme, 2, with_lan);
            auto& h = st.h;
            ASSERT_EQ(h.scene(), "dns");
            EXPECT_EQ(h.field("urlAll"), c.url);
            EXPECT_EQ(h.get("federal.text"), c.url);
            EXPECT_EQ(h.get("outfit[0].value"), std::to_string(c.scheme));
            EXPECT_EQ(h.field("lane"), c.lane);
            EXPECT_EQ(h.field("domain"), c.domain);
            EXPECT_EQ(h.field("ad1"), c.ad1);
            const std::string ad2 = std::string(c.ad1) == "40.120.1.49" ? "40.120.1.50" : "198.51.100.114";
            EXPECT_EQ(h.field("ad2"), ad2);
            EXPECT_EQ(h.get("dewip0.text"), c.ad1);
            EXPECT_EQ(h.get("dewip2.text"), ad2);
            EXPECT_EQ(h.field("pastor"), std::to_string(c.pastor));
            EXPECT_EQ(h.get("abreast.text"), c.owner);
            EXPECT_EQ(h.get("abreast0.visible"), "true");
            EXPECT_EQ(h.get("dew1.visible"), "false");
            EXPECT_EQ(h.get("pc.color"), kGreen);
            EXPECT_EQ(h.get("opp2.color"), c.opp2);
            EXPECT_EQ(h.get("rou.color"), c.pastor ? kMagenta : kWhite);
            EXPECT_EQ(h.get("dewdns.text"), c.pastor ? "ISP DNS server" : "ISP DNS server, router");
            EXPECT_EQ(h.get("demonstrate.visible"), "false");
            EXPECT_EQ(h.get("drop_in.visible"), "false");
            EXPECT_EQ(h.get("serial[2].text"), "ISP");
            EXPECT_EQ(h.get("serial[1].text"), "destination");
            EXPECT_EQ(h.get("serial[3].text"), "source");
            // The mail lesson shows the colour note in a different label from the web and file
            // lessons, and it alone uses the third legend square.
            EXPECT_EQ(h.get(c.agenda == 2 ? "serial[0].text" : "serial00.text"), "*Same color means same device.");
            EXPECT_EQ(h.get("depict[2].active"), c.agenda == 2 ? "true" : "false");
            EXPECT_EQ(h.field("first"), "false");
            // Nothing runs before the explanation closes.
            h.frames(10);
            // The ten frames must leave t at its starting value, which is 400 when the SMTP host
            // is looked up and 0 otherwise.
            EXPECT_EQ(h.field("t"), c.pastor ? "400" : "0");
            EXPECT_EQ(h.field("enabled"), "false");
        }
}

// Closing the explanation starts the run every time, also after a halt, but not after the run's end.
TEST(DnsChain, TheExplanationStartsTheRun) {
    ChainStage st(1, 1, 1, true);
    auto& h = st.h;
    h.click("consign");
    EXPECT_EQ(h.field("enabled"), "true");
    EXPECT_EQ(h.get("standstill.sprite"), "halt_running");
    h.frames(100);
    // The run is halted by hand first, so the explanation closed below has to start it again and
    // not merely leave it running.
    h.click("standstill");
    h.click("wary");
    h.click("consign");
    EXPECT_EQ(h.field("enabled"), "true");
    st.run_to_end();
    // The counter stops one past the last tick, 4800.
    EXPECT_EQ(h.field("t"), "4801");
    EXPECT_EQ(h.get("by_way_of.visible"), "true");
    EXPECT_EQ(h.get("standstill.visible"), "false");
    // Opening and closing the explanation once more must leave the finished run, its counter and
    // the chain panel as they are.
    h.click("wary");
    h.click("consign");
    EXPECT_EQ(h.field("enabled"), "false");
    EXPECT_EQ(h.field("t"), "4801");
    EXPECT_EQ(h.get("by_way_of.visible"), "true");
}

// The DNS step of a mail chain that sends with SMTP starts at the root query and hands over at 3600.
TEST(DnsChain, SmtpVariantRunsToItsHandOver) {
    ChainStage st(2, 0, 1, false);
    auto& h = st.h;
    const std::string mail = setting("mail_domain"), smtp = setting("smtp_recv_host");
    EXPECT_EQ(h.get("target0.text"), "About: ");
    // These are the ticks at which the chapters start: the first at 400, the second at 2200, where
    // the chapter number turns to 2.
    EXPECT_EQ(h.field("ssc"), "400|2200");
    h.click("consign");
    // Runs up to and including the given tick, so t stands at tick + 1 afterwards: until(400)
    // returns with 401. It also stops when the run ends, which keeps the loop finite.
    auto until = [&](int tick) {
        while (st.s().t <= tick && st.s().enabled) h.frames(1);
    };
    until(400);
    EXPECT_EQ(st.text("thus"), "Asks DNS root server.");
    until(2200);
    EXPECT_EQ(h.get("sc.text"), "2");
    EXPECT_EQ(st.text("thus"), "Asks about SMTP server and its IP address.");
    EXPECT_EQ(st.text("ipG"), "@" + mail);
    until(2600);
    // The address is split over two labels. Here "smtp.mail." and the mail domain make up the host
    // name, and later "40.120." and "1.50" make up its IP address.
    EXPECT_EQ(st.text("target0"), "About: smtp.mail.");
    EXPECT_EQ(st.text("target1"), mail);
    EXPECT_EQ(st.text("thus"), "Tells the sub domain '" + smtp + "' and its IP address. '40.120.1.50'");
    until(3400);
    EXPECT_EQ(st.text("target0"), "About: 40.120.");
    EXPECT_EQ(st.text("target1"), "1.50");
    EXPECT_EQ(st.text("thus"), "Got IP address of the target server.");
    st.run_to_end();
    EXPECT_EQ(h.field("t"), "3601");
    EXPECT_EQ(h.get("by_way_of.visible"), "true");
    EXPECT_EQ(h.get("thereby.visible"), "false");
    // The heading with the host name has no number; the nine entries after it count from 1. The
    // first speaker is the ISP, not the PC, because this variant starts at the root query.
    EXPECT_EQ(st.log(),
              "(" + smtp + ")\nConverts the destination to global IP address.\n\n"
              "1.ISP : Asks DNS root server.\n\n"
              "2.Root : I know only gTLD ' .com ' server address.Ask it.\n\n"
              "3.ISP : Asks gTLD ' .com ' server.\n\n"
              "4.gTLD(.com) : Converts the domain to global IP address. '" + mail + " → 40.120.1.49'\n\n"
              "5.ISP : Got IP address of the domain.\n\n"
              "6.ISP : Asks about SMTP server and its IP address.\n\n"
              "7." + mail + " : Tells the sub domain '" + smtp + "' and its IP address. '40.120.1.50'\n\n"
              "8." + mail + " : Returns the IP address.\n\n"
              "9.ISP : Got IP address of the target server.\n\n");
}

// The PC is "PC A" in a chain step, "PC B" before a lesson that receives mail.
TEST(DnsChain, ThePcSpeaksAsTheChainsPc) {
    for (auto [theme, pc] : {std::pair{2, "PC A"}, {3, "PC B"}, {5, "PC B"}}) {
        ChainStage st(2, theme, 2, false);
        st.h.click("consign");
        st.h.frames(10);
        // The two line breaks and the "1." tie the match to the first numbered entry, so the PC's
        // name turning up in a later line does not count.
        EXPECT_NE(st.log().find("\n\n1." + std::string(pc) + " : Asks ISP DNS server about"), std::string::npos) << pc;
    }
}

// The chain panel lists the steps in the language's numbering and marks the step after this one.
TEST(DnsChain, ChainPanelLinesAndMarker) {
    struct Case {
        int agenda, theme;
        bool with_lan;
        const char* locale;
        // The index of the row the marker must stand beside. A web chain without LAN has DNS in
        // row 0 and the marker at 1; with LAN it moves to 2. Mail themes 0 and 1 with LAN expect
        // 3.
        int marker;
    } cases[] = {
        {1, 1, true, "en_US.UTF-8", 2},  {1, 0, false, "en_US.UTF-8", 1}, {2, 0, true, "en_US.UTF-8", 3},
        {2, 1, true, "en_US.UTF-8", 3},  {2, 2, true, "en_US.UTF-8", 2},  {2, 5, true, "ja_JP.UTF-8", 2},
        {3, 4, true, "ja_JP.UTF-8", 2},  {3, 0, false, "ja_JP.UTF-8", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.agenda) + "/" + std::to_string(c.theme) + " " + c.locale);
        ChainStage st(c.agenda, c.theme, 1, c.with_lan, c.locale);
        auto& h = st.h;
        h.click("consign");
        // The first click goes on to the second chapter, which is the last one here.
        h.click("leave_out");
        h.click("leave_out");  // the last chapter of a chain step: the chain panel, the halt button kept
        EXPECT_EQ(h.field("enabled"), "false");
        EXPECT_EQ(h.get("by_way_of.visible"), "true");
        EXPECT_EQ(h.get("standstill.visible"), "true");
        // Japanese numbers its rows as "1." with no space before the name; English has "1. ".
        const std::string sep = std::string(c.locale).rfind("ja", 0) == 0 ? "." : ". ";
        // The panel has six rows. Those beyond the chain's length must be empty, so nothing of a
        // longer chain stays on show.
        for (int i = 0; i < 6; ++i) {
            std::string line = i < static_cast<int>(prior::curio.size())
                                   ? std::to_string(i + 1) + sep + prior::curio[static_cast<size_t>(i)]
                                   : "";
            EXPECT_EQ(h.get("vj[" + std::to_string(i) + "].text"), line) << i;
        }
        EXPECT_EQ(h.get("vj00.text"), prior::resume);
        // The marker is compared by height alone, with the row it belongs to.
        EXPECT_EQ(h.get("nowadays.y"), h.get("vj[" + std::to_string(c.marker) + "].y"));
        EXPECT_EQ(h.get("nowadays.z"), "0");
        EXPECT_EQ(h.get("depict[0].color"), kGreen);
        // This yellow comes back with fewer digits than kYellow, so the constant would not match
        // as text.
        EXPECT_EQ(h.get("depict[1].color"), "1,0.9215686,0.0156863,1");
        EXPECT_EQ(h.get("depict[2].color"), kMagenta);
        // The button goes on with the chain.
        const int germ = prior::germ;
        // The index is copied above because this click raises prior::germ.
        h.click("chain_next");
        EXPECT_EQ(h.field("germ"), std::to_string(germ + 1));
        const std::string next = prior::whole.at(static_cast<size_t>(germ + 1));
        // The next scene may not exist in this build. In that case the request is logged and the
        // DNS scene stays; either outcome passes.
        EXPECT_TRUE(h.scene() == next || h.logged("scene " + next + " does not exist; dns stays")) << next;
    }
}

// At the start of a later step, chapter back and restart return to the previous step; in the first step
// they play the run again.
TEST(DnsChain, BackAndRestartAtTheStartOfAStep) {
    for (const char* button : {"recede", "all_back"}) {
        SCOPED_TRACE(button);
        {
            // With a LAN step in front, 30 ticks still count as the start, so either button goes
            // back to entry 0.
            ChainStage st(3, 0, 1, true);
            st.h.click("consign");
            st.h.frames(30);
            st.h.click(button);
            EXPECT_EQ(st.h.field("germ"), "0");
            EXPECT_EQ(st.h.scene(), "lan");
        }
        {
            // The DNS step is entry 0 here and has nothing before it, so both buttons set t to 0
            // and leave the run going.
            ChainStage st(3, 0, 1, false);
            st.h.click("consign");
            st.h.frames(30);
            st.h.click(button);
            EXPECT_EQ(st.h.scene(), "dns");
            EXPECT_EQ(st.h.field("t"), "0");
            EXPECT_EQ(st.h.field("enabled"), "true");
        }
        {
            // The mail step starts at 400: restart's window reaches to 450, chapter back's opens at a jump.
            ChainStage st(2, 1, 1, true);
            st.h.click("consign");
            st.h.frames(30);
            st.h.click(button);
            // Thirty frames from 400 give t = 430. That is inside restart's limit of 450, so
            // restart leaves for the LAN step, while chapter back, without a jump before it, stays
            // in this scene.
            EXPECT_EQ(st.h.scene(), std::string(button) == "all_back" ? "lan" : "dns");
        }
    }
    ChainStage st(1, 1, 2, true);
    st.h.click("consign");
    // At tick 200 the start of the step is past, so restart plays this step again although a LAN
    // step comes before it.
    st.h.frames(200);
    st.h.click("all_back");
    EXPECT_EQ(st.h.scene(), "dns");
    EXPECT_EQ(st.h.field("t"), "0");
    st.h.click("leave_out");
    st.h.frames(10);
    // This first press leaves the later chapter for chapter 1, and that jump opens the window the
    // second press needs.
    st.h.click("recede");
    st.h.frames(10);
    st.h.click("recede");  // chapter 1 within 50 ticks of the jump: the previous step
    EXPECT_EQ(st.h.scene(), "lan");
}

// A chain whose host names are badly shaped still runs: the label that cannot resolve is logged.
TEST(DnsChain, BadlyShapedHostIsASettingsError) {
    test::Harness h(screen());
    h.boot();
    // The setting is changed before the chain is built and the scene loaded, so that both work
    // with the bad name.
    h.platform().settings["smtp_recv_host"] = "smtp.mail.ab.com";
    test::Additions additions;
    additions.build(2, 0, 1, false, true);
    h.load("dns");
    // The lane is the same as for a well-formed mail host, so the faulty label does not change the
    // route.
    EXPECT_EQ(h.field("lane"), "0|1");
    EXPECT_TRUE(h.logged("settings error: the host name smtp.mail.ab.com does not resolve at label 'ab'"));
    h.click("consign");
    // The loop is bounded, so a run stuck on the bad label fails at the check below and does not
    // hang.
    for (int i = 0; i < 4000 && h.field("enabled") == "true"; ++i) h.frames(1);
    EXPECT_EQ(h.get("by_way_of.visible"), "true");
}

// A chain from the LAN step runs through the DNS step and hands over to the next LAN step.
TEST(DnsChain, LanThenDnsRunsThrough) {
    test::Harness h(screen());
    h.boot();
    test::Additions additions;
    additions.build(1, 1, 1, true, true);
    h.load(prior::whole.at(0));
    ASSERT_EQ(h.scene(), "lan");
    h.click("progress");
    // The LAN step reports its end through the terminal field. The loop waits for that with a cap,
    // and the next press of progress comes only afterwards.
    for (int i = 0; i < 20000 && h.field("terminal") != "true"; ++i) h.frames(1);
    h.click("progress");
    h.click("chain_next");
    ASSERT_EQ(h.scene(), "dns");
    // The chain starts at entry 0, so the first hand-over gives 1 and the second, to another LAN
    // step, gives 2.
    EXPECT_EQ(h.field("germ"), "1");
    h.click("consign");
    for (int i = 0; i < 6000 && h.field("enabled") == "true"; ++i) h.frames(1);
    EXPECT_EQ(h.field("t"), "4801");
    EXPECT_EQ(h.get("by_way_of.visible"), "true");
    h.click("chain_next");
    EXPECT_EQ(h.scene(), "lan");
    EXPECT_EQ(h.field("germ"), "2");
}

// The legend squares stand where the web or file-transfer lesson left its own, or at the layout's places
// before it has left any.
TEST(DnsChain, LegendSquaresFollowTheMainLesson) {
    for (bool stored : {false, true}) {
        test::Harness h(screen());
        h.boot();
        test::Additions additions;
        additions.build(3, 0, 1, false, true);
        // One place is stored per square and the index decides: depict[1] must take the second
        // entry, x = 500, not the first, x = 300.
        if (stored) prior::denote = {plat::Vec3{300, 200, 0}, plat::Vec3{500, 200, 0}};
        h.load("dns");
        auto& d = dynamic_cast<dns::Dns&>(*h.runtime().scene());
        const plat::Vec3 at = d.obj("depict[1]").pos;
        if (stored) EXPECT_EQ(at, (plat::Vec3{500, 200, 0}));
        else EXPECT_NE(at, (plat::Vec3{}));
        // An object can be active itself and still not be visible while the panel holding it is
        // closed; the two checks tell these apart.
        EXPECT_EQ(h.get("serial00.visible"), "false");  // the panel is still closed
        EXPECT_EQ(h.get("serial00.active"), "true");
    }
}
