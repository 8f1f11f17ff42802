#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/own_words.h"
#include "tests/support/tour.h"

// Every lesson, the legend, the title and the help viewer walked in each of the eleven languages: no text
// the walk shows is English but the words every language shares and those a language writes as English
// does. One test per scene, so that ctest runs them side by side; the walk reads the objects' texts and
// draws nothing.

namespace {

using json = nlohmann::json;

// Texts the lessons keep in English in every language that shows them, as their texts tables ask, and the
// names that English spells out: cut out before the words of a text are looked at.
const char* const kKeptPhrases[] = {
    "SMTP server and ISP SMTP server",  // the e-mail chain's step lines name the two mail servers so
    "Subnet Mask for global IP:",       // Arabic shows the subnet lesson's mask captions in English
    "Subnet Mask for private IP:",
    "Network IP",  // the subnet rows are named in English in every language but Japanese
    "Broadcast IP",
    "metric",  // the routing table's third column
    "Checksum", "Window", "ACK No.",  // the TCP header's fields, in every language but Japanese
    "(P)No.", "(S)No.", "No.00",      // the TCP log's sequence labels and the glue of its numbers
    "],Server[", "),Server(",
    "Root",                           // the root server's speaker name, in every language but Japanese
    "NAPT (IP masquerade)", "Proxy",  // the NAT kinds, in every language but Japanese
    "FTP(active)", "FTP(passive)",    // the port lesson's fixed scenario names
    "port:", "Port:", "port(UDP)",    // the port labels
    "Co., Ltd.",                      // the network map's long name of the maker in the Latin languages and Arabic
    "Y Co. ", "Z Co. ", "X Co. ", "A Co. ", "Faxen Co. ",  // and its DNS speakers
    "PC A", "PC B",  // the speaker names of the chain steps and the e-mail lesson
    "bits)", "bit)",  // the subnet lesson's bit count beside the address count
    "Transmission Control Protocol", "User Datagram Protocol", "Internet Protocol",  // what TCP, UDP, IP stand for
    "UHUIGGFYsfULJHKHUeUUIIIUUfd", "ASdiIODgfdSF",  // the sample e-mail's encoded attachment
};

// Words every language writes as English does: the protocol, code-bit and state names (in capitals), and
// these names.
const std::set<std::string> kSharedWords = {"IPv4",  "IPv6",    "ICMPv6",   "IPsec", "Telnet", "Gmail", "Hotmail",
                                            "Faxen", "Netreel", "Ethernet", "OK",    "Web",    "Enter", "gTLD",
                                            "ccTLD", "ccSTD",   "example"};

// What a language writes as English does, with the reason: its own words, and phrases it quotes.
struct Own {
    std::string lang;
    std::vector<std::string> phrases;
    std::set<std::string> words;
    const char* why;
};
const std::vector<Own> kOwn = {
    {"es", {}, {"Router", "router", "cable", "Cable", "Hub", "Hacker", "Normal"}, "Spanish words"},
    {"de", {}, {"Router", "Server", "Website", "Repeater", "Private", "Start", "Hub", "Hacker", "Normal"}, "German words"},
    {"de", {"587 Submission"}, {}, "the port's service name, as it is registered"},
    {"fr", {}, {"source", "destination", "Hub"}, "French words"},
    {"pt", {}, {"firewall", "Hub", "Hacker", "Normal"}, "Portuguese words"},
    {"it", {}, {"server", "Server", "Router", "router", "browser", "firewall", "File", "Hub", "Hacker"}, "Italian words"},
    {"it", {"Time to live", "Subnet mask"}, {}, "the terms Italian uses"},
    {"it", {"587 Submission"}, {}, "the port's service name, as it is registered"},
    {"cn", {"（FTP active mode）", "（FTP passive mode）"}, {}, "the port lesson names the FTP modes in English beside its own words"},
    {"cn", {"3　way　handshake"}, {}, "the TCP lesson quotes the English name of the three-way handshake"},
    {"cn", {"ACK　No."}, {}, "the TCP lesson quotes the header's field as the header names it"},
    {"kr", {"3-way"}, {}, "Korean names the three-way handshake 3-way 핸드셰이크"},
};

// Objects whose texts are the same in every language: the country list of the DNS lesson, and the layer
// lesson's application header, which shows the request, the response and the e-mail as they are sent.
bool shared_object(const std::string& scene, const std::string& object) {
    return (scene == "dns" && object == "outfit[3]") || (scene == "stratum" && object == "hhead");
}

using Shown = std::map<std::string, std::set<std::string>>;  // object name -> the texts it showed

// The texts of the frame a user reads: labels, the captions of buttons, toggles and drop-downs, and the
// options a drop-down offers.
void collect(const plat::Runtime& rt, Shown& out) {
    const plat::Node* root = rt.root();
    if (!root) return;
    root->walk([&](const plat::Node& n) {
        if (!n.visible()) return;
        auto add = [&](const std::string& s) {
            if (!s.empty()) out[n.name].insert(s);
        };
        switch (n.kind) {
            case plat::Kind::Label: add(static_cast<const plat::Label&>(n).text()); break;
            case plat::Kind::Button: add(static_cast<const plat::Button&>(n).caption()); break;
            case plat::Kind::Toggle: add(static_cast<const plat::Toggle&>(n).caption); break;
            case plat::Kind::Dropdown: {
                auto& d = static_cast<const plat::Dropdown&>(n);
                add(d.caption());
                for (auto& o : d.options()) add(o);
                break;
            }
            default: break;
        }
    });
}

Shown walked(const std::string& scene, const test::tour::Counts& counts, const std::string& locale) {
    Shown out;
    test::tour::walk(scene, test::tour::kClasses[0], locale, counts,
                     [&](const test::tour::Moment& m) { collect(m.h.runtime(), out); }, false);
    return out;
}

std::vector<std::string> latin_words(const std::string& s) {
    static const std::regex word("[A-Za-z][A-Za-z0-9]*");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), word); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

// The words of a language's catalogues (and for English of the layouts too, which are written in it).
std::set<std::string> vocabulary(const std::string& lang) {
    std::set<std::string> out;
    auto add = [&](const json& v) {
        auto one = [&](const json& s) {
            if (s.is_string())
                for (auto& w : latin_words(s.get<std::string>())) out.insert(w);
        };
        if (v.is_array())
            for (auto& e : v) one(e);
        else
            one(v);
    };
    for (auto& f : std::filesystem::directory_iterator(std::string(NETREEL_ASSET_DIR) + "/texts/" + lang)) {
        if (f.path().extension() != ".json") continue;
        std::ifstream in(f.path());
        const json table = json::parse(in);
        for (auto& [k, v] : table.items()) add(v);
    }
    if (lang == "us")
        for (auto& f : std::filesystem::directory_iterator(std::string(NETREEL_ASSET_DIR) + "/layouts")) {
            std::ifstream in(f.path());
            std::function<void(const json&)> visit = [&](const json& j) {
                if (j.is_object()) {
                    for (const char* k : {"text", "caption"})
                        if (j.contains(k)) add(j[k]);
                    if (j.contains("options")) add(j["options"]);
                    for (auto& [k, v] : j.items()) visit(v);
                } else if (j.is_array()) {
                    for (auto& v : j) visit(v);
                }
            };
            visit(json::parse(in));
        }
    return out;
}

// A text's words once what every language writes alike is cut out: the kept phrases, addresses, host
// names and URIs, numbers.
std::vector<std::string> words_to_read(std::string s, const std::vector<std::string>& own_phrases) {
    // The direction marks are not seen.
    for (const char* mark : {"\u200e", "\u200f"})
        for (size_t at; (at = s.find(mark)) != std::string::npos;) s.erase(at, 3);
    // A phrase is cut only where it stands as whole words: "Proxy" is not cut out of "Proxyserver".
    auto latin = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    auto cut = [&](const std::string& p) {
        for (size_t at = s.find(p); at != std::string::npos; at = s.find(p, at + 1)) {
            const size_t end = at + p.size();
            if ((at > 0 && latin(s[at - 1]) && latin(p.front())) || (end < s.size() && latin(s[end]) && latin(p.back())))
                continue;
            s.replace(at, p.size(), " ");
        }
    };
    for (const char* p : kKeptPhrases) cut(p);
    for (auto& p : own_phrases) cut(p);
    // Domain labels a text quotes ('com', 「jp」, «ne») are names too.
    static const std::regex names(
        "(?:'|\"|「|“|«|„|‘)[a-z]{2,3}(?:'|\"|」|”|»|“|’)|"
        "[a-z]+\\([a-z]+\\)://\\S*|[a-z]+://\\S*|\\S+@\\S+|\\b([A-Za-z0-9-]+\\.)+[A-Za-z]{2,}\\b|"
        "\\b[0-9a-f]{1,4}(:[0-9a-f]{0,4})+\\b|\\b[0-9a-f]*[0-9][0-9a-f]*\\b|\\.[a-z]{2,}");
    s = std::regex_replace(s, names, " ");
    static const std::regex acronym("[A-Z][A-Z0-9_]*");
    std::vector<std::string> out;
    for (auto& w : latin_words(s))
        if (w.size() > 1 && !std::regex_match(w, acronym) && !kSharedWords.count(w)) out.push_back(w);
    return out;
}

class Languages : public testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(Languages, EveryShownTextIsTheLanguages) {
    const std::string& scene = GetParam();
    auto counts = test::tour::count_moments(scene, test::tour::kClasses[0]);
    const Shown english = walked(scene, counts, "en_US.UTF-8");
    const auto english_words = vocabulary("us");
    for (const char* locale : test::kAllLocales) {
        const std::string l = locale;
        if (l.starts_with("en")) continue;
        const std::string lang = l.substr(0, 2) == "zh" ? "cn" : l.substr(0, 2) == "ko" ? "kr" : l.substr(0, 2);
        SCOPED_TRACE(locale);
        std::set<std::string> own;
        std::vector<std::string> own_phrases;
        for (auto& o : kOwn)
            if (o.lang == lang) {
                own.insert(o.words.begin(), o.words.end());
                own_phrases.insert(own_phrases.end(), o.phrases.begin(), o.phrases.end());
            }
        const auto their_words = vocabulary(lang);
        const bool latin_script = !std::set<std::string>{"cn", "ja", "kr", "ru", "ar"}.count(lang);
        for (auto& [object, texts] : walked(scene, counts, locale))
            for (auto& text : texts) {
                if (shared_object(scene, object)) continue;
                std::set<std::string> english_ones;
                for (auto& w : words_to_read(text, own_phrases)) {
                    if (own.count(w)) continue;
                    auto e = english.find(object);
                    // Shown as English shows it, a Latin word in another script, an English word the
                    // language's texts never use.
                    if ((e != english.end() && e->second.count(text)) || !latin_script ||
                        (english_words.count(w) && !their_words.count(w)))
                        english_ones.insert(w);
                }
                if (!english_ones.empty()) {
                    std::string list;
                    for (auto& w : english_ones) list += (list.empty() ? "" : " ") + w;
                    ADD_FAILURE() << scene << " " << object << " shows English (" << list << "): " << text;
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(, Languages, testing::ValuesIn(test::tour::scenes()),
                         [](const auto& info) { return info.param; });
