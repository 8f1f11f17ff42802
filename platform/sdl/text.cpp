#include "platform/sdl/text.h"

#include <fribidi.h>
#include <linebreak.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string_view>

namespace plat::sdl {

namespace {

bool is_rtl_char(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool is_space(char32_t c) { return c == ' ' || c == 0x3000 || c == 0xA0 || (c >= 0x2000 && c <= 0x200A); }

// Marks that steer direction or joining and draw nothing: the zero-width space and joiners, the direction
// marks, embeddings and isolates, the word joiner and the byte order mark.
bool invisible_mark(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) ||
           c == 0x061C || c == 0xFEFF;
}

const char* script_of(const char32_t* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (is_rtl_char(c)) return c < 0x0600 ? "Hebr" : "Arab";
        if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
        if (c >= 0x3040 && c <= 0x309F) return "Hira";
        if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return "Kana";
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
            return "Hang";
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF))
            return "Hani";
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F)) return "Latn";
    }
    return "Zyyy";
}

// Small kana, the long-vowel mark and their half-width forms: the line-breaking library lets a line start
// with them, which Japanese and Chinese typesetting does not.
bool conditional_starter(char32_t c) {
    switch (c) {
        case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083: case 0x3085:
        case 0x3087: case 0x308E: case 0x3095: case 0x3096: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7:
        case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE: case 0x30F5: case 0x30F6:
        case 0x30FC: return true;
        default: return (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF67 && c <= 0xFF70);
    }
}

bool strict_starts(const std::string& code) { return code == "ja" || code == "cn"; }

// Kana, ideographs and the CJK marks.
bool wide_script(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Kana and ideographs, which may open a line; marks and small kana may not.
bool wide_letter(char32_t c) {
    return ((c >= 0x3041 && c <= 0x309F) || (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x3400 && c <= 0x4DBF) ||
            (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF));
}

char32_t closing_quote(char32_t c) {
    switch (c) {
        case U'\'': return U'\'';
        case U'"': return U'"';
        case 0xAB: return 0xBB;
        case 0x2018: return 0x2019;
        case 0x201C: return 0x201D;
        default: return 0;
    }
}

bool ascii_alnum(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool is_word_char(char32_t c) { return ascii_alnum(c) || (c >= 0xC0 && c <= 0x24F) || is_rtl_char(c); }

// Marks that end a sentence or clause and belong with the word before them.
bool closes_clause(char32_t c) {
    return c == '.' || c == ',' || c == ':' || c == ';' || c == '!' || c == '?' || c == 0x060C || c == 0x061B ||
           c == 0x061F || c == 0x2026;
}

// A Latin text in quote marks inside right-to-left text ('http://www.example.co.jp'): `open` and `close` are
// its marks, `end` is past the punctuation that closes it.
struct Quoted {
    size_t open, close, end;
};

std::vector<Quoted> quoted_latin(const std::u32string& t) {
    std::vector<Quoted> out;
    const size_t n = t.size();
    for (size_t i = 0; i + 2 < n; ++i) {
        char32_t closer = closing_quote(t[i]);
        // An apostrophe inside a word opens nothing.
        if (!closer || (i > 0 && is_word_char(t[i - 1])) || is_space(t[i + 1])) continue;
        // An address or a name is short: a mark far from its pair quotes nothing, and the search stays cheap.
        const size_t last = std::min(n, i + 256);
        size_t j = i + 1;
        while (j < last && !(t[j] == closer && j > i + 1 && (j + 1 == n || !is_word_char(t[j + 1])))) ++j;
        if (j >= last) continue;
        bool latin = std::none_of(t.begin() + i + 1, t.begin() + j, is_rtl_char) &&
                     std::any_of(t.begin() + i + 1, t.begin() + j, [](char32_t c) { return is_word_char(c); });
        if (!latin) continue;
        size_t end = j + 1;
        while (end < n && closes_clause(t[end])) ++end;
        out.push_back({i, j, end});
        i = j;
    }
    return out;
}

// A web address ("http://www.example.co.jp": the scheme and what follows it up to a blank, a quote mark, a
// bracket or a letter outside ASCII): returns each one's first and past-the-end index, closing punctuation
// left out.
std::vector<std::pair<size_t, size_t>> web_addresses(const std::u32string& t) {
    auto in_address = [&](char32_t c) {
        return ascii_alnum(c) || std::u32string_view(U"-._~:/?#@!$&*+,;=%").find(c) != std::u32string_view::npos;
    };
    std::vector<std::pair<size_t, size_t>> out;
    const size_t n = t.size();
    for (size_t i = 1; i + 3 < n; ++i) {
        if (t.compare(i, 3, U"://") != 0 || !ascii_alnum(t[i - 1])) continue;
        size_t a = i;
        while (a > 0 && (ascii_alnum(t[a - 1]) || t[a - 1] == '+' || t[a - 1] == '-' || t[a - 1] == '.')) --a;
        size_t b = i + 3;
        while (b < n && in_address(t[b])) ++b;
        while (b > i + 3 && closes_clause(t[b - 1])) --b;
        if (b > i + 3) out.emplace_back(a, b);
        i = b;
    }
    return out;
}

// Words a Japanese or Chinese line keeps whole: a run of katakana with its long-vowel mark ("サーバー"), a
// Latin word, number or address ("192.168.0.1", "example.co.jp"), a Latin word with the katakana after it
// ("IPアドレス", "DNSサーバー") and a whole run of the two ("グローバルIPアドレス"); where a longer one is
// wider than the line, the shorter ones inside it are still kept whole. The middle dot between katakana
// words ("ウェブ・サーバー") is a place to break.
std::vector<std::pair<size_t, size_t>> unbroken_words(const std::u32string& t) {
    auto katakana = [](char32_t c) {
        return (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FE) || (c >= 0x31F0 && c <= 0x31FF) ||
               (c >= 0xFF66 && c <= 0xFF9F);
    };
    auto latin = [](char32_t c) {
        return ascii_alnum(c) || (c >= 0xC0 && c <= 0x24F) || (c >= 0xFF10 && c <= 0xFF19) ||
               (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
    };
    // Marks inside an address or a compound ("www.example.co.jp", "e-mail", "user@example.net").
    auto joins = [](char32_t c) { return std::u32string_view(U".-_@:/+").find(c) != std::u32string_view::npos; };
    const size_t n = t.size();
    auto in_latin = [&](size_t b) {
        return latin(t[b]) || (joins(t[b]) && b > 0 && latin(t[b - 1]) && b + 1 < n && latin(t[b + 1]));
    };
    std::vector<std::pair<size_t, size_t>> out;
    // `take` says which characters a run holds; runs of one character need nothing kept.
    auto runs = [&](const std::function<bool(size_t)>& take) {
        for (size_t i = 0; i < n; ++i) {
            if (!take(i)) continue;
            size_t b = i + 1;
            while (b < n && take(b)) ++b;
            if (b - i >= 2) out.emplace_back(i, b);
            i = b - 1;
        }
    };
    runs([&](size_t i) { return katakana(t[i]); });
    runs(in_latin);
    runs([&](size_t i) { return katakana(t[i]) || in_latin(i); });
    for (size_t i = 0; i < n; ++i) {
        if (!in_latin(i) || (i > 0 && in_latin(i - 1))) continue;
        size_t b = i;
        while (b < n && in_latin(b)) ++b;
        size_t k = b;
        while (k < n && katakana(t[k])) ++k;
        if (k > b) out.emplace_back(i, k);
    }
    return out;
}

// Quoted runs joined by an arrow ('a' → 'b') read as one left-to-right piece, so the arrow keeps pointing
// from the first to the second. Returns the first and last mark of each piece.
std::vector<std::pair<size_t, size_t>> isolated_spans(const std::u32string& t, const std::vector<Quoted>& runs) {
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t k = 0; k < runs.size(); ++k) {
        bool joined = false;
        if (!out.empty() && runs[k - 1].end == runs[k - 1].close + 1) {
            int arrows = 0;
            bool only = true;
            for (size_t i = runs[k - 1].close + 1; i < runs[k].open; ++i) {
                if (t[i] == 0x2192) ++arrows;
                else if (!is_space(t[i])) only = false;
            }
            joined = only && arrows == 1;
        }
        if (joined) out.back().second = runs[k].close;
        else out.emplace_back(runs[k].open, runs[k].close);
    }
    return out;
}

int run_width(FontLibrary& lib, const FaceId& face, int px, const std::string& utf8, bool rtl, const char* script) {
    if (utf8.empty()) return 0;
    std::string key = face.file;
    key += '\0';
    key += std::to_string(face.index) + (face.synthetic_bold ? "b" : "r") + std::to_string(px) + (rtl ? "<" : ">");
    key += script;
    key += '\0';
    key += utf8;
    auto& memo = lib.widths();
    if (auto it = memo.find(key); it != memo.end()) return it->second;
    int w = lib.measure(face, px, utf8, rtl, script);
    if (w < 0) return 0;
    // A bound keeps a long session's memo small; the runs in use are measured again at once.
    if (memo.size() >= 20000) memo.clear();
    memo.emplace(std::move(key), w);
    return w;
}

// One paragraph with what line breaking and display order need per character.
struct Paragraph {
    std::u32string text;
    std::vector<const FaceId*> face;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
    FriBidiParType base = FRIBIDI_PAR_LTR;
    bool bidi = false;
};

// The block's size and each line's place across it, from the lines' widths.
void place_lines(TextLayout& out, const TextStyle& style) {
    int widest = 0;
    for (auto& l : out.lines) widest = std::max(widest, l.width);
    out.width = style.box_w > 0 ? std::max(style.box_w, widest) : widest;
    Align a = effective_align(style);
    for (auto& l : out.lines)
        l.x = a == Align::Left ? 0 : a == Align::Right ? out.width - l.width : (out.width - l.width) / 2;
    out.height = static_cast<int>(out.lines.size()) * out.line_skip;
}

class Setter {
public:
    Setter(FontLibrary& lib, const TextStyle& s) : lib_(lib), style_(s) {
        own_ = &lib.face(s.lang, s.bold);
        latin_ = &lib.latin(s.bold);
    }

    TextLayout run(const std::string& text) {
        TextLayout out;
        out.px = style_.px;
        if (!lib_.line_metrics(*own_, style_.px, out.ascent, out.line_skip)) return out;
        std::u32string all = to_utf32(text);
        size_t start = 0;
        while (start <= all.size()) {
            size_t nl = all.find(U'\n', start);
            if (nl == std::u32string::npos) nl = all.size();
            std::u32string para = all.substr(start, nl - start);
            std::erase(para, U'\r');
            std::replace(para.begin(), para.end(), U'\t', U' ');
            set_paragraph(para, out);
            start = nl + 1;
        }
        place_lines(out, style_);
        return out;
    }

private:
    const FaceId* face_for(char32_t c, const FaceId* prev) {
        // Staying in the face of the character before keeps runs long: a digit after a Latin word stays Latin.
        if (prev && lib_.has_glyph(*prev, c)) return prev;
        if (lib_.has_glyph(*own_, c)) return own_;
        if (lib_.has_glyph(*latin_, c)) return latin_;
        if (const FaceId* f = lib_.fallback(c, style_.bold)) return f;
        return own_;
    }

    int measure(const Paragraph& p, size_t a, size_t b) {
        int w = 0;
        for (size_t i = a; i < b;) {
            size_t j = i + 1;
            bool rtl = p.levels[i] & 1;
            while (j < b && p.face[j] == p.face[i] && static_cast<bool>(p.levels[j] & 1) == rtl) ++j;
            w += run_width(lib_, *p.face[i], style_.px, to_utf8(p.text.data() + i, j - i), rtl,
                           script_of(p.text.data() + i, j - i));
            i = j;
        }
        return w;
    }

    // Levels a right-to-left paragraph with each quoted run (or arrowed pair of them) in a left-to-right isolate:
    // a line that holds only part of it still shows that part in its own order, with its quote marks where
    // they stand.
    static void isolate_quoted(Paragraph& p, const std::vector<FriBidiBracketType>& brackets,
                               const std::vector<Quoted>& quoted) {
        auto spans = isolated_spans(p.text, quoted);
        const size_t n = p.text.size();
        std::vector<FriBidiCharType> types;
        std::vector<FriBidiBracketType> br;
        std::vector<size_t> at(n);
        types.reserve(n + 2 * spans.size());
        br.reserve(n + 2 * spans.size());
        size_t s = 0;
        for (size_t i = 0; i < n; ++i) {
            if (s < spans.size() && i == spans[s].first) {
                types.push_back(FRIBIDI_TYPE_LRI);
                br.push_back(FRIBIDI_NO_BRACKET);
            }
            at[i] = types.size();
            types.push_back(p.types[i]);
            br.push_back(brackets[i]);
            if (s < spans.size() && i == spans[s].second) {
                types.push_back(FRIBIDI_TYPE_PDI);
                br.push_back(FRIBIDI_NO_BRACKET);
                ++s;
            }
        }
        std::vector<FriBidiLevel> levels(types.size());
        FriBidiParType base = FRIBIDI_PAR_RTL;
        if (!fribidi_get_par_embedding_levels_ex(types.data(), br.data(), static_cast<FriBidiStrIndex>(types.size()),
                                                 &base, levels.data())) {
            p.levels.assign(n, 0);
            return;
        }
        for (size_t i = 0; i < n; ++i) p.levels[i] = levels[at[i]];
    }

    void set_paragraph(const std::u32string& text, TextLayout& out) {
        Paragraph p;
        std::vector<Quoted> quoted;
        p.text = text;
        size_t n = text.size();
        if (n == 0) {
            out.lines.push_back({});
            return;
        }
        p.face.resize(n);
        const FaceId* prev = nullptr;
        for (size_t i = 0; i < n; ++i) prev = p.face[i] = face_for(text[i], prev);
        p.levels.assign(n, 0);
        bool has_rtl = std::any_of(text.begin(), text.end(), is_rtl_char);
        p.bidi = has_rtl || style_.lang == "ar";
        if (p.bidi) {
            // An Arabic sentence reads from the right even when it opens with a Latin word ("NAT ثابت").
            p.base = style_.lang == "ar" ? (has_rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR) : FRIBIDI_PAR_ON;
            p.types.resize(n);
            std::vector<FriBidiBracketType> brackets(n);
            auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
            fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(n), p.types.data());
            fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(n), p.types.data(), brackets.data());
            // The direction a neutral start leaves open is the first strong letter's, as the levelling finds it.
            if (p.base == FRIBIDI_PAR_ON && fribidi_get_par_direction(p.types.data(), static_cast<FriBidiStrIndex>(n)) ==
                                                FRIBIDI_PAR_RTL)
                p.base = FRIBIDI_PAR_RTL;
            if (p.base == FRIBIDI_PAR_RTL) quoted = quoted_latin(text);
            if (!quoted.empty()) {
                isolate_quoted(p, brackets, quoted);
            } else if (!fribidi_get_par_embedding_levels_ex(p.types.data(), brackets.data(),
                                                            static_cast<FriBidiStrIndex>(n), &p.base, p.levels.data())) {
                p.levels.assign(n, 0);
            }
        }

        static std::once_flag once;
        std::call_once(once, init_linebreak);
        std::vector<char> brks(n);
        std::string lang = fc_language(style_.lang);
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), n, lang.c_str(), brks.data());
        if (strict_starts(style_.lang)) {
            for (size_t i = 0; i + 1 < n; ++i)
                if (brks[i] == LINEBREAK_ALLOWBREAK && !is_space(text[i]) && conditional_starter(text[i + 1]))
                    brks[i] = LINEBREAK_NOBREAK;
            // A straight quote mark around a Latin run ('http://www.example.co.jp') opens or closes it as a
            // bracket would: the line may break before it opens and after it closes, next to Japanese or
            // Chinese, which the breaker does not allow for a mark that may open or close.
            for (size_t i = 1; i + 1 < n; ++i) {
                if (text[i] != '\'' && text[i] != '"') continue;
                if (ascii_alnum(text[i + 1]) && wide_script(text[i - 1])) brks[i - 1] = LINEBREAK_ALLOWBREAK;
                if (ascii_alnum(text[i - 1]) && wide_letter(text[i + 1]) && !conditional_starter(text[i + 1]))
                    brks[i] = LINEBREAK_ALLOWBREAK;
            }
        }

        // Segments end where a break is allowed; a line takes whole segments, so no word is ever split.
        struct Segment {
            size_t end;
            int w;
            bool forced;
        };
        // A quoted run breaks only where it is wider than the whole line, and then as left-to-right text would;
        // so does a web address in every language, which the breaker would otherwise tear after "//".
        auto keep_whole = [&](size_t a, size_t b) {
            if (style_.box_w <= 0 || measure(p, a, b) <= style_.box_w)
                for (size_t i = a; i + 1 < b; ++i)
                    if (brks[i] == LINEBREAK_ALLOWBREAK) brks[i] = LINEBREAK_NOBREAK;
        };
        for (auto& q : quoted) keep_whole(q.open, q.end);
        for (auto [a, b] : web_addresses(text)) keep_whole(a, b);
        if (strict_starts(style_.lang))
            for (auto [a, b] : unbroken_words(text)) keep_whole(a, b);
        std::vector<Segment> segs;
        for (size_t a = 0, i = 0; i < n; ++i) {
            bool last = i + 1 == n;
            if (last || brks[i] == LINEBREAK_ALLOWBREAK || brks[i] == LINEBREAK_MUSTBREAK) {
                segs.push_back({i + 1, measure(p, a, i + 1), !last && brks[i] == LINEBREAK_MUSTBREAK});
                a = i + 1;
            }
        }
        auto trimmed_end = [&](size_t a, size_t b) {
            while (b > a && is_space(text[b - 1])) --b;
            return b;
        };
        size_t line_start = 0, k = 0;
        while (k < segs.size()) {
            size_t a = line_start;
            int w = 0;
            size_t end = a, first = k;
            // Always take one segment, then more while the line without its trailing blanks still fits.
            do {
                w += segs[k].w;
                end = segs[k].end;
                ++k;
                if (segs[k - 1].forced) break;
                if (style_.box_w <= 0) continue;
                if (k < segs.size()) {
                    size_t next_end = trimmed_end(a, segs[k].end);
                    int trail = measure(p, next_end, segs[k].end);
                    if (w + segs[k].w - trail > style_.box_w) break;
                }
            } while (k < segs.size());
            TextLine line = make_line(p, a, trimmed_end(a, end));
            // Segments measured apart add up to a little less than the line shaped whole (kerning across them,
            // runs of another face): a line that comes out wider than the box gives back its last segments.
            while (style_.box_w > 0 && line.width > style_.box_w && k - first > 1) {
                --k;
                end = segs[k - 1].end;
                line = make_line(p, a, trimmed_end(a, end));
            }
            out.lines.push_back(std::move(line));
            line_start = end;
        }
    }

    TextLine make_line(const Paragraph& p, size_t a, size_t b) {
        TextLine line;
        line.logical = to_utf8(p.text.data() + a, b - a);
        if (b <= a) return line;
        size_t len = b - a;
        std::vector<FriBidiStrIndex> order(len);
        std::vector<FriBidiLevel> lv = p.levels;
        if (p.bidi) {
            std::vector<FriBidiStrIndex> map(p.text.size());
            for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<FriBidiStrIndex>(i);
            if (fribidi_reorder_line(0, p.types.data(), static_cast<FriBidiStrIndex>(len),
                                     static_cast<FriBidiStrIndex>(a), p.base, lv.data(), nullptr, map.data()))
                for (size_t i = 0; i < len; ++i) order[i] = map[a + i];
            else
                for (size_t i = 0; i < len; ++i) order[i] = static_cast<FriBidiStrIndex>(a + i);
        } else {
            for (size_t i = 0; i < len; ++i) order[i] = static_cast<FriBidiStrIndex>(a + i);
        }
        int x = 0;
        for (size_t v = 0; v < len;) {
            size_t first = static_cast<size_t>(order[v]);
            bool rtl = lv[first] & 1;
            size_t lo = first, hi = first, u = v + 1;
            for (; u < len; ++u) {
                size_t li = static_cast<size_t>(order[u]);
                bool next_in_run = rtl ? li + 1 == lo : li == hi + 1;
                if (!next_in_run || p.face[li] != p.face[first] || static_cast<bool>(lv[li] & 1) != rtl) break;
                lo = std::min(lo, li);
                hi = std::max(hi, li);
            }
            // A mark whose level parts it from its neighbours has nothing to draw: the line is set without it.
            if (std::all_of(p.text.begin() + static_cast<long>(lo), p.text.begin() + static_cast<long>(hi) + 1,
                            invisible_mark)) {
                v = u;
                continue;
            }
            TextRun r;
            r.face = p.face[first];
            r.rtl = rtl;
            r.utf8 = to_utf8(p.text.data() + lo, hi - lo + 1);
            r.script = script_of(p.text.data() + lo, hi - lo + 1);
            r.x = x;
            r.w = run_width(lib_, *r.face, style_.px, r.utf8, rtl, r.script);
            x += r.w;
            line.runs.push_back(std::move(r));
            v = u;
        }
        line.width = x;
        return line;
    }

    FontLibrary& lib_;
    const TextStyle& style_;
    const FaceId* own_;
    const FaceId* latin_;
};

}  // namespace

Align effective_align(const TextStyle& s) {
    if (s.lang == "ar" && s.align == Align::Left) return Align::Right;
    return s.align;
}

TextLayout layout_text(FontLibrary& lib, const std::string& text, const TextStyle& style) {
    if (style.px <= 0 || text.empty()) return {};
    if (style.px > kMaxTextPx) {
        TextStyle bounded = style;
        bounded.px = kMaxTextPx;
        return Setter(lib, bounded).run(text);
    }
    return Setter(lib, style).run(text);
}

std::u32string visual_text(const TextLine& line) {
    std::u32string out;
    for (auto& r : line.runs) {
        std::u32string s = to_utf32(r.utf8);
        if (r.rtl) std::reverse(s.begin(), s.end());
        out += s;
    }
    return out;
}

bool extend_layout(FontLibrary& lib, TextLayout& layout, const std::string& tail, const TextStyle& style) {
    if (style.px <= 0 || style.px > kMaxTextPx || layout.lines.empty() || layout.px != style.px) return false;
    // Paragraphs are set alone, so the text's earlier lines stand as they were set.
    TextLayout more = Setter(lib, style).run(tail);
    if (more.line_skip != layout.line_skip || more.ascent != layout.ascent) return false;
    for (auto& l : more.lines) layout.lines.push_back(std::move(l));
    place_lines(layout, style);
    return true;
}

SurfacePtr render_text(FontLibrary& lib, const TextLayout& layout, SDL_Color colour, int& ink_x, std::string& error) {
    return render_text_rows(lib, layout, colour, 0, layout.height, ink_x, error);
}

SurfacePtr render_text_rows(FontLibrary& lib, const TextLayout& layout, SDL_Color colour, int row0, int row1, int& ink_x,
                            std::string& error) {
    int x0 = layout.width, x1 = 0;
    for (auto& line : layout.lines)
        if (line.width > 0) {
            x0 = std::min(x0, line.x);
            x1 = std::max(x1, line.x + line.width);
        }
    if (x1 <= x0 || layout.height <= 0) {
        ink_x = x0;
        return nullptr;
    }
    // Glyphs may reach past their advances (an italic end, a closing Arabic letter): a margin keeps them whole.
    int margin = std::max(2, layout.px / 4);
    x0 -= margin, x1 += margin;
    ink_x = x0;
    // A block larger than any screen shows is cut: the blitter's offsets overflow on surfaces of gigabytes.
    int w = std::min(x1 - x0, kMaxBlockSide);
    int h = std::min(layout.height, std::min(kMaxBlockSide * 4, kMaxBlockPixels / w));
    if (w < x1 - x0 - 2 * margin || h < layout.height) error = "text: a block too large to draw is cut";
    row0 = std::max(row0, 0);
    row1 = std::min(row1, h);
    if (row1 <= row0) return nullptr;
    SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, w, row1 - row0, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) {
        error = std::string("text surface: ") + SDL_GetError();
        return nullptr;
    }
    // The text's own colour under the transparent pixels keeps the blended edges free of a dark fringe.
    SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, colour.r, colour.g, colour.b, 0));
    const SDL_Color ink{colour.r, colour.g, colour.b, 255};
    // A line's glyphs may reach into the lines beside it: the lines near the band are rendered too, in the
    // same order, so that the band's pixels are those of the whole block.
    int reach = 2 * std::max(layout.line_skip, layout.px);
    int top = 0;
    for (auto& line : layout.lines) {
        if (top >= h || top >= row1 + reach) break;
        if (top + layout.line_skip + reach <= row0) {
            top += layout.line_skip;
            continue;
        }
        for (auto& r : line.runs) {
            // A run past the cut, or wider than a block may be, is not rendered at all.
            if (line.x + r.x - x0 >= w || r.w > kMaxBlockSide) continue;
            if (r.utf8.empty()) continue;
            int ascent = 0;
            SurfacePtr s = lib.render(*r.face, layout.px, r.utf8, r.rtl, r.script, ink, ascent, error);
            if (!s) continue;
            SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
            SDL_Rect at{line.x + r.x - x0, top + layout.ascent - ascent - row0, s->w, s->h};
            SDL_BlitSurface(s.get(), nullptr, block.get(), &at);
        }
        top += layout.line_skip;
    }
    return block;
}

}  // namespace plat::sdl
