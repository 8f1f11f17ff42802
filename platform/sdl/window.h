// The app in a real window: frame pacing, waiting while nothing moves, keep-awake, input.
#pragma once

#include <string>

#include "platform/runtime.h"

namespace plat::sdl {

struct WindowOptions {
    std::string title = "Netreel";
};

// Opens a window of the platform's screen size and runs frames until the user closes it.
// Returns the process exit code; what went wrong goes to the debug log.
int run_window(Runtime& rt, const WindowOptions& opt = {});

}  // namespace plat::sdl
