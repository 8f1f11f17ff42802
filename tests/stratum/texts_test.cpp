#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/stratum/stratum_fixture.h"
#include "tests/support/own_words.h"

using namespace stratumtest;
using test::expect_own_words;

namespace {

bool is_english(const std::string& locale) { return locale.rfind("en", 0) == 0; }

// Every text of the lesson's English table: none of them may show in another language.
std::vector<std::string> english_texts() {
    return test::english_texts("stratum", [](const std::string&, const std::string&) { return false; });
}

// The labels a run writes its captions, tags and messages into.
const char* const kRunLabels[] = {"notice", "co", "eq", "eq2", "ex", "pr", "pr2", "refund0", "refund1"};

// The header panel opened at the current moment: each kind's title and the Ethernet header's MAC fields.
void read_header_panel(Stage& st, const std::vector<std::string>& theirs) {
    st.h.click("as_to");
    for (int kind = 0; kind < 4; ++kind) {
        st.h.select("with_respect_to", kind);
        expect_own_words(st.text("saying"), theirs, "header title " + std::to_string(kind));
    }
    for (const char* n : {"eh1", "eh2"}) {
        EXPECT_NE(st.text(n).find("-"), std::string::npos) << n << ": a MAC address under its label";
        expect_own_words(st.text(n), theirs, n);
    }
    st.h.click("withdraw");
}

// Plays the started run to its end, checking each text a run label takes when it changes and the header
// panel while the packets carry their Ethernet header; returns how many messages were told.
int read_run(Stage& st, const std::vector<std::string>& theirs) {
    std::map<std::string, std::string> seen;
    // A moment at which the packets between PC A and router C carry their Ethernet header.
    const int ethernet = st.s().ssc.at(6) + 500;
    for (int i = 0; i < 40000 && st.s().enabled; ++i) {
        if (st.s().t == ethernet) read_header_panel(st, theirs);
        st.h.frames(1);
        for (const char* n : kRunLabels) {
            const std::string shown = st.text(n);
            if (shown == seen[n]) continue;
            seen[n] = shown;
            expect_own_words(shown, theirs, std::string(n) + " at tick " + std::to_string(st.s().t));
        }
    }
    EXPECT_FALSE(st.s().enabled) << "the run ends";
    return st.s().pile;
}

}  // namespace

// Both runs in every language: the panels, the layer and device labels, every caption, tag and message
// of the run, the header panel's titles and MAC fields and the log are the language's own.
TEST(StratumTexts, BothRunsReadInTheLanguageChosen) {
    for (const char* locale : test::kAllLocales)
        for (int mode : {Web, Mail}) {
            SCOPED_TRACE(std::string(locale) + " mode " + std::to_string(mode));
            Stage st(test::sized(2160, 1080, locale));
            const auto theirs = is_english(locale) ? std::vector<std::string>{} : english_texts();
            auto& s = st.s();
            for (const char* n : {"articulate", "stipulate", "annotation", "affirm1", "affirm3", "affirm4", "head1",
                                  "head2"}) {
                EXPECT_FALSE(st.text(n).empty()) << n;
                expect_own_words(st.text(n), theirs, n);
            }
            for (int i = 0; i < 8; ++i) {
                const std::string label = "crew[" + std::to_string(i) + "]";
                expect_own_words(st.text(label), theirs, label);
            }
            expect_own_words(s.get<plat::Button>("as_to").caption(), theirs, "as_to");

            st.execute(mode);
            expect_own_words(st.text("subject"), theirs, "subject");
            EXPECT_GT(read_run(st, theirs), 30);

            st.h.click("log");
            const std::string log = st.text("chronicle");
            EXPECT_NE(log.find(s.uw42), std::string::npos) << log;
            expect_own_words(log, theirs, "log");
        }
}
