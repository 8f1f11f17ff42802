#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <fstream>
#include <sstream>

#include "platform/sdl/pictures.h"
#include "tests/stratum/stratum_fixture.h"
#include "tests/support/layout_check.h"

using namespace stratumtest;

namespace {

using Item = plat::sdl::DrawnItem;
using Box = plat::sdl::Box;

const Item* drawn(const std::vector<Item>& items, const std::string& name, Item::Part part) {
    for (auto& d : items)
        if (d.node->name == name && d.part == part) return &d;
    return nullptr;
}

// The runs of rows of a picture, drawn at the size of its box, that are opaque down its middle.
// `darker_than` picks what counts: an outline (dark) or any drawn line (anything not white).
std::vector<std::pair<int, int>> opaque_runs(const std::string& sprite, const Box& box, int darker_than = 128) {
    std::ifstream in(std::string(NETREEL_ASSET_DIR) + "/pictures/" + sprite + ".svg", std::ios::binary);
    std::ostringstream svg;
    svg << in.rdbuf();
    std::string err;
    const int w = static_cast<int>(box.w), h = static_cast<int>(box.h);
    auto s = plat::sdl::rasterize_svg(svg.str(), w, h, err);
    std::vector<std::pair<int, int>> runs;
    if (!s) return runs;
    bool inside = false;
    for (int y = 0; y < h; ++y) {
        Uint32 v = 0;
        std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + (w / 2) * 4, 4);
        SDL_Color c;
        SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
        const bool ink = c.a > 128 && c.r < darker_than;
        if (ink && !inside) runs.emplace_back(y, y);
        if (ink) runs.back().second = y;
        inside = ink;
    }
    return runs;
}

// Where a picture's shape is down its middle: its first to its last opaque row.
std::pair<int, int> opaque_rows(const std::string& sprite, const Box& box) {
    auto runs = opaque_runs(sprite, box);
    return runs.empty() ? std::pair{0, -1} : std::pair{runs.front().first, runs.back().second};
}

}  // namespace

// The address tags' texts stand inside the shape their backing draws, not across its outline.
TEST(StratumLayout, TagTextsStandInsideTheirBackings) {
    for (auto sz : kSizes) {
        SCOPED_TRACE(sz.suffix);
        Stage st(test::sized(sz.w, 1080), std::string("stratum") + sz.suffix);
        st.execute(Web);
        for (int k = 2; k <= 8; ++k) st.h.click("leave_out");  // chapter 8 shows both tags
        st.h.frames(1);
        const auto items = test::drawn_frame(st.h.runtime());
        for (auto [back, text] : {std::pair{"header0", "refund0"}, {"header1", "refund1"}}) {
            const Item* b = drawn(items, back, Item::Part::Picture);
            const Item* t = drawn(items, text, Item::Part::Text);
            ASSERT_TRUE(b && t) << back;
            auto [top, bottom] = opaque_rows(st.h.get(std::string(back) + ".sprite"), b->box);
            ASSERT_GE(top, 0) << back;
            // Brackets and descenders reach past the em, so the em keeps a fifth of itself clear of the outline.
            const float clear = 0.2f * static_cast<float>(t->px);
            EXPECT_GE(t->ink.y - clear, b->box.y + static_cast<float>(top)) << text;
            EXPECT_LE(t->ink.y + t->ink.h + clear, b->box.y + static_cast<float>(bottom) + 1) << text;
        }
    }
}

// The marker beside the working layer is never drawn under a memory area, on either side, in any class.
TEST(StratumLayout, TheLayerMarkerIsNeverUnderAMemoryArea) {
    for (auto sz : kSizes) {
        Stage st(test::sized(sz.w, 1080), std::string("stratum") + sz.suffix);
        st.execute(Web);
        for (int k = 1; k <= 21; ++k) {
            SCOPED_TRACE(std::string(sz.suffix) + " chapter " + std::to_string(k));
            if (k > 1) st.h.click("leave_out");
            st.h.frames(1);
            const auto items = test::drawn_frame(st.h.runtime());
            size_t at = items.size();
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].node->name == "facility") at = i;
            ASSERT_LT(at, items.size()) << "the marker is not drawn";
            const Box& m = items[at].box;
            for (size_t i = at + 1; i < items.size(); ++i) {
                const Box& b = items[i].box;
                const bool area = items[i].node->name.rfind("area", 0) == 0;
                if (area && b.x < m.x + m.w && m.x < b.x + b.w && b.y < m.y + m.h && m.y < b.y + b.h)
                    ADD_FAILURE() << items[i].node->name << " is drawn over the marker";
            }
        }
    }
}

// Each layer's name stands inside its band with room to spare on both sides, in every class and script.
TEST(StratumLayout, LayerNamesKeepClearOfTheirBandsEdges) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : kSizes) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(test::sized(sz.w, 1080, locale), std::string("stratum") + sz.suffix);
            st.h.click("consign");
            const auto items = test::drawn_frame(st.h.runtime());
            for (int i = 0; i < 8; ++i) {
                const std::string n = std::to_string(i);
                const Item* band = drawn(items, "band[" + n + "]", Item::Part::Picture);
                const Item* name = drawn(items, "crew[" + n + "]", Item::Part::Text);
                ASSERT_TRUE(band && name) << i;
                const float room = 0.03f * band->box.w;
                EXPECT_GE(name->ink.x, band->box.x + room) << name->lines.at(0);
                EXPECT_LE(name->ink.x + name->ink.w, band->box.x + band->box.w - room) << name->lines.at(0);
                // Arabic writes every name in two lines, so a column's names come out at one size.
                if (std::string(locale).rfind("ar", 0) == 0) {
                    const Item* top = drawn(items, i < 4 ? "crew[0]" : "crew[7]", Item::Part::Text);
                    EXPECT_EQ(name->px, top->px) << name->lines.at(0);
                }
            }
        }
}

// The header panel's fields stand inside the frame of their background, clear of its border, for every
// kind of header, in every class and script.
TEST(StratumLayout, HeaderFieldsStayInsideTheirFrame) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : kSizes) {
            Stage st(test::sized(sz.w, 1080, locale), std::string("stratum") + sz.suffix);
            st.execute(Web);
            for (int k = 2; k <= 10; ++k) st.h.click("leave_out");  // every header holds values in chapter 10
            st.through(st.s().ssc[9] + 1300);
            st.h.click("as_to");
            for (int kind = 0; kind < 4; ++kind) {
                SCOPED_TRACE(std::string(locale) + " " + sz.suffix + " kind " + std::to_string(kind));
                st.h.select("with_respect_to", kind);
                const auto items = test::drawn_frame(st.h.runtime());
                const plat::Node& back = st.s().obj("headers[" + std::to_string(kind) + "]");
                const Item* frame = drawn(items, back.name, Item::Part::Picture);
                ASSERT_TRUE(frame);
                // The frame's border is about a thirtieth of its width thick.
                const Box inner = {frame->box.x + frame->box.w / 30, frame->box.y, frame->box.w * 28 / 30, frame->box.h};
                int fields = 0;
                for (auto& d : items) {
                    if (d.part != Item::Part::Text || d.node->parent != &back || d.lines.empty()) continue;
                    ++fields;
                    EXPECT_GE(d.ink.x, inner.x) << d.lines[0];
                    EXPECT_LE(d.ink.x + d.ink.w, inner.x + inner.w) << d.lines[0];
                }
                EXPECT_GT(fields, 0);
            }
        }
}

// The connection line runs between PC A and server B, touching neither, in every class.
TEST(StratumLayout, TheConnectionLineKeepsOffTheEndDevices) {
    for (auto sz : kSizes) {
        SCOPED_TRACE(sz.suffix);
        Stage st(test::sized(sz.w, 1080), std::string("stratum") + sz.suffix);
        st.execute(Web);
        for (int k = 2; k <= 4; ++k) st.h.click("leave_out");
        st.h.frames(1);
        const auto items = test::drawn_frame(st.h.runtime());
        const Item* line = drawn(items, "joint", Item::Part::Picture);
        ASSERT_TRUE(line);
        for (const char* end : {"pc1", "rser"}) {
            const Item* d = drawn(items, end, Item::Part::Picture);
            ASSERT_TRUE(d) << end;
            const Box &a = line->box, &b = d->box;
            EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << end;
        }
    }
}

// A tag row reads in the script's direction: the address's name, its tag, then what the tag is part of;
// in Arabic from the right, the MAC row first; the name and the part stand close by their tag.
TEST(StratumLayout, TagRowsReadInTheScriptsDirection) {
    for (const char* locale : {"en_US.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : kSizes) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            const bool rtl = std::string(locale).rfind("ar", 0) == 0;
            Stage st(test::sized(sz.w, 1080, locale), std::string("stratum") + sz.suffix);
            st.execute(Web);
            for (int k = 2; k <= 8; ++k) st.h.click("leave_out");  // chapter 8 shows both tags
            st.h.frames(1);
            const auto items = test::drawn_frame(st.h.runtime());
            // Where a reader meets an object: its distance from the side the script starts on.
            const float width = static_cast<float>(st.h.runtime().platform.screen.width);
            auto from_start = [&](const Box& b) { return rtl ? width - (b.x + b.w) : b.x; };
            for (auto [name, tag, part] : {std::tuple{"affirm3", "header0", "head2"}, {"affirm4", "header1", "head1"}}) {
                const Item* n = drawn(items, name, Item::Part::Text);
                const Item* t = drawn(items, tag, Item::Part::Picture);
                const Item* p = drawn(items, part, Item::Part::Text);
                ASSERT_TRUE(n && t && p) << tag;
                EXPECT_LT(from_start(n->ink), from_start(t->box)) << name;
                EXPECT_LT(from_start(t->box), from_start(p->ink)) << part;
                // Each text stands by its own tag, within an em of it, not at the far end of its box. (An
                // Arabic name, on its tag's right, is centred in its box: no alignment sets it against the tag.)
                auto apart = [](const Box& a, const Box& b) {
                    return std::max({a.x - (b.x + b.w), b.x - (a.x + a.w), 0.f});
                };
                if (!rtl) EXPECT_LE(apart(n->ink, t->box), static_cast<float>(n->px)) << name;
                EXPECT_LE(apart(p->ink, t->box), static_cast<float>(p->px)) << part;
            }
            // The two rows' names read alike: neither is shrunk much below the other to fit its box.
            const int mac_name = drawn(items, "affirm3", Item::Part::Text)->px;
            const int ip_name = drawn(items, "affirm4", Item::Part::Text)->px;
            EXPECT_GE(10 * std::min(mac_name, ip_name), 9 * std::max(mac_name, ip_name)) << mac_name << " " << ip_name;
            const Item* mac = drawn(items, "header0", Item::Part::Picture);
            const Item* ip = drawn(items, "header1", Item::Part::Picture);
            if (mac->box.y == ip->box.y) {
                EXPECT_LT(from_start(mac->box), from_start(ip->box));
            }
        }
}

// The data block's text stands under the block's title bar and inside its frame, in both modes.
TEST(StratumLayout, TheDataBlocksTextStandsUnderItsTitleBar) {
    for (auto sz : kSizes)
        for (int mode : {Web, Mail}) {
            SCOPED_TRACE(std::string(sz.suffix) + " mode " + std::to_string(mode));
            Stage st(test::sized(sz.w, 1080), std::string("stratum") + sz.suffix);
            st.execute(mode);
            for (int tick : mode == Web ? std::vector<int>{401, st.s().ssc[12] + 401} : std::vector<int>{401}) {
                st.through(tick);
                const auto items = test::drawn_frame(st.h.runtime());
                const Item* block = drawn(items, "pac[0]", Item::Part::Picture);
                const Item* text = drawn(items, "pa00", Item::Part::Text);
                ASSERT_TRUE(block && text) << tick;
                // Down the block's middle: the frame's top edge, then the title bar, then the frame's bottom.
                auto runs = opaque_runs(st.h.get("pac[0].sprite"), block->box);
                ASSERT_GE(runs.size(), 3u);
                const float y0 = block->box.y;
                EXPECT_GE(text->ink.y, y0 + static_cast<float>(runs[1].second)) << text->lines.at(0);
                EXPECT_LE(text->ink.y + text->ink.h, y0 + static_cast<float>(runs.back().first)) << text->lines.at(0);
                EXPECT_GE(text->ink.x, block->box.x + 0.06f * block->box.w) << text->lines.at(0);
                EXPECT_LE(text->ink.x + text->ink.w, block->box.x + 0.94f * block->box.w) << text->lines.at(0);
            }
        }
}

// No rule of a header's background runs through a line of its text, for every kind of header, in both
// modes.
TEST(StratumLayout, NoRuleOfTheHeaderPanelCrossesItsText) {
    for (auto sz : kSizes)
        for (int mode : {Web, Mail}) {
            Stage st(test::sized(sz.w, 1080, "ja_JP.UTF-8"), std::string("stratum") + sz.suffix);
            st.execute(mode);
            for (int k = 2; k <= 10; ++k) st.h.click("leave_out");  // every header holds values in chapter 10
            st.h.frames(1);
            st.h.click("as_to");
            for (int kind = 0; kind < 4; ++kind) {
                SCOPED_TRACE(std::string(sz.suffix) + " mode " + std::to_string(mode) + " kind " + std::to_string(kind));
                st.h.select("with_respect_to", kind);
                const auto items = test::drawn_frame(st.h.runtime());
                const plat::Node& back = st.s().obj("headers[" + std::to_string(kind) + "]");
                const Item* frame = drawn(items, back.name, Item::Part::Picture);
                ASSERT_TRUE(frame);
                auto runs = opaque_runs(st.h.get(back.name + ".sprite"), frame->box, 240);
                ASSERT_GE(runs.size(), 2u);
                for (auto& d : items) {
                    if (d.part != Item::Part::Text || d.node->parent != &back || d.lines.empty()) continue;
                    const float em = d.ink.h / static_cast<float>(d.lines.size());
                    for (size_t i = 0; i < d.lines.size(); ++i) {
                        // The middle four fifths of the line's em: where its letters stand.
                        const float top = d.ink.y + em * (static_cast<float>(i) + 0.1f), bottom = top + em * 0.8f;
                        for (size_t r = 1; r + 1 < runs.size(); ++r) {
                            const float y = frame->box.y + static_cast<float>(runs[r].first);
                            if (y >= top && y <= bottom) ADD_FAILURE() << "a rule crosses \"" << d.lines[i] << "\"";
                        }
                    }
                }
            }
        }
}

// The panels, the layer columns, the packet group and the tags stay clear and on screen in every class
// and script, at moments of both runs and in the log and header panels.
TEST(StratumLayout, EveryMomentOfARunIsClean) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : kSizes)
            for (int mode : {Web, Mail}) {
                SCOPED_TRACE(std::string(locale) + " " + sz.suffix + " mode " + std::to_string(mode));
                Stage st(test::sized(sz.w, 1080, locale), std::string("stratum") + sz.suffix);
                if (mode == Web) test::expect_clean_layout(st.h, "menu entry");
                st.execute(mode);
                st.h.frames(1);
                test::expect_clean_layout(st.h, "chapter 1");
                // Moments of every kind of stage: the data block, tabs flying, the crossing, bits on the cable,
                // the detour, the arrival grid, the answer and the end.
                const auto& S = st.s().ssc;
                std::vector<int> moments{401, S[1] + 250, S[2] + 700, S[3] + 500, S[6] + 450, S[7] + 400,
                                         S[8] + 420, S[8] + 1200, S[9] + 800, S[10] + 1000, S[11] + 650};
                if (mode == Web)
                    moments.insert(moments.end(), {S[12] + 500, S[15] + 520, S[16] + 500, S[18] + 1500,
                                                   S[19] + 1000, S[20] + 1200});
                else
                    moments.insert(moments.end(), {S[12] + 800, S[12] + 1200});
                // The bits and pulses on their way may pass over the captions; where they stand, they may not.
                for (int m : moments) {
                    st.through(m - 1);
                    const auto before = test::positions(st.h.runtime());
                    st.h.frames(1);
                    test::expect_clean_layout(st.h, "tick " + std::to_string(m), &before);
                }
                // Each chapter as a jump leaves it, one frame on.
                st.h.click("all_back");
                for (int k = 2; k <= (mode == Web ? 21 : 13); ++k) {
                    st.h.click("leave_out");
                    st.h.frames(1);
                    if (k % 4 == 1) test::expect_clean_layout(st.h, "jump to chapter " + std::to_string(k));
                }
                st.h.click("as_to");
                test::expect_clean_layout(st.h, "header panel");
                st.h.click("withdraw");
                st.h.click("log");
                test::expect_clean_layout(st.h, "log");
            }
}
#endif
