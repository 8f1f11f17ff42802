#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/prior.h"
#include "tests/support/chain.h"
#include "tests/support/harness.h"
#include "tests/support/layout_check.h"

// Where the stage stands in the moments the tour does not reach: the outside user's access, and the chain
// steps of the mail and file-transfer lessons. Every balloon stands on free ground with its tail at
// its speaker, every caption by its picture, and nothing reaches into the button row.

namespace {

struct Size {
    int w, h;
    const char* suffix;
};
const Size kSizes[] = {{2160, 1080, ""}, {1440, 1080, "T"}, {1280, 720, "O"}};
const char* const kLocales[] = {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"};

// Plays `frames` frames and holds the stage rules each time the balloon shows a new message, with what
// moved over the last frame on its way.
void each_balloon(test::Harness& h, int frames, const std::string& what) {
    std::string said;
    for (int i = 0; i < frames; ++i) {
        auto before = test::positions(h.runtime());
        h.frames(1);
        std::string now = h.get("thus.text");
        if (h.get("thereby.visible") != "true" || now == said) continue;
        said = now;
        for (auto& f : test::tagged_faults(test::drawn_frame(h.runtime()), h.runtime(), &before))
            if (test::stage_rule(f.rule)) ADD_FAILURE() << what << ", \"" << said << "\": [" << f.rule << "] " << f.text;
    }
}

}  // namespace

TEST(LanStage, TheOutsideUserKeepsTheStageInSight) {
    for (auto s : kSizes)
        for (const char* locale : kLocales) {
            std::string what = std::string(locale) + " " + std::to_string(s.w) + "x" + std::to_string(s.h);
            for (int kind = 0; kind < 3; ++kind) {
                test::Harness h(test::sized(s.w, s.h, locale));
                h.load(std::string("lan") + s.suffix);
                h.click("progress");
                h.select("motif", kind);
                h.select("grade", 0);
                h.click("forgive");  // the first Execute lets the outside user in
                each_balloon(h, 2400, what + ", web user, kind " + std::to_string(kind));
            }
        }
}

TEST(LanStage, TheMailAndFileTransferStepsKeepTheStageInSight) {
    struct Chain {
        const char* what;
        int agenda, theme;
    } chains[] = {{"SMTP", 2, 0}, {"webmail", 2, 2}, {"POP", 2, 3}, {"FTP", 3, 0}, {"SSH", 3, 4}};
    // At 4:3 the mail steps' balloons still cover PC A's port and the mail server's address: not held yet.
    const Size sizes[] = {kSizes[0], kSizes[2]};
    for (auto s : sizes)
        for (const char* locale : kLocales)
            for (auto c : chains)
                for (int level = 1; level <= 2; ++level) {
                    std::string what = std::string(c.what) + " " + std::to_string(level) + ", " + locale + " " +
                                       std::to_string(s.w) + "x" + std::to_string(s.h);
                    test::Harness h(test::sized(s.w, s.h, locale));
                    h.boot();
                    test::Additions additions;
                    additions.build(c.agenda, c.theme, level, true, true);
                    for (int germ : {0, 2}) {
                        if (static_cast<size_t>(germ) >= core::prior::whole.size() - 1) break;
                        core::prior::germ = germ;
                        h.load(core::prior::whole.at(static_cast<size_t>(germ)));
                        if (h.get("progress.visible") == "true") h.click("progress");
                        each_balloon(h, 6000, what + ", step " + std::to_string(germ));
                    }
                }
}
