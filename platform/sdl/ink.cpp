// Legible ink: contrast by relative luminance, and the shade of a hue that reaches a ratio.
#include "platform/sdl/ink.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plat::sdl {

namespace {

// What a colour reached in the model may lose on the screen: a ground a shade off the one expected.
constexpr double kMargin = 0.1;

const std::array<double, 256>& linear() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            double v = i / 255.0;
            t[i] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

Uint8 byte(double v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.0), 255.0))); }

}  // namespace

double luminance(SDL_Color c) {
    auto& l = linear();
    return 0.2126 * l[c.r] + 0.7152 * l[c.g] + 0.0722 * l[c.b];
}

double contrast(SDL_Color a, SDL_Color b) {
    double la = luminance(a), lb = luminance(b);
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

double needed_contrast(int px, float screen_h) {
    return static_cast<float>(px) * 720.f >= 24.f * screen_h ? 3.0 : 4.5;
}

SDL_Color legible_ink(SDL_Color wanted, const std::vector<SDL_Color>& grounds, double ratio, double coverage) {
    wanted.a = 255;
    if (grounds.empty()) return wanted;
    // How a colour reaches: the contrast it keeps against two thirds of the grounds, as it shows on each.
    // Two thirds rather than half: on a ground split between two colours, the points sampled and the
    // pixels the glyphs cover fall a little differently, and most of the glyphs still reach the ratio.
    std::vector<double> reached(grounds.size());
    auto reach = [&](SDL_Color c) {
        for (size_t i = 0; i < grounds.size(); ++i) {
            const SDL_Color& g = grounds[i];
            auto one = [&](Uint8 v, Uint8 under) { return byte(v * coverage + under * (1 - coverage)); };
            reached[i] = contrast({one(c.r, g.r), one(c.g, g.g), one(c.b, g.b), 255}, g);
        }
        auto mid = reached.begin() + static_cast<std::ptrdiff_t>((reached.size() - 1) / 3);
        std::nth_element(reached.begin(), mid, reached.end());
        return *mid;
    };
    if (reach(wanted) >= ratio + kMargin / 2) return wanted;
    double target = ratio + kMargin;
    std::vector<double> lights(grounds.size());
    for (size_t i = 0; i < grounds.size(); ++i) lights[i] = luminance(grounds[i]);
    auto mid = lights.begin() + static_cast<std::ptrdiff_t>(lights.size() / 2);
    std::nth_element(lights.begin(), mid, lights.end());
    double lg = *mid;
    // A light ground is one black stands out from more than white does.
    bool light = (lg + 0.05) / 0.05 >= 1.05 / (lg + 0.05);
    // t = 0 is the colour itself, t = 1 black (on light) or white (on dark); the first t that reaches the
    // target is found by halving, on the colours the screen can show.
    auto shade = [&](double t) {
        auto one = [&](Uint8 v) { return byte(light ? v * (1 - t) : v + (255 - v) * t); };
        return SDL_Color{one(wanted.r), one(wanted.g), one(wanted.b), 255};
    };
    if (reach(shade(1)) < target) return shade(1);
    double lo = 0, hi = 1;
    for (int i = 0; i < 16; ++i) {
        double m = (lo + hi) / 2;
        (reach(shade(m)) >= target ? hi : lo) = m;
    }
    return reach(shade(hi)) >= target ? shade(hi) : shade(1);
}

SDL_Color legible_ink(SDL_Color wanted, SDL_Color ground, double ratio, double coverage) {
    return legible_ink(wanted, std::vector<SDL_Color>{ground}, ratio, coverage);
}

}  // namespace plat::sdl
