/*
 * Records a frame as fills and copies grouped by thing, compares two such records and repaints
 * only where they differ. FrameRecord cuts each command to the target and folds it into its
 * thing's digest and bounds; damage pairs the things of two records and passes the changed places
 * to merge_rects, whose rectangles replay then draws within. A record must be cleared to the
 * target's size before commands are added. Commands hold bare texture pointers, so the textures
 * must live until the replay is done.
 */
#include "platform/sdl/kept_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace plat::sdl {

namespace {

uint64_t mix(uint64_t h, const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}
// Hashes the object's raw bytes, so it suits only types without padding; a texture counts by its
// address, not its pixels.
template <class T> uint64_t mix(uint64_t h, const T& v) { return mix(h, &v, sizeof v); }

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// An empty rectangle adds nothing, so bounds can be gathered from a zeroed rectangle without being
// pulled towards the origin.
SDL_Rect join(const SDL_Rect& a, const SDL_Rect& b) {
    if (empty(a)) return b;
    if (empty(b)) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Shared edges and corners count: {0,0,10,10} and {10,0,5,5} touch without sharing a pixel.
bool touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

bool holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

long long area_of(const SDL_Rect& r) { return empty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

}  // namespace

void FrameRecord::clear(int w, int h) {
    w_ = w;
    h_ = h;
    things_.clear();
    ops_.clear();
    extra_.clear();
}

void FrameRecord::begin(uint64_t id, uint64_t state, bool backdrop) {
    Thing& t = things_.emplace_back();
    t.id = id;
    t.backdrop = backdrop;
    t.digest = mix(1469598103934665603ull, state);
    t.first = static_cast<int>(ops_.size());
}

void FrameRecord::mark(uint64_t v) {
    if (things_.empty()) begin(0, 0);
    things_.back().digest = mix(things_.back().digest, v);
}

bool FrameRecord::add(const DrawOp& in) {
    DrawOp op = in;
    // A pixel's margin holds what the renderer's rounding of a fractional rectangle may touch.
    int x0 = static_cast<int>(std::floor(op.dst.x)) - 1, y0 = static_cast<int>(std::floor(op.dst.y)) - 1;
    // With x 10.4 and width 5.2 the area runs from 10 - 1 = 9 to 16 + 1 = 17, so it is 8 pixels
    // wide before any cut.
    int x1 = static_cast<int>(std::ceil(op.dst.x + op.dst.w)) + 1;
    int y1 = static_cast<int>(std::ceil(op.dst.y + op.dst.h)) + 1;
    op.area = meet({x0, y0, x1 - x0, y1 - y0}, {0, 0, w_, h_});
    if (op.clipped) op.area = meet(op.area, op.clip);
    if (empty(op.area)) return false;
    if (things_.empty()) begin(0, 0);
    Thing& t = things_.back();
    ops_.push_back(op);
    ++t.count;
    // A backdrop keeps its starting digest and an empty area, so damage sees no change in it, yet
    // its commands are recorded and replayed.
    if (t.backdrop) return true;
    uint64_t h = t.digest;
    h = mix(h, op.tex), h = mix(h, op.whole), h = mix(h, op.dst), h = mix(h, op.color), h = mix(h, op.blend);
    // The source counts only when it is used. The area is not mixed in: it follows from dst, the
    // clip and the target size, which damage compares.
    if (!op.whole) h = mix(h, op.src);
    h = mix(h, op.clipped);
    if (op.clipped) h = mix(h, op.clip);
    t.digest = h;
    t.area = join(t.area, op.area);
    return true;
}

bool FrameRecord::fill(const SDL_FRect& f, SDL_Color c, SDL_BlendMode mode, const SDL_Rect* clip) {
    DrawOp op;
    op.dst = f;
    op.color = c;
    op.blend = mode;
    if (clip) op.clipped = true, op.clip = *clip;
    return add(op);
}

bool FrameRecord::copy(SDL_Texture* t, const SDL_Rect* src, int tex_w, int tex_h, const SDL_FRect& dst, Uint8 alpha,
                       SDL_BlendMode mode, const SDL_Rect* clip) {
    DrawOp op;
    op.tex = t;
    op.whole = src == nullptr;
    if (src) op.src = *src;
    op.dst = dst;
    op.color = {255, 255, 255, alpha};
    op.blend = mode;
    if (clip) op.clipped = true, op.clip = *clip;
    int sw = src ? src->w : tex_w, sh = src ? src->h : tex_h;
    // A fraction is enough: a source 64 pixels wide drawn 64.5 wide is scaled.
    op.scaled = static_cast<float>(sw) != dst.w || static_cast<float>(sh) != dst.h;
    return add(op);
}

std::vector<SDL_Rect> merge_rects(std::vector<SDL_Rect> rects, int w, int h, size_t most) {
    SDL_Rect screen{0, 0, w, h};
    for (auto& r : rects) r = meet(r, screen);
    std::erase_if(rects, [](const SDL_Rect& r) { return empty(r); });
    // The pair search below needs two rectangles; with a limit of 0 it would run with one left and
    // erase past the end.
    most = std::max<size_t>(most, 1);
    for (;;) {
        // Rectangles that overlap or touch become one, until none do: a command is then drawn once per pixel.
        bool joined = true;
        while (joined) {
            joined = false;
            for (size_t i = 0; i < rects.size() && !joined; ++i)
                for (size_t j = i + 1; j < rects.size(); ++j)
                    if (touch(rects[i], rects[j])) {
                        // j lies after i, so the erase leaves i in place. The scan restarts
                        // because the grown rectangle may reach ones already passed.
                        rects[i] = join(rects[i], rects[j]);
                        rects.erase(rects.begin() + static_cast<long>(j));
                        joined = true;
                        break;
                    }
        }
        if (rects.size() <= most) break;
        // Too many: the pair whose joining adds the fewest pixels becomes one.
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // No two rectangles touch here, so the waste is never negative and -1 can mean no
                // pair yet. Two 10x10 squares in a row, 10 pixels apart, waste 300 - 100 - 100 =
                // 100.
                long long waste = area_of(join(rects[i], rects[j])) - area_of(rects[i]) - area_of(rects[j]);
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        rects[bi] = join(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<long>(bj));
    }
    // Past two thirds of the target, one rectangle costs no more to draw and less to track.
    long long sum = 0;
    for (auto& r : rects) sum += area_of(r);
    // On a 100x100 target, 6700 pixels give 20100 > 20000 and so the whole target; 6600 do not.
    if (!rects.empty() && sum * 3 > area_of(screen) * 2) return {screen};
    return rects;
}

std::vector<SDL_Rect> damage(const FrameRecord& before, const FrameRecord& after, size_t most) {
    std::vector<SDL_Rect> rects = after.extra();
    if (before.width() != after.width() || before.height() != after.height())
        return {SDL_Rect{0, 0, after.width(), after.height()}};
    // Things by id and by how often the id came before in the same frame.
    std::unordered_map<uint64_t, std::vector<int>> old;
    for (int i = 0; i < static_cast<int>(before.things().size()); ++i) old[before.things()[i].id].push_back(i);
    std::vector<bool> matched(before.things().size(), false);
    std::unordered_map<uint64_t, size_t> seen;
    int last = -1;
    for (auto& t : after.things()) {
        // Repeats of an id pair up in order: if id 7 stood at 2 and 5 before, the second 7 is
        // compared with 5 and a third counts as new.
        size_t nth = seen[t.id]++;
        auto it = old.find(t.id);
        if (it == old.end() || nth >= it->second.size()) {
            rects.push_back(t.area);
            continue;
        }
        int i = it->second[nth];
        matched[static_cast<size_t>(i)] = true;
        const auto& was = before.things()[static_cast<size_t>(i)];
        // A thing now drawn before one it was drawn after may now lie under it.
        bool reordered = i < last;
        // Holds the furthest old place met. When A, B becomes B, A, B sets it to 1 and A, at 0, is
        // repainted; B need not be, as A's area holds any overlap.
        last = std::max(last, i);
        if (reordered || was.digest != t.digest || std::memcmp(&was.area, &t.area, sizeof t.area) != 0) {
            rects.push_back(was.area);
            rects.push_back(t.area);
        }
    }
    for (size_t i = 0; i < matched.size(); ++i)
        if (!matched[i]) rects.push_back(before.things()[i].area);
    int w = after.width(), h = after.height();
    rects = merge_rects(std::move(rects), w, h, most);
    // A stretched copy a rectangle cuts makes the rectangle hold it whole, and the set is merged again.
    for (bool grew = true; grew;) {
        // Growing for one copy may make a rectangle cut another, so passes repeat until none
        // grows. They end because rectangles only grow and every area lies within the target.
        grew = false;
        for (auto& op : after.ops()) {
            if (!op.scaled) continue;
            for (auto& r : rects)
                if (!empty(meet(r, op.area)) && !holds(r, op.area)) {
                    r = join(r, op.area);
                    grew = true;
                }
        }
        if (grew) rects = merge_rects(std::move(rects), w, h, most);
    }
    return rects;
}

void issue(SDL_Renderer* r, const DrawOp& op, const SDL_Rect* within) {
    SDL_Rect c{};
    bool clip = op.clipped || within;
    if (op.clipped && within) c = meet(op.clip, *within);
    else if (op.clipped) c = op.clip;
    else if (within) c = *within;
    if (clip && empty(c)) return;
    SDL_RenderSetClipRect(r, clip ? &c : nullptr);
    if (!op.tex) {
        SDL_SetRenderDrawBlendMode(r, op.blend);
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRectF(r, &op.dst);
        return;
    }
    SDL_SetTextureBlendMode(op.tex, op.blend);
    SDL_SetTextureAlphaMod(op.tex, op.color.a);
    SDL_RenderCopyF(r, op.tex, op.whole ? nullptr : &op.src, &op.dst);
}

// Commands form the outer loop, which keeps the drawing order in each rectangle. The rectangles
// must not overlap, or a translucent command would be blended twice where they do.
void replay(SDL_Renderer* r, const FrameRecord& frame, const std::vector<SDL_Rect>& rects) {
    for (auto& op : frame.ops())
        for (auto& rect : rects)
            if (!empty(meet(op.area, rect))) issue(r, op, &rect);
    SDL_RenderSetClipRect(r, nullptr);
}

double covered_share(const std::vector<SDL_Rect>& rects, int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    long long sum = 0;
    for (auto& r : rects) sum += area_of(meet(r, {0, 0, w, h}));
    return static_cast<double>(sum) / (static_cast<double>(w) * h);
}

}  // namespace plat::sdl
