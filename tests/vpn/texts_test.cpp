#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/vpn/vpn_fixture.h"

namespace {

using vpntest::Lesson;
using vpntest::sized;

const char* kLocales[] = {"en_US.UTF-8", "es_ES.UTF-8", "zh_CN.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8", "de_DE.UTF-8",
                          "fr_FR.UTF-8", "pt_BR.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8", "ar_EG.UTF-8"};

std::string squeezed(std::string s) {
    std::erase(s, ' ');
    return s;
}

// The lesson's English texts, compared without blanks so that an English stand-in is caught in the
// languages that drop them too; "IP-VPN" is the same word everywhere.
std::vector<std::string> english_texts() {
    std::ifstream in(std::string(NETREEL_ASSET_DIR) + "/texts/us/vpn.json");
    auto en = nlohmann::json::parse(in);
    std::vector<std::string> out;
    for (auto& [key, v] : en.items()) {
        if (v.is_string()) out.push_back(squeezed(v.get<std::string>()));
        if (v.is_array())
            for (auto& e : v)
                if (e != "IP-VPN") out.push_back(squeezed(e.get<std::string>()));
    }
    return out;
}

void expect_own(const std::string& shown, const std::vector<std::string>& english, const std::string& where) {
    EXPECT_EQ(shown.find('{'), std::string::npos) << where << ": " << shown;
    for (auto& e : english) EXPECT_EQ(squeezed(shown).find(e), std::string::npos) << where << ": " << shown;
}

}  // namespace

// The refused access and routes that between them say every message of the lesson (the client software,
// both routers of Internet VPN, the MPLS routers of IP-VPN) read in each language's own words, on the
// stage, in the balloon and in the log, with no gap left.
TEST(VpnTexts, EveryRunReadsInTheLanguageChosen) {
    struct Route {
        int kind, from, to;
    };
    const Route routes[] = {{0, 0, 1}, {0, 2, 2}, {0, 4, 0}, {1, 1, 0}, {1, 2, 2}};
    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        const bool english = std::string(locale).rfind("en", 0) == 0;
        const auto theirs = english ? std::vector<std::string>{} : english_texts();
        Lesson l(sized(2160, 1080, locale));
        for (const char* label : {"stipulate", "account", "annotation", "cir2", "affirm[9]", "affirm[11]"})
            expect_own(l.h.get(std::string(label) + ".text"), theirs, label);
        expect_own(l.h.get("motif.options"), theirs, "motif");
        EXPECT_NE(l.h.get("motif.options").find("|IP-VPN"), std::string::npos);

        l.execute(0, 1, 0);
        ASSERT_EQ(l.s().log.size(), 1u);
        expect_own(l.s().log[0], theirs, "refusal");
        for (auto r : routes) {
            SCOPED_TRACE(std::to_string(r.kind) + "/" + std::to_string(r.from) + "/" + std::to_string(r.to));
            l.h.click("drop_in");
            l.execute(r.kind, r.from, r.to);
            size_t seen = 0;
            for (int i = 0; i < 6000 && l.s().enabled; ++i) {
                l.h.frames(1);
                if (l.s().log.size() == seen) continue;
                seen = l.s().log.size();
                expect_own(l.h.get("note.text"), theirs, "balloon");
                expect_own(l.s().log.back(), theirs, "log");
            }
            EXPECT_GT(seen, 6u);
            l.h.click("log");
            expect_own(l.h.get("chronicle.text"), theirs, "log panel");
            l.h.click("closeL");
        }
    }
}
