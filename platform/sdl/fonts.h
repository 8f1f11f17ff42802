// Faces per display language, found through fontconfig, and the opened fonts of the sizes drawn.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/sdl/glyphs.h"
#include "platform/sdl/handles.h"

namespace plat::sdl {

// A face inside a font file: collection files (the CJK .ttc) hold several.
struct FaceId {
    std::string file;
    int index = 0;
    bool synthetic_bold = false;  // no bold face was installed: SDL_ttf emboldens the regular one
    bool operator==(const FaceId&) const = default;
    auto operator<=>(const FaceId& o) const {
        return std::tie(file, index, synthetic_bold) <=> std::tie(o.file, o.index, o.synthetic_bold);
    }
};

// Fontconfig's language tag for an app language code (us -> en, cn -> zh-cn, kr -> ko).
std::string fc_language(const std::string& code);

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The one library of the process: the window, snapshots and coverage checks share its fonts.
    static FontLibrary& shared();

    // Empty when fontconfig and SDL_ttf are usable.
    const std::string& error() const { return error_; }

    // The face of a language: the Noto Sans face fontconfig ranks first for `:lang=xx`.
    const FaceId& face(const std::string& code, bool bold);
    // Latin letters, digits and addresses inside texts whose own face lacks them (Arabic).
    const FaceId& latin(bool bold) { return face("us", bold); }
    // Any installed face that has the code point; nullptr when none has it.
    const FaceId* fallback(char32_t cp, bool bold);

    // The face set to a pixel size; nullptr when it cannot be opened (the reason in error()). A large face is
    // opened once and resized per use, so the pointer holds that size only until the next call for the face.
    TTF_Font* font(const FaceId& f, int px);
    bool has_glyph(const FaceId& f, char32_t cp);

    // Runs in a face at a size, hinted once per glyph where the face allows (see GlyphFace), through SDL_ttf
    // otherwise. The ascent and line height; false when the face cannot be set at `px`.
    bool line_metrics(const FaceId& f, int px, int& ascent, int& line_skip);
    // Whether the face's runs are measured and drawn through FreeType here rather than by SDL_ttf.
    bool draws_itself(const FaceId& f) { return glyph_face(f) != nullptr; }
    // The run's width; -1 when it cannot be measured.
    int measure(const FaceId& f, int px, const std::string& utf8, bool rtl, const char* script);
    // The run in opaque `ink`, and the face's ascent at `px` to place it by; nullptr for a run without ink
    // (the reason in `error` when it is a failure).
    SurfacePtr render(const FaceId& f, int px, const std::string& utf8, bool rtl, const char* script, SDL_Color ink,
                      int& ascent, std::string& error);

    // Widths of runs already measured, by face, size, direction, script and text: texts of a language reuse
    // their words and characters, and measuring them is most of setting a text. The setter keys it.
    std::unordered_map<std::string, int>& widths() { return widths_; }

    // Font openings so far: a face drawn through FreeType is opened once, whatever the sizes drawn.
    int fonts_opened() const { return fonts_opened_; }

private:
    FaceId lookup(const std::string& fc_lang, bool bold);

    TtfSession ttf_;
    // A font file read through the kernel's page cache instead of many small seeks and reads; declared
    // before the openings so that they close before their bytes are unmapped.
    struct Mapped {
        const void* data = nullptr;
        size_t size = 0;
        Mapped() = default;
        Mapped(const Mapped&) = delete;
        Mapped& operator=(const Mapped&) = delete;
        ~Mapped();
    };
    std::map<std::string, Mapped> files_;
    const Mapped* mapped(const std::string& file);
    FontPtr open_font(const FaceId& f, int px);
    // The face drawn through FreeType, or nullptr when SDL_ttf draws it.
    GlyphFace* glyph_face(const FaceId& f);
    struct FreeTypeLib {
        FT_Library lib = nullptr;
        FreeTypeLib() { FT_Init_FreeType(&lib); }
        ~FreeTypeLib() { if (lib) FT_Done_FreeType(lib); }
    };
    FreeTypeLib ft_;
    std::map<FaceId, std::unique_ptr<GlyphFace>> glyph_faces_;
    std::string error_;
    std::map<std::pair<std::string, bool>, FaceId> faces_;
    std::map<std::pair<char32_t, bool>, std::optional<FaceId>> fallbacks_;
    struct Open {
        FontPtr font;
        int px = 0;  // the size this opening is set to now
        uint64_t used = 0;
    };
    // A face's openings. Each holds the face's tables again (megabytes for a CJK collection), and resizing
    // one drops its glyph cache: a small face keeps an opening per size in use, a large one a single one.
    struct Face {
        std::vector<Open> sizes;
        size_t most = 1;
        bool failed = false;
    };
    Face* open(const FaceId& f, int px);

    std::map<FaceId, Face> open_;
    std::unordered_map<std::string, int> widths_;
    uint64_t uses_ = 0;
    int fonts_opened_ = 0;
};

// Whether every character of `utf8` has a glyph in the faces texts of that language are drawn in
// (its own face and the Latin face); the characters without one go to `missing` as "U+XXXX".
bool covers(const std::string& lang_code, const std::string& utf8, std::string* missing);

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string to_utf32(const std::string& s);
std::string to_utf8(const std::u32string& s);
std::string to_utf8(const char32_t* s, size_t n);

}  // namespace plat::sdl
