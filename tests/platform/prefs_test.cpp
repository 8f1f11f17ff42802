#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "netreel-prefs-test-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() { fs::remove_all(path); }
    void write(const std::string& body) const { std::ofstream(path / "prefs", std::ios::binary) << body; }
};

}  // namespace

TEST(Prefs, EveryWriteSurvivesAKilledProcess) {
    TempDir d;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        plat::Prefs p(d.path.string());
        p.set("times", 3);
        p.set("knot", 60);
        _exit(0);  // no destructors, no flush: as if killed right after the writes
    }
    int status = 0;
    waitpid(pid, &status, 0);
    plat::Prefs again(d.path.string());
    EXPECT_EQ(again.get("times", 0), 3);
    EXPECT_EQ(again.get("knot", 45), 60);
    EXPECT_TRUE(again.last_error().empty());
}

TEST(Prefs, MissingFolderIsCreatedOnFirstWrite) {
    TempDir d;
    plat::Prefs p((d.path / "a" / "b").string());
    EXPECT_FALSE(p.get("times").has_value());
    EXPECT_TRUE(p.set("times", 1));
    EXPECT_EQ(plat::Prefs((d.path / "a" / "b").string()).get("times", 0), 1);
}

TEST(Prefs, DamagedFilesReadAsAbsentAreSetAsideAndKeepWhatParsed) {
    struct Case {
        const char* what;
        std::string body;
        int times;  // -1: absent
    };
    const Case cases[] = {
        {"empty", "", -1},
        {"truncated", "knot=60\ntimes=4\n", 4},
        {"garbled line", "times=4\n\x01\x02garbage\nend\n", 4},
        {"not a number", "times=four\nend\n", -1},
        {"past the end mark", "times=4\nend\nknot=3\n", 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        d.write(c.body);
        plat::Prefs p(d.path.string());
        EXPECT_EQ(p.get("times", -1), c.times);
        EXPECT_FALSE(p.last_error().empty());
        EXPECT_TRUE(fs::exists(d.path / "prefs.corrupt"));
        // A later write keeps the values that did parse.
        ASSERT_TRUE(p.set("reputation", 1));
        plat::Prefs again(d.path.string());
        EXPECT_EQ(again.get("times", -1), c.times);
        EXPECT_EQ(again.get("reputation", 0), 1);
        EXPECT_TRUE(again.last_error().empty());
    }
}

TEST(Prefs, AFailedSaveIsReported) {
    TempDir d;
    fs::path file = d.path / "plainfile";
    std::ofstream(file) << "x";
    plat::Prefs p((file / "sub").string());  // a folder under a file cannot be made
    EXPECT_FALSE(p.set("times", 1));
    EXPECT_FALSE(p.last_error().empty());
    EXPECT_EQ(p.get("times", 0), 1);  // kept in memory for the rest of the process
}
