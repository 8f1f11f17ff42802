/*
 * Tests the command language of the probe in two ways. Some tests pipe a script into the probe
 * executable and compare its whole standard output; the others send single commands to a harness
 * in the same process, where the app's state can be read between commands. Together they check
 * that errors are answered in words, that refused commands change nothing, and that later commands
 * still work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/harness.h"
#ifdef NETREEL_HAVE_SDL
#include "platform/sdl/snapshot.h"
#endif

namespace {

// Returns what the probe printed, or an empty string if the pipe could not be opened; the exit
// status is not looked at.
std::string run_probe(const std::string& script, const std::string& args = "") {
    // The process id keeps test processes running at the same time from overwriting each other's
    // script.
    std::string in = (std::filesystem::temp_directory_path() / ("probe-script-" + std::to_string(getpid()))).string();
    // The unnamed stream closes at the end of this statement, so the script is completely written
    // before the shell opens it.
    std::ofstream(in) << script;
    std::string cmd = std::string(NETREEL_PROBE) + " " + args + " < " + in + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        pclose(p);
    }
    std::filesystem::remove(in);
    return out;
}

}  // namespace

TEST(Probe, AnswersOneLinePerQuestionAndGoesOnAfterErrors) {
    // The comment line gets no answer, so the five commands after it give exactly five lines.
    std::string out = run_probe("# a comment\nscene\nget nothing.text\nfrobnicate\nfield nosuchfield\nscene\n");
    EXPECT_EQ(out,
              "scene=\n"
              "error=no object nothing\n"
              "error=unknown command frobnicate\n"
              "error=no field nosuchfield\n"
              "scene=\n");
}

TEST(Probe, RejectsBadOptions) {
    std::string out = run_probe("scene\n", "--size nonsense");
    EXPECT_EQ(out, "");
}

// Each bad argument is answered with its reason and leaves the app as it was.
TEST(Probe, BadArgumentsAreRefusedWithTheirReasonAndChangeNothing) {
    // +1e300 is a finite number and is refused for the date it would reach, while +inf already
    // fails as a number.
    const std::pair<const char*, const char*> cases[] = {
        {"clock +1e300", "error=clock +1e300 would pass the year 9999"},
        {"clock +9e18", "error=clock +9e18 would pass the year 9999"},
        {"clock +inf", "error=clock needs +SECONDS, a finite number, not '+inf'"},
        {"clock nan", "error=clock needs +SECONDS, a finite number, not 'nan'"},
        {"clock -5", "error=clock only moves on, not by -5"},
        {"clock +", "error=clock needs +SECONDS, a finite number, not '+'"},
        {"clock +3s", "error=clock needs +SECONDS, a finite number, not '+3s'"},
        {"scroll provisions_bar nan", "error=scroll needs a value from 0 to 1, not 'nan'"},
        {"scroll provisions_bar -inf", "error=scroll needs a value from 0 to 1, not '-inf'"},
        {"scroll provisions_bar 2", "error=scroll needs a value from 0 to 1, not '2'"},
        {"scroll provisions_bar", "error=scroll needs a value from 0 to 1, not ''"},
        {"select linguistic 3x", "error=select needs a whole number, not '3x'"},
        {"select linguistic 99999999999", "error=select needs a whole number, not '99999999999'"},
        {"frames -1", "error=frames needs a count from 0 to 1000000, not '-1'"},
        {"frames 2x", "error=frames needs a count from 0 to 1000000, not '2x'"},
        {"frames 1000001", "error=frames needs a count from 0 to 1000000, not '1000001'"},
#ifdef NETREEL_HAVE_SDL
        {"snapshot /dev/full", "error=/dev/full: No space left on device"},
        {"snapshot /nonexistent-folder/x.png", "error=/nonexistent-folder/x.png: No such file or directory"},
        {"snapshot /", "error=/: Is a directory"},
#endif
    };
#ifdef NETREEL_HAVE_SDL
    plat::Driver::snapshot = plat::sdl::snapshot_png;
#endif
    test::Harness h;
    h.boot();
    h.click("affirm");  // the title's panel with the scroll bar and the language list
    auto state = [&] {
        return std::to_string(h.clock().local_ticks()) + " " + std::to_string(h.runtime().frames_run()) + " " +
               h.get("provisions_bar.value") + " " + h.get("linguistic.value") + " " + h.scene();
    };
    // The tick count stands first so that stoll can read it back from this string below, stopping
    // at the space.
    const std::string before = state();
    for (auto& [line, answer] : cases) {
        EXPECT_EQ(h.command(line), std::vector<std::string>{answer}) << line;
        EXPECT_EQ(state(), before) << line;
    }
    // The clock still moves after all that, by exactly what is asked.
    EXPECT_TRUE(h.command("clock +2.5").empty());
    // A tick is 100 ns, so 2.5 seconds are 2.5 * 10,000,000 = 25,000,000 ticks.
    EXPECT_EQ(h.clock().local_ticks(), std::stoll(before) + 25'000'000);
}

TEST(Probe, DumpShowsATextThatIsNotUtf8InsteadOfStopping) {
    test::Harness h;
    h.boot();
    auto* title = dynamic_cast<plat::Label*>(h.runtime().root()->find("la1"));
    ASSERT_NE(title, nullptr);
    // The byte FF never occurs in UTF-8; the dump must show U+FFFD, bytes EF BF BD, in its place.
    title->set_text("Net\xffreel");  // as text from a handler's argument can leave it
    std::vector<std::string> out;
    ASSERT_NO_THROW(out = h.command("dump"));
    EXPECT_TRUE(std::any_of(out.begin(), out.end(),
                            [](const std::string& l) { return l.find("\"Net\xef\xbf\xbdreel\"") != std::string::npos; }));
}
