// A lesson's run drawn as the window draws it (only the frames whose picture changed, each repainting on
// the frame it keeps what changed) compared at three moments with a full redraw of the same state by a
// painter of its own: any pixel that differs is a fault of the kept frame.
#pragma once

#include <SDL.h>

#include <cstring>
#include <vector>

#include "bench/lesson_setup.h"
#include "platform/sdl/painter.h"

struct KeptFrameMoment {
    int frame = 0;         // of the run
    long differing = 0;    // pixels
    int x = -1, y = -1;    // the first that differs
};

struct KeptFrameRun {
    std::vector<KeptFrameMoment> moments;
    int drawn = 0;         // frames the kept painter drew
    double repainted = 0;  // the sum of their repainted shares
};

// The frames after the run's start at which the pictures are compared; a run that ends sooner is compared
// where it ends.
inline constexpr int kKeptFrameMoments[] = {60, 600, 2400};

inline KeptFrameRun compare_kept_frames(plat::Driver& d, const LessonStart& lesson, int w, int h) {
    using namespace plat::sdl;
    KeptFrameRun out;
    start_run(d, lesson);
    SurfacePtr kept_px(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr full_px(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!kept_px || !full_px) return out;
    RendererPtr kept_r(SDL_CreateSoftwareRenderer(kept_px.get())), full_r(SDL_CreateSoftwareRenderer(full_px.get()));
    Painter keeper(kept_r.get(), FontLibrary::shared(), d.platform().log);
    Painter fresh(full_r.get(), FontLibrary::shared(), d.platform().log);
    keeper.keep_frame(true);
    UiState ui;
    auto& rt = d.runtime();
    uint64_t shown = 0;
    int frame = 0;
    for (int moment : kKeptFrameMoments) {
        for (; frame < moment && rt.scene() && rt.scene()->enabled; ++frame) {
            rt.frame();
            uint64_t now = frame_signature(rt, ui);
            if (now == shown) continue;
            shown = now;
            keeper.draw(rt, ui);
            ++out.drawn;
            out.repainted += keeper.repainted_share();
        }
        fresh.draw(rt, ui);
        SDL_RenderFlush(kept_r.get());
        SDL_RenderFlush(full_r.get());
        KeptFrameMoment m;
        m.frame = frame;
        for (int y = 0; y < h; ++y) {
            auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(kept_px->pixels) + y * kept_px->pitch);
            auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(full_px->pixels) + y * full_px->pitch);
            if (std::memcmp(a, b, static_cast<size_t>(w) * 4) == 0) continue;
            for (int x = 0; x < w; ++x)
                if (a[x] != b[x] && m.differing++ == 0) m.x = x, m.y = y;
        }
        out.moments.push_back(m);
    }
    return out;
}
