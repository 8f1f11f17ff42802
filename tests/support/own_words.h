// What a lesson shows in a language other than English: none of its English texts, no unfilled
// placeholder. Texts are compared without blanks, so an English stand-in is caught in the languages whose
// lessons drop them too.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test {

inline const char* const kAllLocales[] = {"en_US.UTF-8", "es_ES.UTF-8", "zh_CN.UTF-8", "ja_JP.UTF-8",
                                          "ko_KR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8",
                                          "it_IT.UTF-8", "ru_RU.UTF-8", "ar_EG.UTF-8"};

inline std::string without_blanks(std::string s) {
    std::erase(s, ' ');
    return s;
}

// The strings of a lesson's English table, without blanks; `keep` says which ones every language shares.
inline std::vector<std::string> english_texts(const std::string& table,
                                              const std::function<bool(const std::string&, const std::string&)>& keep) {
    std::ifstream in(std::string(NETREEL_ASSET_DIR) + "/texts/us/" + table + ".json");
    auto en = nlohmann::json::parse(in);
    std::vector<std::string> out;
    auto add = [&](const std::string& key, const std::string& s) {
        if (!keep(key, s)) out.push_back(without_blanks(s));
    };
    for (auto& [key, v] : en.items()) {
        if (v.is_string()) add(key, v.get<std::string>());
        if (v.is_array())
            for (auto& e : v) add(key, e.get<std::string>());
    }
    return out;
}

inline void expect_own_words(const std::string& shown, const std::vector<std::string>& english,
                             const std::string& where) {
    EXPECT_EQ(shown.find('{'), std::string::npos) << where << ": " << shown;
    for (auto& e : english)
        EXPECT_EQ(without_blanks(shown).find(e), std::string::npos) << where << ": " << shown;
}

}  // namespace test
