// Draws the objects of the current scene and the service stand-ins with an SDL renderer: the window's
// and the software renderer of snapshots run the same code. The painter's methods live by concern:
// painter.cpp (the frame), painter_frame.cpp (the kept frame: covers, fills, copies), painter_text.cpp,
// painter_pictures.cpp, painter_shapes.cpp, painter_objects.cpp; frame_signature.cpp holds the digest.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime.h"
#include "platform/sdl/bounded_cache.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/ground.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/kept_frame.h"
#include "platform/sdl/text.h"
#include "platform/sdl/ui.h"

namespace plat::sdl {

// A digest of everything a frame shows: the objects' drawn state, the stand-ins and the backend's own
// control state. Equal digests draw equal pictures, so the window skips a redraw that would change nothing.
uint64_t frame_signature(const Runtime& rt, const UiState& ui);
// A digest of what of one object (without its children) a frame shows, with the control state shown on it.
uint64_t node_state(const Node& n, const UiState& ui);

// One thing a frame drew, in window pixels. The layout check reads a frame through these, so what it
// judges is exactly what was drawn.
struct DrawnItem {
    enum class Part { Picture, Control, Text };
    const Node* node = nullptr;
    Part part = Part::Picture;
    Box box;    // a picture or control as drawn; for a text, the box it is set in
    Box block;  // a text's block: its lines, as wide as the box unless a word is wider
    Box ink;    // a text's lines as placed, one em high each
    int px = 0, asked_px = 0;  // a text's size as drawn (after fitting) and as the object asks
    bool clipped = false;      // a text cut to its box: a scrolling text, a drop-down's caption
    Box clip;                  // for a clipped text, the pixels the clip lets through
    std::vector<Box> glyphs;   // each line's glyphs as rendered, by their pixels (of no size for a blank line)
    std::vector<std::string> lines;   // a text's lines in reading order
    std::vector<std::string> visual;  // the same, left to right as shown
};

// A text the painter is about to copy onto the target, or has just copied: a check reads the target's
// pixels under it before and after, and so measures the ink as drawn.
struct TextBlit {
    const Node* node = nullptr;  // null for a stand-in's text
    SDL_Rect area{};             // the pixels the copy may change: inside the clip and the screen
    int px = 0;                  // the size the text is set at
    float alpha = 1;             // its fade
};
using TextWatch = std::function<void(const TextBlit&, bool drawn)>;

class Painter {
public:
    // Problems with pictures and text are written to `log`, once each.
    Painter(SDL_Renderer* renderer, FontLibrary& fonts, DebugLog& log);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Clears the target and draws the frame: objects in layout order, children over parents, then open
    // lists, the banner, the web view and a shown full-screen advertisement.
    // With `drawn`, every object drawn is also listed there, in drawing order.
    void draw(const Runtime& rt, const UiState& ui, std::vector<DrawnItem>* drawn = nullptr);

    // Texts laid out and rendered since the painter was made: a frame where no text changed adds none.
    int texts_rendered() const { return texts_rendered_; }
    int pictures_rasterised() const { return pictures_rasterised_; }

    // The visible part (0..1) of the text a scroll bar moves, as the last frame measured it.
    float shown_part(const Scrollbar& bar) const;
    // Pixels by which a scrolling label's text is taller than its box, as last drawn.
    float overflow(const Label& l) const;
    // Pixels per design unit in the last frame.
    float unit() const { return unit_; }

    // On, the target keeps what this painter last drew on it, and a frame repaints only the rectangles where
    // something changed; a new scene, screen size or panel repaints it whole, as does the first frame after
    // lose_frame(). Off (the default), every frame is drawn whole.
    void keep_frame(bool on) { keep_ = on; }
    // The target no longer shows the last frame drawn (a window uncovered or resized, a renderer reset).
    void lose_frame() { lost_ = true; }
    // What the last frame repainted, and its share of the screen's pixels.
    const std::vector<SDL_Rect>& repainted() const { return repainted_; }
    double repainted_share() const { return covered_share(repainted_, static_cast<int>(sw_), static_cast<int>(sh_)); }

    // Called around every text copied onto the target from now on; empty: none.
    void watch_texts(TextWatch w) { watch_ = std::move(w); }
    // Off, every text is drawn in its object's own colour however faint on its ground: what a check of the
    // ink is shown to catch.
    void choose_inks(bool on) { choose_inks_ = on; }

private:
    struct TextKey {
        const void* owner;
        int slot;
    };
    struct TextLess {
        bool operator()(const TextKey& a, const TextKey& b) const {
            return a.owner != b.owner ? std::less<const void*>()(a.owner, b.owner) : a.slot < b.slot;
        }
    };
    struct TextEntry {
        bool valid = false;
        std::string text, lang;
        bool bold = false;
        int px = 0, box_w = 0;
        Align align = Align::Center;
        Uint32 rgb = 0;  // the object's colour
        TextLayout layout;
        // The ink the tiles are rendered in: the object's colour, or the shade of it that stands out from the
        // ground it was last drawn on, decided again only when that ground changes.
        Uint32 ink = 0;
        bool inked = false;
        float coverage = 1;  // of the strongest pixel of its glyphs, as rendered: thin strokes cover less
        uint64_t ground_key = 0;
        std::vector<std::pair<TexturePtr, int>> tiles;  // tall texts are cut into textures the GPU takes
        // A long text's tiles are bands rendered as they show; `done` marks those tried.
        bool banded = false;
        std::vector<bool> done;
        int band_w = 0;  // of every band
        // The tiles made opaque on the one colour of the panel they lie on, made the second frame they are
        // drawn there: a text shown for one frame only costs no more than before.
        mutable std::vector<TexturePtr> opaque;
        mutable Uint32 opaque_on = 0;
        mutable uint64_t opaque_since = 0;  // the frame the text was first drawn on that colour
        int w = 0, h = 0;  // of the block the text is placed by
        int ink_x = 0;     // where the lines start in the block
        int tile_x = 0;    // where the tiles start in the block: a margin before the lines
        int asked_px = 0;  // the size the object asks, before fitting or its row
        std::vector<SDL_Rect> glyph_lines;  // each line's glyph pixels in the tiles
        int ink_w = 0, set_px = 0, line_skip = 0;
        std::vector<std::string> lines, visual;
        uint64_t version = 0;  // new with every setting and rendering: its textures' addresses may recur
        bool drawable() const { return ink_w > 0; }
    };
    struct PicKey {
        std::string sprite;
        int w, h;
        Uint32 rgb;
    };
    struct PicRef {
        std::string_view sprite;
        int w, h;
        Uint32 rgb;
    };
    struct PicLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            std::string_view sa(a.sprite), sb(b.sprite);
            if (sa != sb) return sa < sb;
            if (a.w != b.w) return a.w < b.w;
            return a.h != b.h ? a.h < b.h : a.rgb < b.rgb;
        }
    };
    // The middle of a framed picture, or the middle block of another picture, when it is one colour: filled as a
    // rectangle rather than copied and blended pixel by pixel.
    struct Middle {
        bool uniform = false;
        SDL_Color c{};  // alpha 0: nothing to draw there
        int top = 0, bottom = 0, left = 0, right = 0;  // the block of a picture that is not a frame
    };
    // What a picture drawn in nine slices keeps: its pixels, and its edges stretched to the lengths drawn,
    // so that a frame is copied without scaling.
    struct Slices {
        SurfacePtr pixels;
        std::map<std::pair<int, int>, TexturePtr> edges;  // by slice and length; empty: the edge is not flat
    };
    struct PicEntry {
        TexturePtr tex;
        Thumb thumb;  // what a text drawn over it lies on
        Middle middle;
        Slices slices;
    };
    struct Raster {
        SurfacePtr surface;  // white where a tint shows
    };
    struct Shape {
        TexturePtr tex;
        Thumb thumb;
        int size = 0, border = 0;
        Middle middle;
        Slices slices;
    };

    void draw_tree(const Node& n);
    // Starts the commands of one thing drawn, for the kept frame.
    void begin_thing(uint64_t id, uint64_t state) { record_.begin(id, state); }
    // Repaints what changed on the kept frame, or the whole frame, from the commands recorded.
    void show_frame();
    // The command just recorded reaches the target now, unless the frame is repainted when it is complete.
    void emit(bool recorded);
    // The one-colour opaque middles of the framed panels of the frame, with their place in the drawing order.
    void find_covers(const Node& n);
    // Whether a rectangle about to be drawn lies wholly under an opaque panel middle drawn after it.
    bool covered(const SDL_FRect& f) const;
    // The colour under a rectangle about to be drawn, when it lies wholly on an opaque panel middle drawn
    // before it and nothing else has been drawn on that part since.
    std::optional<SDL_Color> ground(const SDL_FRect& f) const;
    // Tile `i` of a text blended once onto `on`, to be copied without blending; nullptr when the renderer
    // cannot draw into a texture.
    SDL_Texture* opaque_tile(const TextEntry& e, size_t i, SDL_Color on);
    // Copies a texture and notes where it went; `pixels`, the texture's own, makes it ground for texts.
    void copy(SDL_Texture* t, const SDL_Rect* s, const SDL_FRect& d, const Thumb* pixels = nullptr);
    // Fills a rectangle with the draw colour and blend mode set.
    void fill(const SDL_FRect& f);
    // A rectangle cut to the clip set.
    SDL_FRect clipped(const SDL_FRect& d) const;
    // Notes a rectangle drawn, cut to the clip.
    void painted(const SDL_FRect& d);
    // The pieces of a rectangle in whole pixels around the opaque panel middle drawn later that covers
    // enough of it to be left out; false when none does.
    bool cut_around_cover(const SDL_FRect& f, std::array<SDL_FRect, 4>& pieces) const;
    // Fills `f` with the draw colour set, leaving out the part an opaque panel middle drawn later covers.
    void fill_uncovered(const SDL_FRect& f);
    void draw_label(const Label& l);
    void draw_image(const Image& im);
    void draw_panel(const Panel& p);
    void draw_button(const Button& b);
    void draw_toggle(const Toggle& t);
    void draw_dropdown(const Dropdown& d);
    void draw_input(const Input& in);
    void draw_scrollbar(const Scrollbar& s);
    void draw_open_list(const Dropdown& d);
    void draw_banner();
    void draw_web_view(const WebView& w);
    void draw_full_screen_ad();
    void measure_scrolling_labels(const Node& root);

    TextStyle style(int design_size, float node_scale, Align a, bool bold, float box_w) const;
    // Texts and pictures are made in their colour: the software renderer blends an unmodulated texture
    // several times faster, and colours change far less often than frames are drawn.
    // `fit_h` > 0: a text that wrapped and still does not fit that height (or a word the box's width) is set
    // smaller, down to type_floor; one that does not fit there stays there, a layout to mend.
    TextEntry* text(const void* owner, int slot, const std::string& s, const TextStyle& st, Color c, float fit_h = 0);
    // Draws a text block with its top-left corner at (x, y); the colour's alpha fades it.
    void blit_text(TextEntry& e, float x, float y, float alpha);
    // Renders the tiles of a text whose texture's top-left corner goes to (x, y) in the ink its ground asks.
    void ink_text(TextEntry& e, float x, float y);
    void render_tiles(TextEntry& e, SDL_Color ink);
    bool render_band(TextEntry& e, size_t i);
    // Sets a text that grew by paragraphs by its new lines; false when it must be set again whole.
    bool extend(TextEntry& e, const std::string& s, const TextStyle& st);
    // Lets go of a text's textures once the frame's commands that copy them have been issued.
    void retire_tiles(TextEntry& e);
    // A text centred vertically in the box, placed across it by its alignment.
    void text_in(TextEntry& e, const Box& b, float alpha, Align a);
    TextEntry* label_entry(const Label& l);
    TextEntry* button_entry(const Button& b, const Box& box);
    TextEntry* toggle_entry(const Toggle& t, const Box& caption);
    // Where a toggle's box and its caption stand.
    void toggle_parts(const Toggle& t, Box& square, Box& caption) const;
    // The text of an object of a row set at the row's size when that is smaller than its own fitted size.
    TextEntry* in_row(const Node& n, TextEntry* own);
    // The size each row's texts are drawn at this frame: the smallest any shown member needs.
    void measure_rows(const Node& root);

    SDL_Texture* picture(std::string_view sprite, int w, int h, Color c);
    // `border` > 0: the picture frames boxes in nine slices, and its middle is looked at once.
    PicEntry& picture_entry(std::string_view sprite, int w, int h, Color c, int border);
    SDL_Surface* raster(std::string_view sprite, int w, int h);
    // `border` > 0 looks for a one-colour middle inside it, < 0 for a block of one colour around its middle.
    // With `thumb`, the tinted pixels are also noted there.
    SDL_Texture* tinted(SDL_Surface* white, Color c, TexturePtr& slot, int border = 0, Middle* middle = nullptr,
                        SurfacePtr* keep = nullptr, Thumb* thumb = nullptr);
    void draw_picture(const std::string& sprite, const Box& b, Color c);
    void nine(SDL_Texture* t, int tex_size, int src_border, const Box& d, float dst_border, const Middle& middle,
              Slices& slices, const Thumb* pixels);
    // The edge slice `s` of a nine-slice picture stretched along its length to `f`; nullptr when it is not
    // the same all along (it is then copied stretched).
    SDL_Texture* edge(Slices& slices, int side, const SDL_Rect& s, const SDL_FRect& f);
    // Fills `f` with the one colour of a picture's part, faded as the picture's texture is.
    void fill_uniform(SDL_Texture* t, const Middle& m, const SDL_FRect& f);
    Shape& shape(int radius, int stroke, Color c);
    void fill_round(const Box& b, float radius, Color c);
    void stroke_round(const Box& b, float radius, float width, Color c);
    void card(const Box& b, float radius, Color fill, Color outline);
    void glyph(int which, const Box& b, Color c);
    void fill_rect(const Box& b, Color c);
    void fade(SDL_Texture* t, float alpha);
    void clip(const Box* b);
    void note(const std::string& line);
    void record(const Node& n, DrawnItem::Part part, const Box& b);
    // A text whose block's top-left corner is drawn at (x, y).
    void record_text(const Node& n, const TextEntry& e, const Box& box, float x, float y, bool clipped = false);

    SDL_Renderer* r_;
    FontLibrary& fonts_;
    // The commands of the frame being drawn and of the frame the target shows.
    FrameRecord record_, shown_record_;
    std::vector<SDL_Rect> repainted_;
    bool keep_ = false, lost_ = true;
    bool deferred_ = false;  // this frame's commands wait for its damage to be known
    const Node* shown_root_ = nullptr;
    uint64_t panels_ = 0, shown_panels_ = 0;  // which panels are open
    // The clip the painter draws within, as clip() set it.
    bool clipping_ = false;
    SDL_Rect clip_{};
    DebugLog& log_;
    int max_tile_h_ = 4096;

    // Valid while draw() runs.
    const Runtime* rt_ = nullptr;
    const UiState* ui_ = nullptr;
    const Node* root_ = nullptr;
    float sw_ = 0, sh_ = 0, unit_ = 1;
    std::vector<DrawnItem>* drawn_ = nullptr;
    const Node* drawing_ = nullptr;
    int order_ = 0;  // the place of the object being drawn in the drawing order
    struct Cover {
        int at = 0;     // the panel's place in the drawing order
        SDL_FRect r{};  // its middle, in whole pixels
        SDL_Color c{};  // the middle's one colour
    };
    std::vector<Cover> covers_;
    // Where the frame has drawn so far, with the drawing order of each object: a text lies on a panel's
    // one colour only where nothing else was drawn on it.
    std::vector<std::pair<int, SDL_FRect>> painted_;
    // What the frame has drawn so far by colour: the ground a text's ink is decided on.
    Ground frame_ground_;
    // The lines of the text being inked and the panel middles drawn after it, kept to spare allocations.
    std::vector<SDL_FRect> line_rects_, hidden_;
    std::vector<SDL_Color> grounds_;
    TextWatch watch_;
    bool choose_inks_ = true;
    bool targets_ = true;  // whether the renderer draws into textures
    bool software_ = false;
    std::map<Uint32, TexturePtr> solids_;  // rows of one colour, by colour, that opaque fills are copied from
    int solid_w_ = 0;

    uint64_t frame_ = 0, text_versions_ = 0;
    int texts_rendered_ = 0, pictures_rasterised_ = 0;
    // What texts, pictures and rasters hold is bounded, and what only a scene gone used goes with it.
    BoundedCache<TextKey, TextEntry, TextLess> texts_{kTextBytes};
    BoundedCache<PicKey, PicEntry, PicLess> pictures_{kPictureBytes};
    BoundedCache<PicKey, Raster, PicLess> rasters_{kRasterBytes};
    static constexpr size_t kTextBytes = 24u << 20, kPictureBytes = 24u << 20, kRasterBytes = 12u << 20;
    const Node* cache_root_ = nullptr;  // the scene the caches were last swept for
    // Counts what the caches hold and lets go of what is past their budgets or belonged to a scene gone.
    void sweep_caches();
    std::map<std::string, std::optional<std::string>, std::less<>> svg_;
    std::map<std::tuple<int, int, Uint32>, Shape> shapes_;
    std::map<std::tuple<int, int, Uint32>, TexturePtr> glyphs_;
    std::vector<std::pair<const Scrollbar*, float>> shown_;
    std::vector<std::pair<const Label*, float>> overflow_;
    std::unordered_map<std::string, int> row_px_;
    std::set<std::string> noted_;
};

}  // namespace plat::sdl
