#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include <set>

#include "tests/support/layout_check.h"
#include "tests/support/own_words.h"
#include "tests/tcp/tcp_fixture.h"

using namespace tcptest;

namespace {

// The busy moments of each run: the balloons, the header panels and the boxes at work.
struct Run {
    int model;
    std::vector<int> moments;
};
const std::vector<Run> kBusyMoments{{Tcp, {605, 981, 1581, 2201, 2701, 3701, 5001, 6899}},
                                    {TcpTrouble, {201, 1001, 1432, 1901, 2701, 4460, 5901}},
                                    {TcpWindow, {301, 1301, 1701, 1902, 2101}},
                                    {TcpWindowTrouble, {1632, 2201, 3001, 3401}},
                                    {Udp, {901, 1601, 1802, 2801}},
                                    {UdpTrouble, {2732, 3732, 3801}}};

}  // namespace

// The balloons, the header panels, the boxes and the panels stay clear and on the screen in every class
// and script, at the busy moments of the runs and in the log and contents panels.
TEST(TcpLayout, EveryMomentOfARunIsClean) {
    struct Size {
        int w;
        const char* suffix;
    };
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(test::sized(sz.w, 1080, locale), std::string("tcp") + sz.suffix);
            EXPECT_LAYOUT_CLEAN(st.h, "menu entry");
            for (auto& run : kBusyMoments) {
                st.execute(run.model);
                if (st.s().initial) {
                    st.h.frames(1);
                    EXPECT_LAYOUT_CLEAN(st.h, "intro");
                }
                // Checked over one frame: a code-bit label on its way may pass over a caption.
                for (int m : run.moments) {
                    st.until(m);
                    SCOPED_TRACE("layout check");
                    test::expect_clean_layout_after(st.h, 1, "model " + std::to_string(run.model) + " tick " +
                                                                 std::to_string(m));
                }
                st.h.click("log");
                EXPECT_LAYOUT_CLEAN(st.h, "log");
                st.h.click("closeL");
            }
            st.h.click("exposure");
            EXPECT_LAYOUT_CLEAN(st.h, "contents panel");
        }
}

// In Arabic the sequence number reads after its caption and colon, from the right, in the header line and
// in the balloon's bracket alike: shown left to right, the number stands just left of the colon.
TEST(TcpLayout, ArabicSequenceNumberFollowsItsCaption) {
    Stage st(test::sized(2160, 1080, "ar_EG.UTF-8"));
    st.execute(0);
    st.through(700);
    const std::string line = st.text("sequent");
    const std::string number = line.substr(line.find_last_not_of("0123456789") + 1);
    ASSERT_FALSE(number.empty());
    auto items = test::drawn_frame(st.h.runtime());
    for (const char* label : {"sequent", "pcM"}) {
        std::string shown;
        for (auto& d : items)
            if (d.node->name == label && d.part == plat::sdl::DrawnItem::Part::Text)
                for (auto& l : d.visual) shown += l + "\n";
        EXPECT_NE(shown.find(number + ":"), std::string::npos) << label << " shown as " << shown;
    }
}
// The current-number boxes stand beside the control row, clear of its buttons, in every class: the layout
// check leaves pictures against controls alone.
TEST(TcpLayout, NumberBoxesStayClearOfTheControlButtons) {
    struct Size {
        int w;
        const char* suffix;
    };
    for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}}) {
        SCOPED_TRACE(sz.w);
        Stage st(test::sized(sz.w, 1080, "ja_JP.UTF-8"), std::string("tcp") + sz.suffix);
        st.execute(Tcp);
        st.through(981);
        auto items = test::drawn_frame(st.h.runtime());
        int boxes = 0;
        for (auto& box : items) {
            if (box.node->name != "reform[0]" && box.node->name != "reform[1]") continue;
            ++boxes;
            for (auto& b : items) {
                if (b.node->kind != plat::Kind::Button || b.part == plat::sdl::DrawnItem::Part::Text) continue;
                bool apart = box.box.x + box.box.w <= b.box.x || b.box.x + b.box.w <= box.box.x ||
                             box.box.y + box.box.h <= b.box.y || b.box.y + b.box.h <= box.box.y;
                EXPECT_TRUE(apart) << box.node->name << " touches " << b.node->name;
            }
        }
        EXPECT_EQ(boxes, 2) << "the number boxes are not shown";
    }
}

// The heading row and the header panels with their captions are high enough for every script: at the
// busy moments of the runs, each of their texts is set at the size it asks unless it fills the box's width
// (the Arabic face's lines are taller than the Latin ones at one size).
TEST(TcpLayout, TheHeadingRowAndHeaderPanelsKeepTheirSize) {
    struct Size {
        int w;
        const char* suffix;
    };
    auto chosen = [](const plat::Node& n) {
        for (const plat::Node* p = &n; p; p = p->parent)
            if (p->name == "heading" || p->name == "header" || p->name == "headerU" || p->name == "dewh" ||
                p->name == "dewhU")
                return true;
        return false;
    };
    for (const char* locale : test::kAllLocales)
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}}) {
            Stage st(test::sized(sz.w, 1080, locale), std::string("tcp") + sz.suffix);
            std::set<std::string> faults;
            for (auto& run : kBusyMoments) {
                st.execute(run.model);
                for (int m : run.moments) {
                    st.until(m);
                    for (auto& f : test::shrunk_for_height(st.h.runtime(), chosen)) faults.insert(f);
                }
            }
            for (auto& f : faults) ADD_FAILURE() << locale << " tcp" << sz.suffix << ": " << f;
        }
}
#endif
