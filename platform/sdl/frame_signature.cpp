// A digest of what a frame shows, so that the window skips a redraw that would change nothing.
#include "platform/sdl/painter.h"

namespace plat::sdl {

namespace {

// Mixes bytes in one at a time, an xor and then a wrapping 64-bit multiply, so the order of the
// adds matters as much as the values. Reordering them changes the result.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the value as it lies in memory. That suits numbers, enums and bools; a type with
    // padding or contents held elsewhere needs an overload of its own, as the two below are.
    template <class T> void add(const T& v) { bytes(&v, sizeof v); }
    // The length goes in first so that neighbouring strings cannot run together: "ab", "c" and
    // "a", "bc" would otherwise feed the same bytes.
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(const Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
};

// What of an object itself is drawn, without its children.
void own(Digest& d, const Node& n) {
    d.add(n.kind);
    d.add(n.active);
    if (!n.active) return;  // nothing below a hidden object is drawn
    d.add(n.pos.x), d.add(n.pos.y), d.add(n.w), d.add(n.h), d.add(n.scale.x), d.add(n.scale.y);
    d.add(n.color);
    // The casts rely on kind matching the real type. A newly drawn field has to be added here, or
    // changing it leaves the signature as it was and the redraw is skipped.
    switch (n.kind) {
        case Kind::Label: {
            auto& l = static_cast<const Label&>(n);
            d.add(l.text()), d.add(l.font_size()), d.add(l.align), d.add(l.bold), d.add(l.scroll_by);
            break;
        }
        case Kind::Image: d.add(static_cast<const Image&>(n).sprite()); break;
        case Kind::Panel: d.add(static_cast<const Panel&>(n).sprite); break;
        case Kind::Button: {
            auto& b = static_cast<const Button&>(n);
            d.add(b.interactable), d.add(b.sprite), d.add(b.caption()), d.add(b.font_size);
            break;
        }
        case Kind::Toggle: {
            auto& t = static_cast<const Toggle&>(n);
            d.add(t.interactable), d.add(t.on()), d.add(t.caption), d.add(t.font_size);
            break;
        }
        case Kind::Dropdown: {
            auto& dd = static_cast<const Dropdown&>(n);
            d.add(dd.interactable), d.add(dd.value()), d.add(dd.open), d.add(dd.font_size), d.add(dd.caption());
            d.add(dd.options().size());
            for (auto& o : dd.options()) d.add(o);
            break;
        }
        case Kind::Input: {
            auto& in = static_cast<const Input&>(n);
            d.add(in.interactable), d.add(in.text()), d.add(in.font_size);
            break;
        }
        case Kind::Scrollbar: {
            auto& sb = static_cast<const Scrollbar&>(n);
            d.add(sb.interactable), d.add(sb.value());
            break;
        }
        case Kind::Node:
        case Kind::Sound: break;
    }
}

// Walks the tree parent first. The child count keeps shapes apart: without it, a parent with two
// like children would hash as a parent with one child holding the other.
void digest(Digest& d, const Node& n) {
    own(d, n);
    if (!n.active) return;
    d.add(n.children.size());
    for (auto& c : n.children) digest(d, *c);
}

}  // namespace

uint64_t frame_signature(const Runtime& rt, const UiState& ui) {
    Digest d;
    auto& p = rt.platform;
    d.add(p.screen.width), d.add(p.screen.height);
    d.add(p.text_language);
    d.add(rt.layout() ? rt.layout()->scale : 0.f);
    // Hashes the pointer, so a tree at another address counts as a change even when it looks the
    // same.
    d.add(rt.root());
    if (rt.root()) digest(d, *rt.root());
    auto banner = p.ads.banner();
    // A missing banner and a hidden one both add false, since neither shows.
    d.add(banner && banner->shown);
    auto ad = p.ads.full_screen();
    d.add(ad && ad->state == FullScreenAd::State::Shown);
    if (auto w = p.web_view(); w && w->visible) {
        d.add(w->margins.left), d.add(w->margins.top), d.add(w->margins.right), d.add(w->margins.bottom);
        d.add(w->current());
    }
    d.add(ui.pressed), d.add(ui.focused), d.add(ui.edit_text), d.add(ui.composition), d.add(ui.dragging);
    for (auto& [name, first] : ui.list_first) d.add(name), d.add(first);
    return d.h;
}

// Covers one object without its children. Control state is compared with the object's name, so
// pressing one control leaves the state of objects with other names alone.
uint64_t node_state(const Node& n, const UiState& ui) {
    Digest d;
    own(d, n);
    // The backend's control state that shows on this object.
    d.add(ui.pressed == n.name), d.add(ui.dragging == n.name);
    if (ui.focused == n.name) d.add(ui.edit_text), d.add(ui.composition);
    if (auto it = ui.list_first.find(n.name); it != ui.list_first.end()) d.add(it->second);
    return d.h;
}

}  // namespace plat::sdl
