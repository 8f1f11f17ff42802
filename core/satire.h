// The moving figure: one picture that travels in a straight line from a start point to an end point.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/node.h"

namespace core {

// One step of `step` from `v` towards `end` that lands on `end` instead of passing it; returns how far `v`
// moved. Single-precision steps rarely add up to a trip exactly, and a figure must stop on its end point.
float StepToward(float& v, float step, float end);

enum Mode : uint8_t { MoveHide = 0, Hold = 1, FadeOut = 2, Shuttle = 3, ShuttleWait = 4, MoveFade = 5, MoveStay = 6 };

class Satire {
public:
    // The constructors place the figure with this class's own Give_back, never a subclass's.
    Satire(plat::Image& m, int no, plat::Vec3 v1, plat::Vec3 v2);
    Satire(plat::Image& m, int no);
    virtual ~Satire() = default;

    plat::Image* im = nullptr;
    float x = 0, y = 0;
    bool turn_on = false;
    int live = 0;
    int alive = 0;
    plat::Vec3 pcP{}, serP{};
    int No = 0;
    float xf = 0, yf = 0;

    virtual void Incipient(std::optional<plat::Vec3> a, std::optional<plat::Vec3> b, float dv) = 0;
    virtual void Give_back(uint8_t a);
    void Extinguish();
    void Turn_up();
    uint8_t Transfer(uint8_t divert);
    void Fade(float r, float g, float b, float a);
    void Give_backC();
    float Alpha() const;

protected:
    // For a subclass that moves a text label: only the points are set; it stores its label and number.
    struct TextFigure {};
    explicit Satire(TextFigure) {}
    void Delicate();
    // A new trip: its start and end point (both needed), the position at the start and the step per tick.
    void SetTrip(std::optional<plat::Vec3> a, std::optional<plat::Vec3> b, float dv);
    // What the figure moves and shows: the picture, or a subclass's label.
    plat::Node* body = nullptr;

private:
    void place(uint8_t a);
};

class Prophecy : public Satire {
public:
    Prophecy(plat::Image& m, int no, plat::Vec3 v1, plat::Vec3 v2) : Satire(m, no, v1, v2) {}
    Prophecy(plat::Image& m, int no) : Satire(m, no) {}

    float dvj = 0;

    void Incipient(std::optional<plat::Vec3> a, std::optional<plat::Vec3> b, float dv) override;
    void Contrary(float dv);
    std::pair<float, float> Point() const { return {x, y}; }
    std::pair<float, float> XYf() const { return {xf, yf}; }
    plat::Vec3 ObtainpcV() const { return serP; }
};

}  // namespace core
