// The packet train: a scene's figures leave one after another, 10 ticks apart, and cross between two
// points; labels and pictures ride beside them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/satire.h"
#include "platform/node.h"

namespace plat {
class Scene;
}

namespace core {

class Train {
public:
    // Figure i leaves once t is past a + 10·i (After), or from that tick on (On).
    enum class Leave { After, On };

    template <class F>
    explicit Train(std::vector<F>& figures, Leave leave = Leave::After, float crossing = 100)
        : leave_(leave), crossing_(crossing) {
        for (auto& f : figures) figures_.push_back(&f);
    }

    // Puts the first n figures, hidden, at `from` for a trip to `to` in `ticks` (0: the train's crossing).
    // The figures past n keep the trip they had.
    void Set(int n, plat::Vec3 from, plat::Vec3 to, float ticks = 0);
    // One tick of the train that started at tick a: each of the first v figures that has left takes one
    // step, in `mode` or in the mode given for its number.
    void Move(int t, float a, int v, Mode mode = MoveHide);
    void Move(int t, float a, int v, const std::function<Mode(int figure)>& mode);
    // Whether figure i has left by tick t (compared in floats, as the timelines give their ticks).
    bool Left(int t, float a, int i) const;

    Satire& figure(int i) const { return *figures_.at(static_cast<size_t>(i)); }
    int size() const { return static_cast<int>(figures_.size()); }
    float crossing() const { return crossing_; }

private:
    std::vector<Satire*> figures_;
    Leave leave_;
    float crossing_;
};

// A label (the code bits) or picture shown exactly while one figure of the train is shown, at that
// figure's point plus an offset in design units times the screen scale.
struct Rider {
    plat::Node* body = nullptr;
    int figure = 1;
    float dx = 0, dy = 0;

    // After the tick's moves: placed beside the figure, or hidden when the figure is.
    void Follow(const Train& train) const;
    // The code-bit text of the segment now travelling ("SYN", "ACK,FIN", ...).
    void Say(const std::string& text) const;
};

// Pictures that leave 20 ticks after figure 0 and move with its step from their own places while it is
// shown (the certificate and key of a secure handshake); hidden once it hides.
class Escort {
public:
    explicit Escort(std::vector<plat::Node*> riders) : riders_(std::move(riders)) {}
    void Step(int t, float a, const Satire& figure0);

private:
    std::vector<plat::Node*> riders_;
    float xxx_ = 0, yyy_ = 0;
};

// The ten numbered packet figures "digit[0]" … "digit[9]" of a lesson layout and the train that moves
// them, built anew at each set-up of the main lessons.
void number_figures(const plat::Scene& scene, std::vector<plat::Image*>& digit, std::vector<Prophecy>& sa,
                    std::optional<Train>& train);

}  // namespace core
