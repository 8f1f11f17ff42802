#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/icmp/icmp_fixture.h"
#include "tests/support/own_words.h"

using namespace icmptest;
using core::prior;
using test::expect_own_words;

namespace {

// The lesson's English texts a translated run must not show: all but the version names of the contents
// list, the metric caption and the log's speaker labels, which every language shares or spells alike.
std::vector<std::string> english_texts() {
    return test::english_texts("icmp", [](const std::string& key, const std::string& s) {
        return s.empty() || key == "he10" || key == "peel" || (key == "morale" && (s == "IPv4" || s == "IPv6"));
    });
}

bool is_english(const char* locale) { return std::string(locale).rfind("en", 0) == 0; }
bool without_blanks(const char* locale) {
    return std::string(locale).rfind("zh", 0) == 0 || std::string(locale).rfind("ja", 0) == 0;
}

}  // namespace

// Every model played to its end in every language: each balloon, notice and panel caption and the log in
// the language's own words, Chinese and Japanese balloons without blanks, and what every language keeps
// alike: the version names, the metric caption, the source named as the shared table names Mr. A's PC.
TEST(IcmpTexts, EveryRunReadsInTheLanguageChosen) {
    for (const char* locale : test::kAllLocales) {
        SCOPED_TRACE(locale);
        Stage st(test::sized(2160, 1080, locale));
        const auto theirs = is_english(locale) ? std::vector<std::string>{} : english_texts();
        const auto options = st.h.get("motif.options");
        EXPECT_TRUE(options.starts_with("IPv4|")) << options;
        EXPECT_NE(options.find("|IPv6|"), std::string::npos) << options;
        EXPECT_EQ(st.text("m0"), "metric");
        EXPECT_EQ(st.text("articulate"), "IP " + prior::u18);
        for (const char* label : {"stipulate", "account", "annotation", "dews[0]", "dews[4]", "r0", "n0"})
            expect_own_words(st.text(label), theirs, label);
        for (int model = V4; model <= V6Down; ++model) {
            SCOPED_TRACE("model " + std::to_string(model));
            st.execute(model);
            EXPECT_EQ(st.text("dew1n"), prior::uc12);
            for (const char* label : {"subject", "dew2n", "dewh", "dewr"})
                expect_own_words(st.text(label), theirs, label);
            int said = 0;
            std::string notice;
            for (int i = 0; i < 13000 && st.s().enabled; ++i) {
                st.h.frames(1);
                if (st.text("notice") != notice) {
                    notice = st.text("notice");
                    expect_own_words(notice, theirs, "notice");
                }
                if (st.s().pile == said) continue;
                said = st.s().pile;
                const std::string balloon = st.text("thus");
                expect_own_words(balloon, theirs, "balloon");
                if (without_blanks(locale)) {
                    EXPECT_EQ(balloon.find(' '), std::string::npos) << balloon;
                }
            }
            EXPECT_FALSE(st.s().enabled);
            EXPECT_GT(said, 10);
            st.h.click("log");
            const std::string log = st.text("chronicle");
            // The normal runs open with the PC's request, the troubled ones with the server's answer.
            const size_t first = model == V4 || model == V6 ? 0 : 1;
            EXPECT_TRUE(log.starts_with("1." + st.s().peel[first])) << log;
            expect_own_words(log, theirs, "log");
            st.h.click("closeL");
        }
    }
}
