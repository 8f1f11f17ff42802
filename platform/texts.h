// Text catalogues: one JSON file per language and table, with the example names filled in.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace plat {

struct Platform;
class DebugLog;

struct Catalogue {
    std::map<std::string, std::string> texts;
    std::map<std::string, std::vector<std::string>> arrays;
    std::string path;
    std::string error;  // why the file could not be read; empty when it was

    bool has(const std::string& key) const { return texts.count(key) || arrays.count(key); }
    // Assigns the entry to `out` when the catalogue holds it; a key it lacks leaves `out` alone. English
    // holds every key, so a key the English catalogue lacks, or holds as the wrong kind of value, is
    // reported by name as an asset fault.
    void apply(const std::string& key, std::string& out) const;
    // A list is read by place up to `count`, so it always leaves `out` with at least that many texts: the
    // places the catalogue lacks keep what `out` held there (the English text) or are left empty. An
    // English list that is missing, of the wrong kind or short is reported.
    void apply(const std::string& key, std::vector<std::string>& out, size_t count) const;

private:
    friend Catalogue load_catalogue(Platform& p, const std::string& lang, const std::string& table);
    void missing(const std::string& key, bool list) const;
    DebugLog* complete_ = nullptr;  // set for a read English catalogue: where its missing keys are reported
    std::map<std::string, std::string> unfit_;  // keys whose value is neither a text nor a list of texts
};

// Replaces every {name} whose name is in `values`; other braces stay for a later pass.
std::string fill(const std::string& text, const std::map<std::string, std::string>& values);

// The placeholders every catalogue may use, from the settings: web_host, realm, realm_secure,
// site_domain, site_name, file_host, the mail hosts, mail_domain and recipient.
std::map<std::string, std::string> setting_placeholders(const Platform& p);

// assets/texts/LANG/TABLE.json with the settings' placeholders filled in. A file that cannot be read
// is reported as an asset fault (and set in `error`).
Catalogue load_catalogue(Platform& p, const std::string& lang, const std::string& table);

// The settings the app ships with (assets/settings.json as installed).
const std::map<std::string, std::string>& built_in_settings();
// A settings file is a few hundred bytes and a value a host name or an address; far larger is damage.
constexpr size_t kMaxSettingsFileBytes = 64 * 1024;
constexpr size_t kMaxSettingBytes = 255;

// Fills p.settings with the built-in settings and reads assets/settings.json over them. A missing asset
// folder or settings file, a damaged or oversized file, and each value that is no text, is too long or
// (for the help base and the store page) is no http or https address are reported as asset faults, and
// the built-in values stay. Returns the first of those error texts or "".
std::string load_settings(Platform& p);

}  // namespace plat
