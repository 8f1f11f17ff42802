#include <gtest/gtest.h>

#include "tests/web/web_fixture.h"

using namespace webtest;
using core::prior;

// The web lesson as the last step of a LAN chain at the Advanced level: it runs at once with the intro,
// says its first message on tick 4, then the two preface messages, and the log lists them as "PC A".
TEST(WebChain, ChainedAdvancedRunTellsItsPreface) {
    test::Harness h(screen());
    h.set("agenda", "1");
    h.set("theme", "0");
    h.set("level", "2");
    h.set("microbe", "2");
    h.set("whole", "lan|at_large");
    h.set("germ", "1");
    h.load("at_large");
    auto& s = dynamic_cast<web::prior&>(*h.runtime().scene());
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(h.get("quell.visible"), "false");
    EXPECT_EQ(h.get("pharmacy1.text"), "DNS");
    h.frames(200 + 5);
    EXPECT_EQ(s.pile, 1);
    EXPECT_EQ(h.get("pcPort.text"), "port:50000");
    while (s.pile < 2 && s.enabled) h.frames(1);
    EXPECT_EQ(s.t, 6);
    while (s.pile < 4 && s.enabled) h.frames(1);
    h.click("log");
    const std::string log = h.get("chronicle.text");
    EXPECT_EQ(log.rfind("1.PC A : ", 0), 0u) << log;
    EXPECT_NE(log.find("2.PC A : " + prior::Briefing()), std::string::npos) << log;
    EXPECT_NE(log.find("3.PC A : " + prior::uj47), std::string::npos) << log;
    EXPECT_NE(log.find("4.PC A : (SYN) Requests TCP connection."), std::string::npos) << log;
}
