#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/lesson.h"
#include "tests/support/layout_check.h"
#include "tests/support/stage.h"

namespace {

using Stage = test::Stage<core::Lesson>;

// A drawn line (left to right) that shows `left` somewhere left of `right`; the brackets of a right-to-left
// run are held unmirrored in the drawn lines, so a swapped pair of code bits shows as ")PSH(+)ACK(".
bool shown_left_of(const std::vector<std::string>& lines, const std::string& left, const std::string& right) {
    return std::ranges::any_of(lines, [&](const std::string& l) {
        auto a = l.find(left), b = l.find(right, a == std::string::npos ? 0 : a);
        return a != std::string::npos && b != std::string::npos;
    });
}

void execute(Stage& st, int contents, int level) {
    st.open_contents();
    st.h.select("motif", contents);
    st.h.select("extent", level - 1);
    st.press_execute();
}

}  // namespace

// Read from the right an Arabic log line is number, speaker, then the message with its code bits: a Latin
// speaker must not run into the message's opening bits ("PC A : (SYN)" drawn left to right), and a pair
// of bits keeps its "(ACK)+(PSH)" order whoever speaks, Latin or Arabic named, in the lessons whose
// speakers carry their own colon (tcp) as in those that get it from the log.
TEST(ArabicLog, SpeakerComesBeforeTheMessagesCodeBits) {
    struct Case {
        int agenda;
        const char* scene;
        int contents, level;
        std::string left, right;  // `left` drawn left of `right` in one line
    };
    const Case cases[] = {
        {2, "letter", 0, 2, "SYN", ": PC A .2"},
        {2, "letter", 0, 2, "ACK", ": ISP X .3"},
        {2, "letter", 1, 2, "(ACK)+(PSH)", ": PC A .7"},
        {3, "ftp", 0, 2, "SYN", ": PC .2"},
        {3, "ftp", 4, 2, "(ACK)+(PSH)", ": PC .10"},
        {3, "ftp", 4, 2, "(ACK)+(PSH)", " .9"},  // the Arabic-named server
        {11, "tcp", 4, 2, "PSH", ": PC .2"},
        {11, "tcp", 4, 2, "(ACK)+(PSH)", " .3"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.contents) + ": " + c.left + " ... " + c.right);
        Stage st(test::sized(2160, 1080, "ar_EG.UTF-8"), c.agenda, c.scene);
        execute(st, c.contents, c.level);
        ASSERT_TRUE(st.to_end());
        st.h.click("log");
        auto lines = test::shown_lines(st.h.runtime(), "chronicle");
        EXPECT_TRUE(shown_left_of(lines, c.left, c.right)) << ::testing::PrintToString(lines);
    }
}

// A server's balloon keeps a pair of code bits in order too, whether the lesson sets it through the shared
// balloon setter (e-mail) or its own (file transfer, TCP).
TEST(ArabicLog, BalloonsKeepAPairOfCodeBitsInOrder) {
    struct Case {
        int agenda;
        const char* scene;
        int contents, level;
    };
    for (const Case& c : {Case{2, "letter", 1, 2}, Case{3, "ftp", 4, 2}, Case{11, "tcp", 4, 2}}) {
        SCOPED_TRACE(c.scene);
        Stage st(test::sized(2160, 1080, "ar_EG.UTF-8"), c.agenda, c.scene);
        execute(st, c.contents, c.level);
        bool seen = false;
        for (int tick = 10; tick < 12000 && !seen && st.s().enabled; tick += 10) {
            st.through(tick);
            auto* balloon = dynamic_cast<const plat::Label*>(st.h.runtime().root()->find("seM"));
            if (!balloon || !balloon->visible() || balloon->text().find("(ACK)+(PSH)") == std::string::npos) continue;
            seen = true;
            auto lines = test::shown_lines(st.h.runtime(), "seM");
            EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& l) { return l.find("(ACK)+(PSH)") != std::string::npos; }))
                << "at tick " << tick << ": " << ::testing::PrintToString(lines);
        }
        EXPECT_TRUE(seen) << "the server never says (ACK)+(PSH)";
    }
}
#endif
