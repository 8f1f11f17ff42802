// The kept frame: what a frame drew, thing by thing, as fills and copies, so that the next frame repaints
// only the rectangles where something changed and the rest of the picture stays as it was.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/handles.h"

namespace plat::sdl {

// One fill or copy as it reaches the target, with the target state it needs.
struct DrawOp {
    SDL_Texture* tex = nullptr;  // null: a fill
    SDL_Rect src{};
    bool whole = true;  // the whole texture is copied (src unused)
    SDL_FRect dst{};
    SDL_Color color{};  // a fill's colour; a copy's alpha mod in `a`
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    bool clipped = false;
    SDL_Rect clip{};
    SDL_Rect area{};      // the pixels it may change: inside its clip and the target
    bool scaled = false;  // a copy that stretches its source, drawn whole or not at all (see replay)
};

// A frame's fills and copies, grouped by the things (objects, stand-ins) that made them.
class FrameRecord {
public:
    struct Thing {
        uint64_t id = 0;      // names the thing across frames
        uint64_t digest = 0;  // its state and its commands: equal digests draw equal pixels
        SDL_Rect area{};      // the bounds of what its commands change
        int first = 0, count = 0;
        bool backdrop = false;
    };

    void clear(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }

    // Starts the commands of a thing; `state` digests what of it the commands do not show (a text's letters).
    // A backdrop's commands change only where the things drawn over it change: it damages nothing itself.
    void begin(uint64_t id, uint64_t state, bool backdrop = false);
    // The commands, as issued with the clip in effect (null: none); false when one changes no pixel of the
    // target and is left out.
    bool fill(const SDL_FRect& f, SDL_Color c, SDL_BlendMode mode, const SDL_Rect* clip);
    bool copy(SDL_Texture* t, const SDL_Rect* src, int tex_w, int tex_h, const SDL_FRect& dst, Uint8 alpha,
              SDL_BlendMode mode, const SDL_Rect* clip);
    // Adds to the current thing's digest what its commands do not show (the version of a text copied).
    void mark(uint64_t v);
    // Pixels that change although no thing's digest shows it (a text inked anew for its ground).
    void changed(const SDL_Rect& r) { extra_.push_back(r); }
    // A texture let go during the frame, kept until its commands have been replayed.
    void keep(TexturePtr t) { kept_.push_back(std::move(t)); }
    void release_kept() { kept_.clear(); }

    const std::vector<Thing>& things() const { return things_; }
    const std::vector<DrawOp>& ops() const { return ops_; }
    const std::vector<SDL_Rect>& extra() const { return extra_; }

private:
    bool add(const DrawOp& op);

    int w_ = 0, h_ = 0;
    std::vector<Thing> things_;
    std::vector<DrawOp> ops_;
    std::vector<SDL_Rect> extra_;
    std::vector<TexturePtr> kept_;
};

// The rectangles to repaint on a target showing `before` so that it shows `after`: the old and new
// places of every thing that changed, came or went, merged into at most `most` rectangles. A stretched
// copy is never cut by a rectangle's edge (the software blitter rounds a cut stretch differently), so the
// rectangles grow to hold it whole.
std::vector<SDL_Rect> damage(const FrameRecord& before, const FrameRecord& after, size_t most = 8);

// Overlapping or touching rectangles joined, then the pair that wastes least joined until at most `most`
// remain; a set covering most of the target becomes the whole target.
std::vector<SDL_Rect> merge_rects(std::vector<SDL_Rect> rects, int w, int h, size_t most);

// Issues the commands of `frame` onto the renderer's target within `rects`, each command cut to each
// rectangle it touches. The clip is off afterwards.
void replay(SDL_Renderer* r, const FrameRecord& frame, const std::vector<SDL_Rect>& rects);
// Issues one command as recorded, within `within` when given.
void issue(SDL_Renderer* r, const DrawOp& op, const SDL_Rect* within);

// The share of the target's pixels the rectangles cover (they do not overlap after merge_rects).
double covered_share(const std::vector<SDL_Rect>& rects, int w, int h);

}  // namespace plat::sdl
