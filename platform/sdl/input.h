// Pointer, wheel, keyboard and text-input events turned into the runtime's user actions.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/runtime.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/ui.h"

namespace plat::sdl {

// The topmost visible, interactable control whose box holds the point (window pixels, y down):
// later in layout order is drawn later, so it wins.
Control* control_at(Node& root, float x, float y, float screen_h);

class InputHandler {
public:
    // The painter tells how much of a scrolled text is visible, which dragging and the wheel need.
    InputHandler(Runtime& rt, UiState& ui, const Painter& painter);

    // Handles one event with coordinates in screen pixels; true when what is shown may have changed.
    bool handle(const SDL_Event& e);
    bool quit_requested() const { return quit_; }

private:
    bool press(float x, float y);
    bool release(float x, float y);
    bool move(float x, float y);
    bool wheel(float dy);
    bool key(SDL_Keycode k);
    void drag_to(float x, float y);
    void focus(Input& in);
    void commit_edit();
    void cancel_edit();
    Dropdown* open_list() const;
    void close_lists();
    // Forgets what belonged to a scene that has been replaced.
    void follow_scene();

    Runtime& rt_;
    UiState& ui_;
    const Painter& painter_;
    bool quit_ = false;
    float last_x_ = -1, last_y_ = -1;
    int list_row_ = -1;
    const Node* root_seen_ = nullptr;
    std::string scene_seen_;
};

}  // namespace plat::sdl
