#include "platform/sdl/window.h"

#include <chrono>
#include <memory>
#include <thread>

#include "platform/sdl/input.h"
#include "platform/sdl/painter.h"

namespace plat::sdl {

namespace {

class SdlSession {
public:
    SdlSession() : ok_(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~SdlSession() {
        if (ok_) SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

// The ads service of this platform is a stand-in that fetches nothing: it answers every load request
// of a full-screen advertisement at once, so that the app's pacing decides when one is shown.
class AdsAnswer {
public:
    // True when an answer was queued, to be delivered by the next frame.
    bool step(Ads& ads) {
        auto ad = ads.full_screen();
        if (!ad || ad->state != FullScreenAd::State::Loading || ad.get() == answered_.lock().get()) return false;
        answered_ = ad;
        ads.raise("loaded");
        return true;
    }

private:
    std::weak_ptr<FullScreenAd> answered_;
};

}  // namespace

int run_window(Runtime& rt, const WindowOptions& opt) {
    Platform& p = rt.platform;
    // The screen saver stays allowed until the app asks to keep the screen awake; pacing is ours, not vsync's.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SdlSession session;
    if (!session.ok()) {
        p.log.write(std::string("cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    int w = p.screen.width > 0 ? p.screen.width : 1280, h = p.screen.height > 0 ? p.screen.height : 720;
    WindowPtr window(SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_RESIZABLE));
    if (!window) {
        p.log.write(std::string("cannot open the window: ") + SDL_GetError());
        return 1;
    }
    RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) {
        p.log.write(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        p.log.write(std::string("cannot draw in the window: ") + SDL_GetError());
        return 1;
    }
    // The layouts were made for the start-up size; a resized window shows that picture scaled, letterboxed.
    SDL_RenderSetLogicalSize(renderer.get(), w, h);
    SDL_StopTextInput();

    UiState ui;
    Painter painter(renderer.get(), FontLibrary::shared(), p.log);
    InputHandler input(rt, ui, painter);
    AdsAnswer ads_answer;
    // A frame that would show the same picture is not drawn again: most frames of a title screen or of
    // a lesson waiting between steps change nothing, and a redraw is most of a frame's cost.
    bool redraw = true;
    uint64_t shown = 0;
    auto present = [&] {
        uint64_t now = frame_signature(rt, ui);
        if (!redraw && now == shown) return;
        painter.draw(rt, ui);
        SDL_RenderPresent(renderer.get());
        shown = now;
        redraw = false;
    };
    rt.on_draw = [&](const Node&) { present(); };

    using clock = std::chrono::steady_clock;
    auto deadline = clock::now();
    bool dirty = true;
    bool awake = false;
    while (!input.quit_requested()) {
        if (p.screen.keep_awake != awake) {
            awake = p.screen.keep_awake;
            if (awake) SDL_DisableScreenSaver();
            else SDL_EnableScreenSaver();
        }
        if (ads_answer.step(p.ads)) dirty = true;
        bool stepping = rt.scene() && rt.scene()->enabled;
        SDL_Event e;
        if (!stepping && !dirty) {
            // Halted and nothing new: sleep until the user does something (the timeout only bounds the wait).
            if (SDL_WaitEventTimeout(&e, 1000)) {
                if (input.handle(e)) dirty = true;
                if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET) redraw = dirty = true;
            }
        }
        while (SDL_PollEvent(&e)) {
            if (input.handle(e)) dirty = true;
            // An uncovered or resized window has lost its picture.
            if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
                redraw = true;
        }
        if (input.quit_requested()) break;
        if (!stepping && !dirty) continue;
        dirty = false;
        if (rt.root()) {
            rt.frame();  // draws through on_draw
        } else {
            present();
        }
        // Absolute deadlines hold the average rate exactly; a frame that ran late does not make the next ones hurry.
        int fps = p.screen.target_fps > 0 ? p.screen.target_fps : 60;
        auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        deadline += period;
        auto now = clock::now();
        if (deadline < now - period) deadline = now;
        std::this_thread::sleep_until(deadline);
        if (!stepping) deadline = clock::now();
    }
    rt.on_draw = nullptr;
    return 0;
}

}  // namespace plat::sdl
