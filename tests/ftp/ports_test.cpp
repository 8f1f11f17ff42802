#include <gtest/gtest.h>

#include "tests/ftp/ftp_fixture.h"

using namespace ftptest;
using core::prior;

namespace {

bool dynamic(int p) { return p >= 49152 && p <= 65535; }

// Which of the six server indicators are on, as "20,21".
std::string lit(Stage& st) {
    const char* names[] = {"20", "21", "22", "989", "990", "dynamic"};
    std::string out;
    for (int i = 0; i < 6; ++i) {
        auto& t = st.s().get<plat::Toggle>("toS[" + std::to_string(i) + "]");
        const bool on = t.on();
        // An indicator's caption is pale exactly when it is on, dim when it is off.
        EXPECT_EQ(t.color, on ? prior::pale : prior::dim) << names[i];
        if (on) out += std::string(out.empty() ? "" : ",") + names[i];
    }
    return out;
}

}  // namespace

// Each contents gets its server's fixed ports and dynamic ports for the PC (and for a passive server's
// data connection), the control and first data port of the PC differ, the labels show them, and a
// restart keeps them.
TEST(FtpPorts, EachContentsGetsItsPortsAndKeepsThemOnRestart) {
    struct Case {
        int contents;
        std::vector<int> server;  // 0 stands for a dynamic port
    };
    for (auto c : {Case{Active, {20, 21}}, Case{Passive, {0, 21}}, Case{ActiveSsl, {989, 990}},
                   Case{PassiveSsl, {0, 990}}, Case{Ssh, {22}}}) {
        SCOPED_TRACE("contents " + std::to_string(c.contents));
        for (int seed : {1, 2, 3, 4}) {
            auto o = test::sized();
            o.seed = seed;
            Stage st(o);
            st.execute(c.contents, 1);
            auto& s = st.s();
            ASSERT_EQ(s.port1.size(), c.server.size());
            ASSERT_EQ(s.port2.size(), c.contents == Ssh ? 1u : 2u);
            for (size_t i = 0; i < c.server.size(); ++i) {
                if (c.server[i] == 0) EXPECT_TRUE(dynamic(s.port1[i]));
                else EXPECT_EQ(s.port1[i], c.server[i]);
                EXPECT_EQ(st.text("serPort[" + std::to_string(i) + "]"), "port:" + std::to_string(s.port1[i]));
                EXPECT_EQ(st.text("pcPort[" + std::to_string(i) + "]"), "port:" + std::to_string(s.port2[i]));
            }
            for (int p : s.port2) EXPECT_TRUE(dynamic(p));
            if (c.contents != Ssh) {
                EXPECT_NE(s.port2[0], s.port2[1]);
                if (c.server[0] == 0) {
                    EXPECT_NE(s.port1[0], s.port2[1]);
                }
            }
            EXPECT_EQ(st.h.field("port1"), [&] {
                std::string j;
                for (int p : s.port1) j += (j.empty() ? "" : "|") + std::to_string(p);
                return j;
            }());
            const auto p1 = s.port1, p2 = s.port2;
            st.through(1300);
            st.h.click("all_back");
            EXPECT_EQ(s.port1, p1);
            EXPECT_EQ(s.port2, p2);
            EXPECT_EQ(s.t, 0);
        }
    }
}

// Each Execute lights exactly the indicators of its contents, also after an Execute that only built a
// chain changed the contents without touching them; the PC's indicator stays on.
TEST(FtpPorts, TheIndicatorsFollowEachExecute) {
    Stage st;
    EXPECT_EQ(lit(st), "");
    st.execute(Active, 1);
    EXPECT_EQ(lit(st), "20,21");
    st.execute(ActiveSsl, 1);
    EXPECT_EQ(lit(st), "989,990");
    st.execute(Passive, 1);
    EXPECT_EQ(lit(st), "21,dynamic");
    st.execute(Ssh, 1);
    EXPECT_EQ(lit(st), "22");
    // A chain built for contents 0 leaves the indicators (and the ports) as they were.
    const auto ports = st.s().port2;
    st.execute(Active, 1, true, false);
    EXPECT_TRUE(st.shown("by_way_of"));
    EXPECT_EQ(lit(st), "22");
    EXPECT_EQ(st.s().port2, ports);
    st.execute(Passive, 1);
    EXPECT_EQ(lit(st), "21,dynamic");
    auto& toP = st.s().get<plat::Toggle>("toP");
    EXPECT_TRUE(toP.on());
    EXPECT_EQ(toP.color, prior::pale);
}
