// The frame's ground by colour: fills and pictures in drawing order, blended where a text would lie.
#include "platform/sdl/ground.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace plat::sdl {

namespace {

// Cap on each axis alone: a 640 x 20 picture gets 64 columns and 20 rows, so a short side keeps
// one cell per pixel.
constexpr int kThumbSide = 64;

// The comparisons are strict, so rectangles that merely share an edge do not meet.
bool meets(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each byte is mixed in before the multiplication, lowest byte first, so the result depends on
// order: the same layers drawn in another order give another digest.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void add(int64_t v) {
        for (int i = 0; i < 8; ++i) h = (h ^ static_cast<unsigned char>(v >> (8 * i))) * 1099511628211ull;
    }
    // Positions count to the nearest whole pixel, so 10.2 and 10.4 digest alike.
    void add(float v) { add(static_cast<int64_t>(std::lround(v))); }
};

}  // namespace

Thumb Thumb::of(SDL_Surface* s) {
    // Atomic, so thumbs made on several threads still get different ids. Counting starts at 1,
    // which leaves 0 to a default Thumb, and a rejected surface uses up an id too.
    static std::atomic<uint64_t> made{0};
    Thumb t;
    t.id = ++made;
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return t;
    t.w = s->w, t.h = s->h;
    t.cols = std::min(s->w, kThumbSide), t.rows = std::min(s->h, kThumbSide);
    t.px.resize(static_cast<size_t>(t.cols) * static_cast<size_t>(t.rows));
    for (int j = 0; j < t.rows; ++j) {
        // The half picks the cell's middle: with 640 pixels over 64 rows, row 0 reads y = 5 and
        // row 63 reads y = 635. The pitch is in bytes, hence the byte pointer below.
        int y = static_cast<int>((j + 0.5) * s->h / t.rows);
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int i = 0; i < t.cols; ++i) t.px[static_cast<size_t>(j * t.cols + i)] = row[static_cast<int>((i + 0.5) * s->w / t.cols)];
    }
    return t;
}

SDL_Color Thumb::at(float x, float y) const {
    // Fully transparent, so an empty thumb adds nothing to a blend; this also keeps w and h from
    // being zero divisors below.
    if (px.empty()) return {0, 0, 0, 0};
    // The clamp takes in points on or past the edge: for w = 640 and 64 columns, x = 640 gives 64
    // and becomes 63.
    int i = std::clamp(static_cast<int>(x * static_cast<float>(cols) / static_cast<float>(w)), 0, cols - 1);
    int j = std::clamp(static_cast<int>(y * static_cast<float>(rows) / static_cast<float>(h)), 0, rows - 1);
    Uint32 v = px[static_cast<size_t>(j * cols + i)];
    return {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), static_cast<Uint8>(v >> 24)};
}

void Ground::fill(const SDL_FRect& shown, SDL_Color c, bool store) {
    // A stored fill is kept even at alpha 0, since it replaces what lies below; a blended one at
    // alpha 0 changes nothing.
    if (shown.w <= 0 || shown.h <= 0 || (!store && c.a == 0)) return;
    Layer& l = layers_.emplace_back();
    l.shown = shown;
    l.c = c;
    l.store = store;
}

void Ground::copy(const SDL_FRect& dst, const SDL_FRect& shown, const SDL_Rect& src, const Thumb* pixels,
                  Uint8 alpha) {
    if (!pixels || pixels->px.empty() || shown.w <= 0 || shown.h <= 0 || dst.w <= 0 || dst.h <= 0 || alpha == 0)
        return;
    Layer& l = layers_.emplace_back();
    l.shown = shown;
    l.dst = dst;
    l.src = src;
    // Only the pointer is kept, so the thumb must stay alive and in place until clear() drops the
    // layer.
    l.pixels = pixels;
    // For a picture only the alpha of c has a use; its colour comes from the thumb.
    l.c.a = alpha;
}

bool Ground::at(const std::vector<size_t>& from, float x, float y, SDL_Color& out) const {
    // From the top layer down: each adds its colour by what still shows through it.
    double r = 0, g = 0, b = 0, through = 1;
    // Below 1/512 the layers further down could add less than half a step of 255, so the walk
    // stops there.
    for (size_t k = from.size(); k-- > 0 && through > 1.0 / 512;) {
        const Layer& l = layers_[from[k]];
        if (x < l.shown.x || y < l.shown.y || x >= l.shown.x + l.shown.w || y >= l.shown.y + l.shown.h) continue;
        SDL_Color c = l.c;
        // A stored layer counts as opaque whatever its alpha says.
        double a = l.store ? 1 : c.a / 255.0;
        if (l.pixels) {
            // Maps the point back into the source: with dst.x = 100, dst.w = 200, src.x = 0 and
            // src.w = 400, x = 150 reads source column 100.
            float sx = static_cast<float>(l.src.x) + (x - l.dst.x) * static_cast<float>(l.src.w) / l.dst.w;
            float sy = static_cast<float>(l.src.y) + (y - l.dst.y) * static_cast<float>(l.src.h) / l.dst.h;
            c = l.pixels->at(sx, sy);
            a *= c.a / 255.0;
        }
        // Black at alpha 128 over a stored white: the black leaves through at about 0.498, and the
        // white then adds about 127.
        r += through * a * c.r, g += through * a * c.g, b += through * a * c.b;
        through *= 1 - a;
    }
    // Where little was drawn yet (a shadow where a panel will lie), the point tells nothing of the ground.
    if (through > 0.5) return false;
    // Dividing by the covered share makes up for what is still open: a lone layer of value 200 at
    // alpha 153 sums to 120, and 120 / 0.6 is 200 again. The check above keeps the divisor at 0.5
    // or more.
    auto byte = [&](double v) { return static_cast<Uint8>(std::lround(std::clamp(v / (1 - through), 0.0, 255.0))); };
    out = {byte(r), byte(g), byte(b), 255};
    return true;
}

uint64_t Ground::digest(const SDL_FRect& r) const {
    Digest d;
    for (auto& l : layers_) {
        if (!meets(l.shown, r)) continue;
        // Only the part inside r is digested, as an offset from r's corner, so a layer that grows
        // or shrinks outside r leaves the digest alone.
        float x0 = std::max(l.shown.x, r.x), y0 = std::max(l.shown.y, r.y);
        d.add(x0 - r.x), d.add(y0 - r.y);
        d.add(std::min(l.shown.x + l.shown.w, r.x + r.w) - x0), d.add(std::min(l.shown.y + l.shown.h, r.y + r.h) - y0);
        d.add(static_cast<int64_t>(l.c.r) << 24 | l.c.g << 16 | l.c.b << 8 | l.c.a);
        d.add(static_cast<int64_t>(l.store));
        if (!l.pixels) continue;
        d.add(static_cast<int64_t>(l.pixels->id));
        // The same visible part can show another piece of the picture, so its full placement and
        // source count as well.
        d.add(l.dst.x - r.x), d.add(l.dst.y - r.y), d.add(l.dst.w), d.add(l.dst.h);
        d.add(static_cast<int64_t>(l.src.x) << 32 | l.src.y), d.add(static_cast<int64_t>(l.src.w) << 32 | l.src.h);
    }
    return d.h;
}

void Ground::under(const std::vector<SDL_FRect>& rects, const std::vector<SDL_FRect>& hidden,
                   std::vector<SDL_Color>& out) const {
    out.clear();
    if (rects.empty()) return;
    float x0 = rects[0].x, y0 = rects[0].y, x1 = x0 + rects[0].w, y1 = y0 + rects[0].h;
    for (auto& q : rects)
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x + q.w), y1 = std::max(y1, q.y + q.h);
    SDL_FRect all{x0, y0, x1 - x0, y1 - y0};
    // Only what reaches the texts counts, and nothing below a layer that stores over all of them.
    std::vector<size_t> from;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const Layer& l = layers_[i];
        if (!meets(l.shown, all)) continue;
        // The layer must cover the box around all the texts, not just one of them. The list is
        // emptied before the push, so the covering layer itself becomes the lowest.
        if (l.store && l.shown.x <= x0 && l.shown.y <= y0 && l.shown.x + l.shown.w >= x1 && l.shown.y + l.shown.h >= y1)
            from.clear();
        from.push_back(i);
    }
    // Points about half an em apart along each line, on three heights through its letters' bodies; a long
    // text is sampled more thinly.
    size_t stride = rects.size() / 24 + 1;
    for (size_t k = 0; k < rects.size(); k += stride) {
        const SDL_FRect& q = rects[k];
        int cols = std::clamp(static_cast<int>(std::lround(2 * q.w / std::max(q.h, 1.f))), 2, 16);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < cols; ++i) {
                float x = q.x + (static_cast<float>(i) + 0.5f) * q.w / static_cast<float>(cols);
                float y = q.y + (0.3f + 0.2f * static_cast<float>(j)) * q.h;
                SDL_Color c;
                // Hidden points are dropped before the costlier blend. If none is left, out stays
                // empty, which legible_ink answers with the wanted colour.
                if (std::none_of(hidden.begin(), hidden.end(), [&](const SDL_FRect& h) {
                        return x >= h.x && y >= h.y && x < h.x + h.w && y < h.y + h.h;
                    }) && at(from, x, y, c))
                    out.push_back(c);
            }
    }
}

}  // namespace plat::sdl
