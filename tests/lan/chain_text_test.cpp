/*
 * Checks the functions that fit the lesson's access texts to the step being played: they swap
 * protocol names, build a short text of host and address, and rewrite the example names quoted in
 * translated messages. The second test keeps one harness, sets a language through prior and then
 * loads that language's catalogue, because both the messages and the expected separator depend on
 * the language now set.
 */
#include <gtest/gtest.h>

#include "core/prior.h"
#include "platform/texts.h"
#include "scenes/lan/chain_text.h"
#include "tests/support/harness.h"

using core::prior;

TEST(LanChainText, ImapDerivesTheImapHostFromThePopHost) {
    test::Harness h;
    h.boot();
    auto& s = h.platform().settings;
    EXPECT_EQ(lan::Imap(s.at("pop_host"), 4), s.at("imap_host"));
    // Upper and lower case are both swapped, so a label and a host name in one string change
    // together: with 3, "SMTP smtp" becomes "POP pop".
    EXPECT_EQ(lan::Imap("SMTP smtp", 3), "POP pop");
    EXPECT_EQ(lan::Imap("POP pop", 4), "IMAP imap");
    EXPECT_EQ(lan::Imap("POP", 0), "POP");
    // The flag picks the second text and fills the last line with the address; without it the
    // first text is used and the last line stays empty.
    EXPECT_EQ(lan::EvasiveText(4, true, "X", "Y"), "Y\n" + s.at("imap_host") + "\n40.120.1.50");
    EXPECT_EQ(lan::EvasiveText(0, false, "X", "Y"), "X\n" + s.at("smtp_send_host") + "\n");
    EXPECT_EQ(lan::EvasiveText(2, true, "X", "Y"), "");
}

// Every language's access messages quote the example names exactly as the rewrite after the DNS step
// looks for them, so the address always appears.
TEST(LanChainText, EveryLanguageQuotesTheNamesTheRewriteFinds) {
    test::Harness h;
    h.boot();
    for (int l = 0; l <= 10; ++l) {
        prior::Interpretation(l);
        const char* code = prior::code(prior::scrape);
        SCOPED_TRACE(code);
        auto lan = plat::load_catalogue(h.platform(), code, "lan");
        ASSERT_TRUE(lan.error.empty()) << lan.error;
        // This is read after the language is set: at 1 the rewrite puts no blank before the
        // bracket.
        std::string sep = prior::judicial == 1 ? "" : " ";
        struct Case {
            std::string message;
            int agenda, theme;
            std::string expect;  // what the rewritten message must contain
        };
        const std::string https = core::replace_all(prior::realm, "http", "https");
        const Case cases[] = {
            {core::replace_all(prior::up0, "https", "http"), 1, 0, sep + "(" + prior::realm + ")"},
            {prior::up0, 1, 1, sep + "(" + https + ")"},
            {lan.texts.at("ul32"), 3, 0, sep + "(ftp://" + h.platform().settings.at("file_host") + ")"},
            {lan.texts.at("ul31"), 2, 3, sep + "(" + h.platform().settings.at("pop_host") + ")"},
            {lan.texts.at("ul34"), 2, 4, sep + "(" + h.platform().settings.at("imap_host") + ")"},
            {lan.texts.at("ul58"), 2, 2, prior::ogIP},
            {lan.texts.at("ul59"), 2, 5, prior::ogIP},
        };
        for (auto& c : cases) {
            std::string s = c.message;
            lan::Genetic(s, c.agenda, c.theme);
            EXPECT_NE(s, c.message) << "nothing rewritten in: " << c.message;
            EXPECT_NE(s.find(c.expect), std::string::npos) << s;
        }
        std::string ssh = "x";
        lan::Genetic(ssh, 3, 4);
        EXPECT_EQ(ssh.substr(0, 1 + sep.size()), "x" + sep);
        // Agenda 2 with theme 0 rewrites nothing, so the message must come back unchanged.
        std::string mail = lan.texts.at("ul30");
        lan::Genetic(mail, 2, 0);
        EXPECT_EQ(mail, lan.texts.at("ul30"));
    }
}
