#include <string>
#include <utility>
#include <vector>

#include "tests/support/layout_check.h"
#include "tests/vpn/vpn_fixture.h"

namespace {

using plat::sdl::Box;
using plat::sdl::DrawnItem;

struct Screen {
    int w, h;
    const char* suffix;
};
const Screen kScreens[] = {{2160, 1080, ""}, {1440, 1080, "T"}, {1920, 1080, "O"}};
const char* const kLocales[] = {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"};

bool Meet(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

const DrawnItem* Find(const std::vector<DrawnItem>& items, const std::string& name) {
    for (auto& i : items)
        if (i.node->name == name) return &i;
    return nullptr;
}

// What the item shows: a text's lines as placed, a picture as drawn.
Box Shown(const DrawnItem& i) { return i.part == DrawnItem::Part::Text ? i.ink : i.box; }

// Fails for every listed object that the shown balloon covers.
void ExpectBalloonClearOf(vpntest::Lesson& l, const std::vector<std::string>& names) {
    auto items = test::drawn_frame(l.h.runtime());
    const DrawnItem* balloon = Find(items, "thereby");
    ASSERT_NE(balloon, nullptr);
    for (auto& n : names) {
        const DrawnItem* o = Find(items, n);
        if (o && Meet(balloon->box, Shown(*o))) ADD_FAILURE() << "the balloon covers " << n;
    }
}

// Plays the run to its end, checking the balloon at each message.
template <class Check>
void AtEveryMessage(vpntest::Lesson& l, Check check) {
    size_t seen = l.s().log.size();
    for (int i = 0; i < 6000 && l.s().enabled; ++i) {
        l.h.frames(1);
        if (l.s().log.size() == seen) continue;
        seen = l.s().log.size();
        SCOPED_TRACE(l.s().log.back());
        check();
    }
}

// Mr. B's PC speaks from the corner below the run title: its balloon stays off the heading row.
TEST(VpnPlacement, BalloonLeavesTheHeadingRowClear) {
    const std::vector<std::string> heading = {"subject", "tj", "vaccine0", "vaccine1", "pharmacy0", "pharmacy1"};
    for (const char* locale : kLocales)
        for (auto s : kScreens) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(s.w));
            vpntest::Lesson l(vpntest::sized(s.w, s.h, locale), s.suffix);
            l.execute(0, 0, 0);
            AtEveryMessage(l, [&] { ExpectBalloonClearOf(l, heading); });
        }
}

// ISP Y stands between the company routers, so every balloon, theirs and their companies', leaves it and its
// name in sight.
TEST(VpnPlacement, BalloonsLeaveIspYInSight) {
    struct Route {
        int kind, from, to;
    };
    const Route routes[] = {{0, 0, 0}, {0, 1, 1}, {1, 2, 2}};
    for (const char* locale : kLocales)
        for (auto s : kScreens) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(s.w));
            vpntest::Lesson l(vpntest::sized(s.w, s.h, locale), s.suffix);
            for (auto r : routes) {
                l.h.click("drop_in");
                l.execute(r.kind, r.from, r.to);
                AtEveryMessage(l, [&] { ExpectBalloonClearOf(l, {"yser", "affirm[6]"}); });
            }
        }
}

// Each caption stands before its value in the reading direction: left of it in English and Japanese, right
// of it in Arabic, and the heading row reads from the run title's side.
TEST(VpnPlacement, HeadingAndSpeedReadInTheLanguagesDirection) {
    // Left of the pairs, in reading order: caption before value, protocol before the omitted ones.
    const std::pair<const char*, const char*> pairs[] = {
        {"vaccine0", "vaccine1"}, {"pharmacy0", "pharmacy1"}, {"prompt", "velocity"}, {"vaccine1", "pharmacy0"},
        {"tj", "vaccine0"}};
    for (const char* locale : kLocales)
        for (auto s : kScreens) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(s.w));
            bool rtl = std::string(locale).rfind("ar", 0) == 0;
            vpntest::Lesson l(vpntest::sized(s.w, s.h, locale), s.suffix);
            l.execute(1, 0, 0);
            l.h.frames(2);
            auto items = test::drawn_frame(l.h.runtime());
            for (auto [first, second] : pairs) {
                const DrawnItem *a = Find(items, first), *b = Find(items, second);
                ASSERT_TRUE(a && b) << first << " " << second;
                Box ia = Shown(*a), ib = Shown(*b);
                if (rtl) EXPECT_GE(ia.x, ib.x + ib.w) << first << " should stand right of " << second;
                else EXPECT_LE(ia.x + ia.w, ib.x) << first << " should stand left of " << second;
            }
        }
}

// Each company router speaks below its own ISP, which the packets reach next: its balloon, and every other
// speaker's, leaves both providers and their names in sight.
TEST(VpnPlacement, BalloonsLeaveTheIspsInSight) {
    struct Route {
        int kind, from, to;
    };
    // Between them every speaker: both company routers on the way out and back, Mr. B, each PC.
    const Route routes[] = {{0, 1, 4}, {0, 3, 1}, {0, 0, 1}, {0, 2, 2}, {1, 2, 2}, {0, 4, 0}, {1, 1, 0}};
    for (auto s : kScreens) {
        SCOPED_TRACE(s.w);
        vpntest::Lesson l(vpntest::sized(s.w, s.h), s.suffix);
        for (auto r : routes) {
            l.h.click("drop_in");
            l.execute(r.kind, r.from, r.to);
            AtEveryMessage(l, [&] { ExpectBalloonClearOf(l, {"rous[0]", "affirm[5]", "rous[1]", "affirm[7]"}); });
        }
    }
}

}  // namespace
