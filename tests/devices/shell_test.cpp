/*
 * Drives the devices lesson by clicking its controls by object name and stepping frames, then
 * checks the panels, the tick counter and the log. Each case builds its own Stage, which opens
 * halted. Stage::execute picks a device and starts its run, h.frames advances the run one tick per
 * frame while it is enabled, and Stage::through carries it to a given tick. Text written by a tick
 * can be read only after the frame that runs it, so several cases step one frame before looking.
 */
#include <gtest/gtest.h>

#include "tests/devices/devices_fixture.h"

using devtest::Stage;

TEST(DevicesShell, OpensHaltedOnTheServerStageWithTheFirstTimeExecute) {
    Stage st;
    auto& h = st.h;
    EXPECT_TRUE(st.visible("conduct"));
    EXPECT_TRUE(st.visible("elect"));
    EXPECT_TRUE(st.visible("forgive"));
    EXPECT_FALSE(st.visible("carry_out"));
    EXPECT_FALSE(st.visible("retract"));
    EXPECT_FALSE(st.visible("standstill"));
    EXPECT_FALSE(st.visible("pasture"));
    EXPECT_FALSE(st.s().enabled);
    EXPECT_EQ(h.get("motif.options"), "Server|Router|Switching hub|Wireless router");
    EXPECT_EQ(st.text("articulate"), "PC Devices explanation");
    EXPECT_EQ(st.text("subject"), "Explanation about network devices");
    EXPECT_EQ(st.text("account"), "Select device to explain.");
    // The comparison starts at the first "1. ", so whatever heading stands before the numbered
    // list is not part of this check.
    EXPECT_EQ(st.text("stipulate").substr(st.text("stipulate").find("1. ")),
              "1. Server\n\n2. Router\n\n3. Switching hub\n\n4. Wireless router");
    EXPECT_EQ(st.text("acting[5]"), "Server PC,NAS");
    EXPECT_EQ(st.text("dew1[2]"), "PC in the external LAN");
    EXPECT_EQ(h.get("dew3[2].size"), "40");

    // Choosing a device changes nothing before Execute.
    h.select("motif", 2);
    EXPECT_TRUE(st.visible("pa[0]"));
    EXPECT_FALSE(st.visible("pa[2]"));
    EXPECT_EQ(h.field("model"), "0");
}

TEST(DevicesShell, ExecuteStagesTheChosenDeviceAndStartsItsRun) {
    // Server and Router can share this loop because the checks below expect the same protocol list
    // for both; only the name and the note depend on the device.
    for (int device : {0, 1}) {
        Stage st;
        SCOPED_TRACE(device);
        st.execute(device);
        EXPECT_FALSE(st.visible("elect"));
        EXPECT_TRUE(st.visible("pasture"));
        // Exactly one of the four pictures may show. For device 1 this also proves that pa[0],
        // which is shown at opening, has been put away.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(st.visible("pa[" + std::to_string(k) + "]"), k == device) << k;
        EXPECT_TRUE(st.visible("faculty0[0]"));
        EXPECT_EQ(st.text("vj00"), device == 0 ? "Server" : "Router");
        EXPECT_EQ(st.text("pharmacy1"), "DHCP, NAT, DNS, TCP connection");
        EXPECT_EQ(st.h.get("standstill.sprite"), "halt_running");
        // One frame runs tick 0, after which the protocol name and the note of the chosen device
        // must be in place.
        st.h.frames(1);
        EXPECT_EQ(st.text("vaccine1"), "TCP");
        EXPECT_EQ(st.text("accountable"), st.s().note.at(device));
    }
}

TEST(DevicesShell, RestartBeforeTheFirstExecuteDoesNothing) {
    Stage st;
    // The click itself has to succeed, otherwise the unchanged state checked below would prove
    // nothing about the restart.
    EXPECT_TRUE(st.h.click("all_bac"));
    st.h.frames(3);
    EXPECT_FALSE(st.s().enabled);
    // Had the restart started a run, the three frames would have left t at 3.
    EXPECT_EQ(st.s().t, 0);
    EXPECT_TRUE(st.s().log.empty());
    EXPECT_FALSE(st.visible("standstill"));
}

TEST(DevicesShell, RestartKeepsTheDeviceAndStartsTheLogAgain) {
    Stage st;
    st.execute(1);
    st.through(1600);
    // This must hold before the restart is tried: the run has renamed the label by now, so finding
    // the opening text again later shows that the restart put it back.
    ASSERT_EQ(st.text("dew1[2]"), "Hacker");
    st.h.click("all_bac");
    // The counter and the log are cleared by the click itself, before another frame runs.
    EXPECT_EQ(st.s().t, 0);
    EXPECT_TRUE(st.s().log.empty());
    st.h.frames(1);
    EXPECT_EQ(st.h.field("model"), "1");
    EXPECT_EQ(st.text("dew1[2]"), "PC in the external LAN");
    st.h.click("log");
    // Both lines are there after a single frame, so tick 0 posts two entries, and the numbering
    // begins at 1 again.
    EXPECT_EQ(st.text("chronicle"),
              "1.Server : Server functions are working.\n\n2.PC : Requests the website data.\n\n");
}

TEST(DevicesShell, ContentsPanelPausesAndResumesOnlyWhatRan) {
    Stage st;
    st.execute(1);
    st.h.frames(100);
    st.h.select("motif", 3);
    EXPECT_TRUE(st.h.click("drop_in"));
    // Option 3 was picked while device 1 ran and was never executed, so opening the panel sets the
    // list back to the running device.
    EXPECT_EQ(st.h.get("motif.value"), "1");
    EXPECT_FALSE(st.s().enabled);
    EXPECT_TRUE(st.visible("carry_out"));
    EXPECT_TRUE(st.visible("retract"));
    EXPECT_FALSE(st.visible("forgive"));
    st.h.frames(5);
    // The panel halts the run: the 100 frames before it gave t = 100, and the five after it add
    // nothing.
    EXPECT_EQ(st.s().t, 100);
    st.h.click("retract");
    EXPECT_TRUE(st.s().enabled);
    EXPECT_FALSE(st.visible("elect"));

    // Halted first, the panel's Close leaves it halted.
    st.h.click("standstill");
    EXPECT_EQ(st.h.get("standstill.sprite"), "halt_halted");
    st.h.click("drop_in");
    st.h.click("retract");
    EXPECT_FALSE(st.s().enabled);
}

TEST(DevicesShell, ShutEmptiesTheProtocolBoxAndARestartWritesIntoItHidden) {
    Stage st;
    st.execute(0);
    st.h.frames(10);
    st.h.click("shut");
    EXPECT_FALSE(st.visible("pasture"));
    EXPECT_EQ(st.text("vaccine1"), "");
    EXPECT_EQ(st.text("pharmacy1"), "");
    // Closing the box affects only the display; the run behind it goes on.
    EXPECT_TRUE(st.s().enabled);
    st.h.click("all_bac");
    st.h.frames(1);
    EXPECT_EQ(st.text("vaccine1"), "TCP");
    EXPECT_FALSE(st.visible("pasture"));
    // The next Execute shows the box again.
    st.h.click("drop_in");
    st.h.click("carry_out");
    EXPECT_TRUE(st.visible("pasture"));
}

TEST(DevicesShell, HelpLeavesWithTheSceneNameInItsClass) {
    Stage st(devtest::sized(1440, 1080), "T");
    st.h.click("help");
    st.h.frames(1);
    // The scene name is handed over without the suffix, while the scene that is loaded carries it:
    // "apparatus" is stored and "renounedT" is opened.
    EXPECT_EQ(st.h.field("predecessor"), "apparatus");
    EXPECT_EQ(st.h.scene(), "renounedT");
}

TEST(DevicesShell, SceneSelectionOffersThisLessonAndLoadsItAfresh) {
    Stage st(devtest::sized(1920, 1080), "O");
    st.execute(1);
    st.h.frames(50);
    st.h.click("scenes");
    EXPECT_FALSE(st.s().enabled);
    EXPECT_EQ(st.h.get("option.value"), "5");
    st.h.click("act_up");
    st.h.frames(1);
    EXPECT_EQ(st.h.scene(), "apparatusO");
    // Device 1 was running before, so model 0 and an empty log show a fresh load and not a resumed
    // run.
    EXPECT_EQ(st.s().model, 0);
    EXPECT_TRUE(st.s().log.empty());
    EXPECT_TRUE(st.visible("forgive"));
}

TEST(DevicesShell, ComposedTextsReadTheSameInEveryScript) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"}) {
        SCOPED_TRACE(locale);
        Stage st(devtest::sized(2160, 1080, locale));
        // rfind with start position 0 returns 0 only when the text begins with the given prefix.
        // The expected words come from the loaded language's own strings, so one check serves all
        // three locales.
        EXPECT_EQ(st.text("articulate").rfind("PC " + core::prior::u32 + " ", 0), 0u);
        EXPECT_EQ(st.h.get("motif.options"), core::prior::uc14 + "|" + core::prior::uc6 + "|" + core::prior::uc19 +
                                                 "|" + core::prior::uc20);
        EXPECT_EQ(st.text("acting[5]"), core::prior::uc34 + ",NAS");
        st.execute(1);
        // The list reads with the language's comma: Arabic and Japanese have their own.
        const std::string l = locale;
        const std::string comma = l == "ar_EG.UTF-8" ? "\u060C " : l == "ja_JP.UTF-8" ? "、" : ", ";
        EXPECT_EQ(st.text("pharmacy1"), "DHCP" + comma + "NAT" + comma + "DNS" + comma + core::prior::flu17);
        // The names of the speakers come from the same translated strings, except "PC", which
        // stays as it is in each of these languages.
        EXPECT_EQ(st.s().peel, (std::vector<std::string>{core::prior::uc14, core::prior::uc6, "PC", core::prior::uc15}));
        st.through(1700);
        EXPECT_EQ(st.s().log.back().rfind(core::prior::uc15 + " : ", 0), 0u);
    }
}
