// The kept frame: where opaque panel middles lie, what is drawn where, and fills and copies cut around them.
#include "platform/sdl/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/paint.h"
#include "platform/sdl/pictures.h"

namespace plat::sdl {

using namespace paint;

void Painter::find_covers(const Node& n) {
    if (!n.active) return;
    int at = ++order_;
    if (n.kind == Kind::Panel) {
        auto& p = static_cast<const Panel&>(n);
        float border = p.sprite.empty() ? 0 : frame_border(p.sprite);
        Box b = box_of(p, sh_);
        if (border > 0 && channel(p.color.a) == 255 && b.w >= 0.5f && b.h >= 0.5f) {
            int size = std::max(8, static_cast<int>(std::lround(kPictureUnits * unit_)));
            int src_border = std::max(1, static_cast<int>(std::lround(border * unit_)));
            const PicEntry& e = picture_entry(p.sprite, size, size, p.color, src_border);
            if (e.tex && e.middle.uniform && e.middle.c.a == 255) {
                // The middle exactly as nine() fills it.
                float db = std::min({static_cast<float>(src_border), b.w / 2, b.h / 2});
                float x0 = std::round(b.x + db), x1 = std::round(b.x + b.w - db);
                float y0 = std::round(b.y + db), y1 = std::round(b.y + b.h - db);
                if (x1 > x0 && y1 > y0) covers_.push_back({at, {x0, y0, x1 - x0, y1 - y0}, e.middle.c});
            }
        }
    }
    for (auto& c : n.children) find_covers(*c);
}

bool Painter::covered(const SDL_FRect& f) const {
    // A pixel's margin keeps the rounding of fractional rectangles on the safe side.
    for (auto& [at, r, c] : covers_)
        if (at > order_ && f.x >= r.x + 1 && f.y >= r.y + 1 && f.x + f.w <= r.x + r.w - 1 && f.y + f.h <= r.y + r.h - 1)
            return true;
    return false;
}

bool Painter::cut_around_cover(const SDL_FRect& f, std::array<SDL_FRect, 4>& pieces) const {
    // Only whole pixels are left out, so that the pieces meet where the one rectangle's pixels were.
    if (f.x != std::round(f.x) || f.y != std::round(f.y) || f.w != std::round(f.w) || f.h != std::round(f.h))
        return false;
    for (auto& [at, r, c] : covers_) {
        if (at <= order_) continue;
        float x0 = std::max(f.x, r.x), x1 = std::min(f.x + f.w, r.x + r.w);
        float y0 = std::max(f.y, r.y), y1 = std::min(f.y + f.h, r.y + r.h);
        if (x1 - x0 < 64 || y1 - y0 < 64) continue;
        pieces = {SDL_FRect{f.x, f.y, f.w, y0 - f.y}, SDL_FRect{f.x, y1, f.w, f.y + f.h - y1},
                  SDL_FRect{f.x, y0, x0 - f.x, y1 - y0}, SDL_FRect{x1, y0, f.x + f.w - x1, y1 - y0}};
        return true;
    }
    return false;
}

void Painter::fill_uncovered(const SDL_FRect& f) {
    std::array<SDL_FRect, 4> pieces;
    if (cut_around_cover(f, pieces)) {
        for (auto& piece : pieces)
            if (piece.w > 0 && piece.h > 0) fill_uncovered(piece);
        return;
    }
    fill(f);
    painted(f);
}

void Painter::fill(const SDL_FRect& f) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawBlendMode(r_, &mode);
    SDL_GetRenderDrawColor(r_, &r, &g, &b, &a);
    frame_ground_.fill(clipped(f), {r, g, b, a}, mode == SDL_BLENDMODE_NONE);
    const SDL_Rect* within = clipping_ ? &clip_ : nullptr;
    if (!software_ || mode != SDL_BLENDMODE_NONE || a != 255) {
        emit(record_.fill(f, {r, g, b, a}, mode, within));
        return;
    }
    // SDL's software fill writes past the cache, and the frame's next pictures and texts then wait for those
    // pixels: an opaque fill is copied from rows of its colour instead, the same pixels in a fraction of the time.
    // The rectangle is cut to whole pixels as that fill cuts it, then to the screen.
    int x0 = static_cast<int>(f.x), y0 = static_cast<int>(f.y);
    int x1 = x0 + std::max(static_cast<int>(f.w), 1), y1 = y0 + std::max(static_cast<int>(f.h), 1);
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, static_cast<int>(sw_)), y1 = std::min(y1, static_cast<int>(sh_));
    if (x1 <= x0 || y1 <= y0) return;
    constexpr int kRows = 16;
    int width = static_cast<int>(sw_) + 1;
    if (width != solid_w_) solids_.clear(), solid_w_ = width;
    Uint32 rgb = Uint32(r) << 16 | Uint32(g) << 8 | b;
    auto it = solids_.find(rgb);
    if (it == solids_.end()) {
        if (solids_.size() >= 8) {
            // The frame's commands may still copy from them.
            for (auto& [c, t] : solids_) record_.keep(std::move(t));
            solids_.clear();
        }
        SurfacePtr rows(SDL_CreateRGBSurfaceWithFormat(0, width, kRows, 32, SDL_PIXELFORMAT_ARGB8888));
        TexturePtr t;
        if (rows) {
            SDL_FillRect(rows.get(), nullptr, 0xFF000000u | rgb);
            t.reset(SDL_CreateTextureFromSurface(r_, rows.get()));
        }
        if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
        it = solids_.emplace(rgb, std::move(t)).first;
    }
    if (!it->second) {
        emit(record_.fill(f, {r, g, b, a}, mode, within));
        return;
    }
    // Copied from the rows' second pixel on: SDL copies rows that start aligned past the cache too.
    for (int y = y0; y < y1; y += kRows) {
        int h = std::min(kRows, y1 - y);
        SDL_Rect src{1, 0, x1 - x0, h};
        SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y), static_cast<float>(x1 - x0), static_cast<float>(h)};
        emit(record_.copy(it->second.get(), &src, width, kRows, dst, 255, SDL_BLENDMODE_NONE, within));
    }
}

std::optional<SDL_Color> Painter::ground(const SDL_FRect& f) const {
    const Cover* under = nullptr;
    for (auto& c : covers_)
        if (c.at < order_ && (!under || c.at > under->at) && f.x >= c.r.x && f.y >= c.r.y &&
            f.x + f.w <= c.r.x + c.r.w && f.y + f.h <= c.r.y + c.r.h)
            under = &c;
    if (!under) return std::nullopt;
    for (auto& [at, p] : painted_)
        if (at > under->at && p.x < f.x + f.w && f.x < p.x + p.w && p.y < f.y + f.h && f.y < p.y + p.h)
            return std::nullopt;
    return under->c;
}

SDL_FRect Painter::clipped(const SDL_FRect& d) const {
    if (!clipping_) return d;
    const SDL_Rect& c = clip_;
    float x0 = std::max(d.x, static_cast<float>(c.x)), y0 = std::max(d.y, static_cast<float>(c.y));
    float x1 = std::min(d.x + d.w, static_cast<float>(c.x + c.w));
    float y1 = std::min(d.y + d.h, static_cast<float>(c.y + c.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

void Painter::painted(const SDL_FRect& d) {
    // Only a text that may lie on a panel's middle asks what was drawn.
    if (covers_.empty()) return;
    SDL_FRect f = clipped(d);
    if (f.w > 0 && f.h > 0) painted_.emplace_back(order_, f);
}

void Painter::copy(SDL_Texture* t, const SDL_Rect* s, const SDL_FRect& d, const Thumb* pixels) {
    SDL_Rect src{0, 0, 0, 0};
    if (s) src = *s;
    else SDL_QueryTexture(t, nullptr, nullptr, &src.w, &src.h);
    // A copy pixel for pixel is left out where an opaque panel middle drawn later covers it, as a fill is:
    // the pieces put every pixel where the one copy would have.
    std::array<SDL_FRect, 4> pieces;
    if (static_cast<float>(src.w) == d.w && static_cast<float>(src.h) == d.h && cut_around_cover(d, pieces)) {
        for (auto& piece : pieces) {
            if (piece.w <= 0 || piece.h <= 0) continue;
            SDL_Rect part{src.x + static_cast<int>(piece.x - d.x), src.y + static_cast<int>(piece.y - d.y),
                          static_cast<int>(piece.w), static_cast<int>(piece.h)};
            copy(t, &part, piece, pixels);
        }
        return;
    }
    Uint8 alpha = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureAlphaMod(t, &alpha);
    SDL_GetTextureBlendMode(t, &mode);
    int tw = src.w, th = src.h;
    if (s) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    emit(record_.copy(t, s, tw, th, d, alpha, mode, clipping_ ? &clip_ : nullptr));
    painted(d);
    if (pixels) {
        Uint8 mod = 255;
        SDL_GetTextureAlphaMod(t, &mod);
        frame_ground_.copy(d, clipped(d), src, pixels, mod);
    }
}

void Painter::clip(const Box* b) {
    // Each command is issued with the clip it was recorded with.
    clipping_ = b != nullptr;
    if (b)
        clip_ = {static_cast<int>(std::floor(b->x)), static_cast<int>(std::floor(b->y)),
                 std::max(1, static_cast<int>(std::ceil(b->w))), std::max(1, static_cast<int>(std::ceil(b->h)))};
}

void Painter::emit(bool recorded) {
    if (recorded && !deferred_) issue(r_, record_.ops().back(), nullptr);
}

void Painter::show_frame() {
    int w = static_cast<int>(sw_), h = static_cast<int>(sh_);
    if (deferred_) {
        // A new scene, screen or panel changes most of the picture: it is drawn whole.
        bool whole = lost_ || root_ != shown_root_ || panels_ != shown_panels_ || shown_record_.width() != w ||
                     shown_record_.height() != h;
        repainted_ = whole ? std::vector<SDL_Rect>{{0, 0, w, h}} : damage(shown_record_, record_);
        replay(r_, record_, repainted_);
    } else {
        repainted_ = {{0, 0, w, h}};
    }
    SDL_RenderSetClipRect(r_, nullptr);
    record_.release_kept();
    std::swap(record_, shown_record_);
    shown_root_ = root_;
    shown_panels_ = panels_;
    // A target not said to keep the frame may show anything next time.
    lost_ = !keep_;
}

void Painter::fill_rect(const Box& b, Color c) {
    if (b.w <= 0 || b.h <= 0 || c.a <= 0) return;
    // An opaque fill is a plain store; blending it would give the same pixels several times slower.
    Uint8 a = channel(c.a);
    SDL_SetRenderDrawBlendMode(r_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, channel(c.r), channel(c.g), channel(c.b), a);
    SDL_FRect f{b.x, b.y, b.w, b.h};
    if (!covered(f)) fill_uncovered(f);
}

}  // namespace plat::sdl
