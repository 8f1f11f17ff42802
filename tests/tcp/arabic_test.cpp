#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/layout_check.h"
#include "tests/tcp/tcp_fixture.h"

using namespace tcptest;

namespace {

bool shows(const std::vector<std::string>& lines, const std::string& piece) {
    return std::ranges::any_of(lines, [&](const std::string& l) { return l.find(piece) != std::string::npos; });
}

}  // namespace

// In an Arabic sentence a sequence range still reads from the left and keeps its side mark before the
// number: "[5901-6900]", "[(S)No.5901-6900]", never "[6900-5901]" or "[No.5901-6900(S)]".
TEST(TcpArabic, SequenceRangesReadFromTheLeft) {
    Stage st(test::sized(2160, 1080, "ar_EG.UTF-8"));
    st.execute(TcpTrouble);
    st.through(1300);
    const int v = st.num("se02");
    const std::string data = std::to_string(v + 1) + "-" + std::to_string(v + 1000);
    auto balloon = test::shown_lines(st.h.runtime(), "seM");
    EXPECT_TRUE(shows(balloon, "[" + data + "]")) << ::testing::PrintToString(balloon);

    st.to_end();
    st.h.click("log");
    auto log = test::shown_lines(st.h.runtime(), "chronicle");
    EXPECT_TRUE(shows(log, "[(S)No." + data + "]")) << ::testing::PrintToString(log);
    EXPECT_TRUE(shows(log, "[(S)No.00]")) << "the note on the numbering";
}
#endif
