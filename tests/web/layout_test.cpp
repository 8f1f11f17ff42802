#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include "tests/support/layout_check.h"
#include "tests/web/web_fixture.h"

using namespace webtest;

// The balloons, both side logs, the labels and the panels stay clear and on screen in every class and
// script, at the messages of the Advanced plain run and in its log panel.
TEST(WebLayout, EveryMomentOfARunIsClean) {
    struct Size {
        int w;
        const char* suffix;
    };
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(screen(sz.w, 1080, locale), std::string("at_large") + sz.suffix);
            EXPECT_LAYOUT_CLEAN(st.h, "menu entry");
            st.execute(Http, 2);
            st.h.frames(1);
            EXPECT_LAYOUT_CLEAN(st.h, "intro");
            for (int m : {5, 201, 450, 601, 1850, 3401, 4201, 5000, 5799}) {
                st.through(m);
                EXPECT_LAYOUT_CLEAN(st.h, "tick " + std::to_string(m));
            }
            st.h.click("log");
            EXPECT_LAYOUT_CLEAN(st.h, "log");
            st.h.click("closeL");
            st.h.click("exposure");
            EXPECT_LAYOUT_CLEAN(st.h, "contents panel");
        }
}

// The secure Advanced run has the lesson's longest messages: each of them, in the side logs as they fill,
// stays clear in every class.
TEST(WebLayout, EveryMessageOfTheSecureRunIsClean) {
    struct Size {
        int w;
        const char* suffix;
    };
    const int said[] = {5,    200,  600,  1000, 1600, 2000,  2300,  2900,  3200,  3400,  3800,
                        4100, 4500, 4700, 5200, 5600, 6400,  6600,  7100,  7300,  7500,  8300,
                        8700, 9600, 10400, 11300, 12100, 12800, 13000, 13400, 13800, 14200, 14599};
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}}) {
            SCOPED_TRACE(std::string(locale) + " " + sz.suffix);
            Stage st(screen(sz.w, 1080, locale), std::string("at_large") + sz.suffix);
            st.execute(Ssl, 2);
            for (int m : said) {
                st.through(m);
                EXPECT_LAYOUT_CLEAN(st.h, "tick " + std::to_string(m));
            }
            st.h.click("log");
            EXPECT_LAYOUT_CLEAN(st.h, "log");
        }
}
// The site's address is never broken: where a balloon, a side log or the log panel shows it, one drawn
// line holds the whole of it and fits the box, in every class and in the scripts that break lines differently.
TEST(WebLayout, TheSitesAddressStandsWholeOnOneLine) {
    struct Size {
        int w;
        const char* suffix;
    };
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}})
            for (auto [contents, scheme] : {std::pair{Http, "http://"}, std::pair{Ssl, "https://"}}) {
                SCOPED_TRACE(std::string(locale) + " " + sz.suffix + " " + scheme);
                Stage st(screen(sz.w, 1080, locale), std::string("at_large") + sz.suffix);
                // The site's host is a setting, read once the app is up.
                const std::string url = scheme + core::prior::setting("web_host");
                st.execute(contents, 1);
                st.through(5);
                auto whole_in = [&](const char* label) {
                    auto lines = test::shown_lines(st.h.runtime(), label);
                    bool whole = false;
                    std::string all;
                    for (auto& l : lines) {
                        whole = whole || l.find(url) != std::string::npos;
                        all += "[" + l + "]";
                    }
                    EXPECT_TRUE(whole) << label << ": " << all;
                    // A line wider than its box would stick out of it, or out of a scrolling log's window.
                    for (auto& item : test::drawn_frame(st.h.runtime())) {
                        if (item.node->name == label && item.part == plat::sdl::DrawnItem::Part::Text) {
                            EXPECT_LE(item.block.w, item.box.w + 1.5f) << label << ": " << all;
                        }
                    }
                };
                whole_in("thus");
                whole_in("pcM");
                ASSERT_TRUE(st.to_end());
                st.h.click("log");
                whole_in("chronicle");
            }
}
#endif
