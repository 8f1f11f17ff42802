#include <gtest/gtest.h>

#include <string>

#include "core/prior.h"
#include "tests/support/chain.h"
#include "tests/support/harness.h"

using core::prior;

// The heading row's list of what a run leaves out joins the names with the language's own comma: the
// Arabic one reads beside Arabic words, every other language keeps its ", ".
TEST(Omission, JoinsTheLeftOutNamesWithTheLanguagesComma) {
    struct Case {
        const char* locale;
        std::string menu, chained;
    };
    const Case cases[] = {
        {"ar_EG.UTF-8", "DHCP، NAT، DNS", "DHCP، NAT، اتصال TCP"},
        {"ja_JP.UTF-8", "DHCP、NAT、DNS", "DHCP、NAT、TCPコネクション"},
        {"de_DE.UTF-8", "DHCP, NAT, DNS", "DHCP, NAT, TCP-Verbindung"},
        {"en_US.UTF-8", "DHCP, NAT, DNS", "DHCP, NAT, TCP connection"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.locale);
        test::Harness h(test::sized(2160, 1080, c.locale));
        h.launch(1, "at_large");
        EXPECT_EQ(h.get("pharmacy1.text"), c.menu);
        // The web lesson as the last step of an Elementary chain that took the DNS step before it.
        test::Additions additions;
        additions.build(1, 0, 1, false, true);
        prior::germ = static_cast<int>(prior::whole.size()) - 1;
        h.load("at_large");
        EXPECT_EQ(h.get("pharmacy1.text"), c.chained);
    }
}

// The lessons that write their own list join it the same way: in Arabic it reads with the Arabic comma
// and no Latin one is left in it (these three show it once the explanation is closed and Execute pressed).
TEST(Omission, LessonsThatWriteTheirOwnListTakeTheArabicComma) {
    const std::pair<int, const char*> lessons[] = {{0, "spacious"}, {4, "vpn"}, {7, "lan"}};
    for (auto [agenda, scene] : lessons) {
        SCOPED_TRACE(scene);
        test::Harness h(test::sized(2160, 1080, "ar_EG.UTF-8"));
        h.launch(agenda, scene);
        h.click("consign");
        h.click("carry_out");
        h.frames(5);
        const std::string shown = h.get("pharmacy1.text");
        EXPECT_NE(shown.find("\u060C "), std::string::npos) << shown;
        EXPECT_EQ(shown.find(", "), std::string::npos) << shown;
    }
}
