// netreel-probe: the headless app driven by a script on standard input, one key=value line per answer.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/app.h"
#include "platform/headless/driver.h"
#ifdef NETREEL_HAVE_SDL
#include "platform/sdl/snapshot.h"
#endif

namespace {

// Writes to standard error, so standard output carries only answers, and hands back 2 for main to
// return as the exit status.
int usage() {
    std::cerr << "usage: netreel-probe [--size WxH] [--prefs DIR] [--locale LOCALE] [--seed N] < script\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    plat::DriverOptions opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i past the value so the loop doesn't take it for an option; yields null when the
        // option is the last argument.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--size") {
            const char* v = next();
            // Both numbers must parse: "800x600" gives 2, while "800" gives 1 and ends in usage.
            // Zero is accepted, negatives are not.
            if (!v || std::sscanf(v, "%dx%d", &opt.width, &opt.height) != 2 || opt.width < 0 || opt.height < 0)
                return usage();
        } else if (a == "--prefs") {
            const char* v = next();
            if (!v) return usage();
            opt.prefs_dir = v;
        } else if (a == "--locale") {
            const char* v = next();
            if (!v) return usage();
            opt.locale = v;
        } else if (a == "--seed") {
            const char* v = next();
            if (!v) return usage();
            opt.seed = std::strtoull(v, nullptr, 10);
        } else {
            return usage();
        }
    }
#ifdef NETREEL_HAVE_SDL
    // These hooks are static members, set before the driver is built and the first command runs.
    plat::Driver::snapshot = plat::sdl::snapshot_png;
    plat::Driver::draw = plat::sdl::draw_unseen;
#endif
    plat::Driver driver(netreel_app(), opt);
    std::string line;
    // Runs until end of input. std::cin is tied to std::cout, so each read first flushes earlier
    // answers and '\n' is enough for a caller that waits for a reply.
    while (std::getline(std::cin, line))
        for (auto& out : driver.command(line)) std::cout << out << '\n';
    std::cout.flush();
    return 0;
}
