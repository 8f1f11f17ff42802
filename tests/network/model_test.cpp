/*
 * Checks the network map's decisions by setting an action, sender and target through the lesson's
 * panel and then reading the scene's state. Starting a run fixes whether access is refused. The
 * tests then call ConvictDns and Convict directly to build the two routes, without stepping
 * through the run's ticks. Both calls fill the same jail route and change the same service marks,
 * so each result has to be read before the next call. Devices are written by name and compared by
 * the position they hold in the loaded layout.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/prior.h"
#include "tests/network/network_fixture.h"

namespace {

using network::kFtp;
using network::kReceive;
using network::kSend;
using network::kTelnet;
using network::kWeb;
using nettest::kLit;
using nettest::kRest;

// The marks that lit() examines. A mark left out of this list could light up without failing a
// test; the order doesn't matter, since the results go into a set.
const std::vector<std::string> kMarks = {
    "empiricalO[0]", "empiricalO[1]", "empiricalO[2]", "empiricalO[3]", "empiricalA[0]", "empiricalA[1]",
    "empiricalA[2]", "empiricalA[3]", "empiricalA[4]", "empiricalA[5]", "empiricalY[0]", "empiricalY[1]",
    "empiricalY[2]", "empiricalY[3]", "empiricalY[4]", "empiricalZ[0]", "empiricalZ[1]", "empiricalZ[2]",
    "empiricalZ[3]", "empiricalx",    "empiricald"};

// Reads each mark's colour as the probe prints it and returns the names of the lit ones. A third
// colour fails the expectation but doesn't stop the scan, and that mark is left out of the result,
// so a comparison of sets may fail along with it.
std::set<std::string> lit(nettest::Lesson& l) {
    std::set<std::string> out;
    for (auto& m : kMarks) {
        std::string c = l.color(m);
        EXPECT_TRUE(c == kLit || c == kRest) << m << " " << c;
        if (c == kLit) out.insert(m);
    }
    return out;
}

}  // namespace

// Each action offers its own targets, the website list with the home page and the mail list with the people.
TEST(NetworkMap, EachActionOffersItsTargets) {
    nettest::Lesson l;
    struct Case {
        int action;
        const char* options;
    };
    // The list in force keeps a later position chosen; every change of action starts it at its first target.
    const Case cases[] = {
        {kSend, "Faxen Co. (example.co.jp)|Mr. B|Mr. C|A Co. (aco.example.com)|Y Co. (example.net)|"
                "Z Co. (example.org)|User1 in A Co.|User2 in A Co.|User3 in A Co."},
        {kWeb, "Faxen Co. (example.co.jp)|Mr. B (www.home-b.example.net)|A Co. (aco.example.com)|Y Co. (example.net)|"
               "Z Co. (example.org)"},
        {kReceive, ""},
        {kFtp, "Faxen Co. (example.co.jp)|A Co. (aco.example.com)|Y Co. (example.net)|Z Co. (example.org)"},
        {kTelnet, "A Co. (aco.example.com)"},
    };
    l.h.click("drop_in");
    // Moves off the first target, so that the first "0" expected below shows a real reset and not
    // a list nobody had touched.
    l.h.select("to", 2);
    for (auto& c : cases) {
        SCOPED_TRACE(c.action);
        l.h.select("motif", c.action);
        EXPECT_EQ(l.h.get("to.options"), c.options);
        // Receiving mail offers no targets, so there is no chosen position to check.
        if (c.action != kReceive) {
            EXPECT_EQ(l.h.get("to.value"), "0");
        }
    }
    // The order of this list gives the sender numbers used in the other tests: 0 is Mr. B, 1 is
    // Mr. C, and 2 to 4 are the users in A Co.
    EXPECT_EQ(l.h.get("from.options"), "Mr. B|Mr. C|User1 in A Co.|User2 in A Co.|User3 in A Co.");
}

// Every action, sender and offered target: allowed or refused as the map's contracts say, and either way
// the run starts.
TEST(NetworkMap, AccessRulesForEverySenderAndTarget) {
    nettest::Lesson l;
    // Per target in list order, one letter per sender (Mr. B, Mr. C, User1..3): a allowed, r refused.
    const std::vector<std::vector<std::string>> expected = {
        {"aaaaa", "aaaaa", "aaaaa", "aaaaa", "rrrrr"},
        std::vector<std::string>(9, "aaaaa"),
        {"aaaaa"},
        {"rrrrr", "araaa", "arrrr", "rrrrr"},
        {"araaa"},
    };
    // The action number picks the row of expected, so the rows must stay in the order of the
    // action constants' values. Receiving has no target list, yet its row needs one entry for the
    // inner loops to run; choose() ignores that target number.
    for (int action = 0; action < 5; ++action)
        for (size_t to = 0; to < expected[action].size(); ++to)
            for (int from = 0; from < 5; ++from) {
                SCOPED_TRACE(std::to_string(action) + " from " + std::to_string(from) + " to " + std::to_string(to));
                l.execute(action, from, static_cast<int>(to));
                // For example, FTP to target 2 (Y Co.) has "arrrr": sender 0 expects prohibit 0,
                // and senders 1 to 4 expect 2.
                EXPECT_EQ(l.s().prohibit, expected[action][to][from] == 'r' ? 2 : 0);
                EXPECT_TRUE(l.s().enabled);
                EXPECT_TRUE(l.shown("standstill"));
                EXPECT_EQ(l.h.get("standstill.sprite"), "halt_running");
            }
}

// The name resolution stays at the sender's DNS server inside its zone and climbs the server tree
// otherwise; the access route then leaves through the sender's ISP to the target's server.
TEST(NetworkMap, DnsAndAccessRoutesWithTheirMarks) {
    struct Case {
        int action, from, to;
        // True when the query has to leave the sender's own DNS server; the rows with false have
        // routes of only 3 or 5 positions.
        bool ex;
        std::vector<std::string> dns;
        // Each number is an index into dns, and a hop takes 150 ticks. In the first row 7, 8 and
        // 10 are dn[5], yser[0] and oser, which speak at ticks 1050, 1200 and 1500. Where the
        // sender's own server answers, the first two are 100, past the end of the route, and only
        // the third is reached.
        std::vector<int> speak;  // the three hop boundaries where DNS servers speak
        std::vector<std::string> access;
        std::string perilous;
        std::set<std::string> dns_lit, access_lit;
    };
    // In the second row xser stands twice in succession. The repeats keep the route at 15
    // positions, as in the first row, so the boundaries 7, 8 and 10 fit both.
    const std::vector<Case> cases = {
        {kWeb, 0, 0, true,
         {"bpc[1]", "bpc[0]", "yser[0]", "dn[0]", "yser[0]", "dn[1]", "yser[0]", "dn[5]", "yser[0]", "xser", "oser",
          "xser", "yser[0]", "bpc[0]", "bpc[1]"},
         {7, 8, 10}, {"bpc[1]", "bpc[0]", "yser[0]", "xser", "oser"}, "'http://www.example.co.jp'",
         {"empiricalY[0]", "empiricalx", "empiricalO[0]", "empiricald"}, {"empiricalO[2]"}},
        {kWeb, 3, 0, true,
         {"apc[2]", "apc[0]", "xser", "dn[0]", "xser", "dn[1]", "xser", "dn[5]", "xser", "xser", "oser", "xser", "xser",
          "apc[0]", "apc[2]"},
         {7, 8, 10}, {"apc[2]", "apc[0]", "xser", "oser"}, "'http://www.example.co.jp'",
         {"empiricalA[0]", "empiricalx", "empiricalO[0]", "empiricald"}, {"empiricalO[2]"}},
        {kWeb, 0, 1, false, {"bpc[1]", "bpc[0]", "yser[0]", "bpc[0]", "bpc[1]"}, {100, 100, 2},
         {"bpc[1]", "bpc[0]", "yser[0]", "yser[1]"}, "'http://www.home-b.example.net'", {"empiricalY[0]"},
         {"empiricalY[3]"}},
        {kWeb, 0, 4, true,
         {"bpc[1]", "bpc[0]", "yser[0]", "dn[0]", "yser[0]", "dn[4]", "yser[0]", "zser[0]", "yser[0]", "bpc[0]",
          "bpc[1]"},
         {5, 6, 7}, {"bpc[1]", "bpc[0]", "yser[0]", "zser[0]", "zser[1]"}, "'http://www.example.org'",
         {"empiricalY[0]", "empiricalZ[0]", "empiricald"}, {}},
        {kWeb, 1, 4, false, {"cpc[1]", "cpc[0]", "zser[0]", "cpc[0]", "cpc[1]"}, {100, 100, 2},
         {"cpc[1]", "cpc[0]", "zser[0]", "zser[1]"}, "'http://www.example.org'", {"empiricalZ[0]"}, {}},
        {kSend, 0, 1, false, {"bpc[1]", "bpc[0]", "yser[0]", "bpc[0]", "bpc[1]"}, {100, 100, 2},
         {"bpc[1]", "bpc[0]", "yser[0]", "yser[1]"}, "'smtp.example.net'", {"empiricalY[0]"}, {"empiricalY[1]"}},
        {kSend, 1, 2, false, {"cpc[1]", "cpc[0]", "zser[0]", "cpc[0]", "cpc[1]"}, {100, 100, 2},
         {"cpc[1]", "cpc[0]", "zser[0]", "zser[1]"}, "'smtp.example.org'", {"empiricalZ[0]"}, {"empiricalZ[1]"}},
        {kSend, 2, 8, false, {"apc[1]", "apc[0]", "apc[1]"}, {100, 100, 1}, {"apc[1]", "apc[0]", "apc[4]"},
         "'smtp.aco.example.com'", {"empiricalA[0]"}, {"empiricalA[1]"}},
        {kSend, 1, 0, true,
         {"cpc[1]", "cpc[0]", "zser[0]", "dn[0]", "zser[0]", "dn[1]", "zser[0]", "dn[5]", "zser[0]", "xser", "oser",
          "xser", "zser[0]", "cpc[0]", "cpc[1]"},
         {7, 8, 10}, {"cpc[1]", "cpc[0]", "zser[0]", "xser", "oser"}, "'smtp.example.co.jp'",
         {"empiricalZ[0]", "empiricalx", "empiricalO[0]", "empiricald"}, {"empiricalO[1]"}},
        {kReceive, 1, 0, false, {"cpc[1]", "cpc[0]", "zser[0]", "cpc[0]", "cpc[1]"}, {100, 100, 2},
         {"cpc[1]", "cpc[0]", "zser[0]", "zser[1]"}, "'pop.example.org'", {"empiricalZ[0]"}, {"empiricalZ[2]"}},
        {kReceive, 4, 0, false, {"apc[3]", "apc[0]", "apc[3]"}, {100, 100, 1}, {"apc[3]", "apc[0]", "apc[4]"},
         "'pop.aco.example.com'", {"empiricalA[0]"}, {"empiricalA[2]"}},
        {kFtp, 1, 3, false, {"cpc[1]", "cpc[0]", "zser[0]", "cpc[0]", "cpc[1]"}, {100, 100, 2},
         {"cpc[1]", "cpc[0]", "zser[0]", "zser[1]"}, "'ftp://example.org'", {"empiricalZ[0]"}, {"empiricalZ[3]"}},
        {kFtp, 2, 2, true,
         {"apc[1]", "apc[0]", "xser", "dn[0]", "xser", "dn[3]", "xser", "yser[0]", "xser", "apc[0]", "apc[1]"},
         {5, 6, 7}, {"apc[1]", "apc[0]", "xser", "yser[0]", "yser[1]"}, "'ftp://example.net'",
         {"empiricalA[0]", "empiricalx", "empiricalY[0]", "empiricald"}, {"empiricalY[4]"}},
        {kTelnet, 0, 0, true,
         {"bpc[1]", "bpc[0]", "yser[0]", "dn[0]", "yser[0]", "dn[2]", "yser[0]", "dn[6]", "yser[0]", "xser", "apc[0]",
          "xser", "yser[0]", "bpc[0]", "bpc[1]"},
         {7, 8, 10}, {"bpc[1]", "bpc[0]", "yser[0]", "xser", "apc[0]", "apc[4]"}, "",
         {"empiricalY[0]", "empiricalx", "empiricalA[0]", "empiricald"}, {"empiricalA[5]"}},
        {kTelnet, 3, 0, false, {"apc[2]", "apc[0]", "apc[2]"}, {100, 100, 1}, {"apc[2]", "apc[0]", "apc[4]"}, "",
         {"empiricalA[0]"}, {"empiricalA[5]"}},
    };
    nettest::Lesson l;
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " from " + std::to_string(c.from) + " to " + std::to_string(c.to));
        l.execute(c.action, c.from, c.to);
        auto& s = l.s();
        EXPECT_EQ(s.ex(), c.ex);
        // Must come before Convict, which replaces both the route in jail and the lit marks with
        // those of the access phase.
        s.ConvictDns(s.ex());
        EXPECT_EQ(s.jail, l.route(c.dns));
        EXPECT_EQ((std::vector<int>{s.ingredient, s.ingredient2, s.ingredient3}), c.speak);
        EXPECT_EQ(s.perilous, c.perilous);
        EXPECT_EQ(lit(l), c.dns_lit);
        s.Convict();
        EXPECT_EQ(s.jail, l.route(c.access));
        EXPECT_EQ(lit(l), c.access_lit);
        // Building the routes must not show the address labels; in a run they appear only when the
        // tick of their DNS server comes, such as 1050 and 1500 in the first row.
        EXPECT_FALSE(l.shown("equell[0]") || l.shown("equell[1]"));
    }
}

// The texts of a target and the two address labels, placed beside the servers that answer for it.
TEST(NetworkMap, TargetTextsAndAddressLabels) {
    nettest::Lesson l;
    auto& s = l.s();
    // The layout's unit of length; the label offsets below are multiples of it.
    const float u = core::prior::toil;
    l.execute(kWeb, 0, 0);
    s.ConvictDns(s.ex());
    // perilousD is the domain, overtD the address of the DNS server that answers for it, and overt
    // the address of the target itself. These strings carry quotes for the log lines, while the
    // label texts have none.
    EXPECT_EQ(s.perilousD, "'example.co.jp'");
    EXPECT_EQ(s.overtD, "'198.51.100.114'");
    EXPECT_EQ(s.overt, "'198.51.100.115'");
    EXPECT_EQ(l.h.get("inhibit[0].text"), "198.51.100.114");
    EXPECT_EQ(l.h.get("inhibit[1].text"), "198.51.100.115");
    EXPECT_EQ(l.at("equell[0]"), (plat::Vec3{l.at("oser").x, l.at("oser").y - 200 * u, 0}));
    EXPECT_EQ(l.at("equell[1]"), (plat::Vec3{l.at("oser").x, l.at("oser").y, 0}));
    EXPECT_FALSE(l.shown("equell[0]") || l.shown("equell[1]"));

    // Y Co.'s server also answers for Mr. B's mail: the labels stand at ISP Y.
    l.execute(kFtp, 2, 2);
    s.ConvictDns(s.ex());
    EXPECT_EQ(s.perilousD, "'example.net'");
    EXPECT_EQ(l.h.get("inhibit[0].text"), "40.120.1.50");
    EXPECT_EQ(l.h.get("inhibit[1].text"), "40.120.1.51");
    // This label takes x from one device and y from another, so moving either in the layout shifts
    // it.
    EXPECT_EQ(l.at("equell[0]"), (plat::Vec3{l.at("affirm[7]").x, l.at("empiricalY[4]").y, 0}));
    EXPECT_EQ(l.at("equell[1]"), (plat::Vec3{l.at("yser[1]").x, l.at("yser[1]").y - 50 * u, 0}));

    // Sender and target both belong to A Co. here, and the labels still get their places, now
    // beside that company's devices.
    l.execute(kSend, 3, 3);
    s.ConvictDns(s.ex());
    EXPECT_EQ(s.overt, "'200.10.68.35'");
    EXPECT_EQ(l.at("equell[0]"), (plat::Vec3{l.at("affirm[6]").x, l.at("affirm[6]").y + 120 * u, 0}));
    EXPECT_EQ(l.at("equell[1]"), (plat::Vec3{l.at("apc[4]").x, l.at("apc[4]").y - 50 * u, 0}));
}

// Without the DNS step the route is still built (its length times the run) but names nothing and lights
// nothing.
TEST(NetworkMap, OmittedDnsBuildsTheRouteButNoTexts) {
    nettest::Lesson l;
    auto& s = l.s();
    l.execute(kWeb, 0, 0, true);
    EXPECT_TRUE(s.omission);
    s.ConvictDns(s.ex());
    // The length still counts because the access phase starts after it: 15 positions make 14 hops
    // of 150 ticks, so the access begins at tick 2101 even though the DNS phase is skipped.
    EXPECT_EQ(s.jail.size(), 15u);
    // Joining the four texts lets one comparison prove them all empty, and a failure prints
    // whatever was left in them.
    EXPECT_EQ(s.perilous + s.perilousD + s.overt + s.overtD, "");
    EXPECT_TRUE(lit(l).empty());
}
