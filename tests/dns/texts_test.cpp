#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/dns/dns_fixture.h"

using json = nlohmann::json;
using namespace dnstest;

namespace {

json table(const std::string& lang) {
    std::ifstream in(std::string(NETREEL_ASSET_DIR) + "/texts/" + lang + "/dns.json");
    return json::parse(in);
}

}  // namespace

// Where each language puts a server's name, which pieces it leaves empty, and its quote marks.
TEST(DnsTexts, EachLanguageFollowsTheTableRules) {
    struct Case {
        const char* lang;
        std::vector<const char*> empty;
        bool dot_after_name;  // ud02 is "."
        const char* open;
        const char* close;
    } cases[] = {
        {"us", {}, false, "'", "'"},          {"es", {}, true, "'", "'"},
        {"cn", {}, false, "“", "”"},          {"ja", {"ud01"}, false, "'", "'"},
        {"kr", {"dn0", "ud01"}, false, "'", "'"}, {"de", {}, false, "'", "'"},
        {"fr", {"dn1"}, true, "«\u00a0", "\u00a0»"},     {"pt", {}, true, "'", "'"},
        {"it", {}, true, "'", "'"},           {"ru", {}, false, "«", "»"},
        {"ar", {}, true, "'", "'"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.lang);
        json t = table(c.lang);
        for (const char* k : {"dn0", "dn1", "ud01", "ud02"}) {
            bool want_empty = std::find_if(c.empty.begin(), c.empty.end(),
                                           [&](const char* e) { return std::string(e) == k; }) != c.empty.end();
            EXPECT_EQ(t.at(k).get<std::string>().empty(), want_empty) << k;
        }
        EXPECT_EQ(t.at("ud02") == ".", c.dot_after_name);
        EXPECT_NE(t.at("ud17").get<std::string>().find(std::string(c.open) + "{smtp_recv_host}" + c.close),
                  std::string::npos);
        std::string note = t.at("aware_of");
        EXPECT_NE(note.find("{site_domain}"), std::string::npos);
        EXPECT_NE(note.find("{realm}"), std::string::npos);
        EXPECT_EQ(t.contains("ud9"), std::string(c.lang) == "us" || std::string(c.lang) == "ja");
    }
    EXPECT_EQ(table("us").at("dn1"), " server address.Ask it.");
    EXPECT_EQ(table("us").at("dn0"), "I know only ");
    EXPECT_EQ(table("ja").at("ud9"), "ルート");
}

// A run in every language names each server in its questions and referrals, the root speaks as "Root"
// (Japanese "ルート"), and the Chinese and Japanese log messages lose their blanks.
TEST(DnsTexts, EveryLanguageRunsAndNamesItsServers) {
    const char* locales[] = {"en_US.UTF-8", "es_ES.UTF-8", "zh_CN.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8",
                             "de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8",
                             "ar_EG.UTF-8"};
    for (const char* locale : locales) {
        SCOPED_TRACE(locale);
        Stage st(screen(2160, 1080, locale));
        auto& d = st.s();
        const bool no_blanks = core::prior::judicial == 1;
        if (core::prior::scrape != core::prior::us) {
            EXPECT_NE(d.ud1, "Asks DNS root server.");
        }
        st.resolve(Https, NoGtld, Ne, Jp, "shop");
        st.until(1201);
        // The balloon keeps the blanks of its message in every language; in Arabic the name is an isolate.
        const std::string jp = "ccTLD ' .jp '";
        EXPECT_EQ(st.text("thus"),
                  d.ud01 + (core::prior::scrape == core::prior::ar ? "\u2066" + jp + "\u2069" : jp) + d.ud02);
        st.until(4801);
        ASSERT_EQ(st.h.field("enabled"), "false");
        auto& script = d.stack.at(0);
        // The root's referral names the .jp server; the ISP's question to it and its referral name the
        // second-level server.
        EXPECT_NE(script.at(2).second.find("ccTLD ' .jp '"), std::string::npos) << script.at(2).second;
        EXPECT_NE(script.at(3).second.find("ccTLD ' .jp '"), std::string::npos) << script.at(3).second;
        EXPECT_NE(script.at(4).second.find("ccSTD ' .ne.jp '"), std::string::npos) << script.at(4).second;
        EXPECT_NE(script.at(5).second.find("ccSTD ' .ne.jp '"), std::string::npos) << script.at(5).second;
        st.h.click("log");
        std::string log = st.text("chronicle");
        std::string root = core::prior::scrape == core::prior::ja ? "ルート" : "Root";
        std::string referral = script.at(2).second;
        if (no_blanks) referral.erase(std::remove(referral.begin(), referral.end(), ' '), referral.end());
        EXPECT_NE(log.find("\n\n3." + root + " : " + referral + "\n\n"), std::string::npos) << log;
        EXPECT_NE(log.find("\n\n5.ccTLD(.jp) : "), std::string::npos);
        EXPECT_NE(log.find("\n\n7.ccSTD(.ne.jp) : "), std::string::npos);
        if (no_blanks) {
            EXPECT_NE(log.find("ccSTD'.ne.jp'"), std::string::npos) << log;
        }
        EXPECT_EQ(log.find("mortgage"), std::string::npos);
    }
}
