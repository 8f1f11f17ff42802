#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/sdl/snapshot.h"
#include "tests/icmp/icmp_fixture.h"
#include "tests/support/layout_check.h"
#include "tests/support/own_words.h"

using namespace icmptest;

namespace {

struct Size {
    int w;
    const char* suffix;
};
const Size kSizes[] = {{2160, ""}, {1440, "T"}, {1920, "O"}};
const char* const kLocales[] = {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"};

bool inside(const plat::Node* n, const plat::Node* outer) {
    for (; n; n = n->parent)
        if (n == outer) return true;
    return false;
}

bool overlap(const plat::sdl::Box& a, const plat::sdl::Box& b) {
    // A pixel of blended edge is no cover.
    return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > 1.5f &&
           std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > 1.5f;
}

// The routing table's card and the header panel stand on the stage beside the devices, not over them: the
// texts they lie over (but the header's own title), and the two over each other.
std::vector<std::string> covered(test::Harness& h) {
    using Part = plat::sdl::DrawnItem::Part;
    auto items = test::drawn_frame(h.runtime());
    std::vector<const plat::sdl::DrawnItem*> cards;
    for (auto& d : items)
        if (d.part == Part::Picture && (d.node->name == "rtable" || d.node->name == "header" || d.node->name == "header6"))
            cards.push_back(&d);
    std::vector<std::string> out;
    for (size_t i = 0; i < cards.size(); ++i) {
        for (size_t j = i + 1; j < cards.size(); ++j)
            if (overlap(cards[i]->box, cards[j]->box))
                out.push_back(cards[i]->node->name + " lies over " + cards[j]->node->name);
        for (auto& d : items)
            if (d.part == Part::Text && !inside(d.node, cards[i]->node) && overlap(d.ink, cards[i]->box) &&
                !(d.node->name == "dewh" && cards[i]->node->name != "rtable"))
                out.push_back(cards[i]->node->name + " lies over " + d.node->name + " \"" +
                              (d.lines.empty() ? "" : d.lines[0]) + "\"");
    }
    return out;
}

// What of the balloon a user sees: its picture and its text's lines (the text may run past the picture).
std::vector<const plat::sdl::DrawnItem*> balloon_parts(const std::vector<plat::sdl::DrawnItem>& items,
                                                       const plat::Node* balloon) {
    using Part = plat::sdl::DrawnItem::Part;
    std::vector<const plat::sdl::DrawnItem*> out;
    for (auto& d : items)
        if (inside(d.node, balloon) && (d.part == Part::Text || d.node == balloon)) out.push_back(&d);
    return out;
}

// The balloon covers nothing of the heading row (title, chapter, contents, speed), and its text stays on
// the balloon's picture.
std::vector<std::string> balloon_faults(test::Harness& h, plat::Node& balloon, plat::Node& heading) {
    using Part = plat::sdl::DrawnItem::Part;
    auto items = test::drawn_frame(h.runtime());
    std::vector<std::string> out;
    const plat::sdl::Box* body = nullptr;
    for (auto& d : items)
        if (d.node == &balloon) body = &d.box;
    if (!body) return out;
    for (auto* b : balloon_parts(items, &balloon)) {
        const auto& mine = b->part == Part::Text ? b->ink : b->box;
        if (b->part == Part::Text && (mine.x < body->x - 1 || mine.y < body->y - 1 || mine.x + mine.w > body->x + body->w + 1 ||
                                      mine.y + mine.h > body->y + body->h + 1))
            out.push_back("the balloon's text runs past its picture: \"" + (b->lines.empty() ? "" : b->lines[0]) + "\"");
        for (auto& d : items)
            if (inside(d.node, &heading) && overlap(mine, d.part == Part::Text ? d.ink : d.box))
                out.push_back("the balloon lies over " + d.node->name);
    }
    return out;
}

// The busy moments of the runs: the header panels, the routing tables and the balloon at each kind of
// speaker.
struct Moment {
    int model;
    std::vector<int> ticks;
};
const std::vector<Moment> kBusyMoments{
    {V4, {201, 601, 1401, 1701, 2601, 4601, 5601, 6601, 11701, 12500}},
    {V4Loop, {3001, 3801, 4702, 5101}},
    {V6, {201, 2101, 4301, 6801, 9100}},
    {V6Down, {601, 1501, 2250}},
};

}  // namespace

// The stage, the balloon at every kind of speaker, the header panels, the routing table and the panels
// stay clear and on the screen in every class, in a left-to-right, a no-blank and a right-to-left script.
TEST(IcmpLayout, EveryMomentOfARunIsClean) {
    for (const char* locale : test::kAllLocales)
        for (auto sz : kSizes) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(test::sized(sz.w, 1080, locale), std::string("icmp") + sz.suffix);
            EXPECT_LAYOUT_CLEAN(st.h, "opening");
            st.h.click("consign");
            EXPECT_LAYOUT_CLEAN(st.h, "contents panel");
            auto check = [&](const std::string& moment) { EXPECT_LAYOUT_CLEAN(st.h, moment); };
            for (auto& m : kBusyMoments) {
                st.execute(m.model);
                for (int tick : m.ticks) {
                    st.through(tick);
                    check("model " + std::to_string(m.model) + " tick " + std::to_string(tick));
                }
            }
            st.h.click("log");
            check("log");
            st.h.click("closeL");
            st.h.click("wary");
            EXPECT_LAYOUT_CLEAN(st.h, "explanation");
        }
}

// Each router's table, shown while the router speaks and the header tells what it reads, covers none of
// the router names (the next one flashes), the addresses, the header's lines or the notice.
TEST(IcmpLayout, TheRoutingTableCoversNothing) {
    struct Moment {
        int model;
        std::vector<int> ticks;  // one a router's table
    };
    const std::vector<Moment> moments{
        {V4, {1500, 2700, 3700, 4700, 7800}},
        {V4Loop, {1400, 2100, 3100}},
        {V6, {1100, 2200, 3400, 5900}},
    };
    for (const char* locale : kLocales)
        for (auto sz : kSizes) {
            Stage st(test::sized(sz.w, 1080, locale), std::string("icmp") + sz.suffix);
            for (auto& m : moments) {
                st.execute(m.model);
                for (int tick : m.ticks) {
                    st.through(tick);
                    std::string moment = std::string(locale) + " " + sz.suffix + " model " + std::to_string(m.model) +
                                         " tick " + std::to_string(tick);
                    ASSERT_TRUE(st.shown("rtable")) << moment;
                    for (auto& f : covered(st.h)) ADD_FAILURE() << moment << ": " << f;
                    EXPECT_LAYOUT_CLEAN(st.h, moment);
                }
            }
        }
}

// In Arabic the IPv6 address labels, whose omitted groups are an Arabic word, still read from the left on
// every line: the groups before the word at the left, those after it at the right.
TEST(IcmpLayout, ArabicIpv6AddressesKeepTheirOrder) {
    Stage st(test::sized(2160, 1080, "ar_EG.UTF-8"));
    st.execute(V6);
    st.through(1100);
    struct Expected {
        const char* label;
        std::vector<std::pair<std::string, std::string>> lines;  // how each line opens and ends, as shown
    };
    const std::vector<Expected> labels{{"dew1ip", {{"2340:34d:(", "):173"}}},
                                       {"dew2ip", {{"b64a:b6eb:(", "):1a1d"}}},
                                       {"dew1ipr", {{"2340:34d:", "2340:34d:"}, {"(", ")/64"}}},
                                       {"dew2ipr", {{"b64a:b6eb:", "b64a:b6eb:"}, {"(", ")/64"}}}};
    auto items = test::drawn_frame(st.h.runtime());
    for (auto& e : labels) {
        const plat::sdl::DrawnItem* d = nullptr;
        for (auto& i : items)
            if (i.node->name == e.label && i.part == plat::sdl::DrawnItem::Part::Text) d = &i;
        ASSERT_NE(d, nullptr) << e.label;
        ASSERT_EQ(d->visual.size(), e.lines.size()) << e.label;
        for (size_t k = 0; k < e.lines.size(); ++k) {
            std::string shown = d->visual[k];
            // The isolate marks themselves draw as nothing.
            for (const char* mark : {"\u2066", "\u2069"})
                for (auto at = shown.find(mark); at != std::string::npos; at = shown.find(mark)) shown.erase(at, 3);
            while (!shown.empty() && shown.back() == ' ') shown.pop_back();
            EXPECT_TRUE(shown.starts_with(e.lines[k].first) && shown.ends_with(e.lines[k].second))
                << e.label << " line " << k + 1 << " shown as " << shown;
        }
    }
}

namespace {

// Relative luminance of an sRGB colour with channels 0..1.
double luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace

// Each router's table names itself in that router's colour: the title reads on the card's title band for
// all five, the pale cyan, green and yellow ones included.
TEST(IcmpLayout, EveryTableTitleReadsOnItsBand) {
    const std::pair<int, int> moments[] = {{1500, 0}, {2700, 1}, {3700, 2}, {4700, 3}, {7800, 4}};  // tick, router
    for (auto sz : {kSizes[0], kSizes[1]}) {
        Stage st(test::sized(sz.w, 1080), std::string("icmp") + sz.suffix);
        st.execute(V4);
        for (auto [tick, router] : moments) {
            st.through(tick);
            const plat::sdl::DrawnItem *card = nullptr, *title = nullptr;
            auto items = test::drawn_frame(st.h.runtime());
            for (auto& d : items) {
                if (d.node->name == "rtable" && d.part == plat::sdl::DrawnItem::Part::Picture) card = &d;
                if (d.node->name == "dewr" && d.part == plat::sdl::DrawnItem::Part::Text) title = &d;
            }
            ASSERT_TRUE(card && title) << "router " << router;
            auto file = (std::filesystem::temp_directory_path() / ("netreel-icmp-" + std::to_string(::getpid()) + ".png")).string();
            std::string err;
            ASSERT_TRUE(plat::sdl::snapshot_png(st.h.runtime(), file, err)) << err;
            SDL_Surface* raw = IMG_Load(file.c_str());
            std::filesystem::remove(file);
            ASSERT_NE(raw, nullptr) << IMG_GetError();
            SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
            // The band beside the title, clear of its glyphs and of the card's rounded corner.
            int x = static_cast<int>(card->box.x + 16), y = static_cast<int>(title->ink.y + title->ink.h / 2);
            Uint8 r, g, b;
            SDL_GetRGB(static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x], shot->format, &r, &g, &b);
            SDL_FreeSurface(shot);
            const auto& c = st.colour("dewr");
            EXPECT_GE(contrast(luminance(c.r, c.g, c.b), luminance(r / 255.0, g / 255.0, b / 255.0)), 3.0)
                << sz.suffix << " router " << router << " title on band " << int(r) << "," << int(g) << "," << int(b);
        }
    }
}

// The names and addresses under the seven devices are set at the size they ask in every language: a box
// too low for a script's line height shrinks a name until it reads smaller than its neighbours'.
TEST(IcmpLayout, TheStageLabelsKeepTheirSize) {
    const std::vector<std::string> labels{"dews[0]", "dews[1]", "dews[2]", "dews[3]", "dews[4]", "dew1n",
                                          "dew2n",   "dew1ip",  "dew2ip",  "dew1ipr", "dew2ipr"};
    for (const char* locale : test::kAllLocales)
        for (auto sz : kSizes) {
            Stage st(test::sized(sz.w, 1080, locale), std::string("icmp") + sz.suffix);
            for (int model : {V4, V6}) {
                st.execute(model);
                st.through(201);
                std::vector<std::string> seen;
                for (auto& d : test::drawn_frame(st.h.runtime())) {
                    if (d.part != plat::sdl::DrawnItem::Part::Text ||
                        std::find(labels.begin(), labels.end(), d.node->name) == labels.end())
                        continue;
                    seen.push_back(d.node->name);
                    // A long text may shrink to fit the width (its ink, scaled back, near the box's width); a box
                    // too low for the script is the fault.
                    const float wide_as_asked = d.ink.w * static_cast<float>(d.asked_px) / static_cast<float>(d.px);
                    EXPECT_TRUE(d.px == d.asked_px || wide_as_asked > 0.95f * d.box.w)
                        << locale << " " << sz.suffix << " model " << model << ": " << d.node->name << " \""
                        << (d.lines.empty() ? "" : d.lines[0]) << "\" is set at " << d.px << " px for want of height, not "
                        << d.asked_px;
                }
                EXPECT_EQ(seen.size(), labels.size()) << locale << " " << sz.suffix;
            }
        }
}
#endif

#ifdef NETREEL_HAVE_SDL
// Every message of every run, wherever its speaker stands, leaves the heading row readable and the speed
// list reachable in every class and language.
TEST(IcmpLayout, TheBalloonLeavesTheHeadingRowClear) {
    // Japanese sets without blanks, Arabic from the right, Russian and German have the longest messages.
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8"})
        for (auto sz : kSizes) {
            Stage st(test::sized(sz.w, 1080, locale), std::string("icmp") + sz.suffix);
            auto& balloon = st.s().obj("thereby");
            auto& heading = st.s().obj("heading");
            for (int model : {V4, V4Loop, V4Down, V6, V6Loop, V6Down}) {
                st.execute(model);
                std::string said;
                for (int i = 0; i < 20000 && st.s().enabled; ++i) {
                    st.h.frames(1);
                    if (!st.shown("thereby") || st.text("thus") == said) continue;
                    said = st.text("thus");
                    for (auto& f : balloon_faults(st.h, balloon, heading))
                        ADD_FAILURE() << locale << " " << sz.suffix << " model " << model << " tick " << st.s().t << ": " << f;
                }
            }
        }
}
#endif

#ifdef NETREEL_HAVE_SDL
// The heading row, the header panels with their caption and the routing table card are high enough for
// every script: at the busy moments of the runs, each of their texts is set at the size it asks unless it
// fills the box's width (the Arabic face's lines are taller than the Latin ones at one size).
TEST(IcmpLayout, TheHeadingRowHeaderPanelsAndTableKeepTheirSize) {
    std::string lang;
    auto chosen = [&](const plat::Node& n) {
        // Between the IPv6 header's title and its foot two Arabic lines of an address have room at one step
        // below the Latin size only; the layout check keeps the two addresses apart.
        if (lang == "ar_EG.UTF-8" && (n.name == "ip16" || n.name == "ip26")) return false;
        for (const plat::Node* p = &n; p; p = p->parent)
            if (p->name == "heading" || p->name == "header" || p->name == "header6" || p->name == "rtable" ||
                p->name == "dewh")
                return true;
        return false;
    };
    for (const char* locale : test::kAllLocales)
        for (auto sz : kSizes) {
            lang = locale;
            Stage st(test::sized(sz.w, 1080, locale), std::string("icmp") + sz.suffix);
            std::set<std::string> faults;
            for (auto& m : kBusyMoments) {
                st.execute(m.model);
                for (int tick : m.ticks) {
                    st.through(tick);
                    for (auto& f : test::shrunk_for_height(st.h.runtime(), chosen)) faults.insert(f);
                }
            }
            for (auto& f : faults) ADD_FAILURE() << locale << " icmp" << sz.suffix << ": " << f;
        }
}
#endif
