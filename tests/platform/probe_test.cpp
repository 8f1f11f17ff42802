#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string run_probe(const std::string& script, const std::string& args = "") {
    std::string in = (std::filesystem::temp_directory_path() / ("probe-script-" + std::to_string(getpid()))).string();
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
