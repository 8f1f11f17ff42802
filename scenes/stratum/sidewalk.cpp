/*
 * Moves one packet figure of the lesson: a picture, four header tabs that are added to it or taken
 * off, and four number pictures that run along the cable with a pulse above them. The fields x and
 * y hold the logical position, while the pictures are either translated by the same step or set
 * again from it. All figures share the layout values in Ground, so the group centre, step, unit
 * and right limit must be set before a figure is built or placed. The tick-driven methods advance
 * a figure by one step per call, and On_the_way instead puts it straight into the state a chapter
 * starts with.
 */
#include "scenes/stratum/sidewalk.h"

#include <algorithm>
#include <cmath>

#include "core/prior.h"

namespace layer {

using G = core::prior;

// The values are static and outlive a scene, so every one of them has to be put back here.
void Ground::Clear() {
    model = 0;
    chore = cY = yf = hey = hexx = rxX = 0;
    eqq1 = {};
}

namespace {
// Every test process starts as the app does: no mode chosen, no layout read.
const bool reset_ground = (core::prior::at_process_start([] { Ground::Clear(); }), true);

float U(float units) { return units * Ground::chore; }
}  // namespace

// Stores the picture's offset from the group centre, which lets Incipiency find the home position
// again after the centre has moved. The number pictures must exist before Incipiency is called,
// because Give_backC reads the first of them.
Sidewalk::Sidewalk(plat::Image& m, plat::Image& h1, plat::Image& h2, plat::Image& h3, plat::Image& h4,
                   const std::array<plat::Image*, 6>& digit, int a)
    : im(&m), pulse(digit[4]), pulseC(digit[5]), he{&h1, &h2, &h3, &h4} {
    vel = {m.pos.x - Ground::eqq1.x, m.pos.y - Ground::eqq1.y, 0};
    sa.reserve(4);
    for (int i = 0; i < 4; ++i) sa.emplace_back(*digit[static_cast<size_t>(i)], i);
    bits_.emplace(sa, core::Train::Leave::On);
    criterion = true;
    Incipiency(0);
    No = a;
}

// Tabs stand to the right of the packet, 15 units apart: tab 0 at 40 units, tab 3 at 85.
Sidewalk::Vec3 Sidewalk::Slot(int k) const { return {x + U(40 + 15.0f * static_cast<float>(k)), y, 0}; }

// Computed from the current group centre, so the parking spot travels with the group between the
// PC and the server side.
Sidewalk::Vec3 Sidewalk::Parking() { return {Ground::eqq1.x + Ground::hexx, Ground::hey, 0}; }

// Returns the figure to its home in the group, visible and taking part again, with m as its header
// count. The tabs are not moved here; callers follow with Shift or place them themselves.
void Sidewalk::Incipiency(int m) {
    x = Ground::eqq1.x + vel.x;
    y = Ground::eqq1.y + vel.y;
    im->set_position({x, y, 0});
    im->set_active(true);
    put_out = false;
    mold = m;
    Give_backC();
}

// Restores opacity after Fade. The first tab and the first number picture stand for their whole
// set, which holds because Fade gives all members of a set the same alpha. A tinted picture that
// is fully opaque keeps its tint.
void Sidewalk::Give_backC() {
    if (im->color.a != 1) im->color = G::whi;
    if (he[0]->color.a != 1)
        for (auto* h : he) h->color.a = 1;
    if (sa[0].Alpha() != 1)
        for (auto& s : sa) s.Give_backC();
}

// Sets the path of the number pictures. With b true it also picks the pulse by direction, equal x
// counting as rightward, and leaves it hidden 100 units above the higher end until TransferD or
// Turn_up shows it.
void Sidewalk::Incipient(Vec3 v1, Vec3 v2, int dv, bool b) {
    for (auto& s : sa) s.Incipient(v1, v2, static_cast<float>(dv));
    if (!b) return;
    pulse->set_active(false);
    pulseC->set_active(false);
    criterion = v1.x <= v2.x;
    (criterion ? pulse : pulseC)->set_position({v1.x, std::max(v1.y, v2.y) + U(100), 0});
}

// Translates the pictures but leaves x and y alone, so a caller that wants the logical position to
// follow must change it too.
void Sidewalk::MoveAll(float dx, float dy, int tabs) {
    im->translate(dx, dy);
    for (int k = 0; k < tabs && k < 4; ++k) he[static_cast<size_t>(k)]->translate(dx, dy);
}

// Travels in an L shape: vertical movement starts once x has reached the target column. Figures 0
// to 2 can then only rise and 6 to 8 only sink, while 3 to 5 stay on their row.
void Sidewalk::Right_angle() {
    float dx = 0, dy = 0;
    if (x < des.x) {
        dx = core::StepToward(x, Ground::yf, des.x);
    } else if (No <= 2 && y < des.y) {
        dy = core::StepToward(y, Ground::yf, des.y);
    } else if (No >= 6 && y > des.y) {
        dy = core::StepToward(y, -Ground::yf, des.y);
    }
    MoveAll(dx, dy, 4);
}

// The nine figures fill a grid of three by three. Figure 7, for example, takes column 7 % 3 = 1
// and row 7 / 3 = 2.
void Sidewalk::Desset(const std::array<std::array<float, 3>, 2>& xy) {
    des = {xy[0][static_cast<size_t>(No % 3)], xy[1][static_cast<size_t>(No / 3)], 0};
}

std::array<std::array<float, 3>, 2> Sidewalk::ArrivalGrid() {
    const float r = Ground::rxX, c = Ground::cY;
    return {{{r - U(300), r - U(150), r}, {c + U(80), c, c - U(80)}}};
}

void Sidewalk::Display(int a, bool b) { he.at(static_cast<size_t>(a))->set_active(b); }

void Sidewalk::Draw_up(int a, bool b) {
    mold = a;
    if (b) return;
    Disclosure({Ground::rxX - U(300), Ground::cY, 0}, 4);
    Give_backC();
}

// Places the figure at v and lines up all four tabs, the hidden ones too, so that a tab shown
// later is already in its slot. The first a tabs are visible.
void Sidewalk::Disclosure(Vec3 v, int a) {
    im->set_position({v.x, v.y, 0});
    x = v.x;
    y = v.y;
    im->set_active(true);
    for (int k = 0; k < 4; ++k) {
        FollowH(k);
        he[static_cast<size_t>(k)]->set_active(k < a);
    }
    put_out = false;
}

void Sidewalk::FollowH(int a) {
    auto* h = he.at(static_cast<size_t>(a));
    Vec3 s = Slot(a);
    h->set_position({s.x, s.y, h->pos.z});
}

void Sidewalk::Throw_light(plat::Color pco) { im->color = pco; }

// Takes one step towards the right limit, and the call after reaching it hides the figure. With
// mold 2, passing false carries three tabs, so the one being added travels along; passing true
// carries two.
bool Sidewalk::Transfer(bool bj) {
    if (put_out) return false;
    if (x < Ground::rxX) {
        x += Ground::yf;
        MoveAll(Ground::yf, 0, bj ? mold : mold + 1);
    } else {
        Extinct();
    }
    return false;
}

void Sidewalk::Extinct() {
    put_out = true;
    im->set_active(false);
    for (auto* h : he) h->set_active(false);
}

// Draws the tab numbered mold towards its slot, at most 5 units left and 2 units up per call. The
// clamps assign the slot's own coordinates at the end, so the exact comparison above can succeed.
// A tab 12 units to the right needs three calls: 7, 2, then 0 left.
void Sidewalk::Cast() {
    if (mold < 0 || mold > 3) return;
    auto* h = he[static_cast<size_t>(mold)];
    Vec3 s = Slot(mold);
    if (h->pos.x == s.x && h->pos.y == s.y) return;
    h->set_position({std::max(s.x, h->pos.x - U(5)), std::min(s.y, h->pos.y + U(2)), h->pos.z});
}

// One step of the crossing, in which figures leave the grid through the baseline without running
// into each other. ppj holds the positions of all nine and a is this figure's own index, which is
// skipped. The new position is returned, or kGone once the figure is out.
Sidewalk::Vec3 Sidewalk::Emigrate(int a, const std::array<Vec3, 9>& ppj) {
    if (put_out) return kGone;
    if (x >= Ground::rxX) {
        Extinct();
        return kGone;
    }
    const float cY = Ground::cY;
    // The tolerance absorbs rounding, since the baseline is reached by adding many small steps.
    auto on_base = [cY](float yy) { return cY - 0.01f <= yy && yy <= cY + 0.01f; };
    const bool base = on_base(y);
    bool blocked = false;
    for (int j = 0; j < 9 && !blocked; ++j) {
        if (j == a) continue;
        const Vec3& p = ppj[static_cast<size_t>(j)];
        if (base) {
            blocked = x <= p.x && p.x <= x + U(264) && cY - U(50) <= p.y && p.y <= cY + 0.01f;
        } else {
            // Off the baseline a figure waits while another passes within 147 units, just under
            // the 150 between columns. It also gives way to one above it in its own column: the
            // outer rows are 160 units apart, within the 174 tested, so the lower figure waits for
            // the upper.
            blocked = (std::fabs(p.x - x) <= U(147) && on_base(p.y)) || (p.x == x && y < p.y && p.y < y + U(174));
        }
    }
    if (!blocked) {
        if (base) x += Ground::yf;
        else if (y > cY) y -= Ground::yf;
        else y += Ground::yf;
    }
    im->set_position({x, y, 0});
    for (int k = 0; k < 4; ++k) FollowH(k);
    return {x, y, 0};
}

void Sidewalk::Fade(float a1, float a2) {
    im->color = {1, 1, 1, a1};
    for (auto* h : he) h->color.a = a1;
    if (a1 == 0) Extinct();
    for (auto& s : sa) s.Fade(1, 1, 1, a2);
}

// Moves the number pictures for tick t of a run that starts at a. After tick tj the pulse is tied
// to the third number picture: it disappears when that picture is off, and from a + 10 it follows
// its x while keeping its own height.
void Sidewalk::TransferD(int a, int t, int tj) {
    bits_->Move(t, static_cast<float>(a), 4, core::MoveHide);
    if (t <= tj) return;
    if (!sa[2].turn_on) {
        pulse->set_active(false);
        pulseC->set_active(false);
        return;
    }
    auto* p = criterion ? pulse : pulseC;
    p->set_active(true);
    if (t >= a + 10) p->set_position({sa[2].im->pos.x, p->pos.y, p->pos.z});
}

void Sidewalk::Turn_up(int a) {
    if (a == 1) {
        auto* p = criterion ? pulse : pulseC;
        p->set_position({sa[2].im->pos.x, y + U(100), 0});
        p->set_active(true);
    } else if (a == 0) {
        for (auto& s : sa) s.Turn_up();
    }
}

void Sidewalk::Turn_out() {
    for (auto& s : sa) s.Extinguish();
    pulse->set_active(false);
    pulseC->set_active(false);
}

// Spreads the columns apart in proportion to the headers already added, so it relies on the mold
// that Incipiency has just set. With mold 2, figure 5 moves 7 * 2 * 2 = 28 steps right, while
// column 0 stays put. The first h tabs are lined up and shown, the rest parked and hidden.
void Sidewalk::Shift(int h) {
    x += 7 * Ground::yf * static_cast<float>(mold) * static_cast<float>(No % 3);
    im->set_position({x, y, 0});
    for (int k = 0; k < 4; ++k) {
        auto* tab = he[static_cast<size_t>(k)];
        if (k < h) {
            FollowH(k);
        } else {
            Vec3 p = Parking();
            tab->set_position({p.x, p.y, tab->pos.z});
        }
        tab->set_active(k < h);
    }
}

void Sidewalk::HeadDef() {
    Vec3 p = Parking();
    for (auto* h : he) h->set_position({p.x, p.y, h->pos.z});
    he[0]->set_active(true);
}

// Rebuilds the figure as it stands at the start of chapter scar, so a jump need not replay earlier
// ticks. Chapters 5 to 8 add one header after another on the way out, and 14 to 17 do the same for
// the response.
void Sidewalk::On_the_way(int scar) {
    if (Ground::model > 1) return;
    Turn_out();
    switch (scar) {
        case 1:
            Incipiency(0);
            // Has to come after Incipiency, which would show the picture again and clear put_out.
            Extinct();
            Shift(0);
            break;
        case 2:
            Incipiency(0);
            Shift(0);
            break;
        case 3:
        case 4: {
            he[0]->set_active(true);
            Incipiency(0);
            Vec3 p = Parking();
            he[0]->set_position({p.x, p.y, he[0]->pos.z});
            break;
        }
        case 5: case 14: Incipiency(1); Shift(1); break;
        case 6: case 15: Incipiency(2); Shift(2); break;
        case 7: case 16: Incipiency(3); Shift(3); break;
        case 8:
        case 17:
            Incipiency(4);
            Shift(4);
            Give_backC();
            break;
        case 9:
            if (No == 0) {
                Draw_up(4, false);
                MoveAll(30 * Ground::yf, 0, 4);
            } else {
                Extinct();
                Give_backC();
            }
            break;
        case 10: case 18: case 19:
            Extinct();
            Give_backC();
            break;
        case 11: case 20: Give_backC(); break;
        case 12:
        case 21:
            Give_backC();
            // The grid comes from the present right limit, so the group must already stand on this
            // chapter's side.
            Desset(ArrivalGrid());
            Disclosure(des, 2);
            break;
        case 13:
            Give_backC();
            if (Ground::model == 0) {
                he[0]->set_active(true);
                Vec3 p = Parking();
                he[0]->set_position({p.x, p.y, he[0]->pos.z});
            }
            break;
        default: break;
    }
}

}  // namespace layer
