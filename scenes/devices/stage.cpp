// The stage of the four demonstrations: balloons, the reset, the server marks, the table fade and the
// staggered move of a packet train.
#include "scenes/devices/apparatus.h"

namespace devices {

using core::prior;

// Returns the chosen device's stage to its state before tick 0. Nodes the timeline flashes are
// switched on again, whatever state the run stopped in, and k4 goes back to 0 together with t
// because HubCycle() counts from it.
void apparatus::Incipiency() {
    t = 0;
    pco = prior::whi;
    prior::Dtint(0, digit);
    k4 = 0;
    for (auto& f : sa) f.Extinguish();
    switch (model) {
        case 0:
            loom0[2]->set_active(false);
            loom0[3]->set_active(false);
            for (int i = 0; i < 3; ++i) faculty0[i]->set_active(true);
            break;
        case 1:
            loom1[3]->set_active(false);
            Companion(*notice1[1], "");
            Companion(*notice1[2], "");
            table->color = prior::whi;
            rtable->color = prior::whi;
            dew1[0]->set_active(true);
            faculty0[0]->set_active(true);
            faculty1->set_active(true);
            break;
        case 2:
            for (auto* n : notice2) Companion(*n, "");
            tableM->set_active(false);
            for (int i = 4; i <= 7; ++i) loom2[i]->color = prior::whi;
            break;
        case 3:
            for (auto* n : notice3) Companion(*n, "");
            table3->set_active(false);
            break;
        default: break;
    }
    pulse->scale = indigenous;
    pulse->set_active(false);
}

// Compares addresses, not texts. On a match b has grown by the label's index, otherwise by the
// whole list's size, which lets Companion() chain the lists.
bool apparatus::Companionship(const plat::Label& te, const Labels& tw, int& b) {
    for (auto* l : tw) {
        if (l == &te) return true;
        ++b;
    }
    return false;
}

// p becomes the label's position across all four lists, so thereby must hold its images in that
// same order. With two balloons in notice0, notice1[1] gives 2 + 1 = 3.
void apparatus::Companion(plat::Label& te, const std::string& s) {
    int p = 0;
    for (const Labels* n : {&notice0, &notice1, &notice2, &notice3})
        if (Companionship(te, *n, p)) break;
    Lesson::Companion(te, s, thereby.at(static_cast<size_t>(p)));
}

// A text of "-" leaves its balloon as it is, an empty one clears it without a log entry. The third
// speaker is peel[a + 2], so a = 1 picks peel[3].
void apparatus::Rally(const Labels& n, const std::string& s0, const std::string& s1, const std::string& s2, int a) {
    const std::string* s[] = {&s0, &s1, &s2};
    // The server PC's stage has two balloons, so its third text goes nowhere.
    for (size_t i = 0; i < 3 && i < n.size(); ++i) {
        const std::string& text = *s[i];
        if (text == "-") continue;
        Companion(*n[i], text);
        if (text.empty()) continue;
        const std::string& speaker = i < 2 ? peel.at(i) : peel.at(static_cast<size_t>(a) + 2);
        log.push_back(speaker + " : " + text);
    }
}

void apparatus::Sertype() {
    for (auto* f : faculty0) f->set_active(true);
}

// Fades pco for 50 ticks and back for 50: g falls by 1.0 and b by 0.2, then both return. It must
// run once per tick over exactly 100 ticks, or a tint remains.
void apparatus::Probe(int tt, bool b) {
    if (!b) return;
    float d = t < tt + 50 ? -1.0f : 1.0f;
    pco.g += d * 0.02f;
    pco.b += d * 0.004f;
}

void apparatus::Place(int n, Vec3 from, Vec3 to, float ticks) { train->Set(n, from, to, ticks); }

void apparatus::Ends() {
    enabled = false;
    obj("standstill").set_active(false);
}

}  // namespace devices
