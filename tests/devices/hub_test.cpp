/*
 * Checks the switching hub demonstration, mostly with scripted draws. The run posts one log line
 * per choice, sends trains of figures along the sender's route and then chooses again by itself.
 * Web and NAS transfers have a request half and a reply half and take 1001 ticks; mail and
 * printing end after 501. Since through only runs forward to a given tick, the checks have to go
 * in ascending tick order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/devices/devices_fixture.h"

using core::prior;
using devtest::Stage;

namespace {

// The hub's choices come from the scripted draws: kind first, then sender (0 PC3, 1 PC2, 2 PC1, 3 phone).
struct Hub : Stage {
    explicit Hub(const std::string& draws) {
        h.command("draws " + draws);
        execute(2);
    }
    plat::Vec3 point(int i) { return s().loom2v.at(static_cast<size_t>(i)); }
    plat::Vec3 figure(int k) { return node("digit[" + std::to_string(k) + "]").pos; }
};

struct Said {
    int tick;
    const char* label;
    const char* text;
};

}  // namespace

TEST(SwitchingHub, EachKindAndSenderRunsItsRouteAndChoosesTheNextOnTime) {
    // Draws are read in pairs of kind and sender, the kinds being 0 web, 1 mail, 2 NAS and 3
    // printer. "1 2 2 0" is mail from PC1 followed by NAS from PC3, and that second pair ends
    // every case, so the second log line is the same throughout.
    struct Case {
        const char* draws;
        const char* line;
        int first_from;  // where the first stage starts: a loom2v index
        int next;        // tick of the next choice
        std::vector<Said> said;
    } cases[] = {
        {"1 2 2 0", "PC1 : Email", 6, 501,
         {{420, "notice2[1]", "Sends email to the destination SMTP server."}, {420, "notice2[2]",
           "Sends to the destination by referring to ARP table."}, {499, "notice2[1]", ""}}},
        {"0 3 2 0", "Phone : Web", 10, 1001,
         {{200, "notice2[0]", "Sends web request from the phone."},
          {420, "notice2[1]", "Requests the website data."},
          {700, "notice2[1]", "Sends the website data."},
          {900, "notice2[0]", "Sends website data to the phone."},
          {999, "notice2[0]", ""}}},
        {"0 1 2 0", "PC2 : Web", 5, 1001,
         {{420, "notice2[1]", "Requests the website data."}, {700, "notice2[1]", "Sends the website data."},
          {900, "notice2[0]", ""}}},
        {"2 3 2 0", "Phone : NAS", 10, 1001,
         {{200, "notice2[0]", "Sends request from the phone to the NAS."},
          {420, "notice2[1]", ""},
          {900, "notice2[0]", "Sends data from the NAS to the phone."}}},
        {"2 0 2 0", "PC3 : NAS", 4, 1001, {{420, "notice2[0]", ""}, {420, "notice2[1]", ""}}},
        {"3 3 2 0", "Phone : Printer", 10, 501, {{200, "notice2[0]", "Sends data for printing from the phone."}}},
        {"3 2 2 0", "PC1 : Printer", 6, 501, {{200, "notice2[0]", ""}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        Hub st(c.draws);
        st.through(1);
        EXPECT_EQ(st.s().log, std::vector<std::string>{c.line});
        EXPECT_EQ(st.figure(0), st.point(c.first_from));
        EXPECT_FALSE(st.visible("digit[0]"));
        for (auto& s : c.said) {
            // Several texts may share a tick; through then runs no further frame, as 420 + 1 - 421
            // is 0.
            st.through(s.tick);
            EXPECT_EQ(st.text(s.label), s.text) << s.label << " at " << s.tick;
        }
        st.through(c.next - 1);
        EXPECT_EQ(st.s().log.size(), 1u);
        st.through(c.next);
        ASSERT_EQ(st.s().log.size(), 2u);
        EXPECT_EQ(st.s().log[1], "PC3 : NAS");
        EXPECT_EQ(st.s().k4, c.next);
        EXPECT_TRUE(st.s().enabled);
    }
}

TEST(SwitchingHub, TrainsTakeTheirTwoStageLegsAndCarryTheReplyInTenFigures) {
    Hub st("0 3");
    auto& s = st.s();
    st.through(0);
    EXPECT_EQ(s.k3, 4);
    // Strict on both sides, so a figure resting at either end fails; the order of the two ends
    // does not matter.
    auto between = [](float v, float a, float b) { return v > std::min(a, b) && v < std::max(a, b); };
    // The request: phone to wireless router, a wait there, then on to the hub.
    st.through(105);
    EXPECT_TRUE(between(st.figure(0).y, st.point(10).y, st.point(7).y));
    st.through(150);
    EXPECT_TRUE(st.visible("digit[0]"));
    EXPECT_TRUE(between(st.figure(0).x, st.point(7).x, st.point(0).x));
    st.through(299);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(st.visible("digit[" + std::to_string(k) + "]")) << k;
    // Hub to router, then out of the router to the Internet side 91 units below it.
    st.through(330);
    EXPECT_TRUE(between(st.figure(0).x, st.point(0).x, st.point(1).x));
    st.through(380);
    EXPECT_FALSE(st.visible("digit[0]"));
    EXPECT_NEAR(st.figure(0).y, st.point(9).y, 0.5);
    EXPECT_FLOAT_EQ(st.point(9).y, st.point(1).y - 91 * prior::toil);
    // The reply carries ten figures from the Internet side back to the phone.
    st.through(500);
    EXPECT_EQ(s.k3, 10);
    EXPECT_EQ(s.k1, 1);
    EXPECT_EQ(s.k2, 7);
    st.through(501);
    EXPECT_EQ(st.figure(9).x, st.point(9).x);
    EXPECT_EQ(st.figure(9).y, st.point(9).y);
    st.through(998);
    // Float steps may carry the last figure one step (9.1 units) past the phone.
    EXPECT_NEAR(s.sa[9].Point().second, st.point(10).y, 9.2 * prior::toil);
    // The phone leg is 91 units long, ten steps of 9.1, so the tolerance of 9.2 above admits one
    // step too many but not two.
    EXPECT_FLOAT_EQ(st.point(10).y, st.point(7).y + 91 * prior::toil);
}

TEST(SwitchingHub, ShowsItsAddressTableWhileEachHalfPassesThroughIt) {
    Hub st("0 2");
    // A web transfer passes the hub twice, 500 ticks apart. The table shows on ticks 300 to 498 of
    // each half, so the second showing runs from 800 to 998.
    for (int tt : {0, 500}) {
        st.through(tt + 299);
        EXPECT_FALSE(st.visible("tableM")) << tt;
        st.through(tt + 300);
        EXPECT_TRUE(st.visible("tableM")) << tt;
        EXPECT_TRUE(st.visible("thereby[7]"));
        st.through(tt + 498);
        EXPECT_TRUE(st.visible("tableM")) << tt;
        st.through(tt + 499);
        EXPECT_FALSE(st.visible("tableM")) << tt;
        EXPECT_FALSE(st.visible("thereby[7]"));
    }
}

TEST(SwitchingHub, HighlightsTheSenderAndPutsTheDestinationIconBesideIt) {
    struct Case {
        const char* draws;
        int sender;
        const char* sprite;
        float dx, dy;
    } cases[] = {{"1 1", 5, "svc_mail", 80, -45}, {"3 3", 7, "svc_print", 45, 45}, {"2 0", 4, "svc_nas", 80, -45}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.draws);
        Hub st(c.draws);
        st.through(0);
        // For the phone the highlight falls on loom2[7], where the phone's first leg ends, and not
        // on its own point 10. The loop covers all four candidates, so a second highlight would
        // fail too.
        for (int i = 4; i <= 7; ++i)
            EXPECT_EQ(st.node("loom2[" + std::to_string(i) + "]").color, i == c.sender ? prior::effective : prior::whi);
        EXPECT_EQ(st.h.get("loom2[8].sprite"), c.sprite);
        EXPECT_TRUE(st.visible("loom2[8]"));
        plat::Vec3 at = st.point(c.sender);
        EXPECT_EQ(st.node("loom2[8]").pos, (plat::Vec3{at.x + c.dx * prior::toil, at.y + c.dy * prior::toil, 0}));
    }
}

TEST(SwitchingHub, RestartMidTransferClearsTheStageAndChoosesAgain) {
    Hub st("0 1");
    st.through(420);
    ASSERT_TRUE(st.visible("tableM"));
    // Tick 420 lies inside the table's 300 to 498, so there is something to clear. The new draws
    // go in before the click so that the choice after the restart finds them: mail from PC3.
    st.h.command("draws 1 0");
    st.h.click("all_bac");
    // No frame runs between the click and these checks, so the clearing has to be done by the
    // click itself.
    EXPECT_EQ(st.s().k4, 0);
    EXPECT_FALSE(st.visible("tableM"));
    for (int k = 0; k < 10; ++k) EXPECT_FALSE(st.visible("digit[" + std::to_string(k) + "]")) << k;
    for (int p = 5; p <= 7; ++p) EXPECT_FALSE(st.visible("thereby[" + std::to_string(p) + "]")) << p;
    for (int i = 4; i <= 7; ++i) EXPECT_EQ(st.node("loom2[" + std::to_string(i) + "]").color, prior::whi) << i;
    EXPECT_TRUE(st.visible("loom2[8]"));
    // Relies on the restart having set the tick back to 0: through then runs 0 + 1 - 0 = 1 frame,
    // which posts the new choice into an emptied log.
    st.through(0);
    EXPECT_EQ(st.s().log, std::vector<std::string>{"PC3 : Email"});
}

TEST(SwitchingHub, KeepsCyclingForAsLongAsItIsLeftRunning) {
    Stage st;
    st.execute(2);
    st.h.frames(20000);
    EXPECT_TRUE(st.s().enabled);
    EXPECT_EQ(st.s().t, 20000);
    // One line per transfer of 501 or 1001 ticks.
    EXPECT_GE(st.s().log.size(), 20u);
    // Over ticks 0 to 19999, transfers of 1001 alone are chosen on 0, 1001 and so on up to 19019,
    // which makes 20 lines; transfers of 501 alone reach 19539, which makes 40. No draws are
    // scripted here, so the count may lie anywhere between.
    EXPECT_LE(st.s().log.size(), 40u);
}
