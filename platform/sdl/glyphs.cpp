/*
 * Shapes runs of text with HarfBuzz, then measures or draws them from glyphs that FreeType loads
 * and a per-size cache keeps. Both ways of opening a font end in adopt, which takes over the
 * FreeType face or refuses it. Measuring and drawing first call sized, which makes a pixel size
 * the active one, and then lay, which shapes the run and places its glyphs; drawing goes on to
 * merge the cached coverage into a surface. Glyph loads use whichever size is active, so sized has
 * to come first. The face, buffer and caches are shared without a lock, so calls on one object
 * must not overlap.
 */
#include "platform/sdl/glyphs.h"

#include <hb-ft.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::sdl {

namespace {

// Rounds 26.6 fixed point down to whole pixels. The mask makes negatives go down too: -10 becomes
// -64 and so -1, where a plain division would give 0. With ceil26, 100 (1.56 pixels) gives 2.
int floor26(FT_Pos v) { return static_cast<int>((v & -64) / 64); }
int ceil26(FT_Pos v) { return floor26(v + 63); }

// A face keeps this many sizes set; the one used longest ago makes way.
constexpr size_t kMostSizes = 24;

}  // namespace

std::unique_ptr<GlyphFace> GlyphFace::open(FT_Library lib, const void* data, size_t size, int index) {
    if (!lib || !data || size == 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(lib, static_cast<const FT_Byte*>(data), static_cast<FT_Long>(size), index, &face) != 0)
        return nullptr;
    return adopt(face);
}

// FreeType's read callback. With a count it returns the bytes delivered, fewer than asked meaning
// failure; with a count of zero the result is an error code, so 0 is success there.
unsigned long GlyphFace::read_at(FT_Stream s, unsigned long offset, unsigned char* buffer, unsigned long count) {
    // A call without bytes is a seek, which succeeds anywhere inside the file.
    if (count == 0) return offset <= s->size ? 0 : 1;
    auto& f = *static_cast<FileStream*>(s->descriptor.pointer);
    auto read = [&](unsigned char* to, unsigned long n, unsigned long at) {
        unsigned long done = 0;
        // pread may deliver less than asked, so the loop goes on until the count is met, the file
        // ends or an error other than an interruption occurs.
        while (done < n) {
            ssize_t got = ::pread(f.fd, to + done, n - done, static_cast<off_t>(at + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<unsigned long>(got);
        }
        return done;
    };
    // A read as large as a window gains nothing from reading ahead and would push out the small
    // tables, so it goes straight to the caller's buffer.
    if (count >= FileStream::kWindow) return read(buffer, count, offset);
    // FreeType reads a collection's tables a few bytes at a time, an index and the data it points at in
    // turn: each read comes from one of a few windows read ahead, the one used longest ago read anew.
    FileStream::Window* w = nullptr;
    // A window serves only when it holds the whole range. One filled at 20000 ends before 36384,
    // so 8 bytes at 36380 miss it and a window is read anew from 36380.
    for (auto& c : f.windows)
        if (offset >= c.from && offset + count <= c.from + c.held) w = &c;
    if (!w) {
        w = &*std::min_element(f.windows.begin(), f.windows.end(),
                               [](const auto& a, const auto& b) { return a.used < b.used; });
        w->from = offset;
        w->held = read(w->bytes.data(), FileStream::kWindow, offset);
    }
    w->used = ++f.uses;
    // Near the end of the file a window holds less than its full length, so the count is cut to
    // what is there: 10 bytes held from the offset answer a request for 16 with 10.
    unsigned long n = offset >= w->from + w->held ? 0 : std::min(count, w->from + w->held - offset);
    std::memcpy(buffer, w->bytes.data() + (offset - w->from), n);
    return n;
}

// Closes only the descriptor; the record belongs to the FileStream, which its owner frees later.
void GlyphFace::close_file(FT_Stream s) {
    auto& f = *static_cast<FileStream*>(s->descriptor.pointer);
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
}

std::unique_ptr<GlyphFace> GlyphFace::open_file(FT_Library lib, const std::string& path, int index) {
    if (!lib) return nullptr;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st{};
    if (fd < 0) return nullptr;
    if (fstat(fd, &st) != 0 || st.st_size <= 0) {
        ::close(fd);
        return nullptr;
    }
    // FreeType keeps the address of the record inside this object, so it lives on the heap and
    // must not be copied or moved.
    auto stream = std::make_unique<FileStream>();
    stream->fd = fd;
    stream->rec.size = static_cast<unsigned long>(st.st_size);
    stream->rec.descriptor.pointer = stream.get();
    stream->rec.read = &GlyphFace::read_at;
    stream->rec.close = &GlyphFace::close_file;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream->rec;
    FT_Face face = nullptr;
    // FreeType closes the stream itself when the opening fails.
    if (FT_Open_Face(lib, &args, index, &face) != 0) return nullptr;
    auto g = adopt(face);
    // Moving the pointer leaves the record where it is. If adopt refused the face, it has already
    // closed the file through the record, while the local pointer still held it.
    if (g) g->stream_ = std::move(stream);
    return g;
}

// Owns the face from the call on, whatever the outcome: a refused face is released here, and
// callers must not release it again.
std::unique_ptr<GlyphFace> GlyphFace::adopt(FT_Face face) {
    // Colour glyphs and embedded bitmaps take other ways through SDL_ttf; those faces stay with it.
    if (!FT_IS_SCALABLE(face) || FT_HAS_FIXED_SIZES(face) || FT_HAS_COLOR(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    // The character map SDL_ttf picks: a full Unicode one first, then any Unicode or symbol one.
    FT_CharMap pick = nullptr;
    for (int i = 0; i < face->num_charmaps && !pick; ++i)
        if (face->charmaps[i]->platform_id == 3 && face->charmaps[i]->encoding_id == 10) pick = face->charmaps[i];
    for (int i = 0; i < face->num_charmaps && !pick; ++i) {
        FT_CharMap c = face->charmaps[i];
        if ((c->platform_id == 3 && (c->encoding_id == 1 || c->encoding_id == 0)) ||
            (c->platform_id == 2 && c->encoding_id == 1) || c->platform_id == 0)
            pick = c;
    }
    if (pick) FT_Set_Charmap(face, pick);
    // From here the object's destructor releases the face, so the early return below leaks
    // nothing.
    std::unique_ptr<GlyphFace> g(new GlyphFace);
    g->face_ = face;
    g->buffer_ = hb_buffer_create();
    g->funcs_ = hb_font_funcs_create();
    // Only advances are answered here, from the glyph cache; what these functions leave unset
    // passes to the parent font made in sized.
    hb_font_funcs_set_glyph_h_advances_func(g->funcs_, &GlyphFace::advances, nullptr, nullptr);
    hb_font_funcs_set_glyph_h_advance_func(g->funcs_, &GlyphFace::advance, nullptr, nullptr);
    hb_font_funcs_make_immutable(g->funcs_);
    if (!hb_buffer_allocation_successful(g->buffer_)) return nullptr;
    return g;
}

// The FreeType face goes after the sizes and HarfBuzz fonts that use it. Releasing it calls
// close_file, so stream_ must still exist, which it does because members are destroyed after this
// body.
GlyphFace::~GlyphFace() {
    for (auto& s : sizes_) {
        hb_font_destroy(s->font);
        if (s->size) FT_Done_Size(s->size);
    }
    for (auto& [key, plan] : plans_) hb_shape_plan_destroy(plan);
    hb_font_destroy(ft_font_);
    hb_font_funcs_destroy(funcs_);
    hb_buffer_destroy(buffer_);
    if (face_) FT_Done_Face(face_);
}

// Sizes, fonts and shaping plans stay; glyphs are loaded again on their next use. References
// returned by glyph are invalid afterwards.
void GlyphFace::forget_glyphs() {
    for (auto& s : sizes_) s->glyphs.clear();
    kept_ = 0;
}

// Finds or makes the size and leaves it active in the face. The pointer holds until a later call
// evicts that size to make room for another.
GlyphFace::Size* GlyphFace::sized(int px) {
    if (px <= 0) return nullptr;
    ++uses_;
    for (auto& s : sizes_)
        if (s->px == px) {
            s->used = uses_;
            if (FT_Activate_Size(s->size) != 0) return nullptr;
            return s.get();
        }
    if (sizes_.size() >= kMostSizes) {
        auto old = std::min_element(sizes_.begin(), sizes_.end(),
                                    [](const auto& a, const auto& b) { return a->used < b->used; });
        for (auto& [idx, gl] : (*old)->glyphs) kept_ -= gl.alpha.size();
        // A later Size could be given the same address and pass for the one the HarfBuzz font is
        // set to, so the pointer is cleared with its object.
        if (ft_font_at_ == old->get()) ft_font_at_ = nullptr;
        hb_font_destroy((*old)->font);
        FT_Done_Size((*old)->size);
        sizes_.erase(old);
    }
    auto s = std::make_unique<Size>();
    s->px = px;
    s->owner = this;
    s->used = uses_;
    if (FT_New_Size(face_, &s->size) != 0) return nullptr;
    // Each size holds its own hinting state, so switching between them costs nothing of what was hinted.
    if (FT_Activate_Size(s->size) != 0 || FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(px) * 64, 0, 0) != 0) {
        FT_Done_Size(s->size);
        return nullptr;
    }
    // The scale turns font units into 26.6 pixels. At 20 px, an ascender of 1069 in a 1000-unit
    // face becomes 1368, or 21.4 pixels, and rounds up to 22. The descender is normally negative,
    // so subtracting it adds its depth.
    FT_Fixed scale = face_->size->metrics.y_scale;
    s->ascent = ceil26(FT_MulFix(face_->ascender, scale));
    s->height = ceil26(FT_MulFix(face_->ascender - face_->descender, scale));
    s->line_skip = ceil26(FT_MulFix(face_->height, scale));
    // HarfBuzz reads the face for everything but advances, with the hinting drawn with.
    if (!ft_font_) {
        ft_font_ = hb_ft_font_create_referenced(face_);
        hb_ft_font_set_load_flags(ft_font_, kGlyphLoad);
    }
    // Takes the scale from the size just activated. This has to precede the sub-font, which copies
    // its parent's scale when it is created.
    hb_ft_font_changed(ft_font_);
    ft_font_at_ = s.get();
    s->font = hb_font_create_sub_font(ft_font_);
    hb_font_set_funcs(s->font, funcs_, s.get(), nullptr);
    sizes_.push_back(std::move(s));
    return sizes_.back().get();
}

// Expects `s` to be the active size. A glyph that fails to load stays in the cache as an empty
// entry and is not tried again until it is dropped.
const GlyphFace::Glyph& GlyphFace::glyph(Size& s, unsigned index) {
    auto [it, fresh] = s.glyphs.try_emplace(index);
    Glyph& g = it->second;
    if (!fresh) return g;
    // One hinted load gives the advance, the box measured and the picture drawn.
    if (FT_Load_Glyph(face_, index, kGlyphLoad | FT_LOAD_COLOR) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.rows = static_cast<int>(slot->bitmap.rows);
    g.width = static_cast<int>(slot->bitmap.width);
    // Without a bitmap box, one is made from the outline metrics. Bearing 70 and width 500 span
    // pixels 1 to 9, so left is 1 and width 8. A blank glyph such as a space ends up with an empty
    // box.
    if (g.left == 0 && g.top == 0 && g.rows == 0 && g.width == 0) {
        const FT_Glyph_Metrics& m = slot->metrics;
        int minx = floor26(m.horiBearingX), maxx = ceil26(m.horiBearingX + m.width);
        int maxy = floor26(m.horiBearingY), miny = maxy - ceil26(m.height);
        g.left = minx;
        g.top = maxy;
        g.rows = maxy - miny;
        g.width = maxx - minx;
    }
    // Light hinting leaves advances unhinted: HarfBuzz (and so SDL_ttf) takes the scaled design advance,
    // not the rounded one of the loaded slot.
    g.advance = (slot->linearHoriAdvance + (1 << 9)) >> 10;
    // Returning here or below keeps the box and advance for measuring, while `ok` stays false and
    // render passes over the glyph.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    g.bm_left = slot->bitmap_left;
    g.bm_top = slot->bitmap_top;
    g.bm_width = static_cast<int>(bm.width);
    g.bm_rows = g.bm_width == 0 ? 0 : static_cast<int>(bm.rows);
    g.alpha.resize(static_cast<size_t>(g.bm_width) * static_cast<size_t>(g.bm_rows));
    // FreeType's rows may be padded to a longer pitch; the copy is packed, so its row length is
    // bm_width.
    for (int y = 0; y < g.bm_rows; ++y)
        std::memcpy(g.alpha.data() + static_cast<size_t>(y) * g.bm_width, bm.buffer + y * bm.pitch,
                    static_cast<size_t>(g.bm_width));
    kept_ += g.alpha.size();
    g.ok = true;
    return g;
}

// HarfBuzz calls this while lay shapes a run, which already fills the cache for the placing that
// follows. Strides are in bytes, hence the stepping through char pointers.
void GlyphFace::advances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* first, unsigned stride,
                         hb_position_t* out, unsigned out_stride, void*) {
    auto* s = static_cast<Size*>(data);
    for (unsigned i = 0; i < count; ++i) {
        *out = static_cast<hb_position_t>(s->owner->glyph(*s, *first).advance);
        first = reinterpret_cast<const hb_codepoint_t*>(reinterpret_cast<const char*>(first) + stride);
        out = reinterpret_cast<hb_position_t*>(reinterpret_cast<char*>(out) + out_stride);
    }
}

hb_position_t GlyphFace::advance(hb_font_t*, void* data, hb_codepoint_t g, void*) {
    auto* s = static_cast<Size*>(data);
    return static_cast<hb_position_t>(s->owner->glyph(*s, g).advance);
}

bool GlyphFace::line_metrics(int px, int& ascent, int& line_skip) {
    Size* s = sized(px);
    if (!s) return false;
    ascent = s->ascent;
    line_skip = s->line_skip;
    return true;
}

bool GlyphFace::lay(Size& s, const std::string& utf8, bool rtl, const char* script, Laid& out) {
    hb_buffer_clear_contents(buffer_);
    hb_buffer_set_direction(buffer_, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // A script tag is exactly four characters; with null or another length the script stays unset.
    if (script && std::strlen(script) == 4)
        hb_buffer_set_script(buffer_, static_cast<hb_script_t>(HB_TAG(script[0], script[1], script[2], script[3])));
    hb_buffer_add_utf8(buffer_, utf8.c_str(), -1, 0, -1);
    hb_segment_properties_t props;
    hb_buffer_get_segment_properties(buffer_, &props);
    // No language or features are set on the buffer, so direction and script are enough to tell
    // plans apart.
    auto key = std::make_pair(props.direction, props.script);
    hb_shape_plan_t* plan = nullptr;
    for (auto& [k, p] : plans_)
        if (k == key) plan = p;
    if (!plan) {
        plan = hb_shape_plan_create_cached2(hb_font_get_face(s.font), &props, nullptr, 0, nullptr, 0, nullptr);
        plans_.emplace_back(key, plan);
    }
    // What HarfBuzz asks of FreeType besides advances (anchor points, boxes) comes from the size shaped at.
    if (ft_font_at_ != &s) {
        hb_ft_font_changed(ft_font_);
        ft_font_at_ = &s;
    }
    // An empty run skips shaping and comes out with zero width and the line's height.
    if (hb_buffer_get_length(buffer_) > 0 && !hb_shape_plan_execute(plan, s.font, buffer_, nullptr, 0)) return false;
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
    // The box as SDL_ttf measures it: from the pen's start and the line's height, grown by every glyph's box.
    int minx = 0, maxx = 0, miny = 0, maxy = s.height;
    FT_Pos x = 0, y = 0;
    out.glyphs.clear();
    out.glyphs.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        const Glyph& g = glyph(s, info[i].codepoint);
        int px = static_cast<int>(x + pos[i].x_offset);
        // Surface rows grow downwards while HarfBuzz's y grows upwards, so the baseline lies at
        // the ascent and the offset is subtracted.
        int py = static_cast<int>(y + static_cast<FT_Pos>(s.ascent) * 64 - pos[i].y_offset);
        x += pos[i].x_advance;
        y += pos[i].y_advance;
        out.glyphs.push_back({info[i].codepoint, px, py});
        int bx = floor26(px) + g.left, by = floor26(py) - g.top;
        minx = std::min(minx, bx);
        maxx = std::max(maxx, bx + g.width);
        miny = std::min(miny, by);
        maxy = std::max(maxy, by + g.rows);
    }
    // The pen's end counts too, so trailing spaces widen the run although they have no ink.
    maxx = std::max(maxx, floor26(x));
    // Ink left of the start shifts the whole run: with minx -1 and maxx 40, xstart is 1 and the
    // width 41.
    out.xstart = minx < 0 ? -minx : 0;
    out.ystart = miny < 0 ? -miny : 0;
    out.w = maxx - minx;
    out.h = maxy - miny;
    return true;
}

int GlyphFace::width(int px, const std::string& utf8, bool rtl, const char* script) {
    Size* s = sized(px);
    Laid laid;
    if (!s || !lay(*s, utf8, rtl, script, laid)) return -1;
    return laid.w;
}

SurfacePtr GlyphFace::render(int px, const std::string& utf8, bool rtl, const char* script, SDL_Color ink) {
    Size* s = sized(px);
    Laid laid;
    if (!s || !lay(*s, utf8, rtl, script, laid) || laid.w <= 0 || laid.h <= 0) return nullptr;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, laid.w, laid.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    // Each pixel starts as the ink colour with zero alpha, so drawing only has to set alpha. The
    // alpha of `ink` itself is not used.
    const Uint32 clear = Uint32(ink.r) << 16 | Uint32(ink.g) << 8 | ink.b;
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        std::fill(row, row + out->w, clear);
    }
    // Glyphs that overlap keep the larger coverage bits of both, as SDL_ttf's opaque blending does.
    for (const Placed& p : laid.glyphs) {
        const Glyph& g = glyph(*s, p.index);
        if (!g.ok) continue;
        int gx = laid.xstart + floor26(p.x) + g.bm_left, gy = laid.ystart + floor26(p.y) - g.bm_top;
        // The bitmap can differ from the box that was measured, so it is clipped to the surface.
        // The source index counts from the unclipped corner, which keeps the rest in place.
        int x0 = std::max(0, gx), x1 = std::min(out->w, gx + g.bm_width);
        int y0 = std::max(0, gy), y1 = std::min(out->h, gy + g.bm_rows);
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            const uint8_t* src = g.alpha.data() + static_cast<size_t>(y - gy) * g.bm_width;
            // Coverage is merged by OR, not added: 0x80 over 0x40 gives 0xC0, and the result
            // cannot overflow the alpha byte.
            for (int x = x0; x < x1; ++x) row[x] |= Uint32(src[x - gx]) << 24;
        }
    }
    return out;
}

}  // namespace plat::sdl
