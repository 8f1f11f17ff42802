// The stage: the stored device positions, the nine edges of the server tree and the five query figures.
#include "scenes/dns/dns.h"

namespace dns {

using core::prior;

Dns::Foe::Foe(Vec3 from, Vec3 to, float, std::string label, int kind)
    : former(from), latter(to), intimate(std::move(label)) {
    // Kind 3, used for the root edge, has no server type; `Lay` therefore gives that edge a
    // message of its own instead of using its `Escort`.
    foam_ = kind == 0 ? "gTLD" : kind == 1 ? "ccTLD" : kind == 2 ? "ccSTD" : "";
}

Dns::Fable::Fable(plat::Label& text, plat::Image& back, int no) : Satire(TextFigure{}), fumble(&back), tm(&text) {
    // The number must be set before `Give_back`, which ends in `Show`: `IsLabel` tests it to
    // decide that both the text and its backing are switched.
    No = no;
    Give_back();
}

void Dns::Fable::Show(bool on) {
    if (IsLabel()) {
        tm->set_active(on);
        fumble->set_active(on);
    } else if (im) {
        im->set_active(on);
    }
}

// Prepares a trip and leaves the figure hidden; the first `Transfer` that still has a way to go
// shows it. The lift goes only into the drawn position, so the arrival test in `Transfer` is not
// affected by it.
void Dns::Fable::Begin(std::optional<Vec3> a, std::optional<Vec3> b, float dv, float lift) {
    SetTrip(a, b, dv);
    if (IsLabel()) {
        Vec3 at = lift == 0 ? pcP : Vec3{pcP.x, pcP.y + lift, 0};
        tm->set_position(at);
        fumble->set_position(at);
    } else {
        im->set_position(pcP);
    }
    Extinguish();
}

void Dns::Fable::Incipient(std::optional<Vec3> a, std::optional<Vec3> b, float dv) { Begin(a, b, dv, 0); }

void Dns::Fable::Incipience(std::optional<Vec3> a, std::optional<Vec3> b, float dv) {
    Begin(a, b, dv, 90 * prior::toil);
}

void Dns::Fable::Transfer() {
    // The figure travels while either axis is short of the target in its own direction; an axis
    // with step 0 does not count. The test comes before the move, so with a step of 2 and a target
    // of 10 it goes from 9 to 11 and is hidden on the next call.
    bool under_way = (xf < 0 && x > serP.x) || (xf > 0 && x < serP.x) || (yf < 0 && y > serP.y) ||
                     (yf > 0 && y < serP.y);
    if (!under_way) {
        if (turn_on) Extinguish();
        return;
    }
    if (!turn_on) {
        turn_on = true;
        Show(true);
    }
    if (IsLabel()) {
        tm->translate(xf, yf, 0);
        fumble->translate(xf, yf, 0);
    } else {
        im->translate(xf, yf, 0);
    }
    x += xf;
    y += yf;
}

void Dns::Fable::Extinguish() {
    turn_on = false;
    Show(false);
}

void Dns::Fable::Give_back() {
    if (tm) tm->set_position(pcP);
    x = pcP.x;
    y = pcP.y;
    Extinguish();
}

void Dns::Commence() {
    const std::pair<Vec3*, const char*> pictures[] = {
        {&pcv, "pc"},     {&rouv, "rou"},   {&capital, "primary"}, {&g1v, "g1"},     {&g2v, "g2"},
        {&cc1v, "cc1"},   {&cc2v, "cc2"},   {&cc11v, "cc11"},      {&cc12v, "cc12"}, {&cc21v, "cc21"},
        {&cc22v, "cc22"}, {&oppv, "opp"}};
    // The edges below copy these positions, so they must be read first, and a later change of a
    // position does not reach the tree.
    for (auto [v, name] : pictures) prior::Drudgery(obj(name), *v);

    // The order is fixed by the numbers `Owl` returns: 0 is the root, 1 and 2 the generic servers,
    // 3 and 4 the country servers, 5 to 8 the second level. `Lay` and `BuildSchedule` index by the
    // same numbers.
    whim.clear();
    whim.emplace_back(rouv, capital, dv, "", 3);
    whim.emplace_back(capital, g1v, dv, ".com", 0);
    whim.emplace_back(capital, g2v, dv, ".info", 0);
    whim.emplace_back(capital, cc1v, dv, ".jp", 1);
    whim.emplace_back(capital, cc2v, dv, ".uk", 1);
    whim.emplace_back(cc1v, cc11v, dv, ".co.jp", 2);
    whim.emplace_back(cc1v, cc12v, dv, ".or.jp", 2);
    whim.emplace_back(cc2v, cc21v, dv, ".co.uk", 2);
    whim.emplace_back(cc2v, cc22v, dv, ".or.uk", 2);

    digit.clear();
    for (int i = 0; i < 4; ++i) digit.push_back(&get<plat::Image>("digit[" + std::to_string(i) + "]"));
    sa.clear();
    sa.reserve(5);
    for (int i = 0; i < 4; ++i) sa.emplace_back(*digit[i], i);
    sa.emplace_back(Lbl("ipG"), get<plat::Image>("fumble"), 4);
    // Built only once all five figures are in the list.
    train_.emplace(sa);
    std::vector<plat::Node*> tails;
    for (int i = 0; i < 4; ++i) tails.push_back(&obj("upside[" + std::to_string(i) + "]"));
    balloon_.emplace(obj("thereby"), tails);

    enabled = false;
    obj("standstill").set_active(false);
    auto& attention = Lbl("attention");
    attention.set_active(false);
    attention.set_text(prior::u1);
}

}  // namespace dns
