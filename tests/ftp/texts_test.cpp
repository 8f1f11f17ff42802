#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ftp/ftp_fixture.h"
#include "tests/support/chain.h"
#include "tests/support/own_words.h"

using namespace ftptest;
using core::prior;
using test::expect_own_words;

namespace {

bool is_english(const std::string& locale) { return locale.rfind("en", 0) == 0; }
bool without_blanks(const std::string& locale) { return locale.rfind("zh", 0) == 0 || locale.rfind("ja", 0) == 0; }

// The lesson's English messages and notices; the firewall label is the Italian and Portuguese word too,
// the explanation is checked whole and the contents names hold the protocol names.
std::vector<std::string> english_messages(const std::string& locale) {
    if (is_english(locale)) return {};
    return test::english_texts(
        "ftp", [](const std::string& key, auto&) { return key == "aware_of" || key == "uf46" || key == "morale"; });
}

// The message part of each log line, after the speaker.
std::vector<std::string> messages(const std::string& log) {
    std::vector<std::string> out;
    for (size_t at = 0; (at = log.find(" : ", at)) != std::string::npos; at += 3)
        out.push_back(log.substr(at + 3, log.find('\n', at) - at - 3));
    return out;
}

// Plays the started run to its end, checking each balloon and notice as it is posted; returns the log.
std::string read_run(test::Harness& h, ftp::ftp& s, const std::string& locale,
                     const std::vector<std::string>& theirs) {
    int said = 0;
    std::string notice;
    for (int i = 0; i < 40000 && s.enabled; ++i) {
        h.frames(1);
        const std::string& now = s.get<plat::Label>("suggest").text();
        if (now != notice) expect_own_words(notice = now, theirs, "notice");
        if (s.pile == said) continue;
        said = s.pile;
        for (const char* b : {"pcM", "seM"}) {
            const std::string& shown = s.get<plat::Label>(b).text();
            expect_own_words(shown, theirs, b);
            if (without_blanks(locale)) {
                EXPECT_EQ(shown.find(' '), std::string::npos) << b << ": " << shown;
            }
        }
    }
    EXPECT_FALSE(s.enabled) << "the run ends";
    EXPECT_GT(said, 5);
    h.click("log");
    const std::string log = s.get<plat::Label>("chronicle").text();
    expect_own_words(log, theirs, "log");
    // The PC keeps its Latin name in every language (a chain's step adds its letter); the server speaks
    // under the shared word for it.
    EXPECT_NE(log.find(".PC"), std::string::npos) << log;
    EXPECT_NE(log.find("." + prior::uc14 + " : "), std::string::npos) << log;
    if (without_blanks(locale)) {
        for (auto& m : messages(log)) EXPECT_EQ(m.find(' '), std::string::npos) << m;
    }
    h.click("closeL");
    return log;
}

}  // namespace

// Every contents at every level it offers, in every language: balloons, notices and the log in the
// language's own words, without blanks where words take none; the SSL contents name FTPS in the log, the
// others FTP, in Latin letters whatever the script.
TEST(FtpTexts, EveryRunReadsInTheLanguageChosen) {
    struct Run {
        int contents, level;
    };
    const Run runs[] = {{Active, 1}, {Passive, 1}, {ActiveSsl, 1}, {PassiveSsl, 1},
                        {Ssh, 1},    {Active, 2},  {Passive, 2},   {Ssh, 2}};
    for (const char* locale : test::kAllLocales) {
        Stage st(test::sized(2160, 1080, locale));
        const auto theirs = english_messages(locale);
        const std::string explanation = st.text("stipulate");
        EXPECT_TRUE(explanation.ends_with("\n\n")) << explanation;
        expect_own_words(explanation.substr(0, 60), theirs, "explanation");
        for (auto r : runs) {
            SCOPED_TRACE(std::string(locale) + " contents " + std::to_string(r.contents) + " level " +
                         std::to_string(r.level));
            st.execute(r.contents, r.level);
            const std::string log = read_run(st.h, st.s(), locale, theirs);
            const bool ssl = r.contents == ActiveSsl || r.contents == PassiveSsl;
            if (r.contents != Ssh) {
                EXPECT_EQ(log.find("FTPS") != std::string::npos, ssl) << log;
                if (!ssl) {
                    EXPECT_NE(log.find("FTP"), std::string::npos) << log;
                }
            }
        }
    }
}

// The explanation is the language's own, and each contents shows its own description in the panel.
TEST(FtpTexts, ExplanationAndDescriptionsAreTheLanguages) {
    const auto english = test::english_texts("ftp", [](const std::string& key, auto&) { return key != "ufj2"; });
    const auto about = test::english_texts("ftp", [](const std::string& key, auto&) { return key != "aware_of"; });
    for (const char* locale : test::kAllLocales) {
        SCOPED_TRACE(locale);
        Stage st(test::sized(2160, 1080, locale));
        EXPECT_EQ(test::without_blanks(st.text("stipulate")) == about.at(0), is_english(locale));
        st.h.click("exposure");
        for (int contents = Active; contents <= Ssh; ++contents) {
            st.h.select("motif", contents);
            const std::string shown = test::without_blanks(st.text("annotation"));
            EXPECT_FALSE(shown.empty()) << contents;
            EXPECT_EQ(shown == english.at(static_cast<size_t>(contents)), is_english(locale)) << shown;
        }
    }
}

// The run title is the chosen contents as the drop-down names it and the level in the language's own word.
TEST(FtpTexts, TheRunTitleNamesTheLevelInTheLanguage) {
    for (const char* locale : {"ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto [contents, level] : {std::pair{Passive, 1}, std::pair{Ssh, 2}}) {
            SCOPED_TRACE(std::string(locale) + " contents " + std::to_string(contents));
            Stage st(test::sized(2160, 1080, locale));
            st.execute(contents, level);
            const std::string name = st.s().get<plat::Dropdown>("motif").options().at(static_cast<size_t>(contents));
            const std::string& word = level == 2 ? prior::el2 : prior::el1;
            EXPECT_NE(word, level == 2 ? "Advanced" : "Elementary");
            EXPECT_EQ(st.text("subject"), name + " :" + word);
        }
}

// As the chain's last step the lesson opens with the shared briefing and its own second preface
// message, which the SSH upload says in the language chosen.
TEST(FtpTexts, TheChainsLastStepReadsInTheLanguageChosen) {
    for (const char* locale : test::kAllLocales)
        for (int contents : {Active, Ssh}) {
            SCOPED_TRACE(std::string(locale) + " contents " + std::to_string(contents));
            test::Harness h(test::sized(2160, 1080, locale));
            h.boot();
            const auto theirs = english_messages(locale);
            test::Additions additions;
            additions.build(3, contents, 2, true, true);
            prior::germ = static_cast<int>(prior::whole.size()) - 1;
            h.load("ftp");
            auto& s = dynamic_cast<ftp::ftp&>(*h.runtime().scene());
            ASSERT_TRUE(s.enabled);
            const std::string log = read_run(h, s, locale, theirs);
            if (contents == Ssh) {
                EXPECT_NE(test::without_blanks(log).find(test::without_blanks(s.uf48)), std::string::npos) << log;
            }
        }
}
