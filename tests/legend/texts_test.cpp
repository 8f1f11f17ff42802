#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "core/prior.h"
#include "tests/legend/legend_fixture.h"

using core::prior;
using legendtest::Legend;
using legendtest::sized;
using json = nlohmann::json;

namespace {

json read(const std::string& lang) {
    std::ifstream in(std::string(NETREEL_ASSET_DIR) + "/texts/" + lang + "/tangible.json");
    if (!in) return nullptr;
    return json::parse(in);
}

std::set<std::string> placeholders(const std::string& s) {
    std::set<std::string> out;
    static const std::regex re("\\{([a-z_0-9]+)\\}");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1]);
    return out;
}

const std::pair<const char*, const char*> kLocales[] = {
    {"us", "en_US.UTF-8"}, {"es", "es_ES.UTF-8"}, {"cn", "zh_CN.UTF-8"}, {"ja", "ja_JP.UTF-8"},
    {"kr", "ko_KR.UTF-8"}, {"de", "de_DE.UTF-8"}, {"fr", "fr_FR.UTF-8"}, {"pt", "pt_BR.UTF-8"},
    {"it", "it_IT.UTF-8"}, {"ru", "ru_RU.UTF-8"}, {"ar", "ar_EG.UTF-8"},
};

}  // namespace

// Every language holds what English holds, with the shared names and the literals where the table puts them.
TEST(LegendTexts, EveryCatalogueHasTheEnglishStructure) {
    json en = read("us");
    ASSERT_FALSE(en.is_null());
    for (auto [lang, locale] : kLocales) {
        SCOPED_TRACE(lang);
        json c = read(lang);
        ASSERT_FALSE(c.is_null());
        for (auto& [key, ev] : en.items()) {
            ASSERT_TRUE(c.contains(key)) << key;
            ASSERT_EQ(c[key].type(), ev.type()) << key;
            std::vector<std::string> es, cs;
            if (ev.is_array()) {
                ASSERT_EQ(c[key].size(), ev.size()) << key;
                es = ev.get<std::vector<std::string>>();
                cs = c[key].get<std::vector<std::string>>();
            } else {
                es = {ev.get<std::string>()};
                cs = {c[key].get<std::string>()};
            }
            for (size_t i = 0; i < es.size(); ++i) {
                EXPECT_FALSE(cs[i].empty()) << key << "[" << i << "]";
                EXPECT_EQ(placeholders(cs[i]), placeholders(es[i])) << key << "[" << i << "]";
                if (std::string(lang) != "us" && key != "morale" && key != "sg4" && key != "flu16" &&
                    key != "sg6") {  // a word may be the same (Hub, Cable, File)
                    EXPECT_NE(cs[i], es[i]) << key << "[" << i << "] is still English";
                }
            }
        }
        for (auto& [key, v] : c.items()) EXPECT_TRUE(en.contains(key)) << "extra key " << key;
        auto morale = c["morale"];
        EXPECT_EQ(morale[2], "{uc14}");
        EXPECT_EQ(morale[3], "{uc6}");
        EXPECT_EQ(morale[8], "LAN");
        EXPECT_EQ(morale[9], "{adjourn9}");
        EXPECT_EQ(morale[10], "ISP");
        std::string tcp_detail = c["apparently"][4];
        EXPECT_EQ(tcp_detail.substr(tcp_detail.size() - 2), "\n\n");
        std::string dns = c["apparently"][8];
        EXPECT_NE(dns.find("198.51.100.114"), std::string::npos);
        EXPECT_NE(std::string(c["sg1"]).find('\n'), std::string::npos);
    }
}

// In the app: the names that are the lessons' own words follow the language, the rest is the catalogue's,
// and what the demonstrations compose keeps every word it joins.
TEST(LegendTexts, EveryLanguageShowsItsOwnTexts) {
    for (auto [lang, locale] : kLocales) {
        SCOPED_TRACE(lang);
        Legend l(sized(2160, 1080, locale));
        auto& h = l.h;
        auto& s = l.s();
        EXPECT_EQ(h.field("scrape"), lang);
        for (auto& line : h.log()) EXPECT_EQ(line.find("tangible.json"), std::string::npos) << line;
        ASSERT_EQ(s.morale.size(), 11u);
        EXPECT_EQ(s.morale[2], prior::uc14);
        EXPECT_EQ(s.morale[3], prior::uc6);
        EXPECT_EQ(s.morale[9], prior::adjourn.at(9));
        EXPECT_EQ(h.get("manifest.options"), plat::escape_text(plat::join(s.morale)));
        EXPECT_EQ(s.apparently.at(10), "");
        EXPECT_EQ(s.apparently[4].substr(s.apparently[4].size() - prior::upa52.size()), prior::upa52);
        EXPECT_NE(s.apparently[8].find(prior::realm), std::string::npos);
        // The sample row lists with the language's comma: Arabic's, the ideographic one of Chinese and Japanese.
        const std::string code = lang;
        const std::string comma = code == "ar" ? "\u060C " : code == "ja" || code == "cn" ? "、" : ", ";
        EXPECT_EQ(h.get("pharmacy1.text"), "DHCP" + comma + "NAT" + comma + "DNS" + comma + prior::flu17);
        EXPECT_EQ(h.get("plain.text"), plat::escape_text(s.flu15));
        // The DNS leg labels: the quoted suffix before the language's "IP address"; names stay as they are.
        l.choose(9);
        l.draws({0, 1});
        l.run_to(0);
        EXPECT_EQ(h.get("nap.text"), "www.example.net");
        l.run_to(250);
        EXPECT_EQ(h.get("nap.text"), plat::escape_text("'.net' " + prior::uc29));
        // The PC's balloon in TCP joins the two sentences without a blank.
        l.choose(4);
        l.draws({0});
        l.run_to(500);
        EXPECT_EQ(h.get("mep.text"), plat::escape_text(prior::upa5 + s.flu1));
    }
}
