#include "platform/prefs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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
    // The whole text must be the number: a NUL inside would otherwise end it early.
    if (errno || end != s.c_str() + s.size() || v < INT32_MIN || v > INT32_MAX) return false;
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

// A byte-order mark of either order, or the NUL that every ASCII character carries as its other byte.
bool utf16(const std::string& body) {
    if (body.size() < 2) return false;
    const auto b0 = static_cast<unsigned char>(body[0]), b1 = static_cast<unsigned char>(body[1]);
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) return true;
    return (b0 == 0) != (b1 == 0);
}

}  // namespace

std::string Prefs::default_dir() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/netreel";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/netreel";
    return ".netreel";
}

const std::set<std::string>& Prefs::known_keys() {
    static const std::set<std::string> keys = {"times", "reputation", "knot", "tongue"};
    return keys;
}

int PrefsFiles::read(const std::string& path, size_t limit, std::string& body, bool& too_long) const {
    body.clear();
    too_long = false;
    // Non-blocking, so that a pipe left under the name cannot stall the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    struct stat st {};
    int e = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : !S_ISREG(st.st_mode) ? EINVAL : 0;
    if (e != 0) {
        ::close(fd);
        return e;
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        too_long = true;
        ::close(fd);
        return 0;
    }
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return e;
        }
        if (n == 0) break;
        body.append(buf, static_cast<size_t>(n));
        if (body.size() > limit) {
            too_long = true;
            break;
        }
    }
    ::close(fd);
    return 0;
}

int PrefsFiles::rename_new(const std::string& from, const std::string& to) const {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) != 0) {
        int e = errno;
        ::unlink(to.c_str());
        return e;
    }
    return 0;
}

const PrefsFiles& PrefsFiles::system() {
    static const PrefsFiles files;
    return files;
}

Prefs::Prefs(std::string dir, const PrefsFiles& files) : dir_(std::move(dir)) { read(files); }

void Prefs::read(const PrefsFiles& files) {
    std::string path = dir_ + "/prefs";
    std::string body;
    bool too_long = false;
    if (int e = files.read(path, kMaxFileBytes, body, too_long); e != 0) {
        if (e == ENOENT || e == ENOTDIR) return;  // nothing by that name: a first start
        // Taking an unreadable file for a missing one would let the first write destroy the user's settings.
        held_ = true;
        error_ = "cannot read preferences file " + path + ": " + std::strerror(e) +
                 "; running on defaults, the file is left as it is";
        return;
    }
    if (too_long) {
        set_aside(files, "it is larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB");
        return;
    }
    // The app writes ASCII; a file re-saved by an editor as UTF-16 reads as NULs, not as damage in one line.
    if (utf16(body)) {
        set_aside(files, "is UTF-16 text, not the plain text this app reads and writes", false);
        return;
    }
    std::string why;
    auto damage = [&](int line_no, const std::string& what) {
        if (why.empty()) why = "line " + std::to_string(line_no) + " " + what;
    };
    bool complete = false;
    size_t pos = 0;
    for (int line_no = 1; pos < body.size(); ++line_no) {
        size_t nl = body.find('\n', pos);
        std::string line = body.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // CR LF ends a line as LF does: the file may have been saved by an editor that writes them.
        if (nl != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        pos = nl == std::string::npos ? body.size() : nl + 1;
        if (complete) {
            damage(line_no, "follows the end mark");
            break;
        }
        if (line == kEnd) {
            complete = true;
            continue;
        }
        if (line.find('\0') != std::string::npos) {
            damage(line_no, "holds a NUL byte");
            continue;
        }
        auto eq = line.find('=');
        int v = 0;
        if (eq == std::string::npos || !valid_key(line.substr(0, eq)) || !parse_int(line.substr(eq + 1), v)) {
            damage(line_no, "is not KEY=NUMBER");
            continue;
        }
        // Keys of no use to the app are dropped, so the file never grows with them.
        if (known_keys().count(line.substr(0, eq))) values_[line.substr(0, eq)] = v;
    }
    if (why.empty() && !complete) why = body.empty() ? "it is empty" : "it lacks its end mark (cut short)";
    if (!why.empty()) set_aside(files, why);
}

void Prefs::set_aside(const PrefsFiles& files, const std::string& why, bool damaged) {
    std::string path = dir_ + "/prefs";
    error_ = "preferences file " + path + (damaged ? " is damaged (" + why + ")" : " " + why);
    int e = EEXIST;
    std::string name;
    // Older set-aside copies keep their names: the user may want any of them back.
    for (int i = 0; i < kMaxSetAside && e == EEXIST; ++i) {
        name = i == 0 ? "prefs.corrupt" : "prefs.corrupt." + std::to_string(i);
        e = files.rename_new(path, dir_ + "/" + name);
    }
    if (e == 0) {
        error_ += "; set aside as " + name;
        return;
    }
    held_ = true;
    error_ += e == EEXIST ? "; not set aside, " + std::to_string(kMaxSetAside) + " set-aside copies exist already"
                          : std::string("; cannot set it aside: ") + std::strerror(e);
    error_ += "; it is left as it is and nothing is saved this run";
}

std::optional<int> Prefs::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int Prefs::get(const std::string& key, int fallback) const { return get(key).value_or(fallback); }

bool Prefs::set(const std::string& key, int value) {
    if (!known_keys().count(key)) {
        error_ = "preference key not storable: " + key;
        return false;
    }
    values_[key] = value;
    if (held_) return true;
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
