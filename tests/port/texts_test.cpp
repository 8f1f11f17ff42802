#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/port/port_fixture.h"
#include "tests/support/own_words.h"

using namespace porttest;
using core::prior;
using test::expect_own_words;

namespace {

bool is_english(const std::string& locale) { return locale.rfind("en", 0) == 0; }
bool without_blanks(const std::string& locale) { return locale.rfind("zh", 0) == 0 || locale.rfind("ja", 0) == 0; }

// The lesson's English messages and captions as a run would show them, the site's address filled in; the
// scenario names, descriptions and explanation are labels of the panels, not spoken.
std::vector<std::string> english_messages() {
    auto out = test::english_texts("port", [](const std::string& key, auto&) {
        return key == "aware_of" || key == "morale" || key == "upx";
    });
    const std::string site = "{realm_secure}";
    for (auto& s : out)
        if (auto at = s.find(site); at != std::string::npos)
            s.replace(at, site.size(), "https://" + prior::setting("web_host"));
    return out;
}

// The message part of each log line, after the speaker.
std::vector<std::string> messages(const std::string& log) {
    std::vector<std::string> out;
    for (auto& line : lines(log))
        if (auto at = line.find(" : "); at != std::string::npos) out.push_back(line.substr(at + 3));
    return out;
}

}  // namespace

// Every scenario at both levels in every language runs to its end with each balloon, the log and the
// port labels in the language's own words; where words take no blanks, no spoken message keeps one, while
// the port labels keep theirs before the state.
TEST(PortTexts, EveryRunReadsInTheLanguageChosen) {
    for (const char* locale : test::kAllLocales) {
        Stage st(test::sized(2160, 1080, locale));
        const auto theirs = is_english(locale) ? std::vector<std::string>{} : english_messages();
        for (int position = Web; position <= Dhcp; ++position)
            for (int level : {1, 2}) {
                SCOPED_TRACE(std::string(locale) + " scenario " + std::to_string(position) + " level " +
                             std::to_string(level));
                st.execute(position, level);
                int said = 0;
                bool psh_joined = false;
                for (int i = 0; i < 40000 && st.s().enabled; ++i) {
                    st.h.frames(1);
                    if (st.s().pile == said) continue;
                    said = st.s().pile;
                    for (const char* b : {"pcM", "seM"}) {
                        const std::string shown = st.text(b);
                        expect_own_words(shown, theirs, b);
                        if (without_blanks(locale)) {
                            EXPECT_EQ(shown.find(' '), std::string::npos) << b << ": " << shown;
                        }
                        if (shown.rfind("(PSH)", 0) == 0) psh_joined = psh_joined || shown[5] != ' ';
                    }
                    if (level == 2 && position != Dns && position != Dhcp) {
                        const std::string port = st.text("pcPort[0]");
                        EXPECT_NE(port.find(" ("), std::string::npos) << port;
                    }
                }
                ASSERT_FALSE(st.s().enabled) << "the run ends";
                const std::string log = st.log();
                EXPECT_GT(said, 2);
                expect_own_words(log, theirs, "log");
                if (without_blanks(locale)) {
                    for (auto& m : messages(log)) EXPECT_EQ(m.find(' '), std::string::npos) << m;
                }
                // The Advanced "(PSH) " forms lose their blank exactly where words take none.
                if (level == 2 && (position == Mail || position == Webmail)) {
                    EXPECT_EQ(psh_joined, without_blanks(locale)) << log;
                }
                if (position == Dns) {
                    EXPECT_NE(log.find("https://" + prior::setting("web_host")), std::string::npos) << log;
                    EXPECT_NE(log.find("198.51.100.114"), std::string::npos) << log;
                }
                if (position == Dhcp) {
                    EXPECT_NE(log.find("192.168.0.2"), std::string::npos) << log;
                }
            }
    }
}

// The contents list: thirteen names whose last five are fixed, the second one broken over two lines in
// the languages that write it so, and the run title always on one line.
TEST(PortTexts, ScenarioNamesAndRunTitle) {
    for (const char* locale : test::kAllLocales) {
        SCOPED_TRACE(locale);
        Stage st(test::sized(2160, 1080, locale));
        const auto& options = st.s().get<plat::Dropdown>("motif").options();
        ASSERT_EQ(options.size(), 13u);
        const std::vector<std::string> fixed(options.begin() + 8, options.end());
        if (is_english(locale))
            EXPECT_EQ(fixed, (std::vector<std::string>{"FTP (active)", "FTP (passive)", "Telnet", "DNS", "DHCP"}));
        else
            EXPECT_EQ(fixed, (std::vector<std::string>{"FTP(active)", "FTP(passive)", "Telnet", "DNS", "DHCP"}));
        const std::string two = options[1];
        const std::string lang = std::string(locale).substr(0, 2);
        const bool broken = lang == "zh" || lang == "ja" || lang == "ko" || lang == "ar";
        EXPECT_EQ(two.find('\n') != std::string::npos, broken) << two;
        std::string one_line = two;
        std::erase(one_line, '\n');
        st.execute(WebMultiple, 2);
        EXPECT_EQ(st.text("subject"), one_line + " :" + prior::el2);
        // Every description a scenario shows is the language's own.
        const auto english = test::english_texts("port", [](const std::string& key, auto&) { return key != "upx"; });
        st.h.click("exposure");
        for (int position = Web; position <= Dhcp; ++position) {
            st.h.select("motif", position);
            const std::string shown = test::without_blanks(st.text("annotation"));
            EXPECT_FALSE(shown.empty()) << position;
            EXPECT_EQ(shown == english[static_cast<size_t>(position)], is_english(locale)) << shown;
        }
    }
}

// The port toggles' captions are the language's own words and still open with the port number the run
// uses: the active FTP run lists the server's data and control ports, the DHCP run the client port.
TEST(PortTexts, ToggleCaptionsInTheLanguageChosen) {
    const auto english = test::english_texts("port", [](const std::string& key, auto&) { return key != "indicators"; });
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"}) {
        SCOPED_TRACE(locale);
        Stage st(test::sized(2160, 1080, locale));
        std::vector<std::string> captions;
        for (int i = 0; i < 12; ++i) captions.push_back(st.toggle("toS[" + std::to_string(i) + "]").caption);
        captions.push_back(st.toggle("tangle[3]").caption);
        ASSERT_EQ(english.size(), captions.size());
        for (size_t i = 0; i < captions.size(); ++i) {
            // The words differ from English where there are words to write; the protocol names stay.
            const bool worded = i == 0 || i == 1 || i == 5 || i == 10 || i == 11 || i == 12;
            EXPECT_EQ(test::without_blanks(captions[i]) == english[i], is_english(locale) || !worded) << captions[i];
            if (i == 11) continue;  // the dynamic port's number is drawn, not read
            const std::string number = english[i].substr(0, english[i].find_first_not_of("0123456789"));
            EXPECT_TRUE(captions[i].starts_with(number + " ")) << captions[i];
        }
        st.execute(FtpActive, 2);
        EXPECT_EQ(st.s().ls, (std::vector<std::string>{"20", "21"}));
        st.execute(Dhcp, 1);
        EXPECT_EQ(st.s().lp, std::vector<std::string>{"68"});
    }
}
