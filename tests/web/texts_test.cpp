#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/own_words.h"
#include "tests/web/web_fixture.h"

using namespace webtest;
using core::prior;
using test::expect_own_words;

namespace {

// The lesson's English messages as a run would show them, the site's address filled in.
std::vector<std::string> english_messages() {
    auto out = test::english_texts("at_large", [](const std::string& key, auto&) {
        return key == "aware_of" || key == "both" || key == "uw" || key == "expound";
    });
    const std::string site = "{realm_secure}";
    for (auto& s : out)
        if (auto at = s.find(site); at != std::string::npos)
            s.replace(at, site.size(), "https://" + prior::setting("web_host"));
    return out;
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
    for (const char* locale : test::kAllLocales) {
        const bool english = std::string(locale).rfind("en", 0) == 0;
        for (auto r : runs) {
            SCOPED_TRACE(std::string(locale) + " contents " + std::to_string(r.contents) + " level " +
                         std::to_string(r.level));
            Stage st(screen(2160, 1080, locale));
            const auto theirs = english ? std::vector<std::string>{} : english_messages();
            const std::string explanation = st.text("stipulate");
            EXPECT_TRUE(explanation.ends_with(prior::upa52)) << explanation;
            expect_own_words(explanation.substr(0, 40), theirs, "explanation");
            st.execute(r.contents, r.level);
            std::string first;
            int said = 0;
            for (int i = 0; i < 16000 && st.s().enabled; ++i) {
                st.h.frames(1);
                if (st.s().pile == said) continue;
                said = st.s().pile;
                for (const char* b : {"thus", "hence"}) {
                    if (first.empty()) first = st.text(b);
                    expect_own_words(st.text(b), theirs, b);
                }
            }
            EXPECT_NE(first.find(r.scheme + prior::setting("web_host")), std::string::npos) << first;
            for (const char* side : {"pcM", "seM"}) expect_own_words(st.text(side), theirs, side);
            st.h.click("log");
            const std::string log = st.text("chronicle");
            ASSERT_FALSE(log.empty());
            expect_own_words(log, theirs, "log");
            if (r.contents == Ssl && r.level == 2) {
                const std::string both = st.s().peel[2];
                EXPECT_EQ(both == "Both", english) << both;
                EXPECT_NE(log.find("." + both + " : "), std::string::npos) << log;
            }
        }
    }
}
