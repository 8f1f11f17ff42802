#include "platform/sdl/snapshot.h"

#include <SDL_image.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sdl/painter.h"

namespace plat::sdl {

namespace {

// SDL's file writer drops the errors of buffered writes and of closing (a full disk answers success),
// so the picture is encoded into memory and written out here with every call checked.
size_t append_to_string(SDL_RWops* rw, const void* p, size_t size, size_t n) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
    return n;
}

Sint64 string_size(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }

Sint64 string_seek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only asking where the end is makes sense for an append-only buffer.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return string_size(rw);
    return SDL_SetError("the PNG buffer cannot seek");
}

size_t read_nothing(SDL_RWops*, void*, size_t, size_t) { return 0; }

int free_rw(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool encode_png(SDL_Surface* s, std::string& out, std::string& err) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        err = std::string("PNG buffer: ") + SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = string_size;
    rw->seek = string_seek;
    rw->read = read_nothing;
    rw->write = append_to_string;
    rw->close = free_rw;
    rw->hidden.unknown.data1 = &out;
    if (IMG_SavePNG_RW(s, rw, 1) != 0) {
        err = std::string("PNG encoding: ") + IMG_GetError();
        return false;
    }
    return true;
}

bool write_file(const std::string& file, const std::string& bytes, std::string& err) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        err = file + ": " + std::strerror(errno);
        return false;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    int e = 0;
    while (left > 0 && e == 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno != EINTR) e = errno;
        if (n > 0) {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e == 0) return true;
    err = file + ": " + std::strerror(e);
    // A cut-off picture is worse than none: it would pass for the frame.
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(file.c_str());
    return false;
}

// The current frame drawn by the software renderer onto a new surface; null with `err` set on failure.
SurfacePtr drawn(const plat::Runtime& rt, std::string& err) {
    int w = rt.platform.screen.width, h = rt.platform.screen.height;
    if (w <= 0 || h <= 0) {
        err = "the screen has no size";
        return nullptr;
    }
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target) {
        err = std::string("snapshot surface: ") + SDL_GetError();
        return nullptr;
    }
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    if (!renderer) {
        err = std::string("software renderer: ") + SDL_GetError();
        return nullptr;
    }
    Painter painter(renderer.get(), FontLibrary::shared(), rt.platform.log);
    painter.draw(rt, UiState{});
    SDL_RenderFlush(renderer.get());
    return target;
}

}  // namespace

bool snapshot_png(const plat::Runtime& rt, const std::string& file, std::string& err) {
    SurfacePtr target = drawn(rt, err);
    std::string png;
    return target && encode_png(target.get(), png, err) && write_file(file, png, err);
}

void draw_unseen(const plat::Runtime& rt) {
    std::string err;
    drawn(rt, err);
}

}  // namespace plat::sdl
