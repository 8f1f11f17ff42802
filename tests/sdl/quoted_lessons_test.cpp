#ifdef NETREEL_HAVE_SDL
// Arabic balloons and logs of the lessons that quote an address: where a line break falls near the quoted
// address, the address moves whole and reads as written.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "platform/sdl/text.h"
#include "tests/network/network_fixture.h"
#include "tests/port/port_fixture.h"
#include "tests/sdl/quoted_runs.h"
#include "tests/support/layout_check.h"
#include "tests/web/web_fixture.h"

namespace {

// Checks every quoted address among the frame's texts; returns how many of them stand in a text of more
// than one line, where a break could have torn them.
int expect_quoted_addresses_as_written(test::Harness& h) {
    static const std::regex quoted(R"(('[A-Za-z0-9][A-Za-z0-9.:/_-]*'|«[A-Za-z0-9][A-Za-z0-9.:/_-]*»)\.?)");
    int wrapped = 0;
    for (auto& d : test::drawn_frame(h.runtime())) {
        if (d.part != plat::sdl::DrawnItem::Part::Text || d.node->kind != plat::Kind::Label) continue;
        // The lines as set, end to end: a break inside an address drops nothing, as it holds no blank.
        std::string text;
        for (auto& l : d.lines) text += l;
        for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
            std::string run = it->str();
            plat::sdl::TextStyle st;
            st.lang = "ar";
            st.px = d.px;
            bool fits = plat::sdl::layout_text(plat::sdl::FontLibrary::shared(), run, st).width <= d.box.w;
            if (d.lines.size() > 1) ++wrapped;
            for (auto& f : sdltest::quoted_run_faults(text, d.lines, d.visual, run, fits, it->position()))
                ADD_FAILURE() << d.node->name << ": " << f;
        }
    }
    return wrapped;
}

}  // namespace

TEST(QuotedAddresses, ArabicBalloonsAndLogsKeepThemWholeAndAsWritten) {
    struct Moment {
        const char* what;
        std::function<int(int w, const char* suffix)> check;
    };
    const std::string ar = "ar_EG.UTF-8";
    const Moment moments[] = {
        {"web: the first message and its side log",
         [&](int w, const char* suffix) {
             webtest::Stage st(webtest::screen(w, 1080, ar), std::string("at_large") + suffix);
             st.execute(webtest::Http, 2);
             st.through(5);
             return expect_quoted_addresses_as_written(st.h);
         }},
        {"port: the first message",
         [&](int w, const char* suffix) {
             porttest::Stage st(test::sized(w, 1080, ar), std::string("port") + suffix);
             st.execute(porttest::Web, 2);
             st.through(5);
             return expect_quoted_addresses_as_written(st.h);
         }},
        {"actual network: every message of a resolving run, then its log",
         [&](int w, const char* suffix) {
             nettest::Lesson l(nettest::sized(w, 1080, ar), suffix);
             l.execute(network::kWeb, 0, 0);
             int wrapped = 0;
             size_t seen = 0;
             while (l.s().enabled) {
                 l.h.frames(1);
                 if (l.s().log.size() == seen) continue;
                 seen = l.s().log.size();
                 wrapped += expect_quoted_addresses_as_written(l.h);
             }
             l.h.click("log");
             return wrapped + expect_quoted_addresses_as_written(l.h);
         }},
    };
    struct Size {
        int w;
        const char* suffix;
    };
    for (auto& m : moments)
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}}) {
            SCOPED_TRACE(std::string(m.what) + " at " + std::to_string(sz.w));
            EXPECT_GT(m.check(sz.w, sz.suffix), 0) << "no quoted address in a wrapped text";
        }
}
#endif
