// A packet of the layer lesson: its picture, the four header tabs it collects, and the number pictures
// that carry it as bits over the cable, moved as one figure by the timeline.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/satire.h"
#include "core/train.h"
#include "platform/node.h"

namespace layer {

// Layout values of the lesson, taken from the layout when the scene starts and kept for the process; the
// timeline moves the group centre and the right limit between the PC and the server side.
struct Ground {
    static inline int model = 0;       // 0 web, 1 e-mail: the mode of the last Execute
    static inline float chore = 0;     // one layout unit in pixels
    static inline float cY = 0;        // the baseline of the packet group
    static inline float yf = 0;        // one step of a figure
    static inline float hey = 0;       // y of the tabs' parking spot
    static inline float hexx = 0;      // x of the parking spot from the group centre
    static inline plat::Vec3 eqq1{};   // group centre
    static inline float rxX = 0;       // right limit of the packet moves
    static void Clear();
};

// What Emigrate answers for a figure that no longer takes part in the crossing.
inline constexpr plat::Vec3 kGone{10000, 10000, 0};

class Sidewalk {
public:
    using Vec3 = plat::Vec3;
    // digit: the four number pictures, then the rightward and the leftward pulse picture.
    Sidewalk(plat::Image& m, plat::Image& h1, plat::Image& h2, plat::Image& h3, plat::Image& h4,
             const std::array<plat::Image*, 6>& digit, int a);
    Sidewalk(const Sidewalk&) = delete;
    Sidewalk& operator=(const Sidewalk&) = delete;

    plat::Image* im;
    plat::Image* pulse;
    plat::Image* pulseC;
    std::array<plat::Image*, 4> he;
    std::vector<core::Prophecy> sa;
    float x = 0, y = 0;
    bool put_out = false;
    bool criterion = true;
    Vec3 vel{}, des{};
    int No = 0;
    int mold = 0;

    void Incipiency(int m);
    Vec3 Coordinates() const { return {x, y, 0}; }
    void Incipient(Vec3 v1, Vec3 v2, int dv, bool b);
    void Right_angle();
    // xy: row 0 the three column x values, row 1 the three row y values.
    void Desset(const std::array<std::array<float, 3>, 2>& xy);
    void Display(int a, bool b);
    void Draw_up(int a, bool b);
    void Throw_light(plat::Color pco);
    bool Transfer(bool bj);
    void Extinct();
    void Cast();
    Vec3 Emigrate(int a, const std::array<Vec3, 9>& ppj);
    void Fade(float a1, float a2);
    void TransferD(int a, int t, int tj);
    void Turn_up(int a);
    void Turn_out();
    void On_the_way(int scar);
    void HeadDef();
    void Give_backC();
    void Disclosure(Vec3 v, int a);
    // The arrival grid of the server and the PC side, from the current right limit and baseline.
    static std::array<std::array<float, 3>, 2> ArrivalGrid();

private:
    void FollowH(int a);
    void Shift(int h);
    Vec3 Slot(int k) const;
    static Vec3 Parking();
    void MoveAll(float dx, float dy, int tabs);
    // The number pictures leave 10 ticks apart, on their start tick.
    std::optional<core::Train> bits_;
};

}  // namespace layer
