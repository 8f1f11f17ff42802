// The app in a real window: frame pacing, waiting while nothing moves, keep-awake, input.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/sdl/fonts.h"

namespace plat::sdl {

struct WindowOptions {
    std::string title = "Netreel";
};

// Opens a window of the platform's screen size and runs frames until the user closes it.
// Returns the process exit code; what went wrong goes to the debug log.
int run_window(Runtime& rt, const WindowOptions& opt = {});

// What the error screen says when files the app needs are missing or damaged: a heading, each fault
// with its path and reason, where the assets were looked for, and what the user can do.
std::vector<std::string> error_screen_lines(const Platform& p, bool scene_shown);
// Draws those lines plainly over the whole target; it needs nothing from the asset folder.
void draw_error_screen(SDL_Renderer* renderer, FontLibrary& fonts, const std::vector<std::string>& lines);

}  // namespace plat::sdl
