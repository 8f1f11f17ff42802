// Pictures: SVG rasters by size, tinted textures by colour, frames in nine slices.
#include "platform/sdl/painter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/sdl/paint.h"
#include "platform/sdl/pictures.h"

namespace plat::sdl {

using namespace paint;

namespace {

// A copy of a white drawing multiplied by a colour, in the renderer's own pixel format.
SurfacePtr multiplied(SDL_Surface* white, Uint32 rgb) {
    // The conversion makes a new surface even when the format already matches, so the white
    // original stays as it was and can be tinted again in another colour.
    SurfacePtr out(SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_ARGB8888, 0));
    // White would multiply each channel by 255/255, so the copy is already the answer. A failed
    // conversion leaves here too, as a null the caller has to check.
    if (!out || rgb == 0xFFFFFF) return out;
    Uint32 mr = rgb >> 16, mg = (rgb >> 8) & 0xFF, mb = rgb & 0xFF;
    SDL_LockSurface(out.get());
    for (int y = 0; y < out->h; ++y) {
        // The pitch counts bytes and may exceed four per pixel of width, so the row is found on a
        // byte pointer before the cast.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            Uint32 p = row[x];
            // The division truncates: a channel of 128 under a multiplier of 200 gives 25600 / 255
            // = 100, while a full 255 gives exactly the multiplier. Alpha is left alone, so the
            // edges stay smooth.
            Uint32 r = ((p >> 16) & 0xFF) * mr / 255, g = ((p >> 8) & 0xFF) * mg / 255, b = (p & 0xFF) * mb / 255;
            row[x] = (p & 0xFF000000u) | r << 16 | g << 8 | b;
        }
    }
    SDL_UnlockSurface(out.get());
    return out;
}

// Whether the part of a drawing inside `border` on every side is a single colour, and which.
bool uniform_middle(SDL_Surface* s, int border, SDL_Color& out) {
    // Two borders that meet leave no middle pixel, and the read of the first one below would fall
    // outside the middle. A 20 px drawing with a border of 9 still has a middle of 2 by 2. The
    // pixels are read as whole ARGB words, hence the format test.
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || 2 * border >= s->w || 2 * border >= s->h) return false;
    const auto* first = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + border * s->pitch) + border;
    Uint32 v = *first;
    for (int y = border; y < s->h - border; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = border; x < s->w - border; ++x)
            if (row[x] != v) return false;
    }
    out = {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), static_cast<Uint8>(v >> 24)};
    return true;
}

// The block of one colour around the middle of a drawing, when it is most of the drawing; failing that, the
// longest run of rows that are all one colour. A flat area's edge columns are often shaded by its outline.
bool uniform_block(SDL_Surface* s, int& top, int& bottom, int& left, int& right, SDL_Color& out) {
    // On false the caller leaves the drawing marked as not uniform, and it is then copied whole.
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->h < 16) return false;
    auto row_at = [&](int y) { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch); };
    // The block grows from the centre pixel: first left and right along the middle row, then up
    // and down for as long as a row has the same colour over that whole span. The ends x1 and y1
    // lie one past the block.
    const Uint32* mid = row_at(s->h / 2);
    Uint32 v = mid[s->w / 2];
    int x0 = s->w / 2, x1 = x0 + 1;
    while (x0 > 0 && mid[x0 - 1] == v) --x0;
    while (x1 < s->w && mid[x1] == v) ++x1;
    auto same = [&](int y) {
        const Uint32* row = row_at(y);
        return std::all_of(row + x0, row + x1, [&](Uint32 p) { return p == v; });
    };
    int y0 = s->h / 2, y1 = y0 + 1;
    while (y0 > 0 && same(y0 - 1)) --y0;
    while (y1 < s->h && same(y1)) ++y1;
    // The block must fill at least half the area. In a drawing of 100 by 60, a block of 80 by 40
    // passes (6400 against 6000), and one of 80 by 30 (4800) goes on to the search by rows.
    if (2 * (x1 - x0) * (y1 - y0) >= s->w * s->h) {
        top = y0, bottom = y1, left = x0, right = x1;
        out = {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), static_cast<Uint8>(v >> 24)};
        return true;
    }
    // A run of rows spans the full width, so the pieces left and right of it come out empty in
    // draw_picture.
    left = 0, right = s->w;
    int best_top = 0, best_len = 0, run_top = 0, run_len = 0;
    Uint32 best_v = 0, run_v = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        bool same = std::all_of(row, row + s->w, [&](Uint32 p) { return p == row[0]; });
        // A mixed row ends the run, and so does a plain row of another colour, which then starts
        // its own run below. Rows coloured A A B B B end with best_top 2 and best_len 3.
        if (!same || (run_len > 0 && row[0] != run_v)) run_len = 0;
        if (!same) continue;
        if (run_len == 0) run_top = y, run_v = row[0];
        // Only a longer run replaces the best, so the upper of two equal runs is kept.
        if (++run_len > best_len) best_top = run_top, best_len = run_len, best_v = run_v;
    }
    if (best_len * 2 < s->h) return false;
    top = best_top;
    bottom = best_top + best_len;
    out = {static_cast<Uint8>(best_v >> 16), static_cast<Uint8>(best_v >> 8), static_cast<Uint8>(best_v),
           static_cast<Uint8>(best_v >> 24)};
    return true;
}

}  // namespace

// The textures already hold their colour, so the colour modulation is reset to white. The opacity
// stays set on the texture, and nine and fill_uniform read it back from there, so fade has to come
// before them. One cached texture serves draws of different opacity, so it is set again for each
// draw.
void Painter::fade(SDL_Texture* t, float alpha) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, channel(alpha));
}

// The sign of `border` chooses how a single-coloured area is looked for: above 0 the middle inside
// that border is tested, below 0 uniform_block searches for one, and 0 skips the search. The
// texture belongs to `slot`; the returned pointer only borrows it.
SDL_Texture* Painter::tinted(SDL_Surface* white, Color c, TexturePtr& slot, int border, Middle* middle,
                             SurfacePtr* keep, Thumb* thumb) {
    SurfacePtr s = multiplied(white, rgb_of(c));
    if (s && middle && border > 0) middle->uniform = uniform_middle(s.get(), border, middle->c);
    if (s && middle && border < 0)
        middle->uniform = uniform_block(s.get(), middle->top, middle->bottom, middle->left, middle->right, middle->c);
    if (s && thumb) *thumb = Thumb::of(s.get());
    if (s) slot.reset(SDL_CreateTextureFromSurface(r_, s.get()));
    // This gives the surface away, so it must come after the searches, the thumb and the upload,
    // which all read it.
    if (s && keep) *keep = std::move(s);
    if (!slot) {
        note(std::string("texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(slot.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.get(), SDL_ScaleModeLinear);
    return slot.get();
}

// Two caches work here: the SVG text by name, and the white raster by name and size. The colour in
// the raster's key is 0, because one white raster serves every tint. The surface stays owned by
// its cache entry.
SDL_Surface* Painter::raster(std::string_view sprite, int w, int h) {
    if (auto* slot = rasters_.find(PicRef{sprite, w, h, 0}, frame_)) return slot->value.surface.get();
    auto src = svg_.find(sprite);
    if (src == svg_.end()) {
        std::string path = rt_->platform.asset_dir + "/pictures/" + std::string(sprite) + ".svg";
        std::ifstream in(path, std::ios::binary);
        std::optional<std::string> text;
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            text = ss.str();
        } else {
            log_.asset_fault("picture " + std::string(sprite) + ": cannot read " + path + ": " + std::strerror(errno));
        }
        // An unreadable file is stored as an empty optional, so asking for the same sprite at
        // another size neither opens the file nor logs the fault again.
        src = svg_.emplace(std::string(sprite), std::move(text)).first;
    }
    Raster r;
    if (src->second) {
        std::string err;
        r.surface = rasterize_svg(*src->second, w, h, err);
        if (r.surface) ++pictures_rasterised_;
        else log_.asset_fault("picture " + std::string(sprite) + ": the picture is damaged: " + err);
    }
    // A picture that failed keeps its empty entry, so it is not tried again every frame.
    auto& slot = rasters_.get(PicKey{std::string(sprite), w, h, 0}, frame_);
    slot.value = std::move(r);
    return slot.value.surface.get();
}

SDL_Texture* Painter::picture(std::string_view sprite, int w, int h, Color c) {
    return picture_entry(sprite, w, h, c, 0).tex.get();
}

Painter::PicEntry& Painter::picture_entry(std::string_view sprite, int w, int h, Color c, int border) {
    // The size is clamped before the key is made, so widths of 5000 and 6000 share the entry for
    // 4096, and a width of 0 becomes 1.
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    Uint32 rgb = rgb_of(c);
    if (auto* slot = pictures_.find(PicRef{sprite, w, h, rgb}, frame_)) return slot->value;
    PicEntry entry;
    // Frames also keep their tinted pixels, from which edge() cuts its strips. If the raster
    // failed, an entry without a texture is stored, so callers test `tex` before drawing.
    if (SDL_Surface* white = raster(sprite, w, h))
        tinted(white, c, entry.tex, border, &entry.middle, border > 0 ? &entry.slices.pixels : nullptr, &entry.thumb);
    auto& slot = pictures_.get(PicKey{std::string(sprite), w, h, rgb}, frame_);
    slot.value = std::move(entry);
    return slot.value;
}

// Returns an edge slice already stretched to its drawn length, or null when the caller has to
// scale the slice itself.
SDL_Texture* Painter::edge(Slices& slices, int side, const SDL_Rect& s, const SDL_FRect& f) {
    SDL_Surface* px = slices.pixels.get();
    // Slices are numbered column * 3 + row: the top (3) and bottom (5) edges stretch across, the sides down.
    bool along_x = side == 3 || side == 5;
    // The sides of `f` are differences of rounded coordinates, so the cast to int loses nothing.
    int len = static_cast<int>(along_x ? f.w : f.h);
    // A strip saves scaling only if the edge keeps its thickness. A top edge 12 px thick in a box
    // 20 px high is squeezed to 10, so it gets no strip.
    if (!px || px->format->format != SDL_PIXELFORMAT_ARGB8888 || (along_x ? f.h != static_cast<float>(s.h)
                                                                            : f.w != static_cast<float>(s.w)))
        return nullptr;
    auto key = std::make_pair(side, len);
    // A stored null is an answer too: that edge was found not to be flat or its strip failed, and
    // the pixels are not compared again.
    if (auto it = slices.edges.find(key); it != slices.edges.end()) return it->second.get();
    // Boxes of many sizes would keep strips without end; the few in use are made again at once.
    if (slices.edges.size() >= 32) {
        for (auto& [k, t] : slices.edges) record_.keep(std::move(t));
        slices.edges.clear();
    }
    auto at = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px->pixels) + y * px->pitch)[x];
    };
    bool flat = true;
    // Flat means unchanging along the stretch only. For a top edge each row must be one colour,
    // but the rows may differ, so an outline shaded across its thickness still qualifies.
    for (int y = s.y; flat && y < s.y + s.h; ++y)
        for (int x = s.x; flat && x < s.x + s.w; ++x) flat = at(x, y) == (along_x ? at(s.x, y) : at(x, s.y));
    TexturePtr tex;
    SurfacePtr strip(flat ? SDL_CreateRGBSurfaceWithFormat(0, along_x ? len : s.w, along_x ? s.h : len, 32,
                                                           SDL_PIXELFORMAT_ARGB8888)
                          : nullptr);
    if (strip) {
        for (int y = 0; y < strip->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(strip->pixels) + y * strip->pitch);
            for (int x = 0; x < strip->w; ++x) row[x] = along_x ? at(s.x, s.y + y) : at(s.x + x, s.y);
        }
        tex.reset(SDL_CreateTextureFromSurface(r_, strip.get()));
        if (tex) SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    }
    return slices.edges.emplace(key, std::move(tex)).first->second.get();
}

void Painter::nine(SDL_Texture* t, int tex_size, int src_border, const Box& d, float dst_border,
                   const Middle& middle, Slices& slices, const Thumb* pixels) {
    // A box smaller than two borders squeezes them: at 20 px wide with a border of 12, each side
    // gets 10, the middle column has no width, and the size test below skips it.
    dst_border = std::min({dst_border, d.w / 2, d.h / 2});
    const int sx[4] = {0, src_border, tex_size - src_border, tex_size};
    // The cuts are rounded rather than the widths, so neighbouring slices share an edge without
    // gap or overlap. With x 10.4, width 50 and border 6 the cuts are 10, 16, 54 and 60.
    const float dx[4] = {std::round(d.x), std::round(d.x + dst_border), std::round(d.x + d.w - dst_border),
                         std::round(d.x + d.w)};
    const float dy[4] = {std::round(d.y), std::round(d.y + dst_border), std::round(d.y + d.h - dst_border),
                         std::round(d.y + d.h)};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            SDL_Rect s{sx[i], sx[j], sx[i + 1] - sx[i], sx[j + 1] - sx[j]};
            SDL_FRect f{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (s.w <= 0 || s.h <= 0 || f.w <= 0 || f.h <= 0 || covered(f)) continue;
            // The middle covers most of a panel; a plain fill of it costs a fraction of a stretched blended copy.
            if (i == 1 && j == 1 && middle.uniform) {
                fill_uniform(t, middle, f);
                continue;
            }
            // A flat edge copied from a strip of its drawn length needs no scaling, the dearest part of a copy.
            SDL_Texture* strip = (i == 1) != (j == 1) ? edge(slices, i * 3 + j, s, f) : nullptr;
            if (strip) {
                // A strip is a texture of its own with its own opacity, so it takes over the one
                // fade set on the whole picture.
                Uint8 mod = 255;
                SDL_GetTextureAlphaMod(t, &mod);
                SDL_SetTextureAlphaMod(strip, mod);
                copy(strip, nullptr, f);
                // The strip is the slice stretched along: its ground is the picture's.
                if (pixels) frame_ground_.copy(f, clipped(f), s, pixels, mod);
            } else {
                copy(t, &s, f, pixels);
            }
        }
}

void Painter::fill_uniform(SDL_Texture* t, const Middle& m, const SDL_FRect& f) {
    Uint8 mod = 255;
    SDL_GetTextureAlphaMod(t, &mod);
    // The drawing's own alpha and the fade multiply: 200 under a fade of 128 gives 100, which is
    // blended. Only a full 255 is written without blending.
    int a = m.c.a * mod / 255;
    if (a == 0 || covered(f)) return;
    SDL_SetRenderDrawBlendMode(r_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, m.c.r, m.c.g, m.c.b, static_cast<Uint8>(a));
    fill_uncovered(f);
}

void Painter::draw_picture(const std::string& sprite, const Box& b, Color c) {
    // From half a pixel up a side rounds to at least 1, so the sizes below are not zero.
    if (b.w < 0.5f || b.h < 0.5f || c.a <= 0) return;
    if (float border = frame_border(sprite); border > 0) {
        // Frames are drawn at the screen's scale and stretched between their corners.
        int size = std::max(8, static_cast<int>(std::lround(kPictureUnits * unit_)));
        // At least 1, since a border of 0 would make tinted skip the test of the middle and
        // picture_entry keep no pixels for the strips.
        int src_border = std::max(1, static_cast<int>(std::lround(border * unit_)));
        PicEntry& e = picture_entry(sprite, size, size, c, src_border);
        if (!e.tex) return;
        fade(e.tex.get(), c.a);
        nine(e.tex.get(), size, src_border, b, static_cast<float>(src_border), e.middle, e.slices, &e.thumb);
        return;
    }
    int w = static_cast<int>(std::lround(b.w)), h = static_cast<int>(std::lround(b.h));
    // The -1 asks for the search by uniform_block, as a plain picture has no known border.
    const PicEntry& e = picture_entry(sprite, w, h, c, -1);
    SDL_Texture* t = e.tex.get();
    if (!t) return;
    fade(t, c.a);
    SDL_FRect d{std::round(b.x), std::round(b.y), static_cast<float>(w), static_cast<float>(h)};
    const Middle& m = e.middle;
    // Beyond 4096 the raster was clamped and is stretched to the box, so the block's rows and
    // columns no longer match screen pixels one to one.
    if (!m.uniform || w > 4096 || h > 4096) {
        if (!covered(d)) copy(t, nullptr, d, &e.thumb);
        return;
    }
    // A large flat picture (an area behind devices) is copied only where it is not one colour.
    auto strip = [&](int y0, int y1) {
        if (y1 <= y0) return;
        SDL_Rect s{0, y0, w, y1 - y0};
        SDL_FRect f{d.x, d.y + static_cast<float>(y0), d.w, static_cast<float>(y1 - y0)};
        if (!covered(f)) copy(t, &s, f, &e.thumb);
    };
    // The five pieces tile the picture without overlap, so no translucent pixel is blended twice.
    // For 100 by 60 with a block at rows 10 to 50 and columns 5 to 95, they are two strips 10
    // high, two sides of 5 by 40, and a fill of 90 by 40.
    strip(0, m.top);
    auto side = [&](int x0, int x1) {
        if (x1 <= x0) return;
        SDL_Rect s{x0, m.top, x1 - x0, m.bottom - m.top};
        SDL_FRect f{d.x + static_cast<float>(x0), d.y + static_cast<float>(m.top), static_cast<float>(x1 - x0),
                    static_cast<float>(m.bottom - m.top)};
        if (!covered(f)) copy(t, &s, f, &e.thumb);
    };
    side(0, m.left);
    fill_uniform(t, m, {d.x + static_cast<float>(m.left), d.y + static_cast<float>(m.top),
                        static_cast<float>(m.right - m.left), static_cast<float>(m.bottom - m.top)});
    side(m.right, w);
    strip(m.bottom, h);
}

}  // namespace plat::sdl
