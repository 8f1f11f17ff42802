#include "platform/sdl/window.h"

#include <chrono>
#include <memory>
#include <thread>

#include "platform/sdl/input.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/text.h"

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

}  // namespace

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

std::vector<std::string> error_screen_lines(const Platform& p, bool scene_shown) {
    // The screen is in English: the catalogues of the other languages may be what is missing.
    constexpr size_t kShown = 12;
    const auto& faults = p.log.asset_faults();
    std::vector<std::string> lines = {"Netreel cannot show its screens as they should be: files it needs are missing "
                                      "or damaged."};
    for (size_t i = 0; i < faults.size() && i < kShown; ++i) lines.push_back(faults[i]);
    if (faults.size() > kShown)
        lines.push_back("... and " + std::to_string(faults.size() - kShown) + " more in the debug log.");
    lines.push_back("Asset folder: " + p.asset_dir);
    lines.push_back(scene_shown ? "Click or press a key to go on; parts of the screen may be empty."
                                : "Close the window to quit. Reinstalling the app, or setting NETREEL_ASSETS to its "
                                  "asset folder, brings the files back.");
    return lines;
}

void draw_error_screen(SDL_Renderer* renderer, FontLibrary& fonts, const std::vector<std::string>& lines) {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_SetRenderDrawColor(renderer, 0xF3, 0xF6, 0xFA, 255);
    SDL_RenderClear(renderer);
    int margin = std::max(4, w / 20);
    TextStyle style;
    style.lang = "us";
    style.align = Align::Left;
    style.px = std::clamp(h / 30, 8, 40);
    style.box_w = std::max(1, w - 2 * margin);
    int y = margin;
    for (size_t i = 0; i < lines.size() && y < h; ++i) {
        style.bold = i == 0;
        // The heading in a dark red, the rest in the text colour of every screen.
        SDL_Color colour = i == 0 ? SDL_Color{0x9B, 0x1C, 0x1C, 255} : SDL_Color{0x1F, 0x26, 0x30, 255};
        TextLayout lay = layout_text(fonts, lines[i], style);
        int ink_x = 0;
        std::string err;
        if (SurfacePtr s = render_text(fonts, lay, colour, ink_x, err)) {
            if (TexturePtr t{SDL_CreateTextureFromSurface(renderer, s.get())}) {
                SDL_Rect at{margin + ink_x, y, s->w, s->h};
                SDL_RenderCopy(renderer, t.get(), nullptr, &at);
            }
        }
        y += lay.height + (i == 0 ? style.px : style.px / 2);
    }
}

WindowLoop::WindowLoop(Runtime& rt, SDL_Renderer* renderer)
    : rt_(rt), p_(rt.platform), renderer_(renderer), painter_(renderer, FontLibrary::shared(), rt.platform.log),
      input_(rt, ui_, painter_), ads_answer_(std::make_unique<AdsAnswer>()) {
    rt_.on_draw = [this](const Node&) { present(); };
}

WindowLoop::~WindowLoop() { rt_.on_draw = nullptr; }

bool WindowLoop::error_up() const {
    size_t n = p_.log.asset_faults().size();
    return n > 0 && (n > faults_seen_ || !rt_.root());
}

bool WindowLoop::stepping() const { return !error_up() && rt_.scene() && rt_.scene()->enabled; }

bool WindowLoop::error_owed() const { return error_up() && faults_drawn_ != p_.log.asset_faults().size(); }

bool WindowLoop::busy() {
    if (ads_answer_->step(p_.ads)) dirty_ = true;
    // A fault found while drawing has stopped the lesson's steps: its screen must still be shown.
    return stepping() || dirty_ || error_owed();
}

void WindowLoop::event(const SDL_Event& e) {
    if (dismissed(e) || input_.handle(e)) dirty_ = true;
    // An uncovered or resized window has lost its picture; a reset renderer has lost the kept frame's too.
    if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
        redraw_ = dirty_ = true;
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        painter_.lose_frame();
    if (e.type == SDL_RENDER_DEVICE_RESET) kept_.reset();
}

bool WindowLoop::dismissed(const SDL_Event& e) {
    // Only a screen the user has seen can be clicked away; a click before it was drawn meant the lesson.
    if (!error_up() || !rt_.root() || error_owed()) return false;
    if (e.type != SDL_KEYDOWN && e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_FINGERDOWN) return false;
    faults_seen_ = p_.log.asset_faults().size();
    redraw_ = true;
    return true;
}

void WindowLoop::step() {
    dirty_ = false;
    if (rt_.root() && !error_up()) rt_.frame();  // draws through on_draw
    else present();
}

void WindowLoop::present() {
    if (error_up()) {
        if (!redraw_ && faults_drawn_ == p_.log.asset_faults().size()) return;
        draw_error_screen(renderer_, FontLibrary::shared(), error_screen_lines(p_, rt_.root() != nullptr));
        SDL_RenderPresent(renderer_);
        faults_drawn_ = p_.log.asset_faults().size();
        redraw_ = false;
        shown_ = 0;
        return;
    }
    uint64_t now = frame_signature(rt_, ui_);
    if (!redraw_ && now == shown_) return;
    SDL_Texture* kept = kept_frame();
    painter_.keep_frame(kept != nullptr);
    if (kept && SDL_SetRenderTarget(renderer_, kept) != 0) {
        kept = nullptr;
        painter_.keep_frame(false);
    }
    painter_.draw(rt_, ui_);
    if (kept) {
        // The window's own buffer is not kept between presents: the whole kept frame is shown each time.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, kept, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
    shown_ = now;
    redraw_ = false;
}

SDL_Texture* WindowLoop::kept_frame() {
    int w = p_.screen.width, h = p_.screen.height;
    if (no_kept_ || w <= 0 || h <= 0) return nullptr;
    int kw = 0, kh = 0;
    if (kept_ && (SDL_QueryTexture(kept_.get(), nullptr, nullptr, &kw, &kh) != 0 || kw != w || kh != h)) kept_.reset();
    if (!kept_) {
        if (SDL_RenderTargetSupported(renderer_))
            kept_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        // Without one the window draws every frame whole, as it always could.
        if (!kept_) {
            no_kept_ = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(kept_.get(), SDL_BLENDMODE_NONE);
        painter_.lose_frame();
    }
    return kept_.get();
}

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

    WindowLoop loop(rt, renderer.get());
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now();
    bool awake = false;
    while (!loop.quit_requested()) {
        if (p.screen.keep_awake != awake) {
            awake = p.screen.keep_awake;
            if (awake) SDL_DisableScreenSaver();
            else SDL_EnableScreenSaver();
        }
        bool busy = loop.busy();
        bool stepping = loop.stepping();
        SDL_Event e;
        // Halted and nothing new: sleep until the user does something (the timeout only bounds the wait).
        if (!busy && SDL_WaitEventTimeout(&e, 1000)) loop.event(e);
        while (SDL_PollEvent(&e)) loop.event(e);
        if (loop.quit_requested()) break;
        if (!busy && !loop.busy()) continue;
        loop.step();
        // Absolute deadlines hold the average rate exactly; a frame that ran late does not make the next ones hurry.
        int fps = p.screen.target_fps > 0 ? p.screen.target_fps : 60;
        auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        deadline += period;
        auto now = clock::now();
        if (deadline < now - period) deadline = now;
        std::this_thread::sleep_until(deadline);
        if (!stepping) deadline = clock::now();
    }
    return 0;
}

}  // namespace plat::sdl
