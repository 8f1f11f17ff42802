/*
 * Drives the DNS lesson through its panel and checks what a name turns into: the list of servers
 * to ask, the domain, the labels on stage and the destination's addresses. A Stage opens the
 * lesson, the test sets the four dropdowns and the name, and a click on carry_out submits them. An
 * accepted name is committed to lane, domain, urlAll, past and pastT and sets the clock running,
 * while a refused one has to leave all of these alone. The panel is opened first, with consign
 * before a run or with drop_in, which also pauses a run under way.
 */
#include <gtest/gtest.h>

#include "tests/dns/dns_fixture.h"

using namespace dnstest;

// The standalone lesson starts halted in every screen class with the example URL composed from the
// remembered choices, and the panel offers what the label rules expect.
TEST(DnsSetUp, StartsHaltedWithTheExampleUrlInEveryClass) {
    // Only the first element spells out std::pair, because the list's type is deduced from it; the
    // bare braces after it could not be deduced by themselves.
    for (auto [w, suffix] : {std::pair{2160, ""}, {1440, "T"}, {1920, "O"}}) {
        SCOPED_TRACE(suffix);
        // The suffix selects the scene built for that screen class: dns, dnsT or dnsO.
        Stage st(screen(w, 1080), std::string("dns") + suffix);
        auto& h = st.h;
        EXPECT_EQ(h.scene(), std::string("dns") + suffix);
        EXPECT_EQ(h.get("federal.text"), "https://" + setting("web_host"));
        // The four dropdown positions in the order scheme, generic domain, second level, country,
        // joined by bars. Here 1 is https, 0 no generic domain, 2 is .co and 36 is .jp, which is
        // why the URL below ends in .co.jp.
        EXPECT_EQ(h.field("past"), "1|0|2|36");
        EXPECT_EQ(h.field("pastT"), h.get("uri.text"));
        EXPECT_EQ("https://www." + h.field("pastT") + ".co.jp", h.get("federal.text"));
        EXPECT_EQ(h.get("outfit[2].value"), "2");
        EXPECT_EQ(h.get("outfit[3].value"), "36");
        EXPECT_EQ(h.get("conduct.visible"), "true");
        EXPECT_EQ(h.get("demonstrate.visible"), "true");
        EXPECT_EQ(h.get("drop_in.visible"), "true");
        EXPECT_EQ(h.get("standstill.visible"), "false");
        // The notice has its wording from the start and is merely hidden, so a refusal is
        // recognised by its visibility and not by its text.
        EXPECT_EQ(h.get("attention.visible"), "false");
        EXPECT_EQ(h.get("attention.text"), "Input correctly.");
        EXPECT_EQ(h.get("abreast0.visible"), "false");
        EXPECT_EQ(h.get("explain.text"), "DNS explanation");
        EXPECT_EQ(h.get("dewdns.text"), "ISP DNS server, router");
        EXPECT_EQ(h.get("subject.text"), "DNS");
        EXPECT_EQ(h.get("vaccine1.text"), "UDP");
        EXPECT_EQ(h.get("deal.text"), "(free to input)");
        EXPECT_EQ(h.get("note.size"), "36");
        EXPECT_EQ(h.get("thus.size"), "40");
        EXPECT_EQ(h.get("digit[0].color"), "1,0,0.8,1");
        // These two flags flip together once a name is accepted: first turns false and enabled,
        // which tells whether the clock runs, turns true.
        EXPECT_EQ(h.field("first"), "true");
        EXPECT_EQ(h.field("enabled"), "false");
        EXPECT_NE(st.text("note").find("(like " + setting("file_host") + ")"), std::string::npos);
        EXPECT_NE(st.text("note").find("(like http://" + setting("web_host") + ")"), std::string::npos);
    }
}

// Reads the dropdown lists directly, since choices are stored as positions in them. An entry put
// in before .jp would make a remembered 36 mean another country.
TEST(DnsSetUp, PanelOptionsFitTheLabelRules) {
    Stage st;
    auto& d = st.s();
    auto options = [&](int i) { return d.get<plat::Dropdown>("outfit[" + std::to_string(i) + "]").options(); };
    EXPECT_EQ(options(0).at(2), "ftp://");
    EXPECT_EQ(options(0).at(3), "scp://");
    EXPECT_EQ(options(0).size(), 7u);
    // The inner loop starts at 1 because entry 0 stands for no label and so needs no leading dot.
    // The dot matters for the other entries, as labels are joined to the name as they are.
    for (int i : {1, 2})
        for (size_t k = 1; k < options(i).size(); ++k) EXPECT_EQ(options(i)[k].front(), '.') << options(i)[k];
    EXPECT_EQ(options(2).at(2), ".co");
    auto countries = options(3);
    // One entry for no country plus 60 countries. This is an ASSERT because the checks below index
    // up to position 60.
    ASSERT_EQ(countries.size(), 61u);
    EXPECT_EQ(countries.front(), "---()");
    EXPECT_EQ(countries.at(1), ".ar(Argentina)");
    EXPECT_EQ(countries.at(21), ".eu(Eurbribean Union)");
    EXPECT_EQ(countries.at(Jp), ".jp(Japan)");
    EXPECT_EQ(countries.at(60), ".za(South Africa)");
}

// Each accepted name gives its query list, domain, server labels, captions and target picture.
TEST(DnsResolve, AcceptedNamesPickTheirServers) {
    struct Case {
        int scheme, gtld, sld, country;
        const char* name;
        const char* url;
        // Servers in the order they are asked, where 0 is the root. "0|3|5" asks the root, then
        // .jp, then .co.jp; "0|1|" stops after .com and leaves the third place empty.
        const char* lane;
        const char* domain;
        // An empty list means the labels are not checked for that row, not that the resolution
        // sets none.
        std::vector<std::pair<int, const char*>> edges;  // edge labels after the resolution
        // A caption leaves its default only when the name needs that server: .net changes the
        // first, .ne.jp the second, .de the third and .ab.uk the fourth.
        std::array<const char*, 4> captions;
        const char* picture;
    } cases[] = {
        {Https, Com, NoSld, NoCountry, "shop", "https://www.shop.com", "0|1|", "shop.com", {{1, ".com"}},
         {"(.info)", "(.or)", "(.uk)", "(.or)"}, "dest_web"},
        {Http, Net, NoSld, NoCountry, "shop", "http://www.shop.net", "0|2|", "shop.net", {{2, ".net"}},
         {"(.net)", "(.or)", "(.uk)", "(.or)"}, "dest_web"},
        {Https, NoGtld, NoSld, Jp, "shop", "https://www.shop.jp", "0|3|", "shop.jp", {{3, ".jp"}},
         {"(.info)", "(.or)", "(.uk)", "(.or)"}, "dest_web"},
        {Https, NoGtld, Co, Jp, "shop", "https://www.shop.co.jp", "0|3|5", "shop.co.jp", {{5, ".co.jp"}},
         {"(.info)", "(.or)", "(.uk)", "(.or)"}, "dest_web"},
        {Https, NoGtld, Ne, Jp, "shop", "https://www.shop.ne.jp", "0|3|6", "shop.ne.jp", {{6, ".ne.jp"}},
         {"(.info)", "(.ne)", "(.uk)", "(.or)"}, "dest_web"},
        {Https, NoGtld, NoSld, De, "shop", "https://www.shop.de", "0|4|", "shop.de", {{4, ".de"}},
         {"(.info)", "(.or)", "(.de)", "(.or)"}, "dest_web"},
        {Https, NoGtld, Co, Uk, "shop", "https://www.shop.co.uk", "0|4|7", "shop.co.uk", {{4, ".uk"}, {7, ".co.uk"}},
         {"(.info)", "(.or)", "(.uk)", "(.or)"}, "dest_web"},
        {Imap, NoGtld, Or, Fr, "shop", "imap.mail.shop.or.fr", "0|4|8", "shop.or.fr", {{4, ".fr"}, {8, ".or.fr"}},
         {"(.info)", "(.or)", "(.fr)", "(.or)"}, "dest_imap"},
        // "co" under a generic top-level domain joins the domain and asks no further server.
        {Https, Com, NoSld, NoCountry, "shop.co", "https://www.shop.co.com", "0|1|", "shop.co.com", {},
         {"(.info)", "(.or)", "(.uk)", "(.or)"}, "dest_web"},
        // After the scheme's cut two labels are enough.
        {Ftp, NoGtld, NoSld, De, "shop", "ftp://shop.de", "0|4|", "shop.de", {{4, ".de"}},
         {"(.info)", "(.or)", "(.de)", "(.or)"}, "dest_ftp"},
        {Scp, NoGtld, Co, Jp, "shop", "scp://shop.co.jp", "0|3|5", "shop.co.jp", {}, {"(.info)", "(.or)", "(.uk)", "(.or)"},
         "dest_ssh"},
        {Smtp, Com, NoSld, NoCountry, "shop", "smtp.mail.shop.com", "0|1|", "shop.com", {},
         {"(.info)", "(.or)", "(.uk)", "(.or)"}, "dest_smtp"},
        // A two-letter name under a country code is read as a second-level label: the scheme label
        // takes the name's place and joins the domain.
        {Https, NoGtld, NoSld, Uk, "ab", "https://www.ab.uk", "0|4|8", "https://www.ab.uk", {{8, ".ab.uk"}},
         {"(.info)", "(.or)", "(.uk)", "(.ab)"}, "dest_web"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        Stage st;
        st.resolve(c.scheme, c.gtld, c.sld, c.country, c.name);
        auto& h = st.h;
        // Stops here on a refusal, since the fields below would still hold the set-up's values and
        // each mismatch would only repeat the same failure.
        ASSERT_EQ(h.get("attention.visible"), "false");
        EXPECT_EQ(h.field("urlAll"), c.url);
        std::string lane = c.lane;
        // The table writes an empty third place but the field does not, so "0|1|" becomes "0|1"
        // while "0|3|5" stays as it is.
        if (lane.back() == '|') lane.pop_back();
        EXPECT_EQ(h.field("lane"), lane);
        EXPECT_EQ(h.field("domain"), c.domain);
        // Counts queries as bars plus one, at 800 ticks a query: "0|3|5" gives 3 and 2400, "0|1"
        // gives 2 and 1600. The trailing bar has to be gone by now, or a two-query name would
        // count as three.
        int queries = static_cast<int>(std::count(lane.begin(), lane.end(), '|')) + 1;
        EXPECT_EQ(h.field("incur"), std::to_string(800 * queries));
        for (auto [edge, label] : c.edges) EXPECT_EQ(st.s().whim.at(edge).intimate, label) << edge;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(h.get("disguise[" + std::to_string(i) + "].text"), c.captions[i]) << i;
        EXPECT_EQ(h.get("empirical.sprite"), c.picture);
        EXPECT_EQ(h.get("dewopp.text"), std::string(c.domain) + " LAN");
        EXPECT_EQ(h.get("dewopp2.text"), "server");
        EXPECT_EQ(h.get("pharmacy1.text"), "cable");
        EXPECT_EQ(h.get("demonstrate.visible"), "false");
        EXPECT_EQ(h.get("standstill.sprite"), "halt_running");
        EXPECT_EQ(h.field("enabled"), "true");
        EXPECT_EQ(h.field("first"), "false");
        EXPECT_EQ(h.field("past"), std::to_string(c.scheme) + "|" + std::to_string(c.gtld) + "|" +
                                       std::to_string(c.sld) + "|" + std::to_string(c.country));
        EXPECT_EQ(h.field("pastT"), c.name);
        // The stage reset shows what is looked up: the part before the domain, then the domain.
        std::string url = c.url, domain = c.domain;
        EXPECT_EQ(h.get("target0.text"), "About: " + url.substr(0, url.find(domain)));
        EXPECT_EQ(h.get("target1.text"), domain);
        EXPECT_EQ(h.get("target1.color"), "0,0.91,1,1");
        EXPECT_EQ(h.get("target0.color"), "1,1,1,1");
    }
}

// A refused name shows the notice, keeps the panel open and leaves the scene as the last accepted
// name (or the set-up) left it.
TEST(DnsResolve, RefusedNamesChangeNothing) {
    struct Case {
        const char* what;
        int scheme, gtld, sld, country;
        const char* name;
    } cases[] = {
        {"neither a generic domain nor a country", Https, NoGtld, Co, NoCountry, "shop"},
        {"two-letter name under com", Https, Com, NoSld, NoCountry, "ab"},
        {"two-letter name under a generic domain", Http, Net, NoSld, NoCountry, "ab"},
        {"two dots in a row", Https, Com, NoSld, NoCountry, "a..b"},
        {"a dot at the name's end", Https, NoGtld, NoSld, De, "shop."},
        {"no name", Https, NoGtld, Co, Jp, ""},
        {"no name after the scheme's cut", Ftp, NoGtld, Co, Jp, ""},
        {"two-letter name under a country after the cut", Ftp, NoGtld, NoSld, Uk, "ab"},
    };
    // Runs the whole table against both committed states, the set-up's example and a finished
    // resolution, because a refusal has to preserve whichever is there.
    for (bool after_a_run : {false, true})
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (after_a_run ? " after a run" : " before any"));
            Stage st;
            auto& h = st.h;
            if (after_a_run) {
                st.resolve(Https, NoGtld, Ne, Jp, "shop");
                // By 450 ticks the messages at 5 and 400 have been told and t is far from zero, so
                // a refusal that reset the stage would show up below.
                h.frames(450);
                h.click("drop_in");
            } else {
                h.click("consign");
            }
            // Taken after the panel is open, when a run is already paused, so t stands still
            // between the two readings. The array after lists the same fields in the same order,
            // and the index printed on failure identifies the field.
            const std::string before[] = {h.field("lane"),   h.field("domain"), h.field("urlAll"), h.field("t"),
                                          h.field("first"),  h.field("ad1"),    h.field("past"),   h.field("pastT"),
                                          h.get("target0.text"), h.get("disguise[1].text")};
            // Servers 6 and 8 take their labels from the name, as .ne.jp and .ab.uk do, so they
            // would reveal a refused name that was partly applied. The labels are copied so that a
            // later change cannot alter the expected value.
            const std::string edge6 = st.s().whim.at(6).intimate, edge8 = st.s().whim.at(8).intimate;
            st.choose(c.scheme, c.gtld, c.sld, c.country, c.name);
            h.click("carry_out");
            EXPECT_EQ(h.get("attention.visible"), "true");
            EXPECT_EQ(h.get("attention.text"), "Input correctly.");
            EXPECT_EQ(h.get("demonstrate.visible"), "true");
            const std::string after[] = {h.field("lane"),   h.field("domain"), h.field("urlAll"), h.field("t"),
                                         h.field("first"),  h.field("ad1"),    h.field("past"),   h.field("pastT"),
                                         h.get("target0.text"), h.get("disguise[1].text")};
            for (size_t i = 0; i < std::size(before); ++i) EXPECT_EQ(after[i], before[i]) << i;
            EXPECT_EQ(st.s().whim.at(6).intimate, edge6);
            EXPECT_EQ(st.s().whim.at(8).intimate, edge8);
            // Holds in both rounds for different reasons: before any run the clock has not
            // started, and after one it is still paused by the open panel.
            EXPECT_EQ(h.field("enabled"), "false");
            // The notice goes with the next change; closing resumes a paused run unharmed.
            h.type("uri", "changed");
            EXPECT_EQ(h.get("attention.visible"), "false");
            h.click("retract");
            EXPECT_EQ(h.field("enabled"), after_a_run ? "true" : "false");
            // Reopening shows the last accepted choices, not the refused ones.
            h.click("drop_in");
            EXPECT_EQ(h.get("outfit[0].value"), "1");
            // Position 1 is .ne from the executed run, 2 is .co from the set-up. The refused
            // choices and the typed word "changed" have both been discarded.
            EXPECT_EQ(h.get("outfit[2].value"), after_a_run ? "1" : "2");
            EXPECT_EQ(h.get("uri.text"), after_a_run ? "shop" : h.field("pastT"));
            EXPECT_EQ(h.get("federal.text"), after_a_run ? "https://www.shop.ne.jp" : "https://" + setting("web_host"));
            EXPECT_EQ(h.get("attention.visible"), "false");
        }
}

// Characters a host name cannot hold are dropped wherever they stand; the rest keeps its order.
TEST(DnsResolve, NameFieldKeepsOnlyHostCharacters) {
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"sh@p", "shp"},
        {"my shop!", "myshop"},
        {"a_b-c.d", "ab-c.d"},
        {"ショップshop", "shop"},
        {"@@@", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Stage st;
        st.h.click("consign");
        st.h.type("uri", c.typed);
        EXPECT_EQ(st.h.get("uri.text"), c.kept);
        EXPECT_EQ(st.h.get("federal.text"), std::string("https://www.") + c.kept + ".co.jp");
    }
    // Follows a name through Execute as well: the filtered text is what gets committed to pastT
    // and used in the URL.
    Stage st;
    st.resolve(Https, Com, NoSld, NoCountry, "pasted shop#name");
    EXPECT_EQ(st.h.field("pastT"), "pastedshopname");
    EXPECT_EQ(st.h.field("urlAll"), "https://www.pastedshopname.com");
}

// The destination's first octet comes from the seeded random source, never 192 (10 in its place).
TEST(DnsResolve, AddressesComeFromTheRandomSource) {
    for (uint64_t seed : {1u, 2u, 3u, 77u}) {
        Stage st(screen(2160, 1080, "en_US.UTF-8", seed));
        // A second generator with the same seed predicts the lesson's draw. This works only while
        // the first octet is the first number the lesson takes from its source; another draw
        // before it would break the prediction.
        plat::Random same(seed);
        int b = same.below(250);
        st.resolve(Https, NoGtld, Co, Jp, "shop");
        EXPECT_EQ(st.h.field("ad1"), std::to_string(b == 192 ? 10 : b) + ".16.191.153");
        EXPECT_EQ(st.h.field("ad2"), std::to_string(b == 192 ? 10 : b) + ".16.191.154");
        EXPECT_EQ(st.h.get("dewip0.text"), st.h.field("ad1"));
        EXPECT_EQ(st.h.get("dewip2.text"), st.h.field("ad2"));
    }
    // Searches for a seed whose first draw is 192, since the fixed seeds above need not reach the
    // replacement. Every try builds a new generator, so only first draws are compared.
    uint64_t seed = 1;
    while (plat::Random(seed).below(250) != 192) ++seed;
    Stage st(screen(2160, 1080, "en_US.UTF-8", seed));
    st.resolve(Https, NoGtld, Co, Jp, "shop");
    EXPECT_EQ(st.h.field("ad1"), "10.16.191.153");
    EXPECT_EQ(st.h.field("ad2"), "10.16.191.154");
}

// The lesson opens from the title's scene list and resolves a typed name.
TEST(DnsSetUp, OpensFromTheTitle) {
    // Uses the bare Harness and boots it, so that the lesson is reached through the title's list
    // instead of being opened directly by Stage.
    test::Harness h(screen());
    h.boot();
    h.click("affirm");
    h.select("option", 6);
    h.click("act_up");
    ASSERT_EQ(h.scene(), "dns");
    EXPECT_EQ(h.field("whole"), "dns");
    h.click("consign");
    // Only the name is typed; scheme, second level and country stay at the set-up's choices, which
    // yields https, .co and .jp and the three queries 0|3|5.
    h.type("uri", "shop");
    h.click("carry_out");
    EXPECT_EQ(h.field("urlAll"), "https://www.shop.co.jp");
    EXPECT_EQ(h.field("lane"), "0|3|5");
    EXPECT_EQ(h.field("enabled"), "true");
}
