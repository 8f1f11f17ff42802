#include "platform/sdl/painter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/sdl/pictures.h"

namespace plat::sdl {

namespace {

constexpr Color rgb(unsigned hex, float a = 1) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.f, static_cast<float>((hex >> 8) & 0xFF) / 255.f,
            static_cast<float>(hex & 0xFF) / 255.f, a};
}

constexpr Color kBackground = rgb(0xF3F6FA);
constexpr Color kText = rgb(0x1F2630);
constexpr Color kOutline = rgb(0x9AA8B8);
constexpr Color kAccent = rgb(0x2F6FDE);
constexpr Color kDark = rgb(0x333B46);
constexpr Color kTrack = rgb(0xE3E8EF);
constexpr Color kWhite = rgb(0xFFFFFF);
constexpr Color kPlaceholder = rgb(0xE9EDF2);

// Channels stay unclamped in the model; only what reaches the screen is held to 0..1.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color with_alpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

Color darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Uint32 rgb_of(Color c) { return Uint32(channel(c.r)) << 16 | Uint32(channel(c.g)) << 8 | channel(c.b); }

// A copy of a white drawing multiplied by a colour, in the renderer's own pixel format.
SurfacePtr multiplied(SDL_Surface* white, Uint32 rgb) {
    SurfacePtr out(SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!out || rgb == 0xFFFFFF) return out;
    Uint32 mr = rgb >> 16, mg = (rgb >> 8) & 0xFF, mb = rgb & 0xFF;
    SDL_LockSurface(out.get());
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            Uint32 p = row[x];
            Uint32 r = ((p >> 16) & 0xFF) * mr / 255, g = ((p >> 8) & 0xFF) * mg / 255, b = (p & 0xFF) * mb / 255;
            row[x] = (p & 0xFF000000u) | r << 16 | g << 8 | b;
        }
    }
    SDL_UnlockSurface(out.get());
    return out;
}

// Whether the part of a drawing inside `border` on every side is a single colour, and which.
bool uniform_middle(SDL_Surface* s, int border, SDL_Color& out) {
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
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->h < 16) return false;
    auto row_at = [&](int y) { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch); };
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
    if (2 * (x1 - x0) * (y1 - y0) >= s->w * s->h) {
        top = y0, bottom = y1, left = x0, right = x1;
        out = {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), static_cast<Uint8>(v >> 24)};
        return true;
    }
    left = 0, right = s->w;
    int best_top = 0, best_len = 0, run_top = 0, run_len = 0;
    Uint32 best_v = 0, run_v = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        bool same = std::all_of(row, row + s->w, [&](Uint32 p) { return p == row[0]; });
        if (!same || (run_len > 0 && row[0] != run_v)) run_len = 0;
        if (!same) continue;
        if (run_len == 0) run_top = y, run_v = row[0];
        if (++run_len > best_len) best_top = run_top, best_len = run_len, best_v = run_v;
    }
    if (best_len * 2 < s->h) return false;
    top = best_top;
    bottom = best_top + best_len;
    out = {static_cast<Uint8>(best_v >> 16), static_cast<Uint8>(best_v >> 8), static_cast<Uint8>(best_v),
           static_cast<Uint8>(best_v >> 24)};
    return true;
}

enum Glyph { kCheck, kChevron, kCross, kExternal };

const char* glyph_path(int which) {
    switch (which) {
        case kCheck: return R"(<path d="M24 66 L52 94 L104 36")";
        case kChevron: return R"(<path d="M28 46 L64 84 L100 46")";
        case kCross: return R"(<path d="M34 34 L94 94 M94 34 L34 94")";
        default: return R"(<path d="M58 26 H26 V102 H102 V70 M74 26 H102 V54 M102 26 L58 70")";
    }
}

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

}  // namespace

namespace {

struct Digest {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T> void add(const T& v) { bytes(&v, sizeof v); }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(const Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
};

void digest(Digest& d, const Node& n) {
    d.add(n.kind);
    d.add(n.active);
    if (!n.active) return;  // nothing below a hidden object is drawn
    d.add(n.pos.x), d.add(n.pos.y), d.add(n.w), d.add(n.h), d.add(n.scale.x), d.add(n.scale.y);
    d.add(n.color);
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
    d.add(rt.root());
    if (rt.root()) digest(d, *rt.root());
    auto banner = p.ads.banner();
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

Painter::Painter(SDL_Renderer* renderer, FontLibrary& fonts, DebugLog& log) : r_(renderer), fonts_(fonts), log_(log) {
    SDL_RendererInfo info;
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
    unit_ = rt.layout() ? rt.layout()->scale : sh_ / 1080.f;
    root_ = rt.root();
    shown_.clear();
    overflow_.clear();
    covers_.clear();
    painted_.clear();
    clip(nullptr);
    order_ = 0;
    if (root_) {
        measure_scrolling_labels(*root_);
        find_covers(*root_);
    }
    // The backdrop, where no opaque panel middle will lie.
    order_ = 0;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, channel(kBackground.r), channel(kBackground.g), channel(kBackground.b), 255);
    fill_uncovered({0, 0, sw_, sh_});
    painted_.clear();
    if (root_) {
        draw_tree(*root_);
        // Open lists cover everything of the scene, as a pop-up does.
        root_->walk([&](const Node& n) {
            if (n.kind == Kind::Dropdown && static_cast<const Dropdown&>(n).open && n.visible())
                draw_open_list(static_cast<const Dropdown&>(n));
        });
    }
    // What is drawn after the scene lies over every panel.
    order_ = std::numeric_limits<int>::max();
    auto& p = rt.platform;
    if (auto b = p.ads.banner(); b && b->shown) draw_banner();
    if (auto w = p.web_view(); w && w->visible) draw_web_view(*w);
    if (auto f = p.ads.full_screen(); f && f->state == FullScreenAd::State::Shown) draw_full_screen_ad();
    clip(nullptr);

    // Texts and pictures of objects that are gone (another scene) are let go after a few seconds.
    if (frame_ % 120 == 0) {
        std::erase_if(texts_, [&](auto& kv) { return kv.second.used + 240 < frame_; });
        std::erase_if(pictures_, [&](auto& kv) { return kv.second.used + 240 < frame_; });
        std::erase_if(rasters_, [&](auto& kv) { return kv.second.used + 240 < frame_; });
    }
    rt_ = nullptr;
    ui_ = nullptr;
    drawn_ = nullptr;
}

void Painter::record(const Node& n, DrawnItem::Part part, const Box& b) {
    if (!drawn_) return;
    DrawnItem& d = drawn_->emplace_back();
    d.node = &n;
    d.part = part;
    d.box = b;
}

void Painter::record_text(const Node& n, const TextEntry& e, const Box& box, float x, float y, bool clipped) {
    if (!drawn_ || e.tiles.empty()) return;
    DrawnItem d;
    d.node = &n;
    d.part = DrawnItem::Part::Text;
    d.box = box;
    d.block = {x, y, static_cast<float>(e.w), static_cast<float>(e.h)};
    // Each line's glyphs take about one em in the middle of its line height.
    float lead = static_cast<float>(std::max(0, e.line_skip - e.set_px)) / 2;
    d.ink = {x + static_cast<float>(e.ink_x), y + lead, static_cast<float>(e.ink_w),
             std::max(0.f, static_cast<float>(e.h) - 2 * lead)};
    d.px = e.set_px;
    d.asked_px = e.px;
    d.clipped = clipped;
    d.lines = e.lines;
    d.visual = e.visual;
    drawn_->push_back(std::move(d));
}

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
    if (!software_ || mode != SDL_BLENDMODE_NONE || a != 255) {
        SDL_RenderFillRectF(r_, &f);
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
        if (solids_.size() >= 8) solids_.clear();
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
        SDL_RenderFillRectF(r_, &f);
        return;
    }
    // Copied from the rows' second pixel on: SDL copies rows that start aligned past the cache too.
    for (int y = y0; y < y1; y += kRows) {
        int h = std::min(kRows, y1 - y);
        SDL_Rect src{1, 0, x1 - x0, h};
        SDL_Rect dst{x0, y, x1 - x0, h};
        SDL_RenderCopy(r_, it->second.get(), &src, &dst);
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
    if (!SDL_RenderIsClipEnabled(r_)) return d;
    SDL_Rect c;
    SDL_RenderGetClipRect(r_, &c);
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

void Painter::copy(SDL_Texture* t, const SDL_Rect* s, const SDL_FRect& d) {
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
            copy(t, &part, piece);
        }
        return;
    }
    SDL_RenderCopyF(r_, t, s, &d);
    painted(d);
}

void Painter::draw_tree(const Node& n) {
    if (!n.active) return;
    ++order_;
    drawing_ = &n;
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

// ---- text ----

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

const Painter::TextEntry* Painter::text(const void* owner, int slot, const std::string& s, const TextStyle& st,
                                        Color c, float fit_h) {
    TextEntry& e = texts_[TextKey{owner, slot}];
    e.used = frame_;
    Uint32 rgb = rgb_of(c);
    if (e.valid && e.text == s && e.lang == st.lang && e.bold == st.bold && e.px == st.px && e.box_w == st.box_w &&
        e.align == st.align && e.rgb == rgb)
        return &e;
    e.valid = true;
    e.text = s;
    e.lang = st.lang;
    e.bold = st.bold;
    e.px = st.px;
    e.box_w = st.box_w;
    e.align = st.align;
    e.rgb = rgb;
    e.tiles.clear();
    e.opaque.clear();
    e.w = e.h = e.ink_x = e.ink_w = e.set_px = e.line_skip = 0;
    e.lines.clear();
    e.visual.clear();
    if (s.empty() || st.px <= 0) return &e;
    ++texts_rendered_;
    TextLayout lay = layout_text(fonts_, s, st);
    // A text longer or wider than its box (a long translation, a long word, a tall script) is set smaller
    // rather than run over its neighbours; the label keeps the size the lesson gave it.
    auto too_big = [&] { return lay.height > fit_h || (st.box_w > 0 && lay.width > st.box_w); };
    if (fit_h > 0 && too_big()) {
        // The sizes tried, in steps of a tenth down to 40 %: each step shrinks by at least a pixel and they
        // stop at 1 px, so fitting ends even in a box too small for any text. The largest that fits wins.
        std::vector<int> sizes{st.px};
        while (sizes.back() > 1 && sizes.back() * 10 > st.px * 4) sizes.push_back(std::max(1, sizes.back() * 9 / 10));
        auto fits_at = [&](size_t i) {
            TextStyle smaller = st;
            smaller.px = sizes[i];
            lay = layout_text(fonts_, s, smaller);
            return !too_big();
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
    std::string err;
    SurfacePtr surf = render_text(fonts_, lay, {channel(c.r), channel(c.g), channel(c.b), 255}, e.ink_x, err);
    if (!err.empty()) note(err);
    if (!surf) return &e;
    e.ink_w = surf->w;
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
    return &e;
}

const Painter::TextEntry* Painter::label_entry(const Label& l) {
    Box b = box_of(l, sh_);
    bool rtl = rt_->platform.text_language == "ar";
    return text(&l, 0, rtl ? numbers_apart(l.text()) : l.text(),
                style(l.font_size(), l.scale.x, l.align, l.bold, b.w), l.color, l.scroll_by.empty() ? b.h : 0);
}

void Painter::blit_text(const TextEntry& e, float x, float y, float alpha) {
    if (alpha <= 0) return;
    x = std::round(x) + static_cast<float>(e.ink_x);
    y = std::round(y);
    for (size_t i = 0; i < e.tiles.size(); ++i) {
        SDL_Texture* tex = e.tiles[i].first.get();
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        float top = y + static_cast<float>(e.tiles[i].second);
        if (top > sh_ || top + static_cast<float>(h) < 0) continue;
        SDL_FRect d{x, top, static_cast<float>(w), static_cast<float>(h)};
        if (covered(d)) continue;
        // A text on a panel's one colour is copied already blended onto it: the same pixels, without the
        // dearest part of drawing a long text, blending each pixel with the one below.
        SDL_FRect shown = clipped(d);
        if (channel(alpha) == 255 && shown.w > 0 && shown.h > 0)
            if (auto on = ground(shown))
                if (SDL_Texture* o = opaque_tile(e, i, *on)) tex = o;
        fade(tex, alpha);
        copy(tex, nullptr, d);
    }
}

SDL_Texture* Painter::opaque_tile(const TextEntry& e, size_t i, SDL_Color on) {
    if (!targets_) return nullptr;
    Uint32 rgb = Uint32(on.r) << 16 | Uint32(on.g) << 8 | on.b;
    if (e.opaque_on != rgb || e.opaque.size() != e.tiles.size()) {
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

void Painter::text_in(const TextEntry& e, const Box& b, float alpha, Align a) {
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
    if (drawing_) record_text(*drawing_, e, b, x, y);
    blit_text(e, x, y, alpha);
}

// ---- pictures and shapes ----

void Painter::fade(SDL_Texture* t, float alpha) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, channel(alpha));
}

SDL_Texture* Painter::tinted(SDL_Surface* white, Color c, TexturePtr& slot, int border, Middle* middle,
                             SurfacePtr* keep) {
    SurfacePtr s = multiplied(white, rgb_of(c));
    if (s && middle && border > 0) middle->uniform = uniform_middle(s.get(), border, middle->c);
    if (s && middle && border < 0)
        middle->uniform = uniform_block(s.get(), middle->top, middle->bottom, middle->left, middle->right, middle->c);
    if (s) slot.reset(SDL_CreateTextureFromSurface(r_, s.get()));
    if (s && keep) *keep = std::move(s);
    if (!slot) {
        note(std::string("texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(slot.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.get(), SDL_ScaleModeLinear);
    return slot.get();
}

void Painter::clip(const Box* b) {
    if (!b) {
        SDL_RenderSetClipRect(r_, nullptr);
        return;
    }
    SDL_Rect c{static_cast<int>(std::floor(b->x)), static_cast<int>(std::floor(b->y)),
               std::max(1, static_cast<int>(std::ceil(b->w))), std::max(1, static_cast<int>(std::ceil(b->h)))};
    SDL_RenderSetClipRect(r_, &c);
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

SDL_Surface* Painter::raster(std::string_view sprite, int w, int h) {
    if (auto it = rasters_.find(PicRef{sprite, w, h, 0}); it != rasters_.end()) {
        it->second.used = frame_;
        return it->second.surface.get();
    }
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
        src = svg_.emplace(std::string(sprite), std::move(text)).first;
    }
    Raster r;
    r.used = frame_;
    if (src->second) {
        std::string err;
        r.surface = rasterize_svg(*src->second, w, h, err);
        if (r.surface) ++pictures_rasterised_;
        else log_.asset_fault("picture " + std::string(sprite) + ": the picture is damaged: " + err);
    }
    // A picture that failed keeps its empty entry, so it is not tried again every frame.
    return rasters_.emplace(PicKey{std::string(sprite), w, h, 0}, std::move(r)).first->second.surface.get();
}

SDL_Texture* Painter::picture(std::string_view sprite, int w, int h, Color c) {
    return picture_entry(sprite, w, h, c, 0).tex.get();
}

Painter::PicEntry& Painter::picture_entry(std::string_view sprite, int w, int h, Color c, int border) {
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    Uint32 rgb = rgb_of(c);
    if (auto it = pictures_.find(PicRef{sprite, w, h, rgb}); it != pictures_.end()) {
        it->second.used = frame_;
        return it->second;
    }
    PicEntry entry;
    entry.used = frame_;
    if (SDL_Surface* white = raster(sprite, w, h))
        tinted(white, c, entry.tex, border, &entry.middle, border > 0 ? &entry.slices.pixels : nullptr);
    return pictures_.emplace(PicKey{std::string(sprite), w, h, rgb}, std::move(entry)).first->second;
}

SDL_Texture* Painter::edge(Slices& slices, int side, const SDL_Rect& s, const SDL_FRect& f) {
    SDL_Surface* px = slices.pixels.get();
    // Slices are numbered column * 3 + row: the top (3) and bottom (5) edges stretch across, the sides down.
    bool along_x = side == 3 || side == 5;
    int len = static_cast<int>(along_x ? f.w : f.h);
    if (!px || px->format->format != SDL_PIXELFORMAT_ARGB8888 || (along_x ? f.h != static_cast<float>(s.h)
                                                                            : f.w != static_cast<float>(s.w)))
        return nullptr;
    auto key = std::make_pair(side, len);
    if (auto it = slices.edges.find(key); it != slices.edges.end()) return it->second.get();
    // Boxes of many sizes would keep strips without end; the few in use are made again at once.
    if (slices.edges.size() >= 32) slices.edges.clear();
    auto at = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px->pixels) + y * px->pitch)[x];
    };
    bool flat = true;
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
                   const Middle& middle, Slices& slices) {
    dst_border = std::min({dst_border, d.w / 2, d.h / 2});
    const int sx[4] = {0, src_border, tex_size - src_border, tex_size};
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
                Uint8 mod = 255;
                SDL_GetTextureAlphaMod(t, &mod);
                SDL_SetTextureAlphaMod(strip, mod);
                copy(strip, nullptr, f);
            } else {
                copy(t, &s, f);
            }
        }
}

void Painter::fill_uniform(SDL_Texture* t, const Middle& m, const SDL_FRect& f) {
    Uint8 mod = 255;
    SDL_GetTextureAlphaMod(t, &mod);
    int a = m.c.a * mod / 255;
    if (a == 0 || covered(f)) return;
    SDL_SetRenderDrawBlendMode(r_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, m.c.r, m.c.g, m.c.b, static_cast<Uint8>(a));
    fill_uncovered(f);
}

void Painter::draw_picture(const std::string& sprite, const Box& b, Color c) {
    if (b.w < 0.5f || b.h < 0.5f || c.a <= 0) return;
    if (float border = frame_border(sprite); border > 0) {
        // Frames are drawn at the screen's scale and stretched between their corners.
        int size = std::max(8, static_cast<int>(std::lround(kPictureUnits * unit_)));
        int src_border = std::max(1, static_cast<int>(std::lround(border * unit_)));
        PicEntry& e = picture_entry(sprite, size, size, c, src_border);
        if (!e.tex) return;
        fade(e.tex.get(), c.a);
        nine(e.tex.get(), size, src_border, b, static_cast<float>(src_border), e.middle, e.slices);
        return;
    }
    int w = static_cast<int>(std::lround(b.w)), h = static_cast<int>(std::lround(b.h));
    const PicEntry& e = picture_entry(sprite, w, h, c, -1);
    SDL_Texture* t = e.tex.get();
    if (!t) return;
    fade(t, c.a);
    SDL_FRect d{std::round(b.x), std::round(b.y), static_cast<float>(w), static_cast<float>(h)};
    const Middle& m = e.middle;
    if (!m.uniform || w > 4096 || h > 4096) {
        if (!covered(d)) copy(t, nullptr, d);
        return;
    }
    // A large flat picture (an area behind devices) is copied only where it is not one colour.
    auto strip = [&](int y0, int y1) {
        if (y1 <= y0) return;
        SDL_Rect s{0, y0, w, y1 - y0};
        SDL_FRect f{d.x, d.y + static_cast<float>(y0), d.w, static_cast<float>(y1 - y0)};
        if (!covered(f)) copy(t, &s, f);
    };
    strip(0, m.top);
    auto side = [&](int x0, int x1) {
        if (x1 <= x0) return;
        SDL_Rect s{x0, m.top, x1 - x0, m.bottom - m.top};
        SDL_FRect f{d.x + static_cast<float>(x0), d.y + static_cast<float>(m.top), static_cast<float>(x1 - x0),
                    static_cast<float>(m.bottom - m.top)};
        if (!covered(f)) copy(t, &s, f);
    };
    side(0, m.left);
    fill_uniform(t, m, {d.x + static_cast<float>(m.left), d.y + static_cast<float>(m.top),
                        static_cast<float>(m.right - m.left), static_cast<float>(m.bottom - m.top)});
    side(m.right, w);
    strip(m.bottom, h);
}

Painter::Shape& Painter::shape(int radius, int stroke, Color c) {
    auto key = std::make_tuple(radius, stroke, rgb_of(c));
    if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
    Shape sh;
    sh.border = std::max(radius, stroke) + 2;
    sh.size = 2 * sh.border + 2;
    std::string s = std::to_string(sh.size);
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 )" << s << ' ' << s << R"(">)";
    if (stroke == 0) {
        svg << R"(<rect x="0" y="0" width=")" << s << R"(" height=")" << s << R"(" rx=")" << radius << R"(" ry=")"
            << radius << R"(" fill="#ffffff"/>)";
    } else {
        float half = static_cast<float>(stroke) / 2, side = static_cast<float>(sh.size - stroke);
        float rx = std::max(0.f, static_cast<float>(radius) - half);
        svg << "<rect x=\"" << half << "\" y=\"" << half << "\" width=\"" << side << "\" height=\"" << side
            << "\" rx=\"" << rx << "\" ry=\"" << rx << "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"" << stroke
            << "\"/>";
    }
    svg << "</svg>";
    std::string err;
    SurfacePtr surf = rasterize_svg(svg.str(), sh.size, sh.size, err);
    if (surf) tinted(surf.get(), c, sh.tex, sh.border, &sh.middle, &sh.slices.pixels);
    else note("shape: " + err);
    return shapes_.emplace(key, std::move(sh)).first->second;
}

void Painter::fill_round(const Box& b, float radius, Color c) {
    if (b.w <= 0 || b.h <= 0 || c.a <= 0) return;
    int r = std::min(static_cast<int>(std::lround(radius)), static_cast<int>(std::min(b.w, b.h) / 2) - 2);
    if (r <= 0) return fill_rect(b, c);
    Shape& s = shape(r, 0, c);
    if (!s.tex) return fill_rect(b, c);
    fade(s.tex.get(), c.a);
    nine(s.tex.get(), s.size, s.border, b, static_cast<float>(s.border), s.middle, s.slices);
}

void Painter::stroke_round(const Box& b, float radius, float width, Color c) {
    if (b.w <= 0 || b.h <= 0 || c.a <= 0) return;
    int t = std::max(1, static_cast<int>(std::lround(width)));
    int r = std::max(0, std::min(static_cast<int>(std::lround(radius)), static_cast<int>(std::min(b.w, b.h) / 2) - 2));
    Shape& s = shape(r, t, c);
    if (!s.tex) return;
    fade(s.tex.get(), c.a);
    nine(s.tex.get(), s.size, s.border, b, static_cast<float>(s.border), s.middle, s.slices);
}

void Painter::card(const Box& b, float radius, Color fill, Color outline) {
    // A soft shadow: two faint layers below the card.
    fill_round({b.x - 2, b.y + 2 * unit_, b.w + 4, b.h + 2}, radius + 2, {0, 0, 0, 0.06f * fill.a});
    fill_round({b.x - 4, b.y + 5 * unit_, b.w + 8, b.h + 4}, radius + 4, {0, 0, 0, 0.05f * fill.a});
    fill_round(b, radius, fill);
    stroke_round(b, radius, std::max(1.f, 2 * unit_), with_alpha(outline, fill.a));
}

void Painter::glyph(int which, const Box& b, Color c) {
    int px = static_cast<int>(std::lround(std::min(b.w, b.h)));
    if (px <= 0) return;
    auto key = std::make_tuple(which, px, rgb_of(c));
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) {
        std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">)") +
                          glyph_path(which) +
                          R"( fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" )"
                          R"(stroke-linejoin="round"/></svg>)";
        std::string err;
        SurfacePtr s = rasterize_svg(svg, px, px, err);
        TexturePtr t;
        if (s) tinted(s.get(), c, t);
        else note("glyph: " + err);
        it = glyphs_.emplace(key, std::move(t)).first;
    }
    if (!it->second) return;
    fade(it->second.get(), c.a);
    SDL_FRect d{std::round(b.x + (b.w - static_cast<float>(px)) / 2), std::round(b.y + (b.h - static_cast<float>(px)) / 2),
                static_cast<float>(px), static_cast<float>(px)};
    if (!covered(d)) copy(it->second.get(), nullptr, d);
}

// ---- objects ----

void Painter::draw_label(const Label& l) {
    const TextEntry* e = label_entry(l);
    if (!e || e->tiles.empty()) return;
    Box b = box_of(l, sh_);
    if (l.scroll_by.empty()) return text_in(*e, b, l.color.a, l.align);
    // A scrolling text starts at the top of its box; the bar's value 1 shows its end.
    auto* bar = dynamic_cast<const Scrollbar*>(root_->find(l.scroll_by));
    float over = std::max(0.f, static_cast<float>(e->h) - b.h);
    float v = bar ? bar->value() : 0;
    if (b.w <= 0 || b.h <= 0) return;
    clip(&b);
    record_text(l, *e, b, b.x + (b.w - static_cast<float>(e->w)) / 2, b.y - v * over, true);
    blit_text(*e, b.x + (b.w - static_cast<float>(e->w)) / 2, b.y - v * over, l.color.a);
    clip(nullptr);
}

void Painter::draw_image(const Image& im) {
    Box b = box_of(im, sh_);
    if (im.w <= 0 || im.h <= 0) {
        // No size in the layout: the picture's own, at the screen's scale.
        float sx = kPictureUnits * unit_ * im.scale.x, sy = kPictureUnits * unit_ * im.scale.y;
        b = {im.pos.x - sx / 2, sh_ - im.pos.y - sy / 2, sx, sy};
    }
    record(im, DrawnItem::Part::Picture, b);
    if (im.sprite().empty()) return fill_rect(b, im.color);
    draw_picture(im.sprite(), b, im.color);
}

void Painter::draw_panel(const Panel& p) {
    Box b = box_of(p, sh_);
    record(p, DrawnItem::Part::Picture, b);
    if (!p.sprite.empty()) return draw_picture(p.sprite, b, p.color);
    card(b, 16 * unit_, p.color, kOutline);
}

void Painter::draw_button(const Button& bt) {
    Box b = box_of(bt, sh_);
    float fade = bt.interactable ? 1.f : 0.5f;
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
    Color tc = bt.sprite.empty() ? kWhite : kText;
    const TextEntry* e =
        text(&bt, 0, bt.caption(), style(bt.font_size, bt.scale.x, Align::Center, false, b.w - 24 * unit_), tc, b.h);
    if (!e) return;
    Box inner{b.x + 12 * unit_, b.y, b.w - 24 * unit_, b.h};
    text_in(*e, inner.w > 0 ? inner : b, fade * c.a, Align::Center);
}

void Painter::draw_toggle(const Toggle& t) {
    Box b = box_of(t, sh_);
    float fade = t.interactable ? 1.f : 0.5f;
    float side = std::min(b.w, b.h) * 0.62f;
    bool caption = !t.caption.empty();
    // An Arabic caption reads from the right, so its box stands at the right and the caption before it.
    bool rtl = rt_->platform.text_language == "ar";
    float lead = (std::min(b.w, b.h) - side) / 2;
    float x = !caption ? b.x + (b.w - side) / 2 : rtl ? b.x + b.w - lead - side : b.x + lead;
    Box sq{x, b.y + (b.h - side) / 2, side, side};
    record(t, DrawnItem::Part::Control, sq);
    if (t.on()) {
        fill_round(sq, 8 * unit_, with_alpha(kAccent, fade));
        glyph(kCheck, sq.inset(side * 0.1f), with_alpha(kWhite, fade));
    } else {
        fill_round(sq, 8 * unit_, with_alpha(kWhite, fade));
        stroke_round(sq, 8 * unit_, std::max(1.f, 2 * unit_), with_alpha(kOutline, fade));
    }
    if (!caption) return;
    float cx = sq.x + side + 12 * unit_;
    Box cap = rtl ? Box{b.x, b.y, std::max(0.f, sq.x - 12 * unit_ - b.x), b.h}
                  : Box{cx, b.y, std::max(0.f, b.x + b.w - cx), b.h};
    const TextEntry* e =
        text(&t, 0, t.caption, style(t.font_size, t.scale.x, Align::Left, false, cap.w), t.color, b.h);
    if (e) text_in(*e, cap, fade, Align::Left);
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
    Box cap{b.x + pad, b.y, std::max(0.f, b.w - 3 * pad - chev), b.h};
    const TextEntry* e = text(&d, 0, d.caption(), style(d.font_size, d.scale.x, Align::Left, false, 0), kText);
    if (!e || e->tiles.empty() || cap.w <= 0) return;
    bool rtl = rt_->platform.text_language == "ar";
    clip(&cap);
    float tx = rtl ? cap.x + cap.w - static_cast<float>(e->w) : cap.x, ty = cap.y + (cap.h - static_cast<float>(e->h)) / 2;
    record_text(d, *e, cap, tx, ty, true);
    blit_text(*e, tx, ty, fade);
    clip(nullptr);
}

void Painter::draw_open_list(const Dropdown& d) {
    auto it = ui_->list_first.find(d.name);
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
        const TextEntry* e = text(&d, 1 + idx, opts[static_cast<size_t>(idx)],
                                  style(d.font_size, d.scale.x, Align::Left, false, 0), chosen ? kWhite : kText);
        if (!e || e->tiles.empty()) continue;
        Box inner{row.x + pad, row.y, std::max(1.f, row.w - 2 * pad), row.h};
        clip(&inner);
        blit_text(*e, rtl ? inner.x + inner.w - static_cast<float>(e->w) : inner.x,
                  row.y + (row.h - static_cast<float>(e->h)) / 2, 1);
        clip(nullptr);
    }
    int n = static_cast<int>(opts.size());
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
    const TextEntry* e = text(&in, 0, focused ? ui_->edit_text : in.text(), st, kText);
    const TextEntry* comp = focused && !ui_->composition.empty() ? text(&in, 1, ui_->composition, st, kText) : nullptr;
    float tw = e ? static_cast<float>(e->w) : 0, cw = comp ? static_cast<float>(comp->w) : 0;
    // The end of a long text, where the caret is, stays in view.
    float x0 = inner.x - std::max(0.f, tw + cw + 2 - inner.w);
    clip(&inner);
    if (e && !e->tiles.empty()) blit_text(*e, x0, b.y + (b.h - static_cast<float>(e->h)) / 2, fade);
    if (comp && !comp->tiles.empty()) {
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
    const TextEntry* e = text(&w, 0, w.current(), style(32, 1, Align::Center, false, addr.w), kAccent);
    if (e) text_in(*e, addr, 1, Align::Center);
    if (w.current().empty()) return;
    Box open = web_open_box(b, unit_);
    Color fill = ui_->pressed == kWebOpen ? darker(kAccent, 0.82f) : kAccent;
    fill_round(open, 12 * unit_, fill);
    float g = open.h * 0.6f;
    glyph(kExternal, {open.x + (open.w - g) / 2, open.y + (open.h - g) / 2, g, g}, kWhite);
}

void Painter::draw_full_screen_ad() {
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
