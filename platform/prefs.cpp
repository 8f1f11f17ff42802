#include "platform/prefs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// The last line marks a complete file; a file cut short by a crash lacks it.
constexpr const char* kEnd = "end";

bool valid_key(const std::string& k) {
    if (k.empty()) return false;
    for (char c : k)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool parse_int(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

std::string sys_error(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool make_dirs(const std::string& dir) {
    std::string part;
    std::stringstream ss(dir);
    std::string seg;
    if (!dir.empty() && dir[0] == '/') part = "/";
    while (std::getline(ss, seg, '/')) {
        if (seg.empty()) continue;
        part += seg + "/";
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

std::string Prefs::default_dir() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/netreel";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/netreel";
    return ".netreel";
}

Prefs::Prefs(std::string dir) : dir_(std::move(dir)) {
    std::string path = dir_ + "/prefs";
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::string line;
    bool complete = false, damaged = false;
    while (std::getline(in, line)) {
        if (complete) {  // anything after the end mark is damage
            damaged = true;
            break;
        }
        if (line == kEnd) {
            complete = true;
            continue;
        }
        auto eq = line.find('=');
        int v = 0;
        if (eq == std::string::npos || !valid_key(line.substr(0, eq)) || !parse_int(line.substr(eq + 1), v)) {
            damaged = true;
            continue;
        }
        values_[line.substr(0, eq)] = v;
    }
    if (!complete || damaged) {
        error_ = "preferences file " + path + " is damaged; set aside as prefs.corrupt";
        std::rename(path.c_str(), (path + ".corrupt").c_str());
    }
}

std::optional<int> Prefs::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int Prefs::get(const std::string& key, int fallback) const { return get(key).value_or(fallback); }

bool Prefs::set(const std::string& key, int value) {
    if (!valid_key(key)) {
        error_ = "preference key not storable: " + key;
        return false;
    }
    values_[key] = value;
    return save();
}

bool Prefs::save() {
    error_.clear();
    if (!make_dirs(dir_)) {
        error_ = sys_error("cannot create", dir_);
        return false;
    }
    std::string body;
    for (auto& [k, v] : values_) body += k + "=" + std::to_string(v) + "\n";
    body += std::string(kEnd) + "\n";

    std::string path = dir_ + "/prefs", tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = sys_error("cannot write", tmp);
        return false;
    }
    const char* p = body.data();
    size_t left = body.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = sys_error("cannot write", tmp);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error_ = sys_error("cannot sync", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error_ = sys_error("cannot close", tmp);
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error_ = sys_error("cannot replace", path);
        ::unlink(tmp.c_str());
        return false;
    }
    int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0 || ::fsync(dfd) != 0) {
        error_ = sys_error("cannot sync folder", dir_);
        if (dfd >= 0) ::close(dfd);
        return false;
    }
    ::close(dfd);
    return true;
}

}  // namespace plat
