// The runs the setter measures and draws through FreeType must come out exactly as SDL_ttf measures and
// draws them: every picture the layout check and the snapshots have passed was made that way.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdl/fonts.h"
#include "platform/sdl/text.h"

namespace {

using plat::sdl::FaceId;
using plat::sdl::FontLibrary;
using plat::sdl::SurfacePtr;

// Collects the top-level strings of one language's JSON catalogue, and the strings directly inside
// its top-level arrays; anything nested deeper is passed over. A file that is absent or malformed
// gives an empty list, not a failure.
std::vector<std::string> catalogue_texts(const std::string& code, const char* file) {
    std::vector<std::string> out;
    std::ifstream in(std::filesystem::path(NETREEL_ASSET_DIR) / "texts" / code / file);
    // With exceptions turned off, a parse error comes back as a discarded value, which the next
    // line tests.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return out;
    for (auto& [key, v] : doc.items()) {
        if (v.is_string()) out.push_back(v.get<std::string>());
        if (v.is_array())
            for (auto& e : v)
                if (e.is_string()) out.push_back(e.get<std::string>());
    }
    return out;
}

// Where two pictures of a run differ, or "" when they are the same pixel for pixel.
std::string difference(SDL_Surface* a, SDL_Surface* b) {
    // Two null surfaces count as equal, so a run that neither side draws passes; a single null is
    // reported by naming the side that did draw.
    if (!a || !b) return a == b ? "" : std::string(a ? "only FreeType's" : "only SDL_ttf's") + " run has a picture";
    if (a->w != b->w || a->h != b->h)
        return std::to_string(a->w) + "x" + std::to_string(a->h) + " against " + std::to_string(b->w) + "x" +
               std::to_string(b->h);
    // Both are brought to one 32-bit format first, so each pixel compares as a single Uint32
    // whatever format either renderer produced.
    SurfacePtr ca(SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0));
    SurfacePtr cb(SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0));
    for (int y = 0; y < a->h; ++y) {
        // The pitch counts bytes and may exceed four times the width, so the row offset is added
        // to a byte pointer before the cast.
        auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ca->pixels) + y * ca->pitch);
        auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(cb->pixels) + y * cb->pitch);
        for (int x = 0; x < a->w; ++x)
            if (ra[x] != rb[x]) return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
    }
    return "";
}

// Owns its text but only borrows the face and the script name, which must outlive the layout
// result the run was taken from.
struct RunCase {
    const FaceId* face;
    std::string utf8;
    bool rtl;
    const char* script;
};

}  // namespace

TEST(GlyphRuns, MeasureAndDrawExactlyAsSdlTtf) {
    auto& lib = FontLibrary::shared();
    ASSERT_EQ(lib.error(), "");
    const SDL_Color ink{0x1F, 0x26, 0x30, 255};
    int compared = 0;
    for (const char* code : {"us", "ja", "ar", "cn", "kr", "ru", "de", "fr", "es", "it", "pt"}) {
        for (bool bold : {false, true}) {
            const FaceId& own = lib.face(code, bold);
            // Only these three regular faces are required to go through FreeType; runs of other
            // faces are compared if the library draws them and skipped if not.
            if (!bold && (std::strcmp(code, "us") == 0 || std::strcmp(code, "ja") == 0 || std::strcmp(code, "ar") == 0)) {
                EXPECT_TRUE(lib.draws_itself(own)) << code << ": the language's face is left to SDL_ttf";
            }
            // The title's texts, one lesson's and a catalogue of long paragraphs, at sizes from tiny to large.
            std::vector<std::string> texts = catalogue_texts(code, "set_about.json");
            for (auto& t : catalogue_texts(code, "lan.json")) texts.push_back(t);
            // One line mixing Latin, Japanese and Arabic-Indic digits, so each language also meets
            // scripts beyond its own.
            texts.push_back("NAT 192.168.0.1 (DHCP) — 「テスト」 ١٢٣ ×");
            for (int px : bold ? std::vector<int>{29, 56} : std::vector<int>{1, 9, 19, 27, 45, 120}) {
                plat::sdl::TextStyle st;
                st.lang = code;
                st.bold = bold;
                st.px = px;
                // The box grows with the size, 360 px wide at 9 px and 4800 at 120, so lines hold
                // roughly as much text at each size.
                st.box_w = 40 * px;
                std::vector<RunCase> runs;
                for (auto& t : texts)
                    for (auto& line : plat::sdl::layout_text(lib, t, st).lines)
                        for (auto& r : line.runs) runs.push_back({r.face, r.utf8, r.rtl, r.script});
                for (auto* f : {&own, &lib.latin(bold)}) {
                    int ascent = 0, skip = 0;
                    ASSERT_TRUE(lib.line_metrics(*f, px, ascent, skip));
                    TTF_Font* font = lib.font(*f, px);
                    ASSERT_NE(font, nullptr);
                    EXPECT_EQ(ascent, TTF_FontAscent(font)) << code << " " << px;
                    EXPECT_EQ(skip, TTF_FontLineSkip(font)) << code << " " << px;
                }
                for (auto& r : runs) {
                    if (!lib.draws_itself(*r.face)) continue;
                    TTF_Font* font = lib.font(*r.face, px);
                    ASSERT_NE(font, nullptr);
                    // Direction and script are settings kept on the font, so they are set for each
                    // run before SDL_ttf measures or draws it.
                    TTF_SetFontDirection(font, r.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
                    TTF_SetFontScriptName(font, r.script);
                    int w = 0, h = 0;
                    ASSERT_EQ(TTF_SizeUTF8(font, r.utf8.c_str(), &w, &h), 0);
                    SurfacePtr theirs(TTF_RenderUTF8_Blended(font, r.utf8.c_str(), ink));
                    EXPECT_EQ(lib.measure(*r.face, px, r.utf8, r.rtl, r.script), w)
                        << code << " " << px << (bold ? " bold" : "") << " '" << r.utf8 << "'";
                    int ascent = 0;
                    std::string err;
                    SurfacePtr ours = lib.render(*r.face, px, r.utf8, r.rtl, r.script, ink, ascent, err);
                    EXPECT_EQ(difference(ours.get(), theirs.get()), "")
                        << code << " " << px << (bold ? " bold" : "") << " '" << r.utf8 << "'";
                    // Stops at the first mismatch, since one fault could otherwise repeat over a
                    // great many runs.
                    if (HasFailure()) return;
                    ++compared;
                }
            }
        }
    }
    // Guards against an empty pass: missing catalogues or skipped faces would leave few runs
    // compared without failing any check above.
    EXPECT_GT(compared, 1000);
}
