// Legible ink: the contrast of a text's colour against the ground it lies on, and the ink of the same hue,
// darker on a light ground or lighter on a dark one, that a text is drawn with when its colour falls short.
#pragma once

#include <SDL.h>

#include <vector>

namespace plat::sdl {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(SDL_Color c);

// The contrast ratio of two colours, 1 to 21.
double contrast(SDL_Color a, SDL_Color b);

// The ratio a text set at `px` needs on a screen `screen_h` high: large text (24 px at 720 high) needs less.
double needed_contrast(int px, float screen_h);

// `wanted` when it reaches `ratio` against `ground`; else the same hue scaled towards black (on a light
// ground) or mixed with white (on a dark one), by as little as reaches the ratio with a small margin, so
// that what the screen rounds still reaches it. Black or white where no shade of the hue does.
// `coverage` is how much of its strongest pixel a glyph covers (below 1 for thin strokes): the ink is
// judged as it shows there, blended with the ground.
SDL_Color legible_ink(SDL_Color wanted, SDL_Color ground, double ratio, double coverage = 1);
// The same over a ground of several colours (points under a text): the ink reaches the ratio against two
// thirds of them, darker or lighter as the middle one in lightness asks.
SDL_Color legible_ink(SDL_Color wanted, const std::vector<SDL_Color>& grounds, double ratio, double coverage = 1);

}  // namespace plat::sdl
