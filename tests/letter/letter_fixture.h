// The e-mail lesson driven as a user drives it: the contents panel's choices, Execute, the run and its log.
#pragma once

#include <string>

#include "scenes/letter/letter.h"
#include "tests/support/harness.h"
#include "tests/support/stage.h"

namespace lettertest {

enum Contents { Smtp = 0, Auth = 1, WebSend = 2, Pop = 3, Imap = 4, WebReceive = 5 };

struct Stage : test::Stage<mail::letter> {
    explicit Stage(test::Options o = test::sized(), const std::string& name = "letter")
        : test::Stage<mail::letter>(o, 2, name) {}

    // Closes the explanation, picks the contents and level in the panel and presses its Execute.
    void execute(int contents, int level, bool lan = false, bool dns = false) {
        open_contents();
        h.select("motif", contents);
        h.select("extent", level - 1);
        h.toggle("zlan", lan);
        h.toggle("zdns", dns);
        press_execute();
    }
};

// The balloon text label of each speaker.
inline const char* balloon(int speaker) {
    static const char* const texts[] = {"pcM", "seM", "sjM", "pjM"};
    return texts[speaker];
}

}  // namespace lettertest
