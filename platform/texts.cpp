#include "platform/texts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "platform/prefs.h"
#include "platform/runtime.h"

namespace plat {

using json = nlohmann::json;

namespace {

// Why a file that would not open cannot be read, asked of the system again so the reason is its own.
std::string reason(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    return "it cannot be read as text";
}

// A JSON value's kind as a message names it.
std::string kind(const json& v) {
    switch (v.type()) {
        case json::value_t::string: return "a text";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "true or false";
        default: return "a number";
    }
}

}  // namespace

void Catalogue::apply(const std::string& key, std::string& out) const {
    if (auto it = texts.find(key); it != texts.end()) out = it->second;
    else missing(key, false);
}

void Catalogue::apply(const std::string& key, std::vector<std::string>& out, size_t count) const {
    std::vector<std::string> got;
    if (auto it = arrays.find(key); it != arrays.end()) {
        got = it->second;
        if (got.size() < count && complete_)
            complete_->asset_fault(path + ": the list under the key " + key + " holds " + std::to_string(got.size()) +
                                   " of its " + std::to_string(count) + " texts");
    } else {
        missing(key, true);
        got = out;
    }
    for (size_t i = got.size(); i < count; ++i) got.push_back(i < out.size() ? out[i] : std::string());
    out = std::move(got);
}

void Catalogue::missing(const std::string& key, bool list) const {
    if (!complete_) return;
    const std::string wanted = list ? "list of texts" : "text";
    std::string held;
    if (auto it = unfit_.find(key); it != unfit_.end()) held = it->second;
    else if (texts.count(key)) held = "a text";
    else if (arrays.count(key)) held = "a list";
    if (held.empty()) complete_->asset_fault(path + ": no " + wanted + " under the key " + key);
    else complete_->asset_fault(path + ": the key " + key + " holds " + held + ", not a " + wanted);
}

std::string fill(const std::string& text, const std::map<std::string, std::string>& values) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('{', i);
        if (open == std::string::npos) break;
        size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        out.append(text, i, open - i);
        auto it = values.find(text.substr(open + 1, close - open - 1));
        if (it != values.end()) out += it->second;
        else out.append(text, open, close - open + 1);
        i = close + 1;
    }
    out.append(text, i, std::string::npos);
    return out;
}

std::map<std::string, std::string> setting_placeholders(const Platform& p) {
    std::map<std::string, std::string> v;
    for (const char* k : {"web_host", "file_host", "smtp_send_host", "smtp_recv_host", "pop_host", "imap_host",
                          "mail_domain", "recipient", "lan_domain", "isp_y_domain", "isp_z_domain",
                          "home_page_label"}) {
        auto it = p.settings.find(k);
        v[k] = it == p.settings.end() ? std::string() : it->second;
    }
    v["realm"] = "http://" + v["web_host"];
    v["realm_secure"] = "https://" + v["web_host"];
    // The site's domain and name label, as the DNS lesson quotes them: the web host less its "www." label.
    const std::string& web = v["web_host"];
    v["site_domain"] = web.rfind("www.", 0) == 0 ? web.substr(4) : web;
    v["site_name"] = v["site_domain"].substr(0, v["site_domain"].find('.'));
    return v;
}

Catalogue load_catalogue(Platform& p, const std::string& lang, const std::string& table) {
    Catalogue c;
    std::string path = p.asset_dir + "/texts/" + lang + "/" + table + ".json";
    c.path = path;
    std::ifstream in(path);
    if (!in) {
        c.error = path + ": cannot read the text catalogue: " + reason(path);
        // A lesson whose table is not yet written in this language shows its English texts; that is no
        // damaged install, so it must not put the error screen in front of the lesson.
        std::error_code ec;
        if (lang != "us" && !std::filesystem::exists(path, ec) && !ec)
            p.log.write(c.error + "; the English texts stay");
        else
            p.log.asset_fault(c.error);
        return c;
    }
    auto values = setting_placeholders(p);
    try {
        json doc = json::parse(in);
        if (!doc.is_object())
            throw std::runtime_error("it holds " + kind(doc) + ", not an object of keys and texts");
        for (auto& [k, v] : doc.items()) {
            if (v.is_string()) {
                c.texts[k] = fill(v.get<std::string>(), values);
                continue;
            }
            // One value of the wrong kind is named by its key when it is read; the other keys stay usable.
            if (!v.is_array()) {
                c.unfit_[k] = kind(v);
                continue;
            }
            std::vector<std::string> a;
            for (size_t i = 0; i < v.size() && c.unfit_.count(k) == 0; ++i) {
                if (v[i].is_string()) a.push_back(fill(v[i].get<std::string>(), values));
                else c.unfit_[k] = "a list with " + kind(v[i]) + " at place " + std::to_string(i + 1);
            }
            if (c.unfit_.count(k) == 0) c.arrays[k] = std::move(a);
        }
    } catch (const std::exception& e) {
        c = Catalogue{};
        c.path = path;
        c.error = path + ": the text catalogue is damaged: " + e.what();
        p.log.asset_fault(c.error);
        return c;
    }
    if (lang == "us") c.complete_ = &p.log;
    return c;
}

const std::map<std::string, std::string>& built_in_settings() {
    static const std::map<std::string, std::string> values = {
        {"web_host", "www.example.co.jp"},
        {"file_host", "example.co.jp"},
        {"smtp_send_host", "smtp.example.net"},
        {"smtp_recv_host", "smtp.mail.example.com"},
        {"pop_host", "pop.mail.example.com"},
        {"imap_host", "imap.mail.example.com"},
        {"mail_domain", "example.com"},
        {"recipient", "b@example.com"},
        {"help_base", "https://help.example.com/netreel/"},
        {"store_page", "https://store.example.com/apps/netreel"},
        {"ad_banner_unit", "example-pub-0000000000000000/0000000001"},
        {"ad_fullscreen_unit", "example-pub-0000000000000000/0000000002"},
        {"lan_domain", "aco.example.com"},
        {"isp_y_domain", "example.net"},
        {"isp_z_domain", "example.org"},
        {"home_page_label", "home-b"},
    };
    return values;
}

namespace {

// Why one value of the settings file cannot be used; empty when it can.
std::string unusable_setting(const std::string& key, const json& v) {
    if (!v.is_string()) return std::string("is ") + v.type_name() + ", not a text";
    const auto& text = v.get_ref<const std::string&>();
    if (text.size() > kMaxSettingBytes)
        return "is " + std::to_string(text.size()) + " bytes long, more than " + std::to_string(kMaxSettingBytes);
    // The help viewer and the store link hand these to the system's opener: a relative one would name a file.
    if ((key == "help_base" || key == "store_page") && text.rfind("https://", 0) != 0 && text.rfind("http://", 0) != 0)
        return "is not an http or https address: '" + text + "'";
    return {};
}

}  // namespace

std::string load_settings(Platform& p) {
    // A file that cannot be read, or a value in it that cannot be used, leaves the shipped values.
    for (auto& [k, v] : built_in_settings()) p.settings[k] = v;
    std::string first;
    auto fault = [&](const std::string& e) {
        p.log.asset_fault(e);
        if (first.empty()) first = e;
        return first;
    };
    // Without its folder nothing of the app can show; saying so once beats a fault for every file in it.
    struct stat st {};
    if (::stat(p.asset_dir.c_str(), &st) != 0) return fault("asset folder " + p.asset_dir + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return fault("asset folder " + p.asset_dir + ": " + std::strerror(ENOTDIR));
    std::string path = p.asset_dir + "/settings.json";
    std::string body;
    bool too_long = false;
    if (int e = PrefsFiles::system().read(path, kMaxSettingsFileBytes, body, too_long); e != 0)
        return fault(path + ": cannot read the settings: " + std::strerror(e));
    if (too_long)
        return fault(path + ": the settings file is larger than " + std::to_string(kMaxSettingsFileBytes / 1024) +
                     " KiB; the built-in settings are used");
    json doc;
    try {
        doc = json::parse(body);
    } catch (const json::exception& e) {
        return fault(path + ": the settings are damaged: " + e.what() + "; the built-in settings are used");
    }
    if (!doc.is_object())
        return fault(path + ": the settings are " + doc.type_name() +
                     ", not an object of names and texts; the built-in settings are used");
    for (auto& [k, v] : doc.items()) {
        if (std::string why = unusable_setting(k, v); !why.empty()) {
            fault(path + ": setting " + k + " " + why + "; " +
                  (built_in_settings().count(k) ? "its built-in value is kept" : "it is left out"));
            continue;
        }
        p.settings[k] = v.get<std::string>();
    }
    return first;
}

}  // namespace plat
