#include <gtest/gtest.h>

#include "tests/legend/legend_fixture.h"
#include "tests/support/layout_check.h"

using legendtest::Legend;
using legendtest::sized;

namespace {

// The faults a user would see, less two the check cannot judge here: the moving label crosses pictures
// by design as it rides beside its train, and a slanted line is drawn corner to corner of its box, so
// a text inside the box may be well clear of the line.
std::vector<std::string> seen_faults(test::Harness& h) {
    std::vector<std::string> out;
    auto slanted = [&](const std::string& line) {
        for (const char* s : {"link_rise", "link_fall"}) {
            bool hit = false;
            h.runtime().root()->walk([&](const plat::Node& n) {
                if (n.kind == plat::Kind::Image && static_cast<const plat::Image&>(n).sprite() == s &&
                    line.find("of " + n.name) != std::string::npos && line.size() == line.find("of " + n.name) + 3 + n.name.size())
                    hit = true;
            });
            if (hit) return true;
        }
        return false;
    };
    for (auto& f : test::layout_faults(h.runtime())) {
        bool rider = f.rfind("nap \"", 0) == 0 && f.find("runs over the edge of") != std::string::npos;
        if (!rider && !slanted(f)) out.push_back(f);
    }
    return out;
}

}  // namespace

// Every category in every class and script, at its start, while a train moves and while it answers.
TEST(LegendLayout, EveryCategoryIsCleanInEveryClassAndScript) {
    struct Size {
        int w, h;
    };
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8", "zh_CN.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8"})
        for (Size sz : {Size{2160, 1080}, Size{1440, 1080}, Size{1920, 1080}}) {
            Legend l(sized(sz.w, sz.h, locale));
            for (int v = 0; v <= 10; ++v) {
                l.choose(v);
                for (int t : {0, 135, 385}) {
                    l.run_to(t);
                    for (auto& f : seen_faults(l.h))
                        ADD_FAILURE() << locale << " " << sz.w << " option " << v << " tick " << t << ": " << f;
                }
            }
        }
}
