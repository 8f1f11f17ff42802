// A web lesson driven as a user drives it: the contents panel's choices, Execute, the run and its logs.
#pragma once

#include <string>

#include "scenes/web/web.h"
#include "tests/support/harness.h"
#include "tests/support/stage.h"

namespace webtest {

inline test::Options screen(int w = 2160, int h = 1080, const std::string& locale = "en_US.UTF-8") {
    return test::sized(w, h, locale);
}

enum Contents { Http = 0, Ssl = 1, Video = 2 };

struct Stage : test::Stage<web::prior> {
    explicit Stage(test::Options o = screen(), const std::string& name = "at_large")
        : test::Stage<web::prior>(o, 1, name) {}

    // Closes the explanation, picks the contents and level in the panel and presses its Execute.
    void execute(int contents, int level) {
        open_contents();
        h.select("motif", contents);
        h.select("extent", level - 1);
        press_execute();
    }
};

}  // namespace webtest
