#ifdef NETREEL_HAVE_SDL
#include <gtest/gtest.h>

#include "tests/dns/dns_fixture.h"
#include "tests/support/layout_check.h"

using namespace dnstest;

// Every speaker's balloon, the labels and the log panel stay clear and on screen in every class
// and script, at each message of a run that asks every kind of server.
TEST(DnsLayout, EveryMomentOfARunIsClean) {
    struct Size {
        int w;
        const char* suffix;
    };
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}})
            for (int route = 0; route < 3; ++route) {
                SCOPED_TRACE(std::string(locale) + " " + sz.suffix + " route " + std::to_string(route));
                Stage st(screen(sz.w, 1080, locale), std::string("dns") + sz.suffix);
                if (route == 0) st.resolve(Https, NoGtld, Co, Jp, "shop");
                if (route == 1) st.resolve(Https, Com, NoSld, NoCountry, "shop");
                if (route == 2) st.resolve(Https, NoGtld, Or, Fr, "shop");
                const int I = route == 1 ? 1600 : 2400;
                // Each message just told, while its trip waits to leave: the balloon at its speaker.
                std::vector<int> moments{6, 401, 801, 1201};
                if (I == 2400) moments.insert(moments.end(), {1601, 2001, 2401});
                for (int k : {401, 601, 1001, 1401, 1801, 2201}) moments.push_back(I + k);
                for (int m : moments) {
                    st.until(m);
                    EXPECT_LAYOUT_CLEAN(st.h, "tick " + std::to_string(m));
                }
                st.h.click("log");
                EXPECT_LAYOUT_CLEAN(st.h, "log");
            }
}
#endif
