#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/layout_check.h"
#include "tests/support/tour.h"

// The layout check over every run of every lesson, the legend, the title and the help viewer, at the
// moments their messages change and at each run's end, with each panel open, in five scripts and the three
// screen classes. One test per scene and class, so that ctest runs them side by side.

namespace {

using test::tour::Class;
using test::tour::kClasses;

// Scenes where a rule still fails, with why; the lesson's owner removes its line with the mend. A rule
// newly added lands with its own test while the scenes it still fails in wait here.
struct Pending {
    const char* scene;
    const char* rule;
    const char* reason;
};
const std::vector<Pending> kPending = {
    {"port", "overlap", "Russian, 1280x720: PC A's caption dew0 runs across acclaim[2] in the second web run"},
    {"port", "screen", "1440x1080: the code bits label runs off the right edge in the advanced mail and webmail runs"},
    {"set_about", "overlap", "Arabic, 2160x1080: the scene list's captions run over their drop-downs"},
    {"vpn", "fit", "Russian, 1440x1080: a client-software balloon line is 2 px wider than the balloon"},
    {"tangible", "overlap", "the rider label nap runs across the figures of the train it rides with"},
    {"tangible", "screen", "Russian, the ISP category: the rider label nap runs off the left edge"},
    {"apparatus", "tail", "switching hub run: the phone's balloon thereby[5] points its tail right of the phone"},
    {"icmp", "labels", "Russian, 1440x1080: the captions of routers D and E, dews[3] and dews[4], stand 5 px apart"},
    {"lan", "balloon", "the balloon covers the router and its ip0 and maxim labels, ipG, the area captions, Faxen"},
    {"lan", "below", "2160x1080 and 1280x720, the chain step: the packet label ipG and its backing run into the row"},
    {"lan", "tail", "PC1's balloon: its left tail upside[1] points above the PC"},
    {"letter", "captioned", "the PC and server captions stand 90 to 160 px below their pictures"},
    {"port", "captioned", "Mr. A's PC and Web server captions stand 40 to 75 px below pictures 73 to 110 px wide"},
    {"spacious", "balloon", "the balloon covers area captions, DNS servers, servers and Contract labels"},
    {"spacious", "captioned", "Base station and Mr. C's phone stand off their pictures in some scripts"},
    {"spacious", "tail", "upside[2] and upside[0] point between devices"},
    {"tangible", "captioned", "the devices category: the Hub and Router labels stand off their pictures"},
    {"tcp", "below", "the current-number boxes revolve[0..1] and reform[0..1] reach into the button row"},
    {"tcp", "captioned", "the PC and Web server captions stand 45 to 72 px below their pictures in some scripts"},
    {"tcp", "heading", "Arabic, 1440x1080: the window trouble run's title is wider than the right third"},
    {"vpn", "balloon", "the balloon covers the PCs, Mr. B's home, the LAN captions and Contract labels"},
    {"vpn", "heading", "Arabic: the title and the tick counter stand mid-screen"},
    {"vpn", "tail", "upside[0], upside[2] and upside[3] point between devices"},
};

bool pending(const test::tour::Finding& f) {
    for (auto& p : kPending)
        if (f.scene == p.scene && f.rule == p.rule) return true;
    return false;
}

class Tour : public testing::TestWithParam<std::tuple<std::string, int>> {};

}  // namespace

// Every run the tour starts plays (it shows at least one message), and no moment of it breaks a rule but
// those still pending. A fault seen at many moments is told once, with the first moment and the count.
TEST_P(Tour, EveryMomentOfEveryRunIsClean) {
    const auto& [scene, index] = GetParam();
    const Class& c = kClasses[index];
    auto counts = test::tour::count_moments(scene, c);
    for (size_t r = 0; r < counts.runs.size(); ++r) {
        if (!counts.played[r]) continue;
        EXPECT_GT(counts.moments[r], 0) << scene << ": the run " << counts.runs[r] << " shows nothing";
    }
    for (const char* locale : test::tour::kLocales) {
        std::map<std::pair<std::string, std::string>, std::pair<test::tour::Finding, int>> seen;
        std::vector<std::pair<std::string, std::string>> order;
        for (auto& f : test::tour::layout_findings(scene, c, locale, counts)) {
            if (pending(f)) continue;
            auto key = std::make_pair(f.rule, f.text);
            auto [it, fresh] = seen.try_emplace(key, f, 0);
            if (fresh) order.push_back(key);
            ++it->second.second;
        }
        for (auto& key : order) {
            auto& [f, n] = seen.at(key);
            ADD_FAILURE() << describe(f) << (n > 1 ? " (and at " + std::to_string(n - 1) + " more moments)" : "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, Tour,
                         testing::Combine(testing::ValuesIn(test::tour::scenes()), testing::Range(0, 3)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + kClasses[std::get<1>(info.param)].name;
                         });

// A painter kept over a walk reads each moment as a painter made for that frame alone reads it.
TEST(TourReader, ReadsEachMomentAsAFreshPainter) {
    auto counts = test::tour::count_moments("tcp", kClasses[2]);
    int moments = 0;
    test::tour::walk("tcp", kClasses[2], "ja_JP.UTF-8", counts, [&](const test::tour::Moment& m) {
        if (++moments > 40) return;
        auto fresh = test::drawn_frame(m.h.runtime());
        ASSERT_EQ(m.items.size(), fresh.size()) << m.run << ", " << m.when;
        for (size_t i = 0; i < fresh.size(); ++i) {
            const auto &a = m.items[i], &b = fresh[i];
            SCOPED_TRACE(m.run + ", " + m.when + ": " + b.node->name);
            EXPECT_EQ(a.node, b.node);
            EXPECT_EQ(a.part, b.part);
            EXPECT_EQ(a.px, b.px);
            EXPECT_EQ(a.lines, b.lines);
            EXPECT_EQ(a.visual, b.visual);
            for (auto [x, y] : {std::pair{a.box, b.box}, {a.ink, b.ink}}) {
                EXPECT_FLOAT_EQ(x.x, y.x);
                EXPECT_FLOAT_EQ(x.y, y.y);
                EXPECT_FLOAT_EQ(x.w, y.w);
                EXPECT_FLOAT_EQ(x.h, y.h);
            }
        }
    });
    EXPECT_GT(moments, 20);
}
