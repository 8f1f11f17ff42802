// Each kind of object, and the service stand-ins, in the painter's primitives.
#include "platform/sdl/painter.h"

#include <algorithm>

#include "platform/sdl/paint.h"
#include "platform/sdl/pictures.h"

namespace plat::sdl {

using namespace paint;

// A label with no drawable text returns before `shown_size` is written, so that field then keeps
// the value of the last frame that drew it. A label that scrolls is placed and clipped here
// instead of going through `text_in`.
void Painter::draw_label(const Label& l) {
    TextEntry* e = in_row(l, label_entry(l));
    if (!e || !e->drawable()) return;
    l.shown_size = e->set_px;
    Box b = box_of(l, sh_);
    if (l.scroll_by.empty()) return text_in(*e, b, l.color.a, l.align);
    // A scrolling text starts at the top of its box; the bar's value 1 shows its end.
    auto* bar = dynamic_cast<const Scrollbar*>(root_->find(l.scroll_by));
    // How much taller the text is than its box, and zero when it fits, so the bar then moves
    // nothing. A text 500 high in a box of 200 gives 300: the value 0.5 lifts it by 150, and 1
    // brings its bottom edge to the box's.
    float over = std::max(0.f, static_cast<float>(e->h) - b.h);
    float v = bar ? bar->value() : 0;
    if (b.w <= 0 || b.h <= 0) return;
    // The empty box is turned away before the clip is set, because `clip` makes every side at
    // least one pixel. From here each path must reach `clip(nullptr)`, or the objects drawn next
    // would be cut to this box.
    clip(&b);
    blit_text(*e, b.x + (b.w - static_cast<float>(e->w)) / 2, b.y - v * over, l.color.a);
    record_text(l, *e, b, b.x + (b.w - static_cast<float>(e->w)) / 2, b.y - v * over, true);
    clip(nullptr);
}

void Painter::draw_image(const Image& im) {
    Box b = box_of(im, sh_);
    // One missing side is enough to replace both.
    if (im.w <= 0 || im.h <= 0) {
        // No size in the layout: the picture's own, at the screen's scale.
        float sx = kPictureUnits * unit_ * im.scale.x, sy = kPictureUnits * unit_ * im.scale.y;
        // `pos` is the picture's centre, with y counted up from the bottom of the screen, while
        // boxes count down from the top. On a screen 1000 high, a y of 300 and a height of 100 put
        // the top edge at 650.
        b = {im.pos.x - sx / 2, sh_ - im.pos.y - sy / 2, sx, sy};
    }
    // Recorded ahead of the drawing, so an image whose fill is fully transparent, which
    // `fill_rect` skips, is still in the record.
    record(im, DrawnItem::Part::Picture, b);
    if (im.sprite().empty()) return fill_rect(b, im.color);
    draw_picture(im.sprite(), b, im.color);
}

void Painter::draw_panel(const Panel& p) {
    Box b = box_of(p, sh_);
    record(p, DrawnItem::Part::Picture, b);
    if (!p.sprite.empty()) return draw_picture(p.sprite, b, p.color);
    // A panel without a sprite is never taken up by `find_covers`, so what lies under this card is
    // not left out on its account.
    card(b, 16 * unit_, p.color, kOutline);
}

void Painter::draw_button(const Button& bt) {
    Box b = box_of(bt, sh_);
    float fade = bt.interactable ? 1.f : 0.5f;
    // The press is matched by name, so buttons that share a name darken together.
    bool pressed = ui_->pressed == bt.name;
    record(bt, DrawnItem::Part::Control, b);
    Color c = bt.color;
    if (!bt.sprite.empty()) {
        draw_picture(bt.sprite, b, with_alpha(pressed ? darker(c, 0.82f) : c, fade));
    } else {
        Color fill = times(kAccent, c);
        fill_round(b, 12 * unit_, with_alpha(pressed ? darker(fill, 0.82f) : fill, fade));
    }
    if (bt.caption().empty()) return;
    TextEntry* e = in_row(bt, button_entry(bt, b));
    if (!e) return;
    // The caption keeps 12 units from either side. A button 20 units wide would be left with -4,
    // and then the caption gets the whole box.
    Box inner{b.x + 12 * unit_, b.y, b.w - 24 * unit_, b.h};
    // A control that cannot be used now shows so by its faded box; its caption stays legible.
    text_in(*e, inner.w > 0 ? inner : b, c.a, Align::Center);
}

// Drawing takes both boxes from here, so the square and its caption cannot overlap. With a box 200
// by 50 at x 0 and a unit of 1, the square is 31 wide and starts at 9.5, and the caption runs from
// 52.5 to 200. In Arabic the square starts at 159.5 and the caption runs from 0 to 147.5.
void Painter::toggle_parts(const Toggle& t, Box& sq, Box& cap) const {
    Box b = box_of(t, sh_);
    float side = std::min(b.w, b.h) * 0.62f;
    bool caption = !t.caption.empty();
    // An Arabic caption reads from the right, so its box stands at the right and the caption before it.
    bool rtl = rt_->platform.text_language == "ar";
    // In a box wider than it is tall this equals the gap above and below the square, which so
    // stands equally far from three edges.
    float lead = (std::min(b.w, b.h) - side) / 2;
    float x = !caption ? b.x + (b.w - side) / 2 : rtl ? b.x + b.w - lead - side : b.x + lead;
    sq = {x, b.y + (b.h - side) / 2, side, side};
    float cx = sq.x + side + 12 * unit_;
    cap = rtl ? Box{b.x, b.y, std::max(0.f, sq.x - 12 * unit_ - b.x), b.h}
              : Box{cx, b.y, std::max(0.f, b.x + b.w - cx), b.h};
}

void Painter::draw_toggle(const Toggle& t) {
    float fade = t.interactable ? 1.f : 0.5f;
    Box sq, cap;
    toggle_parts(t, sq, cap);
    float side = sq.w;
    // The item recorded is the square alone, not the toggle's whole box.
    record(t, DrawnItem::Part::Control, sq);
    if (t.on()) {
        fill_round(sq, 8 * unit_, with_alpha(kAccent, fade));
        glyph(kCheck, sq.inset(side * 0.1f), with_alpha(kWhite, fade));
    } else {
        fill_round(sq, 8 * unit_, with_alpha(kWhite, fade));
        stroke_round(sq, 8 * unit_, std::max(1.f, 2 * unit_), with_alpha(kOutline, fade));
    }
    if (t.caption.empty()) return;
    TextEntry* e = in_row(t, toggle_entry(t, cap));
    // Drawn at full alpha even when the toggle is faded.
    if (e) text_in(*e, cap, 1, Align::Left);
}

void Painter::draw_dropdown(const Dropdown& d) {
    Box b = box_of(d, sh_);
    float fade = d.interactable ? 1.f : 0.5f;
    float radius = 10 * unit_;
    record(d, DrawnItem::Part::Control, b);
    fill_round(b, radius, with_alpha(times(kWhite, d.color), fade));
    stroke_round(b, radius, std::max(1.f, 2 * unit_), with_alpha(d.open ? kAccent : kOutline, fade));
    float pad = 16 * unit_, chev = std::min(b.h * 0.5f, 36 * unit_);
    glyph(kChevron, {b.x + b.w - pad - chev, b.y + (b.h - chev) / 2, chev, chev}, with_alpha(kText, fade));
    // Three pads are taken off: before the caption, between it and the chevron, and after the
    // chevron. With a width of 300, a height of 60 and a unit of 1, the caption spans 16 to 238
    // and the chevron 254 to 284.
    Box cap{b.x + pad, b.y, std::max(0.f, b.w - 3 * pad - chev), b.h};
    // Number 0 is the closed caption's; `draw_open_list` numbers its rows from 1, so the texts of
    // one dropdown stay apart.
    TextEntry* e = text(&d, 0, d.caption(), style(d.font_size, d.scale.x, Align::Left, false, 0), kText);
    if (!e || !e->drawable() || cap.w <= 0) return;
    bool rtl = rt_->platform.text_language == "ar";
    clip(&cap);
    // The caption keeps clear of the edge it starts from, which cuts it.
    float room = static_cast<float>(glyph_room(e->set_px));
    float tx = rtl ? cap.x + cap.w - room - static_cast<float>(e->w) : cap.x + room;
    float ty = cap.y + (cap.h - static_cast<float>(e->h)) / 2;
    blit_text(*e, tx, ty, 1);
    record_text(d, *e, cap, tx, ty, true);
    clip(nullptr);
}

void Painter::draw_open_list(const Dropdown& d) {
    auto it = ui_->list_first.find(d.name);
    // A list with no entry in `list_first` starts at its first option.
    ListGeometry g = list_geometry(d, sh_, it == ui_->list_first.end() ? 0 : it->second);
    if (g.rows <= 0) return;
    card(g.frame, 10 * unit_, kWhite, kAccent);
    float pad = 16 * unit_;
    bool rtl = rt_->platform.text_language == "ar";
    const auto& opts = d.options();
    for (int i = 0; i < g.rows; ++i) {
        int idx = g.first + i;
        if (idx >= static_cast<int>(opts.size())) break;
        Box row{g.frame.x, g.frame.y + static_cast<float>(i) * g.row_h, g.frame.w, g.row_h};
        bool chosen = idx == d.value();
        if (chosen) fill_round(row.inset(3 * unit_), 8 * unit_, kAccent);
        TextEntry* e = text(&d, 1 + idx, opts[static_cast<size_t>(idx)],
                                  style(d.font_size, d.scale.x, Align::Left, false, 0), chosen ? kWhite : kText);
        if (!e || !e->drawable()) continue;
        Box inner{row.x + pad, row.y, std::max(1.f, row.w - 2 * pad), row.h};
        // Each row has its own clip, so a long option is cut at the row's padding and cannot run
        // into the bar at the right.
        clip(&inner);
        blit_text(*e, rtl ? inner.x + inner.w - static_cast<float>(e->w) : inner.x,
                  row.y + (row.h - static_cast<float>(e->h)) / 2, 1);
        clip(nullptr);
    }
    int n = static_cast<int>(opts.size());
    // This test also keeps the divisor `n - g.rows` above zero. With 20 options, 5 rows and a
    // track of 200, the bar is 50 long; a first row of 15 puts it at 150, so it ends exactly with
    // the track.
    if (n > g.rows) {
        // Where the shown rows stand in the whole list.
        Box track{g.frame.x + g.frame.w - 10 * unit_, g.frame.y + 6 * unit_, 4 * unit_, g.frame.h - 12 * unit_};
        float len = track.h * static_cast<float>(g.rows) / static_cast<float>(n);
        float at = static_cast<float>(g.first) / static_cast<float>(n - g.rows) * (track.h - len);
        fill_round({track.x, track.y + at, track.w, len}, 2 * unit_, kOutline);
    }
}

void Painter::draw_input(const Input& in) {
    Box b = box_of(in, sh_);
    float fade = in.interactable ? 1.f : 0.5f;
    bool focused = ui_->focused == in.name;
    float radius = 10 * unit_;
    record(in, DrawnItem::Part::Control, b);
    fill_round(b, radius, with_alpha(times(kWhite, in.color), fade));
    stroke_round(b, radius, std::max(1.f, 2 * unit_), with_alpha(focused ? kAccent : kOutline, fade));
    float pad = 14 * unit_;
    Box inner{b.x + pad, b.y, std::max(1.f, b.w - 2 * pad), b.h};
    TextStyle st = style(in.font_size, in.scale.x, Align::Left, false, 0);
    // While focused, the field shows the text being edited, not the value it holds. The unfinished
    // composition is a separate text set right after it, so it can be underlined on its own.
    TextEntry* e = text(&in, 0, focused ? ui_->edit_text : in.text(), st, kText);
    TextEntry* comp = focused && !ui_->composition.empty() ? text(&in, 1, ui_->composition, st, kText) : nullptr;
    // A missing text counts as zero wide, so the caret of an empty field stands one pixel inside
    // the left edge.
    float tw = e ? static_cast<float>(e->w) : 0, cw = comp ? static_cast<float>(comp->w) : 0;
    // The end of a long text, where the caret is, stays in view.
    float x0 = inner.x - std::max(0.f, tw + cw + 2 - inner.w);
    clip(&inner);
    if (e && e->drawable()) blit_text(*e, x0, b.y + (b.h - static_cast<float>(e->h)) / 2, 1);
    if (comp && comp->drawable()) {
        float top = b.y + (b.h - static_cast<float>(comp->h)) / 2;
        blit_text(*comp, x0 + tw, top, 1);
        fill_rect({x0 + tw, top + static_cast<float>(comp->h) - 2 * unit_, cw, std::max(1.f, 2 * unit_)}, kText);
    }
    if (focused) fill_rect({x0 + tw + cw + 1, b.y + b.h * 0.2f, std::max(1.f, 2 * unit_), b.h * 0.6f}, kText);
    clip(nullptr);
}

void Painter::draw_scrollbar(const Scrollbar& s) {
    BarGeometry g = bar_geometry(s, sh_, shown_part(s));
    float fade = s.interactable ? 1.f : 0.5f;
    record(s, DrawnItem::Part::Control, g.track);
    // The bar's thickness, whichever way it runs; half of it as the radius rounds the track's ends
    // fully.
    float across = g.vertical ? g.track.w : g.track.h;
    fill_round(g.track, across / 2, with_alpha(kTrack, fade));
    Color handle = ui_->dragging == s.name ? kAccent : kOutline;
    fill_round(g.handle.inset(std::max(1.f, across * 0.12f)), across / 2, with_alpha(handle, fade));
}

// ---- service stand-ins ----

void Painter::draw_banner() {
    Box b = banner_box(sw_, sh_, unit_);
    fill_rect(b, rgb(0xD5DCE4));
    fill_rect({b.x, b.y, b.w, std::max(1.f, unit_)}, rgb(0xB8C2CE));
    Box slot{(sw_ - 640 * unit_) / 2, b.y + 15 * unit_, 640 * unit_, 60 * unit_};
    fill_round(slot, 6 * unit_, kPlaceholder);
    stroke_round(slot, 6 * unit_, std::max(1.f, 2 * unit_), kOutline);
}

void Painter::draw_web_view(const WebView& w) {
    Box b = web_box(w, sw_, sh_);
    if (b.w <= 0 || b.h <= 0) return;
    card(b, 12 * unit_, kWhite, kOutline);
    Box addr{b.x + 32 * unit_, b.y + 32 * unit_, std::max(0.f, b.w - 64 * unit_), 100 * unit_};
    TextEntry* e = text(&w, 0, w.current(), style(32, 1, Align::Center, false, addr.w), kAccent);
    if (e) text_in(*e, addr, 1, Align::Center);
    // With no current address there is no button to open it, only the card.
    if (w.current().empty()) return;
    Box open = web_open_box(b, unit_);
    Color fill = ui_->pressed == kWebOpen ? darker(kAccent, 0.82f) : kAccent;
    fill_round(open, 12 * unit_, fill);
    float g = open.h * 0.6f;
    glyph(kExternal, {open.x + (open.w - g) / 2, open.y + (open.h - g) / 2, g, g}, kWhite);
}

void Painter::draw_full_screen_ad() {
    // Blended, not stored, since its alpha is below 1: the scene shows through dimmed, so this has
    // to come after the scene and before the card.
    fill_rect({0, 0, sw_, sh_}, {0.08f, 0.09f, 0.12f, 0.82f});
    Box c = ad_card_box(sw_, sh_);
    fill_round(c, 24 * unit_, kWhite);
    Box art = c.inset(std::min(c.w, c.h) * 0.18f);
    fill_round(art, 16 * unit_, kPlaceholder);
    Box x = ad_close_box(sw_, sh_, unit_);
    fill_round(x, x.w / 2, ui_->pressed == kAdClose ? darker(kDark, 0.7f) : kDark);
    glyph(kCross, x.inset(x.w * 0.24f), kWhite);
}

}  // namespace plat::sdl
