/*
 * Plays the server and router demonstrations and checks their log, balloons, figures and colours
 * on given ticks. Both end by themselves and clear enabled, so timed_log stops there and its limit
 * of 5000 is only an upper bound. A balloon's text normally goes to the log as well, but clearing
 * a balloon adds no line. The last test runs four devices in three window sizes, including the
 * hub, which does not end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/devices/devices_fixture.h"

using devtest::Stage;
using Timed = std::vector<std::pair<int, std::string>>;

TEST(ServerPc, PostsItsElevenLinesOnTheirTicksAndEnds) {
    Stage st;
    st.execute(0);
    Timed expected = {
        {0, "Server : Server functions are working."},
        {0, "PC : Requests the website data."},
        {402, "Server : Sends the website data."},
        {802, "PC : Got the website data."},
        {1000, "Server : Server functions are working."},
        {1000, "PC : Sends the email."},
        {1402, "Server : Stocks the email."},
        {1600, "Server : Server functions are working."},
        {1600, "PC : Requests the email addressed to the PC user."},
        {1800, "Server : Sends the email."},
        {2002, "PC : Received the email."},
    };
    EXPECT_EQ(st.timed_log(5000), expected);
    // The last line comes on tick 2002, and the counter stands one past the last tick run.
    EXPECT_EQ(st.s().t, 2003);
    EXPECT_FALSE(st.s().enabled);
    EXPECT_FALSE(st.visible("standstill"));
    // Every blink is left on a showing tick.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(st.visible("faculty0[" + std::to_string(i) + "]")) << i;
    EXPECT_EQ(st.h.get("loom0[2].sprite"), "svc_mail");
    EXPECT_TRUE(st.visible("loom0[2]"));
    EXPECT_FALSE(st.visible("loom0[3]"));
    st.h.click("log");
    std::string chronicle = st.text("chronicle");
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins. The view numbers the lines from 1 and puts a blank line after each.
    EXPECT_EQ(chronicle.rfind("1.Server : Server functions are working.\n\n2.PC : ", 0), 0u);
    EXPECT_NE(chronicle.find("\n\n11.PC : Received the email.\n\n"), std::string::npos);
}

TEST(ServerPc, BalloonsKeepOrClearWithoutLogLines) {
    Stage st;
    st.execute(0);
    st.through(0);
    EXPECT_TRUE(st.visible("thereby[0]"));
    EXPECT_TRUE(st.visible("thereby[1]"));
    st.through(402);
    // The PC's balloon is cleared by an empty text: hidden, empty and not logged.
    EXPECT_EQ(st.text("notice0[0]"), "Sends the website data.");
    EXPECT_EQ(st.text("notice0[1]"), "");
    EXPECT_FALSE(st.visible("thereby[1]"));
    EXPECT_EQ(st.s().log.size(), 3u);
}

TEST(ServerPc, TrainsCrossFromPcToServerAndBack) {
    Stage st;
    st.execute(0);
    auto& s = st.s();
    st.through(200);
    EXPECT_FALSE(st.visible("digit[0]"));
    st.through(201);
    EXPECT_TRUE(st.visible("digit[0]"));
    EXPECT_FALSE(st.visible("digit[1]"));
    st.through(212);
    EXPECT_TRUE(st.visible("digit[1]"));
    // Figure 0 leaves the PC for the server; figure 3 arrives last and is hidden there.
    EXPECT_LT(st.node("digit[0]").pos.x, s.loom0v[1].x);
    st.through(401);
    // Tick 401 is the last one before the server answers on 402, and all four figures of the
    // request have to be in by then.
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(st.visible("digit[" + std::to_string(k) + "]")) << k;
    st.through(700);
    EXPECT_GT(st.node("digit[0]").pos.x, s.loom0v[0].x);
    // The website data travels back as ten figures, so index 9 has to be out by tick 700, though
    // the request used only 0 to 3.
    EXPECT_TRUE(st.visible("digit[9]"));
}

TEST(Router, PostsItsEightLinesWithTheHackerAndEnds) {
    Stage st;
    st.execute(1);
    Timed expected = {
        {0, "Server : Server functions are working."},
        {0, "PC : Requests the website data."},
        {402, "Router : Searches for the route to the destination with its routing table."},
        {900, "Router : Finds the next device and sends the data to it."},
        {1302, "Server : Sends the website data.(omit)"},
        {1500, "Server : Server functions are working."},
        {1700, "Hacker : Aims to the server."},
        {1900, "Router : Filters dubious packets."},
    };
    EXPECT_EQ(st.timed_log(5000), expected);
    // The run outlasts its log: the last line comes on 1900, but the ticks go on to 2802.
    EXPECT_EQ(st.s().t, 2803);
    EXPECT_FALSE(st.s().enabled);
    EXPECT_FALSE(st.visible("standstill"));
    for (const char* n : {"faculty0[0]", "faculty1", "dew1[0]"}) EXPECT_TRUE(st.visible(n)) << n;
    EXPECT_FALSE(st.visible("table"));
    EXPECT_FALSE(st.visible("loom1[3]"));
}

TEST(Router, LabelAndBalloonsFollowTheRun) {
    Stage st;
    st.execute(1);
    st.through(0);
    EXPECT_EQ(st.text("dew1[2]"), "PC in the external LAN");
    EXPECT_TRUE(st.visible("loom1[3]"));
    EXPECT_FALSE(st.visible("thereby[3]"));
    st.through(402);
    // "-" keeps the server's balloon; "" clears the external PC's.
    EXPECT_EQ(st.text("notice1[0]"), "Server functions are working.");
    // The balloon index here is the notice1 index plus 2: thereby[2] belongs to notice1[0] and
    // thereby[4] to notice1[2].
    EXPECT_TRUE(st.visible("thereby[2]"));
    EXPECT_EQ(st.text("notice1[2]"), "");
    EXPECT_FALSE(st.visible("thereby[4]"));
    EXPECT_TRUE(st.visible("table"));
    st.through(1499);
    EXPECT_EQ(st.text("dew1[2]"), "PC in the external LAN");
    // The external PC turns into the hacker exactly on 1500, which the check at 1499 pins down;
    // the hacker's own log line follows only on 1700.
    st.through(1500);
    EXPECT_EQ(st.text("dew1[2]"), "Hacker");
    EXPECT_FALSE(st.visible("loom1[3]"));
    st.through(1900);
    // No hacker packet passes the router: the last train ends there.
    st.through(2399);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(st.visible("digit[" + std::to_string(k) + "]")) << k;
    EXPECT_NEAR(st.s().sa[0].Point().first, st.s().loom1v[1].x, 0.5);
}

TEST(Router, TablesFadeToPinkAndBackToWhite) {
    Stage st;
    st.execute(1);
    auto near = [](const plat::Color& c, float r, float g, float b) {
        return std::fabs(c.r - r) < 1e-3 && std::fabs(c.g - g) < 1e-3 && std::fabs(c.b - b) < 1e-3;
    };
    // Green falls by 1 and blue by 0.2 over ticks 600 to 649. After 25 of these 50 steps, on 624,
    // that leaves 0.5 and 0.9; the way back takes 650 to 699.
    st.through(599);
    EXPECT_TRUE(near(st.node("table").color, 1, 1, 1));
    st.through(624);
    EXPECT_TRUE(near(st.node("rtable").color, 1, 0.5f, 0.9f));
    st.through(649);
    EXPECT_TRUE(near(st.node("table").color, 1, 0, 0.8f));
    EXPECT_TRUE(near(st.node("rtable").color, 1, 0, 0.8f));
    st.through(699);
    EXPECT_TRUE(near(st.node("table").color, 1, 1, 1));
    st.through(800);
    EXPECT_TRUE(near(st.node("table").color, 1, 1, 1));
}

TEST(Devices, EveryDemonstrationRunsInEveryClass) {
    struct Case {
        int w, h;
        const char* suffix;
    } cases[] = {{2160, 1080, ""}, {1440, 1080, "T"}, {1920, 1080, "O"}};
    // Indexed by device. The 0 for device 2 is not compared, because the hub does not end and has
    // no fixed count.
    const size_t lines[] = {11, 8, 0, 10};
    for (auto& c : cases)
        for (int device : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(c.suffix) + " device " + std::to_string(device));
            Stage st(devtest::sized(c.w, c.h), c.suffix);
            st.execute(device);
            // Longer than the runs that end, such as the router's 2803 ticks. For the hub it is
            // enough for four lines even if each transfer takes 1001 ticks: the choices then fall
            // on 0, 1001, 2002 and 3003.
            st.h.frames(4000);
            // The hub never ends; the others end with their last line.
            EXPECT_EQ(st.s().enabled, device == 2);
            if (device != 2) EXPECT_EQ(st.s().log.size(), lines[device]);
            else EXPECT_GE(st.s().log.size(), 4u);
        }
}
