/*
 * Plays the lesson's first pass once per locale and compares its visible texts with the English
 * ones. English runs first and fills a map that the later locales are checked against. The check
 * works both ways: a listed text must differ from English, except the few that must equal it.
 */
#include <gtest/gtest.h>

#include "tests/subnet/ip_fixture.h"

using namespace iptest;

// The whole first pass reads in the language chosen; Arabic keeps the mask summary in English and only
// Japanese names the network and broadcast rows.
TEST(SubnetTexts, EveryLanguageShowsItsOwnPanels) {
    const char* shown[] = {"tt1", "throng", "herd[0]", "herd[3]", "dew00", "affirm[0]", "affirm[4]",
                           "at_last", "encounter", "drop_in", "stipulate", "subject", "herd[1]"};
    std::map<std::string, std::string> english;
    // en_US has to stay first: with the map unfilled, english[n] would give an empty string and
    // any non-empty text would count as translated.
    for (const char* locale : {"en_US.UTF-8", "es_ES.UTF-8", "zh_CN.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8",
                               "de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8",
                               "ar_EG.UTF-8"}) {
        SCOPED_TRACE(locale);
        Lesson l(sized(2160, 1080, locale));
        EXPECT_EQ(l.h.get("tt2.text"), "198.51.100.0 / 31");
        l.first_pass(254, 0);
        std::string lang = std::string(locale).substr(0, 2);
        for (const char* n : shown) {
            std::string t = l.h.get(std::string(n) + ".text");
            EXPECT_EQ(t.find('{'), std::string::npos) << n << ": " << t;
            if (lang == "en") {
                english[n] = t;
                continue;
            }
            // For ar, subject must equal the English text; for ja, herd[1] must differ from it.
            bool kept = (std::string(n) == "subject" && lang == "ar") || (std::string(n) == "herd[1]" && lang != "ja");
            EXPECT_EQ(t == english[n], kept) << n << ": " << t;
        }
        EXPECT_NE(l.h.get("subject.text").find("255.255.255.254"), std::string::npos);
    }
}
