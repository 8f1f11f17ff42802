#include "tests/support/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/ink.h"

namespace test {

using plat::Kind;
using plat::Node;
using plat::sdl::Box;
using plat::sdl::DrawnItem;
using Part = DrawnItem::Part;

// Reads the target around every text the painter copies onto it, and once more when the frame is done, so
// that only what stays in view counts: not where nothing was drawn before it (a panel drawn later covers
// that), nor where something drawn later changed it or its edges; a text mostly hidden so is not judged by
// the rest. A text drawn faded (alpha below 1) is on its way into or out of view,
// or the caption of a control that cannot be used now: neither is held to the ratio, and neither is read.
struct FrameReader::InkWatch {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;
    float screen_h = 0;
    std::vector<Uint32> under, over;
    std::unordered_map<Uint32, std::pair<int, size_t>> grounds;  // pixels by what lay there: how many, the strongest
    // A text as it left its area, what lay there before, and the pixels of its glyphs' cores.
    struct Text {
        const Node* node;
        int px;
        SDL_Rect area;
        std::vector<Uint32> under, over;
        std::vector<size_t> cores;
    };
    std::vector<Text> texts;
    std::vector<InkReading> inks;

    static SDL_Color colour(Uint32 v) {
        return {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), 255};
    }
    // The largest difference of one channel.
    static int apart(Uint32 a, Uint32 b) {
        int most = 0;
        for (int s = 0; s < 24; s += 8)
            most = std::max(most, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
        return most;
    }
    Uint32 at(int x, int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) + y * target->pitch)[x];
    }
    void read(const SDL_Rect& a, std::vector<Uint32>& into) const {
        into.resize(static_cast<size_t>(a.w) * static_cast<size_t>(a.h));
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) into[static_cast<size_t>(y * a.w + x)] = at(a.x + x, a.y + y);
    }
    void operator()(const plat::sdl::TextBlit& t, bool drawn) {
        if (t.alpha < 1 || t.area.w <= 0 || t.area.h <= 0 || !target) return;
        SDL_RenderFlush(renderer);
        if (!drawn) return read(t.area, under);
        read(t.area, over);
        // On the ground most of the text lies on, the pixel it changed most is the one its glyphs cover most:
        // their ink. The glyphs' cores anywhere are the pixels changed to that colour.
        grounds.clear();
        for (size_t i = 0; i < over.size(); ++i) {
            if (over[i] == under[i]) continue;
            auto& [count, strongest] = grounds.try_emplace(under[i], 0, i).first->second;
            ++count;
            if (apart(over[i], under[i]) > apart(over[strongest], under[strongest])) strongest = i;
        }
        if (grounds.empty()) return;  // nothing of it shows: blank, or under what was there
        auto most = std::max_element(grounds.begin(), grounds.end(),
                                     [](auto& a, auto& b) { return a.second.first < b.second.first; });
        Uint32 ink = over[most->second.second];
        Text& text = texts.emplace_back(Text{t.node, t.px, t.area, under, over, {}});
        for (size_t i = 0; i < over.size(); ++i)
            if (over[i] != under[i] && apart(over[i], ink) <= 2) text.cores.push_back(i);
    }
    // Whether a core pixel shows in the finished frame as the text left it: it and the pixels the text
    // changed around it are unchanged (a panel of the ink's own colour drawn over it changes its edges).
    bool shows(const Text& t, size_t i) const {
        int w = t.area.w, h = t.area.h, cx = static_cast<int>(i) % w, cy = static_cast<int>(i) / w;
        if (t.under[i] >> 24 == 0) return false;
        for (int y = std::max(0, cy - 1); y <= std::min(h - 1, cy + 1); ++y)
            for (int x = std::max(0, cx - 1); x <= std::min(w - 1, cx + 1); ++x) {
                size_t j = static_cast<size_t>(y * w + x);
                if (t.over[j] != t.under[j] && at(t.area.x + x, t.area.y + y) != t.over[j]) return false;
            }
        return true;
    }
    // The contrast of each text where its cores are still in view in the finished frame, by the middle one.
    void finish() {
        inks.clear();
        if (!target) return;
        std::vector<std::pair<double, size_t>> seen;
        for (auto& t : texts) {
            seen.clear();
            for (size_t i : t.cores)
                if (shows(t, i)) seen.emplace_back(plat::sdl::contrast(colour(t.over[i]), colour(t.under[i])), i);
            // A text mostly under a panel (one over the stage) is not read by the sliver that shows.
            if (seen.empty() || 2 * seen.size() < t.cores.size()) continue;
            auto mid = seen.begin() + static_cast<std::ptrdiff_t>(seen.size() / 2);
            std::nth_element(seen.begin(), mid, seen.end(), [](auto& a, auto& b) { return a.first < b.first; });
            Uint32 ground = t.under[mid->second];
            size_t alike = std::count_if(seen.begin(), seen.end(), [&](auto& s) { return apart(t.under[s.second], ground) <= 24; });
            inks.push_back({t.node, colour(t.over[mid->second]), colour(ground), mid->first,
                            plat::sdl::needed_contrast(t.px, screen_h), 3 * alike < 2 * seen.size()});
        }
        texts.clear();
    }
};

FrameReader::FrameReader(bool own_colours) : ink_(std::make_unique<InkWatch>()), own_colours_(own_colours) {}
FrameReader::~FrameReader() = default;

const std::vector<InkReading>& FrameReader::inks() const { return ink_->inks; }

std::vector<DrawnItem> FrameReader::read(const plat::Runtime& rt) {
    int w = std::max(1, rt.platform.screen.width), h = std::max(1, rt.platform.screen.height);
    if (!painter_ || w != w_ || h != h_ || log_ != &rt.platform.log) {
        painter_.reset();
        renderer_.reset();
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_.reset(target_ ? SDL_CreateSoftwareRenderer(target_.get()) : nullptr);
        if (renderer_) {
            painter_ = std::make_unique<plat::sdl::Painter>(renderer_.get(), plat::sdl::FontLibrary::shared(),
                                                            rt.platform.log);
            painter_->choose_inks(!own_colours_);
            painter_->watch_texts([watch = ink_.get()](const plat::sdl::TextBlit& t, bool drawn) { (*watch)(t, drawn); });
        }
        w_ = w, h_ = h, log_ = &rt.platform.log;
        ink_->renderer = renderer_.get(), ink_->target = target_.get(), ink_->screen_h = static_cast<float>(h);
    }
    std::vector<DrawnItem> items;
    if (!painter_) {
        ADD_FAILURE() << "software renderer: " << SDL_GetError();
        return items;
    }
    // Cleared to nothing, so that the ink rule knows a pixel not drawn yet: a panel drawn later covers it.
    SDL_FillRect(target_.get(), nullptr, 0);
    painter_->draw(rt, plat::sdl::UiState{}, &items);
    SDL_RenderFlush(renderer_.get());
    ink_->finish();
    return items;
}

std::vector<DrawnItem> drawn_frame(const plat::Runtime& rt) { return FrameReader().read(rt); }

std::vector<std::string> shown_lines(const plat::Runtime& rt, const std::string& label) {
    std::vector<std::string> out;
    for (auto& item : drawn_frame(rt))
        if (item.node->name == label && item.part == Part::Text)
            for (std::string line : item.visual) {
                for (const char* mark : {"\u2066", "\u2068", "\u2069"})
                    for (auto at = line.find(mark); at != std::string::npos; at = line.find(mark)) line.erase(at, 3);
                out.push_back(line);
            }
    return out;
}

namespace {

// Drawing rounds to whole pixels and blends an edge pixel: smaller differences are not faults.
constexpr float kSlack = 1.5f;

float right(const Box& b) { return b.x + b.w; }
float bottom(const Box& b) { return b.y + b.h; }

bool overlap(const Box& a, const Box& b) {
    float w = std::min(right(a), right(b)) - std::max(a.x, b.x);
    float h = std::min(bottom(a), bottom(b)) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

bool contains(const Box& outer, const Box& inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && right(inner) <= right(outer) + kSlack &&
           bottom(inner) <= bottom(outer) + kSlack;
}

Box intersection(const Box& a, const Box& b) {
    float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.f, std::min(right(a), right(b)) - x), std::max(0.f, std::min(bottom(a), bottom(b)) - y)};
}

float gap(const Box& a, const Box& b) {
    float dx = std::max({0.f, a.x - right(b), b.x - right(a)});
    float dy = std::max({0.f, a.y - bottom(b), b.y - bottom(a)});
    return std::hypot(dx, dy);
}

std::string sprite_of(const Node& n) {
    if (n.kind == Kind::Image) return static_cast<const plat::Image&>(n).sprite();
    if (n.kind == Kind::Panel) return static_cast<const plat::Panel&>(n).sprite;
    return {};
}

// Panels and balloons lie over the stage by design; their own objects are judged among themselves.
const Node* layer_of(const Node* n) {
    for (; n; n = n->parent)
        if (n->kind == Kind::Panel || sprite_of(*n).rfind("balloon", 0) == 0) return n;
    return nullptr;
}

// A line drawn corner to corner of its box, rising or falling from left to right: a text in its box is clear
// of it unless it meets the line itself.
bool slanted(const DrawnItem& d, bool& rising) {
    if (d.part != Part::Picture) return false;
    const std::string s = sprite_of(*d.node);
    rising = s == "link_rise";
    return rising || s == "link_fall";
}

// Whether the segment from (x0, y0) to (x1, y1) passes through the box (clipped as Liang and Barsky clip it).
bool meets_segment(const Box& b, float x0, float y0, float x1, float y1) {
    float lo = 0, hi = 1, dx = x1 - x0, dy = y1 - y0;
    auto clip = [&](float p, float q) {
        if (p == 0) return q >= 0;
        float r = q / p;
        if (p < 0) {
            if (r > hi) return false;
            lo = std::max(lo, r);
        } else {
            if (r < lo) return false;
            hi = std::min(hi, r);
        }
        return true;
    };
    return clip(-dx, x0 - b.x) && clip(dx, right(b) - x0) && clip(-dy, y0 - b.y) && clip(dy, bottom(b) - y0) && lo < hi;
}

bool scrolling(const DrawnItem& d) {
    return d.node->kind == Kind::Label && !static_cast<const plat::Label&>(*d.node).scroll_by.empty();
}

// What of the item the user sees: a cut text only inside its box.
Box seen(const DrawnItem& d) {
    if (d.part != Part::Text) return d.box;
    return d.clipped ? intersection(d.ink, d.box) : d.ink;
}

std::string px(float v) { return std::to_string(static_cast<int>(std::lround(v))) + " px"; }

std::string quoted(const DrawnItem& d) {
    std::string all;
    for (auto& l : d.lines) all += (all.empty() ? "" : " / ") + l;
    if (auto u = plat::sdl::to_utf32(all); u.size() > 60) all = plat::sdl::to_utf8(u.substr(0, 57)) + "...";
    return "\"" + all + "\"";
}

std::u32string u32(const std::string& s) { return plat::sdl::to_utf32(s); }

// Marks that may not open a line in Japanese and Chinese: long vowel, closing punctuation, small kana.
bool may_not_open_line(char32_t c) {
    static const std::u32string marks =
        U"ー。、，．・：；？！）」』】〕〉》ゝゞヽヾ々ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
    return marks.find(c) != std::u32string::npos;
}

// Devices a scene tells apart by their positions (the speaker of a message, a mark beside a server, a
// route that takes a point only once compare them exactly): each must stand at its own point.
const std::map<std::string, std::vector<std::string>>& compared_devices() {
    static const std::map<std::string, std::vector<std::string>> by_scene = {
        {"spacious", {"bpc[0]", "bpc[1]", "cpc[0]", "cpc[1]", "apc[0]", "apc[1]", "apc[2]", "apc[3]", "apc[4]",
                      "xser", "yser[0]", "yser[1]", "zser[0]", "zser[1]", "oser", "dn[0]", "dn[1]", "dn[2]",
                      "dn[3]", "dn[4]", "dn[5]", "dn[6]"}},
        {"vpn", {"bpc[0]", "bpc[1]", "apc[0]", "apc[1]", "apc[2]", "apc[3]", "kpc[0]", "kpc[1]", "kpc[2]", "kpc[3]",
                 "rous[0]", "rous[1]", "yser"}},
    };
    return by_scene;
}

std::string base_name(std::string full) {
    if (!full.empty() && (full.back() == 'T' || full.back() == 'O')) full.pop_back();
    return full;
}

void distinct_points(const plat::Runtime& rt, std::vector<Fault>& out) {
    auto it = compared_devices().find(base_name(rt.scene_name()));
    if (it == compared_devices().end() || !rt.root()) return;
    std::vector<const Node*> nodes;
    for (auto& name : it->second) {
        const Node* n = rt.root()->find(name);
        if (!n) out.push_back({"points", name + " is compared by position but missing from the layout"});
        else nodes.push_back(n);
    }
    // Within a pixel two devices read as one point on the screen as well.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (size_t j = i + 1; j < nodes.size(); ++j)
            if (std::abs(nodes[i]->pos.x - nodes[j]->pos.x) < 1 && std::abs(nodes[i]->pos.y - nodes[j]->pos.y) < 1)
                out.push_back({"points", nodes[i]->name + " and " + nodes[j]->name +
                                             " stand at the same point, which the scene tells apart by position"});
}

struct Checker {
    const std::vector<DrawnItem>& items;
    float sw, sh;
    std::string lang;
    const Positions* before;
    const Positions now;
    std::vector<Fault> out;

    plat::Vec3 moved(const Node* n) const {
        if (!before) return {};
        auto a = before->find(n), b = now.find(n);
        if (a == before->end() || b == now.end()) return {};
        return {b->second.x - a->second.x, b->second.y - a->second.y, 0};
    }
    // Two objects pass each other when either moved and not both by the same step.
    bool passing(const Node* a, const Node* b) const {
        plat::Vec3 da = moved(a), db = moved(b);
        bool still_a = da.x == 0 && da.y == 0, still_b = db.x == 0 && db.y == 0;
        return !(still_a && still_b) && (da.x != db.x || da.y != db.y);
    }

    void fault(const char* rule, const std::string& s) {
        if (std::none_of(out.begin(), out.end(), [&](const Fault& f) { return f.text == s; })) out.push_back({rule, s});
    }

    bool backdrop(const DrawnItem& d) const {
        // Areas and panels: a picture over a tenth of the screen is a ground that texts are set on.
        return d.part == Part::Picture && d.box.w * d.box.h > 0.1f * sw * sh;
    }

    void on_screen(const DrawnItem& d) {
        Box b = seen(d);
        if (b.w <= 0 || b.h <= 0) return;
        std::vector<std::string> sides;
        if (b.x < -kSlack) sides.push_back("left by " + px(-b.x));
        if (right(b) > sw + kSlack) sides.push_back("right by " + px(right(b) - sw));
        if (b.y < -kSlack) sides.push_back("top by " + px(-b.y));
        if (bottom(b) > sh + kSlack) sides.push_back("bottom by " + px(bottom(b) - sh));
        for (auto& s : sides) fault("screen", d.node->name + " runs off the screen at the " + s);
    }

    void fits(const DrawnItem& d) {
        if (scrolling(d)) return;
        if (d.clipped) {
            if (d.ink.w > d.box.w + kSlack)
                fault("fit", d.node->name + ": " + quoted(d) + " is cut: " + px(d.ink.w) + " wide in " + px(d.box.w));
            return;
        }
        std::string at = " at " + std::to_string(d.px) + " px";
        if (d.box.w > 0 && d.block.w > d.box.w + kSlack)
            fault("fit", d.node->name + ": " + quoted(d) + " is " + px(d.block.w) + " wide" + at + " in a box " +
                  px(d.box.w) + " wide");
        // Lines count by their glyphs, an em each: a face's generous line height is no fault on one line.
        if (d.box.h > 0 && d.ink.h > d.box.h + kSlack)
            fault("fit", d.node->name + ": " + quoted(d) + " takes " + std::to_string(d.lines.size()) + " lines, " +
                  px(d.ink.h) + at + ", in a box " + px(d.box.h) + " high");
    }

    void line_starts(const DrawnItem& d) {
        if (lang != "ja" && lang != "cn") return;
        for (size_t i = 1; i < d.lines.size(); ++i) {
            auto l = u32(d.lines[i]);
            if (!l.empty() && may_not_open_line(l[0]))
                fault("line-start", d.node->name + ": line " + std::to_string(i + 1) + " starts with \"" +
                      plat::sdl::to_utf8(l.substr(0, 1)) + "\": " + d.lines[i]);
        }
    }

    // In Arabic a numbered line shows its number at the right, and an address keeps its own order.
    void reading_order(const DrawnItem& d) {
        if (lang != "ar") return;
        static const std::regex numbered(R"(^\s*(\d+)[.)](?!\d))"), address(R"(\d+(\.\d+){3})");
        for (size_t i = 0; i < d.lines.size() && i < d.visual.size(); ++i) {
            const std::string& logical = d.lines[i];
            std::string shown = d.visual[i];
            while (!shown.empty() && shown.back() == ' ') shown.pop_back();
            std::smatch m;
            if (std::regex_search(logical, m, numbered)) {
                std::string n = m[1];
                // The number stands alone at the right end, its dot beside it, set apart from the speaker.
                bool at_right = std::regex_search(shown, std::regex("(^|\\s)\\.?" + n + "\\.?$"));
                if (!at_right)
                    fault("order", d.node->name + ": line " + std::to_string(i + 1) + " shows its number " + n +
                          " inside the line: " + shown);
            }
            for (std::sregex_iterator it(logical.begin(), logical.end(), address), end; it != end; ++it)
                if (shown.find(it->str()) == std::string::npos)
                    fault("order", d.node->name + ": line " + std::to_string(i + 1) + " shows the address " +
                                       it->str() + " out of order: " + shown);
        }
    }

    void overlaps() {
        for (size_t i = 0; i < items.size(); ++i) {
            const DrawnItem& t = items[i];
            if (t.part != Part::Text) continue;
            Box tb = seen(t);
            const Node* layer = layer_of(t.node);
            for (size_t j = 0; j < items.size(); ++j) {
                const DrawnItem& o = items[j];
                if (j == i || o.node == t.node || layer_of(o.node) != layer || backdrop(o)) continue;
                if (passing(t.node, o.node)) continue;
                if (o.part == Part::Text && j < i) continue;  // each pair of texts once
                Box ob = seen(o);
                if (!overlap(tb, ob)) continue;
                bool rising = false;
                if (slanted(o, rising)) {
                    // Screen y runs down: a rising line goes from the box's lower left to its upper right.
                    Box inner{tb.x + kSlack, tb.y + kSlack, tb.w - 2 * kSlack, tb.h - 2 * kSlack};
                    float y0 = rising ? bottom(ob) : ob.y, y1 = rising ? ob.y : bottom(ob);
                    if (inner.w > 0 && inner.h > 0 && meets_segment(inner, ob.x, y0, right(ob), y1))
                        fault("overlap", t.node->name + " " + quoted(t) + " runs over the line of " + o.node->name);
                } else if (o.part == Part::Text) {
                    fault("overlap", t.node->name + " " + quoted(t) + " overlaps " + o.node->name + " " + quoted(o));
                } else if (!contains(ob, tb)) {
                    // A text wholly on a picture is set on it (an area, a backing); one across its edge is not.
                    fault("overlap", t.node->name + " " + quoted(t) + " runs over the edge of " + o.node->name);
                }
            }
        }
    }

    // A toggle's caption belongs to the box it stands nearest, and in Arabic it reads after (left of) it.
    void captions() {
        for (auto& t : items) {
            if (t.part != Part::Text || t.node->kind != Kind::Toggle) continue;
            const DrawnItem* own = nullptr;
            for (auto& c : items)
                if (c.node == t.node && c.part == Part::Control) own = &c;
            if (!own) continue;
            float mine = gap(t.ink, own->box);
            for (auto& c : items) {
                if (c.part != Part::Control || c.node == t.node || layer_of(c.node) != layer_of(t.node)) continue;
                if (c.node->kind != Kind::Toggle && c.node->kind != Kind::Dropdown) continue;
                if (gap(t.ink, c.box) < mine)
                    fault("caption",
                          "the caption of " + t.node->name + " stands nearer " + c.node->name + " than its own box");
            }
            bool caption_left = t.ink.x + t.ink.w / 2 < own->box.x + own->box.w / 2;
            if (caption_left != (lang == "ar"))
                fault("caption", "the caption of " + t.node->name +
                                     (lang == "ar" ? " stands right of" : " stands left of") + " its box");
        }
    }

    // Neighbouring objects of one row (a caption and its value) read in the language's direction.
    void rows() {
        std::map<const Node*, std::vector<const DrawnItem*>> by_parent;
        for (auto& d : items)
            if (d.part == Part::Text && d.node->parent && d.node->kind != Kind::Toggle)
                by_parent[d.node->parent].push_back(&d);
        for (auto& [parent, list] : by_parent) {
            auto index = [p = parent](const Node* n) {
                for (size_t i = 0; i < p->children.size(); ++i)
                    if (p->children[i].get() == n) return i;
                return p->children.size();
            };
            std::stable_sort(list.begin(), list.end(),
                             [&](auto* a, auto* b) { return index(a->node) < index(b->node); });
            for (size_t k = 0; k + 1 < list.size(); ++k) {
                const DrawnItem &a = *list[k], &b = *list[k + 1];
                // Only objects laid out one after the other form a row; devices side by side do not.
                if (index(b.node) != index(a.node) + 1) continue;
                Box ab = seen(a), bb = seen(b);
                float cy = std::abs((ab.y + ab.h / 2) - (bb.y + bb.h / 2));
                if (cy > 0.3f * std::min(ab.h, bb.h)) continue;
                float g = std::max(ab.x, bb.x) - std::min(right(ab), right(bb));
                float em = static_cast<float>(std::max(a.px, b.px));
                if (g < 0 || g > 2 * em) continue;
                bool a_first_left = ab.x < bb.x;
                if (a_first_left == (lang == "ar"))
                    fault("row", a.node->name + " and " + b.node->name + " read " +
                          (lang == "ar" ? "left to right in a right-to-left language" : "right to left"));
            }
        }
    }

    // No text is drawn below the type floor: 12 px at a window 720 high, scaled with its height, and three
    // quarters of the size its object asks.
    void type_floor(const DrawnItem& d) {
        if (d.lines.empty()) return;
        int least = std::max(static_cast<int>(std::lround(12.f * sh / 720.f)), (d.asked_px * 3 + 3) / 4);
        if (d.px < least)
            fault("floor", d.node->name + ": " + quoted(d) + " is drawn at " + std::to_string(d.px) + " px, below " +
                               std::to_string(least) + " px (asked " + std::to_string(d.asked_px) + " px)");
    }

    // The texts of one row or key are drawn at one size: those a layout's "rows" names, and neighbours of one
    // parent that ask one size and stand level in a line.
    void one_size() {
        std::map<std::string, std::vector<const DrawnItem*>> declared;
        std::map<const Node*, std::vector<const DrawnItem*>> by_parent;
        for (auto& d : items) {
            if (d.part != Part::Text || d.lines.empty()) continue;
            if (!d.node->row.empty()) declared[d.node->row].push_back(&d);
            else if (d.node->parent) by_parent[d.node->parent].push_back(&d);
        }
        auto mixed = [&](const std::string& what, const std::vector<const DrawnItem*>& row) {
            auto [lo, hi] = std::minmax_element(row.begin(), row.end(), [](auto* a, auto* b) { return a->px < b->px; });
            if ((*lo)->px == (*hi)->px) return;
            fault("sizes", what + " is drawn in several sizes: " + (*lo)->node->name + " " + quoted(**lo) + " at " +
                               std::to_string((*lo)->px) + " px, " + (*hi)->node->name + " " + quoted(**hi) + " at " +
                               std::to_string((*hi)->px) + " px");
        };
        for (auto& [row, list] : declared) mixed("the row " + row, list);
        for (auto& [parent, list] : by_parent) {
            // Neighbours level with each other and near, asking one size, make a line of a row.
            std::vector<std::vector<const DrawnItem*>> lines;
            for (auto* d : list) {
                Box b = seen(*d);
                bool joined = false;
                for (auto& line : lines) {
                    const DrawnItem& o = *line.front();
                    Box ob = seen(o);
                    float cy = std::abs((b.y + b.h / 2) - (ob.y + ob.h / 2));
                    if (o.asked_px != d->asked_px || d->lines.size() != 1 || o.lines.size() != 1 ||
                        cy > 0.3f * std::min(b.h, ob.h))
                        continue;
                    // Boxes laid side by side are near however short their texts.
                    auto room = [](const DrawnItem& i) { return i.box.w > 0 ? i.box : seen(i); };
                    bool near = std::any_of(line.begin(), line.end(), [&](auto* m) {
                        return gap(room(*m), room(*d)) <= 2.f * static_cast<float>(std::max(m->asked_px, d->asked_px));
                    });
                    if (near) {
                        line.push_back(d);
                        joined = true;
                        break;
                    }
                }
                if (!joined) lines.push_back({d});
            }
            for (auto& line : lines)
                if (line.size() > 1) mixed("the row of " + parent->name, line);
        }
    }

    // A text cut to its box shows every line's first and last glyph whole, in either direction, and the first
    // and last line whole where its box is not scrolled past them.
    void glyphs_whole(const DrawnItem& d) {
        if (!d.clipped || d.glyphs.empty()) return;
        const Box& c = d.clip;
        bool from_top = d.block.y >= d.box.y - 0.5f, to_bottom = bottom(d.block) <= bottom(d.box) + 0.5f;
        for (size_t i = 0; i < d.glyphs.size(); ++i) {
            const Box& g = d.glyphs[i];
            if (g.w <= 0 || bottom(g) <= c.y || g.y >= bottom(c)) continue;  // a blank line, or scrolled out of view
            std::string line = d.node->name + ": line " + std::to_string(i + 1) + " of " + quoted(d);
            if (g.x < c.x) fault("cut", line + " loses " + px(c.x - g.x) + " of its glyphs at the left");
            if (right(g) > right(c)) fault("cut", line + " loses " + px(right(g) - right(c)) + " of its glyphs at the right");
            if (i == 0 && from_top && g.y < c.y) fault("cut", line + " loses " + px(c.y - g.y) + " of its glyphs at the top");
            if (i + 1 == d.glyphs.size() && to_bottom && bottom(g) > bottom(c))
                fault("cut", line + " loses " + px(bottom(g) - bottom(c)) + " of its glyphs at the bottom");
        }
    }

    void run() {
        for (auto& d : items) {
            on_screen(d);
            if (d.part != Part::Text) continue;
            fits(d);
            line_starts(d);
            reading_order(d);
            type_floor(d);
            glyphs_whole(d);
        }
        overlaps();
        captions();
        rows();
        one_size();
    }
};

bool is_balloon(const DrawnItem& d) {
    if (d.part != Part::Picture) return false;
    const std::string s = sprite_of(*d.node);
    return s.rfind("balloon", 0) == 0 && s.rfind("balloon_tail", 0) != 0;
}

bool is_device(const DrawnItem& d) {
    static const std::set<std::string> devices = {
        "pc", "phone", "router", "home_router", "wireless_router", "repeater", "hub", "server", "server_pc",
        "web_server", "mail_server", "dns_server", "dns_root", "dhcp", "proxy", "nas", "printer", "firewall",
        "base_station", "intruder", "user", "dest_server", "dest_web", "dest_smtp", "dest_ftp", "dest_imap",
        "dest_pop", "dest_ssh"};
    return d.part == Part::Picture && devices.count(sprite_of(*d.node)) > 0;
}

bool within(const Node* n, const std::string& ancestor) {
    for (; n; n = n->parent)
        if (n->name == ancestor) return true;
    return false;
}

// Which label captions which device, as a layout declares it: "captions": {"label": "device", ...}.
const std::map<std::string, std::string>& declared_captions(const plat::Runtime& rt) {
    static std::map<std::string, std::map<std::string, std::string>> by_file;
    static const std::map<std::string, std::string> none;
    if (!rt.layout()) return none;
    auto [it, fresh] = by_file.try_emplace(rt.layout()->file);
    if (fresh) {
        std::ifstream in(rt.layout()->file);
        auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_object() && doc.contains("captions"))
            for (auto& [label, device] : doc["captions"].items()) it->second[label] = device.get<std::string>();
    }
    return it->second;
}

// Where the stage stands: balloons on free ground, captions on their devices, nothing below the stage
// into the button row, and the Arabic heading at the right.
struct StageRules {
    Checker& c;
    const std::map<std::string, std::string>& captions;

    const DrawnItem* drawn(const std::string& name, Part part) const {
        for (auto& d : c.items)
            if (d.part == part && d.node->name == name) return &d;
        return nullptr;
    }

    // A balloon covers at most a third of a device picture or of a stage label; its own texts aside, and
    // what moves past it on its way.
    void balloons_on_free_ground() {
        for (auto& b : c.items) {
            if (!is_balloon(b) || layer_of(b.node->parent)) continue;
            for (auto& d : c.items) {
                bool label = d.part == Part::Text && d.node->kind == Kind::Label;
                if ((!label && !is_device(d)) || layer_of(d.node) || c.passing(b.node, d.node)) continue;
                Box o = seen(d), under = intersection(b.box, o);
                float area = o.w * o.h;
                if (area <= 0 || under.w * under.h <= area / 3) continue;
                int part = static_cast<int>(std::lround(100 * under.w * under.h / area));
                c.fault("balloon", "the balloon " + b.node->name + " covers " + std::to_string(part) + " % of " +
                                       d.node->name + (label ? " " + quoted(d) : ""));
            }
        }
    }

    // A caption stands centred under or over its device, or level beside it, no further from its picture
    // than half the device's width; two captions keep at least a quarter em between them.
    void captions_on_devices() {
        std::vector<const DrawnItem*> shown;
        for (auto& [label, device] : captions) {
            const DrawnItem *t = drawn(label, Part::Text), *p = drawn(device, Part::Picture);
            if (!t || !p || t->lines.empty()) continue;
            shown.push_back(t);
            if (c.passing(t->node, p->node)) continue;
            Box i = seen(*t), b = p->box;
            float half = b.w / 2, away = gap(i, b);
            float dx = std::abs(i.x + i.w / 2 - (b.x + b.w / 2)), dy = std::abs(i.y + i.h / 2 - (b.y + b.h / 2));
            bool column = i.x < right(b) && b.x < right(i), row = i.y < bottom(b) && b.y < bottom(i);
            bool centred = column ? dx <= half + kSlack : row && dy <= b.h / 2 + kSlack;
            if (!centred || away > half + kSlack)
                c.fault("captioned", label + " " + quoted(*t) + " stands off " + device + ": its centre " +
                                         px(std::hypot(std::max(0.f, dx - half), std::max(0.f, dy - b.h / 2))) +
                                         " beside and " + px(away) + " away from the picture, " + px(b.w) + " wide");
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const DrawnItem &a = *shown[i], &b = *shown[j];
                Box ia = seen(a), ib = seen(b);
                float em = static_cast<float>(std::max(a.px, b.px));
                if (overlap(ia, ib) || gap(ia, ib) >= em / 4 || c.passing(a.node, b.node)) continue;
                c.fault("labels", a.node->name + " " + quoted(a) + " touches " + b.node->name + " " + quoted(b) +
                                      ": " + px(gap(ia, ib)) + " apart");
            }
    }

    // The button row of a lesson: its icons at the foot of the screen. Nothing of the stage reaches down into
    // it: only the row's own controls, the captions level with its lists ("Speed") and its frame-rate readout
    // stand there.
    void nothing_below_the_stage() {
        float row_top = c.sh;
        int icons = 0;
        for (auto& d : c.items) {
            if (d.part != Part::Control || d.node->kind != Kind::Button || layer_of(d.node)) continue;
            const std::string& s = static_cast<const plat::Button&>(*d.node).sprite;
            if ((s.rfind("icon_", 0) != 0 && s.rfind("halt_", 0) != 0) || d.box.y + d.box.h / 2 < 0.75f * c.sh)
                continue;
            ++icons;
            row_top = std::min(row_top, d.box.y);
        }
        if (icons < 3) return;
        auto in_row = [&](const Box& b) { return b.y + b.h / 2 > row_top; };
        std::vector<Box> lists;
        for (auto& d : c.items)
            if (d.part == Part::Control && d.node->kind == Kind::Dropdown && !layer_of(d.node) && in_row(d.box))
                lists.push_back(d.box);
        for (auto& d : c.items) {
            if (layer_of(d.node) || d.node->name == "fps") continue;
            Box b = seen(d);
            if (b.w <= 0 || b.h <= 0 || bottom(b) <= row_top + kSlack) continue;
            if (d.node->kind != Kind::Label && d.node->kind != Kind::Image && in_row(b)) continue;
            if (d.node->kind == Kind::Label && std::any_of(lists.begin(), lists.end(), [&](const Box& l) {
                    return std::abs(b.y + b.h / 2 - (l.y + l.h / 2)) < l.h / 2;
                }))
                continue;
            c.fault("below", d.node->name + (d.part == Part::Text ? " " + quoted(d) : "") + " reaches " +
                                 px(bottom(b) - row_top) + " below the stage, into the button row");
        }
    }

    // In Arabic a lesson's title and tick counter stand in the right third of the screen, where its reading
    // starts.
    void arabic_heading() {
        if (c.lang != "ar") return;
        for (const char* name : {"subject", "tj"}) {
            const DrawnItem* d = drawn(name, Part::Text);
            if (!d || !within(d->node, "heading") || d->lines.empty()) continue;
            Box b = seen(*d);
            if (b.x < 2 * c.sw / 3 - kSlack)
                c.fault("heading", std::string(name) + " " + quoted(*d) + " starts at " + px(b.x) +
                                       ", left of the right third of the screen (" + px(2 * c.sw / 3) + ")");
        }
    }

    // A shown balloon's tail points at a device: the line from its tip, the way the tail points, meets a
    // device picture within three tail lengths.
    void tails_point_at_devices() {
        struct Tip {
            const char* sprite;
            float x, y, dx, dy;  // the tip in the picture, 0..1 from its top left, and the way it points
        };
        static const Tip tips[] = {{"balloon_tail_down", 0.5f, 0.97f, 0, 1},
                                   {"balloon_tail_down_left", 0.05f, 0.95f, -0.47f, 0.88f},
                                   {"balloon_tail_down_right", 0.95f, 0.95f, 0.47f, 0.88f},
                                   {"balloon_tail_up", 0.5f, 0.03f, 0, -1},
                                   {"balloon_tail_left", 0.03f, 0.5f, -1, 0},
                                   {"balloon_tail_right", 0.97f, 0.5f, 1, 0}};
        for (auto& t : c.items) {
            if (t.part != Part::Picture || !t.node->parent || layer_of(t.node->parent->parent)) continue;
            const std::string sprite = sprite_of(*t.node);
            const Tip* tip = nullptr;
            for (auto& k : tips)
                if (sprite == k.sprite) tip = &k;
            if (!tip) continue;
            float x0 = t.box.x + tip->x * t.box.w, y0 = t.box.y + tip->y * t.box.h;
            float reach = 3 * std::max(t.box.w, t.box.h);
            bool meets = false;
            for (auto& d : c.items)
                if (is_device(d) && !layer_of(d.node) &&
                    meets_segment(d.box, x0, y0, x0 + tip->dx * reach, y0 + tip->dy * reach))
                    meets = true;
            const char* way = tip->dy > 0.5f ? "down" : tip->dy < -0.5f ? "up" : tip->dx < 0 ? "left" : "right";
            if (!meets)
                c.fault("tail", "the tail " + t.node->name + " of " + t.node->parent->name +
                                    " points at no device: from (" + px(x0) + ", " + px(y0) + ") " + way);
        }
    }

    void run() {
        tails_point_at_devices();
        balloons_on_free_ground();
        captions_on_devices();
        nothing_below_the_stage();
        arabic_heading();
    }
};

}  // namespace

Positions positions(const plat::Runtime& rt) {
    Positions out;
    if (rt.root()) rt.root()->walk([&](const Node& n) { out[&n] = n.pos; });
    return out;
}

std::vector<Fault> tagged_faults(const std::vector<DrawnItem>& items, const plat::Runtime& rt,
                                 const Positions* before) {
    Checker c{items, static_cast<float>(rt.platform.screen.width), static_cast<float>(rt.platform.screen.height),
              rt.platform.text_language, before, before ? positions(rt) : Positions{}, {}};
    c.run();
    StageRules{c, declared_captions(rt)}.run();
    distinct_points(rt, c.out);
    return c.out;
}

bool stage_rule(const std::string& rule) {
    static const std::set<std::string> rules = {"balloon", "captioned", "labels", "below", "heading", "tail"};
    return rules.count(rule) > 0;
}

bool type_rule(const std::string& rule) { return rule == "floor" || rule == "sizes" || rule == "cut"; }

std::vector<std::string> layout_faults(const std::vector<DrawnItem>& items, const plat::Runtime& rt,
                                       const Positions* before) {
    std::vector<std::string> out;
    for (auto& f : tagged_faults(items, rt, before))
        if (!stage_rule(f.rule) && !type_rule(f.rule)) out.push_back(f.text);
    return out;
}

std::vector<std::string> layout_faults(const plat::Runtime& rt, const Positions* before) {
    FrameReader reader;
    auto items = reader.read(rt);
    auto out = layout_faults(items, rt, before);
    for (auto& f : ink_faults(reader, items, before)) out.push_back(f.text);
    return out;
}

std::vector<Fault> ink_faults(const FrameReader& reader, const std::vector<DrawnItem>& items, const Positions* before) {
    std::vector<Fault> out;
    auto hex = [](SDL_Color c) {
        char s[8];
        std::snprintf(s, sizeof s, "#%02X%02X%02X", c.r, c.g, c.b);
        return std::string(s);
    };
    auto ratio = [](double r) {
        std::ostringstream s;
        s.precision(2);
        s << std::fixed << r << ":1";
        return s.str();
    };
    auto moved = [&](const Node* n) {
        if (!before || !n) return false;
        auto it = before->find(n);
        return it != before->end() && (it->second.x != n->pos.x || it->second.y != n->pos.y);
    };
    for (auto& k : reader.inks()) {
        if (k.ratio >= k.needed || (k.mixed && moved(k.node))) continue;
        std::string who = k.node ? k.node->name : "the web view's address";
        for (auto& d : items)
            if (d.node == k.node && d.part == Part::Text) {
                who += " " + quoted(d);
                break;
            }
        std::string text = who + " is drawn in " + hex(k.ink) + " on " + hex(k.ground) + ", " + ratio(k.ratio) +
                           " where its size needs " + ratio(k.needed);
        if (std::none_of(out.begin(), out.end(), [&](const Fault& f) { return f.text == text; }))
            out.push_back({"ink", text});
    }
    return out;
}

bool english_stand_in(const std::string& locale, const std::string& fault) {
    if (locale.rfind("ja", 0) == 0) return fault.find("note") != std::string::npos;
    if (locale.rfind("ar", 0) == 0) return fault.find("shows its number") != std::string::npos;
    return false;
}

void expect_clean_but_stand_ins(Harness& h, const std::string& locale, const std::string& moment) {
    SCOPED_TRACE(moment);
    for (auto& f : layout_faults(h.runtime()))
        if (!english_stand_in(locale, f)) ADD_FAILURE() << f;
}

std::vector<std::string> shrunk_for_height(const plat::Runtime& rt,
                                           const std::function<bool(const plat::Node&)>& chosen) {
    std::vector<std::string> out;
    for (auto& d : drawn_frame(rt)) {
        if (d.part != Part::Text || d.px == d.asked_px || !chosen(*d.node)) continue;
        const float wide_as_asked = d.ink.w * static_cast<float>(d.asked_px) / static_cast<float>(std::max(1, d.px));
        if (wide_as_asked > 0.95f * d.box.w) continue;
        // A text that wraps at the asked size (a long translation) is too wide as well, whatever its lines.
        if (auto* l = dynamic_cast<const plat::Label*>(d.node)) {
            plat::sdl::TextStyle unbroken;
            unbroken.lang = rt.platform.text_language;
            unbroken.bold = l->bold;
            unbroken.px = d.asked_px;
            if (plat::sdl::layout_text(plat::sdl::FontLibrary::shared(), l->text(), unbroken).width > 0.95f * d.box.w)
                continue;
        }
        std::ostringstream s;
        s << d.node->name << " \"" << (d.lines.empty() ? "" : d.lines[0]) << "\" is set at " << d.px << " px, not "
          << d.asked_px << ", in a box " << std::lround(d.box.h) << " px high";
        out.push_back(s.str());
    }
    return out;
}

void expect_clean_layout_after(Harness& h, int frames, const std::string& moment) {
    if (frames > 1) h.frames(frames - 1);
    Positions before = positions(h.runtime());
    // A scene change in the last frame leaves nothing to compare: the whole frame is judged still.
    const plat::Node* root = h.runtime().root();
    h.frames(1);
    expect_clean_layout(h, moment, root == h.runtime().root() ? &before : nullptr);
}

void expect_clean_layout(Harness& h, const std::string& moment, const Positions* before) {
    auto faults = layout_faults(h.runtime(), before);
    if (faults.empty()) return;
    std::ostringstream s;
    s << h.scene() << " at " << h.platform().screen.width << "x" << h.platform().screen.height << " in "
      << h.platform().text_language << (moment.empty() ? "" : ", " + moment) << ":";
    for (auto& f : faults) s << "\n  " << f;
    ADD_FAILURE() << s.str();
}

}  // namespace test
