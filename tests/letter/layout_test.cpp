#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include "tests/letter/letter_fixture.h"
#include "tests/support/layout_check.h"

using namespace lettertest;

// The four balloons, the port labels, the mail pictures and the panels stay clear of each other and on
// the screen in every class and script, at the moments of the runs where most of the stage is shown.
TEST(LetterLayout, EveryMomentOfTheElementaryRunsIsClean) {
    struct Size {
        int w;
        const char* suffix;
    };
    struct Run {
        int contents;
        std::vector<int> ticks;
    };
    const Run runs[] = {{WebSend, {5, 401, 1201, 1601, 1901}}, {Pop, {5, 601, 1401, 1601}}, {WebReceive, {1001, 1801}}};
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(test::sized(sz.w, 1080, locale), std::string("letter") + sz.suffix);
            EXPECT_LAYOUT_CLEAN(st.h, "menu entry");
            for (auto& r : runs) {
                st.execute(r.contents, 1);
                for (int m : r.ticks) {
                    st.through(m);
                    EXPECT_LAYOUT_CLEAN(st.h, "contents " + std::to_string(r.contents) + " tick " + std::to_string(m));
                }
            }
            st.h.click("log");
            EXPECT_LAYOUT_CLEAN(st.h, "log");
            st.h.click("closeL");
            st.h.click("exposure");
            EXPECT_LAYOUT_CLEAN(st.h, "contents panel");
        }
}

// The Advanced runs: the longer messages in the balloons and the code bits on their backing as they ride
// over the connection lines, the ISP X to ISP Y handshake's label among them, which stays on the stage.
TEST(LetterLayout, EveryMomentOfTheAdvancedRunsIsClean) {
    struct Size {
        int w;
        const char* suffix;
    };
    struct Run {
        int contents;
        std::vector<int> ticks;
    };
    const Run runs[] = {{Smtp, {430, 850, 1700, 2650, 2990, 3050, 3900, 4401}},
                        {WebSend, {1401, 2601, 3250, 3501, 5701}},
                        {Pop, {300, 500, 1250, 2500, 2850, 3300, 3801}},
                        {WebReceive, {2450, 2650, 2801, 3150}}};
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(test::sized(sz.w, 1080, locale), std::string("letter") + sz.suffix);
            for (auto& r : runs) {
                st.execute(r.contents, 2);
                for (int m : r.ticks) {
                    st.until(m - 1);
                    test::expect_clean_layout_after(st.h, 1,
                                                    "contents " + std::to_string(r.contents) + " tick " + std::to_string(m));
                }
            }
        }
}

// The chain panel with the longest step lists (the sending contents with both additions at the Advanced
// level) and its closing line fit in every class and language, and the address tags beside the servers
// stay clear of the balloons while the chained run plays.
TEST(LetterLayout, TheChainPanelAndTheTagsAreClean) {
    struct Size {
        int w;
        const char* suffix;
    };
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8"})
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}})
            for (int contents : {Smtp, Auth, Pop}) {
                SCOPED_TRACE(std::string(locale) + " " + sz.suffix + " contents " + std::to_string(contents));
                const std::string name = std::string("letter") + sz.suffix;
                Stage st(test::sized(sz.w, 1080, locale), name);
                st.execute(contents, 2, true, true);
                EXPECT_LAYOUT_CLEAN(st.h, "chain panel");
                core::prior::germ = 3;
                st.h.load(name);
                for (int m : {5, 200, 1000, 2300, 2601}) {
                    st.until(m - 1);
                    test::expect_clean_layout_after(st.h, 1, "tick " + std::to_string(m));
                }
                st.until(7000);
                EXPECT_LAYOUT_CLEAN(st.h, "the chain's end");
            }
}

// The mail that waits at the webmail site's POP service stands on that service's port label, which must
// stay readable over it rather than peep out at both ends.
TEST(LetterLayout, ThePopServicePortReadsOverTheMailOnIt) {
    struct Moment {
        int level, tick;
    };
    for (auto m : {Moment{1, 1201}, Moment{2, 2601}}) {
        SCOPED_TRACE("level " + std::to_string(m.level));
        Stage st;
        st.execute(WebReceive, m.level);
        st.through(m.tick);
        ASSERT_EQ(st.text("sjPort[2]"), "port:110");
        int mail = -1, label = -1;
        auto items = test::drawn_frame(st.h.runtime());
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (items[i].node->name == "vow") mail = i;
            if (items[i].node->name == "sjPort[2]" && items[i].part == plat::sdl::DrawnItem::Part::Text) label = i;
        }
        ASSERT_GE(mail, 0);
        ASSERT_GE(label, 0);
        EXPECT_EQ(st.h.get("vow.x"), st.h.get("sjPort[2].x"));
        EXPECT_GT(label, mail);
    }
}

// The webmail pictures beside PC A (sending) and PC B (receiving) appear with that PC's first balloon,
// which must leave them in view in every class.
TEST(LetterLayout, TheWebmailPicturesStayClearOfTheirPcsBalloon) {
    struct Size {
        int w;
        const char* suffix;
    };
    struct Moment {
        int contents, tick;
        const char *picture, *balloon;
    };
    auto meet = [](const plat::sdl::Box& a, const plat::sdl::Box& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}})
        for (auto m : {Moment{WebSend, 5, "haunt[0]", "thereby[0]"}, Moment{WebReceive, 601, "haunt[1]", "thereby[3]"}}) {
            SCOPED_TRACE(std::string(sz.suffix) + " " + m.picture);
            Stage st(test::sized(sz.w, 1080), std::string("letter") + sz.suffix);
            st.execute(m.contents, 1);
            st.through(m.tick);
            const plat::sdl::DrawnItem *picture = nullptr, *balloon = nullptr;
            auto items = test::drawn_frame(st.h.runtime());
            for (auto& d : items) {
                if (d.node->name == m.picture) picture = &d;
                if (d.node->name == m.balloon) balloon = &d;
            }
            ASSERT_TRUE(picture && balloon);
            EXPECT_FALSE(meet(picture->box, balloon->box));
        }
}
#endif
