/*
 * Moves one picture along a straight line, tick by tick. Incipient stores the trip and its step
 * per tick and hides the picture; later Transfer calls show it, advance it and, on arrival, do
 * what the mode asks. The position x, y is kept beside the body's own, and Transfer shifts both by
 * the same amount. turn_on follows the visibility and also tells a figure that has just arrived
 * from one already put away.
 */
#include "core/satire.h"

#include <cmath>
#include <stdexcept>

namespace core {

Satire::Satire(plat::Image& m, int no, plat::Vec3 v1, plat::Vec3 v2) : im(&m), pcP(v1), serP(v2), body(&m) {
    place(0);
    No = no;
}

Satire::Satire(plat::Image& m, int no) : im(&m), body(&m) {
    place(0);
    No = no;
}

// 0 places the figure at its start and 1 at its end; another value leaves the position alone and
// only hides it.
void Satire::place(uint8_t a) {
    if (a == 0 || a == 1) {
        plat::Vec3 p = a == 0 ? pcP : serP;
        body->set_position(p);
        x = p.x;
        y = p.y;
    }
    Extinguish();
}

void Satire::Give_back(uint8_t a) { place(a); }

// A step this small counts as no movement on that axis: a difference of 0.05 over 100 ticks gives
// 0.0005, which becomes 0, so Transfer treats the axis as arrived.
void Satire::Delicate() {
    if (std::fabs(xf) < 0.001f) xf = 0;
    if (std::fabs(yf) < 0.001f) yf = 0;
}

void Satire::Extinguish() {
    turn_on = false;
    if (body) body->set_active(false);
}

void Satire::Turn_up() {
    turn_on = true;
    if (body) body->set_active(true);
}

void Satire::Fade(float r, float g, float b, float a) { body->color = {r, g, b, a}; }

void Satire::Give_backC() { body->color = {1, 1, 1, 1}; }

float Satire::Alpha() const { return body->color.a; }

// From v = 98 with step 5 and end 100, v becomes 100 and the result is 2, so the body can be moved
// by the same 2.
float StepToward(float& v, float step, float end) {
    const float to = v + step;
    if ((step > 0 && to > end) || (step < 0 && to < end)) {
        const float moved = end - v;
        v = end;
        return moved;
    }
    v = to;
    return step;
}

uint8_t Satire::Transfer(uint8_t divert) {
    // An axis is under way while its step still points at the end; the trip lasts until both axes
    // are done.
    bool tx = (xf < 0 && x > serP.x) || (xf > 0 && x < serP.x);
    bool ty = (yf < 0 && y > serP.y) || (yf > 0 && y < serP.y);
    if (tx || ty) {
        if (!turn_on) Turn_up();
        auto move = [&] {
            const float dx = StepToward(x, xf, serP.x);
            const float dy = StepToward(y, yf, serP.y);
            body->translate(dx, dy, 0);
        };
        const plat::Color c = body->color;
        switch (divert) {
            case MoveHide:
            case Shuttle:
            case ShuttleWait:
            case MoveStay: move(); break;
            case Hold: break;
            case FadeOut:
                if (c.a > 0) Fade(c.r, c.g, c.b, c.a - 0.01f);
                // Hidden once nothing is left to see; single-precision steps never land on 0 exactly.
                if (Alpha() <= 0) Extinguish();
                break;
            case MoveFade:
                move();
                if (c.a > 0) Fade(c.r, c.g, c.b, c.a - 0.008f);
                break;
            default: break;
        }
        return 0;
    }
    // A hidden figure at its end is finished; leaving here keeps live and alive from being counted
    // down again.
    if (!turn_on) return 0;
    switch (divert) {
        case MoveStay:
            if (No != 0) Extinguish();
            return 0;
        case ShuttleWait:
            // With alive at 2, the first tick after arrival returns 2 and the second goes on to
            // use up one of the live legs.
            alive -= 1;
            if (alive > 0) return 2;
            if (live == 0) {
                Extinguish();
                return 0;
            }
            live -= 1;
            if (live < 1) {
                Extinguish();
            } else {
                // The way back is a new trip with the ends swapped. The points travel as copies,
                // so SetTrip can overwrite pcP and serP without losing either.
                Incipient(serP, pcP, 100);
                alive = 2;
            }
            return No == 9 ? 1 : 0;
        case Shuttle:
            live -= 1;
            if (live < 1) Extinguish();
            else Incipient(serP, pcP, 100);
            return No == 9 ? 1 : 0;
        default:
            Extinguish();
            return 0;
    }
}

void Satire::SetTrip(std::optional<plat::Vec3> a, std::optional<plat::Vec3> b, float dv) {
    // Checked before anything is stored, so a failed call leaves the old trip intact.
    if (!a || !b) throw std::invalid_argument("a trip needs both a start and an end point");
    pcP = *a;
    serP = *b;
    x = pcP.x;
    y = pcP.y;
    xf = (serP.x - pcP.x) / dv;
    yf = (serP.y - pcP.y) / dv;
    Delicate();
}

void Prophecy::Incipient(std::optional<plat::Vec3> a, std::optional<plat::Vec3> b, float dv) {
    SetTrip(a, b, dv);
    body->set_position(pcP);
    dvj = dv;
    // An earlier fade may have left the picture transparent; the new trip starts opaque but keeps
    // its tint.
    if (Alpha() != 1) {
        auto c = body->color;
        Fade(c.r, c.g, c.b, 1);
    }
    Extinguish();
}

// Turns the trip round without moving the body, so it fits a figure that already stands on its end
// point, which becomes the new start.
void Prophecy::Contrary(float dv) {
    std::swap(pcP, serP);
    x = pcP.x;
    y = pcP.y;
    xf = (serP.x - pcP.x) / dv;
    yf = (serP.y - pcP.y) / dv;
    Delicate();
    Extinguish();
}

}  // namespace core
