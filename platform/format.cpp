/*
 * Writes numbers, escaped text and separated lists as strings and reads lists and integers back;
 * std::to_chars and std::from_chars keep the locale out of it.
 */
#include "platform/format.h"

#include <charconv>

namespace plat {

std::string format_float(float f) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

std::string format_double(double d) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

std::string escape_text(const std::string& s) {
    std::string o;
    for (char c : s) {
        // Backslashes are doubled so that a line break and a typed backslash followed by n stay
        // distinct.
        if (c == '\\') o += "\\\\";
        else if (c == '\n') o += "\\n";
        else o += c;
    }
    return o;
}

std::string join(const std::vector<std::string>& v, const std::string& sep) {
    std::string o;
    for (size_t i = 0; i < v.size(); ++i) o += (i ? sep : "") + v[i];
    return o;
}

// Empty text gives no items, yet "a||" gives "a", "" and "", since each separator closes an item.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

bool whole_int(const std::string& w, int& out) {
    int v = 0;
    // from_chars takes no leading blank or plus sign, and an overflow sets r.ec.
    auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    if (w.empty() || r.ec != std::errc{} || r.ptr != w.data() + w.size()) return false;
    out = v;
    return true;
}

}  // namespace plat
