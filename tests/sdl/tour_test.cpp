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
    {"vpn", "fit", "Russian, 1440x1080: a client-software balloon line is 2 px wider than the balloon"},
    {"lan", "balloon", "1440x1080 and 1280x720: the balloon covers the router's ip0 and maxim, the area captions, Faxen, dew10, iploR[0]"},
    {"letter", "captioned", "the run sets mail 110 and 120 px under PC B and server Y, so the captions stand 90 to 160 px below"},
    {"spacious", "balloon", "the balloon covers area captions, DNS servers, servers and Contract labels"},
    {"spacious", "captioned", "Base station and Mr. C's phone stand off their pictures in some scripts"},
    {"spacious", "tail", "upside[2] and upside[0] point between devices"},
    {"vpn", "balloon", "the balloon covers the PCs, Mr. B's home, the LAN captions and Contract labels"},
    {"vpn", "heading", "Arabic: the title and the tick counter stand mid-screen"},
    {"vpn", "tail", "upside[0], upside[2] and upside[3] point between devices"},
    // The type scale: texts set below the floor where they do not fit their boxes, rows in several sizes,
    // glyphs cut by their clip.
    {"apparatus", "floor", "Arabic: the heading row (subject, tj, sc, phase, vaccine, pharmacy, prompt, account, articulate) in boxes too low for Arabic lines, the device captions dew0..dew3, pc2, nas2, acting; dew2[0..3], dew3[0..2] and acting[7] in Chinese, Japanese, English"},
    {"at_large", "floor", "Arabic: the heading row (subject, tj, sc, phase, vaccine, pharmacy, prompt, account, articulate) in boxes too low for Arabic lines, the ports, serials and net_caption; the picture key exposition[0..6], dew1, dew2, phase and refute in every script"},
    {"at_large", "cut", "Chinese, 1440x1080: lines of the PC log pcM are wider than its box by a pixel"},
    {"dns", "floor", "Arabic: the heading row (subject, tj, sc, phase, vaccine, pharmacy, prompt, account, articulate) in boxes too low for Arabic lines, the captions and tags (cap_cc*, disguise[0..3], target0..1, serials); aspect, dewip0, dewip2, dewopp2, dewdns and dew1 in every script"},
    {"ftp", "floor", "Arabic: the heading row (subject, tj, sc, phase, vaccine, pharmacy, prompt, account, articulate) in boxes too low for Arabic lines, the ports, intimate[0..2] and serials; phase, refute, pcM, seM and fire in other scripts"},
    {"ftp", "sizes", "the heading's phase and vaccine0 stand level in two sizes"},
    {"icmp", "floor", "the heading's account and articulate in boxes too low for Arabic lines", "ar"},
    {"icmp", "sizes", "the header's ip1 and live, and the router captions dews[1], dews[4], dew2n, in two sizes", "ar"},
    {"ip", "floor", "Arabic: the heading row (subject, tj, sc, phase, vaccine, pharmacy, prompt, account, articulate) in boxes too low for Arabic lines, the bit view's dew*, herd[*], netc, netip, broad and the result's affirm[*]; affirm[0], dew00 (Russian), affirm[3], affirm[5] (Chinese), drop_in, herd[2] (Japanese)"},
    {"lan", "floor", "Arabic: the heading row (subject, tj, sc, phase, vaccine, pharmacy, prompt, account, articulate) in boxes too low for Arabic lines, the addresses and ports; affirm, ipgl[0], ipG, maxim, netb[0], hectic, ipstatic, dew33 in other scripts"},
    {"lan", "sizes", "Russian: hectic and onHack; Japanese: the heading's aspect and sc, in two sizes"},
    {"letter", "floor", "Arabic: the heading row (subject, tj, sc, phase, vaccine, pharmacy, prompt, account, articulate) in boxes too low for Arabic lines, the ports and serials; phase, refute and subject in other scripts"},
    {"letter", "sizes", "the heading's phase and vaccine0, and Arabic dew/dew0, dewj/dewjj, in two sizes"},
    {"port", "floor", "Arabic: the heading row (subject, tj, sc, phase, vaccine, pharmacy, prompt, account, articulate) in boxes too low for Arabic lines; the port labels pcPort[0..1], serPort[0..2], dnsPort, the logs pcM, seM, dnM, intimate[0..2], dewj, dew0, leave_out, phase and refute in every script"},
    {"port", "sizes", "the PC and server port labels pcPort[i]/serPort[i], dnsPort/codebits and the heading's phase/vaccine0 stand level in two sizes"},
    {"set_about", "floor", "Arabic: the title's la1..la3, the scene list's brew[2], brew[3], brew[9], prescribe1 and close_legend", "ar"},
    {"set_about", "floor", "English: the scene list's brew[2]", "us"},
    {"spacious", "floor", "Arabic: the heading row (subject, tj, sc, phase, vaccine, pharmacy, prompt, account, articulate) in boxes too low for Arabic lines, inhibit, fromt, tot, ty; the log note, rt[0], sv[0..3], affirm[*] and contract[*] in other scripts"},
    {"spacious", "sizes", "the captions affirm[8] and affirm[14] stand level in two sizes"},
    {"stratum", "floor", "Arabic: the heading row (subject, tj, sc, phase, vaccine, pharmacy, prompt, account, articulate) in boxes too low for Arabic lines, the layer boxes crew[*], co, pr, eq and the header; pa00, phase, head2, eq, eq2, dewcc, dewdd, affirm1, crew[3..4] in other scripts"},
    {"stratum", "sizes", "the heading's phase/vaccine0, Russian dewdd/dewbb and eq2/ex, in two sizes"},
    {"tangible", "floor", "Arabic: the categories' labels (zone, service, function, lucrative*); lucrative4/56[*], apparent, vaccine0 in other scripts"},
    {"tcp", "floor", "Arabic: the heading row (subject, tj, sc, phase, vaccine, pharmacy, prompt, account, articulate) in boxes too low for Arabic lines, revolve[0..1], seM, codebits; the colour key dews[0..4], blueprint[0..1], dew1, dew2, dewh, dewhU, refute and notice in every script"},
    {"vpn", "floor", "Arabic: the heading row (subject, tj, sc, phase, vaccine, pharmacy, prompt, account, articulate) in boxes too low for Arabic lines, cir2, codebits, fromt, tot; the log note, affirm[*] and contract[0..2] in other scripts"},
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
