#include "core/placement.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// The step along one axis that brings [centre - half, centre + half] inside [lo, hi].
float into(float centre, float half, float lo, float hi) {
    if (2 * half >= hi - lo) return (lo + hi) / 2 - centre;
    if (centre - half < lo) return lo - (centre - half);
    if (centre + half > hi) return hi - (centre + half);
    return 0;
}

// Where a tail picture's tip stands in it (0..1 from its top left) and the way it points (x right, y down).
struct Tip {
    const char* sprite;
    float x, y, dx, dy;
};
const Tip* tip_of(const plat::Node& tail) {
    static const Tip tips[] = {{"balloon_tail_down", 0.5f, 0.97f, 0, 1},
                               {"balloon_tail_down_left", 0.05f, 0.95f, -0.47f, 0.88f},
                               {"balloon_tail_down_right", 0.95f, 0.95f, 0.47f, 0.88f},
                               {"balloon_tail_up", 0.5f, 0.03f, 0, -1}};
    auto* im = dynamic_cast<const plat::Image*>(&tail);
    if (!im) return nullptr;
    for (auto& t : tips)
        if (im->sprite() == t.sprite) return &t;
    return nullptr;
}

}  // namespace

plat::Vec3 keep_on_screen(plat::Node& n, const plat::Screen& screen, float margin) {
    float sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
    plat::Vec3 step{into(n.pos.x, n.w * n.scale.x / 2, margin, sw - margin),
                    into(n.pos.y, n.h * n.scale.y / 2, margin, sh - margin), 0};
    if (step.x != 0 || step.y != 0) n.translate(step.x, step.y);
    return step;
}

Area area_of(const plat::Node& n) { return {n.pos.x, n.pos.y, n.w * n.scale.x, n.h * n.scale.y}; }

plat::Vec3 first_clear_point(plat::Vec3 from, plat::Vec3 to, float w, float h, const std::vector<Area>& obstacles,
                             const Area& within) {
    auto covered = [&](float x, float y) {
        float area = 0;
        for (auto& o : obstacles) {
            float dx = std::min(x + w / 2, o.x + o.w / 2) - std::max(x - w / 2, o.x - o.w / 2);
            float dy = std::min(y + h / 2, o.y + o.h / 2) - std::max(y - h / 2, o.y - o.h / 2);
            if (dx > 0 && dy > 0) area += dx * dy;
        }
        return area;
    };
    auto inside = [&](float x, float y) {
        return x - w / 2 >= within.x - within.w / 2 && x + w / 2 <= within.x + within.w / 2 &&
               y - h / 2 >= within.y - within.h / 2 && y + h / 2 <= within.y + within.h / 2;
    };
    // Nearer `from` counts first; at each point the way itself, then a little above or below it.
    constexpr int kSteps = 48;
    const float lifts[] = {0, 1.5f * h, -1.5f * h, 3 * h, -3 * h};
    plat::Vec3 best = from;
    float least = -1;
    for (int i = 0; i <= kSteps; ++i) {
        float f = static_cast<float>(i) / kSteps;
        for (float lift : lifts) {
            plat::Vec3 p{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f + lift, from.z};
            if (!inside(p.x, p.y)) continue;
            float a = covered(p.x, p.y);
            if (a == 0) return p;
            if (least < 0 || a < least) least = a, best = p;
        }
    }
    return best;
}

size_t roomiest(const std::vector<plat::Vec3>& places, float w, float h,
                const std::vector<const plat::Node*>& shown) {
    size_t best = 0;
    float least = -1;
    for (size_t i = 0; i < places.size(); ++i) {
        const plat::Vec3& p = places[i];
        bool hides = false;
        float area = 0;
        for (auto* o : shown) {
            if (!o->visible()) continue;
            float ow = o->w * o->scale.x, oh = o->h * o->scale.y;
            float dx = std::min(p.x + w / 2, o->pos.x + ow / 2) - std::max(p.x - w / 2, o->pos.x - ow / 2);
            float dy = std::min(p.y + h / 2, o->pos.y + oh / 2) - std::max(p.y - h / 2, o->pos.y - oh / 2);
            if (dx <= 0 || dy <= 0) continue;
            area += dx * dy;
            if (dx * dy > ow * oh / 3) hides = true;
        }
        if (!hides) return i;
        if (least < 0 || area < least) least = area, best = i;
    }
    return best;
}

Balloon::Balloon(plat::Node& body, std::vector<plat::Node*> tails) : body_(body) {
    for (auto* t : tails)
        if (t) tails_.emplace_back(t, plat::Vec3{t->pos.x - body.pos.x, t->pos.y - body.pos.y, 0});
}

void Balloon::place(plat::Vec3 at, plat::Vec3 speaker, const plat::Screen& screen, float margin) {
    place(at, screen, margin);
    float half_w = body_.w * body_.scale.x / 2, half_h = body_.h * body_.scale.y / 2;
    for (auto& [t, off] : tails_) {
        const Tip* tip = tip_of(*t);
        if (!tip || std::fabs(off.y) < half_h) continue;
        // Positions run up the screen: the tip stands below the tail's centre by its share of the height.
        float w = t->w * t->scale.x, h = t->h * t->scale.y;
        float tx = t->pos.x + (tip->x - 0.5f) * w, ty = t->pos.y - (tip->y - 0.5f) * h;
        float down = ty - speaker.y;  // how far the line runs down (up, for a tail on the top edge) to the speaker
        if (down * tip->dy <= 0) continue;
        float want = speaker.x - down / tip->dy * tip->dx;
        float room = std::max(0.f, half_w - t->w - 0.1f * std::min(half_w, half_h));
        float rest = t->pos.x - body_.pos.x;
        float to = std::clamp(rest + want - tx, std::min(-room, rest), std::max(room, rest));
        t->translate(to - rest, 0);
    }
}

void Balloon::place(plat::Vec3 at, plat::Vec3 speaker, const plat::Screen& screen, float margin,
                    const std::vector<Area>& keep_clear) {
    float half_w = body_.w * body_.scale.x / 2, half_h = body_.h * body_.scale.y / 2;
    float reach = half_w;
    for (auto& [t, off] : tails_) reach = std::min(reach, half_w - t->w * t->scale.x - 0.1f * std::min(half_w, half_h));
    reach = std::max(0.f, reach);
    // The largest share of one of them that the balloon, as it stands now, covers.
    auto worst = [&] {
        Area b = area_of(body_);
        float most = 0;
        for (auto& o : keep_clear) {
            float dx = std::min(b.x + b.w / 2, o.x + o.w / 2) - std::max(b.x - b.w / 2, o.x - o.w / 2);
            float dy = std::min(b.y + b.h / 2, o.y + o.h / 2) - std::max(b.y - b.h / 2, o.y - o.h / 2);
            if (dx > 0 && dy > 0 && o.w * o.h > 0) most = std::max(most, dx * dy / (o.w * o.h));
        }
        return most;
    };
    for (float s : {0.f, reach, -reach}) {
        place({at.x + s, at.y, at.z}, speaker, screen, margin);
        if (worst() <= 1.f / 3) return;
    }
    // Where neither side is free, it stands where it was asked to.
    place(at, speaker, screen, margin);
}

void Balloon::place(plat::Vec3 at, const plat::Screen& screen, float margin) {
    body_.set_position(at);
    for (auto& [t, off] : tails_) t->set_position({at.x + off.x, at.y + off.y, t->pos.z});
    plat::Vec3 step = keep_on_screen(body_, screen, margin);
    float half_w = body_.w * body_.scale.x / 2, half_h = body_.h * body_.scale.y / 2;
    for (auto& [t, off] : tails_) {
        // A tail below or above the balloon slides across, one at a side slides up or down, never past
        // the balloon's rounded corners.
        bool on_top_or_bottom = std::fabs(off.y) >= half_h;
        float room = (on_top_or_bottom ? half_w - t->w : half_h - t->h) - 0.1f * std::min(half_w, half_h);
        room = std::max(0.f, room);
        float rest = on_top_or_bottom ? off.x : off.y, moved = on_top_or_bottom ? step.x : step.y;
        if (moved == 0) continue;
        float to = std::clamp(rest - moved, std::min(-room, rest), std::max(room, rest));
        if (on_top_or_bottom) t->translate(to - rest, 0);
        else t->translate(0, to - rest);
    }
}

}  // namespace core
