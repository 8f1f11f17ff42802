#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/layout_check.h"
#include "tests/web/web_fixture.h"

using namespace webtest;

namespace {

bool shows(const std::vector<std::string>& lines, const std::string& piece) {
    return std::ranges::any_of(lines, [&](const std::string& l) { return l.find(piece) != std::string::npos; });
}

// A line that shows `left` somewhere left of `right` (brackets of a right-to-left run are held unmirrored in
// the drawn lines, so the test looks at the words).
bool shown_left_of(const std::vector<std::string>& lines, const std::string& left, const std::string& right) {
    return std::ranges::any_of(lines, [&](const std::string& l) {
        auto a = l.find(left), b = l.find(right);
        return a != std::string::npos && b != std::string::npos && a < b;
    });
}

}  // namespace

// In Arabic the log reads from the right: number, speaker, then the message's own code bits, never the
// bits before the speaker ("PC : (SYN)" shown left to right); the two bits of the first encrypted data
// keep their order in the balloon and the log.
TEST(WebArabic, LogSpeakersAndCodeBitsReadInOrder) {
    Stage st(screen(2160, 1080, "ar_EG.UTF-8"));
    st.execute(Ssl, 2);
    st.through(6400 + 1100);
    auto balloon = test::shown_lines(st.h.runtime(), "hence");
    EXPECT_TRUE(shows(balloon, "(ACK)+(PSH)")) << ::testing::PrintToString(balloon);

    st.h.click("log");
    auto log = test::shown_lines(st.h.runtime(), "chronicle");
    EXPECT_TRUE(shown_left_of(log, "SYN", ": PC .2")) << ::testing::PrintToString(log);
    EXPECT_TRUE(shown_left_of(log, "PSH", ": PC .18")) << "the request of chapter 5";
    EXPECT_TRUE(shows(log, "(ACK)+(PSH)")) << ::testing::PrintToString(log);
}
#endif
