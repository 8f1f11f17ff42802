#include <string>

#include "tests/network/network_fixture.h"
#include "tests/support/layout_check.h"

// The map as the window draws it in every class and three scripts, at every message of runs that
// between them use every balloon placement, and with each panel open.
TEST(NetworkLayout, EveryBalloonAndPanelIsCleanInEveryClassAndScript) {
    struct Size {
        int w, h;
        const char* suffix;
    };
    struct Choice {
        int action, from, to;
    };
    // Internet, Y, X and Faxen Co.'s DNS servers; Z's and A Co.'s; every sender and every target speaker.
    const Choice runs[] = {{network::kWeb, 0, 0}, {network::kWeb, 2, 0}, {network::kWeb, 1, 4},
                           {network::kSend, 4, 3}, {network::kWeb, 3, 3}, {network::kSend, 0, 8}};
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto s : {Size{2160, 1080, ""}, Size{1440, 1080, "T"}, Size{1920, 1080, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(s.w));
            nettest::Lesson l(nettest::sized(s.w, s.h, locale), s.suffix);
            EXPECT_LAYOUT_CLEAN(l.h, "contents panel");
            for (auto r : runs) {
                l.execute(r.action, r.from, r.to);
                size_t seen = 0;
                while (l.s().enabled) {
                    l.h.frames(1);
                    if (l.s().log.size() == seen) continue;
                    seen = l.s().log.size();
                    EXPECT_LAYOUT_CLEAN(l.h, l.s().log.back());
                }
            }
            for (auto [open, close] :
                 {std::pair{"log", "closeL"}, {"explain", "consign"}, {"scenes", "evacuate"}, {"drop_in", "retract"}}) {
                l.h.click(open);
                EXPECT_LAYOUT_CLEAN(l.h, std::string(open) + " open");
                l.h.click(close);
            }
        }
}
