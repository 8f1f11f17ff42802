// Builds a scene's objects from its layout file, in design units placed against canvas anchors.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/node.h"

namespace plat {

struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The canvas is 1080 design units high; its width follows the screen class of the suffix.
float canvas_width(const std::string& suffix);

struct Layout {
    std::string file;
    std::string suffix;
    float canvas_w = 2160, canvas_h = 1080;
    float scale = 1;     // pixels per design unit
    float ox = 0, oy = 0;  // letterbox offset in pixels
    // Right-to-left texts: an object marked "mirror" lays its children out mirrored (icons after text).
    bool rtl = false;

    Layout(std::string f, std::string sfx, int screen_w, int screen_h);
    // Design point (against the left edge) to screen pixels.
    float px(float design_x) const { return ox + design_x * scale; }
    float py(float design_y) const { return oy + design_y * scale; }
};

// Reads the file and builds the tree below a root named after the scene. Errors name file and object.
std::unique_ptr<Node> build_layout(const Layout& layout);

}  // namespace plat
