/*
 * Checks the function that tells the LAN lesson which part of a longer access it plays. ChainStep
 * takes what is accessed, the level and the place in the chain, and returns the phases to run, the
 * range of step numbers, the index of a message and the labels of the destination. The tests call
 * it directly, with no stage loaded.
 */
#include <gtest/gtest.h>

#include "scenes/lan/variants.h"

namespace {
const std::string kRealm = "http://www.example.co.jp";
}

TEST(LanVariants, PhaseListsAndVisits) {
    struct Case {
        const char* what;
        // In these cases microbe 3 goes with a chain that visits the LAN twice and 2 with the LAN
        // alone; germ 0 is the first visit and 2 the second.
        int agenda, theme, level, microbe, germ;
        std::vector<int> phases;
        int from, to, attention;
    };
    // The advanced level puts phase 11 after phase 1, and the extra step moves the numbers: the
    // first web visit covers 1 to 1 at level 1 but 1 to 2 at level 2. A second visit goes on where
    // the first stopped, as in web elementary with 1 to 1 and then 2 to 3.
    const Case cases[] = {
        {"web elementary, first of two", 1, 0, 1, 3, 0, {1, 2, 22}, 1, 1, 2},
        {"web elementary, second of two", 1, 0, 1, 3, 2, {1, 2, 22}, 2, 3, 5},
        {"web advanced, first of two", 1, 1, 2, 3, 0, {1, 11, 2, 22}, 1, 2, 2},
        {"web advanced, LAN only", 1, 0, 2, 2, 0, {1, 11, 2, 22}, 1, 4, 2},
        {"SMTP advanced, LAN only", 2, 0, 2, 2, 0, {1, 11, 2}, 1, 3, 6},
        {"SMTP advanced, first of two", 2, 1, 2, 3, 0, {1, 11, 7, 2, 5}, 1, 4, 12},
        {"SMTP advanced, second", 2, 1, 2, 3, 2, {1, 11, 7, 2, 5}, 5, 5, 9},
        {"SMTP elementary, second", 2, 0, 1, 3, 2, {1, 7, 2, 5}, 4, 4, 9},
        {"webmail sent, first", 2, 2, 2, 3, 0, {1, 11, 2}, 1, 2, 24},
        {"POP with DNS", 2, 3, 2, 3, 0, {1, 11, 8, 2, 22}, 1, 5, 13},
        {"IMAP, LAN only", 2, 4, 2, 2, 0, {1, 11, 2, 22}, 1, 4, 10},
        {"webmail received, second", 2, 5, 1, 3, 2, {1, 2, 22}, 2, 3, 27},
        {"FTP, second", 3, 2, 2, 3, 2, {1, 11, 2, 22}, 3, 4, 17},
        {"SSH elementary, first", 3, 4, 1, 3, 0, {1, 2}, 1, 1, 18},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto v = lan::ChainStep(c.agenda, c.theme, c.level, c.microbe, c.germ, kRealm, "example.co.jp",
                                   "smtp.mail.example.com");
        EXPECT_EQ(v.posterity, c.phases);
        EXPECT_EQ(v.yardstick, c.from);
        EXPECT_EQ(v.bounds, c.to);
        EXPECT_EQ(v.attention, c.attention);
    }
}

TEST(LanVariants, DestinationLabels) {
    // Theme 1 turns the http realm into https. "f" and "s" are fillers, since the web labels use
    // neither the file host nor the mail host.
    auto ssl = lan::ChainStep(1, 1, 1, 2, 0, kRealm, "f", "s");
    EXPECT_EQ(ssl.dew11, "https://www.example.co.jp");
    EXPECT_EQ(lan::ChainStep(1, 0, 1, 2, 0, kRealm, "f", "s").dew11, kRealm);
    auto smtp = lan::ChainStep(2, 0, 1, 2, 0, kRealm, "f", "smtp.mail.example.com");
    EXPECT_EQ(smtp.dew11, "smtp.mail.example.com");
    EXPECT_EQ(smtp.dest, lan::Dest::YCompany);
    EXPECT_TRUE(smtp.mail_server);
    auto pop = lan::ChainStep(2, 3, 1, 2, 0, kRealm, "f", "s");
    EXPECT_EQ(pop.dest, lan::Dest::Hidden);
    EXPECT_EQ(pop.owner, lan::Owner::MrB);
    EXPECT_EQ(pop.visa, 2);
    EXPECT_EQ(lan::ChainStep(2, 4, 1, 2, 0, kRealm, "f", "s").visa, 3);
    EXPECT_EQ(lan::ChainStep(3, 4, 1, 2, 0, kRealm, "files", "s").dew11, "scp(sftp)://files");
    EXPECT_EQ(lan::ChainStep(3, 0, 1, 2, 0, kRealm, "files", "s").dew11, "ftp://files");
}
