// Runs of text measured and drawn straight through FreeType and HarfBuzz, with every glyph of a face hinted
// once per size. SDL_ttf hints a glyph up to three times (HarfBuzz's advance, its own measuring, drawing)
// and again whenever two glyphs meet in its small cache; hinting is most of what setting a text costs.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb.h>

#include <cstdint>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/handles.h"

namespace plat::sdl {

// Text is hinted lightly (vertically only), in the faces drawn here and in those left to SDL_ttf
// (TTF_HINTING_LIGHT): the glyphs keep their designed shapes, and a glyph costs a fraction of the
// bytecode hinter's time, which was most of the first frame.
constexpr FT_Int32 kGlyphLoad = FT_LOAD_TARGET_LIGHT;

class GlyphFace {
public:
    // The face `index` of a font file held in memory; nullptr when it is not an outline face without colour
    // glyphs or embedded bitmaps, which SDL_ttf then draws. `data` must outlive the face.
    static std::unique_ptr<GlyphFace> open(FT_Library lib, const void* data, size_t size, int index);
    // The same from the file itself: FreeType reads only the tables and glyphs it uses, into memory of its
    // own, so a large collection costs what one language takes of it rather than the pages touched.
    static std::unique_ptr<GlyphFace> open_file(FT_Library lib, const std::string& path, int index);
    ~GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

    bool has_glyph(char32_t cp) const { return FT_Get_Char_Index(face_, cp) != 0; }

    // The ascent and line height of the face at `px`, as SDL_ttf reports them; false when it cannot be set.
    bool line_metrics(int px, int& ascent, int& line_skip);

    // The width of a run, the same as TTF_SizeUTF8 gives; -1 when it cannot be set.
    int width(int px, const std::string& utf8, bool rtl, const char* script);

    // The run in opaque `ink` on a transparent surface, pixel for pixel as TTF_RenderUTF8_Blended draws
    // it; nullptr for a run without width or on failure.
    SurfacePtr render(int px, const std::string& utf8, bool rtl, const char* script, SDL_Color ink);

    // Bytes of glyph pictures kept, for the library's bound.
    size_t kept_bytes() const { return kept_; }
    void forget_glyphs();

private:
    struct Glyph {
        bool ok = false;
        int left = 0, top = 0, width = 0, rows = 0;  // the box measuring counts
        FT_Pos advance = 0;                           // 26.6, as HarfBuzz takes it
        int bm_left = 0, bm_top = 0, bm_width = 0, bm_rows = 0;
        std::vector<uint8_t> alpha;                   // bm_width x bm_rows coverage
    };
    struct Size {
        int px = 0;
        FT_Size size = nullptr;
        hb_font_t* font = nullptr;  // HarfBuzz at this size, with advances from the glyphs below
        int ascent = 0, height = 0, line_skip = 0;
        std::unordered_map<unsigned, Glyph> glyphs;
        uint64_t used = 0;
        GlyphFace* owner = nullptr;
    };
    struct Placed {
        unsigned index;
        int x, y;  // 26.6 pen position of the glyph's origin
    };
    struct Laid {
        std::vector<Placed> glyphs;
        int w = 0, h = 0, xstart = 0, ystart = 0;
    };

    GlyphFace() = default;
    static std::unique_ptr<GlyphFace> adopt(FT_Face face);
    static unsigned long read_at(FT_Stream s, unsigned long offset, unsigned char* buffer, unsigned long count);
    static void close_file(FT_Stream s);
    Size* sized(int px);
    const Glyph& glyph(Size& s, unsigned index);
    bool lay(Size& s, const std::string& utf8, bool rtl, const char* script, Laid& out);
    static void advances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* first, unsigned stride,
                         hb_position_t* out, unsigned out_stride, void*);
    static hb_position_t advance(hb_font_t*, void* data, hb_codepoint_t g, void*);

    FT_Face face_ = nullptr;
    // The file a face opened by open_file reads, closed after it, with the bytes last read ahead.
    struct FileStream {
        static constexpr unsigned long kWindow = 16384;
        struct Window {
            std::array<unsigned char, kWindow> bytes{};
            unsigned long from = 0, held = 0;
            uint64_t used = 0;
        };
        FT_StreamRec rec{};
        int fd = -1;
        std::array<Window, 4> windows{};
        uint64_t uses = 0;
    };
    std::unique_ptr<FileStream> stream_;
    hb_buffer_t* buffer_ = nullptr;
    // HarfBuzz over the FreeType face, set to the size last shaped at; the sizes' fonts are its children, so
    // that all sizes share one HarfBuzz face and compile each shaping plan once.
    hb_font_t* ft_font_ = nullptr;
    const Size* ft_font_at_ = nullptr;
    // Shaping plans by direction and script: looking one up in HarfBuzz's own list costs more than shaping
    // a short word.
    std::vector<std::pair<std::pair<hb_direction_t, hb_script_t>, hb_shape_plan_t*>> plans_;
    hb_font_funcs_t* funcs_ = nullptr;
    std::vector<std::unique_ptr<Size>> sizes_;
    uint64_t uses_ = 0;
    size_t kept_ = 0;
};

}  // namespace plat::sdl
