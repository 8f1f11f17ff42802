/*
 * Finds font files through fontconfig, opens them and measures or draws text with them. A language
 * code or a single character is resolved to a FaceId, and the answer is cached. Drawing then goes
 * through a GlyphFace where one can be opened, and otherwise through SDL_ttf fonts kept in a few
 * sizes per face. Measuring and rendering choose between the two paths in the same way, so widths
 * match what is drawn. File mappings, openings and the last error are shared state of the library
 * object.
 */
#include "platform/sdl/fonts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <climits>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::sdl {

// Turns the app's codes into the tags fontconfig matches by, such as "kr" into "ko". An unknown
// code passes through unchanged.
std::string fc_language(const std::string& code) {
    if (code == "us" || code.empty()) return "en";
    if (code == "cn") return "zh-cn";
    if (code == "kr") return "ko";
    return code;  // es ja de fr pt it ru ar are fontconfig's own tags
}

// Decodes byte by byte and never fails. For example C3 A9 has a two-byte lead, giving 3, and then
// (3 << 6) | 0x29 = U+00E9.
std::u32string to_utf32(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a byte that cannot start a character,
        // such as a stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto b = static_cast<unsigned char>(s[i + k]);
            if ((b >> 6) != 2) ok = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            // One replacement character per bad byte, moving on by a single byte so that a good
            // character right after is not swallowed. A text cut off after E2 82 yields two of
            // them.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The value's range picks one to four bytes, each later byte carrying six bits. U+20AC becomes E2
// 82 AC.
std::string to_utf8(const char32_t* s, size_t n) {
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string to_utf8(const std::u32string& s) { return to_utf8(s.data(), s.size()); }

FontLibrary::FontLibrary() {
    if (!ttf_.ok()) error_ = std::string("SDL_ttf: ") + TTF_GetError();
    // Neither failure throws; the text is kept in error_, and a fontconfig failure replaces an
    // SDL_ttf one.
    if (!FcInit()) error_ = "fontconfig: the configuration cannot be loaded";
}

FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::shared() {
    // Built at the first call, then shared by every caller for the rest of the process.
    static FontLibrary lib;
    return lib;
}

namespace {

std::string pattern_string(FcPattern* p, const char* object) {
    FcChar8* v = nullptr;
    if (FcPatternGetString(p, object, 0, &v) != FcResultMatch || !v) return {};
    // The pattern owns the characters, so they are copied into a string before the pattern can go
    // away.
    return reinterpret_cast<const char*>(v);
}

int pattern_int(FcPattern* p, const char* object, int fallback) {
    int v = 0;
    return FcPatternGetInteger(p, object, 0, &v) == FcResultMatch ? v : fallback;
}

bool speaks(FcPattern* p, const std::string& lang) {
    FcLangSet* ls = nullptr;
    if (FcPatternGetLangSet(p, FC_LANG, 0, &ls) != FcResultMatch || !ls) return false;
    // Only an exact match counts. fontconfig reports a zh-tw face asked for zh-cn as a different
    // territory, and such a face is turned down here.
    return FcLangSetHasLang(ls, reinterpret_cast<const FcChar8*>(lang.c_str())) == FcLangEqual;
}

}  // namespace

// Picks the face for a language in two stages: fontconfig ranks the candidates, then the loop
// below applies the app's own preferences to that ranking. An empty FaceId means that no font was
// found at all.
FaceId FontLibrary::lookup(const std::string& lang, bool bold) {
    PatternPtr pat(FcPatternCreate());
    if (!pat) return {};
    FcPatternAddString(pat.get(), FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcPatternAddInteger(pat.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pat.get(), FC_SCALABLE, FcTrue);
    // Sorting expects a pattern that has been through both the configuration's rules and the
    // defaults, in this order.
    FcConfigSubstitute(nullptr, pat.get(), FcMatchPattern);
    FcDefaultSubstitute(pat.get());
    FcResult result = FcResultNoMatch;
    // Only the faces that speak the language can win, and ranking those few costs a fraction of ranking
    // every installed face (a CJK language's first frame waited for it); their order is the full ranking's.
    FontSetPtr speakers(FcFontSetCreate());
    for (FcSetName which : {FcSetSystem, FcSetApplication})
        if (FcFontSet* all = FcConfigGetFonts(nullptr, which))
            for (int i = 0; speakers && i < all->nfont; ++i)
                if (speaks(all->fonts[i], lang)) {
                    // The set releases its patterns when it is destroyed, while these belong to
                    // the configuration, so each gets an extra reference first. If adding fails,
                    // that reference is given back at once.
                    FcPatternReference(all->fonts[i]);
                    if (!FcFontSetAdd(speakers.get(), all->fonts[i])) FcPatternDestroy(all->fonts[i]);
                }
    FontSetPtr set;
    if (speakers && speakers->nfont > 0) {
        FcFontSet* sets[] = {speakers.get()};
        // Without trimming, faces that add no new characters stay in the list; otherwise the bold
        // or regular cut looked for below could be missing from it.
        set.reset(FcFontSetSort(nullptr, sets, 1, pat.get(), FcFalse, nullptr, &result));
    }
    // When no face speaks the language, all installed faces are ranked, so that there is still
    // something to draw with.
    if (!set || set->nfont == 0) set.reset(FcFontSort(nullptr, pat.get(), FcFalse, nullptr, &result));
    if (!set || set->nfont == 0) {
        error_ = "fontconfig: no font for :lang=" + lang;
        return {};
    }
    // The sort puts the configured default families first (DejaVu before Noto on Debian); the app's
    // look is Noto Sans, so the first Noto Sans face that speaks the language wins, then any face that does.
    FcPattern* noto = nullptr;
    FcPattern* any = nullptr;
    FcPattern* noto_other_weight = nullptr;
    int want = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* f = set->fonts[i];
        if (!speaks(f, lang) || pattern_string(f, FC_FILE).empty()) continue;
        std::string family = pattern_string(f, FC_FAMILY);
        // The prefix also admits script families such as Noto Sans Arabic, while the Mono and
        // Display cuts are kept out.
        bool is_noto = family.rfind("Noto Sans", 0) == 0 && family.find("Mono") == std::string::npos &&
                       family.find("Display") == std::string::npos;
        // A face that states no weight or slant is taken as regular and upright. Slanted faces are
        // passed over.
        int weight = pattern_int(f, FC_WEIGHT, FC_WEIGHT_REGULAR);
        int slant = pattern_int(f, FC_SLANT, FC_SLANT_ROMAN);
        if (slant != FC_SLANT_ROMAN) continue;
        if (is_noto && weight == want && !noto) noto = f;
        if (is_noto && !noto_other_weight && weight == FC_WEIGHT_REGULAR) noto_other_weight = f;
        if (!any && weight == want) any = f;
    }
    // A regular Noto Sans is preferred to another family's true bold: if bold is asked for and
    // Noto has just the regular cut, that cut is taken and emboldened. The first ranked face is
    // the last resort, even if it does not speak the language.
    FcPattern* pick = noto ? noto : noto_other_weight ? noto_other_weight : any ? any : set->fonts[0];
    FaceId id;
    id.file = pattern_string(pick, FC_FILE);
    id.index = pattern_int(pick, FC_INDEX, 0);
    // True when bold was asked for but the chosen file is lighter than demibold, for example a
    // regular cut at 80 against 180.
    id.synthetic_bold = bold && pattern_int(pick, FC_WEIGHT, FC_WEIGHT_REGULAR) < FC_WEIGHT_DEMIBOLD;
    return id;
}

const FaceId& FontLibrary::face(const std::string& code, bool bold) {
    auto key = std::make_pair(code, bold);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    // The key is the app's code, not fontconfig's tag. A failed lookup is stored as an empty
    // FaceId, so fontconfig is not searched again for it.
    return faces_.emplace(key, lookup(fc_language(code), bold)).first->second;
}

const FaceId* FontLibrary::fallback(char32_t cp, bool bold) {
    auto key = std::make_pair(cp, bold);
    auto it = fallbacks_.find(key);
    if (it == fallbacks_.end()) {
        // Stays empty when no face has the character, and is cached that way too, so an undrawable
        // character costs one search per weight.
        std::optional<FaceId> found;
        PatternPtr pat(FcPatternCreate());
        CharSetPtr cs(FcCharSetCreate());
        if (pat && cs && FcCharSetAddChar(cs.get(), cp)) {
            FcPatternAddCharSet(pat.get(), FC_CHARSET, cs.get());
            FcPatternAddInteger(pat.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
            FcPatternAddBool(pat.get(), FC_SCALABLE, FcTrue);
            FcConfigSubstitute(nullptr, pat.get(), FcMatchPattern);
            FcDefaultSubstitute(pat.get());
            FcResult r = FcResultNoMatch;
            PatternPtr m(FcFontMatch(nullptr, pat.get(), &r));
            FcCharSet* have = nullptr;
            // fontconfig returns its nearest match even when that face lacks the character, so the
            // coverage has to be checked before the face is accepted.
            if (m && FcPatternGetCharSet(m.get(), FC_CHARSET, 0, &have) == FcResultMatch && have &&
                FcCharSetHasChar(have, cp)) {
                FaceId f;
                f.file = pattern_string(m.get(), FC_FILE);
                f.index = pattern_int(m.get(), FC_INDEX, 0);
                f.synthetic_bold = bold && pattern_int(m.get(), FC_WEIGHT, FC_WEIGHT_REGULAR) < FC_WEIGHT_DEMIBOLD;
                if (!f.file.empty()) found = f;
            }
        }
        it = fallbacks_.emplace(key, found).first;
    }
    return it->second ? &*it->second : nullptr;
}

namespace {

// What the openings of one face may cost together, counted in bytes of its file.
constexpr std::uintmax_t kFaceBudget = 8u << 20;
// Caps the openings of small files; the budget alone would allow more for files under about
// 699,050 bytes, which is 8 MiB divided by 12.
constexpr size_t kMostSizes = 12;
// The largest font file the glyph path maps whole.
constexpr std::uintmax_t kMapAtMost = 4u << 20;

}  // namespace

FontLibrary::Mapped::~Mapped() {
    // Fonts opened from this memory go on reading it, so they must be closed before the mapping
    // goes.
    if (data) munmap(const_cast<void*>(data), size);
}

const FontLibrary::Mapped* FontLibrary::mapped(const std::string& file) {
    // One mapping per file serves every size and every face index in it. A failure leaves an empty
    // entry, so the file is not tried again.
    auto [it, fresh] = files_.try_emplace(file);
    Mapped& m = it->second;
    if (fresh) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st{};
        // An empty file cannot be mapped, and the upper limit is there because open_font() passes
        // the size to SDL as an int.
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < INT_MAX) {
            void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                m.data = p;
                m.size = static_cast<size_t>(st.st_size);
            }
        }
        // The mapping stays valid after its descriptor is closed.
        if (fd >= 0) ::close(fd);
    }
    return m.data ? &m : nullptr;
}

FontPtr FontLibrary::open_font(const FaceId& f, int px) {
    const Mapped* m = mapped(f.file);
    FontPtr font;
    // A file that cannot be mapped is still opened the ordinary way, so the reason is SDL_ttf's.
    if (!m) {
        font.reset(TTF_OpenFontIndex(f.file.c_str(), px, f.index));
    } else if (SDL_RWops* rw = SDL_RWFromConstMem(m->data, static_cast<int>(m->size))) {
        // The 1 makes SDL_ttf close the stream together with the font; the memory behind it still
        // belongs to the mapping.
        font.reset(TTF_OpenFontIndexRW(rw, 1, px, f.index));
    }
    // The same hinting as the faces drawn through GlyphFace, so both kinds of face look alike.
    static_assert(kGlyphLoad == FT_LOAD_TARGET_LIGHT);
    if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    return font;
}

// Null tells the caller to take the SDL_ttf path. A face that cannot be opened is remembered as
// null and not tried again.
GlyphFace* FontLibrary::glyph_face(const FaceId& f) {
    // SDL_ttf's own emboldening is not repeated here: a face without a bold cut stays with it.
    if (f.file.empty() || f.synthetic_bold) return nullptr;
    auto [it, fresh] = glyph_faces_.try_emplace(f);
    if (fresh) {
        // A small file is read fastest from its mapping; of a large collection, where one language uses a
        // small part, FreeType reads what it needs, so that the rest does not count in the app's memory.
        std::error_code ec;
        std::uintmax_t bytes = std::filesystem::file_size(f.file, ec);
        // If the size cannot be read, the mapping branch is taken, and it gives null when the file
        // cannot be opened either.
        if (!ec && bytes > kMapAtMost) {
            it->second = GlyphFace::open_file(ft_.lib, f.file, f.index);
        } else if (const Mapped* m = mapped(f.file)) {
            it->second = GlyphFace::open(ft_.lib, m->data, m->size, f.index);
        }
        if (it->second) ++fonts_opened_;
    }
    return it->second.get();
}

// On the SDL_ttf path the outputs are written only when the font is available, so a caller must
// check the result before using them.
bool FontLibrary::line_metrics(const FaceId& f, int px, int& ascent, int& line_skip) {
    if (GlyphFace* g = glyph_face(f)) return g->line_metrics(px, ascent, line_skip);
    TTF_Font* font = this->font(f, px);
    if (!font) return false;
    ascent = TTF_FontAscent(font);
    line_skip = TTF_FontLineSkip(font);
    return true;
}

namespace {

// Direction and script are stored in the font object, which is shared between calls, so they have
// to be set again before each measurement or drawing. Otherwise a left-to-right run could inherit
// the setting of an Arabic one.
void shape_as(TTF_Font* font, bool rtl, const char* script) {
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, script);
}

// Glyph pictures kept over all faces; past it they are let go and drawn again as they are needed.
constexpr size_t kGlyphBytes = 32u << 20;

}  // namespace

// Returns the width in pixels, or -1 on the SDL_ttf path when the font cannot be had or the text
// cannot be sized.
int FontLibrary::measure(const FaceId& f, int px, const std::string& utf8, bool rtl, const char* script) {
    if (GlyphFace* g = glyph_face(f)) return g->width(px, utf8, rtl, script);
    TTF_Font* font = this->font(f, px);
    if (!font) return -1;
    shape_as(font, rtl, script);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0 ? w : -1;
}

SurfacePtr FontLibrary::render(const FaceId& f, int px, const std::string& utf8, bool rtl, const char* script,
                               SDL_Color ink, int& ascent, std::string& error) {
    if (GlyphFace* g = glyph_face(f)) {
        int skip = 0;
        if (!g->line_metrics(px, ascent, skip)) return nullptr;
        SurfacePtr s = g->render(px, utf8, rtl, script, ink);
        // A null surface for blanks alone is normal, so an error is set only if the text holds
        // something other than spaces.
        if (!s && utf8.find_first_not_of(' ') != std::string::npos) error = "text: Text has zero width";
        size_t kept = 0;
        for (auto& [id, face] : glyph_faces_) kept += face ? face->kept_bytes() : 0;
        // The check follows the drawing, so this run's own glyphs count too. Past 32 MiB every
        // face drops its pictures, not just the current one.
        if (kept > kGlyphBytes)
            for (auto& [id, face] : glyph_faces_) if (face) face->forget_glyphs();
        return s;
    }
    TTF_Font* font = this->font(f, px);
    if (!font) return nullptr;
    shape_as(font, rtl, script);
    ascent = TTF_FontAscent(font);
    SurfacePtr s(TTF_RenderUTF8_Blended(font, utf8.c_str(), ink));
    // A run of blanks renders to nothing; only a real failure is worth a line.
    if (!s && utf8.find_first_not_of(' ') != std::string::npos) error = std::string("text: ") + TTF_GetError();
    return s;
}

// Makes sure a face has at least one opening. After a non-null return sizes is never empty, which
// has_glyph() relies on for front() and font() for its search for the oldest.
FontLibrary::Face* FontLibrary::open(const FaceId& f, int px) {
    if (f.file.empty() || px <= 0) return nullptr;
    auto [it, fresh] = open_.try_emplace(f);
    Face& face = it->second;
    if (fresh) {
        std::error_code ec;
        std::uintmax_t bytes = std::filesystem::file_size(f.file, ec);
        // The budget divided by the file size, held between 1 and 12: a 3 MiB file gets 2
        // openings, a 500 KiB file 12 instead of 16, and a 20 MiB collection 1. An unknown or zero
        // size gets 1, which also avoids dividing by zero.
        face.most = ec || bytes == 0 ? 1 : std::clamp<size_t>(kFaceBudget / bytes, 1, kMostSizes);
    }
    // The mark belongs to the face, not the size, so one failed first opening rules out every
    // size.
    if (face.failed) return nullptr;
    if (face.sizes.empty()) {
        FontPtr font = open_font(f, px);
        if (!font) {
            error_ = f.file + ": " + TTF_GetError();
            // A face that fails is not tried again for every character.
            face.failed = true;
            return nullptr;
        }
        ++fonts_opened_;
        if (f.synthetic_bold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
        face.sizes.push_back({std::move(font), px, ++uses_});
    }
    return &face;
}

// Returns an opening of the face at the given size, from an existing one, a new one or a resized
// one. The pointer is good only until the next call for this face: with one opening allowed,
// asking for 32 after 20 resizes the very font that was handed out for 20.
TTF_Font* FontLibrary::font(const FaceId& f, int px) {
    Face* face = open(f, px);
    if (!face) return nullptr;
    // A counter serves as the clock for use order; the smallest value marks the opening unused for
    // longest.
    ++uses_;
    for (auto& o : face->sizes)
        if (o.px == px) {
            o.used = uses_;
            return o.font.get();
        }
    if (face->sizes.size() < face->most) {
        // If this opening fails, control falls through and an existing opening is resized instead.
        FontPtr font = open_font(f, px);
        if (font) {
            ++fonts_opened_;
            if (f.synthetic_bold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
            face->sizes.push_back({std::move(font), px, uses_});
            return face->sizes.back().font.get();
        }
    }
    // The opening used longest ago takes the new size; resizing drops its glyph cache.
    auto& o = *std::min_element(face->sizes.begin(), face->sizes.end(),
                                [](const Open& a, const Open& b) { return a.used < b.used; });
    if (TTF_SetFontSize(o.font.get(), px) != 0) {
        error_ = f.file + ": " + TTF_GetError();
        return nullptr;
    }
    // Recorded only after the resize succeeded, since the search above trusts px to find a
    // matching opening.
    o.px = px;
    o.used = uses_;
    return o.font.get();
}

bool FontLibrary::has_glyph(const FaceId& f, char32_t cp) {
    if (GlyphFace* g = glyph_face(f)) return g->has_glyph(cp);
    // Coverage does not depend on the size: any opening of the face answers.
    Face* face = open(f, 16);
    return face && TTF_GlyphIsProvided32(face->sizes.front().font.get(), cp) != 0;
}

namespace {

// Characters that are drawn as nothing: breaks, joiners, direction marks.
bool needs_no_glyph(char32_t c) {
    // Without this test a text with a line break would be reported as missing U+000A.
    return c < 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

}  // namespace

// Tests whether the language's own regular face and the Latin one can show the text between them.
// fallback() is not consulted, so a character that only some other installed font has still counts
// as missing.
bool covers(const std::string& lang_code, const std::string& utf8, std::string* missing) {
    auto& lib = FontLibrary::shared();
    const FaceId& own = lib.face(lang_code, false);
    const FaceId& latin = lib.latin(false);
    bool all = true;
    std::u32string seen;
    for (char32_t c : to_utf32(utf8)) {
        if (needs_no_glyph(c) || lib.has_glyph(own, c) || lib.has_glyph(latin, c)) continue;
        all = false;
        // The list is appended to, not cleared, so a caller can gather several texts in one
        // string, such as "U+4E2D U+6587". Repeats are dropped within one call, not between calls.
        if (missing && seen.find(c) == std::u32string::npos) {
            seen.push_back(c);
            char buf[16];
            std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
            if (!missing->empty()) *missing += ' ';
            *missing += buf;
        }
    }
    return all;
}

}  // namespace plat::sdl
