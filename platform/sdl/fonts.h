// Faces per display language, found through fontconfig, and the opened fonts of the sizes drawn.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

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

    // Widths of runs already measured, by face, size, direction, script and text: texts of a language reuse
    // their words and characters, and measuring them is most of setting a text. The setter keys it.
    std::unordered_map<std::string, int>& widths() { return widths_; }

    // Font openings so far: one per large face, whatever the sizes drawn.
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
    FontPtr open_font(const FaceId& f, int px);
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
