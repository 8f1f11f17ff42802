#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/web/web_fixture.h"

using namespace webtest;
using core::prior;

namespace {

const char* kLocales[] = {"en_US.UTF-8", "es_ES.UTF-8", "zh_CN.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8", "de_DE.UTF-8",
                          "fr_FR.UTF-8", "pt_BR.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8", "ar_EG.UTF-8"};

std::string squeezed(std::string s) {
    std::erase(s, ' ');
    return s;
}

// The lesson's English messages as a run would show them, compared without blanks so that an English
// stand-in is caught in the languages that drop them too.
std::vector<std::string> english_messages() {
    std::ifstream in(std::string(NETREEL_ASSET_DIR) + "/texts/us/at_large.json");
    auto en = nlohmann::json::parse(in);
    std::vector<std::string> out;
    for (auto& [key, v] : en.items()) {
        if (!v.is_string() || key == "aware_of" || key == "both") continue;
        std::string s = v.get<std::string>();
        if (auto at = s.find("{realm_secure}"); at != std::string::npos)
            s.replace(at, 14, "https://" + prior::setting("web_host"));
        out.push_back(squeezed(s));
    }
    return out;
}

void expect_own(const std::string& shown, const std::vector<std::string>& english, const std::string& where) {
    EXPECT_EQ(shown.find('{'), std::string::npos) << where << ": " << shown;
    for (auto& e : english) EXPECT_EQ(squeezed(shown).find(e), std::string::npos) << where << ": " << shown;
}

}  // namespace

// Every run of the lesson in every language: each balloon, both side logs and the log panel read in the
// language's own words, the first message names the example site as the settings give it, the log names
// the both-sides speaker in the language, and the explanation ends with the language's ACK note.
TEST(WebTexts, EveryRunReadsInTheLanguageChosen) {
    struct Run {
        int contents, level;
        const char* scheme;
    };
    const Run runs[] = {{Http, 1, "http://"}, {Ssl, 1, "https://"}, {Http, 2, "http://"}, {Ssl, 2, "https://"}};
    for (const char* locale : kLocales) {
        const bool english = std::string(locale).rfind("en", 0) == 0;
        for (auto r : runs) {
            SCOPED_TRACE(std::string(locale) + " contents " + std::to_string(r.contents) + " level " +
                         std::to_string(r.level));
            Stage st(screen(2160, 1080, locale));
            const auto theirs = english ? std::vector<std::string>{} : english_messages();
            const std::string explanation = st.text("stipulate");
            EXPECT_TRUE(explanation.ends_with(prior::upa52)) << explanation;
            expect_own(explanation.substr(0, 40), theirs, "explanation");
            st.execute(r.contents, r.level);
            std::string first;
            int said = 0;
            for (int i = 0; i < 16000 && st.s().enabled; ++i) {
                st.h.frames(1);
                if (st.s().pile == said) continue;
                said = st.s().pile;
                for (const char* b : {"thus", "hence"}) {
                    if (first.empty()) first = st.text(b);
                    expect_own(st.text(b), theirs, b);
                }
            }
            EXPECT_NE(first.find(r.scheme + prior::setting("web_host")), std::string::npos) << first;
            for (const char* side : {"pcM", "seM"}) expect_own(st.text(side), theirs, side);
            st.h.click("log");
            const std::string log = st.text("chronicle");
            ASSERT_FALSE(log.empty());
            expect_own(log, theirs, "log");
            if (r.contents == Ssl && r.level == 2) {
                const std::string both = st.s().peel[2];
                EXPECT_EQ(both == "Both", english) << both;
                EXPECT_NE(log.find("." + both + " : "), std::string::npos) << log;
            }
        }
    }
}
