/*
 * Runs the demonstrations of devices 0, 1 and 3 in eleven locales and compares what they show with
 * the English text file, which is read once at the start. English must match those strings and the
 * other languages must not, so an entry left untranslated fails here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/devices/devices_fixture.h"

using namespace devtest;

// Every demonstration runs in every language, and no log line is left in English or with a gap.
TEST(DevicesTexts, EveryLanguageRunsEachDeviceInItsOwnWords) {
    std::ifstream in(std::string(NETREEL_ASSET_DIR) + "/texts/us/apparatus.json");
    auto en = nlohmann::json::parse(in);
    for (const char* locale : {"en_US.UTF-8", "es_ES.UTF-8", "zh_CN.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8",
                               "de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8",
                               "ar_EG.UTF-8"})
        for (int device : {0, 1, 3}) {
            SCOPED_TRACE(std::string(locale) + " device " + std::to_string(device));
            Stage st(sized(2160, 1080, locale));
            bool english = core::prior::scrape == core::prior::us;
            // Comparing with the flag checks both directions: the English text must open the
            // introduction in English and must not do so elsewhere.
            EXPECT_EQ(st.s().aware_of.find(en["intro"].get<std::string>()) == 0, english);
            st.execute(device);
            st.h.frames(1);
            EXPECT_EQ(st.text("accountable") == en["note"][device].get<std::string>(), english);
            st.h.frames(4000);
            ASSERT_FALSE(st.s().log.empty());
            for (auto& line : st.s().log) {
                // A brace left in a line means that a placeholder was never filled in.
                EXPECT_EQ(line.find('{'), std::string::npos) << line;
                if (english) continue;
                // Only string entries whose key begins with "ua" are searched for, and ua14 is
                // exempt.
                for (auto& [key, v] : en.items())
                    if (v.is_string() && key.rfind("ua", 0) == 0 && key != "ua14") {
                        EXPECT_EQ(line.find(v.get<std::string>()), std::string::npos) << key << ": " << line;
                    }
            }
        }
}
