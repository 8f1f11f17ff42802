/*
 * Checks text from font coverage through line breaking and bidirectional order to drawing. Most
 * tests pass a string and a style to layout_text, then read the lines it returns: `logical` holds
 * a line's text in reading order, visual_text gives the same line as it stands from left to right,
 * and render_text turns the layout into a surface. The wrapping tests join the logical lines again
 * to show that no character was lost, and several sweep the box width so that breaks fall at many
 * places. Layouts share one FontLibrary.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdl/fonts.h"
#include "platform/sdl/text.h"
#include "tests/sdl/quoted_runs.h"

namespace {

using plat::sdl::FontLibrary;
using plat::sdl::TextStyle;
using plat::sdl::layout_text;
using plat::sdl::to_utf32;
using plat::sdl::to_utf8;

// A box_w of 0 means no box: the text breaks only at its newlines and the layout is as wide as its
// widest line, which is how tests below measure a word.
TextStyle style(const std::string& lang, int px, int box_w, plat::Align a = plat::Align::Left) {
    TextStyle s;
    s.lang = lang;
    s.px = px;
    s.box_w = box_w;
    s.align = a;
    return s;
}

// Takes a catalogue value that is one string or an array of strings. Other kinds of value, and
// array elements that are not strings, add nothing, so a number gives an empty list.
std::vector<std::string> strings_of(const nlohmann::json& v) {
    std::vector<std::string> out;
    if (v.is_string()) out.push_back(v.get<std::string>());
    if (v.is_array())
        for (auto& e : v)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

}  // namespace

TEST(Text, EveryCatalogueTextHasItsGlyphsInItsLanguageFace) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(NETREEL_ASSET_DIR) / "texts";
    int checked = 0;
    for (auto& dir : fs::directory_iterator(root)) {
        if (!dir.is_directory()) continue;
        // The directory's name serves as the language code, which decides the faces that covers()
        // searches.
        std::string code = dir.path().filename().string();
        for (auto& file : fs::directory_iterator(dir.path())) {
            if (file.path().extension() != ".json") continue;
            std::ifstream in(file.path());
            // With exceptions turned off, a malformed file yields a discarded value, and the
            // assertion below can name the file.
            nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(doc.is_discarded()) << file.path();
            for (auto& [key, value] : doc.items())
                for (auto& text : strings_of(value)) {
                    std::string missing;
                    EXPECT_TRUE(plat::sdl::covers(code, text, &missing))
                        << file.path().string() << " " << key << ": no glyph for " << missing;
                    ++checked;
                }
        }
    }
    // Without this count the test would pass on an empty directory, having looked at nothing.
    EXPECT_GT(checked, 0) << "no catalogue found under " << root;
}

TEST(Text, CoverageNamesTheMissingCharacters) {
    std::string missing;
    EXPECT_FALSE(plat::sdl::covers("us", "Tokyo 東京", &missing));
    // The missing characters are listed in text order as code points with a blank between them;
    // "Tokyo" and the space are covered and do not appear.
    EXPECT_EQ(missing, "U+6771 U+4EAC");
    EXPECT_TRUE(plat::sdl::covers("ja", "東京 Tokyo 192.168.0.1", nullptr));
    // Latin words and digits inside Arabic come from the Latin face.
    EXPECT_TRUE(plat::sdl::covers("ar", "خادم DHCP على 192.168.0.1", nullptr));
}

struct BidiCase {
    std::string text;
    std::vector<std::string> kept;  // left-to-right pieces that must read as written
    std::string first_word;         // the sentence's first Arabic word: it stands right of them
};

TEST(Text, LatinAndNumbersInsideArabicKeepTheirOrder) {
    const BidiCase cases[] = {
        {"يتصل بعنوان 192.168.0.20 الخاص", {"192.168.0.20"}, "يتصل"},
        {"يرسل DHCP_DISCOVER إلى المنفذ 67", {"DHCP_DISCOVER", "67"}, "يرسل"},
        {"العنوان 203.0.113.5:8080 (NAT ثابت)", {"203.0.113.5:8080", "NAT"}, "العنوان"},
    };
    auto& lib = FontLibrary::shared();
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No box, so each sentence stays on one line and positions within that line can be
        // compared.
        auto lay = layout_text(lib, c.text, style("ar", 32, 0));
        ASSERT_EQ(lay.lines.size(), 1u);
        std::u32string shown = plat::sdl::visual_text(lay.lines[0]);
        std::u32string first = to_utf32(c.first_word);
        // visual_text runs from left to right, so an Arabic word appears in it with its letters
        // reversed. The search needs the reversed form, while the Latin pieces below are searched
        // for as written.
        std::u32string first_shown(first.rbegin(), first.rend());  // Arabic is laid right to left
        size_t word_at = shown.find(first_shown);
        ASSERT_NE(word_at, std::u32string::npos) << to_utf8(shown);
        for (auto& piece : c.kept) {
            size_t at = shown.find(to_utf32(piece));
            ASSERT_NE(at, std::u32string::npos) << piece << " not intact in " << to_utf8(shown);
            // A smaller index is further left. The sentence opens at the right edge, so what
            // follows its first word has to come at a lower index.
            EXPECT_LT(at, word_at) << piece << " should stand left of the opening word";
        }
    }
}

TEST(Text, ArabicLeftAlignedTextStartsAtTheRight) {
    auto& lib = FontLibrary::shared();
    auto lay = layout_text(lib, "عام", style("ar", 32, 400, plat::Align::Left));
    ASSERT_EQ(lay.lines.size(), 1u);
    // The layout takes the full width of the box, not that of the short word.
    EXPECT_EQ(lay.width, 400);
    // In Arabic, Left means the side where reading starts, so the line's right end touches the box
    // edge: a word 60 wide would stand at x 340. The Latin word below stands at 0 under the same
    // alignment.
    EXPECT_EQ(lay.lines[0].x + lay.lines[0].width, 400);
    auto latin = layout_text(lib, "Year", style("us", 32, 400, plat::Align::Left));
    EXPECT_EQ(latin.lines[0].x, 0);
}

TEST(Text, JapaneseWrapsInsideItsBoxWithoutBlanks) {
    const std::string sentence =
        "パソコンはルーターにIPアドレスを要求し、ルーターは決められた期間だけ使えるプライベートIPアドレスを"
        "割り当てます。その後パソコンは外部のウェブサーバーにアクセスします。";
    auto& lib = FontLibrary::shared();
    const int box = 420;
    auto lay = layout_text(lib, sentence, style("ja", 30, box));
    // Several lines are needed, or the checks on line ends and line starts below would have little
    // to look at.
    ASSERT_GT(lay.lines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        auto& l = lay.lines[i];
        EXPECT_LE(l.width, box) << l.logical;
        // A line ends early only before a katakana or Latin word, which moves to the next line whole.
        if (i + 1 < lay.lines.size()) {
            // Whether a line may end early depends on what comes after it, so the first character
            // of the next line is examined.
            char32_t next = to_utf32(lay.lines[i + 1].logical)[0];
            // The test for ASCII comes before isalnum, which accepts only values that fit an
            // unsigned char; a kanji passed to it would be undefined behaviour.
            bool word = (next >= 0x30A1 && next <= 0x30FA) || (next < 0x80 && std::isalnum(static_cast<int>(next)));
            if (!word) {
                // With a box of 420 the line must be wider than 315. The quarter left over allows
                // for a character that did not fit and for punctuation that pulls its neighbour
                // down with it.
                EXPECT_GT(l.width, box * 3 / 4) << "a line ended early: " << l.logical;
            }
        }
        // Closing punctuation never starts a line.
        EXPECT_NE(l.logical.rfind("、", 0), 0u) << l.logical;
        // rfind from position 0 can match only at the very start, so 0 means that the line opens
        // with the mark, and npos that it does not.
        EXPECT_NE(l.logical.rfind("。", 0), 0u) << l.logical;
        joined += l.logical;
    }
    EXPECT_EQ(joined, sentence);
}

struct WrapCase {
    std::string lang, text;
};

TEST(Text, LanguagesWithBlanksBreakOnlyBetweenWords) {
    const WrapCase cases[] = {
        {"us", "The router answers from its DNS cache and stops an intruder before it reaches the LAN."},
        {"de", "Der Router beantwortet die Anfrage aus seinem Zwischenspeicher und hält den Eindringling auf."},
        {"ru", "Маршрутизатор отвечает из своего кэша и останавливает злоумышленника у входа в сеть."},
        {"us", "Unbreakable: Donaudampfschifffahrtsgesellschaftskapitänskajütentür stays whole."},
    };
    auto& lib = FontLibrary::shared();
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto lay = layout_text(lib, c.text, style(c.lang, 28, 300));
        ASSERT_GT(lay.lines.size(), 1u);
        std::string joined;
        for (auto& l : lay.lines) {
            // A word wider than the box gets a line of its own rather than being cut.
            bool single_word = l.logical.find(' ') == std::string::npos;
            // Only lines with a blank in them are held to the width, since such a line could have
            // been broken there. The long German compound may stick out of the 300 px box.
            if (!single_word) {
                EXPECT_LE(l.width, 300) << l.logical;
            }
            // The blank at which a line breaks belongs to neither line's logical text, so one is
            // put back between lines. A word cut in two would gain a blank here and fail the
            // comparison below.
            joined += (joined.empty() ? "" : " ") + l.logical;
        }
        EXPECT_EQ(joined, c.text);
    }
}

TEST(Text, NewlinesBreakLinesAndEmptyLinesKeepTheirHeight) {
    auto& lib = FontLibrary::shared();
    auto lay = layout_text(lib, "one\n\ntwo", style("us", 30, 0));
    ASSERT_EQ(lay.lines.size(), 3u);
    EXPECT_EQ(lay.lines[0].logical, "one");
    EXPECT_EQ(lay.lines[1].logical, "");
    EXPECT_EQ(lay.lines[2].logical, "two");
    // The empty middle line counts in full: three lines give three times line_skip, not two.
    EXPECT_EQ(lay.height, 3 * lay.line_skip);
}

namespace {

// Marks that may not open a line in Japanese and Chinese: closing punctuation, the long-vowel mark,
// small kana, iteration marks.
bool may_not_start_a_line(char32_t c) {
    static const std::u32string kMarks =
        U"、。，．・：；？！）」』】〕〉》〙〗｝］’”ーぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々ゝゞヽヾ"
        U"ｧｨｩｪｫｬｭｮｯｰ";
    // The range is the block of small katakana extensions, tested by its bounds instead of being
    // listed.
    return kMarks.find(c) != std::u32string::npos || (c >= 0x31F0 && c <= 0x31FF);
}

}  // namespace

// Each text is laid out at 41 widths, from 120 to 480 px in steps of 9, so that breaks fall next
// to many different characters, closing marks among them.
TEST(Text, JapaneseAndChineseLinesNeverStartWithAClosingMark) {
    const WrapCase cases[] = {
        {"ja", "ユーザーがブラウザーでウェブサーバーにアクセスすると、ルーターはパケットのアドレスを書き換えます。"
               "ちょっと待ってください。キャッシュサーバーのエントリーは、ショートカットのようなものです。"},
        {"ja", "パソコンはルーターにIPアドレスを要求し、ルーターは決められた期間だけ使えるプライベートIPアドレスを"
               "割り当てます。その後パソコンは外部のウェブサーバーにアクセスします。"},
        {"cn", "PC访问网站时，该地址由局域网内具有NAT功能的路由器分配。步骤如下：请打开PC电源并按下“互联网”按钮"
               "（本场景）。服务器必须向《目标》询问，IP地址、端口号、协议。"},
        {"cn", "已获得地址。访问'198.51.100.115'，请求建立连接并登录。收到IP地址'198.51.100.114'。"},
        {"ja", "ウェブサイト'http://www.example.co.jp'にアクセスします。サーバーのアドレス'192.168.0.20'、"
               "ポート'80'です。"},
    };
    auto& lib = FontLibrary::shared();
    for (auto& c : cases)
        for (int box = 120; box <= 480; box += 9) {
            SCOPED_TRACE(c.lang + " " + std::to_string(box) + " px");
            auto lay = layout_text(lib, c.text, style(c.lang, 24, box));
            std::string joined;
            for (size_t i = 0; i < lay.lines.size(); ++i) {
                auto& l = lay.lines[i];
                joined += l.logical;
                // The first line follows no break, and an empty line has no first character to
                // test. Their text is already in `joined`, so skipping them here does not disturb
                // the comparison at the end.
                if (i == 0 || l.logical.empty()) continue;
                EXPECT_FALSE(may_not_start_a_line(to_utf32(l.logical)[0])) << "line starts with a closing mark: "
                                                                         << l.logical;
            }
            EXPECT_EQ(joined, c.text);
        }
}

// The two texts exceed the limits in different directions: 2000 characters on a single line, and
// 60 short rows above one another, both at the largest text size.
TEST(Text, BlocksLargerThanAnyScreenAreCutNotOverrun) {
    auto& lib = FontLibrary::shared();
    std::string line;
    for (int i = 0; i < 400; ++i) line += "WWWW ";
    const std::string tall = [] {
        std::string t;
        for (int i = 0; i < 60; ++i) t += "row\n";
        return t;
    }();
    for (const std::string& text : {line, tall}) {
        auto lay = layout_text(lib, text, style("us", plat::sdl::kMaxTextPx, 0));
        int ink_x = 0;
        std::string err;
        plat::sdl::SurfacePtr s = plat::sdl::render_text(lib, lay, {0, 0, 0, 255}, ink_x, err);
        ASSERT_TRUE(s) << err;
        EXPECT_LE(s->w, plat::sdl::kMaxBlockSide);
        // Widened before multiplying, so that the product of two int sides cannot overflow.
        EXPECT_LE(static_cast<long long>(s->w) * s->h, plat::sdl::kMaxBlockPixels);
        // A cut block still returns a surface, so `err` also carries notices; a caller cannot take
        // a non-empty `err` to mean that nothing was drawn.
        EXPECT_EQ(err, "text: a block too large to draw is cut");
    }
}

// A direction or isolate mark that its level sets apart from the words around it draws nothing and is no
// fault: the line draws without a complaint, every character that has ink in a run of its own.
TEST(Text, AMarkStandingAloneBetweenRunsDrawsNothingAndIsNoFault) {
    const std::string texts[] = {
        "2.\u200Eخادم DNS : يحوّل النطاق",
        "خادم \u2066\u2069DNS",
    };
    auto& lib = FontLibrary::shared();
    for (auto& text : texts) {
        SCOPED_TRACE(text);
        auto lay = layout_text(lib, text, style("ar", 40, 0));
        ASSERT_EQ(lay.lines.size(), 1u);
        std::u32string drawn = plat::sdl::visual_text(lay.lines[0]);
        for (char32_t c : to_utf32(text)) {
            // The range takes in the direction mark and both isolates used above. They have no
            // ink, so they need not appear among the drawn characters.
            if (c >= 0x200B && c <= 0x2069) continue;
            EXPECT_NE(drawn.find(c), std::u32string::npos) << to_utf8(std::u32string(1, c)) << " not drawn";
        }
        int ink_x = 0;
        std::string err;
        plat::sdl::SurfacePtr s = plat::sdl::render_text(lib, lay, {0, 0, 0, 255}, ink_x, err);
        EXPECT_TRUE(s);
        // The surface alone would not show a complaint, since render_text can return one and still
        // fill `err`.
        EXPECT_EQ(err, "");
    }
}

// A web address moves to the next line whole in every script rather than tearing after "//"; one wider
// than the box still breaks, and nothing of the text is lost either way.
TEST(Text, AWebAddressStaysWholeUnlessWiderThanTheBox) {
    struct AddressCase {
        const char* lang;
        std::string text, address;
    };
    const AddressCase cases[] = {
        {"us", "Accesses the website 'http://www.example.co.jp'.", "http://www.example.co.jp"},
        {"us", "Accesses website 'https://www.example.co.jp' with SSL.", "https://www.example.co.jp"},
        {"ja", "ウェブサイト'http://www.example.co.jp'にアクセスします。", "http://www.example.co.jp"},
        {"ja", "SSLでウェブサイト「https://www.example.co.jp」にアクセスします。", "https://www.example.co.jp"},
        {"de", "Die URI http://www.example.org/a/b?x=1 wird aufgelöst.", "http://www.example.org/a/b?x=1"},
    };
    auto& lib = FontLibrary::shared();
    // A break between words drops the blank there, while a break inside an address or between
    // Japanese characters drops nothing. Taking the blanks out of both sides lets one comparison
    // serve every case.
    auto unspaced = [](std::string s) {
        std::erase(s, ' ');
        return s;
    };
    for (auto& c : cases) {
        // Measured without a box, this is the width from which the address must stay whole.
        const int wide = layout_text(lib, c.address, style(c.lang, 24, 0)).width;
        for (int box = 120; box <= 900; box += 12) {
            SCOPED_TRACE(c.text + " in " + std::to_string(box) + " px");
            auto lay = layout_text(lib, c.text, style(c.lang, 24, box));
            std::string joined;
            bool whole = false;
            for (auto& l : lay.lines) {
                whole = whole || l.logical.find(c.address) != std::string::npos;
                joined += l.logical;
            }
            EXPECT_EQ(unspaced(joined), unspaced(c.text));
            // An address 290 px wide may be broken in the box of 288 but must be whole in the next
            // one, 300. Below its width only the loss of text is checked.
            if (wide <= box) {
                EXPECT_TRUE(whole);
            }
        }
    }
}

// A Japanese or Chinese line keeps a katakana word, a Latin word or address and the two written together
// whole unless the word alone is wider than the line, and then breaks inside it; nothing is lost either way.
TEST(Text, JapaneseAndChineseKeepKatakanaAndLatinWordsWhole) {
    struct WordCase {
        const char* lang;
        std::string text, word;
    };
    const WordCase cases[] = {
        {"ja", "ルートDNSサーバーに問い合わせると、次に聞くサーバーを教えてくれます。", "サーバー"},
        {"ja", "Cさんのスマートフォンは基地局を通じてインターネットにつながります。", "スマートフォン"},
        {"ja", "パソコンはルーターからプライベートIPアドレスを受け取ります。", "IPアドレス"},
        {"ja", "ISPは会社にグローバルIPアドレスを割り当てます。", "グローバル"},
        {"ja", "ルーターは192.168.0.20あてのパケットをパソコンに転送します。", "192.168.0.20"},
        {"cn", "DNS服务器向根服务器查询www.example.com的地址。", "www.example.com"},
    };
    auto& lib = FontLibrary::shared();
    for (auto& c : cases) {
        // The word's own width decides what is asked of each box, so the test does not depend on
        // the exact widths of the font's glyphs.
        const int wide = layout_text(lib, c.word, style(c.lang, 24, 0)).width;
        for (int box = 60; box <= 520; box += 7) {
            SCOPED_TRACE(c.text + " in " + std::to_string(box) + " px");
            auto lay = layout_text(lib, c.text, style(c.lang, 24, box));
            std::string joined;
            bool whole = false;
            for (auto& l : lay.lines) {
                whole = whole || l.logical.find(c.word) != std::string::npos;
                joined += l.logical;
            }
            // These sentences contain no blanks, so the lines must join to exactly the original
            // text.
            EXPECT_EQ(joined, c.text);
            if (wide <= box) {
                EXPECT_TRUE(whole);
            }
        }
    }
    // Alone in a line narrower than itself, a katakana word breaks rather than running out of its box.
    for (std::string word : {"サーバー", "スマートフォン", "グローバル"}) {
        const int wide = layout_text(lib, word, style("ja", 24, 0)).width;
        // Two thirds of the measured width cannot hold the word on one line: a word 96 px wide
        // gets a box of 64 and has to break inside.
        auto lay = layout_text(lib, word, style("ja", 24, wide * 2 / 3));
        std::string joined;
        for (auto& l : lay.lines) joined += l.logical;
        EXPECT_EQ(joined, word);
        EXPECT_GT(lay.lines.size(), 1u) << word;
    }
}

// An Arabic sentence moves a quoted address to the next line whole rather than tearing it after "//", and
// shows it as written, quote marks on their own sides; only an address wider than the box breaks inside,
// each piece still as written.
TEST(Text, ArabicKeepsAQuotedLatinRunWholeAndAsWritten) {
    struct QuotedCase {
        std::string text;
        std::vector<std::string> whole;  // on one line, unless wider than the box
        std::string read;                // each line's part of it reads as written
    };
    const QuotedCase cases[] = {
        {"PC : يصل إلى موقع الويب 'http://www.example.co.jp'.", {"'http://www.example.co.jp'."},
         "'http://www.example.co.jp'"},
        {"خادم DNS : يحوّل URI إلى عنوان IP، والنتيجة: 'http://www.example.co.jp' → '198.51.100.115'",
         {"'http://www.example.co.jp'", "'198.51.100.115'"}, "'http://www.example.co.jp' → '198.51.100.115'"},
        {"يصل إلى موقع الويب «https://www.example.co.jp» باستخدام SSL.", {"«https://www.example.co.jp»"},
         "«https://www.example.co.jp»"},
        {"يجب تحويل URI 'http://www.example.org'\u200E إلى عنوان IP للوصول إلى الوجهة.", {"'http://www.example.org'"},
         "'http://www.example.org'"},
    };
    auto& lib = FontLibrary::shared();
    for (auto& c : cases)
        for (int box = 120; box <= 900; box += 12) {
            SCOPED_TRACE(c.text + " in " + std::to_string(box) + " px");
            auto lay = layout_text(lib, c.text, style("ar", 24, box));
            // Both lists are filled in the same loop, so index i means the same line in reading
            // order and as shown.
            std::vector<std::string> lines, visual;
            for (auto& l : lay.lines) {
                lines.push_back(l.logical);
                visual.push_back(to_utf8(plat::sdl::visual_text(l)));
            }
            for (auto& q : c.whole) {
                // Each quoted piece is measured by itself: one sentence can hold a long address
                // that must break in a narrow box and a short one that still has to stay whole.
                bool fits = layout_text(lib, q, style("ar", 24, 0)).width <= box;
                for (auto& f : sdltest::quoted_run_faults(c.text, lines, visual, q, fits)) ADD_FAILURE() << f;
            }
            // The read piece may run over several lines, as the one with an arrow between two
            // addresses does, so it is not required to fit on one.
            for (auto& f : sdltest::quoted_run_faults(c.text, lines, visual, c.read, false)) ADD_FAILURE() << f;
        }
}
