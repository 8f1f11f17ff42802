// Text set in lines: faces per character, bidirectional order, line breaks, rendering to a surface.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/node.h"
#include "platform/sdl/fonts.h"

namespace plat::sdl {

// The largest em drawn: far above any screen's text, small enough for every glyph bitmap to stay in bounds.
constexpr int kMaxTextPx = 2048;

// The most a rendered text block holds, on a side and in all: far beyond a screen, well inside what the
// blitter's offsets can address.
constexpr int kMaxBlockSide = 16384;
constexpr int kMaxBlockPixels = 1 << 26;

// The smallest size a text that does not fit is set at: 12 px at a window 720 high, scaled with the
// window's height, and never less than three quarters of its own size `px` (nor more than it).
inline int type_floor(int px, float screen_h) {
    int least = static_cast<int>(12.f * screen_h / 720.f + 0.5f);
    return std::min(px, std::max(least, (px * 3 + 3) / 4));
}

// How far a glyph may reach past its advance: the room a text cut to a box keeps from the box's edges, so
// that no first or last glyph loses a pixel to the cut.
inline int glyph_room(int px) { return std::max(2, (px + 7) / 8); }

struct TextStyle {
    std::string lang = "us";  // app language code of the texts on screen
    bool bold = false;
    int px = 0;               // pixel size of the em
    Align align = Align::Center;
    int box_w = 0;            // wrap width in pixels; 0 keeps every paragraph on one line
};

// A piece of a line in one face and one direction, in display order.
struct TextRun {
    const FaceId* face = nullptr;
    std::string utf8;  // logical order; an RTL run is laid right to left by the shaper
    bool rtl = false;
    const char* script = "Latn";  // ISO 15924 tag the shaper is told
    int x = 0, w = 0;  // within the line
};

struct TextLine {
    std::string logical;  // the line's characters in reading order
    std::vector<TextRun> runs;
    int width = 0;
    int x = 0;  // offset of the line inside the block, from the alignment
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0, height = 0;  // of the block: the box width when there is one
    int line_skip = 0, ascent = 0;
    int px = 0;
};

// Alignment as drawn: Arabic texts run from the right, so a left-aligned label starts at the right edge.
Align effective_align(const TextStyle& s);

TextLayout layout_text(FontLibrary& lib, const std::string& text, const TextStyle& style);

// The line's characters from left to right as they appear on screen.
std::u32string visual_text(const TextLine& line);

// Adds the lines of `tail`, the paragraphs after the text's last line break, to the text's layout: the
// same lines as setting the whole text again. False (the layout unchanged) when it cannot.
bool extend_layout(FontLibrary& lib, TextLayout& layout, const std::string& tail, const TextStyle& style);

// The text in `colour` on a transparent surface as wide as its lines and a margin either side, so that a
// glyph reaching past its advance is drawn whole: `ink_x` is where the surface starts in the block.
SurfacePtr render_text(FontLibrary& lib, const TextLayout& layout, SDL_Color colour, int& ink_x, std::string& error);
// Rows `row0` to `row1` of that surface alone, with the same pixels: a long text is rendered by the part shown.
SurfacePtr render_text_rows(FontLibrary& lib, const TextLayout& layout, SDL_Color colour, int row0, int row1, int& ink_x,
                            std::string& error);

}  // namespace plat::sdl
