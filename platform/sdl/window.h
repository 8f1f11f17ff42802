// The app in a real window: frame pacing, waiting while nothing moves, keep-awake, input.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/input.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/ui.h"

namespace plat::sdl {

struct WindowOptions {
    std::string title = "Netreel";
};

class AdsAnswer;

// The window's loop apart from the window: what an event does, whether there is anything to do without
// one, and one step (a frame of the lesson, or the error screen). run_window drives it with the window's
// events and pacing; a test drives it with made events on a renderer of its own.
class WindowLoop {
public:
    WindowLoop(Runtime& rt, SDL_Renderer* renderer);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    void event(const SDL_Event& e);
    // Something to do without waiting for an event: a running lesson, something new to draw.
    bool busy();
    // The lesson steps at the frame rate (it does not while the error screen is up).
    bool stepping() const;
    void step();
    bool quit_requested() const { return input_.quit_requested(); }
    // Files are missing or damaged and the user has not yet clicked the error screen away.
    bool error_up() const;

private:
    bool dismissed(const SDL_Event& e);
    // The error screen is up but not yet drawn as it stands (a fault was added since).
    bool error_owed() const;
    void present();
    // The texture frames are drawn into and kept in, so that a frame repaints only what changed; null when
    // the renderer cannot draw into a texture (every frame is then drawn whole).
    SDL_Texture* kept_frame();

    Runtime& rt_;
    Platform& p_;
    SDL_Renderer* renderer_;
    UiState ui_;
    Painter painter_;
    TexturePtr kept_;
    bool no_kept_ = false;
    InputHandler input_;
    std::unique_ptr<AdsAnswer> ads_answer_;
    // A frame that would show the same picture is not drawn again: most frames of a title screen or of
    // a lesson waiting between steps change nothing, and a redraw is most of a frame's cost.
    bool redraw_ = true, dirty_ = true;
    uint64_t shown_ = 0;
    // Missing or damaged files are shown in words until the user has seen them; with no scene to go on
    // to, the error screen stays.
    size_t faults_seen_ = 0, faults_drawn_ = 0;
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
