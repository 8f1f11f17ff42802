#include "platform/sdl/snapshot.h"

#include <SDL_image.h>

#include "platform/sdl/painter.h"

namespace plat::sdl {

bool snapshot_png(const plat::Runtime& rt, const std::string& file, std::string& err) {
    int w = rt.platform.screen.width, h = rt.platform.screen.height;
    if (w <= 0 || h <= 0) {
        err = "the screen has no size";
        return false;
    }
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target) {
        err = std::string("snapshot surface: ") + SDL_GetError();
        return false;
    }
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    if (!renderer) {
        err = std::string("software renderer: ") + SDL_GetError();
        return false;
    }
    {
        Painter painter(renderer.get(), FontLibrary::shared(), rt.platform.log);
        painter.draw(rt, UiState{});
        SDL_RenderFlush(renderer.get());
    }
    if (IMG_SavePNG(target.get(), file.c_str()) != 0) {
        err = file + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace plat::sdl
