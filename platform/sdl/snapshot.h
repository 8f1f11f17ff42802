// The current frame drawn offscreen with SDL's software renderer and saved as PNG; needs no display.
#pragma once

#include <string>

#include "platform/runtime.h"

namespace plat::sdl {

bool snapshot_png(const plat::Runtime& rt, const std::string& file, std::string& err);

// The current frame drawn where nobody sees it, for what only drawing decides (the size a label is shown at).
void draw_unseen(const plat::Runtime& rt);

}  // namespace plat::sdl
