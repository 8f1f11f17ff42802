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
    {"port", "overlap", "Russian, 1280x720: PC A's caption dew0 runs across the edge of acclaim[2] in the second web run"},
    {"port", "screen", "1440x1080: the code bits label runs off the right edge in the advanced mail and webmail runs"},
    {"stratum", "overlap", "the mail run: the Router C and Router D captions run across their pictures' edges"},
    {"set_about", "overlap", "Arabic, 2160x1080: the scene list's captions run over their drop-downs"},
    {"vpn", "fit", "Russian, 1440x1080: a client-software balloon line is 2 px wider than the balloon"},
    {"tangible", "overlap", "the rider label nap runs across the figures of the train it rides with"},
    {"tangible", "screen", "Russian, the ISP category: the rider label nap runs off the left edge"},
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
