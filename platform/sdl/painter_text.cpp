// Texts: set once per text, size and colour, cut into tiles, copied onto their ground.
#include "platform/sdl/painter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "platform/sdl/ink.h"
#include "platform/sdl/paint.h"

namespace plat::sdl {

using namespace paint;

namespace {

// Right to left, "9.PC1" shows as "PC1.9", one token; a blank after a line's leading number and its dot
// keeps the number apart, at the right.
std::string numbers_apart(const std::string& s) {
    std::string out;
    bool line_start = true;
    for (size_t i = 0; i < s.size(); ++i) {
        size_t j = i;
        while (line_start && j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        if (j > i && j + 1 < s.size() && s[j] == '.' && s[j + 1] != ' ' && (s[j + 1] < '0' || s[j + 1] > '9')) {
            out.append(s, i, j + 1 - i);
            out += ' ';
            i = j;
            line_start = false;
            continue;
        }
        out += s[i];
        line_start = s[i] == '\n';
    }
    return out;
}

// Rows of a long text rendered together: a panel shows a few of them.
constexpr int kBand = 256;

// How fully the glyphs cover their strongest pixels: the share the strongest twentieth of them reach.
float strongest_share(const std::array<int, 256>& shares) {
    int inked = 0;
    for (int a = 1; a < 256; ++a) inked += shares[a];
    int a = 255;
    for (int strong = shares[255]; a > 1 && strong * 20 < inked; strong += shares[--a]) {
    }
    return static_cast<float>(a) / 255.f;
}

// Notes where each line's glyphs lie in rows from `row0` of the block, by the pixels they cover more than
// faintly, so that a check sees a cut one; with `shares`, counts the pixels by coverage too.
void note_glyphs(std::vector<SDL_Rect>& lines, const SDL_Surface* surf, int row0, int line_skip,
                 std::array<int, 256>* shares) {
    if (lines.empty()) return;
    std::vector<std::array<int, 4>> reach(lines.size(), {INT_MAX, INT_MAX, -1, -1});
    int skip = std::max(1, line_skip);
    for (int y = 0; y < surf->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) + y * surf->pitch);
        int at = row0 + y;
        auto& r = reach[std::min(reach.size() - 1, static_cast<size_t>(at / skip))];
        for (int x = 0; x < surf->w; ++x) {
            Uint32 a = row[x] >> 24;
            if (shares) ++(*shares)[a];
            if (a > 48) r[0] = std::min(r[0], x), r[1] = std::min(r[1], at), r[2] = std::max(r[2], x), r[3] = std::max(r[3], at);
        }
    }
    for (size_t i = 0; i < reach.size(); ++i) {
        if (reach[i][2] < 0) continue;
        SDL_Rect g{reach[i][0], reach[i][1], reach[i][2] - reach[i][0] + 1, reach[i][3] - reach[i][1] + 1};
        SDL_Rect& l = lines[i];
        if (l.w > 0) SDL_UnionRect(&l, &g, &l);
        else l = g;
    }
}

float coverage_of(const SDL_Surface* surf) {
    std::array<int, 256> shares{};
    for (int y = 0; y < surf->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) + y * surf->pitch);
        for (int x = 0; x < surf->w; ++x) ++shares[row[x] >> 24];
    }
    return strongest_share(shares);
}

// Where the ink of a block's lines starts, and how wide it reaches, as render_text draws it.
void ink_span(const TextLayout& lay, int& ink_x, int& ink_w) {
    int x0 = lay.width, x1 = 0;
    for (auto& line : lay.lines)
        if (line.width > 0) x0 = std::min(x0, line.x), x1 = std::max(x1, line.x + line.width);
    ink_x = x0;
    ink_w = x1 > x0 && lay.height > 0 ? std::min(x1 - x0, kMaxBlockSide) : 0;
}

}  // namespace

TextStyle Painter::style(int design_size, float node_scale, Align a, bool bold, float box_w) const {
    TextStyle st;
    st.lang = rt_->platform.text_language;
    st.bold = bold;
    // A size beyond the screen's height shows nothing more and makes glyph bitmaps the renderer cannot hold.
    float px = std::round(static_cast<float>(design_size) * unit_ * node_scale);
    float most = std::clamp(sh_, 1.f, static_cast<float>(kMaxTextPx));
    st.px = std::isfinite(px) ? static_cast<int>(std::clamp(px, 0.f, most)) : 0;
    st.align = a;
    st.box_w = box_w > 0 ? static_cast<int>(std::lround(box_w)) : 0;
    return st;
}

Painter::TextEntry* Painter::text(const void* owner, int slot, const std::string& s, const TextStyle& st, Color c,
                                  float fit_h) {
    TextEntry& e = texts_.get(TextKey{owner, slot}, frame_).value;
    e.asked_px = st.px;
    Uint32 rgb = rgb_of(c);
    bool same_setting = e.valid && e.lang == st.lang && e.bold == st.bold && e.px == st.px && e.box_w == st.box_w &&
                        e.align == st.align;
    bool same_style = same_setting && e.rgb == rgb;
    if (same_style && e.text == s) return &e;
    // A text that only changed colour (a fade, a highlight) keeps its setting and is rendered again.
    if (same_setting && e.text == s) {
        e.rgb = rgb;
        retire_tiles(e);
        e.version = ++text_versions_;
        e.inked = false;
        e.coverage = 1;
        if (e.drawable()) ++texts_rendered_;
        return &e;
    }
    // A text that grew by paragraphs (a log) is set by its new lines alone.
    if (same_style && fit_h <= 0 && s.size() > e.text.size() + 1 && s[e.text.size()] == '\n' &&
        s.compare(0, e.text.size(), e.text) == 0 && extend(e, s, st))
        return &e;
    e.valid = true;
    e.text = s;
    e.lang = st.lang;
    e.bold = st.bold;
    e.px = st.px;
    e.box_w = st.box_w;
    e.align = st.align;
    e.rgb = rgb;
    retire_tiles(e);
    e.version = ++text_versions_;
    e.inked = false;
    e.coverage = 1;
    e.layout = {};
    e.w = e.h = e.ink_x = e.tile_x = e.ink_w = e.set_px = e.line_skip = 0;
    e.glyph_lines.clear();
    e.lines.clear();
    e.visual.clear();
    if (s.empty() || st.px <= 0) return &e;
    ++texts_rendered_;
    TextLayout lay = layout_text(fonts_, s, st);
    // A text that wrapped and is still longer than its box, or holds a word wider than it (a long translation,
    // a tall script), is set smaller rather than run over its neighbours, but only so far that it stays
    // readable; the label keeps the size the lesson gave it.
    // One line is judged by the line height Latin text has at its size, whatever its script: the Arabic face
    // spaces its lines half again as far as the Latin one, for marks stacked above and below, and would set an
    // Arabic caption smaller than the English one in the same box though its letters are no taller.
    auto fits = [&](const TextLayout& l) {
        int tall = l.height, ascent = 0, skip = 0;
        if (l.lines.size() == 1 && fonts_.line_metrics(fonts_.latin(st.bold), l.px, ascent, skip))
            tall = std::min(tall, skip);
        return static_cast<float>(tall) <= fit_h && (st.box_w <= 0 || l.width <= st.box_w);
    };
    if (fit_h > 0 && !fits(lay)) {
        // The sizes tried, in steps of a tenth and the floor among them: each step shrinks by at least a pixel
        // and they stop at 1 px, so fitting ends even in a box too small for any text. The largest that fits
        // wins. A text that fits only below the floor is a layout to mend, which the layout check names; until
        // its layout is mended it is set smaller, as far as 40 %, rather than run over its neighbours.
        int floor = type_floor(st.px, sh_);
        std::vector<int> sizes{st.px};
        while (sizes.back() > 1 && sizes.back() * 10 > st.px * 4) {
            int next = std::max(1, sizes.back() * 9 / 10);
            if (sizes.back() > floor && next < floor) sizes.push_back(floor);
            sizes.push_back(next);
        }
        auto fits_at = [&](size_t i) {
            TextStyle smaller = st;
            smaller.px = sizes[i];
            lay = layout_text(fonts_, s, smaller);
            return fits(lay);
        };
        // Setting a text at a new size is dear (a font opening, every glyph again). A single line grows with
        // its size, so its search starts where the overflow points; wrapped lines rewrap, and go step by step.
        size_t j = 1;
        if (lay.lines.size() == 1) {
            float need = fit_h / static_cast<float>(std::max(1, lay.height));
            if (st.box_w > 0 && lay.width > st.box_w)
                need = std::min(need, static_cast<float>(st.box_w) / static_cast<float>(lay.width));
            while (j + 1 < sizes.size() && static_cast<float>(sizes[j]) > static_cast<float>(st.px) * need) ++j;
        }
        if (j < sizes.size()) {
            if (fits_at(j)) {
                TextLayout best = lay;
                while (j > 1 && fits_at(j - 1)) best = lay, --j;
                lay = std::move(best);
            } else {
                while (++j < sizes.size() && !fits_at(j)) {
                }
            }
        }
    }
    e.w = lay.width;
    e.h = lay.height;
    e.set_px = lay.px;
    e.line_skip = lay.line_skip;
    for (auto& line : lay.lines) {
        e.lines.push_back(line.logical);
        e.visual.push_back(to_utf8(visual_text(line)));
    }
    ink_span(lay, e.ink_x, e.ink_w);
    e.tile_x = e.ink_x;
    // The tiles are rendered when the text is first drawn, in the ink its ground asks.
    e.layout = std::move(lay);
    return &e;
}

bool Painter::extend(TextEntry& e, const std::string& s, const TextStyle& st) {
    size_t had = e.layout.lines.size();
    int old_h = e.h, old_x = e.ink_x, old_w = e.ink_w;
    if (!extend_layout(fonts_, e.layout, s.substr(e.text.size() + 1), st)) return false;
    ++texts_rendered_;
    e.text = s;
    e.w = e.layout.width;
    e.h = e.layout.height;
    for (size_t i = had; i < e.layout.lines.size(); ++i) {
        e.lines.push_back(e.layout.lines[i].logical);
        e.visual.push_back(to_utf8(visual_text(e.layout.lines[i])));
    }
    ink_span(e.layout, e.ink_x, e.ink_w);
    e.version = ++text_versions_;
    // The bands wholly above the new lines and out of their glyphs' reach keep their pixels, as long as the
    // block keeps its width and place; the rest are rendered again as they show.
    int reach = 2 * std::max(e.layout.line_skip, e.layout.px);
    if (!e.inked || !e.banded || e.ink_x != old_x || e.ink_w != old_w || e.h <= 2 * kBand) {
        retire_tiles(e);
        e.inked = false;
        return true;
    }
    size_t bands = static_cast<size_t>((e.h + kBand - 1) / kBand);
    int kept_rows = static_cast<int>(e.tiles.size()) * kBand;
    for (size_t i = 0; i < e.tiles.size(); ++i)
        if (static_cast<int>(i + 1) * kBand > old_h - reach) {
            record_.keep(std::move(e.tiles[i].first));
            e.tiles[i].first.reset();
            e.done[i] = false;
            kept_rows = std::min(kept_rows, static_cast<int>(i) * kBand);
        }
    // The glyphs of lines in bands rendered again are found again.
    e.glyph_lines.resize(e.layout.lines.size(), SDL_Rect{0, 0, 0, 0});
    for (size_t i = 0; i < e.glyph_lines.size(); ++i)
        if (static_cast<int>(i + 1) * e.layout.line_skip > kept_rows) e.glyph_lines[i] = {0, 0, 0, 0};
    for (auto& t : e.opaque) record_.keep(std::move(t));
    e.opaque.clear();
    e.tiles.resize(bands);
    e.done.resize(bands, false);
    for (size_t i = 0; i < bands; ++i) e.tiles[i].second = static_cast<int>(i) * kBand;
    return true;
}

bool Painter::render_band(TextEntry& e, size_t i) {
    e.done[i] = true;
    SDL_Color ink{static_cast<Uint8>(e.ink >> 16), static_cast<Uint8>(e.ink >> 8), static_cast<Uint8>(e.ink), 255};
    std::string err;
    int ink_x = 0, top = e.tiles[i].second;
    SurfacePtr surf = render_text_rows(fonts_, e.layout, ink, top, top + kBand, ink_x, err);
    if (!err.empty()) note(err);
    if (!surf) return false;
    note_glyphs(e.glyph_lines, surf.get(), top, e.layout.line_skip, nullptr);
    TexturePtr t(SDL_CreateTextureFromSurface(r_, surf.get()));
    if (!t) {
        note(std::string("text texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    e.tiles[i].first = std::move(t);
    return true;
}

void Painter::render_tiles(TextEntry& e, SDL_Color ink) {
    // The first rendering belongs to the setting counted above; one in another ink is counted again.
    if (e.inked) ++texts_rendered_;
    e.inked = true;
    e.ink = Uint32(ink.r) << 16 | Uint32(ink.g) << 8 | ink.b;
    retire_tiles(e);
    e.version = ++text_versions_;
    // A text taller than a few bands (a log, an explanation, the help) is rendered by the bands it shows,
    // when they show. Its glyphs' coverage is read from its first line, whichever part shows first, so
    // that its ink does not depend on where it was scrolled to.
    std::string err;
    e.glyph_lines.clear();
    int ink_x = 0;
    e.banded = e.h > 2 * kBand;
    if (e.banded) {
        size_t bands = static_cast<size_t>((e.h + kBand - 1) / kBand);
        e.tiles.resize(bands);
        e.done.assign(bands, false);
        for (size_t i = 0; i < bands; ++i) e.tiles[i].second = static_cast<int>(i) * kBand;
        e.glyph_lines.assign(e.layout.lines.size(), SDL_Rect{0, 0, 0, 0});
        if (SurfacePtr first = render_text_rows(fonts_, e.layout, ink, 0, e.line_skip, ink_x, err)) {
            e.coverage = coverage_of(first.get());
            e.tile_x = ink_x;
            e.band_w = first->w;
        }
        if (!err.empty()) note(err);
        return;
    }
    SurfacePtr surf = render_text(fonts_, e.layout, ink, ink_x, err);
    if (!err.empty()) note(err);
    if (!surf) return;
    e.tile_x = ink_x;
    // How fully the glyphs cover their strongest pixels, and where each line's glyphs lie.
    std::array<int, 256> shares{};
    e.glyph_lines.assign(e.layout.lines.size(), SDL_Rect{0, 0, 0, 0});
    note_glyphs(e.glyph_lines, surf.get(), 0, e.layout.line_skip, &shares);
    e.coverage = strongest_share(shares);
    for (int y = 0; y < surf->h; y += max_tile_h_) {
        int h = std::min(max_tile_h_, surf->h - y);
        SurfacePtr part;
        SDL_Surface* src = surf.get();
        if (h != surf->h) {
            part.reset(SDL_CreateRGBSurfaceWithFormat(0, surf->w, h, 32, SDL_PIXELFORMAT_ARGB8888));
            if (!part) break;
            SDL_SetSurfaceBlendMode(surf.get(), SDL_BLENDMODE_NONE);
            SDL_Rect from{0, y, surf->w, h};
            SDL_BlitSurface(surf.get(), &from, part.get(), nullptr);
            src = part.get();
        }
        TexturePtr t(SDL_CreateTextureFromSurface(r_, src));
        if (!t) {
            note(std::string("text texture: ") + SDL_GetError());
            break;
        }
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        e.tiles.emplace_back(std::move(t), y);
    }
}

void Painter::retire_tiles(TextEntry& e) {
    for (auto& [t, top] : e.tiles) record_.keep(std::move(t));
    for (auto& t : e.opaque) record_.keep(std::move(t));
    e.tiles.clear();
    e.opaque.clear();
}

void Painter::ink_text(TextEntry& e, float x, float y) {
    // Each line's glyphs take about one em in the middle of its line height; only what shows counts.
    float lead = static_cast<float>(std::max(0, e.line_skip - e.set_px)) / 2;
    float left = x - static_cast<float>(e.ink_x);
    line_rects_.clear();
    float x0 = sw_, y0 = sh_, x1 = 0, y1 = 0;
    for (size_t i = 0; i < e.layout.lines.size(); ++i) {
        const TextLine& line = e.layout.lines[i];
        if (line.width <= 0) continue;
        SDL_FRect r = clipped({left + static_cast<float>(line.x),
                               y + static_cast<float>(i) * static_cast<float>(e.line_skip) + lead,
                               static_cast<float>(line.width), static_cast<float>(e.set_px)});
        float rx0 = std::max(r.x, 0.f), ry0 = std::max(r.y, 0.f);
        float rx1 = std::min(r.x + r.w, sw_), ry1 = std::min(r.y + r.h, sh_);
        if (rx1 <= rx0 || ry1 <= ry0) continue;
        line_rects_.push_back({rx0, ry0, rx1 - rx0, ry1 - ry0});
        x0 = std::min(x0, rx0), y0 = std::min(y0, ry0), x1 = std::max(x1, rx1), y1 = std::max(y1, ry1);
    }
    if (line_rects_.empty()) {
        // No line shows but perhaps the tip of a glyph past the clip: drawn as it stands.
        if (!e.inked) render_tiles(e, {static_cast<Uint8>(e.rgb >> 16), static_cast<Uint8>(e.rgb >> 8),
                                       static_cast<Uint8>(e.rgb), 255});
        return;
    }
    double ratio = needed_contrast(e.set_px, sh_);
    // What lies under the lines, and which of them show where: the same key, the same ink.
    SDL_FRect all{x0, y0, x1 - x0, y1 - y0};
    uint64_t key = frame_ground_.digest(all) * 31 + static_cast<uint64_t>(ratio * 2);
    for (auto& r : line_rects_)
        key = key * 1099511628211ull + static_cast<uint64_t>(std::lround(r.x - x0)) * 131 +
              static_cast<uint64_t>(std::lround(r.y - y0)) * 8191 + static_cast<uint64_t>(std::lround(r.w)) * 524287 +
              static_cast<uint64_t>(std::lround(r.h));
    if (e.inked && key == e.ground_key) return;
    e.ground_key = key;
    SDL_Color bg{channel(kBackground.r), channel(kBackground.g), channel(kBackground.b), 255};
    SDL_Color wanted{static_cast<Uint8>(e.rgb >> 16), static_cast<Uint8>(e.rgb >> 8), static_cast<Uint8>(e.rgb), 255};
    hidden_.clear();
    for (auto& c : covers_)
        if (c.at > order_) hidden_.push_back(c.r);
    frame_ground_.under(line_rects_, hidden_, grounds_);
    if (grounds_.empty()) grounds_.push_back(bg);
    auto decide = [&] { return choose_inks_ ? legible_ink(wanted, grounds_, ratio, e.coverage) : wanted; };
    SDL_Color ink = decide();
    auto rgb = [](SDL_Color c) { return Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b; };
    if (!e.inked || rgb(ink) != e.ink) render_tiles(e, ink);
    // A text rendered for the first time has just shown how fully its glyphs cover their pixels.
    if (SDL_Color again = decide(); rgb(again) != e.ink) render_tiles(e, again);
}

Painter::TextEntry* Painter::label_entry(const Label& l) {
    Box b = box_of(l, sh_);
    bool rtl = rt_->platform.text_language == "ar";
    TextStyle st = style(l.font_size(), l.scale.x, l.align, l.bold, b.w);
    // A scrolling text is cut to its box: its lines keep clear of the edges.
    if (!l.scroll_by.empty()) st.box_w = std::max(1, st.box_w - 2 * glyph_room(st.px));
    return text(&l, 0, rtl ? numbers_apart(l.text()) : l.text(), st, l.color, l.scroll_by.empty() ? b.h : 0);
}

Painter::TextEntry* Painter::button_entry(const Button& bt, const Box& b) {
    Color tc = bt.sprite.empty() ? kWhite : kText;
    return text(&bt, 0, bt.caption(), style(bt.font_size, bt.scale.x, Align::Center, false, b.w - 24 * unit_), tc, b.h);
}

Painter::TextEntry* Painter::toggle_entry(const Toggle& t, const Box& cap) {
    return text(&t, 0, t.caption, style(t.font_size, t.scale.x, Align::Left, false, cap.w), t.color, cap.h);
}

Painter::TextEntry* Painter::in_row(const Node& n, TextEntry* own) {
    if (!own || n.row.empty() || !own->drawable()) return own;
    auto it = row_px_.find(n.row);
    if (it == row_px_.end() || it->second >= own->set_px) return own;
    TextStyle st;
    st.lang = own->lang;
    st.bold = own->bold;
    st.px = it->second;
    st.align = own->align;
    st.box_w = own->box_w;
    Color c{static_cast<float>(own->rgb >> 16 & 0xFF) / 255.f, static_cast<float>(own->rgb >> 8 & 0xFF) / 255.f,
            static_cast<float>(own->rgb & 0xFF) / 255.f, 1};
    int asked = own->asked_px;
    // Its own slot: the text at its own fitted size stays set for the next frame's measuring.
    TextEntry* e = text(&n, 1, own->text, st, c);
    e->asked_px = asked;
    return e;
}

void Painter::measure_rows(const Node& root) {
    row_px_.clear();
    root.walk([&](const Node& n) {
        if (n.row.empty() || !n.visible()) return;
        TextEntry* e = nullptr;
        switch (n.kind) {
            case Kind::Label: e = label_entry(static_cast<const Label&>(n)); break;
            case Kind::Button: e = button_entry(static_cast<const Button&>(n), box_of(n, sh_)); break;
            case Kind::Toggle: {
                Box square, cap;
                toggle_parts(static_cast<const Toggle&>(n), square, cap);
                if (!static_cast<const Toggle&>(n).caption.empty()) e = toggle_entry(static_cast<const Toggle&>(n), cap);
                break;
            }
            default: break;
        }
        if (!e || !e->drawable()) return;
        auto [it, fresh] = row_px_.try_emplace(n.row, e->set_px);
        if (!fresh) it->second = std::min(it->second, e->set_px);
    });
}

void Painter::blit_text(TextEntry& e, float x, float y, float alpha) {
    if (alpha <= 0 || !e.drawable()) return;
    x = std::round(x);
    y = std::round(y);
    ink_text(e, x + static_cast<float>(e.ink_x), y);
    // Its letters and ink are in its version; its textures' addresses alone may recur.
    record_.mark(e.version);
    // The tiles start a margin before the lines, where the rendering put them.
    x += static_cast<float>(e.tile_x);
    TextBlit seen;
    if (watch_) {
        // The pixels the tiles may change, inside the clip and the screen.
        int w = e.banded ? e.band_w : 0, h = e.banded ? e.h : 0;
        for (auto& [tile, top] : e.tiles) {
            int tw = 0, th = 0;
            if (tile) SDL_QueryTexture(tile.get(), nullptr, nullptr, &tw, &th);
            w = std::max(w, tw), h = std::max(h, top + th);
        }
        SDL_FRect f = clipped({x, y, static_cast<float>(w), static_cast<float>(h)});
        int ax0 = std::max(0, static_cast<int>(std::floor(f.x))), ay0 = std::max(0, static_cast<int>(std::floor(f.y)));
        int ax1 = std::min(static_cast<int>(sw_), static_cast<int>(std::ceil(f.x + f.w)));
        int ay1 = std::min(static_cast<int>(sh_), static_cast<int>(std::ceil(f.y + f.h)));
        seen = {drawing_, {ax0, ay0, std::max(0, ax1 - ax0), std::max(0, ay1 - ay0)}, e.set_px, alpha};
        watch_(seen, false);
    }
    for (size_t i = 0; i < e.tiles.size(); ++i) {
        SDL_Texture* tex = e.tiles[i].first.get();
        int w = 0, h = 0;
        if (e.banded) w = e.band_w, h = std::min(kBand, e.h - e.tiles[i].second);
        else SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        float top = y + static_cast<float>(e.tiles[i].second);
        if (top > sh_ || top + static_cast<float>(h) < 0) continue;
        SDL_FRect d{x, top, static_cast<float>(w), static_cast<float>(h)};
        SDL_FRect seen_part = clipped(d);
        if (e.banded && (seen_part.w <= 0 || seen_part.h <= 0)) continue;
        if (covered(d)) continue;
        // A band is rendered the first time it shows.
        if (!tex && e.banded && !e.done[i] && render_band(e, i)) tex = e.tiles[i].first.get();
        if (!tex) continue;
        // A text on a panel's one colour is copied already blended onto it: the same pixels, without the
        // dearest part of drawing a long text, blending each pixel with the one below.
        SDL_FRect shown = clipped(d);
        if (channel(alpha) == 255 && shown.w > 0 && shown.h > 0)
            if (auto on = ground(shown))
                if (SDL_Texture* o = opaque_tile(e, i, *on)) tex = o;
        fade(tex, alpha);
        copy(tex, nullptr, d);
    }
    if (watch_) watch_(seen, true);
}

SDL_Texture* Painter::opaque_tile(const TextEntry& e, size_t i, SDL_Color on) {
    if (!targets_) return nullptr;
    Uint32 rgb = Uint32(on.r) << 16 | Uint32(on.g) << 8 | on.b;
    if (e.opaque_on != rgb || e.opaque.size() != e.tiles.size()) {
        for (auto& t : e.opaque) record_.keep(std::move(t));
        e.opaque.clear();
        e.opaque.resize(e.tiles.size());
        e.opaque_on = rgb;
        e.opaque_since = frame_;
    }
    if (e.opaque[i]) return e.opaque[i].get();
    if (e.opaque_since == frame_) return nullptr;
    SDL_Texture* tile = e.tiles[i].first.get();
    int w = 0, h = 0;
    SDL_QueryTexture(tile, nullptr, nullptr, &w, &h);
    TexturePtr t(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    SDL_Texture* was = SDL_GetRenderTarget(r_);
    if (!t || SDL_SetRenderTarget(r_, t.get()) != 0) {
        // Drawn blended from now on: a renderer that cannot do this once cannot do it later either.
        targets_ = false;
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, on.r, on.g, on.b, 255);
    SDL_RenderClear(r_);
    fade(tile, 1);
    SDL_RenderCopy(r_, tile, nullptr, nullptr);
    SDL_SetRenderTarget(r_, was);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
    e.opaque[i] = std::move(t);
    return e.opaque[i].get();
}

void Painter::text_in(TextEntry& e, const Box& b, float alpha, Align a) {
    float x;
    float w = static_cast<float>(e.w);
    if (b.w > 0) {
        // The block is the box's width (wider only when a word does not fit), aligned inside itself.
        x = b.x + (b.w - w) / 2;
    } else {
        if (rt_->platform.text_language == "ar" && a == Align::Left) a = Align::Right;
        x = a == Align::Left ? b.x : a == Align::Right ? b.x - w : b.x - w / 2;
    }
    float y = b.y + (b.h - static_cast<float>(e.h)) / 2;
    // Recorded once drawn, when its glyphs' pixels are known.
    blit_text(e, x, y, alpha);
    if (drawing_) record_text(*drawing_, e, b, x, y);
}

}  // namespace plat::sdl
