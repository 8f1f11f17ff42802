// Placing figures that follow the action (balloons, moving labels) so that they stay on the screen at
// every screen class.
#pragma once

#include <utility>
#include <vector>

#include "platform/node.h"
#include "platform/services.h"

namespace core {

// Moves `n` with its children by the least step that keeps its box `margin` pixels inside the screen
// (centred when it is larger than the screen); returns the step taken.
plat::Vec3 keep_on_screen(plat::Node& n, const plat::Screen& screen, float margin);

// A box by its centre and size, in screen pixels (y up).
struct Area {
    float x = 0, y = 0, w = 0, h = 0;
};

// The box of a node as it stands.
Area area_of(const plat::Node& n);

// The point of the way from `from` to `to`, nearest `from` (on the way, else a little above or below
// it), where a box of w x h pixels centred there stays inside `within` and covers none of `obstacles`;
// where every such point covers one, the point inside that covers least. A moving label stops there
// instead of on a device or another label, and never off the stage.
plat::Vec3 first_clear_point(plat::Vec3 from, plat::Vec3 to, float w, float h, const std::vector<Area>& obstacles,
                             const Area& within);

// Of the places a box of w x h pixels may stand (centres, the preferred first), the first where it covers no
// more than a third of any of `shown` that is visible (devices and labels, by their boxes); where every place
// covers one, the place that covers least. A balloon takes the free side rather than hide what it explains.
size_t roomiest(const std::vector<plat::Vec3>& places, float w, float h,
                const std::vector<const plat::Node*>& shown);

// A balloon with its tails, as the layout drew them. Placing it keeps the balloon on the screen; a tail
// slides back along the balloon's edge, so it still points at the speaker.
class Balloon {
public:
    Balloon(plat::Node& body, std::vector<plat::Node*> tails);
    // `at` is where the balloon's centre would stand with nothing in the way.
    void place(plat::Vec3 at, const plat::Screen& screen, float margin);
    // The same, with each tail on the balloon's top or bottom edge slid along it (never past the rounded
    // corners) until the line from its tip, the way it points, runs through the speaker's centre.
    void place(plat::Vec3 at, plat::Vec3 speaker, const plat::Screen& screen, float margin);
    // The same where there is free room for it: when the balloon at `at` would cover more than a third of
    // one of `keep_clear`, it stands shifted sideways instead, no further than its tails can slide back
    // under the speaker, to the first side where it covers none of them so.
    void place(plat::Vec3 at, plat::Vec3 speaker, const plat::Screen& screen, float margin,
               const std::vector<Area>& keep_clear);

private:
    plat::Node& body_;
    std::vector<std::pair<plat::Node*, plat::Vec3>> tails_;  // each with its offset from the centre
};

}  // namespace core
