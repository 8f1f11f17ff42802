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
    const char* lang = nullptr;  // only in this language (its app code); null: in every language
};
const std::vector<Pending> kPending = {
    {"letter", "captioned", "the run sets mail 110 and 120 px under PC B and server Y, so the captions stand 90 to 160 px below"},
    {"vpn", "balloon", "K Co.'s balloons cover Mr. B's home (devices, caption, Contract) and the LAN captions"},
    // The type scale: texts set below the floor where they do not fit their boxes, rows in several sizes,
    // glyphs cut by their clip.
    {"apparatus", "floor", "the device captions dew2[0], dew2[2..3], dew3[0] and acting[2], [5], [7] in boxes too small for them in English, Chinese, Japanese, Russian and Arabic"},
    {"at_large", "floor", "the picture key exposition[0..6], the PC and server captions dew1, dew2, the heading's phase and the hint refute in every script"},
    {"at_large", "cut", "Chinese, 1440x1080: lines of the PC log pcM are wider than its box by a pixel"},
    {"dns", "floor", "the address tags dewip0 and dewip2, the heading's aspect and net_caption in every script; dewdns in Arabic and Russian"},
    {"ftp", "floor", "the heading's phase, the logs pcM and seM and the hint refute; intimate[0..2] in Arabic, fire in Japanese"},
    {"ftp", "sizes", "the heading's phase and vaccine0 stand level in two sizes"},
    {"icmp", "sizes", "the header's ip1 and live, and the router captions dews[1], dews[4], dew2n, in two sizes", "ar"},
    {"ip", "floor", "Arabic: the bit view's herd[0], tt1, throng and the title; drop_in (Arabic, Japanese), herd[2] (Japanese), affirm[0] and dew00 (Russian)"},
    {"lan", "floor", "the PC's address ipgl[0] and the proxy's stored copy affirm in every script; netb[0], maxim, ipstatic, ipG, hectic in Japanese, Chinese or Russian"},
    {"lan", "sizes", "Russian: hectic and onHack; Japanese: the heading's aspect and sc, in two sizes"},
    {"letter", "floor", "the heading's phase and the hint refute in every script; the Russian title"},
    {"letter", "sizes", "the heading's phase and vaccine0, and Arabic dew/dew0, dewj/dewjj, in two sizes"},
    {"port", "floor", "the port labels pcPort[0..1], serPort[0..2], dnsPort, the logs pcM, seM, dnM, intimate[0..2], dewj, dew0, leave_out, phase and refute in every script"},
    {"port", "sizes", "the PC and server port labels pcPort[i]/serPort[i], dnsPort/codebits and the heading's phase/vaccine0 stand level in two sizes"},
    {"set_about", "floor", "Arabic: the title's la2, la3 and the scene list's brew[2], brew[3], brew[9]", "ar"},
    {"set_about", "floor", "English: the scene list's brew[2]", "us"},
    {"spacious", "floor", "the router caption rt[0], the log note, the PC captions affirm[0..2], the servers' sv[0..3] and the box captions affirm[3], [11], [12] in most scripts"},
    {"spacious", "sizes", "the captions affirm[8] and affirm[14] stand level in two sizes"},
    {"stratum", "floor", "the heading's phase, the header pa00 and head2, affirm1 and the layer boxes crew[3..4] in most scripts; the other crew boxes in Arabic, eq and eq2 in Russian"},
    {"stratum", "sizes", "the heading's phase/vaccine0, Russian dewdd/dewbb and eq2/ex, in two sizes"},
    {"tangible", "floor", "the categories' lucrative56[0..3], apparent and lucrative00[5] in several scripts; vaccine0 in Japanese and Russian"},
    {"tcp", "floor", "the colour key dews[0..4] (one size now, below three quarters of its size), the captions dew1, dew2, blueprint[0..1], dewh, dewhU, the hint refute and notice in every script"},
    {"vpn", "floor", "the log note, the box captions affirm[5..11] and contract[0..2] in most scripts; cir2 in Arabic"},
};

bool pending(const test::tour::Finding& f) {
    for (auto& p : kPending)
        if (f.scene == p.scene && f.rule == p.rule && (!p.lang || f.lang == p.lang)) return true;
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
