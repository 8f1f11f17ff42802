// The frame: its set-up, the walk over the objects in drawing order, and what it lists for the layout check.
#include "platform/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/sdl/paint.h"

namespace plat::sdl {

using namespace paint;

Painter::Painter(SDL_Renderer* renderer, FontLibrary& fonts, DebugLog& log) : r_(renderer), fonts_(fonts), log_(log) {
    SDL_RendererInfo info;
    // A failed query or a limit of 0 leaves the default in force; a limit of 2048 lowers it, and
    // one above the default does not raise it.
    if (SDL_GetRendererInfo(r_, &info) == 0 && info.max_texture_height > 0)
        max_tile_h_ = std::min(max_tile_h_, info.max_texture_height);
    targets_ = SDL_RenderTargetSupported(r_);
    software_ = SDL_GetRendererInfo(r_, &info) == 0 && info.name && std::string_view(info.name) == "software";
    if (!fonts_.error().empty()) note(fonts_.error());
}

Painter::~Painter() = default;

void Painter::note(const std::string& line) {
    if (noted_.insert(line).second) log_.write(line);
}

// Looks the bar up by address among those the last draw measured; a bar that no visible scrolling
// label names gets 0.2.
float Painter::shown_part(const Scrollbar& bar) const {
    for (auto& [b, v] : shown_)
        if (b == &bar) return v;
    return 0.2f;
}

float Painter::overflow(const Label& l) const {
    for (auto& [lab, v] : overflow_)
        if (lab == &l) return v;
    return 0;
}

void Painter::draw(const Runtime& rt, const UiState& ui, std::vector<DrawnItem>* drawn) {
    drawn_ = drawn;
    if (drawn_) drawn_->clear();
    rt_ = &rt;
    ui_ = &ui;
    ++frame_;
    sw_ = static_cast<float>(rt.platform.screen.width);
    sh_ = static_cast<float>(rt.platform.screen.height);
    // Without a layout the unit comes from the height alone: 720 pixels give 720 / 1080, about
    // 0.67.
    unit_ = rt.layout() ? rt.layout()->scale : sh_ / 1080.f;
    root_ = rt.root();
    shown_.clear();
    overflow_.clear();
    covers_.clear();
    painted_.clear();
    frame_ground_.clear();
    clip(nullptr);
    record_.clear(static_cast<int>(sw_), static_cast<int>(sh_));
    // A watched frame is read while it is drawn, so it cannot wait for its damage.
    deferred_ = keep_ && !watch_;
    panels_ = 0;
    order_ = 0;
    if (root_) {
        // Measured before anything is drawn, since a scroll bar may come earlier in the tree than
        // its label, and covers concern what lies beneath them.
        measure_scrolling_labels(*root_);
        measure_rows(*root_);
        find_covers(*root_);
    }
    // The backdrop, where no opaque panel middle will lie.
    order_ = 0;
    // Ids 1 to 4 are fixed for what is not an object; objects go by their addresses. The
    // backdrop's pieces shift with the covers, and the flag keeps that from counting as damage.
    record_.begin(1, 0, true);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, channel(kBackground.r), channel(kBackground.g), channel(kBackground.b), 255);
    fill_uncovered({0, 0, sw_, sh_});
    painted_.clear();
    if (root_) {
        draw_tree(*root_);
        // Open lists cover everything of the scene, as a pop-up does.
        root_->walk([&](const Node& n) {
            if (n.kind == Kind::Dropdown && static_cast<const Dropdown&>(n).open && n.visible()) {
                drawing_ = &n;
                // An object's address is even, so flipping the lowest bit gives the open list an
                // id apart from its closed control's.
                begin_thing(reinterpret_cast<uintptr_t>(&n) ^ 1, node_state(n, ui));
                draw_open_list(static_cast<const Dropdown&>(n));
                drawing_ = nullptr;
            }
        });
    }
    // What is drawn after the scene lies over every panel.
    order_ = std::numeric_limits<int>::max();
    auto& p = rt.platform;
    // The stand-ins' looks follow from the control pressed; their places and texts from their commands.
    uint64_t pressed = std::hash<std::string>()(ui.pressed);
    // Begun even when no banner is shown: it is then a thing with an empty area, so a banner that
    // comes or goes differs from it and its place is repainted.
    begin_thing(2, pressed);
    if (auto b = p.ads.banner(); b && b->shown) draw_banner();
    begin_thing(3, pressed);
    if (auto w = p.web_view(); w && w->visible) draw_web_view(*w);
    begin_thing(4, pressed);
    if (auto f = p.ads.full_screen(); f && f->state == FullScreenAd::State::Shown) draw_full_screen_ad();
    clip(nullptr);
    show_frame();

    // Recorded commands hold bare texture pointers, so the caches may let go of textures only
    // after show_frame has issued them.
    sweep_caches();
    rt_ = nullptr;
    ui_ = nullptr;
    drawn_ = nullptr;
}

namespace {

// Estimates four bytes a pixel, 20000 for 100 by 50; a null texture or a failed query counts as 0.
size_t texture_bytes(SDL_Texture* t) {
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return 0;
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

size_t surface_bytes(const SDL_Surface* s) { return s ? static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) : 0; }

}  // namespace

void Painter::sweep_caches() {
    // A new scene's first frame keeps what it shares with the scene before and nothing else of it; otherwise
    // the bytes held are counted now and then, as textures are made lazily.
    bool new_scene = root_ != cache_root_;
    if (!new_scene && frame_ % 30 != 0) return;
    cache_root_ = root_;
    texts_.for_each([&](auto& slot) {
        const TextEntry& e = slot.value;
        size_t b = sizeof(TextEntry) + e.text.size() * 4;
        for (auto& [t, top] : e.tiles) b += texture_bytes(t.get());
        for (auto& t : e.opaque) b += texture_bytes(t.get());
        texts_.account(slot, b);
    });
    pictures_.for_each([&](auto& slot) {
        const PicEntry& e = slot.value;
        size_t b = sizeof(PicEntry) + texture_bytes(e.tex.get()) + surface_bytes(e.slices.pixels.get());
        for (auto& [k, t] : e.slices.edges) b += texture_bytes(t.get());
        pictures_.account(slot, b);
    });
    rasters_.for_each([&](auto& slot) { rasters_.account(slot, sizeof(Raster) + surface_bytes(slot.value.surface.get())); });
    if (new_scene) {
        // Passing the current frame spares the entries just drawn, which is why the sweep runs at
        // the end of draw.
        texts_.drop_unused_since(frame_);
        pictures_.drop_unused_since(frame_);
        rasters_.drop_unused_since(frame_);
    }
    texts_.trim(frame_);
    pictures_.trim(frame_);
    rasters_.trim(frame_);
}

void Painter::record(const Node& n, DrawnItem::Part part, const Box& b) {
    if (!drawn_) return;
    DrawnItem& d = drawn_->emplace_back();
    d.node = &n;
    d.part = part;
    d.box = b;
}

void Painter::record_text(const Node& n, const TextEntry& e, const Box& box, float x, float y, bool clipped) {
    if (!drawn_ || !e.drawable()) return;
    DrawnItem d;
    d.node = &n;
    d.part = DrawnItem::Part::Text;
    d.box = box;
    d.block = {x, y, static_cast<float>(e.w), static_cast<float>(e.h)};
    // Each line's glyphs take about one em in the middle of its line height.
    float lead = static_cast<float>(std::max(0, e.line_skip - e.set_px)) / 2;
    // With a line skip of 30 and a size of 20 the lead is 5, so a 60 pixel block has ink from y +
    // 5, 50 high. A skip below the size gives no lead.
    d.ink = {x + static_cast<float>(e.ink_x), y + lead, static_cast<float>(e.ink_w),
             std::max(0.f, static_cast<float>(e.h) - 2 * lead)};
    d.px = e.set_px;
    d.asked_px = e.asked_px;
    d.clipped = clipped;
    if (clipped)
        d.clip = {std::floor(box.x), std::floor(box.y), std::max(1.f, std::ceil(box.w)), std::max(1.f, std::ceil(box.h))};
    // The tiles lie where blit_text put them: the block's corner in whole pixels, a margin before the lines.
    float tx = std::round(x) + static_cast<float>(e.tile_x), ty = std::round(y);
    // A blank line still adds an empty box, which keeps glyphs in step with glyph_lines by index.
    for (auto& g : e.glyph_lines)
        d.glyphs.push_back(g.w > 0 ? Box{tx + static_cast<float>(g.x), ty + static_cast<float>(g.y),
                                         static_cast<float>(g.w), static_cast<float>(g.h)}
                                   : Box{});
    d.lines = e.lines;
    d.visual = e.visual;
    drawn_->push_back(std::move(d));
}

// A 400 pixel text in a 300 pixel box overflows by 100 and shows 0.75 of itself; a label without
// an entry overflows by 0 and shows 1.
void Painter::measure_scrolling_labels(const Node& root) {
    root.walk([&](const Node& n) {
        if (n.kind != Kind::Label) return;
        auto& l = static_cast<const Label&>(n);
        if (l.scroll_by.empty() || !l.visible()) return;
        const TextEntry* e = label_entry(l);
        Box b = box_of(l, sh_);
        float h = e ? static_cast<float>(e->h) : 0;
        overflow_.emplace_back(&l, std::max(0.f, h - b.h));
        if (auto* bar = dynamic_cast<const Scrollbar*>(root.find(l.scroll_by)))
            shown_.emplace_back(bar, h > 0 ? std::min(1.f, b.h / h) : 1.f);
    });
}

// Draws the parent before its children, so they lie over it. An inactive node leaves out its whole
// subtree and takes no place in the order.
void Painter::draw_tree(const Node& n) {
    if (!n.active) return;
    ++order_;
    drawing_ = &n;
    // The address names the object from frame to frame. A node that draws nothing still begins a
    // thing, whose empty area damages nothing.
    begin_thing(reinterpret_cast<uintptr_t>(&n), node_state(n, *ui_));
    // Folds in each active panel in drawing order, so opening, closing or swapping panels changes
    // the value.
    if (n.kind == Kind::Panel) panels_ = (panels_ ^ reinterpret_cast<uintptr_t>(&n)) * 1099511628211ull;
    switch (n.kind) {
        case Kind::Label: draw_label(static_cast<const Label&>(n)); break;
        case Kind::Image: draw_image(static_cast<const Image&>(n)); break;
        case Kind::Panel: draw_panel(static_cast<const Panel&>(n)); break;
        case Kind::Button: draw_button(static_cast<const Button&>(n)); break;
        case Kind::Toggle: draw_toggle(static_cast<const Toggle&>(n)); break;
        case Kind::Dropdown: draw_dropdown(static_cast<const Dropdown&>(n)); break;
        case Kind::Input: draw_input(static_cast<const Input&>(n)); break;
        case Kind::Scrollbar: draw_scrollbar(static_cast<const Scrollbar&>(n)); break;
        case Kind::Node:
        case Kind::Sound: break;
    }
    drawing_ = nullptr;
    for (auto& c : n.children) draw_tree(*c);
}

}  // namespace plat::sdl
