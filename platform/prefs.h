// Integer preferences kept in one small text file, saved atomically at every write.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace plat {

// The file operations the preferences read with, replaceable so that tests can fail them as a disk
// or a read-only mount would (tests run as root, who reads every file whatever its mode).
class PrefsFiles {
public:
    virtual ~PrefsFiles() = default;
    // Reads the regular file `path` into `body`, giving up once it is longer than `limit` (then `too_long`
    // is set and `body` is incomplete). Returns 0 or an errno value; ENOENT (or ENOTDIR) means there is no file.
    virtual int read(const std::string& path, size_t limit, std::string& body, bool& too_long) const;
    // Renames `from` to `to` unless `to` exists (EEXIST then). Returns 0 or an errno value.
    virtual int rename_new(const std::string& from, const std::string& to) const;

    static const PrefsFiles& system();
};

class Prefs {
public:
    // Reads DIR/prefs. Only a missing file means defaults. A file that cannot be read is left as it is:
    // the values live in memory for this run and nothing is written over it. A damaged file is set aside
    // under the first free name of prefs.corrupt, prefs.corrupt.1, ... and the lines that did parse are
    // kept; when it cannot be set aside it is left as it is, like an unreadable one.
    explicit Prefs(std::string dir, const PrefsFiles& files = PrefsFiles::system());

    std::optional<int> get(const std::string& key) const;
    int get(const std::string& key, int fallback) const;
    // Stores and saves at once; returns false (and keeps the value in memory) when the save failed or
    // the key is not one the app keeps. While the file is held (see held()) the value is kept in memory
    // only and true is returned: that was reported once when the file was read.
    bool set(const std::string& key, int value);
    const std::map<std::string, int>& all() const { return values_; }
    const std::string& dir() const { return dir_; }
    // What went wrong with the last read or save, for the debug log; empty when all went well.
    const std::string& last_error() const { return error_; }
    // True when the file on disk must not be written over this run (unreadable, or damaged and not set aside).
    bool held() const { return held_; }

    // The keys the app keeps; others in the file are dropped.
    static const std::set<std::string>& known_keys();
    // A real file is a few dozen bytes; one far larger is damage, not preferences.
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    // Set-aside copies kept before a damaged file is left where it is.
    static constexpr int kMaxSetAside = 100;

    // $XDG_CONFIG_HOME/netreel, else ~/.config/netreel.
    static std::string default_dir();

private:
    void read(const PrefsFiles& files);
    // `why` is the damage in brackets after "is damaged", or (not `damaged`) the whole reason.
    void set_aside(const PrefsFiles& files, const std::string& why, bool damaged = true);
    bool save();
    std::string dir_;
    std::map<std::string, int> values_;
    std::string error_;
    bool held_ = false;
};

}  // namespace plat
