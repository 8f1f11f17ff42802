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

// Arabic reads each pair of the page from the right: an icon stands right of its label, a caption of the
// sample rows right of its value and the speed caption right of its drop-down; English the other way.
TEST(LegendLayout, PairsReadFromTheRightInArabic) {
    struct Size {
        int w, h;
    };
    for (const char* locale : {"en_US.UTF-8", "ar_EG.UTF-8"})
        for (Size sz : {Size{2160, 1080}, Size{1440, 1080}, Size{1920, 1080}}) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(sz.w));
            bool rtl = std::string(locale).rfind("ar", 0) == 0;
            Legend l(sized(sz.w, sz.h, locale));
            l.choose(1);
            auto x = [&](const std::string& n) { return std::stof(l.h.get(n + ".x")); };
            auto reads_on = [&](const std::string& first, const std::string& then) {
                EXPECT_EQ(x(first) > x(then), rtl) << first << " against " << then;
            };
            reads_on("undoubted", "velocity");
            l.choose(0);
            for (int i = 0; i <= 8; ++i) {
                std::string n = std::to_string(i);
                reads_on("icon[" + n + "]", "lucrative00[" + n + "]");
            }
            reads_on("pharmacy0", "pharmacy1");
            reads_on("vaccine0", "vaccine1");
        }
}
