/*
 * Checks how a chosen lesson and its added LAN and DNS scenes become a chain, and the small shared
 * operations around it. The state lives in variables of core::prior, so tests write inputs such as
 * microbe, agenda or itch there directly, call an operation, and read results back from the same
 * place. A harness is booted first, and build then fills the scene list, the text lines, the
 * suffix and the additions code together. The last test drives the real panels instead, and looks
 * at the running lesson behind them.
 */
#include <gtest/gtest.h>

#include "core/lesson.h"
#include "core/prior.h"
#include "tests/support/chain.h"
#include "tests/support/harness.h"

using core::prior;

namespace {

// Scene names are expected bare at this size, as in the first test's lists.
test::Options plain_class() {
    test::Options o;
    o.width = 2160;
    o.height = 1080;
    return o;
}

// The Additions base is constructed before h exists and destroyed after it, so only the
// constructor body, which boots the harness, can count on both.
struct Chain : test::Additions {
    test::Harness h{plain_class()};
    Chain() { h.boot(); }
};

}  // namespace

TEST(Chain, StopOverBuildsScenesLinesAndSuffix) {
    Chain c;
    struct Case {
        const char* what;
        int agenda, theme, level;
        bool lan, dns;
        std::vector<std::string> whole, curio;
        const char* resume;
        int microbe;
    };
    std::string web10 = prior::u10, web6 = prior::u6;
    // The last number codes the additions: 1 for DNS, 2 for LAN, 3 for both. With both, LAN comes
    // twice, before and after DNS, and the lesson's own scene closes the list. Scenes and lines
    // need not pair up: mail 3 at level 2 has four scenes but three lines.
    const Case cases[] = {
        {"no additions", 1, 0, 1, false, false, {"at_large"}, {prior::u10}, "", 0},
        {"web level 2, both", 1, 0, 2, true, true, {"lan", "dns", "lan", "at_large"},
         {prior::u4, prior::u2, prior::u5, prior::u6}, "+LAN,DNS", 3},
        {"mail 0 level 1, both", 2, 0, 1, true, true, {"lan", "dns", "lan", "letter"},
         {prior::u04, prior::uj01 + prior::uj1, prior::uj2, prior::uj3,
          "Concise explanation of the communication between PC and SMTP server and ISP SMTP server from the beginning."},
         "+LAN,DNS", 3},
        {"mail 3 level 2, both", 2, 3, 2, true, true, {"lan", "dns", "lan", "letter"},
         {prior::u4, prior::uj01 + prior::uj1,
          "Detail explanation of the communication between PC and POP server from the beginning."},
         "+LAN,DNS", 3},
        {"file 4, DNS only", 3, 4, 1, false, true, {"dns", "ftp"},
         {prior::u2, "Concise explanation of the communication between PC and File server from the beginning."},
         "+DNS", 1},
        {"webmail keeps web server", 2, 5, 1, true, false, {"lan", "letter"}, {prior::u05, prior::u10}, "+LAN", 2},
        {"mail 1, DNS only", 2, 1, 2, false, true, {"dns", "letter"},
         {prior::uj2, "Detail explanation of the communication between PC and SMTP server and ISP SMTP server from the beginning."},
         "+DNS", 1},
    };
    // One Chain serves all rows, so build has to replace the lists of the row before; a leftover
    // scene or line would break the whole-list comparison.
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        c.build(k.agenda, k.theme, k.level, k.lan, k.dns);
        EXPECT_EQ(prior::whole, k.whole);
        EXPECT_EQ(prior::curio, k.curio);
        EXPECT_EQ(prior::resume, k.resume);
        EXPECT_EQ(prior::microbe, k.microbe);
        EXPECT_EQ(prior::germ, 0);
    }
    // The speed of the panel is stored even with no additions.
    c.speed.set_value_silent(0);
    // Position 0 of the speed list stands for 30, the number expected under the stored key.
    c.build(1, 0, 1, false, false);
    EXPECT_EQ(c.h.pref("knot"), 30);
}

TEST(Chain, SceneNamesCarryTheClassSuffix) {
    Chain c;
    // Set before build, which puts the suffix on each name as it makes the list, the repeated LAN
    // scene included.
    prior::itch = "T";
    c.build(1, 0, 1, true, true);
    EXPECT_EQ(prior::whole, (std::vector<std::string>{"lanT", "dnsT", "lanT", "at_largeT"}));
}

TEST(Chain, LiabilityMeteorBriefing) {
    Chain c;
    struct Case {
        int microbe, level;
        const char* liability;
        bool lan_on, dns_on;
    };
    // Liability lists what the additions leave unshown. LAN takes away DHCP and NAT, DNS takes
    // away DNS, and level 2 takes away the TCP connection. So code 2 at level 1 leaves "DNS, TCP
    // connection", and code 3 at level 2 leaves nothing.
    const Case cases[] = {
        {2, 1, "DNS, TCP connection", true, false},
        {3, 1, "TCP connection", true, true},
        {3, 2, "", true, true},
        {0, 2, "DHCP, NAT, DNS", false, false},
        {1, 1, "DHCP, NAT, TCP connection", false, true},
    };
    for (auto& k : cases) {
        prior::microbe = k.microbe;
        prior::level = k.level;
        EXPECT_EQ(prior::Liability(), k.liability);
        // Works the opposite way to build: the code is the input and the two toggles are set from
        // it, 2 giving LAN on and DNS off.
        prior::Meteor(c.lan, c.dns);
        EXPECT_EQ(c.lan.on(), k.lan_on);
        EXPECT_EQ(c.dns.on(), k.dns_on);
    }
    prior::microbe = 3;
    EXPECT_EQ(prior::Briefing(),
              "Previous scene, DHCP and DNS is used before that. NAT is used every communication after this.");
    prior::microbe = 1;
    EXPECT_EQ(prior::Briefing(), "Previous scene, DNS is used before that.");
    prior::microbe = 0;
    EXPECT_EQ(prior::Briefing(), "");
}

TEST(Chain, WordReplacementLowersUnicodeAndSkipsAnEmptyWord) {
    EXPECT_EQ(core::lower_utf8("Веб-Сервер ÉCOLE Straße"), "веб-сервер école straße");
    // An empty search word matches at every position without advancing, so a plain
    // find-and-replace loop would never end; the text must come back unchanged.
    EXPECT_EQ(core::replace_all("abc", "", "x"), "abc");
    EXPECT_EQ(core::replace_all("a web server, a web server", "web server", "POP server"),
              "a POP server, a POP server");
    Chain c;
    prior::uc10 = "";  // a language without the site word must not loop or insert anywhere
    c.build(3, 0, 1, true, false);
    EXPECT_EQ(prior::curio.back(),
              "Concise explanation of the communication between PC and FTP server from the beginning.");
}

// In every language the mail and file-transfer chains' level line names the server of the lesson, in the
// language's words, where the web lesson's names the web server.
TEST(Chain, TheLevelLineNamesTheLessonsServerInEveryLanguage) {
    struct Case {
        int agenda, theme;
        // Points at the shared word itself, so the comparison reads it in the language loaded for
        // the current locale.
        const std::string* server;
    };
    for (const char* locale : {"en_US.UTF-8", "es_ES.UTF-8", "zh_CN.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8", "de_DE.UTF-8",
                               "fr_FR.UTF-8", "pt_BR.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8", "ar_EG.UTF-8"}) {
        SCOPED_TRACE(locale);
        test::Options o = plain_class();
        o.locale = locale;
        test::Harness h(o);
        h.boot();
        test::Additions a;
        for (const Case& k : {Case{3, 0, &prior::uc9_ftp}, Case{3, 4, &prior::uc9_file}, Case{2, 3, &prior::uc9_pop},
                              Case{2, 4, &prior::uc9_imap}}) {
            a.build(k.agenda, k.theme, 1, false, true);
            const std::string& line = prior::curio.back();
            EXPECT_NE(line.find(*k.server), std::string::npos) << line;
            EXPECT_EQ(line.find(prior::uc8), std::string::npos) << line;
            // The search is exact on bytes, so the lowered form needs its own check. An empty web
            // server word would be found at position 0 and fail here too.
            EXPECT_EQ(line.find(core::lower_utf8(prior::uc8)), std::string::npos) << line;
        }
    }
}

TEST(SharedOperations, SmallOperations) {
    test::Harness h;
    h.boot();
    prior::remit = 35;
    plat::Label l("x");
    prior::Widespread(l, 0.85f);
    // 35 × 0.85 is 29.75, so the size is cut down to 29, not rounded to 30.
    EXPECT_EQ(l.font_size(), 29);
    plat::Image im("i");
    // The same image goes through all the calls, each starting from the state the last one left.
    // The expected state changes at 26, 51 and 76, 25 counts apart; 30 lies between and still
    // finds it off.
    prior::Flash(26, im);
    EXPECT_FALSE(im.active);
    prior::Flash(30, im);
    EXPECT_FALSE(im.active);
    prior::Flash(51, im);
    EXPECT_TRUE(im.active);
    prior::Flash(76, im);
    EXPECT_FALSE(im.active);
    prior::Flash(-24, im);  // a negative count never switches
    EXPECT_FALSE(im.active);
    // The bytes E3 80 80 are the wide ideographic space, U+3000. It goes along with plain spaces,
    // inside the name as well as at its ends.
    EXPECT_EQ(prior::SpaceCut(" \xE3\x80\x80 www. exa\xE3\x80\x80mple .com  \xE3\x80\x80"), "www.example.com");
    // Letters, digits, dots and hyphens pass; an empty name, a space of either width, an
    // underscore or an accented letter does not.
    for (const char* bad : {"", "a b", "a_b", "caf\xC3\xA9", "x\xE3\x80\x80y"}) EXPECT_FALSE(prior::Decision(bad)) << bad;
    EXPECT_TRUE(prior::Decision("www.Example-1.com"));
    EXPECT_EQ(prior::Ran(1), 0);
    std::vector<plat::Image*> set{&im};
    const std::pair<int, plat::Color> tints[] = {{1, prior::pink}, {2, {0, 1, 1, 1}}, {3, {0, 1, 0, 1}},
                                                 {4, prior::dim},  {5, {1, 0, 0, 1}}, {9, prior::whi}};
    for (auto& [code, colour] : tints) {
        prior::Dtint(static_cast<uint8_t>(code), set);
        EXPECT_EQ(im.color, colour) << code;
    }
    // Agenda 14 yields the bare suffix, while 7 yields a scene name with the suffix attached.
    prior::agenda = 14;
    prior::itch = "O";
    EXPECT_EQ(prior::AgCon(), "O");
    prior::agenda = 7;
    EXPECT_EQ(prior::AgCon(), "lanO");
}

TEST(SharedOperations, SpeedListsFollowTheFrameRate) {
    test::Harness h;
    h.boot();
    plat::Dropdown d("velocity");
    prior::frate = 60;
    prior::Heredity(d, 0);
    EXPECT_EQ(d.options(), prior::prize2);
    EXPECT_EQ(d.value(), 2);
    prior::frate = 50;  // not a rate of the list: the position stays
    prior::Heredity(d, 1);
    EXPECT_EQ(d.value(), 2);
    d.set_value_silent(0);
    // Heredity goes from rate to list position, Tilt from position to rate. Position 0 must reach
    // three places: the shared rate, the stored preference and the platform's target.
    prior::Tilt(d);
    EXPECT_EQ(prior::frate, 30);
    EXPECT_EQ(h.pref("knot"), 30);
    EXPECT_EQ(h.platform().screen.target_fps, 30);
}

TEST(StartUp, StoredKnotOfZeroReadsAsNormal) {
    test::Harness h;
    // Stored ahead of boot, since the rate is checked straight after it: 0 must give 45 rather
    // than a rate of zero.
    h.platform().prefs->set("knot", 0);
    h.boot();
    EXPECT_EQ(h.field("frate"), "45");
}

TEST(Chain, LowerCaseKeepsLettersThatAreAlreadyLower) {
    EXPECT_EQ(core::lower_utf8("\xC4\xB0"), "i");                  // İ
    // From U+04C1 to U+04CE the capital has the odd code and its small letter the next even one,
    // the reverse of the ranges around it, so a single parity rule would alter ӂ. Ӏ, U+04C0,
    // stands apart and pairs with U+04CF.
    EXPECT_EQ(core::lower_utf8("\xD3\x82\xD3\x81"), "\xD3\x82\xD3\x82");  // ӂ stays, Ӂ lowers
    EXPECT_EQ(core::lower_utf8("\xD3\x80"), "\xD3\x8F");            // Ӏ
}

// While a built chain waits on its panel for the first step, the chapter, restart and halt buttons leave the
// lesson halted behind it: a run started there would play with the ports and stage of an earlier run.
// The file-transfer case first runs an advanced SSH transfer, whose ports no FTP run can use.
TEST(Chain, ChapterRestartAndHaltButtonsWaitForTheChainPanel) {
    struct Case {
        int agenda;
        const char* scene;
        int prior_theme, theme;
    };
    for (auto c : {Case{1, "at_large", 0, 0}, Case{2, "letter", 0, 0}, Case{3, "ftp", 4, 0}}) {
        SCOPED_TRACE(c.scene);
        test::Harness h(plain_class());
        h.launch(c.agenda, c.scene);
        // Serves both the first and the second run: it leaves the conduct panel if that is up,
        // opens the choice panel if it is not, and confirms with whichever of the two buttons is
        // showing.
        auto run_with = [&](int theme, bool lan) {
            if (h.get("conduct.visible") == "true") h.click("consign");
            if (h.get("elect.visible") != "true") h.click("exposure");
            h.select("motif", theme);
            h.select("extent", 1);
            h.toggle("zlan", lan);
            h.toggle("zdns", false);
            h.click(h.get("forgive.visible") == "true" ? "forgive" : "carry_out");
        };
        run_with(c.prior_theme, false);
        // Lets the first run get under way, so that it leaves ports and a stage behind for the
        // second to meet.
        h.frames(400);
        run_with(c.theme, true);
        auto* lesson = dynamic_cast<core::Lesson*>(h.runtime().scene());
        ASSERT_NE(lesson, nullptr);
        ASSERT_EQ(h.get("by_way_of.visible"), "true");
        // The tick must stay at this value through 30 frames after each button, which shows that
        // no run started behind the panel.
        const int tick = lesson->t;
        for (const char* button : {"recede", "leave_out", "all_back", "standstill"}) {
            SCOPED_TRACE(button);
            h.click(button);
            h.frames(30);
            EXPECT_EQ(h.scene(), c.scene);
            EXPECT_EQ(h.get("by_way_of.visible"), "true");
            EXPECT_FALSE(lesson->enabled);
            EXPECT_EQ(lesson->t, tick);
            EXPECT_EQ(prior::germ, 0);
        }
        // Only this button moves the chain on, to the LAN scene that was added in front. The scene
        // changes here, so the lesson pointer must not be used afterwards.
        h.click("chain_next");
        h.frames(1);
        EXPECT_EQ(h.scene(), "lan");
    }
}
