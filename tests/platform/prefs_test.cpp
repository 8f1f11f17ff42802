#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs.h"
#include "tests/support/harness.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "netreel-prefs-test-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() { fs::remove_all(path); }
    void write(const std::string& body, const std::string& name = "prefs") const {
        std::ofstream(path / name, std::ios::binary) << body;
    }
    std::string read(const std::string& name = "prefs") const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The real file layer with one operation failing the way a disk or a read-only mount does.
struct FailingFiles : plat::PrefsFiles {
    int read_error = 0, rename_error = 0;
    int read(const std::string& path, size_t limit, std::string& body, bool& too_long) const override {
        return read_error ? read_error : plat::PrefsFiles::read(path, limit, body, too_long);
    }
    int rename_new(const std::string& from, const std::string& to) const override {
        return rename_error ? rename_error : plat::PrefsFiles::rename_new(from, to);
    }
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
        {"NUL inside a value", std::string("knot=60\ntimes=4") + '\0' + "99\nend\n", -1},
        {"NUL inside a key", std::string("tim") + '\0' + "es=4\nend\n", -1},
        {"far larger than a real one", "times=4\n" + std::string(plat::Prefs::kMaxFileBytes, '\n') + "end\n", -1},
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

// A file an editor saved again: with CR LF line ends it reads whole; as UTF-16 it is set aside with a
// message that says so, and the next write is plain text again.
TEST(Prefs, EditorLineEndsReadAndUtf16IsSetAsideAsSuch) {
    auto utf16 = [](const std::string& ascii, bool big_endian, bool mark) {
        std::string out = mark ? (big_endian ? "\xFE\xFF" : "\xFF\xFE") : "";
        for (char c : ascii) {
            out.push_back(big_endian ? '\0' : c);
            out.push_back(big_endian ? c : '\0');
        }
        return out;
    };
    const std::string text = "times=4\r\nknot=60\r\nend\r\n";
    struct Case {
        const char* what;
        std::string body;
        bool utf16;
    };
    const Case cases[] = {
        {"CR LF", text, false},
        {"CR LF, last line without one", "times=4\r\nknot=60\r\nend", false},
        {"UTF-16 little-endian with its mark", utf16(text, false, true), true},
        {"UTF-16 big-endian with its mark", utf16(text, true, true), true},
        {"UTF-16 little-endian without a mark", utf16(text, false, false), true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        d.write(c.body);
        plat::Prefs p(d.path.string());
        if (!c.utf16) {
            EXPECT_EQ(p.last_error(), "");
            EXPECT_EQ(p.all(), (std::map<std::string, int>{{"times", 4}, {"knot", 60}}));
            EXPECT_FALSE(fs::exists(d.path / "prefs.corrupt"));
            continue;
        }
        EXPECT_EQ(p.last_error(), "preferences file " + (d.path / "prefs").string() +
                                      " is UTF-16 text, not the plain text this app reads and writes; set aside as "
                                      "prefs.corrupt");
        EXPECT_TRUE(p.all().empty());
        EXPECT_EQ(d.read("prefs.corrupt"), c.body);
        ASSERT_TRUE(p.set("times", 5));
        EXPECT_EQ(d.read(), "times=5\nend\n");
    }
    // A CR alone is no line end: the line it sits in is no KEY=NUMBER.
    TempDir d;
    d.write("times=4\rknot=60\nend\n");
    plat::Prefs p(d.path.string());
    EXPECT_NE(p.last_error().find("line 1 is not KEY=NUMBER"), std::string::npos) << p.last_error();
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

TEST(Prefs, OnlyTheAppsKeysAreKeptReadOrWritten) {
    TempDir d;
    d.write("times=4\nscore=9\nknot=60\nend\n");
    plat::Prefs p(d.path.string());
    EXPECT_TRUE(p.last_error().empty());  // a key of another version is no damage
    EXPECT_EQ(p.all(), (std::map<std::string, int>{{"times", 4}, {"knot", 60}}));
    EXPECT_FALSE(p.set("score", 1));
    ASSERT_TRUE(p.set("tongue", 3));
    EXPECT_EQ(d.read(), "knot=60\ntimes=4\ntongue=3\nend\n");
}

TEST(Prefs, EverySetAsideCopyIsKeptUnderItsOwnName) {
    TempDir d;
    const char* bodies[] = {"first", "second", "third"};
    for (const char* b : bodies) {
        d.write(b);
        plat::Prefs p(d.path.string());
        ASSERT_TRUE(p.set("times", 1));
    }
    EXPECT_EQ(d.read("prefs.corrupt"), "first");
    EXPECT_EQ(d.read("prefs.corrupt.1"), "second");
    EXPECT_EQ(d.read("prefs.corrupt.2"), "third");
    d.write("fourth");
    EXPECT_EQ(plat::Prefs(d.path.string()).last_error(),
              "preferences file " + (d.path / "prefs").string() + " is damaged (line 1 is not KEY=NUMBER); "
              "set aside as prefs.corrupt.3");
}

// A file that cannot be read, or a damaged one that cannot be set aside, must survive the run untouched.
TEST(Prefs, AFileThatCannotBeReadOrSetAsideIsNeverWrittenOver) {
    struct Case {
        const char* what;
        std::string body;
        int read_error, rename_error;
        std::string logged;  // the end of the one message
        int times;           // what the app runs on; -1: the default
    };
    const Case cases[] = {
        {"permission denied", "times=7\nend\n", EACCES, 0,
         ": Permission denied; running on defaults, the file is left as it is", -1},
        {"I/O error", "times=7\nend\n", EIO, 0, ": Input/output error; running on defaults, the file is left as it is",
         -1},
        {"damaged in a read-only folder", "times=7\ngarbage\n", 0, EROFS,
         " is damaged (line 2 is not KEY=NUMBER); cannot set it aside: Read-only file system; it is left as it is "
         "and nothing is saved this run",
         7},
        {"rename refused", "times=7\nknot=\nend\n", 0, EACCES,
         " is damaged (line 2 is not KEY=NUMBER); cannot set it aside: Permission denied; it is left as it is and "
         "nothing is saved this run",
         7},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        d.write(c.body);
        FailingFiles files;
        files.read_error = c.read_error;
        files.rename_error = c.rename_error;
        plat::Prefs p(d.path.string(), files);
        EXPECT_TRUE(p.held());
        EXPECT_EQ(p.get("times", -1), c.times);
        std::string prefix = (c.read_error ? "cannot read preferences file " : "preferences file ") +
                             (d.path / "prefs").string();
        EXPECT_EQ(p.last_error(), prefix + c.logged);
        // The run goes on in memory: the value is there, the file is not touched.
        EXPECT_TRUE(p.set("times", 8));
        EXPECT_TRUE(p.set("knot", 30));
        EXPECT_EQ(p.get("times", -1), 8);
        EXPECT_EQ(d.read(), c.body);
        EXPECT_FALSE(fs::exists(d.path / "prefs.corrupt"));
        EXPECT_FALSE(fs::exists(d.path / "prefs.tmp"));
    }
}

TEST(Prefs, TheAppSaysOnceThatItRunsOnDefaultsAndKeepsTheFile) {
    TempDir d;
    fs::create_directory(d.path / "prefs");  // a name that cannot be read as a file, even by root
    test::Options o;
    o.prefs_dir = d.path.string();
    test::Harness h(o);
    h.boot();
    h.click("affirm");
    h.select("option", 13);
    h.click("act_up");  // counts a launch and stores it
    EXPECT_EQ(h.pref("times"), 1);
    int said = 0;
    for (auto& l : h.log()) said += l.find("preferences") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(h.logged("cannot read preferences file " + (d.path / "prefs").string() +
                         ": Is a directory; running on defaults, the file is left as it is"));
    EXPECT_TRUE(fs::is_directory(d.path / "prefs"));
    EXPECT_FALSE(fs::exists(d.path / "prefs.tmp"));
}
