#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/dns/dns_fixture.h"
#include "tests/support/layout_check.h"

using namespace dnstest;

namespace {

struct Size {
    int w;
    const char* suffix;
};
const Size kSizes[] = {{2160, ""}, {1440, "T"}, {1920, "O"}};

bool within(const plat::Node* n, const plat::Node* outer) {
    for (; n; n = n->parent)
        if (n == outer) return true;
    return false;
}

// Which of the given objects (or their parts) the balloon's picture lies over.
std::vector<std::string> under_balloon(Stage& st, const std::vector<const char*>& names) {
    using Part = plat::sdl::DrawnItem::Part;
    auto items = test::drawn_frame(st.h.runtime());
    std::vector<const plat::Node*> covered;
    for (const char* n : names) covered.push_back(&st.s().obj(n));
    std::vector<std::string> out;
    for (auto& b : items) {
        if (b.node->name != "thereby" || b.part != Part::Picture) continue;
        for (auto& d : items) {
            if (std::none_of(covered.begin(), covered.end(), [&](const plat::Node* c) { return within(d.node, c); }))
                continue;
            const auto& o = d.part == Part::Text ? d.ink : d.box;
            // A pixel of blended edge is no cover.
            if (std::min(b.box.x + b.box.w, o.x + o.w) - std::max(b.box.x, o.x) > 1.5f &&
                std::min(b.box.y + b.box.h, o.y + o.h) - std::max(b.box.y, o.y) > 1.5f)
                out.push_back("the balloon lies over " + d.node->name);
        }
    }
    return out;
}

}  // namespace

// The heading row reads in the script's direction: in Arabic the title stands at the right, each caption
// right of its value and the tick counter first, the speed at the left.
TEST(DnsLayout, HeadingRowReadsInTheScriptsDirection) {
    for (const char* locale : {"en_US.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : kSizes) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(screen(sz.w, 1080, locale), std::string("dns") + sz.suffix);
            st.execute();
            const bool rtl = std::string(locale).rfind("ar", 0) == 0;
            auto x = [&](const char* n) { return st.s().obj(n).pos.x; };
            // Each pair in reading order: the first is read before the second.
            const std::pair<const char*, const char*> reads_before[] = {
                {"subject", "velocity"}, {"prompt", "velocity"}, {"tj", "sc"},          {"sc", "aspect"},
                {"aspect", "vaccine0"},  {"vaccine0", "vaccine1"}, {"vaccine1", "pharmacy0"},
                {"pharmacy0", "pharmacy1"}};
            for (auto [a, b] : reads_before)
                EXPECT_TRUE(rtl ? x(a) > x(b) : x(a) < x(b)) << a << " before " << b;
        }
}

// The URI panel's choices stand in the order they join into the URI, also in Arabic, since a URI reads
// from the left; only Execute and Close swap sides there.
TEST(DnsLayout, UriPanelKeepsTheUriOrder) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : kSizes) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(screen(sz.w, 1080, locale), std::string("dns") + sz.suffix);
            st.h.click("consign");
            EXPECT_LAYOUT_CLEAN(st.h, "URI panel");
            auto x = [&](const char* n) { return st.s().obj(n).pos.x; };
            EXPECT_LT(x("outfit[0]"), x("uri"));
            EXPECT_LT(x("outfit[1]"), x("outfit[2]"));
            EXPECT_LT(x("outfit[2]"), x("outfit[3]"));
            const bool rtl = std::string(locale).rfind("ar", 0) == 0;
            EXPECT_EQ(x("carry_out") > x("retract"), rtl);
        }
}

// The Internet, the ISP and the destination LAN are three areas with a gap between them in every class.
TEST(DnsLayout, StageAreasStandApart) {
    for (auto sz : kSizes) {
        SCOPED_TRACE(sz.suffix);
        Stage st(screen(sz.w, 1080), std::string("dns") + sz.suffix);
        std::vector<plat::sdl::Box> areas;
        for (auto& d : test::drawn_frame(st.h.runtime()))
            for (const char* n : {"net_area", "isp_area", "dest_area"})
                if (d.node->name == n) areas.push_back(d.box);
        ASSERT_EQ(areas.size(), 3u);
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                auto& a = areas[i];
                auto& b = areas[j];
                bool apart = a.x + a.w < b.x || b.x + b.w < a.x || a.y + a.h < b.y || b.y + b.h < a.y;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
    }
}

// In Arabic the Latin pieces of a line show as they are written: the target label's piece of the URI,
// and later of the address, with its last dot in place, and a server's name in a balloon and in the log
// with both its apostrophes.
TEST(DnsLayout, ArabicLinesShowTheirLatinPiecesAsWritten) {
    for (auto sz : kSizes) {
        SCOPED_TRACE(sz.suffix);
        Stage st(screen(sz.w, 1080, "ar_EG.UTF-8"), std::string("dns") + sz.suffix);
        st.execute();
        auto shown = [&](const char* name) {
            std::string out;
            for (auto& d : test::drawn_frame(st.h.runtime()))
                if (d.node->name == name && d.part == plat::sdl::DrawnItem::Part::Text)
                    for (auto& l : d.visual) out += l + "\n";
            return out;
        };
        st.until(2);
        EXPECT_NE(shown("target0").find("https://www."), std::string::npos) << shown("target0");
        // The ISP asks the .jp server.
        st.until(1201);
        EXPECT_NE(shown("thus").find("ccTLD ' .jp '"), std::string::npos) << shown("thus");
        st.until(4801);
        const std::string a2 = st.h.field("ad2");
        const std::string half = a2.substr(0, a2.find('.', a2.find('.') + 1) + 1);
        EXPECT_NE(shown("target0").find(half), std::string::npos) << shown("target0");
        st.h.click("log");
        st.h.runtime().scroll("superb", 0);
        EXPECT_NE(shown("chronicle").find("ccTLD ' .jp '"), std::string::npos) << shown("chronicle");
    }
}

// Every speaker's balloon, the labels and the log panel stay clear and on screen in every class
// and script, at each message of a run that asks every kind of server; no balloon covers the heading
// row, and no tree server's balloon the destination LAN's addresses.
TEST(DnsLayout, EveryMomentOfARunIsClean) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : kSizes)
            for (int route = 0; route < 3; ++route) {
                SCOPED_TRACE(std::string(locale) + " " + sz.suffix + " route " + std::to_string(route));
                Stage st(screen(sz.w, 1080, locale), std::string("dns") + sz.suffix);
                if (route == 0) st.resolve(Https, NoGtld, Co, Jp, "shop");
                if (route == 1) st.resolve(Https, Com, NoSld, NoCountry, "shop");
                if (route == 2) st.resolve(Https, NoGtld, Or, Fr, "shop");
                const int I = route == 1 ? 1600 : 2400;
                // Each message just told, while its trip waits to leave: the balloon at its speaker.
                std::vector<int> moments{6, 401, 801, 1201, 1601};
                if (I == 2400) moments.insert(moments.end(), {2001, 2401});
                for (int k : {401, 601, 1001, 1401, 1801, 2201}) moments.push_back(I + k);
                for (int m : moments) {
                    st.until(m);
                    EXPECT_LAYOUT_CLEAN(st.h, "tick " + std::to_string(m));
                    const std::vector<std::string> none;
                    EXPECT_EQ(under_balloon(st, {"heading"}), none) << "tick " << m;
                    // A server of the tree speaks while the destination LAN waits: its addresses stay
                    // readable.
                    auto& d = st.s();
                    const plat::Vec3 speaker = d.stack.at(0).at(static_cast<size_t>(d.pile - 1)).first;
                    if (speaker != d.rouv && speaker != d.pcv && speaker != d.oppv) {
                        EXPECT_EQ(under_balloon(st, {"dewip0", "dewip2"}), none) << "tick " << m;
                    }
                }
                st.h.click("log");
                EXPECT_LAYOUT_CLEAN(st.h, "log");
            }
}
#endif
