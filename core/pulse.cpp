/*
 * Tick-driven colour changes: one call adds one small step to the node's current colour. No state
 * is kept here, so the caller has to call exactly once per tick.
 */
#include "core/pulse.h"

namespace core {

void Survey(int t, int tt, plat::Node& im, int kind) {
    struct Step {
        float r, g, b;
    };
    // Per kind: the step before the turn and the step from it.
    static const Step kSteps[][2] = {
        {{-0.02f, -0.02f, -0.02f}, {0.02f, 0.02f, 0.02f}},
        {{-0.016f, -0.016f, -0.016f}, {0, 0, 0}},
        {{0, 0, 0}, {0.016f, 0.016f, 0.016f}},
        {{0, -0.02f, -0.02f}, {0, 0.02f, 0.02f}},
        {{0, -0.02f, -0.004f}, {0, 0.02f, 0.004f}},
    };
    if (kind < 0 || kind > 4) return;
    // With tt = 200, ticks up to 249 take the first step and tick 250 takes the second.
    const Step& s = kSteps[kind][t < tt + 50 ? 0 : 1];
    plat::Color c = im.color;
    im.set_color({c.r + s.r, c.g + s.g, c.b + s.b, c.a});
}

void Tenuous(plat::Node& im) {
    plat::Color c = im.color;
    if (c.a > 0) im.set_color({c.r, c.g, c.b, c.a - 0.01f});
}

}  // namespace core
