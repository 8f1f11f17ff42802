// Integer preferences kept in one small text file, saved atomically at every write.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace plat {

class Prefs {
public:
    // Reads DIR/prefs; a missing file is empty, a damaged one is set aside as prefs.corrupt and the
    // lines that did parse are kept, so the next write does not lose them.
    explicit Prefs(std::string dir);

    std::optional<int> get(const std::string& key) const;
    int get(const std::string& key, int fallback) const;
    // Stores and saves at once; returns false (and keeps the value in memory) when the save failed.
    bool set(const std::string& key, int value);
    const std::map<std::string, int>& all() const { return values_; }
    const std::string& dir() const { return dir_; }
    // What went wrong with the last read or save, for the debug log; empty when all went well.
    const std::string& last_error() const { return error_; }

    // $XDG_CONFIG_HOME/netreel, else ~/.config/netreel.
    static std::string default_dir();

private:
    bool save();
    std::string dir_;
    std::map<std::string, int> values_;
    std::string error_;
};

}  // namespace plat
