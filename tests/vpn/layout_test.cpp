#include <string>

#include "tests/support/layout_check.h"
#include "tests/vpn/vpn_fixture.h"

namespace {

void ExpectClean(vpntest::Lesson& l, const std::string& moment) {
    SCOPED_TRACE(moment);
    for (auto& f : test::layout_faults(l.h.runtime())) ADD_FAILURE() << f;
}

// The stage as the window draws it in every class and three scripts, at each message of a connection
// pass for routes that between them use every balloon placement, and with each panel open.
TEST(VpnLayout, EveryBalloonAndPanelIsCleanInEveryClassAndScript) {
    struct Size {
        int w, h;
        const char* suffix;
    };
    struct Route {
        int kind, from, to;
    };
    const Route routes[] = {{0, 0, 1}, {0, 2, 2}, {1, 2, 2}, {0, 4, 0}, {1, 1, 0}};
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto s : {Size{2160, 1080, ""}, Size{1440, 1080, "T"}, Size{1920, 1080, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(s.w));
            vpntest::Lesson l(vpntest::sized(s.w, s.h, locale), s.suffix);
            ExpectClean(l, "contents panel");
            l.execute(0, 1, 0);
            ExpectClean(l, "refused access");
            for (auto r : routes) {
                l.h.click("drop_in");
                l.execute(r.kind, r.from, r.to);
                size_t seen = 0;
                while (l.s().t <= l.s().end + 1 || l.s().t < 2) {
                    l.h.frames(1);
                    if (l.s().log.size() == seen) continue;
                    seen = l.s().log.size();
                    ExpectClean(l, l.s().log.back());
                }
            }
            for (auto [open, close] :
                 {std::pair{"log", "closeL"}, {"explain", "consign"}, {"scenes", "evacuate"}, {"drop_in", "retract"}}) {
                l.h.click(open);
                ExpectClean(l, std::string(open) + " open");
                l.h.click(close);
            }
        }
}

}  // namespace
