#include "platform/texts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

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

}  // namespace

void Catalogue::apply(const std::string& key, std::string& out) const {
    if (auto it = texts.find(key); it != texts.end()) out = it->second;
    else missing(key);
}

void Catalogue::apply(const std::string& key, std::vector<std::string>& out) const {
    if (auto it = arrays.find(key); it != arrays.end()) out = it->second;
    else missing(key);
}

void Catalogue::missing(const std::string& key) const {
    if (complete_) complete_->asset_fault(path + ": no text under the key " + key);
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
        for (auto& [k, v] : doc.items()) {
            if (v.is_string()) {
                c.texts[k] = fill(v.get<std::string>(), values);
            } else if (v.is_array()) {
                auto& a = c.arrays[k];
                for (auto& e : v) a.push_back(fill(e.get<std::string>(), values));
            }
        }
    } catch (const json::exception& e) {
        c = Catalogue{};
        c.path = path;
        c.error = path + ": the text catalogue is damaged: " + e.what();
        p.log.asset_fault(c.error);
        return c;
    }
    if (lang == "us") c.complete_ = &p.log;
    return c;
}

std::string load_settings(Platform& p) {
    auto fault = [&](const std::string& e) {
        p.log.asset_fault(e);
        return e;
    };
    // Without its folder nothing of the app can show; saying so once beats a fault for every file in it.
    struct stat st {};
    if (::stat(p.asset_dir.c_str(), &st) != 0) return fault("asset folder " + p.asset_dir + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return fault("asset folder " + p.asset_dir + ": " + std::strerror(ENOTDIR));
    std::string path = p.asset_dir + "/settings.json";
    std::ifstream in(path);
    if (!in) return fault(path + ": cannot read the settings: " + reason(path));
    try {
        json doc = json::parse(in);
        for (auto& [k, v] : doc.items())
            if (v.is_string()) p.settings[k] = v.get<std::string>();
    } catch (const json::exception& e) {
        return fault(path + ": the settings are damaged: " + e.what());
    }
    return {};
}

}  // namespace plat
