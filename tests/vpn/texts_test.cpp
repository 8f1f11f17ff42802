#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/own_words.h"
#include "tests/vpn/vpn_fixture.h"

namespace {

using test::expect_own_words;
using vpntest::Lesson;
using vpntest::sized;

}  // namespace

// The refused access and routes that between them say every message of the lesson (the client software,
// both routers of Internet VPN, the MPLS routers of IP-VPN) read in each language's own words, on the
// stage, in the balloon and in the log, with no gap left.
TEST(VpnTexts, EveryRunReadsInTheLanguageChosen) {
    struct Route {
        int kind, from, to;
    };
    const Route routes[] = {{0, 0, 1}, {0, 2, 2}, {0, 4, 0}, {1, 1, 0}, {1, 2, 2}};
    for (const char* locale : test::kAllLocales) {
        SCOPED_TRACE(locale);
        const bool english = std::string(locale).rfind("en", 0) == 0;
        // "IP-VPN" is the same word in every language.
        // The short panel captions "From" and "To" are compared whole, since other words may hold them.
        const auto theirs = english ? std::vector<std::string>{}
                                    : test::english_texts("vpn", [](auto& key, auto& s) {
                                          return s == "IP-VPN" || key == "fromt" || key == "tot";
                                      });
        Lesson l(sized(2160, 1080, locale));
        if (!english) {
            EXPECT_NE(l.h.get("fromt.text"), "From");
            EXPECT_NE(l.h.get("tot.text"), "To");
            EXPECT_NE(l.h.get("fromt.text"), "");
        }
        for (const char* label : {"stipulate", "account", "annotation", "cir2", "affirm[9]", "affirm[11]"})
            expect_own_words(l.h.get(std::string(label) + ".text"), theirs, label);
        expect_own_words(l.h.get("motif.options"), theirs, "motif");
        EXPECT_NE(l.h.get("motif.options").find("|IP-VPN"), std::string::npos);

        l.execute(0, 1, 0);
        ASSERT_EQ(l.s().log.size(), 1u);
        expect_own_words(l.s().log[0], theirs, "refusal");
        for (auto r : routes) {
            SCOPED_TRACE(std::to_string(r.kind) + "/" + std::to_string(r.from) + "/" + std::to_string(r.to));
            l.h.click("drop_in");
            l.execute(r.kind, r.from, r.to);
            size_t seen = 0;
            for (int i = 0; i < 6000 && l.s().enabled; ++i) {
                l.h.frames(1);
                if (l.s().log.size() == seen) continue;
                seen = l.s().log.size();
                expect_own_words(l.h.get("note.text"), theirs, "balloon");
                expect_own_words(l.s().log.back(), theirs, "log");
            }
            EXPECT_GT(seen, 6u);
            l.h.click("log");
            expect_own_words(l.h.get("chronicle.text"), theirs, "log panel");
            l.h.click("closeL");
        }
    }
}

// Mr. B's client software speaks its sentence right before the end-of-pass message: in every language
// that separates sentences with a blank, the two are set apart by one.
TEST(VpnTexts, TheClientSoftwaresSentenceIsSetApartFromTheNext) {
    for (const char* locale : test::kAllLocales) {
        SCOPED_TRACE(locale);
        const std::string code = std::string(locale).substr(0, 2);
        Lesson l(sized(2160, 1080, locale));
        l.execute(0, 0, 0);
        l.through(1500);
        std::string first = l.s().uv36;
        while (!first.empty() && first.back() == ' ') first.pop_back();
        const std::string gap = code == "zh" || code == "ja" ? "" : " ";
        EXPECT_NE(l.s().log.back().find(first + gap + l.s().uv25.substr(0, 3)), std::string::npos)
            << l.s().log.back();
    }
}
