/*
 * Checks the platform services one at a time: language choice, random draws, page history,
 * advertisement events, text filling and the opening of addresses. Each test builds its own
 * objects, so the tests share no state and can run in any order. The last one also starts real
 * child processes and reads /proc to see whether any were left behind, which ties it to Linux.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/services.h"
#include "platform/texts.h"

TEST(Services, SystemLanguageFromLocale) {
    using L = plat::SystemLanguage;
    // For Chinese the region decides: TW and HK give Traditional, CN Simplified, and no region
    // ChinesePlain. An encoding suffix changes nothing, so "zh" and "zh.UTF-8" agree.
    const std::pair<const char*, L> cases[] = {
        {"de_DE.UTF-8", L::German},        {"en_GB", L::English},          {"zh_CN.UTF-8", L::ChineseSimplified},
        {"zh_TW.UTF-8", L::ChineseTraditional}, {"zh_HK", L::ChineseTraditional}, {"zh", L::ChinesePlain},
        {"zh.UTF-8", L::ChinesePlain},     {"ar_EG.UTF-8", L::Arabic},     {"pt_BR", L::Portuguese},
        {"ja_JP.UTF-8", L::Japanese},      {"ko_KR.UTF-8", L::Korean},     {"C", L::Other},
        {"", L::Other},                    {"nl_NL.UTF-8", L::Other},      {"ru_RU.KOI8-R", L::Russian},
    };
    for (auto& [loc, lang] : cases) EXPECT_EQ(plat::language_from_locale(loc), lang) << loc;
}

TEST(Services, RandomStaysBelowItsBound) {
    plat::Random r(7);
    EXPECT_EQ(r.below(1), 0);
    // No number lies below 0, so this bound needs an answer of its own, which is 0.
    EXPECT_EQ(r.below(0), 0);
    bool seen[2] = {false, false};
    // The draw is used as an index, so a result outside 0 and 1 would write past the array.
    for (int i = 0; i < 200; ++i) seen[r.below(2)] = true;
    EXPECT_TRUE(seen[0] && seen[1]);  // two draws in a row are not tied to the clock
}

TEST(Services, WebViewHistory) {
    plat::WebView w;
    w.load("a");
    w.load("b");
    w.load("c");
    w.go_back();
    w.go_back();
    EXPECT_EQ(w.current(), "a");
    EXPECT_FALSE(w.can_go_back());
    // Already at the oldest page, so this step must leave the position alone.
    w.go_back();
    EXPECT_EQ(w.current(), "a");
    // Moves from "a" to "b", so loading "d" cuts off only "c".
    w.go_forward();
    w.load("d");  // a new page drops the forward history
    EXPECT_FALSE(w.can_go_forward());
    EXPECT_EQ(w.history(), (std::vector<std::string>{"a", "b", "d"}));
}

TEST(Services, AdEventsAreQueuedUntilDelivered) {
    plat::Ads ads;
    auto ad = ads.create_full_screen("unit");
    int loaded = 0;
    std::string failure;
    ad->on_loaded = [&] { ++loaded; };
    ad->on_failed = [&](const std::string& m) { failure = m; };
    ad->load({});
    // Raising only queues the event; the callback runs inside deliver().
    ads.raise("loaded");
    EXPECT_EQ(loaded, 0);
    ads.deliver();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ad->is_loaded());
    // From here the second advertisement is the current one.
    auto next = ads.create_full_screen("unit");
    next->on_failed = [&](const std::string& m) { failure = m; };
    next->load({});
    ads.raise("failed", "no fill");
    ads.deliver();
    EXPECT_EQ(failure, "no fill");
    EXPECT_EQ(loaded, 1);  // events reach the current advertisement only
}

TEST(Texts, FillReplacesKnownPlaceholdersOnly) {
    std::map<std::string, std::string> v{{"realm", "http://www.example.com"}};
    EXPECT_EQ(plat::fill("Accesses '{realm}' via {sever}.", v), "Accesses 'http://www.example.com' via {sever}.");
    // Without a closing brace there is no placeholder, even though "realm" is a known key.
    EXPECT_EQ(plat::fill("{realm", v), "{realm");
    EXPECT_EQ(plat::fill("", v), "");
}

namespace {

// Children of this process that have ended but were never waited for.
int defunct_children() {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(e.path() / "stat");
        std::string stat;
        // Entries without a readable stat file, such as a process that ended after being listed,
        // are skipped.
        if (!std::getline(in, stat)) continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read after its closing bracket.
        auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long ppid = 0;
        // For "12 (a b) Z 7" this reads state Z and parent 7, which counts only if 7 is this
        // process.
        if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && ppid == getpid() && state == 'Z')
            ++n;
    }
    return n;
}

}  // namespace

TEST(Services, OpenedAddressesLeaveNoDefunctProcess) {
    plat::UrlOpener opener("true");  // ends at once, as xdg-open does after handing the address on
    std::string error;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(opener.open("https://example.com/help?a=1;b", error)) << error;
    // Reaping happens beside the app; allow it a moment, bounded.
    for (int i = 0; i < 200 && defunct_children() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait ends after about two seconds at most, so a leftover child fails here instead of
    // hanging the test.
    EXPECT_EQ(defunct_children(), 0);

    plat::UrlOpener missing("netreel-no-such-opener");
    // A program that cannot be started must be reported by open() itself, with the system's reason
    // in the message.
    EXPECT_FALSE(missing.open("https://example.com", error));
    EXPECT_EQ(error, "cannot start netreel-no-such-opener: No such file or directory");
}
