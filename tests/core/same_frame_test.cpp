#include <gtest/gtest.h>

#include "core/prior.h"
#include "tests/support/chain.h"
#include "tests/support/harness.h"

using core::prior;

namespace {

// A chain as the main lesson's Execute builds it.
struct Chain {
    const char* what;
    int agenda, theme, level;
    bool dns;
};

// Presses handled before the next frame, as a quick hand (or a touch screen's queued taps) gives them.
struct Presses {
    const char* what;
    bool after_run;  // pressed 120 frames into the step's run instead of at its start
    std::vector<const char*> buttons;
};

// The button that starts a step: the LAN step's start note, the DNS step's explanation; the main lesson
// as a later step starts its run as it loads.
const char* start_button(const std::string& scene) {
    if (scene == "lan") return "progress";
    if (scene == "dns") return "consign";
    return nullptr;
}

class SameFrame : public testing::TestWithParam<Chain> {};

}  // namespace

// Every step of a chain takes a skip, a second skip or a back pressed in the frame its run starts in
// (after the start button or a restart), and plays on to its end or to the step before it.
TEST_P(SameFrame, PressesInTheFrameARunStartsLeaveEveryStepRunning) {
    const Chain c = GetParam();
    const Presses cases[] = {
        {"start, skip", false, {"leave_out"}},
        {"start, skip, skip", false, {"leave_out", "leave_out"}},
        {"start, back", false, {"recede"}},
        {"start, skip, back", false, {"leave_out", "recede"}},
        {"restart, skip", true, {"all_back", "leave_out"}},
        {"restart, skip, skip", true, {"all_back", "leave_out", "leave_out"}},
        {"skip, restart, skip", true, {"leave_out", "all_back", "leave_out"}},
    };
    size_t steps = 0;
    {
        test::Harness h(test::sized());
        h.boot();
        test::Additions().build(c.agenda, c.theme, c.level, true, c.dns);
        steps = prior::whole.size();
    }
    for (size_t germ = 0; germ < steps; ++germ)
        for (auto& p : cases) {
            test::Harness h(test::sized());
            h.boot();
            test::Additions additions;
            additions.build(c.agenda, c.theme, c.level, true, c.dns);
            prior::germ = static_cast<int>(germ);
            const std::string step = prior::whole.at(germ);
            SCOPED_TRACE(std::string(c.what) + ", step " + std::to_string(germ) + " (" + step + "): " + p.what);
            h.load(step);
            ASSERT_EQ(h.scene(), step);
            if (const char* start = start_button(step)) {
                ASSERT_TRUE(h.click(start));
            }
            if (p.after_run) h.frames(120);
            for (const char* b : p.buttons) h.click(b);
            for (int i = 0; i < 40000 && h.scene() == step && h.field("enabled") == "true"; ++i) h.frames(1);
            // Back at a step's start goes to the step before; every other run plays to its end.
            if (h.scene() != step) {
                EXPECT_EQ(prior::whole.at(static_cast<size_t>(prior::germ)), h.scene());
            } else {
                EXPECT_EQ(h.field("enabled"), "false") << "the run never ended, at tick " << h.field("t");
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Chains, SameFrame,
                         testing::Values(Chain{"web, LAN and DNS", 1, 0, 1, true},
                                         Chain{"mail by SMTP, LAN and DNS", 2, 0, 1, true},
                                         Chain{"mail by POP, LAN and DNS", 2, 3, 1, true},
                                         Chain{"file transfer, LAN", 3, 0, 2, false}),
                         [](const auto& info) { return "chain" + std::to_string(info.index); });
