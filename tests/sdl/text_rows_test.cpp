/*
 * Checks that working on a text in pieces gives the same result as doing it in one go. The first
 * test grows a layout with extend_layout and compares it with layout_text over the joined text.
 * The second draws one layout in bands with render_text_rows and compares their bytes with the
 * block from render_text. Both end with a request that must be refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sdl/text.h"

namespace {

using plat::sdl::FontLibrary;
using plat::sdl::TextLayout;
using plat::sdl::TextStyle;

TextStyle style(const char* lang, plat::Align a, int box_w) {
    TextStyle st;
    st.lang = lang;
    st.px = 22;
    st.align = a;
    st.box_w = box_w;
    return st;
}

// Flattens a layout so that one string comparison covers its size and each line's place, width and
// text: a 50 x 30 layout holding "one" at 0 gives "50x30:0+50[one]".
std::string lines_of(const TextLayout& l) {
    std::string s = std::to_string(l.width) + "x" + std::to_string(l.height) + ":";
    for (auto& line : l.lines) s += std::to_string(line.x) + "+" + std::to_string(line.width) + "[" + line.logical + "]";
    return s;
}

// A log as a lesson writes it: numbered lines, one longer than the box, and a line far wider than the
// others (it widens a block without a box).
const char* const kOld = "1. PC1 asks for an address (DHCP)\n2. The server offers 192.168.0.10 to PC1 for a day";
const char* const kTail = "3. PC1 accepts the offered address and the server confirms it\n\n4. Averyveryverylongwordwithoutanybreak";

}  // namespace

TEST(TextRows, ALayoutExtendedByParagraphsIsTheLayoutOfTheWholeText) {
    auto& lib = FontLibrary::shared();
    struct Case {
        const char* lang;
        plat::Align align;
        int box_w;
        const char* old_text;
        const char* tail;
    };
    const Case cases[] = {
        {"us", plat::Align::Left, 300, kOld, kTail},
        {"us", plat::Align::Center, 0, kOld, kTail},  // no box: the widest line sets every line's place
        {"ar", plat::Align::Left, 300, "١. يطلب PC1 عنوانا\n٢. يعرض الخادم 192.168.0.10", "٣. يقبل PC1 العنوان"},
        {"ja", plat::Align::Right, 240, "1. PC1がアドレスを求めます\n2. サーバーが192.168.0.10を提示します",
         "3. PC1はアドレスを受け入れ、サーバーが確認します"},
    };
    for (auto& c : cases) {
        TextStyle st = style(c.lang, c.align, c.box_w);
        TextLayout grown = plat::sdl::layout_text(lib, c.old_text, st);
        ASSERT_TRUE(plat::sdl::extend_layout(lib, grown, c.tail, st)) << c.lang;
        // The tail has no leading newline, so extend_layout must begin a new paragraph by itself;
        // the whole text gets its break here.
        TextLayout whole = plat::sdl::layout_text(lib, std::string(c.old_text) + "\n" + c.tail, st);
        EXPECT_EQ(lines_of(grown), lines_of(whole)) << c.lang;
    }
    // Another size than the layout was set at is refused, and the layout stays.
    TextStyle st = style("us", plat::Align::Left, 300);
    TextLayout l = plat::sdl::layout_text(lib, kOld, st);
    std::string before = lines_of(l);
    // Only the size changes, from 22 to 30; language, alignment and box still match the layout.
    st.px = 30;
    EXPECT_FALSE(plat::sdl::extend_layout(lib, l, kTail, st));
    EXPECT_EQ(lines_of(l), before);
}

TEST(TextRows, BandsOfRowsHoldTheWholeBlocksPixels) {
    auto& lib = FontLibrary::shared();
    TextStyle st = style("us", plat::Align::Left, 260);
    // Glyphs that reach into the lines beside theirs (marks stacked above and below) at every band's edge.
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "Égypte, jpgy qÅ " + std::to_string(i) + " A\u0308\u0308\u0308\u0308 g\u0326\u0326\u0326\u0326\n";
    TextLayout lay = plat::sdl::layout_text(lib, text, st);
    std::string err;
    int ink_x = 0;
    plat::sdl::SurfacePtr whole = plat::sdl::render_text(lib, lay, {20, 30, 200, 255}, ink_x, err);
    ASSERT_TRUE(whole);
    for (int band : {lay.line_skip, 37, 100}) {
        for (int row0 = 0; row0 < whole->h; row0 += band) {
            // Reset for each band, so a call that left it unset could not pass on the value of the
            // band before.
            int band_x = -1;
            plat::sdl::SurfacePtr part =
                plat::sdl::render_text_rows(lib, lay, {20, 30, 200, 255}, row0, row0 + band, band_x, err);
            ASSERT_TRUE(part);
            EXPECT_EQ(band_x, ink_x);
            ASSERT_EQ(part->w, whole->w);
            // The last band is cut at the block's end: of 250 rows in bands of 100, the one from
            // row 200 holds 50.
            ASSERT_EQ(part->h, std::min(band, whole->h - row0));
            // Compared row by row since the two pitches may differ; w * 4 bytes take in the pixels
            // and leave out any padding.
            for (int y = 0; y < part->h; ++y)
                ASSERT_EQ(std::memcmp(static_cast<Uint8*>(part->pixels) + y * part->pitch,
                                      static_cast<Uint8*>(whole->pixels) + (row0 + y) * whole->pitch, whole->w * 4),
                          0)
                    << "band of " << band << " from row " << row0 << ", its row " << y;
        }
    }
    // A band that starts at the block's height contains none of its rows, so no surface comes
    // back.
    EXPECT_FALSE(plat::sdl::render_text_rows(lib, lay, {0, 0, 0, 255}, whole->h, whole->h + 10, ink_x, err));
}
