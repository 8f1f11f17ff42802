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
        {"ja_JP.UTF-8", "DHCP, NAT, DNS", "DHCP, NAT, TCPコネクション"},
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
