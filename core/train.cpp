/*
 * Runs a row of figures as a train in which each leaves ten ticks after the one before, and takes
 * other nodes along. Set gives the figures their trip and Move advances those whose time has come,
 * one step per call. A Rider copies one figure's position, so it should follow after Move, while
 * an Escort repeats figure 0's step.
 */
#include "core/train.h"

#include "core/prior.h"
#include "platform/runtime.h"

namespace core {

void Train::Set(int n, plat::Vec3 from, plat::Vec3 to, float ticks) {
    for (int i = 0; i < n && i < size(); ++i) figure(i).Incipient(from, to, ticks > 0 ? ticks : crossing_);
}

// With a = 200, figure 3 is due at 230; under Leave::After it first moves at 231, otherwise at
// 230.
bool Train::Left(int t, float a, int i) const {
    float leaves = a + 10.f * static_cast<float>(i);
    auto now = static_cast<float>(t);
    return leave_ == Leave::After ? leaves < now : leaves <= now;
}

void Train::Move(int t, float a, int v, Mode mode) {
    Move(t, a, v, [mode](int) { return mode; });
}

void Train::Move(int t, float a, int v, const std::function<Mode(int)>& mode) {
    for (int i = 0; i < v && i < size(); ++i)
        if (Left(t, a, i)) figure(i).Transfer(mode(i));
}

void Rider::Follow(const Train& train) const {
    const Satire& f = train.figure(figure);
    if (!f.turn_on) {
        body->set_active(false);
        return;
    }
    body->set_active(true);
    body->set_position({f.x + dx * prior::toil, f.y + dy * prior::toil, 0});
}

void Rider::Say(const std::string& text) const {
    if (auto* l = dynamic_cast<plat::Label*>(body)) l->set_text(text);
}

void Escort::Step(int t, float a, const Satire& figure0) {
    auto now = static_cast<float>(t);
    // The step is captured on this exact tick, so Step must be called on it; the riders move from
    // the next tick on.
    if (now == a + 20) {
        xxx_ = figure0.xf;
        yyy_ = figure0.yf;
        return;
    }
    if (now < a + 20) return;
    for (auto* r : riders_) {
        if (!figure0.turn_on) {
            r->set_active(false);
            continue;
        }
        r->set_active(true);
        r->translate(xxx_, yyy_, 0);
        r->set_position({r->pos.x, r->pos.y, 0});
    }
}

void number_figures(const plat::Scene& scene, std::vector<plat::Image*>& digit, std::vector<Prophecy>& sa,
                    std::optional<Train>& train) {
    digit.clear();
    sa.clear();
    sa.reserve(10);  // the train keeps pointers into it
    for (int i = 0; i < 10; ++i) {
        digit.push_back(&scene.get<plat::Image>("digit[" + std::to_string(i) + "]"));
        sa.emplace_back(*digit.back(), i);
    }
    // Built last, once sa is full, because clearing and refilling sa leaves an earlier train's
    // pointers stale.
    train.emplace(sa);
}

}  // namespace core
