// How the trains move: the staggered legs, two-stage ones through the router and the wireless router, the
// switching hub's endless cycle of random transfers, and the radio legs with the pulse riding figure 2.
#include "scenes/devices/apparatus.h"

namespace devices {

using core::prior;

namespace {

// Indexed by mold 0 to 2; Quota() takes the name for mold 3 from prior instead.
const char* const kKinds[] = {"Web", "Email", "NAS"};
// Indexed by k1 - 4, so slots 4, 5 and 6 are PC3, PC2 and PC1. Slot 7 is the phone.
const char* const kPcs[] = {"PC3", "PC2", "PC1"};

}  // namespace

// With divert 0 the train moves the whole leg itself. Otherwise each figure that has left is
// stepped here, so that one whose Transfer() returns 2 can be handed to SecondStage() at its
// turning point.
void apparatus::Go_about(float a, int v, uint8_t divert) {
    if (divert == 0) return train->Move(t, a, v, core::MoveHide);
    for (int i = 0; i < v; ++i) {
        if (!train->Left(t, a, i)) continue;
        auto& f = sa.at(static_cast<size_t>(i));
        if (f.Transfer(core::ShuttleWait) == 2) SecondStage(f);
    }
}

// Continues a figure along the route Warehouse() put in bj: 4 and 5 go 10 ticks beyond slot 1 or
// 7, while 6 and 7 go from there to the hub, slot 0, in 50. Each start point must equal the end of
// the first stage, or the figure would jump.
void apparatus::SecondStage(core::Prophecy& f) {
    switch (bj) {
        case 4:
            f.Incipient(loom2v[1], loom2v[9], 10);
            Companion(*notice2[1], mold == 1 ? ua20 : prior::upa4);
            break;
        case 5:
            f.Incipient(loom2v[7], loom2v[10], 10);
            Companion(*notice2[0], mold == 2 ? ua19 : ua21);
            break;
        case 6:
            f.Incipient(loom2v[1], loom2v[0], 50);
            Companion(*notice2[1], prior::up2);
            break;
        case 7: {
            f.Incipient(loom2v[7], loom2v[0], 50);
            const std::string* from_phone[] = {&ua22, &ua23, &ua24, &ua25};
            Companion(*notice2[0], *from_phone[mold]);
            break;
        }
        default: break;
    }
}

// Reads bj, so Warehouse() sets it before the call. With bj 0 the figures stay as Place() left
// them, ready for a single-stage leg.
void apparatus::PlaceTwoStage(int n, Vec3 from, Vec3 to, float ticks) {
    Place(n, from, to, ticks);
    if (bj == 0) return;
    for (int i = 0; i < n; ++i) {
        sa.at(static_cast<size_t>(i)).alive = 2;
        sa.at(static_cast<size_t>(i)).live = 0;
    }
}

// Draws the kind of transfer into mold and the sender, slot 4 to 7, into k1. Web and NAS send 4
// figures and set k5 to 2 for a reply; the other two kinds send 10 one way. Web shares slot 1 with
// mail, hence the k2 override for mold 0.
void apparatus::Quota() {
    mold = prior::Ran(4);
    k1 = 4 + prior::Ran(4);
    k2 = mold;
    if (mold == 0) {
        k2 = 1;
        k3 = 4;
        k5 = 2;
    } else if (mold == 2) {
        k3 = 4;
        k5 = 2;
    } else {
        k3 = 10;
        k5 = 1;
    }
    for (int i = 4; i <= 7; ++i) loom2[i]->color = prior::whi;
    loom2[k1]->color = prior::effective;
    auto& icon = *loom2[8];
    icon.set_sprite(sp[mold]);
    icon.set_active(true);
    const Vec3& at = loom2v[k1];
    // The phone's icon sits above its wireless router, a PC's below its right corner.
    if (k1 == 7) icon.set_position({at.x + 45 * prior::toil, at.y + 45 * prior::toil, 0});
    else icon.set_position({at.x + 80 * prior::toil, at.y - 45 * prior::toil, 0});
    std::string sender = k1 == 7 ? prior::uc18 : kPcs[k1 - 4];
    std::string kind = mold == 3 ? prior::uc17 : kKinds[mold];
    log.push_back(sender + " : " + kind);
}

// Runs one half of a transfer, counted from tt: into the hub from tick 101, out of it from 301,
// tidied up at 499. b is 1 for the reply, where k1 and k2 are already swapped.
void apparatus::Warehouse(int tt, uint8_t b) {
    int r = t - tt;
    if (r == 1) {
        if (b == 1 && mold == 0) {
            bj = 6;
            PlaceTwoStage(k3, loom2v[9], loom2v[k1], 10);
        } else if (b == 0 && k1 == 7) {
            bj = 7;
            PlaceTwoStage(k3, loom2v[10], loom2v[7], 10);
        } else {
            bj = 0;
            PlaceTwoStage(k3, loom2v[k1], loom2v[0], 50);
        }
    } else if (r >= 101 && r <= 299) {
        Go_about(static_cast<float>(tt + 100), k3, bj);
    } else if (r == 300) {
        Companion(*notice2[2], ua18);
        tableM->set_active(true);
        if (b == 0 && (mold == 0 || mold == 1)) bj = 4;
        else if (b == 1 && k2 == 7) bj = 5;
        else bj = 0;
        PlaceTwoStage(k3, loom2v[0], loom2v[k2], 50);
    } else if (r >= 301 && r <= 498) {
        Go_about(static_cast<float>(tt + 300), k3, bj);
    } else if (r == 499) {
        for (auto* n : notice2) Companion(*n, "");
        tableM->set_active(false);
    }
}

// k4 is the tick at which the current transfer began. One-way: at r 500 it grows by 501, so the
// next tick gives r 0 and a new Quota(). With a reply this happens at r 1000 instead. No branch
// matches beyond r 1000, so resetting t needs k4 reset too.
void apparatus::HubCycle() {
    if (t == 0) vaccine1->set_text("TCP");
    int r = t - k4;
    if (r == 0) {
        Quota();
    } else if (r >= 1 && r <= 499) {
        Warehouse(k4, 0);
    } else if (r == 500) {
        if (k5 == 1) {
            k4 += 501;
        } else {
            std::swap(k1, k2);
            k3 = 10;
        }
    } else if (r >= 501 && r <= 999) {
        Warehouse(k4 + 500, 1);
    } else if (r == 1000) {
        k4 += 1001;
        Companion(*notice2[1], "");
    }
}

// Up to tj the figures move in MoveHide, afterwards in mode n. The pulse is placed before the
// radio moves, so it uses the rider's position from before this tick's move. Flattening compounds:
// in the leg from 200 to 399 with tj 220 it can act 149 times, leaving about 22 percent of the
// height.
void apparatus::Go_forward(int a, int tj, int v, uint8_t n) {
    uint8_t mode = core::MoveHide;
    if (t > tj) {
        auto& rider = sa.at(2);
        pulse->set_active(rider.turn_on);
        if (rider.turn_on && t >= a + 10) {
            auto [x, y] = rider.Point();
            if (n != 0) {
                pulse->set_position({x, y + 180 * prior::toil, 0});
                // The signal weakens on the air: the pulse flattens a little every tick.
                if (t > tj + 30) pulse->scale = {pulse->scale.x, pulse->scale.y * 0.99f, 0};
            } else {
                pulse->set_position({x - 180 * prior::toil, y, 0});
            }
        }
        mode = n;
    }
    radio->Move(t, static_cast<float>(a), v, static_cast<core::Mode>(mode));
}

}  // namespace devices
