#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "core/prior.h"

using json = nlohmann::json;

namespace {

const char* kLangs[] = {"us", "es", "cn", "ja", "kr", "de", "fr", "pt", "it", "ru", "ar"};
const char* kTables[] = {"prior", "set_about", "lan",  "dns", "ip",  "apparatus", "at_large", "vpn",
                         "tcp",   "port",      "letter", "ftp", "icmp", "spacious", "stratum",  "tangible"};

json read(const std::string& lang, const std::string& table) {
    std::ifstream in(std::string(NETREEL_ASSET_DIR) + "/texts/" + lang + "/" + table + ".json");
    if (!in) return nullptr;
    return json::parse(in);
}

std::vector<std::string> placeholders(const std::string& s) {
    std::vector<std::string> out;
    static const std::regex re("\\{([a-z_0-9]+)\\}");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

const std::set<std::string> kSettings = {"web_host", "realm", "realm_secure", "file_host", "smtp_send_host",
                                         "smtp_recv_host", "pop_host", "imap_host", "mail_domain", "recipient",
                                         "site_domain", "site_name"};

bool allowed(const std::string& table, const std::string& p) {
    if (kSettings.count(p)) return true;
    // The network map's example names.
    if (table == "spacious")
        return p == "lan_domain" || p == "isp_y_domain" || p == "isp_z_domain" || p == "home_page_label";
    // The legend names its categories with the shared texts.
    if (table == "tangible") return p == "uc14" || p == "uc6" || p == "adjourn9";
    // The subnet lesson counts a group's addresses.
    if (table == "ip") return p == "count";
    if (table != "lan") return false;
    return p == "sever" || std::regex_match(p, std::regex("grease[0-7]"));
}

// Every string of a value, arrays flattened.
std::vector<std::string> strings(const json& v) {
    if (v.is_string()) return {v.get<std::string>()};
    std::vector<std::string> out;
    for (auto& e : v) out.push_back(e.get<std::string>());
    return out;
}

std::set<std::string> except(std::set<std::string> langs) {
    std::set<std::string> out;
    for (const char* l : kLangs)
        if (!langs.count(l)) out.insert(l);
    return out;
}

// Keys that languages leave out, so the field keeps the text it had: each as its lesson's texts ask.
struct LeftOut {
    std::set<std::string> langs;
    std::string table, key, why;
};
const std::vector<LeftOut> kLeftOut = {
    {{"cn", "ru", "ar"}, "prior", "uu04", "their chain preface puts the pre-step name in their own word order"},
    {except({"us", "ja"}), "dns", "ud9", "the root server speaks as Root in every language but Japanese"},
    {except({"us", "ja"}), "ip", "ui9", "the network rows are named in English in every language but Japanese"},
    {except({"us", "ja"}), "ip", "ui10", "the broadcast rows are named in English in every language but Japanese"},
    {{"ar"}, "ip", "curb1", "Arabic shows the mask captions in English"},
    {{"ar"}, "ip", "curb2", "Arabic shows the mask captions in English"},
    {except({"us"}), "icmp", "he10", "the routing table's metric column is headed metric in every language"},
};
const LeftOut* left_out(const std::string& lang, const std::string& table, const std::string& key) {
    for (auto& l : kLeftOut)
        if (l.table == table && l.key == key && l.langs.count(lang)) return &l;
    return nullptr;
}

// The layer labels wrap in their boxes, each language where its words allow.
bool breaks_free(const std::string& table, const std::string& key) { return table == "stratum" && key == "curb00"; }

}  // namespace

TEST(Catalogues, EveryLanguageHoldsTheEnglishStructure) {
    for (const char* table : kTables) {
        json en = read("us", table);
        ASSERT_FALSE(en.is_null()) << table;
        for (const char* lang : kLangs) {
            SCOPED_TRACE(std::string(lang) + "/" + table);
            json cat = read(lang, table);
            ASSERT_FALSE(cat.is_null());
            for (auto& [key, ev] : en.items()) {
                if (auto* l = left_out(lang, table, key)) {
                    EXPECT_FALSE(cat.contains(key)) << key << " is left out: " << l->why;
                    continue;
                }
                ASSERT_TRUE(cat.contains(key)) << key;
                auto& v = cat[key];
                ASSERT_EQ(v.type(), ev.type()) << key;
                if (ev.is_array()) {
                    ASSERT_EQ(v.size(), ev.size()) << key;
                }
                auto es = strings(ev), vs = strings(v);
                for (size_t i = 0; i < es.size(); ++i) {
                    // The pieces around a server's name may be empty where the grammar puts it at an end.
                    bool name_piece = (std::string(table) == "dns" &&
                                       (key == "ud01" || key == "ud02" || key == "dn0" || key == "dn1")) ||
                                      (std::string(table) == "spacious" && (key == "us38" || key == "us39"));
                    if (!es[i].empty() && !name_piece) {
                        EXPECT_FALSE(vs[i].empty()) << key << "[" << i << "]";
                    }
                    for (auto& p : placeholders(vs[i])) EXPECT_TRUE(allowed(table, p)) << key << ": {" << p << "}";
                    auto a = placeholders(es[i]), b = placeholders(vs[i]);
                    EXPECT_EQ(std::set<std::string>(a.begin(), a.end()), std::set<std::string>(b.begin(), b.end()))
                        << key << "[" << i << "]: the same example names and pieces as English";
                    // Paragraphs, headed lists and rows of lines are laid out by their line breaks; a one-line
                    // label may break where its language needs.
                    const auto breaks = std::count(es[i].begin(), es[i].end(), '\n');
                    if (breaks > 0 && !breaks_free(table, key)) {
                        EXPECT_EQ(std::count(vs[i].begin(), vs[i].end(), '\n'), breaks)
                            << key << "[" << i << "]: the line breaks of English: " << vs[i];
                    }
                }
            }
            for (auto& [key, v] : cat.items()) EXPECT_TRUE(en.contains(key)) << "extra key " << key;
        }
    }
}

namespace {

// Words every language writes as English does: protocol, field and code-bit names, and the example names.
bool shared_word(const std::string& w) {
    static const std::regex acronym("[A-Z0-9][A-Z0-9_-]*");
    static const std::set<std::string> names = {"IPv4",  "IPv6",    "ICMPv6", "IPsec",  "Telnet", "Gmail",
                                                "Hotmail", "Faxen", "Netreel", "Ethernet", "OK"};
    return std::regex_match(w, acronym) || names.count(w);
}

// A text holds English wording when a word of it is not one the languages share.
bool has_english_words(std::string s) {
    s = std::regex_replace(s, std::regex("\\{[a-z_0-9]+\\}"), " ");
    static const std::regex word("[A-Za-z][A-Za-z0-9]*");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), word); it != std::sregex_iterator(); ++it)
        if (it->str().size() > 1 && !shared_word(it->str())) return true;
    return false;
}

// Texts a language writes exactly as English does although they hold English words, with the reason.
struct SameAsEnglish {
    std::set<std::string> langs;
    std::string table, key, why;
};
const std::vector<SameAsEnglish> kSameAsEnglish = {
    // What the texts tables keep in every language.
    {except({"us", "ja"}), "prior", "curb", "the TCP header reads Checksum and Window in every language but Japanese"},
    {except({"us", "ja"}), "lan", "pesticide", "the NAT kinds keep their English names in every language but Japanese"},
    {except({"us", "ja"}), "lan", "rebellion", "the NAT kinds keep their English names in every language but Japanese"},
    {except({"us", "ja", "cn", "ar"}), "tcp", "morale", "the window scenario is named TCP Window in Latin letters"},
    // The languages' own words.
    {{"es", "de", "pt"}, "prior", "el4", "Normal is the Spanish, German and Portuguese word"},
    {{"es", "de", "it"}, "prior", "uc6", "Router is the Spanish, German and Italian word"},
    {{"es", "it"}, "prior", "uc13", "router is the Spanish and Italian word"},
    {{"es", "de", "pt", "it"}, "prior", "uc15", "Hacker is the Spanish, German, Portuguese and Italian word"},
    {{"de", "it"}, "prior", "uc14", "Server is the German and Italian word"},
    {{"it"}, "prior", "uc9", "server is the Italian word"},
    {{"de"}, "prior", "uc21", "Repeater is the German word"},
    {{"de"}, "prior", "ucc1", "Website is the German word"},
    {{"fr"}, "prior", "uu07", "destination is the French word"},
    {{"fr"}, "prior", "uu08", "source is the French word"},
    {{"it"}, "prior", "he3", "Italian names the IPv4 field by its own name, Time to live"},
    {{"de"}, "set_about", "us4", "Start is the German word"},
    {{"es"}, "dns", "ud14", "cable is the Spanish word"},
    {{"it"}, "at_large", "expound", "browser is the Italian word"},
    {{"pt", "it"}, "ftp", "uf46", "firewall is the Portuguese and Italian word"},
    {{"de"}, "ip", "ui23", "Private IP is German"},
    {{"it"}, "ip", "ui15", "subnet mask is the Italian term"},
    {{"de", "it"}, "port", "indicators", "Submission is the port's service name, as it is registered"},
    {{"fr", "pt", "it"}, "tangible", "sg4", "Hub is the French, Portuguese and Italian word"},
    {{"es"}, "tangible", "flu16", "Cable is the Spanish word"},
    {{"it"}, "tangible", "sg6", "File is the Italian word"},
};

}  // namespace

// A translated text may read as English only where English is the language's own word or its lesson keeps
// the English wording; anything else is a translation still to write.
TEST(Catalogues, NoTextIsLeftInEnglish) {
    for (const char* table : kTables) {
        json en = read("us", table);
        for (const char* lang : kLangs) {
            if (std::string(lang) == "us") continue;
            SCOPED_TRACE(std::string(lang) + "/" + table);
            json cat = read(lang, table);
            for (auto& [key, ev] : en.items()) {
                if (!cat.contains(key)) continue;
                const SameAsEnglish* same = nullptr;
                for (auto& s : kSameAsEnglish)
                    if (s.table == table && s.key == key && s.langs.count(lang)) same = &s;
                auto es = strings(ev), vs = strings(cat[key]);
                bool english = false;
                for (size_t i = 0; i < es.size() && i < vs.size(); ++i) {
                    if (vs[i] == es[i] && has_english_words(es[i])) {
                        english = true;
                        EXPECT_TRUE(same) << key << "[" << i << "] is still English: " << es[i];
                    }
                }
                // A listed text that is translated now needs its entry no more.
                if (same) {
                    EXPECT_TRUE(english) << key << " no longer reads as English; its reason was: " << same->why;
                }
            }
        }
    }
}

TEST(Catalogues, SharedTableRules) {
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        json p = read(lang, "prior"), t = read(lang, "set_about");
        ASSERT_FALSE(p.is_null());
        ASSERT_FALSE(t.is_null());
        const char* ranges[] = {"(0-1023)", "(1024-49151)", "(49152-65535)"};
        for (int i = 0; i < 3; ++i) {
            std::string e = p["intimacy"][i];
            EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 2) << e;
            EXPECT_TRUE(e.rfind("*", 0) == 0 || e.rfind("＊", 0) == 0) << e;
            EXPECT_NE(e.find(ranges[i]), std::string::npos) << e;
        }
        EXPECT_NE(p["adjourn"][14].get<std::string>().find("Faxen"), std::string::npos);
        EXPECT_NE(p["postage"][0].get<std::string>().find("Faxen"), std::string::npos);
        EXPECT_EQ(p["adjourn"][17], "PC1");
        EXPECT_EQ(p["adjourn"][18], "PC2");
        EXPECT_EQ(p["ucc1"][3], "FTP");
        EXPECT_EQ(p["ucc1"][4], "VPN");
        EXPECT_EQ(p["ucc1"][6], "DNS");
        EXPECT_EQ(t["us1"], "Netreel");
        std::string terms = t["us14"];
        for (const char* n : {"1.", "2.", "3.", "4."}) EXPECT_NE(terms.find(n), std::string::npos) << n;
        EXPECT_NE(terms.find("Faxen"), std::string::npos);
        // The terms prompt names the accept button by its caption.
        EXPECT_NE(t["us13"].get<std::string>().find(t["ok"].get<std::string>()), std::string::npos) << t["us13"];
        // The chain's level lines name the web server or the website as the chain looks for them, so that it
        // can put the mail or file server in their place.
        for (const char* k : {"u6", "u10"}) {
            std::string line = p[k], server = p["uc8"], site = p["uc10"], lower = core::lower_utf8(server);
            EXPECT_TRUE(line.find(server) != std::string::npos || line.find(lower) != std::string::npos ||
                        line.find(site) != std::string::npos)
                << k << ": " << line;
        }
        // The chain's server words keep their protocol's name.
        for (auto [key, name] : {std::pair{"uc9_pop", "POP"}, {"uc9_imap", "IMAP"}, {"uc9_ftp", "FTP"}})
            EXPECT_NE(p[key].get<std::string>().find(name), std::string::npos) << p[key];
        if (std::string(lang) != "ja") {
            EXPECT_EQ(p["curb"][2], "Checksum:");
            EXPECT_EQ(p["curb"][4], "Window:");
        }
    }
}

TEST(Catalogues, LanTableRules) {
    json en = read("us", "lan");
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        json c = read(lang, "lan");
        ASSERT_FALSE(c.is_null());
        std::string ul10 = c["ul10"];
        bool english = std::string(lang) == "us";
        EXPECT_EQ(!ul10.empty() && ul10.back() == '\n', !english);
        EXPECT_EQ(c["attention"][12], c["attention"][6]);
        EXPECT_EQ(c["attention"][13], c["attention"][10]);
        if (std::string(lang) != "ja") {
            EXPECT_EQ(c["pesticide"], en["pesticide"]);
            EXPECT_EQ(c["rebellion"], en["rebellion"]);
        } else {
            EXPECT_EQ(c["pesticide"][0], "NAT");
            EXPECT_EQ(c["rebellion"][1], "NAPT");
        }
        for (const char* k : {"ul48", "ul51"})
            EXPECT_NE(c[k].get<std::string>().find("{sever}"), std::string::npos) << k;
    }
}

TEST(Catalogues, SubnetAndDeviceTableRules) {
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        json ip = read(lang, "ip"), ap = read(lang, "apparatus");
        ASSERT_FALSE(ip.is_null());
        ASSERT_FALSE(ap.is_null());
        // The scene appends the mask's last byte and the group counts to these texts.
        for (const char* k : {"curb1", "curb2"})
            if (ip.contains(k)) {
                std::string s = ip[k];
                EXPECT_TRUE(s.size() > 12 && s.compare(s.size() - 12, 12, "255.255.255.") == 0) << s;
            }
        std::string ui5 = ip["ui5"];
        EXPECT_EQ(std::count(ui5.begin(), ui5.end(), '\n'), 1) << ui5;
        EXPECT_NE(ui5.find("256"), std::string::npos) << ui5;
        std::string about = ip["aware_of"];
        for (const char* n : {"198.51.100.0/24", "255.255.255.0"}) EXPECT_NE(about.find(n), std::string::npos) << n;
        // The device list follows the intro after an empty line.
        std::string intro = ap["intro"];
        EXPECT_TRUE(intro.size() > 2 && intro.compare(intro.size() - 2, 2, "\n\n") == 0) << intro;
        EXPECT_EQ(std::count(intro.begin(), intro.end(), '\n'), 2) << intro;
        for (const char* k : {"ua28", "ua29", "ua30"})
            EXPECT_NE(ap[k].get<std::string>().find("WPA3"), std::string::npos) << k;
        EXPECT_NE(ap["note"][3].get<std::string>().find("WEP"), std::string::npos);
    }
}

// Protocol and code-bit names stay as they are in every language, wherever English uses them.
TEST(Catalogues, LessonTablesKeepTheirProtocolNames) {
    static const std::regex word("[A-Za-z][A-Za-z-]*");
    const std::map<std::string, std::set<std::string>> kept = {
        {"at_large", {"TCP", "UDP", "SSL", "HTTPS", "SYN", "ACK", "PSH", "FIN", "DHCP", "NAT", "DNS"}},
        {"vpn", {"TCP", "SSL", "IPsec", "MPLS", "VPN", "IP-VPN"}},
        {"spacious", {"FTP", "Telnet", "TCP", "SMTP", "URI", "DNS", "IP"}},
        {"tcp", {"TCP", "UDP", "SYN", "ACK", "MSS"}},
        {"port", {"TCP", "UDP", "SYN", "ACK", "FTP", "SMTP", "SMTP-AUTH", "AUTH", "POP", "IMAP", "DNS", "DHCP", "IP",
                  "LAN", "URI", "CLOSED", "LISTENING"}},
        {"letter", {"TCP", "SMTP", "SMTP-AUTH", "AUTH", "POP", "IMAP", "ACK", "DHCP", "NAT", "DNS", "LAN", "IP", "Gmail",
                    "Hotmail"}},
        {"ftp", {"TCP", "SSH", "SSL", "SFTP", "SCP", "FTPS", "HTTP", "SYN", "ACK", "PSH", "FIN"}},
        {"icmp", {"TCP", "ICMP", "IP", "NAT", "ACK"}},
        {"stratum", {"HTTP", "SMTP", "MIME", "POP", "TELNET", "SSL", "TCP", "UDP", "IP", "ARP", "NAT", "DNS", "LAN",
                     "URI", "HTML", "ASCII", "Ethernet", "MAC", "OSI"}},
    };
    for (auto& [table, names] : kept) {
        json en = read("us", table);
        for (const char* lang : kLangs) {
            SCOPED_TRACE(std::string(lang) + "/" + table);
            json c = read(lang, table);
            ASSERT_FALSE(c.is_null());
            for (auto& [key, ev] : en.items()) {
                auto es = strings(ev), vs = strings(c[key]);
                for (size_t i = 0; i < es.size() && i < vs.size(); ++i)
                    for (auto it = std::sregex_iterator(es[i].begin(), es[i].end(), word); it != std::sregex_iterator();
                         ++it)
                        if (names.count(it->str())) {
                            EXPECT_NE(vs[i].find(it->str()), std::string::npos) << key << ": " << it->str();
                        }
            }
        }
    }
}

TEST(Catalogues, WebTableRules) {
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        json w = read(lang, "at_large"), p = read(lang, "prior");
        ASSERT_FALSE(w.is_null());
        // The explanation sends the reader to the LAN and DNS lessons by the names the scene list gives them,
        // and the scene appends the shared ACK note after its empty line.
        std::string about = w["aware_of"];
        for (int lesson : {6, 7}) {
            std::string name = p["ucc1"][lesson];
            EXPECT_NE(about.find(name), std::string::npos) << name;
        }
        for (const char* uri : {"https://www", "http://www"}) EXPECT_NE(about.find(uri), std::string::npos) << uri;
        EXPECT_TRUE(about.ends_with("\n\n")) << about;
        // The site's address is the setting, never written out.
        EXPECT_EQ(w["uu12"].get<std::string>().find("://"), std::string::npos);
    }
}

TEST(Catalogues, VpnTableRules) {
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        json v = read(lang, "vpn");
        ASSERT_FALSE(v.is_null());
        // The client software's restore message is followed at once by the next sentence, so it ends with
        // the blank that separates sentences, except in Chinese and Japanese, which put none between them.
        std::string client = v["uv36"];
        EXPECT_EQ(client.back() == ' ', std::string(lang) != "cn" && std::string(lang) != "ja") << client;
        EXPECT_EQ(v["morale"][1], "IP-VPN");
    }
}

TEST(Catalogues, TcpTableRules) {
    json en = read("us", "tcp");
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        const std::string l = lang;
        json c = read(lang, "tcp");
        ASSERT_FALSE(c.is_null());
        EXPECT_EQ(c["morale"][0], "TCP");
        EXPECT_EQ(c["morale"][4], "UDP");
        // The explanation keeps its fifteen lines: two paragraphs, two headings and one line per header field.
        std::string about = c["aware_of"];
        EXPECT_EQ(std::count(about.begin(), about.end(), '\n'), 14) << about;
        int headings = 0;
        for (size_t at = 0; at != std::string::npos; at = about.find('\n', at + 1))
            headings += about.compare(at ? at + 1 : 0, 1, "*") == 0;
        EXPECT_EQ(headings, 2) << about;
        if (l == "us") continue;
        // Nothing may stay English, and the numbers run straight after the opening sentence and the data
        // message straight into its size.
        for (auto& [key, ev] : en.items())
            if (key != "morale") {
                EXPECT_NE(c[key], ev) << key;
            }
        std::string ut6 = c["ut6"], ut8 = c["ut8"];
        EXPECT_NE(ut6.back(), ' ') << ut6;
        EXPECT_TRUE(ut8.starts_with("(") || ut8.starts_with("（")) << ut8;
        std::set<std::string> blanks;
        for (auto& [key, v] : c.items())
            for (auto& s : strings(v))
                if (s.find(' ') != std::string::npos) blanks.insert(key);
        if (l == "cn") {
            EXPECT_TRUE(blanks.empty()) << *blanks.begin();
            EXPECT_NE(c["morale"][3].get<std::string>().find("\u3000"), std::string::npos);
        } else if (l == "ja") {
            EXPECT_EQ(blanks, (std::set<std::string>{"ut22", "ut53", "ut54", "ut56", "aware_of"}));
        }
        const std::string sep = l == "ja" ? "TCP," : l == "ar" ? "TCP , " : l == "cn" ? "TCP\u3000" : "TCP ";
        for (int i : {1, 2, 3}) EXPECT_TRUE(c["morale"][i].get<std::string>().starts_with(sep)) << c["morale"][i];
        if (l != "ja" && l != "ar") {
            EXPECT_NE(c["morale"][2].get<std::string>().find("Window"), std::string::npos);
        }
    }
}

TEST(Catalogues, PortTableRules) {
    const std::map<std::string, std::string> own_second = {{"cn", "网站显示\n(复数)"},
                                                           {"ja", "Webサイト表示\n(複数)"},
                                                           {"kr", "Web 사이트 표시\n(복수)"},
                                                           {"ar", "عرض موقع الويب\n(جمع)"},
                                                           {"ru", "Отображение веб-сайта (2)"}};
    const std::vector<std::string> fixed = {"FTP(active)", "FTP(passive)", "Telnet", "DNS", "DHCP"};
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        const std::string l = lang;
        json t = read(lang, "port");
        ASSERT_FALSE(t.is_null());
        const auto names = strings(t["morale"]);
        ASSERT_EQ(names.size(), 13u);
        if (l != "us") {
            EXPECT_EQ(std::vector<std::string>(names.begin() + 8, names.end()), fixed);
            if (own_second.count(l))
                EXPECT_EQ(names[1], own_second.at(l));
            else
                EXPECT_TRUE(names[1].starts_with(names[0] + " (") && names[1].ends_with(")") &&
                            names[1].find('\n') == std::string::npos)
                    << names[1];
        }
        EXPECT_NE(t["up11"].get<std::string>().find("'198.51.100.114'"), std::string::npos);
        for (const char* k : {"up18", "up19", "up173", "up174"})
            EXPECT_NE(t[k].get<std::string>().find("'192.168.0.2'"), std::string::npos) << k;
        EXPECT_EQ(t["up9"].get<std::string>().find("://"), std::string::npos);
        std::string about = t["aware_of"];
        for (const char* n : {"(0-1023)", "(1024-49151)", "(49152-65535)", "'CLOSED'", "'LISTENING'", "80", "443"})
            EXPECT_NE(about.find(n), std::string::npos) << n;
        // Messages and captions are spoken without blanks where words take none; the Japanese address
        // message keeps its one, which the scene removes; descriptions are labels and keep theirs.
        if (l == "cn" || l == "ja")
            for (auto& [key, v] : t.items()) {
                if (!v.is_string()) continue;
                std::string s = v;
                EXPECT_EQ(std::count(s.begin(), s.end(), ' '), l == "ja" && key == "up11" ? 1 : 0) << key << ": " << s;
            }
        if (l == "cn") {
            for (int i : {8, 9}) EXPECT_NE(t["upx"][i].get<std::string>().find(' '), std::string::npos) << i;
        }
    }
}

TEST(Catalogues, LetterTableRules) {
    json en = read("us", "letter");
    const std::string about_en = en["aware_of"];
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        const std::string l = lang;
        json m = read(lang, "letter"), p = read(lang, "prior");
        ASSERT_FALSE(m.is_null());
        // The scene shows the shared "Sending email" text as the first description; the table says the same.
        EXPECT_EQ(m["umx"][0], p["uc40"]);
        // Five paragraphs, the POP and IMAP lines under their heading, and the LAN and DNS lessons named as
        // the scene list names them.
        std::string about = m["aware_of"];
        EXPECT_EQ(std::count(about.begin(), about.end(), '\n'), std::count(about_en.begin(), about_en.end(), '\n'));
        for (size_t at = 0, n = 0; n < 4; ++n, at += 2) {
            at = about.find("\n\n", at);
            ASSERT_NE(at, std::string::npos) << "paragraph " << n + 2;
            EXPECT_NE(about[at + 2], '\n');
        }
        for (int lesson : {6, 7}) EXPECT_NE(about.find(p["ucc1"][lesson].get<std::string>()), std::string::npos);
        if (l == "cn" || l == "ja") {
            // Balloons and the log drop every blank of these languages' messages, so none may carry one.
            for (auto& [key, v] : m.items())
                if (key.rfind("um", 0) == 0 && v.is_string()) {
                    EXPECT_EQ(v.get<std::string>().find(' '), std::string::npos) << key << ": " << v;
                }
        } else {
            // Joined texts keep the blank that sets their sentences apart; the translations also set apart
            // what English runs together after a full stop.
            EXPECT_TRUE(m["um48"].get<std::string>().starts_with(" ")) << m["um48"];
            EXPECT_TRUE(m["um39"].get<std::string>().ends_with(" ")) << m["um39"];
            if (l != "us") {
                EXPECT_TRUE(m["um202"].get<std::string>().ends_with(" ")) << m["um202"];
                for (const char* k : {"um39", "um42"})
                    EXPECT_TRUE(m[k].get<std::string>().starts_with(" ")) << m[k];
            }
        }
    }
}

TEST(Catalogues, FtpTableRules) {
    json en = read("us", "ftp");
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        const std::string l = lang;
        const bool blanks = l != "cn" && l != "ja";
        json c = read(lang, "ftp");
        ASSERT_FALSE(c.is_null());
        for (auto& [key, ev] : en.items()) {
            auto es = strings(ev), vs = strings(c[key]);
            for (size_t i = 0; i < es.size() && i < vs.size(); ++i) {
                // FTPS is made from the Latin letters, so every text naming FTP spells it so; the Arabic
                // descriptions 0, 1 and 3 name the protocol in words and must stay untouched by that.
                const bool in_words = l == "ar" && key == "ufj" && i != 2 && i != 4;
                if (es[i].find("FTP") != std::string::npos) {
                    EXPECT_EQ(vs[i].find("FTP") == std::string::npos, in_words) << key << "[" << i << "]: " << vs[i];
                }
                // A code bit opening a message stays in front, set apart as the language sets words apart.
                if (es[i].starts_with("(") && es[i].find(") ") == 4) {
                    const std::string bit = es[i].substr(0, 5) + (blanks ? " " : "");
                    EXPECT_TRUE(vs[i].starts_with(bit)) << key << ": " << vs[i];
                }
                if (!blanks && key != "aware_of") {
                    EXPECT_EQ(vs[i].find(' '), std::string::npos) << key << ": " << vs[i];
                }
            }
        }
        // The notice joins these two sentences with nothing between them.
        const std::string first = c["uf17"];
        if (l != "us") {
            EXPECT_EQ(first.ends_with(" "), blanks) << first;
        }
        // An opening paragraph and four numbered ones, each with its heading on a line of its own, each
        // followed by an empty line.
        const std::string about = c["aware_of"];
        ASSERT_TRUE(about.ends_with("\n\n")) << about;
        std::vector<std::string> paragraphs;
        for (size_t at = 0, end; (end = about.find("\n\n", at)) != std::string::npos; at = end + 2)
            paragraphs.push_back(about.substr(at, end - at));
        ASSERT_EQ(paragraphs.size(), 5u) << about;
        EXPECT_EQ(paragraphs[0].find('\n'), std::string::npos) << paragraphs[0];
        for (size_t n = 1; n < 5; ++n) {
            const std::string& p = paragraphs[n];
            EXPECT_TRUE(p.starts_with(std::to_string(n) + ". ")) << p;
            EXPECT_EQ(std::count(p.begin(), p.end(), '\n'), 1) << p;
        }
    }
}

TEST(Catalogues, IcmpTableRules) {
    json en = read("us", "icmp");
    static const std::regex version("ICMPv6|ICMP|IPv4|IPv6");
    // The version and message names of a text: the IPv4 and IPv6 texts of a pair are easily swapped.
    auto names = [](const std::string& s) {
        std::set<std::string> out;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), version); it != std::sregex_iterator(); ++it)
            out.insert(it->str());
        return out;
    };
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        const std::string l = lang;
        json c = read(lang, "icmp"), p = read(lang, "prior");
        ASSERT_FALSE(c.is_null());
        EXPECT_EQ(c["morale"][0], "IPv4");
        EXPECT_EQ(c["morale"][3], "IPv6");
        const auto peel = strings(c["peel"]);
        ASSERT_EQ(peel.size(), 8u);
        EXPECT_EQ(peel.back(), "");
        if (l == "us") continue;
        EXPECT_EQ(c["damp"][5], p["uc12"]);
        for (size_t i = 0; i + 1 < peel.size(); ++i) EXPECT_TRUE(peel[i].ends_with(l == "cn" ? "：" : ":")) << peel[i];
        for (auto& [key, ev] : en.items()) {
            if (key == "he10") continue;
            auto es = strings(ev), vs = strings(c[key]);
            for (size_t i = 0; i < es.size() && i < vs.size(); ++i)
                EXPECT_EQ(names(vs[i]), names(es[i])) << key << "[" << i << "]: " << vs[i];
            if (key != "morale") {
                EXPECT_NE(c[key], ev) << key;
            }
        }
        // The message types stay the numbers ICMP gives them.
        for (auto [key, type] : {std::pair{"uc25", "11"}, {"uc125", "3"}, {"uc39", "3"}, {"uc139", "1"}})
            EXPECT_NE(c[key].get<std::string>().find(type), std::string::npos) << key;
        // The unreachable message runs straight into the ICMP one, so it carries the blank that sets
        // sentences apart in the languages that use one.
        const std::string unreachable = c["uc32"];
        EXPECT_EQ(unreachable.back() == ' ', l != "cn" && l != "ja") << unreachable;
    }
}

TEST(Catalogues, SpaciousTableRules) {
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        const std::string l = lang;
        json c = read(lang, "spacious"), p = read(lang, "prior");
        ASSERT_FALSE(c.is_null());
        // The runs put the server's kind and name in place of these tokens.
        const std::string first = c["us0"][0], second = c["us0"][1];
        EXPECT_NE(first.find("URI"), std::string::npos) << first;
        for (const char* token : {"SMTP", "URI"}) EXPECT_NE(second.find(token), std::string::npos) << second;
        // Korean puts the whole mail phrase after the address.
        for (const char* k : {"us38", "us39"}) EXPECT_EQ(c[k].get<std::string>().empty(), l == "kr") << k;
        // What comes before an address or a following part ends with a blank where words are set apart.
        const bool spaced = l != "cn" && l != "ja";
        for (const char* k : {"us01", "us37", "us30", "us38", "us39", "us380"}) {
            std::string s = c[k];
            if (!s.empty()) {
                EXPECT_EQ(s.back() == ' ', spaced) << k << ": '" << s << "'";
            }
        }
        // A part after the address starts with a blank or a punctuation mark, except where it is a particle.
        if (spaced && l != "kr")
            for (const char* k : {"us36", "us40", "us41", "us42"}) {
                std::string s = c[k];
                EXPECT_TRUE(s[0] == ' ' || s[0] == '.' || s[0] == ',') << k << ": '" << s << "'";
            }
        EXPECT_EQ(c["umx"][1], p["uc40"]);
        // The long company name: the Latin form where the Latin script or Arabic is written, in Arabic with a
        // left-to-right mark that keeps its full stop beside it before the log's " : ".
        std::string maker = c["maker"];
        EXPECT_NE(maker.find("Faxen"), std::string::npos) << maker;
        const std::set<std::string> latin = {"es", "de", "fr", "pt", "it", "ar"};
        if (latin.count(l)) {
            EXPECT_EQ(maker, l == "ar" ? "Faxen Co., Ltd.\u200e" : "Faxen Co., Ltd.");
        } else if (l != "us") {
            EXPECT_NE(maker, "Faxen Co.");
        }
        // Four paragraphs, the numbered guide, and the button and toggle named as the scene names them.
        std::string about = c["aware_of"];
        size_t paragraphs = 0;
        for (size_t at = about.find("\n\n"); at != std::string::npos; at = about.find("\n\n", at + 2)) ++paragraphs;
        EXPECT_EQ(paragraphs, 4u) << about;
        for (const char* n : {"\n(1)", "\n(2)", "\n(3)"}) EXPECT_NE(about.find(n), std::string::npos) << n;
        for (const std::string& named : {p["uc1"].get<std::string>(), c["us35"].get<std::string>()})
            EXPECT_NE(about.find(named), std::string::npos) << named;
    }
}

TEST(Catalogues, StratumTableRules) {
    json en = read("us", "stratum");
    const std::string en_about = en["aware_of"];
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        const std::string l = lang;
        json t = read(lang, "stratum");
        ASSERT_FALSE(t.is_null());
        const bool sentence_blank = l != "cn" && l != "ja";
        // The scene name runs straight into the explanation word and the run title's comma.
        std::string title = t["uw3080"];
        EXPECT_NE(title.find("TCP/IP"), std::string::npos) << title;
        EXPECT_EQ(title.back() == ' ', sentence_blank) << title;
        // These two run straight into the next message in the scripts; English keeps its missing blank.
        for (const char* k : {"uw11", "uw7"}) {
            std::string s = t[k];
            EXPECT_EQ(s.back() == ' ', sentence_blank && l != "us") << k << ": " << s;
        }
        // A tag keeps the address or MAC prefix as it is; only its parenthesis is the language's.
        for (const char* k : {"uw49", "uw50", "uw51", "uw52", "uw53", "uw54"}) {
            const std::string e = en[k], s = t[k];
            const std::string prefix = e.substr(0, e.find('(') + 1);
            EXPECT_TRUE(s.starts_with(prefix) && s.ends_with(")")) << k << ": " << s;
        }
        // The destination MAC legend is this text with its IP turned into MAC.
        EXPECT_NE(t["curb0"].get<std::string>().find("IP"), std::string::npos);
        for (int i : {4, 5}) EXPECT_NE(t["zenith"][i].get<std::string>().find("MAC"), std::string::npos) << i;
        // The explanation: the opening, then one numbered section per layer, each closed by an empty line.
        std::string about = t["aware_of"];
        for (const char* n : {"(1)", "(2)", "(3)", "(4)", "OSI", "TCP/IP", "5"})
            EXPECT_NE(about.find(n), std::string::npos) << n;
        auto paragraphs = [](const std::string& s) {
            int n = 0;
            for (size_t at = s.find("\n\n"); at != std::string::npos; at = s.find("\n\n", at + 2)) ++n;
            return n;
        };
        EXPECT_EQ(paragraphs(about), paragraphs(en_about)) << about;
        EXPECT_TRUE(about.ends_with("\n\n")) << about;
    }
}

TEST(Catalogues, NoBlankLanguagesCarryNoBlanksBetweenTheirWords) {
    for (const char* lang : {"cn", "ja"})
        for (const char* table : {"prior", "set_about", "lan", "dns", "ip", "at_large", "vpn", "tcp", "port", "letter", "ftp",
                                  "icmp", "spacious", "stratum"}) {
            json c = read(lang, table);
            for (auto& [key, v] : c.items())
                for (auto& s : strings(v))
                    for (size_t i = 1; i + 1 < s.size(); ++i)
                        if (s[i] == ' ' && (s[i - 1] & 0x80) && (s[i + 1] & 0x80))
                            ADD_FAILURE() << lang << "/" << table << " " << key << ": a blank between words: " << s;
        }
}
