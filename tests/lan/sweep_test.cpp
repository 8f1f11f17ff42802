#include <gtest/gtest.h>

#include "tests/lan/lan_fixture.h"

// Every kind at both levels in every language runs a whole access, a second PC's access from the store
// or the pool, and the finish, with no fault, and posts its texts in the current language.
TEST(LanSweep, EveryLanguageKindAndLevelRunsToTheEnd) {
    const char* locales[] = {"en_US", "es_ES", "zh_CN", "ja_JP", "ko_KR", "de_DE",
                             "fr_FR", "pt_BR", "it_IT", "ru_RU", "ar_EG"};
    for (const char* loc : locales) {
        for (int kind = 0; kind < 3; ++kind) {
            for (int level = 1; level <= 2; ++level) {
                SCOPED_TRACE(std::string(loc) + " kind " + std::to_string(kind) + " level " + std::to_string(level));
                lantest::Stage st(lantest::wide(3, std::string(loc) + ".UTF-8"));
                st.execute(kind, level);
                st.power_on(0);
                st.power_on(1);
                ASSERT_TRUE(st.h.click("netb[0]"));
                st.h.frames(3000);
                EXPECT_EQ(st.h.field("phase"), "0");
                ASSERT_TRUE(st.h.click("netb[1]"));
                st.h.frames(3000);
                ASSERT_TRUE(st.h.click("netb[0]"));
                st.h.frames(5);
                EXPECT_GE(st.s().log.size(), 8u);
                bool english = std::string(loc) == "en_US";
                // The first line is the PC's address request, in the lesson's language.
                EXPECT_EQ(st.s().log[0].find("Requests private IP address.") == std::string::npos &&
                              st.s().log[0].find("Searches DHCP server") == std::string::npos,
                          !english)
                    << st.s().log[0];
                st.h.call("Lapse");
                EXPECT_FALSE(st.h.get("chronicle.text").empty());
            }
        }
    }
}
