#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/tcp/tcp_fixture.h"

using namespace tcptest;

namespace {

struct Locale {
    const char* name;
    const char* lang;
};
const Locale kLocales[] = {{"en_US.UTF-8", "us"}, {"es_ES.UTF-8", "es"}, {"zh_CN.UTF-8", "cn"},
                           {"ja_JP.UTF-8", "ja"}, {"ko_KR.UTF-8", "kr"}, {"de_DE.UTF-8", "de"},
                           {"fr_FR.UTF-8", "fr"}, {"pt_BR.UTF-8", "pt"}, {"it_IT.UTF-8", "it"},
                           {"ru_RU.UTF-8", "ru"}, {"ar_EG.UTF-8", "ar"}};

nlohmann::json table(const std::string& lang) {
    std::ifstream in(std::string(NETREEL_ASSET_DIR) + "/texts/" + lang + "/tcp.json");
    return nlohmann::json::parse(in);
}

std::string squeezed(std::string s) {
    std::erase(s, ' ');
    return s;
}

// The lesson's English messages and captions, without blanks so that a stand-in is caught in the languages
// that drop them too.
std::vector<std::string> english_texts() {
    std::vector<std::string> out;
    const auto en = table("us");
    for (auto& [key, v] : en.items())
        if (key.rfind("ut", 0) == 0) out.push_back(squeezed(v.get<std::string>()));
    return out;
}

void expect_own(const std::string& shown, const std::vector<std::string>& english, const std::string& where) {
    EXPECT_EQ(shown.find('{'), std::string::npos) << where << ": " << shown;
    for (auto& e : english) EXPECT_EQ(squeezed(shown).find(e), std::string::npos) << where << ": " << shown;
}

// What a run showed in the balloons and the notice line, one entry per message posted, and its log.
struct Shown {
    std::vector<std::string> notice, pc, server;
    std::string log;
};

Shown play(Stage& st, int model) {
    Shown out;
    st.execute(model);
    int said = 0;
    for (int i = 0; i < 30000 && st.s().enabled; ++i) {
        st.h.frames(1);
        if (st.s().pile == said) continue;
        said = st.s().pile;
        out.notice.push_back(st.text("notice"));
        out.pc.push_back(st.text("pcM"));
        out.server.push_back(st.text("seM"));
    }
    out.log = st.log_text();
    return out;
}

bool any_holds(const std::vector<std::string>& texts, const std::string& piece) {
    for (auto& t : texts)
        if (t.find(piece) != std::string::npos) return true;
    return false;
}

}  // namespace

// A whole run of the plain, the lossy window and the lossy UDP scenario in every language: every balloon,
// the notice line and the log read in the language's own words with nothing left to fill in.
TEST(TcpTexts, EveryRunReadsInTheLanguageChosen) {
    for (auto [locale, lang] : kLocales) {
        const bool english = std::string(lang) == "us";
        const auto theirs = english ? std::vector<std::string>{} : english_texts();
        Stage st(test::sized(2160, 1080, locale));
        expect_own(st.text("account"), theirs, "prompt");
        for (int model : {Tcp, TcpWindowTrouble, UdpTrouble}) {
            SCOPED_TRACE(std::string(locale) + " scenario " + std::to_string(model));
            Shown s = play(st, model);
            ASSERT_FALSE(s.notice.empty());
            for (auto* texts : {&s.notice, &s.pc, &s.server})
                for (auto& t : *texts) expect_own(t, theirs, "balloon or notice");
            expect_own(s.log, theirs, "log");
            // The server speaks under the language's name for it, the PC under its fixed one.
            EXPECT_NE(s.log.find(".PC : "), std::string::npos) << s.log;
            EXPECT_NE(s.log.find("." + st.s().peel[1]), std::string::npos) << s.log;
        }
    }
}

// Chinese writes its gaps between Latin words as ideographic spaces, which posting keeps; Japanese loses the
// blanks of its window notice when it is posted but keeps those of the header captions.
TEST(TcpTexts, NoBlankLanguagesKeepTheirOwnGaps) {
    {
        SCOPED_TRACE("cn");
        const std::string gap = "\u3000";
        Stage st(test::sized(2160, 1080, "zh_CN.UTF-8"));
        Shown plain = play(st, Tcp);
        EXPECT_TRUE(any_holds(plain.notice, table("cn")["ut3"].get<std::string>()));
        EXPECT_NE(plain.log.find(gap), std::string::npos);
        Shown lossy = play(st, TcpWindowTrouble);
        EXPECT_TRUE(any_holds(lossy.server, table("cn")["ut52"].get<std::string>()));
        EXPECT_TRUE(any_holds(lossy.server, gap));
    }
    {
        SCOPED_TRACE("ja");
        const auto ja = table("ja");
        Stage st(test::sized(2160, 1080, "ja_JP.UTF-8"));
        EXPECT_EQ(st.text("dewh"), ja["ut54"].get<std::string>());
        EXPECT_EQ(st.text("dewhU"), ja["ut53"].get<std::string>());
        Shown s = play(st, TcpWindow);
        const std::string notice = ja["ut22"];
        ASSERT_NE(notice.find(' '), std::string::npos);
        EXPECT_TRUE(any_holds(s.notice, squeezed(notice)));
        EXPECT_FALSE(any_holds(s.notice, " "));
    }
}

// The legend under the stage reads in the language chosen, entry by entry from its table.
TEST(TcpTexts, LegendAndServerNameInTheLanguageChosen) {
    const auto english = table("us")["legend"];
    for (auto [locale, lang] : {std::pair{"en_US.UTF-8", "us"}, {"ja_JP.UTF-8", "ja"}, {"ar_EG.UTF-8", "ar"}}) {
        SCOPED_TRACE(locale);
        const auto own = table(lang)["legend"];
        ASSERT_EQ(own.size(), 5u);
        Stage st(test::sized(2160, 1080, locale));
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(st.h.get("dews[" + std::to_string(i) + "].text"), own[i].get<std::string>());
            EXPECT_EQ(own[i] == english[i], std::string(lang) == "us") << own[i];
        }
        // The server's name beside it, before any Execute, is the language's too.
        EXPECT_EQ(st.h.get("dew2.text"), core::prior::uc8);
    }
}
