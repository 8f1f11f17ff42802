// Rounded boxes, outlines, cards and the marks the painter draws itself.
#include "platform/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/sdl/paint.h"
#include "platform/sdl/pictures.h"

namespace plat::sdl {

using namespace paint;

namespace {

// The path elements are left unclosed on purpose of use: glyph() appends the stroke attributes and
// the closing tag. A value without a case of its own gets the last drawing.
const char* glyph_path(int which) {
    switch (which) {
        case kCheck: return R"(<path d="M24 66 L52 94 L104 36")";
        case kChevron: return R"(<path d="M28 46 L64 84 L100 46")";
        case kCross: return R"(<path d="M34 34 L94 94 M94 34 L34 94")";
        default: return R"(<path d="M58 26 H26 V102 H102 V70 M74 26 H102 V54 M102 26 L58 70")";
    }
}

}  // namespace

// Shapes are drawn white in the smallest square that holds their corners and stretched by nine(),
// so one entry serves boxes of every size. Opacity is not in the key; callers set it with fade.
Painter::Shape& Painter::shape(int radius, int stroke, Color c) {
    auto key = std::make_tuple(radius, stroke, rgb_of(c));
    if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
    Shape sh;
    sh.border = std::max(radius, stroke) + 2;
    // Two pixels remain between the borders, just enough for uniform_middle to find a middle. A
    // radius of 10 with a stroke of 3 gives a border of 12 and a size of 26.
    sh.size = 2 * sh.border + 2;
    std::string s = std::to_string(sh.size);
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 )" << s << ' ' << s << R"(">)";
    if (stroke == 0) {
        svg << R"(<rect x="0" y="0" width=")" << s << R"(" height=")" << s << R"(" rx=")" << radius << R"(" ry=")"
            << radius << R"(" fill="#ffffff"/>)";
    } else {
        // A stroke straddles its path, so the rectangle is inset by half the stroke and its radius
        // reduced as much. With size 26, stroke 3 and radius 10, the side is 23 and rx 8.5, which
        // puts the outer edge on the square's rim with a radius of 10.
        float half = static_cast<float>(stroke) / 2, side = static_cast<float>(sh.size - stroke);
        float rx = std::max(0.f, static_cast<float>(radius) - half);
        svg << "<rect x=\"" << half << "\" y=\"" << half << "\" width=\"" << side << "\" height=\"" << side
            << "\" rx=\"" << rx << "\" ry=\"" << rx << "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"" << stroke
            << "\"/>";
    }
    svg << "</svg>";
    std::string err;
    SurfacePtr surf = rasterize_svg(svg.str(), sh.size, sh.size, err);
    if (surf) tinted(surf.get(), c, sh.tex, sh.border, &sh.middle, &sh.slices.pixels, &sh.thumb);
    else note("shape: " + err);
    // A shape that failed is stored as well, without a texture, so it is not rasterised again on
    // the next call.
    return shapes_.emplace(key, std::move(sh)).first->second;
}

void Painter::fill_round(const Box& b, float radius, Color c) {
    if (b.w <= 0 || b.h <= 0 || c.a <= 0) return;
    // The shape's border is the radius plus 2, so this limit lets both borders fit the shorter
    // side: 20 px allows a radius of 8 and borders of 10. Sides under 6 px leave no radius and get
    // a plain rectangle.
    int r = std::min(static_cast<int>(std::lround(radius)), static_cast<int>(std::min(b.w, b.h) / 2) - 2);
    if (r <= 0) return fill_rect(b, c);
    Shape& s = shape(r, 0, c);
    if (!s.tex) return fill_rect(b, c);
    fade(s.tex.get(), c.a);
    nine(s.tex.get(), s.size, s.border, b, static_cast<float>(s.border), s.middle, s.slices, &s.thumb);
}

void Painter::stroke_round(const Box& b, float radius, float width, Color c) {
    if (b.w <= 0 || b.h <= 0 || c.a <= 0) return;
    // At least 1, because shape() takes a stroke of 0 to mean a filled box.
    int t = std::max(1, static_cast<int>(std::lround(width)));
    int r = std::max(0, std::min(static_cast<int>(std::lround(radius)), static_cast<int>(std::min(b.w, b.h) / 2) - 2));
    Shape& s = shape(r, t, c);
    if (!s.tex) return;
    fade(s.tex.get(), c.a);
    nine(s.tex.get(), s.size, s.border, b, static_cast<float>(s.border), s.middle, s.slices, &s.thumb);
}

void Painter::card(const Box& b, float radius, Color fill, Color outline) {
    // A soft shadow: two faint layers below the card.
    fill_round({b.x - 2, b.y + 2 * unit_, b.w + 4, b.h + 2}, radius + 2, {0, 0, 0, 0.06f * fill.a});
    fill_round({b.x - 4, b.y + 5 * unit_, b.w + 8, b.h + 4}, radius + 4, {0, 0, 0, 0.05f * fill.a});
    fill_round(b, radius, fill);
    // The outline comes last so that the fill does not cover its inner part.
    stroke_round(b, radius, std::max(1.f, 2 * unit_), with_alpha(outline, fill.a));
}

void Painter::glyph(int which, const Box& b, Color c) {
    int px = static_cast<int>(std::lround(std::min(b.w, b.h)));
    if (px <= 0) return;
    auto key = std::make_tuple(which, px, rgb_of(c));
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) {
        // The drawing is 128 units wide, so the stroke scales with the glyph: at 64 px it is 7 px
        // thick.
        std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">)") +
                          glyph_path(which) +
                          R"( fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" )"
                          R"(stroke-linejoin="round"/></svg>)";
        std::string err;
        SurfacePtr s = rasterize_svg(svg, px, px, err);
        TexturePtr t;
        if (s) tinted(s.get(), c, t);
        else note("glyph: " + err);
        // A failed glyph is kept as a null texture, so later calls return early instead of
        // rasterising it again.
        it = glyphs_.emplace(key, std::move(t)).first;
    }
    if (!it->second) return;
    fade(it->second.get(), c.a);
    // The glyph is centred and then rounded to whole pixels, so its texture is copied one to one.
    // A 21 px glyph in a box at x 10, 30 wide, goes from 14.5 to 15.
    SDL_FRect d{std::round(b.x + (b.w - static_cast<float>(px)) / 2), std::round(b.y + (b.h - static_cast<float>(px)) / 2),
                static_cast<float>(px), static_cast<float>(px)};
    if (!covered(d)) copy(it->second.get(), nullptr, d);
}

}  // namespace plat::sdl
