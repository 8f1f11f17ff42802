#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/prior.h"
#include "tests/network/network_fixture.h"
#include "tests/support/layout_check.h"
#include "tests/support/own_words.h"

using core::prior;
using network::kFtp;
using network::kReceive;
using network::kSend;
using network::kTelnet;
using network::kWeb;
using test::expect_own_words;

namespace {

bool is_english(const std::string& locale) { return locale.rfind("en", 0) == 0; }
bool without_blanks(const std::string& locale) { return locale.rfind("zh", 0) == 0 || locale.rfind("ja", 0) == 0; }

// The lesson's English texts a run may show. The company's name is left out, since the DNS servers'
// speaker names keep it in every language, and so are the bare full stops every language shares.
std::vector<std::string> english_messages() {
    return test::english_texts("spacious", [](const std::string& key, const std::string& s) {
        return key == "maker" || key == "aware_of" || s == ".";
    });
}

// The English explanation line by line, its example names filled in as the panel shows them.
std::vector<std::string> english_explanation() {
    auto all = test::english_texts("spacious", [](const std::string& key, auto&) { return key != "aware_of"; });
    std::string about = all.at(0);
    for (const char* name : {"home_page_label", "isp_y_domain", "isp_z_domain", "lan_domain", "file_host"}) {
        const std::string p = "{" + std::string(name) + "}";
        for (size_t at; (at = about.find(p)) != std::string::npos;) about.replace(at, p.size(), prior::setting(name));
    }
    std::vector<std::string> out;
    for (size_t from = 0, to; from < about.size(); from = to + 1) {
        to = about.find('\n', from);
        if (to == std::string::npos) to = about.size();
        if (to > from) out.push_back(about.substr(from, to - from));
    }
    return out;
}

struct Access {
    int action, from, to;
    bool omit;
    int draw;           // the allowed FTP runs' direction, 0 up and 1 down; -1 where the run draws nothing
    std::string names;  // what the sender's first message must name: the run's server in place of the token
};

// Between them these runs speak every message of the table: each kind of access with and without the
// name resolution, every refusal, both FTP directions and a mailbox with and without a waiting mail.
std::vector<Access> accesses() {
    const std::string faxen = prior::setting("file_host"), y = prior::setting("isp_y_domain"),
                      lan = prior::setting("lan_domain");
    return {
        {kWeb, 0, 0, false, -1, "'http://www." + faxen + "'"},
        {kWeb, 1, 4, false, -1, "'http://www." + prior::setting("isp_z_domain") + "'"},
        {kSend, 2, 3, false, -1, "'smtp." + lan + "'"},
        {kSend, 0, 2, true, -1, ""},
        {kReceive, 1, 0, false, -1, "'pop."},
        {kReceive, 0, 0, true, -1, ""},
        {kFtp, 0, 1, false, 0, "'ftp://" + lan + "'"},
        {kFtp, 0, 2, true, 1, ""},
        {kFtp, 1, 3, false, -1, "'ftp://"},
        {kFtp, 2, 0, true, -1, ""},
        {kTelnet, 0, 0, false, -1, "Telnet"},
        {kTelnet, 1, 0, true, -1, ""},
    };
}

// Starts the access and plays it to its end, calling `at_message` on every frame that adds a log line.
void play(nettest::Lesson& l, const Access& a, const std::function<void()>& at_message) {
    if (a.draw >= 0) l.h.command("draws " + std::to_string(a.draw));
    l.execute(a.action, a.from, a.to, a.omit);
    auto& s = l.s();
    size_t seen = 0;
    for (int i = 0; i < 9000 && s.enabled; ++i) {
        l.h.frames(1);
        if (s.log.size() == seen) continue;
        seen = s.log.size();
        at_message();
    }
}

// The message part of a log line, after its speaker.
std::string message(const std::string& line) {
    auto at = line.find(" : ");
    return at == std::string::npos ? line : line.substr(at + 3);
}

std::string speaker(const std::string& line) { return line.substr(0, line.find(" : ")); }

}  // namespace

// Every kind of access in every language runs to its end with each balloon, every log line and the log
// panel in the language's own words, no placeholder left, the run's server named where the token stood,
// and every speaker a party of the map or a DNS server named by its fixed prefix and the language's word.
TEST(NetworkTexts, EveryAccessReadsInTheLanguageChosen) {
    for (const char* locale : test::kAllLocales) {
        SCOPED_TRACE(locale);
        nettest::Lesson l(nettest::sized(2160, 1080, locale));
        auto& s = l.s();
        const auto theirs = is_english(locale) ? std::vector<std::string>{} : english_messages();
        std::set<std::string> parties(s.userbox2.begin(), s.userbox2.end());
        parties.insert(s.oppbox2.begin(), s.oppbox2.end());
        parties.insert(s.us32);
        // Arabic marks the prefix's full stop as left to right, so that it stays beside the name.
        const std::string stop = std::string(locale).starts_with("ar") ? ".\u200e " : ". ";
        for (const char* prefix : {"Y Co", "Z Co", "X Co", "A Co", "Faxen Co"}) parties.insert(prefix + stop + s.us32);
        std::set<std::string> speakers, said;
        for (auto& a : accesses()) {
            SCOPED_TRACE(std::to_string(a.action) + " " + std::to_string(a.from) + " " + std::to_string(a.to) +
                         (a.omit ? " without DNS" : ""));
            play(l, a, [&] {
                const std::string shown = s.get<plat::Label>("note").text();
                EXPECT_EQ(shown, message(s.log.back()));
                expect_own_words(shown, theirs, "balloon");
                if (without_blanks(locale)) {
                    EXPECT_EQ(shown.find(' '), std::string::npos) << shown;
                }
            });
            ASSERT_FALSE(s.enabled) << "the run ends";
            ASSERT_GE(s.log.size(), 2u);
            if (!a.names.empty()) {
                EXPECT_NE(message(s.log.front()).find(a.names), std::string::npos) << s.log.front();
            }
            for (auto& line : s.log) {
                speakers.insert(speaker(line));
                said.insert(message(line));
            }
            l.h.click("log");
            const std::string log = s.get<plat::Label>("chronicle").text();
            expect_own_words(log, theirs, "log");
            EXPECT_NE(log.find(message(s.log.back())), std::string::npos) << log;
            l.h.click("closeL");
        }
        for (auto& who : speakers) EXPECT_TRUE(parties.count(who)) << "speaker " << who;
        EXPECT_TRUE(speakers.count("Y Co" + stop + s.us32));
        // Every message of the table was spoken by some run, so none is left unchecked above.
        auto spoken = [&](std::string m) {
            if (without_blanks(locale)) m = test::without_blanks(m);
            for (auto& x : said)
                if (x.find(m) != std::string::npos) return true;
            return false;
        };
        for (const std::string* m :
             {&s.us01, &s.us31, &s.us37, &s.us30, &s.us40, &s.us41, &s.us42, &s.us380, &s.us5, &s.us12, &s.us22,
              &s.us11, &s.us2, &s.us9, &s.us4, &s.us29, &s.us10, &s.us6, &s.us3, &s.us111, &s.us13, &s.us19,
              &s.us14, &s.us15, &s.us16, &s.us166, &s.us18, &s.us17, &s.us20, &s.us200, &s.us24, &s.us21, &s.us25,
              &s.us26, &s.us27, &s.us1.at(0), &s.us1.at(1)})
            EXPECT_TRUE(spoken(*m)) << *m;
    }
}

// The panels in every language: the action descriptions, the toggle, the choices' captions, the explanation
// with the example names filled in, and the targets, whose first entry is the company's long name with its
// domain.
TEST(NetworkTexts, PanelsAndTargetsInTheLanguageChosen) {
    for (const char* locale : test::kAllLocales) {
        SCOPED_TRACE(locale);
        nettest::Lesson l(nettest::sized(2160, 1080, locale));
        auto& s = l.s();
        const bool english = is_english(locale);
        const auto theirs = english ? std::vector<std::string>{} : english_messages();
        const std::string explanation = s.get<plat::Label>("stipulate").text();
        expect_own_words(explanation, english ? std::vector<std::string>{} : english_explanation(), "explanation");
        EXPECT_NE(explanation.find("www." + prior::setting("home_page_label") + "." + prior::setting("isp_y_domain")),
                  std::string::npos)
            << explanation;
        expect_own_words(s.get<plat::Toggle>("omit").caption, theirs, "toggle");
        // The captions beside the sender and target choices.
        const std::string from = l.h.get("fromt.text"), to = l.h.get("tot.text");
        EXPECT_FALSE(from.empty() || to.empty());
        EXPECT_EQ(from == "From" && to == "To", english) << from << " / " << to;
        l.h.click("drop_in");
        for (int action = kWeb; action <= kTelnet; ++action) {
            ASSERT_TRUE(l.h.select("motif", action));
            expect_own_words(s.get<plat::Label>("annotation").text(), theirs, "description");
        }
        ASSERT_TRUE(l.h.select("motif", kWeb));
        const auto& targets = s.get<plat::Dropdown>("to").options();
        ASSERT_FALSE(targets.empty());
        const std::string open = without_blanks(locale) ? "(" : " (";
        EXPECT_EQ(targets[0], s.maker + open + prior::setting("file_host") + ")");
        // Every other entry keeps its blank before the parenthesis, in Chinese and Japanese too.
        const std::string y = prior::setting("isp_y_domain");
        EXPECT_EQ(targets.at(1), prior::postage.at(1) + " (www." + prior::setting("home_page_label") + "." + y + ")");
        EXPECT_EQ(targets.at(2), prior::postage.at(3) + " (" + prior::setting("lan_domain") + ")");
        EXPECT_EQ(targets.at(3), prior::postage.at(4) + " (" + y + ")");
        EXPECT_EQ(s.maker == "Faxen Co.", english) << s.maker;
        EXPECT_EQ(s.oppbox2[0], s.maker);
    }
}

// Korean says the whole mail phrase after the address: the delivery message is the prefix, the address and
// the phrase, with nothing between the first two.
TEST(NetworkTexts, KoreanMailDeliveryPutsTheAddressFirst) {
    nettest::Lesson l(nettest::sized(2160, 1080, "ko_KR.UTF-8"));
    l.execute(kSend, 2, 3);
    l.run_to_end();
    const auto& log = l.s().log;
    bool found = false;
    for (auto& line : log)
        if (message(line).starts_with(l.s().us37)) {
            EXPECT_EQ(message(line), l.s().us37 + "'200.10.68.35'" + l.s().us42) << line;
            found = true;
        }
    EXPECT_TRUE(found) << log.front();
}

// The frame's layout faults that concern this lesson's own texts: the balloon, the log, the explanation and
// the contents panel's description and toggle. The map's labels come from the shared table.
void expect_own_texts_fit(test::Harness& h, const std::string& moment) {
    static const std::regex own("\\b(note|thereby|chronicle|stipulate|annotation|omit)\\b");
    for (auto& f : test::layout_faults(h.runtime()))
        if (std::regex_search(f, own)) ADD_FAILURE() << moment << ": " << f;
}

// Every text of the table in every language fits where it is shown in the narrowest screen class, where the
// balloon is smallest: each message of every access, the log panel, the explanation and the descriptions.
TEST(NetworkTexts, EveryTextFitsTheNarrowScreen) {
    for (const char* locale : test::kAllLocales) {
        SCOPED_TRACE(locale);
        nettest::Lesson l(nettest::sized(1440, 1080, locale), "T");
        auto& s = l.s();
        l.h.click("explain");
        expect_own_texts_fit(l.h, "explanation");
        l.h.click("consign");
        l.h.click("drop_in");
        for (int action = kWeb; action <= kTelnet; ++action) {
            ASSERT_TRUE(l.h.select("motif", action));
            expect_own_texts_fit(l.h, "description " + std::to_string(action));
        }
        l.h.click("retract");
        for (auto& a : accesses()) {
            play(l, a, [&] { expect_own_texts_fit(l.h, s.log.back()); });
            l.h.click("log");
            expect_own_texts_fit(l.h, "log panel");
            l.h.click("closeL");
        }
    }
}
