// netreel: the app in a window.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/app.h"
#include "platform/runtime.h"
#include "platform/texts.h"
#ifdef NETREEL_HAVE_SDL
#include "platform/sdl/window.h"
#endif

namespace {

int usage() {
    std::cerr << "usage: netreel [--size WxH] [--prefs DIR]\n";
    return 2;
}

}  // namespace

// Options come in pairs of flag and value; an unknown flag, or a known one with no value after it,
// ends in the usage text and exit code 2.
int main(int argc, char** argv) {
    int width = 1280, height = 720;
    std::string prefs_dir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--size" && v) {
            // Both numbers must parse and be positive: 800x600 passes, while 800x yields one
            // number and 0x600 a zero width, so both are refused.
            if (std::sscanf(v, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return usage();
            ++i;
        } else if (a == "--prefs" && v) {
            prefs_dir = v;
            ++i;
        } else {
            return usage();
        }
    }
#ifdef NETREEL_HAVE_SDL
    // Declared before the runtime that is built on it, so it is destroyed after it.
    plat::Platform platform(prefs_dir.empty() ? plat::Prefs::default_dir() : prefs_dir);
    platform.log.echo = true;
    platform.asset_dir = plat::default_asset_dir();
    plat::load_settings(platform);
    platform.locale = plat::environment_locale();
    platform.screen.width = width;
    platform.screen.height = height;
    plat::Runtime rt(platform);
    // Installing comes before loading, because the first scene is looked up by name.
    netreel_app().install(rt);
    rt.load(netreel_app().first_scene);
    return plat::sdl::run_window(rt);
#else
    std::cerr << "netreel: built without the window backend\n";
    return 1;
#endif
}
