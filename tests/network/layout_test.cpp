#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/prior.h"
#include "tests/network/network_fixture.h"
#include "tests/support/layout_check.h"

namespace {

struct Size {
    int w, h;
    const char* suffix;
};
const Size kSizes[] = {{2160, 1080, ""}, {1440, 1080, "T"}, {1920, 1080, "O"}};

struct Choice {
    int action, from, to;
};

// Runs each choice to its end and calls `at` on every frame whose step posted a message.
template <class F>
void each_message(nettest::Lesson& l, std::initializer_list<Choice> runs, F at) {
    for (auto r : runs) {
        l.execute(r.action, r.from, r.to);
        size_t seen = 0;
        while (l.s().enabled) {
            l.h.frames(1);
            if (l.s().log.size() == seen) continue;
            seen = l.s().log.size();
            at();
        }
    }
}

}  // namespace

// The map as the window draws it in every class and four scripts, at every message of runs that
// between them use every balloon placement, and with each panel open.
TEST(NetworkLayout, EveryBalloonAndPanelIsCleanInEveryClassAndScript) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8", "ru_RU.UTF-8"})
        for (auto s : kSizes) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(s.w));
            nettest::Lesson l(nettest::sized(s.w, s.h, locale), s.suffix);
            EXPECT_LAYOUT_CLEAN(l.h, "contents panel");
            // Internet, Y, X and Faxen Co.'s DNS servers; Z's and A Co.'s; every sender and every target speaker.
            each_message(l,
                         {{network::kWeb, 0, 0}, {network::kWeb, 2, 0}, {network::kWeb, 1, 4},
                          {network::kSend, 4, 3}, {network::kWeb, 3, 3}, {network::kSend, 0, 8}},
                         [&] { EXPECT_LAYOUT_CLEAN(l.h, l.s().log.back()); });
            for (auto [open, close] :
                 {std::pair{"log", "closeL"}, {"explain", "consign"}, {"scenes", "evacuate"}, {"drop_in", "retract"}}) {
                l.h.click(open);
                EXPECT_LAYOUT_CLEAN(l.h, std::string(open) + " open");
                l.h.click(close);
            }
        }
}

// The Arabic log of a run resolved through the Internet's DNS servers draws with nothing in the debug log:
// the DNS server's name opens with a direction mark, which draws nothing, next to the line number.
TEST(NetworkLayout, TheArabicLogOfTheDnsTreeDrawsWithoutComplaint) {
    for (auto s : kSizes) {
        SCOPED_TRACE(s.w);
        nettest::Lesson l(nettest::sized(s.w, s.h, "ar_EG.UTF-8"), s.suffix);
        l.execute(network::kWeb, 0, 0);
        l.run_to_end();
        l.h.click("log");
        const size_t before = l.h.log().size();
        EXPECT_LAYOUT_CLEAN(l.h, "log open");
        EXPECT_EQ(std::vector<std::string>(l.h.log().begin() + static_cast<long>(before), l.h.log().end()),
                  std::vector<std::string>{});
    }
}

// The layout check lets a balloon lie over the map; the map leaves it room, so wherever a sender, a target
// or a DNS server speaks, the lesson's buttons and the heading row (tick, protocol, omitted protocols) stay
// in view. The servers in the map's top row speak nearest to the heading.
TEST(NetworkLayout, TheBalloonLeavesTheButtonsAndTheHeadingInView) {
    const std::vector<std::string> buttons = {"standstill", "recede", "leave_out", "all_back", "log",
                                              "explain",    "drop_in", "scenes",   "help",     "legend"};
    auto meet = [](const plat::sdl::Box& a, const plat::sdl::Box& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (auto sz : kSizes) {
        SCOPED_TRACE(sz.suffix);
        nettest::Lesson l(nettest::sized(sz.w, sz.h), sz.suffix);
        // Between them every speaker: each sender, each target and the DNS servers of every route.
        each_message(l,
                     {{network::kWeb, 0, 0}, {network::kWeb, 0, 2}, {network::kWeb, 2, 0}, {network::kWeb, 1, 3},
                      {network::kWeb, 1, 4}, {network::kWeb, 0, 3}, {network::kSend, 3, 3}, {network::kSend, 4, 6},
                      {network::kReceive, 2, 0}},
                     [&] {
                         auto items = test::drawn_frame(l.h.runtime());
                         const plat::sdl::DrawnItem* balloon = nullptr;
                         for (auto& d : items)
                             if (d.node->name == "thereby") balloon = &d;
                         ASSERT_TRUE(balloon) << l.s().log.back();
                         for (auto& d : items) {
                             bool heading = d.node->parent && d.node->parent->name == "heading";
                             if (!heading && std::find(buttons.begin(), buttons.end(), d.node->name) == buttons.end())
                                 continue;
                             EXPECT_FALSE(meet(balloon->box, d.box)) << d.node->name << " under " << l.s().log.back();
                         }
                     });
    }
}

// The heading row keeps the screen's margin in every class, mirrored in Arabic too.
TEST(NetworkLayout, TheHeadingRowKeepsTheScreenMargin) {
    for (const char* locale : {"en_US.UTF-8", "ar_EG.UTF-8"})
        for (auto s : kSizes) {
            SCOPED_TRACE(std::string(locale) + " " + s.suffix);
            nettest::Lesson l(nettest::sized(s.w, s.h, locale), s.suffix);
            l.execute(network::kWeb, 0, 0);
            l.through(2100);
            const float margin = 40 * core::prior::toil;
            int checked = 0;
            for (auto& d : test::drawn_frame(l.h.runtime())) {
                if (!d.node->parent || d.node->parent->name != "heading") continue;
                ++checked;
                EXPECT_GE(d.box.x + 0.5f, margin) << d.node->name;
                EXPECT_LE(d.box.x + d.box.w - 0.5f, s.w - margin) << d.node->name;
            }
            EXPECT_GE(checked, 8);
        }
}

// The three PCs of A Co. stand side by side under the LAN's caption; in every script their captions stay
// apart enough to read as three.
TEST(NetworkLayout, ThePcsCaptionsStandApart) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8", "ru_RU.UTF-8"})
        for (auto s : kSizes) {
            SCOPED_TRACE(std::string(locale) + " " + s.suffix);
            nettest::Lesson l(nettest::sized(s.w, s.h, locale), s.suffix);
            std::vector<const plat::sdl::DrawnItem*> pcs(3, nullptr);
            auto items = test::drawn_frame(l.h.runtime());
            for (auto& d : items)
                for (int i = 0; i < 3; ++i)
                    if (d.part == plat::sdl::DrawnItem::Part::Text &&
                        d.node->name == "affirm[" + std::to_string(i) + "]")
                        pcs[i] = &d;
            ASSERT_TRUE(pcs[0] && pcs[1] && pcs[2]);
            std::sort(pcs.begin(), pcs.end(), [](auto* a, auto* b) { return a->ink.x < b->ink.x; });
            for (int i = 0; i < 2; ++i) {
                const auto &left = *pcs[i], &right = *pcs[i + 1];
                EXPECT_GE(right.ink.x - (left.ink.x + left.ink.w), std::max(left.px, right.px) / 4.f)
                    << left.node->name << " and " << right.node->name;
            }
        }
}

// A "Contract" label stands in the gap between an ISP and a party on that ISP, the one above it and the one
// below it: ISP Z and Z's customers, Faxen Co. and ISP X, ISP Y and Y's customers. A label between ISP Z and
// A Co.'s LAN would tell the user that A Co. is on ISP Z.
TEST(NetworkLayout, EachContractLabelJoinsAnIspAndItsCustomer) {
    const std::set<std::pair<std::string, std::string>> contracts = {
        {"z_area", "z_customers"}, {"faxen_area", "x_area"}, {"y_area", "y_customers"}};
    const char* areas[] = {"z_area",   "faxen_area",  "internet_area", "y_area",     "lan_area",
                           "x_area",   "z_customers", "y_customers",   "phone_area", "home_area"};
    for (auto s : kSizes) {
        SCOPED_TRACE(s.w);
        nettest::Lesson l(nettest::sized(s.w, s.h), s.suffix);
        std::set<std::pair<std::string, std::string>> joined;
        for (int i = 0;; ++i) {
            auto* label = l.h.runtime().root()->find("contract[" + std::to_string(i) + "]");
            if (!label) break;
            // The nearest area straight above the label's centre and the nearest straight below it.
            std::string above, below;
            float up = 1e9f, down = 1e9f;
            for (const char* name : areas) {
                auto* a = l.h.runtime().root()->find(name);
                if (std::abs(a->pos.x - label->pos.x) > a->w / 2) continue;
                float bottom = a->pos.y - a->h / 2, top = a->pos.y + a->h / 2;
                if (bottom >= label->pos.y && bottom - label->pos.y < up) up = bottom - label->pos.y, above = name;
                if (top <= label->pos.y && label->pos.y - top < down) down = label->pos.y - top, below = name;
            }
            EXPECT_TRUE(contracts.count({above, below})) << label->name << " between " << above << " and " << below;
            joined.insert({above, below});
        }
        EXPECT_EQ(joined, contracts);
    }
}
