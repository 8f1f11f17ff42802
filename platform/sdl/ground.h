// What a frame has drawn so far, by colour, so that the painter knows the ground a text is about to lie on
// without reading the target back (an accelerated renderer stalls on that).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace plat::sdl {

// A picture's pixels at a grid of at most 64 x 64 points: what lies under a text, not a copy of the picture.
struct Thumb {
    uint64_t id = 0;   // one for each thumb ever made, so that a digest tells pictures apart
    int w = 0, h = 0;  // of the picture
    int cols = 0, rows = 0;
    std::vector<Uint32> px;  // ARGB, the picture's pixel at the middle of each cell

    // Of an ARGB8888 surface; empty for another format.
    static Thumb of(SDL_Surface* s);
    // The picture's pixel nearest (x, y), in the picture's pixels.
    SDL_Color at(float x, float y) const;
};

class Ground {
public:
    void clear() { layers_.clear(); }
    // A rectangle filled with one colour: stored over what was there, or blended by its alpha.
    void fill(const SDL_FRect& shown, SDL_Color c, bool store);
    // A picture's `src` stretched onto `dst`, blended, of which `shown` (the part inside the clip) was drawn.
    void copy(const SDL_FRect& dst, const SDL_FRect& shown, const SDL_Rect& src, const Thumb* pixels, Uint8 alpha);

    // A digest of the layers that reach into `r`, placed from its corner: it stays while what lies under `r`
    // stays, also when `r` and its ground move together.
    uint64_t digest(const SDL_FRect& r) const;
    // The colours at points spread over `rects` (a text's lines), into `out`. Points in `hidden` (what panels
    // drawn later cover) or where nothing was drawn yet do not count.
    void under(const std::vector<SDL_FRect>& rects, const std::vector<SDL_FRect>& hidden,
               std::vector<SDL_Color>& out) const;

private:
    struct Layer {
        SDL_FRect shown{};
        SDL_FRect dst{};
        SDL_Rect src{};
        const Thumb* pixels = nullptr;  // null: a fill of `c`
        SDL_Color c{};
        bool store = false;
    };
    // The colour at a point over the layers `from` (indices, in drawing order); false where none lies.
    bool at(const std::vector<size_t>& from, float x, float y, SDL_Color& out) const;
    std::vector<Layer> layers_;
};

}  // namespace plat::sdl
