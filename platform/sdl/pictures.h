// Our SVG pictures rasterised at the size they are drawn.
#pragma once

#include <string>

#include "platform/sdl/handles.h"

namespace plat::sdl {

// The picture's SVG text sized to w x h pixels (the drawing stretched to fill them), rasterised.
SurfacePtr rasterize_svg(const std::string& svg, int w, int h, std::string& error);

// Pictures that frame a box (cards, buttons, balloons) are drawn in nine slices, so that their
// corners keep their shape at any size. Returns the border in view-box units, 0 for other pictures.
float frame_border(const std::string& sprite);

// The view box every picture is drawn on.
constexpr float kPictureUnits = 128;

}  // namespace plat::sdl
