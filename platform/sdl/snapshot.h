// The current frame drawn offscreen with SDL's software renderer and saved as PNG; needs no display.
#pragma once

#include <string>

#include "platform/runtime.h"

namespace plat::sdl {

bool snapshot_png(const plat::Runtime& rt, const std::string& file, std::string& err);

}  // namespace plat::sdl
