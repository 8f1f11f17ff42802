/*
 * Keeps the state that the scenes share (language, lesson choice, frame rate, scenes to play) and
 * the helpers that read it. process_start binds the runtime and sets this state back to its
 * defaults; Interpretation then picks a language and fills the texts. Set_to starts a lesson with
 * a single scene, while Stop_over queues preparatory scenes before the lesson's own and composes
 * the lines that go with them. Both get the lesson's scene name from AgCon, and the later text
 * helpers work from the microbe, level and scrape left behind.
 */
#include "core/prior.h"

#include <cmath>

#include "core/admob.h"
#include "platform/format.h"
#include "platform/runtime.h"
#include "platform/texts.h"

namespace core {

// agenda indexes this list, so the order is fixed: Stop_over, for one, gives places 2 (letter) and
// 3 (ftp) their own wording. AgCon's upper bound of 13 must follow the list's length.
const std::array<const char*, 14> prior::scene_bases = {
    "spacious", "at_large", "letter", "ftp", "vpn", "apparatus", "dns",
    "lan", "ip", "port", "stratum", "tcp", "icmp", "set_about",
};

// Gives nothing both for us, which is not even looked up, and for a catalogue that fails to load,
// so a caller needs one fallback for the two cases.
std::optional<plat::Catalogue> prior::own_table(const char* base) {
    if (scrape == us) return std::nullopt;
    auto c = plat::load_catalogue(platform(), code(scrape), base);
    if (!c.error.empty()) return std::nullopt;
    return c;
}

// The codes stand in the numeric order of Literary, the same 0 to 10 that Interpretation accepts
// and stores. A value outside it yields "us" instead of reading past the array.
const char* prior::code(Literary l) {
    static const char* codes[] = {"us", "es", "cn", "ja", "kr", "de", "fr", "pt", "it", "ru", "ar"};
    int i = static_cast<int>(l);
    return i >= 0 && i <= 10 ? codes[i] : "us";
}

// Dereferences rt, so process_start must have run before anything here that reaches the platform,
// such as Ran, store or setting.
plat::Platform& prior::platform() { return rt->platform; }

namespace {
// A static inside a function is built on first use, so at_process_start works even when called
// from the initialiser of a global in another source file.
std::vector<std::function<void()>>& process_resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

// Registrations are not removed, so a reset runs again at each later process_start, in the order
// of registration.
void prior::at_process_start(std::function<void()> reset) { process_resets().push_back(std::move(reset)); }

void prior::process_start(plat::Runtime& r) {
    rt = &r;
    // The resets run after rt is set, so they can reach the platform, but before the fields below
    // are cleared: a value a reset puts in one of those fields is lost.
    for (auto& reset : process_resets()) reset();
    wid = hei = 0;
    Dp = 0;
    itch.clear();
    toil = 0;
    scrape = us;
    judicial = 0;
    remit = 40;
    agenda = theme = 0;
    level = 1;
    frate = 45;
    microbe = germ = 0;
    whole.clear();
    curio.clear();
    resume.clear();
    denote = {};
    predecessor.clear();
    evokation = reputation = 0;
    moan.reset();
    realm = "http://" + (r.platform.settings.count("web_host") ? r.platform.settings.at("web_host") : std::string());
// Empties each text on the shared list. Interpretation walks the same list to fill them, so a text
// added there is handled in both places.
#define NETREEL_CLEAR_TEXT(n) n.clear();
    NETREEL_SHARED_TEXTS(NETREEL_CLEAR_TEXT)
#undef NETREEL_CLEAR_TEXT
    for (auto* v : {&curb, &intimacy, &adjourn, &postage, &rebate, &nation, &ucc1, &prize1, &prize2, &eligible,
                    &eligible0})
        v->clear();
}

// A failed write is only logged; the value in memory stays in force and the caller is not told.
void prior::store(const std::string& key, int value) {
    auto& p = platform();
    if (!p.prefs->set(key, value)) p.log.write("cannot save preference " + key + ": " + p.prefs->last_error());
}

void prior::load(const std::string& name) { rt->load(name); }

std::string prior::Caller() { return predecessor.empty() ? std::string("set_about") : predecessor; }

// The suffix is added here, so predecessor has to hold the bare scene name without itch.
void prior::ReturnToCaller() { load(Caller() + itch); }

std::string prior::setting(const std::string& key) {
    auto& s = platform().settings;
    auto it = s.find(key);
    return it == s.end() ? std::string() : it->second;
}

void prior::Provocation() {
    evokation += 1;
    store("times", evokation);
}

// 0 to 10 chooses a language directly and -1 takes it from the system locale, with us for a locale
// not listed. Any other number keeps the current language, yet still stores it and reloads its
// texts.
void prior::Interpretation(int a) {
    if (a >= 0 && a <= 10) {
        scrape = static_cast<Literary>(a);
    } else if (a == -1) {
        using L = plat::SystemLanguage;
        switch (plat::language_from_locale(platform().locale)) {
            case L::Arabic: scrape = ar; break;
            case L::French: scrape = fr; break;
            case L::German: scrape = de; break;
            case L::Italian: scrape = it; break;
            case L::Japanese: scrape = ja; break;
            case L::Korean: scrape = kr; break;
            case L::Portuguese: scrape = pt; break;
            case L::Russian: scrape = ru; break;
            case L::Spanish: scrape = es; break;
            case L::ChineseSimplified:
            case L::ChineseTraditional: scrape = cn; break;
            default: scrape = us; break;
        }
    }
    store("tongue", static_cast<int>(scrape));
    // Back to the defaults first, because the switch sets only what differs. Going from ja (1 and
    // 35) to de must end at 0 and 36; without this line judicial would stay 1.
    judicial = 0;
    remit = 40;
    switch (scrape) {
        case cn: judicial = 1; break;
        case ja: judicial = 1; remit = 35; break;
        case ru: remit = 35; break;
        case es: case kr: case de: case fr: case pt: case it: remit = 36; break;
        default: break;
    }
    platform().text_language = code(scrape);
    auto cat = plat::load_catalogue(platform(), code(scrape), "prior");
// The variable's own name, turned into a string, is its key in the catalogue, so renaming a shared
// text means renaming its entry too.
#define NETREEL_APPLY_TEXT(n) cat.apply(#n, n);
    NETREEL_SHARED_TEXTS(NETREEL_APPLY_TEXT)
#undef NETREEL_APPLY_TEXT
    // The arrays and the scene list are always new ones, so an old list handed out stays as it was.
    std::vector<std::string> fresh;
    auto renew = [&](const char* key, std::vector<std::string>& out, size_t count) {
        fresh = out;
        cat.apply(key, fresh, count);
        out = fresh;
    };
    renew("curb", curb, 6);
    renew("intimacy", intimacy, 3);
    renew("adjourn", adjourn, 19);
    renew("postage", postage, 9);
    renew("rebate", rebate, 5);
    renew("nation", nation, 11);
    renew("ucc1", ucc1, 14);
    // This and the lists below hold copies of strings, so they are rebuilt at each language
    // change, after the texts have been applied.
    prize1 = ucc1;
    eligible = {el1, el2};
    eligible0 = {el1};
    prize2 = {el3, el4, el5};
}

void prior::apply_frate() {
    platform().screen.target_fps = frate;
    store("knot", frate);
}

void prior::Set_to(plat::Dropdown& o, plat::Dropdown& ve, plat::Dropdown* la) {
    level = 1;
    theme = 0;
    // A list that never got its choices (a screen whose set-up failed) shows nothing chosen: the stored
    // language and speed stay rather than being overwritten by the list's first place.
    if (la && la->options().size() == static_cast<size_t>(ar) + 1) Interpretation(la->value());
    // Places 0, 1 and 2 mean 30, 45 and 60 frames per second, the same mapping as in Tilt,
    // Heredity and Stop_over.
    if (ve.options().size() == 3) {
        frate = ve.value() == 0 ? 30 : ve.value() == 2 ? 60 : 45;
        apply_frate();
    }
    whole.clear();
    microbe = 0;
    // agenda has to be set before AgCon is called, since the scene name is derived from it.
    agenda = o.value();
    std::string name = AgCon();
    whole.push_back(name);
    germ = 0;
    load(name);
    if (moan) moan->Interstice();
}

// A place outside 0 to 2 keeps the present rate, which is still applied and stored again;
// Stop_over would fall back to 45 there.
void prior::Tilt(plat::Dropdown& ve) {
    switch (ve.value()) {
        case 2: frate = 60; break;
        case 1: frate = 45; break;
        case 0: frate = 30; break;
        default: break;
    }
    apply_frate();
}

// The reverse of Tilt: shows the current rate as a place in the list. With b at 0 the choices are
// filled first, so that the place exists when it is selected; they come from prize2, which is
// empty until Interpretation has run.
void prior::Heredity(plat::Dropdown& ve, uint8_t b) {
    // Raising setters: a scene's speed handler then stores the same rate again, which changes nothing.
    if (b == 0) ve.set_options(prize2);
    if (frate == 30) ve.set_value(0);
    else if (frate == 45) ve.set_value(1);
    else if (frate == 60) ve.set_value(2);
}

// With agenda 3 this gives "ftp" followed by itch; outside 0 to 13 only itch is left.
std::string prior::AgCon() {
    if (agenda < 0 || agenda > 13) return itch;
    return scene_bases[agenda] + itch;
}

// The product is cut, not rounded: 35 at a factor of 0.5 gives size 17.
void prior::Widespread(plat::Label& te, float a) {
    te.set_font_size(static_cast<int>(static_cast<float>(remit) * a));
}

// Treats at most the first a labels; a larger a stops at the end of the list, and null entries are
// skipped.
void prior::Widespread(const std::vector<plat::Label*>& te, int a) {
    for (int i = 0; i < a && i < static_cast<int>(te.size()); ++i)
        if (te[i]) te[i]->set_font_size(remit);
}

void prior::Dtint(uint8_t b, const std::vector<plat::Image*>& di) {
    plat::Color c = whi;
    switch (b) {
        case 1: c = pink; break;
        case 2: c = {0, 1, 1, 1}; break;
        case 3: c = {0, 1, 0, 1}; break;
        case 4: c = dim; break;
        case 5: c = {1, 0, 0, 1}; break;
        default: break;
    }
    for (auto* im : di)
        if (im) im->color = c;
}

// Acts only on two remainders: hidden at tt = 26, shown again at 51, hidden at 76. A counter that
// jumps over one of these values leaves the node as it was until the next.
void prior::Flash(int tt, plat::Node& im) {
    int r = tt % 50;
    if (r == 26) im.set_active(false);
    else if (r == 1) im.set_active(true);
}

void prior::Drudgery(const plat::Node& im, plat::Vec3& v) { v = im.pos; }

// The result lies in 0 to a - 1. The platform's one generator serves all callers, so an added or
// dropped draw shifts the later numbers of a seeded run.
int prior::Ran(int a) { return platform().random.below(a); }

std::string prior::FrameRateText() {
    double d = platform().last_frame_seconds;
    // Without a measured frame time there is nothing to divide by. Otherwise the text is cut to
    // five characters, so 59.88024 shows as 59.88.
    if (d <= 0) return "0";
    return plat::format_float(static_cast<float>(1.0 / d)).substr(0, 5);
}

namespace {

// Decodes one UTF-8 code point at s[i], advancing i; malformed bytes come back as themselves.
char32_t next_cp(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 110 means two bytes, 1110 three, 11110 four. For
    // C3 A9 the payloads 3 and 0x29 join to 0xE9.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the string counts as a single byte, which keeps the loop
    // below from reading past it.
    if (i + len > s.size()) len = 1;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}

// The inverse of next_cp, using the shortest form: 0x20AC becomes E2 82 AC. A stray byte 0xE9 that
// next_cp returned as itself is written as the two bytes C3 A9.
void put_cp(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool is_space(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// One code point in, one out, for Latin, Greek and Cyrillic capitals; others come back unchanged.
// Where capitals and small letters alternate, parity tells them apart, and which parity is the
// capital changes from block to block.
char32_t lower_cp(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // 0xD7 is the multiplication sign in the middle of the capitals and has no small form.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c == 0x130) return 'i';
    if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;
    if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
    if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // This and the next test must come before the general Cyrillic rule: 0x4C0 is even and would
    // become 0x4C1, another capital, and from 0x4C1 to 0x4CE the capitals are odd.
    if (c == 0x4C0) return 0x4CF;
    if (c >= 0x4C1 && c <= 0x4CE) return c % 2 == 1 ? c + 1 : c;
    if (c >= 0x460 && c <= 0x4FF && c % 2 == 0 && !(c >= 0x482 && c <= 0x489)) return c + 1;
    return c;
}

}  // namespace

std::string lower_utf8(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) put_cp(out, lower_cp(next_cp(s, i)));
    return out;
}

std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop would not end. Resuming behind the
    // inserted text likewise lets `to` contain `from`: "a" to "aa" doubles each letter once.
    if (from.empty()) return s;
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
    return s;
}

// Two different rules: at the ends any white space goes, inside only the plain and the ideographic
// space. A tab or no-break space between two letters therefore stays.
std::string prior::SpaceCut(const std::string& s) {
    std::vector<char32_t> cps;
    for (size_t i = 0; i < s.size();) cps.push_back(next_cp(s, i));
    size_t b = 0, e = cps.size();
    while (b < e && is_space(cps[b])) ++b;
    while (e > b && is_space(cps[e - 1])) --e;
    std::string out;
    for (size_t i = b; i < e; ++i)
        if (cps[i] != 0x20 && cps[i] != 0x3000) put_cp(out, cps[i]);
    return out;
}

bool prior::Decision(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

void prior::Agreement(const std::vector<plat::Label*>& l) {
    for (auto* te : l) {
        if (!te) continue;
        te->set_text(uc7);
        te->set_font_size(remit);
    }
}

// Reads agenda, theme and level, so they must be set beforehand. It only fills whole, curio and
// resume and loads no scene itself.
void prior::Stop_over(plat::Toggle& la, plat::Toggle& dn, plat::Dropdown& ve) {
    germ = 0;
    frate = ve.value() == 0 ? 30 : ve.value() == 2 ? 60 : 45;
    apply_frate();
    whole.clear();
    curio.clear();
    resume.clear();
    microbe = 0;
    // microbe works as two bits, 2 for la and 1 for dn, so 3 means both; Liability, Meteor and
    // Briefing rely on this coding.
    if (la.on()) microbe = 2;
    if (dn.on()) microbe += 1;
    bool mail_send = agenda == 2 && (theme == 0 || theme == 1);
    bool mail_receive = agenda == 2 && (theme == 3 || theme == 4);
    switch (microbe) {
        case 1:
            whole.push_back("dns" + itch);
            resume = "+DNS";
            curio.push_back(mail_send ? uj2 : mail_receive ? uj01 : u2);
            break;
        case 2:
            whole.push_back("lan" + itch);
            resume = "+LAN";
            curio.push_back(u05);
            break;
        case 3:
            // With both chosen, lan comes before and after dns, so whole ends up with four entries
            // including the lesson's own scene.
            whole.push_back("lan" + itch);
            whole.push_back("dns" + itch);
            whole.push_back("lan" + itch);
            resume = "+LAN,DNS";
            curio.push_back(level == 1 ? u04 : u4);
            if (mail_send) {
                curio.push_back(uj01 + uj1);
                curio.push_back(uj2);
                curio.push_back(uj3);
            } else if (mail_receive) {
                curio.push_back(uj01 + uj1);
            } else {
                curio.push_back(u2);
                curio.push_back(u5);
            }
            break;
        default: break;
    }
    curio.push_back(level == 2 ? u6 : u10);
    if (agenda == 2 || agenda == 3) {
        bool none = false;
        std::string v;
        if (agenda == 2) {
            // These two themes keep the lines as they are; the others swap the general server word
            // for the servers the lesson uses.
            if (theme == 2 || theme == 5) none = true;
            else if (theme == 3) v = uc9_pop;
            else if (theme == 4) v = uc9_imap;
            else v = "SMTP server and ISP SMTP server";
        } else {
            v = theme == 4 ? uc9_file : uc9_ftp;
        }
        if (!none) {
            // A language whose lines write the server word as the shared text does (Japanese "Webサーバー")
            // has it replaced as well as English, which writes it in lower case.
            std::string server_word = lower_utf8(uc8);
            // Each pass also searches what the one before inserted, so v should not contain uc8 or
            // uc10. An empty word makes its pass do nothing.
            for (auto& line : curio)
                line = replace_all(replace_all(replace_all(line, server_word, v), uc8, v), uc10, v);
        }
    }
    // The lesson's own scene goes last, behind the preparatory ones, and is the only entry when
    // microbe is 0.
    whole.push_back(AgCon());
}

std::string prior::Listed(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : list_comma) + n;
    return out;
}

// Complements the queue from Stop_over: after dns alone it lists DHCP and NAT, after lan alone
// DNS, after both neither. A microbe of 0 or out of range lists all three. Level 1 adds flu17, so
// 3 at another level gives an empty string.
std::string prior::Liability() {
    std::vector<std::string> names;
    bool every = microbe < 1 || microbe > 3;
    if (every || microbe == 1) names = {"DHCP", "NAT"};
    if (every || microbe == 2) names.push_back("DNS");
    if (level == 1) names.push_back(flu17);
    return Listed(names);
}

// Turns microbe back into the two switches, undoing the coding in Stop_over; t1 stands for the 2
// and t2 for the 1.
void prior::Meteor(plat::Toggle& t1, plat::Toggle& t2) {
    t1.set_on(microbe == 2 || microbe == 3);
    t2.set_on(microbe == 1 || microbe == 3);
}

// In cn, ru and ar the name falls inside the sentence, so the whole phrase is written out here;
// the other languages manage with the shared ending uu04 after the name.
std::string prior::Folklore(const std::string& s) {
    switch (scrape) {
        case cn: return uu80 + "\xE5\x9C\xA8\xE6\xAD\xA4\xE4\xB9\x8B\xE5\x89\x8D\xE4\xBD\xBF\xE7\x94\xA8\xE2\x80\x9C" + s +
                        "\xE2\x80\x9D\xE3\x80\x82";
        case ru: return uu80 + "Перед этим используется «" + s + "».";
        case ar: return uu80 + "تم استخدام " + s + " قبل ذلك.";
        default: return uu80 + s + uu04;
    }
}

// Follows the same coding: uu05 is added whenever lan was among the preparatory scenes (2 and 3),
// and without any such scene the text is empty.
std::string prior::Briefing() {
    switch (microbe) {
        case 1: return Folklore("DNS");
        case 2: return Folklore("DHCP") + uu05;
        case 3: return Folklore(uu06) + uu05;
        default: return "";
    }
}

}  // namespace core
