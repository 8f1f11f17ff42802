// What drawing and input share: boxes in window pixels, the backend's own control state, and the
// places of the pieces both have to agree on (open lists, scroll handles, the service stand-ins).
#pragma once

#include <algorithm>
#include <map>
#include <string>

#include "platform/node.h"
#include "platform/services.h"

namespace plat::sdl {

// A rectangle in window pixels, origin top-left, y down.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    Box inset(float d) const { return {x + d, y + d, std::max(0.f, w - 2 * d), std::max(0.f, h - 2 * d)}; }
};

// The object's box: the model keeps centres with y up, so y is flipped against the screen height.
inline Box box_of(const Node& n, float screen_h) {
    float w = n.w * n.scale.x, h = n.h * n.scale.y;
    return {n.pos.x - w / 2, screen_h - n.pos.y - h / 2, w, h};
}

// State of the controls that only the backend knows: what is pressed, edited, dragged, scrolled.
struct UiState {
    std::string pressed;       // control or stand-in part under the pointer when the button went down
    std::string focused;       // input field being edited
    std::string edit_text;     // its text while editing; the model gets it when the edit ends
    std::string composition;   // input-method text not yet committed (CJK)
    std::string dragging;      // scroll bar whose handle follows the pointer
    float grab = 0;            // where on the handle it was taken, 0..1
    std::map<std::string, int> list_first;  // first option shown by each open list
};

// Names of the stand-in parts the pointer can press, kept apart from object names by the brackets.
inline const std::string kAdClose = "<ad-close>";
inline const std::string kWebOpen = "<web-open>";

constexpr int kListRows = 6;  // options an open list shows before it scrolls

struct ListGeometry {
    Box frame;
    float row_h = 0;
    int first = 0, rows = 0;
};

// The open list of a drop-down: below its box, or above when the screen has more room there.
inline ListGeometry list_geometry(const Dropdown& d, float screen_h, int first) {
    Box b = box_of(d, screen_h);
    int n = static_cast<int>(d.options().size());
    ListGeometry g;
    g.row_h = std::max(b.h, 1.f);
    float below = screen_h - (b.y + b.h), above = b.y;
    float room = std::max(below, above);
    g.rows = std::clamp(std::min(n, kListRows), 0, std::max(1, static_cast<int>(room / g.row_h)));
    float list_h = g.rows * g.row_h;
    float y = (below >= list_h || below >= above) ? b.y + b.h : b.y - list_h;
    g.frame = {b.x, y, b.w, list_h};
    g.first = std::clamp(first, 0, std::max(0, n - g.rows));
    return g;
}

struct BarGeometry {
    Box track, handle;
    bool vertical = true;
};

// A bar taller than wide scrolls vertically; value 0 is the start (top or left), 1 the end.
// `shown` is the visible part of what it scrolls, 0..1.
inline BarGeometry bar_geometry(const Scrollbar& bar, float screen_h, float shown) {
    BarGeometry g;
    g.track = box_of(bar, screen_h);
    g.vertical = g.track.h >= g.track.w;
    float along = g.vertical ? g.track.h : g.track.w, across = g.vertical ? g.track.w : g.track.h;
    float len = std::clamp(along * std::clamp(shown, 0.f, 1.f), std::min(across * 1.5f, along), along);
    float at = bar.value() * (along - len);
    g.handle = g.vertical ? Box{g.track.x, g.track.y + at, g.track.w, len} : Box{g.track.x + at, g.track.y, len, g.track.h};
    return g;
}

// The stand-ins of the services, in window pixels; `unit` is pixels per design unit.
inline Box banner_box(float sw, float sh, float unit) { return {0, sh - 90 * unit, sw, 90 * unit}; }

inline Box ad_card_box(float sw, float sh) { return {sw * 0.08f, sh * 0.08f, sw * 0.84f, sh * 0.84f}; }

inline Box ad_close_box(float sw, float sh, float unit) {
    Box c = ad_card_box(sw, sh);
    float s = 72 * unit;
    return {c.x + c.w - s - 16 * unit, c.y + 16 * unit, s, s};
}

inline Box web_box(const WebView& w, float sw, float sh) {
    auto& m = w.margins;
    return {static_cast<float>(m.left), static_cast<float>(m.top), std::max(0.f, sw - m.left - m.right),
            std::max(0.f, sh - m.top - m.bottom)};
}

inline Box web_open_box(const Box& web, float unit) {
    float w = 160 * unit, h = 88 * unit;
    return {web.x + (web.w - w) / 2, web.y + 150 * unit, w, h};
}

}  // namespace plat::sdl
