#include <gtest/gtest.h>

#include "tests/dns/dns_fixture.h"

using core::prior;
using namespace dnstest;

namespace {

// The state once the frame of `tick` has been performed.
void after(Stage& st, int tick) { st.until(tick + 1); }

std::string log_of(Stage& st) {
    st.h.click("log");
    std::string text = st.text("chronicle");
    st.h.click("closeL");
    return text;
}

}  // namespace

// The set-up URL's three queries, told at their ticks by their speakers, with the balloon beside each.
TEST(DnsTimeline, SetUpUrlRunsItsThirteenMessagesToTheEnd) {
    Stage st;
    st.execute();
    auto& d = st.s();
    const std::string a1 = st.h.field("ad1"), a2 = st.h.field("ad2"), dom = setting("file_host");
    ASSERT_EQ(st.h.field("incur"), "2400");
    struct Said {
        int tick;
        const plat::Vec3* speaker;
        std::string text;
        int tail;
        float dx, dy;
    } said[] = {
        {5, &d.pcv, "Asks ISP DNS server about the IP address of the target.", 0, 165, 230},
        {400, &d.rouv, "Asks DNS root server.", 0, 0, 320},
        {800, &d.capital, "I know only ccTLD ' .jp ' server address.Ask it.", 0, 0, 320},
        {1200, &d.rouv, "Asks ccTLD ' .jp ' server.", 0, 0, 320},
        {1600, &d.cc1v, "I know only ccSTD ' .co.jp ' server address.Ask it.", 0, 0, 320},
        {2000, &d.rouv, "Asks ccSTD ' .co.jp ' server.", 0, 0, 320},
        {2400, &d.cc11v, "Converts the domain to global IP address. '" + dom + " → " + a1 + "'", 0, 0, 320},
        {2800, &d.rouv, "Got IP address of the domain.", 0, 0, 320},
        {3000, &d.rouv, "Asks about IP address of the target server in the LAN.", 0, 0, 320},
        {3400, &d.oppv, "Tells the target server address. '" + a2 + "'", 1, 300, -200},
        {3800, &d.oppv, "Returns the IP address.", 1, 300, -200},
        {4200, &d.rouv, "Returns the IP address.", 0, 0, 320},
        {4600, &d.pcv, "Got IP address of the target server.", 0, 165, 230},
    };
    int told = 0;
    for (auto& s : said) {
        SCOPED_TRACE(s.tick);
        st.until(s.tick);
        EXPECT_EQ(st.h.field("pile"), std::to_string(told));
        after(st, s.tick);
        EXPECT_EQ(st.text("thus"), s.text);
        EXPECT_EQ(st.h.get("thereby.visible"), "true");
        auto& b = d.obj("thereby");
        EXPECT_FLOAT_EQ(b.pos.x, s.speaker->x + s.dx * prior::toil);
        EXPECT_FLOAT_EQ(b.pos.y, s.speaker->y + s.dy * prior::toil);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(st.h.get("upside[" + std::to_string(i) + "].active"), i == s.tail ? "true" : "false") << i;
        EXPECT_EQ(st.h.field("pile"), std::to_string(++told));
    }
    EXPECT_EQ(st.h.field("piles"), "0|8");
    after(st, 4800);
    EXPECT_EQ(st.h.field("enabled"), "false");
    EXPECT_EQ(st.h.field("t"), "4801");
    EXPECT_EQ(st.h.get("standstill.visible"), "false");
    EXPECT_EQ(st.h.get("thereby.visible"), "false");
    EXPECT_EQ(st.h.get("by_way_of.visible"), "false");
    // The address is shown split after its second octet.
    auto dot = a2.find('.', a2.find('.') + 1);
    EXPECT_EQ(st.text("target0"), "About: " + a2.substr(0, dot + 1));
    EXPECT_EQ(st.text("target1"), a2.substr(dot + 1));

    EXPECT_EQ(log_of(st),
              "(https://www." + dom + ")\nConverts the destination to global IP address.\n\n"
              "1.PC : Asks ISP DNS server about the IP address of the target.\n\n"
              "2.ISP : Asks DNS root server.\n\n"
              "3.Root : I know only ccTLD ' .jp ' server address.Ask it.\n\n"
              "4.ISP : Asks ccTLD ' .jp ' server.\n\n"
              "5.ccTLD(.jp) : I know only ccSTD ' .co.jp ' server address.Ask it.\n\n"
              "6.ISP : Asks ccSTD ' .co.jp ' server.\n\n"
              "7.ccSTD(.co.jp) : Converts the domain to global IP address. '" + dom + " → " + a1 + "'\n\n"
              "8.ISP : Got IP address of the domain.\n\n"
              "9.ISP : Asks about IP address of the target server in the LAN.\n\n"
              "10." + dom + " : Tells the target server address. '" + a2 + "'\n\n"
              "11." + dom + " : Returns the IP address.\n\n"
              "12.ISP : Returns the IP address.\n\n"
              "13.PC : Got IP address of the target server.\n\n");
}

// A two-query run: chapter 2 at 2200, the end at 4000, and each kind of server named in the log.
TEST(DnsTimeline, TwoQueryRunsNameEveryKindOfServer) {
    struct Case {
        int scheme, gtld, sld, country;
        const char* name;
        const char* answering;  // the last server asked, as the log names it
        const char* referral;   // the root's referral to it
        bool three;
    } cases[] = {
        {Https, Com, NoSld, NoCountry, "shop", "gTLD(.com)", "gTLD ' .com '", false},
        {Https, Net, NoSld, NoCountry, "shop", "gTLD(.net)", "gTLD ' .net '", false},
        {Https, NoGtld, NoSld, Jp, "shop", "ccTLD(.jp)", "ccTLD ' .jp '", false},
        {Https, NoGtld, NoSld, De, "shop", "ccTLD(.de)", "ccTLD ' .de '", false},
        {Https, NoGtld, Ne, Jp, "shop", "ccSTD(.ne.jp)", "ccTLD ' .jp '", true},
        {Https, NoGtld, Co, Uk, "shop", "ccSTD(.co.uk)", "ccTLD ' .uk '", true},
        {Https, NoGtld, Or, Fr, "shop", "ccSTD(.or.fr)", "ccTLD ' .fr '", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.answering);
        Stage st;
        st.resolve(c.scheme, c.gtld, c.sld, c.country, c.name);
        const int I = c.three ? 2400 : 1600;
        EXPECT_EQ(st.h.field("ssc"), "0|" + std::to_string(I + 600));
        after(st, I + 600);
        EXPECT_EQ(st.h.get("sc.text"), "2");
        EXPECT_EQ(st.h.field("scar"), "2");
        after(st, I + 2400);
        EXPECT_EQ(st.h.field("enabled"), "false");
        std::string log = log_of(st);
        const int last = c.three ? 7 : 5;
        EXPECT_NE(log.find("3.Root : I know only " + std::string(c.referral) + " server address.Ask it.\n\n"),
                  std::string::npos) << log;
        EXPECT_NE(log.find(std::to_string(last) + "." + c.answering + " : Converts the domain to global IP address. '"),
                  std::string::npos) << log;
        EXPECT_NE(log.find(std::to_string(last + 6) + ".PC : Got IP address of the target server.\n\n"),
                  std::string::npos) << log;
        EXPECT_EQ(log.find(std::to_string(last + 7) + "."), std::string::npos);
    }
}

// What the labels show while the tree is walked and while the destination answers.
TEST(DnsTimeline, LabelsBlinkAndTheQueryLabelRidesEachLeg) {
    Stage st;
    st.execute();
    auto& d = st.s();
    const int I = 2400;
    const std::string url = st.h.field("urlAll"), dom = st.h.field("domain");
    after(st, 100);
    EXPECT_EQ(st.text("ipG"), dom);
    EXPECT_EQ(st.h.get("ipG.color"), "0,0.91,1,1");
    EXPECT_FLOAT_EQ(d.obj("ipG").pos.y, d.sa[4].y);  // on the path on the way to the ISP's server
    after(st, 226);
    EXPECT_EQ(st.h.get("target1.visible"), "false");
    EXPECT_EQ(st.h.get("dewip0.visible"), "true");
    after(st, 251);
    EXPECT_EQ(st.h.get("target1.visible"), "true");
    after(st, I);
    EXPECT_EQ(st.text("ipG"), st.h.field("ad1"));
    after(st, I + 226);
    EXPECT_EQ(st.h.get("dewip0.visible"), "false");
    // Chapter 2 shows both again, and the URI rides 90 units above the path in yellow.
    st.until(I + 600);
    EXPECT_EQ(st.h.get("target1.visible"), "false");
    after(st, I + 600);
    EXPECT_EQ(st.h.get("target1.visible"), "true");
    EXPECT_EQ(st.h.get("dewip0.visible"), "true");
    EXPECT_EQ(st.text("ipG"), url);
    EXPECT_EQ(st.h.get("ipG.color"), "1,0.92156863,0.015686275,1");
    after(st, I + 900);
    EXPECT_EQ(st.h.get("ipG.visible"), "true");
    EXPECT_FLOAT_EQ(d.obj("ipG").pos.y, d.sa[4].y + 90 * prior::toil);
    EXPECT_FLOAT_EQ(d.obj("fumble").pos.y, d.obj("ipG").pos.y);
    after(st, I + 826);
    EXPECT_EQ(st.h.get("target0.visible"), "false");
    after(st, I + 1000);
    EXPECT_EQ(st.h.get("target0.color"), "1,0.92156863,0.015686275,1");
    EXPECT_EQ(st.h.get("target1.color"), "1,0.92156863,0.015686275,1");
    after(st, I + 1226);
    EXPECT_EQ(st.h.get("dewip2.visible"), "false");
    after(st, I + 1400);
    EXPECT_EQ(st.h.get("dewip2.visible"), "true");
    EXPECT_EQ(st.text("ipG"), st.h.field("ad2"));
    // The last blink window ends in its shown phase.
    after(st, I + 2160);
    EXPECT_EQ(st.h.get("target0.visible"), "true");
    EXPECT_EQ(st.h.get("target1.visible"), "true");
}

TEST(DnsLog, EmptyBeforeExecuteHeadingRightAfterAndScrollResetOnce) {
    Stage st;
    st.h.click("consign");
    EXPECT_EQ(log_of(st), "");
    st.h.click("carry_out");
    st.h.click("log");
    EXPECT_EQ(st.text("chronicle"), "(https://" + setting("web_host") + ")\nConverts the destination to global IP address.\n\n");
    EXPECT_EQ(st.h.get("superb.value"), "1");
    EXPECT_EQ(st.h.field("enabled"), "false");
    EXPECT_EQ(st.h.get("all_the_way.visible"), "true");
    st.h.runtime().scroll("superb", 0);
    st.h.click("closeL");
    EXPECT_EQ(st.h.field("enabled"), "true");
    st.h.click("log");
    EXPECT_EQ(st.h.get("superb.value"), "0");
    st.h.click("closeL");
}

// Restart, chapter back and skip do nothing before a name is executed; then they follow the chapters.
TEST(DnsChapters, ControlsFollowTheChapterRules) {
    {
        Stage st;
        st.h.click("consign");
        for (const char* b : {"recede", "leave_out", "all_back"}) st.h.click(b);
        EXPECT_EQ(st.h.field("t"), "0");
        EXPECT_EQ(st.h.field("enabled"), "false");
        EXPECT_EQ(st.h.field("scar"), "1");
    }
    Stage st;
    auto& h = st.h;
    st.execute();
    h.frames(30);
    h.click("recede");  // within 50 ticks of Execute at chapter 1: chapter 1 again
    EXPECT_EQ(h.field("t"), "0");
    EXPECT_EQ(h.field("scar"), "1");
    st.until(500);
    h.click("recede");  // later: chapter 1 from its start, its messages gone
    EXPECT_EQ(h.field("t"), "0");
    EXPECT_EQ(h.field("pile"), "0");
    EXPECT_EQ(h.field("scrap"), "true");
    st.until(600);
    h.click("standstill");
    h.click("leave_out");  // skip to chapter 2 resumes the halted run
    EXPECT_EQ(h.field("t"), "3000");
    EXPECT_EQ(h.field("tb"), "3000");
    EXPECT_EQ(h.field("scar"), "2");
    EXPECT_EQ(h.field("pile"), "8");
    EXPECT_EQ(h.field("enabled"), "true");
    h.click("leave_out");  // the last chapter of a standalone run: nothing
    EXPECT_EQ(h.field("t"), "3000");
    h.frames(20);
    h.click("recede");  // within 50 ticks of the jump: back to chapter 1
    EXPECT_EQ(h.field("scar"), "1");
    EXPECT_EQ(h.field("t"), "0");
    h.click("leave_out");
    h.frames(100);
    h.click("recede");  // 100 ticks into chapter 2: chapter 2 again
    EXPECT_EQ(h.field("scar"), "2");
    EXPECT_EQ(h.field("t"), "3000");
    h.frames(200);
    h.click("all_back");
    EXPECT_EQ(h.field("t"), "0");
    EXPECT_EQ(h.field("tb"), "0");
    EXPECT_EQ(h.field("scar"), "1");
    EXPECT_EQ(h.field("pile"), "0");
    EXPECT_EQ(h.field("bribe"), "true");
    EXPECT_EQ(h.field("scrap"), "true");
    EXPECT_EQ(h.field("ssc"), "0|3000");
    EXPECT_EQ(h.get("standstill.sprite"), "halt_running");
    // Restart after the end shows the halt button again and plays the run anew.
    st.until(4801);
    EXPECT_EQ(h.get("standstill.visible"), "false");
    h.click("all_back");
    EXPECT_EQ(h.get("standstill.visible"), "true");
    EXPECT_EQ(h.field("enabled"), "true");
}

// A jump to chapter 2 gives the stage that play gives on reaching its first tick.
TEST(DnsChapters, JumpGivesTheStageOfPlay) {
    const char* objects[] = {"target0", "target1", "dewip0", "dewip2", "ipG", "fumble", "thereby", "sc",
                             "digit[0]", "digit[3]", "upside[1]"};
    auto stage = [&](Stage& st) {
        std::string o = st.h.field("t") + " " + st.h.field("pile") + " " + st.text("thus");
        for (auto* n : objects)
            for (const char* p : {"text", "visible", "color", "x", "y"}) {
                std::string e;
                auto v = st.h.plat::Driver::get(std::string(n) + "." + p, e);
                o += " " + std::string(n) + "." + p + "=" + v.value_or("-");
            }
        return o;
    };
    Stage played;
    played.execute();
    after(played, 3000);
    Stage jumped;
    jumped.execute();
    // Mid-trip of the label figure, in a blink's hidden phase, with labels of the last leg on screen.
    jumped.until(2730);
    jumped.h.click("leave_out");
    jumped.h.frames(1);
    EXPECT_EQ(stage(jumped), stage(played));
    // And back to chapter 1 from late in chapter 2 replays chapter 1 from its start.
    jumped.until(4400);
    jumped.h.click("recede");
    jumped.h.click("recede");
    Stage fresh;
    fresh.execute();
    EXPECT_EQ(jumped.h.field("t"), "0");
    jumped.h.frames(6);
    fresh.h.frames(6);
    EXPECT_EQ(stage(jumped), stage(fresh));
}

// A refused Execute under a paused run changes neither the labels nor the log when the run goes on.
TEST(DnsResolve, RefusalUnderAPausedRunKeepsTheCommittedResolution) {
    Stage st;
    st.execute();
    st.until(1000);
    const std::string log_before = log_of(st);
    st.h.click("drop_in");
    st.choose(Https, Com, NoSld, NoCountry, "ab");
    st.h.click("carry_out");
    ASSERT_EQ(st.h.get("attention.visible"), "true");
    st.h.click("retract");
    st.until(1001);
    EXPECT_EQ(log_of(st), log_before);
    st.h.click("all_back");
    st.h.frames(1);
    EXPECT_EQ(st.text("target0"), "About: https://www.");
    EXPECT_EQ(st.text("target1"), setting("file_host"));
    st.until(4801);
    EXPECT_EQ(log_of(st).rfind("(https://" + setting("web_host") + ")\n", 0), 0u);
}
