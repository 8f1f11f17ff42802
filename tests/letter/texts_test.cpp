#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/letter/letter_fixture.h"
#include "tests/support/own_words.h"

using namespace lettertest;
using core::prior;
using test::expect_own_words;

namespace {

bool is_english(const char* locale) { return std::string(locale).rfind("en", 0) == 0; }

// The lesson's English texts, which no other language may show; none of them is shared.
std::vector<std::string> english_of(const char* locale) {
    if (is_english(locale)) return {};
    return test::english_texts("letter", [](const std::string&, const std::string&) { return false; });
}

// Plays the started run to its end: every message in the four balloons, the server captions and the log
// in the language's own words, the run title led by the contents name of the drop-down.
void read_run(test::Harness& h, mail::letter& s, const std::vector<std::string>& theirs) {
    int said = 0;
    for (int i = 0; i < 40000 && s.enabled; ++i) {
        h.frames(1);
        if (s.pile == said) continue;
        said = s.pile;
        for (const char* b : {"pcM", "seM", "sjM", "pjM"}) expect_own_words(s.get<plat::Label>(b).text(), theirs, b);
    }
    EXPECT_FALSE(s.enabled) << "the run did not end";
    EXPECT_GT(said, 2);
    for (const char* caption : {"dew", "dewj"}) expect_own_words(s.get<plat::Label>(caption).text(), theirs, caption);
    const std::string name = s.morale.at(static_cast<size_t>(prior::theme));
    EXPECT_EQ(s.get<plat::Label>("subject").text(), name + " :" + (prior::level == 2 ? prior::el2 : prior::el1));
    h.click("log");
    const std::string log = s.get<plat::Label>("chronicle").text();
    EXPECT_FALSE(log.empty());
    expect_own_words(log, theirs, "log");
    h.click("closeL");
}

}  // namespace

// The menu entry's panels and every Advanced run, standalone, in every language: the explanation, the
// prompt, the contents names and their descriptions (the first one the shared "Sending email" text), and
// what read_run checks.
TEST(LetterTexts, PanelsAndAdvancedRunsReadInTheLanguageChosen) {
    for (const char* locale : test::kAllLocales) {
        SCOPED_TRACE(locale);
        const auto theirs = english_of(locale);
        Stage st(test::sized(2160, 1080, locale));
        expect_own_words(st.text("stipulate"), theirs, "explanation");
        expect_own_words(st.text("account"), theirs, "prompt");
        const auto& names = st.s().get<plat::Dropdown>("motif").options();
        ASSERT_EQ(names.size(), 6u);
        for (int c = Smtp; c <= WebReceive; ++c) {
            expect_own_words(names[static_cast<size_t>(c)], theirs, "contents name");
            if (!st.shown("elect")) st.h.click("exposure");
            st.h.select("motif", c);
            const std::string description = st.text("annotation");
            if (c == Smtp) {
                EXPECT_EQ(description, prior::uc40);
            }
            expect_own_words(description, theirs, "description " + std::to_string(c));
        }
        for (int c = Smtp; c <= WebReceive; ++c) {
            SCOPED_TRACE("contents " + std::to_string(c));
            st.execute(c, 2);
            read_run(st.h, st.s(), theirs);
        }
    }
}

// The Elementary runs as the last step of the whole chain (LAN, DNS, LAN, e-mail), where each contents tells
// its own second preface message, in every language; the chain panel's title leads with the contents name.
TEST(LetterTexts, ChainedElementaryRunsReadInTheLanguageChosen) {
    for (const char* locale : test::kAllLocales)
        for (int c = Smtp; c <= WebReceive; ++c) {
            SCOPED_TRACE(std::string(locale) + " contents " + std::to_string(c));
            const auto theirs = english_of(locale);
            Stage st(test::sized(2160, 1080, locale));
            st.execute(c, 1, true, true);
            EXPECT_TRUE(st.text("vj00").starts_with(st.s().morale.at(static_cast<size_t>(c)))) << st.text("vj00");
            prior::germ = static_cast<int>(prior::whole.size()) - 1;
            st.h.load("letter");
            ASSERT_TRUE(st.s().enabled);
            read_run(st.h, st.s(), theirs);
        }
}
