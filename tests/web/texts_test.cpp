#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/chain.h"
#include "tests/support/own_words.h"
#include "tests/web/web_fixture.h"

using namespace webtest;
using core::prior;
using test::expect_own_words;

namespace {

// The lesson's English messages as a run would show them, the site's address filled in; the contents
// names are protocol names but for one.
std::vector<std::string> english_messages() {
    auto out = test::english_texts("at_large", [](const std::string& key, auto&) {
        return key == "aware_of" || key == "both" || key == "uw" || key == "expound" || key == "morale";
    });
    const std::string site = "{realm_secure}";
    for (auto& s : out)
        if (auto at = s.find(site); at != std::string::npos)
            s.replace(at, site.size(), "https://" + prior::setting("web_host"));
    return out;
}

// Plays the started run to its end: every balloon, both side logs and the log panel in the language's own
// words. Returns the first message said.
std::string read_run(test::Harness& h, web::prior& s, const std::vector<std::string>& theirs) {
    std::string first;
    int said = 0;
    for (int i = 0; i < 40000 && s.enabled; ++i) {
        h.frames(1);
        if (s.pile == said) continue;
        said = s.pile;
        for (const char* b : {"thus", "hence"}) {
            const std::string& shown = s.get<plat::Label>(b).text();
            if (first.empty()) first = shown;
            expect_own_words(shown, theirs, b);
        }
    }
    EXPECT_GT(said, 2);
    for (const char* side : {"pcM", "seM"}) expect_own_words(s.get<plat::Label>(side).text(), theirs, side);
    h.click("log");
    const std::string log = s.get<plat::Label>("chronicle").text();
    EXPECT_FALSE(log.empty());
    expect_own_words(log, theirs, "log");
    // The both-sides speaker speaks in the secure Advanced run only.
    if (prior::theme == Ssl && prior::level == 2) {
        // Arabic sets each speaker name apart with isolate marks, which show as nothing.
        std::string plain = log;
        for (const char* mark : {"\u2068", "\u2069"})
            for (auto at = plain.find(mark); at != std::string::npos; at = plain.find(mark)) plain.erase(at, 3);
        EXPECT_NE(plain.find("." + s.peel[2] + " : "), std::string::npos) << log;
    }
    return first;
}

bool is_english(const char* locale) { return std::string(locale).rfind("en", 0) == 0; }

}  // namespace

// Every run of the lesson in every language, standalone: what read_run checks, the first message naming
// the example site as the settings give it, the both-sides speaker named in the language, and the
// explanation ending with the language's ACK note.
TEST(WebTexts, EveryRunReadsInTheLanguageChosen) {
    struct Run {
        int contents, level;
        const char* scheme;
    };
    const Run runs[] = {{Http, 1, "http://"}, {Ssl, 1, "https://"}, {Http, 2, "http://"}, {Ssl, 2, "https://"}};
    for (const char* locale : test::kAllLocales)
        for (auto r : runs) {
            SCOPED_TRACE(std::string(locale) + " contents " + std::to_string(r.contents) + " level " +
                         std::to_string(r.level));
            Stage st(screen(2160, 1080, locale));
            // The site's host is a setting, read once the app is up.
            const auto theirs = is_english(locale) ? std::vector<std::string>{} : english_messages();
            const std::string explanation = st.text("stipulate");
            EXPECT_TRUE(explanation.ends_with(prior::upa52)) << explanation;
            expect_own_words(explanation.substr(0, 40), theirs, "explanation");
            EXPECT_EQ(st.s().peel[2] == "Both", is_english(locale)) << st.s().peel[2];
            st.execute(r.contents, r.level);
            const std::string first = read_run(st.h, st.s(), theirs);
            EXPECT_NE(first.find(r.scheme + prior::setting("web_host")), std::string::npos) << first;
        }
}

// The lesson as the last step of the whole chain (LAN, DNS, LAN, web), with its preface, in every language.
TEST(WebTexts, TheChainsLastStepReadsInTheLanguageChosen) {
    for (const char* locale : test::kAllLocales)
        for (int contents : {Http, Ssl})
            for (int level : {1, 2}) {
                SCOPED_TRACE(std::string(locale) + " contents " + std::to_string(contents) + " level " +
                             std::to_string(level));
                test::Harness h(screen(2160, 1080, locale));
                h.boot();
                const auto theirs = is_english(locale) ? std::vector<std::string>{} : english_messages();
                test::Additions additions;
                additions.build(1, contents, level, true, true);
                prior::germ = static_cast<int>(prior::whole.size()) - 1;
                h.load("at_large");
                auto& s = dynamic_cast<web::prior&>(*h.runtime().scene());
                ASSERT_TRUE(s.enabled);
                read_run(h, s, theirs);
            }
}

// The heading row reads in the language's direction: in Arabic the run title stands at the right, each
// caption right of its value and the speed caption right of its list; in English the other way round.
TEST(WebTexts, TheHeadingRowReadsInTheLanguagesDirection) {
    // Pairs (first, second) where `first` is read first, so stands left of `second` in English.
    const std::pair<const char*, const char*> read_before[] = {
        {"subject", "prompt"}, {"tj", "phase"},           {"phase", "vaccine0"},
        {"vaccine0", "vaccine1"}, {"pharmacy0", "pharmacy1"}, {"prompt", "velocity"}};
    struct Case {
        const char* locale;
        bool rtl;
    };
    for (auto c : {Case{"en_US.UTF-8", false}, Case{"ar_EG.UTF-8", true}})
        for (auto [w, suffix] : {std::pair{2160, ""}, {1440, "T"}, {1920, "O"}}) {
            SCOPED_TRACE(std::string(c.locale) + " class '" + suffix + "'");
            Stage st(screen(w, 1080, c.locale), std::string("at_large") + suffix);
            for (auto [first, second] : read_before) {
                const float a = st.s().obj(first).pos.x, b = st.s().obj(second).pos.x;
                EXPECT_EQ(c.rtl ? a > b : a < b, true) << first << " and " << second;
            }
        }
}
