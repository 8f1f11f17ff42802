/*
 * Checks what the scene shows before a run and just after Execute: its panels and labels, the
 * choice of mode, font sizes and the log. The tests press buttons by name through a Stage and read
 * results back as text, so numbers, flags and colours are compared as strings. Tests that need a
 * run call execute with Web or Mail, and some then let ticks pass with through. The log tests
 * instead write the told count straight into pile, which sets how many script entries the log
 * lists.
 */
#include <gtest/gtest.h>

#include "tests/stratum/stratum_fixture.h"

using namespace stratumtest;

// The lesson waits on its two panels with every caption and label written, halted, its halt button hidden.
TEST(StratumSetUp, OpensOnItsPanelsWithItsLabels) {
    Stage st;
    EXPECT_TRUE(st.shown("conduct"));
    EXPECT_TRUE(st.shown("demonstrate"));
    EXPECT_TRUE(st.shown("forgive"));
    EXPECT_FALSE(st.shown("carry_out"));
    EXPECT_FALSE(st.shown("standstill"));
    EXPECT_FALSE(st.shown("all_the_way"));
    EXPECT_FALSE(st.shown("as_regards"));
    // This stays true until an Execute clears it, and a reload of the scene sets it again.
    EXPECT_EQ(st.h.field("first"), "true");
    EXPECT_EQ(st.h.field("enabled"), "false");
    const std::pair<const char*, const char*> labels[] = {
        {"articulate", "TCP/IP Layer explanation"},
        {"account", "Select web action"},
        {"annotation", "The process of viewing website with focus on the Layer model."},
        {"crew[0]", "Application\nlayer"},
        {"crew[3]", "Network interface layer"},
        {"crew[4]", "Network interface layer"},
        {"crew[7]", "Application\nlayer"},
        {"dewbb", "Server B"},
        {"dewcc", "Router C"},
        {"dewdd", "Router D"},
        {"affirm1", "A's PC or Phone"},
        {"affirm2", "Server B"},
        {"affirm3", "Destination MAC"},
        {"affirm4", "Destination IP"},
        {"head1", "part of IP header"},
        {"head2", "part of Ethernet header"},
        {"pharmacy0", "omission"},
        {"vaccine0", "protocol"},
        {"vaccine1", "TCP"},
        {"phase", "Chapter"},
        {"bulletin", "Select contents and animation speed."},
    };
    // Texts must match exactly, line breaks included: "Application\nlayer" fails if its break
    // becomes a blank.
    for (auto [label, text] : labels) EXPECT_EQ(st.text(label), text) << label;
    EXPECT_EQ(st.h.get("as_to.text"), "Show header");
    EXPECT_EQ(st.h.get("motif.options"), "View website|Send email");
    EXPECT_EQ(st.h.get("consign.text"), "Close");
    EXPECT_EQ(st.h.get("forgive.text"), "Execute");
}

// Before the first Execute the run's buttons do nothing, while the panels, the log and the scene list work.
TEST(StratumSetUp, NothingRunsBeforeTheFirstExecute) {
    Stage st;
    // Closes the opening panel, so the buttons below are pressed on the bare scene; explain brings
    // the panel back further down.
    st.h.click("consign");
    for (const char* b : {"recede", "leave_out", "all_back", "as_to"}) {
        st.h.click(b);
        EXPECT_EQ(st.h.field("t"), "0") << b;
        EXPECT_EQ(st.h.field("scar"), "1") << b;
        EXPECT_EQ(st.h.field("enabled"), "false") << b;
    }
    // The last button pressed in the loop was as_to, so this shows that the header panel did not
    // open either.
    EXPECT_FALSE(st.shown("as_regards"));
    st.h.click("log");
    EXPECT_TRUE(st.shown("all_the_way"));
    // With a count of 0 the log is its heading alone.
    EXPECT_EQ(st.text("chronicle"), "* [protocol] : \n\n");
    st.h.click("closeL");
    st.h.click("drop_in");
    // Opened this way, the selection panel offers carry_out and retract in place of forgive, the
    // opening's Execute button.
    EXPECT_TRUE(st.shown("carry_out"));
    EXPECT_TRUE(st.shown("retract"));
    EXPECT_FALSE(st.shown("forgive"));
    st.h.click("retract");
    st.h.click("explain");
    EXPECT_TRUE(st.shown("conduct"));
    st.h.click("consign");
    st.h.click("scenes");
    EXPECT_TRUE(st.shown("comprehensive"));
    EXPECT_EQ(st.h.get("option.value"), "10");
}

// One Execute per mode, each on a new Stage. The table holds what differs between the modes; the
// literal values in the loop must hold for both.
TEST(StratumSetUp, ExecutePreparesEitherMode) {
    struct Case {
        int mode;
        const char* subject;
        const char* options;
        const char* pr;
        const char* co;
        bool mail_pictures;
    };
    const Case cases[] = {
        {Web, "TCP/IP Layer ,View website", "HTTP|TCP|IP|Ethernet", "HTTP", "Access website", false},
        {Mail, "TCP/IP Layer ,Send email", "SMTP|TCP|IP|Ethernet", "MIME protocol", "Create email", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Stage st;
        st.execute(c.mode);
        EXPECT_EQ(st.text("subject"), c.subject);
        EXPECT_EQ(st.h.get("with_respect_to.options"), c.options);
        EXPECT_EQ(st.h.get("with_respect_to.value"), "0");
        EXPECT_EQ(st.text("pr"), c.pr);
        EXPECT_EQ(st.text("co"), c.co);
        EXPECT_EQ(st.text("pharmacy1"), "DHCP, NAT");
        EXPECT_EQ(st.h.field("model"), std::to_string(c.mode));
        EXPECT_EQ(st.h.field("first"), "false");
        EXPECT_EQ(st.h.field("enabled"), "true");
        // No frame has passed since Execute, so the run is enabled but has told no message yet.
        EXPECT_EQ(st.h.field("pile"), "0");
        // Six characters cover the first two chapter starts with their closing bars, so a second
        // start of 6000 could not pass for 600.
        EXPECT_EQ(st.h.field("ssc").substr(0, 6), c.mode == Web ? "0|600|" : "0|800|");
        EXPECT_TRUE(st.shown("standstill"));
        EXPECT_EQ(st.h.get("standstill.sprite"), "halt_running");
        EXPECT_FALSE(st.shown("demonstrate"));
        EXPECT_TRUE(st.shown("facility"));
        EXPECT_EQ(st.h.get("empirical.sprite"), c.mode == Web ? "mode_web" : "mode_mail");
        for (const char* n : {"le1", "le2", "ma1"}) EXPECT_EQ(st.shown(n), c.mail_pictures) << n;
        EXPECT_EQ(st.shown("le3"), !c.mail_pictures);
        // Pink marks the working layer's name, and a run starts at layer 0.
        EXPECT_EQ(st.h.get("crew[0].color"), "1,0,0.8,1");
    }
}

// The web data block never shows the e-mail run's text: a web Execute after an e-mail run starts it empty.
TEST(StratumSetUp, TheWebDataBlockStartsEmptyAfterAnEmailRun) {
    Stage st;
    st.execute(Mail);
    st.through(10);
    // Proves the e-mail run really wrote text here; otherwise the empty check after the web
    // Execute would prove nothing.
    EXPECT_NE(st.text("pa00"), "");
    // The same Stage is used again, so leftover text would still be there had Execute not cleared
    // it.
    st.execute(Web);
    EXPECT_EQ(st.text("pa00"), "");
    st.through(10);
    // Restart is a second way into a web run and must leave the block empty too.
    st.h.click("all_back");
    EXPECT_EQ(st.text("pa00"), "");
}

// The mode of the last Execute outlives the scene: a reload (a return from the legend) starts in it.
TEST(StratumSetUp, TheModeIsKeptOverAReload) {
    Stage st;
    st.execute(Mail);
    st.h.load("stratum");
    st.h.frames(1);
    EXPECT_EQ(st.h.field("model"), "1");
    // The chapter table already follows the kept mode before any Execute: 800 is the e-mail run's
    // second start, 600 the web run's.
    EXPECT_EQ(st.h.field("ssc").substr(0, 6), "0|800|");
    EXPECT_EQ(st.h.field("first"), "true");
    // The description line shows the web mode's text whatever the kept mode is.
    EXPECT_EQ(st.text("annotation"), "The process of viewing website with focus on the Layer model.");
    st.h.click("consign");
    // Opening the selection panel brings the selector and the description in line with the kept
    // mode.
    st.h.click("drop_in");
    EXPECT_EQ(st.h.get("motif.value"), "1");
    EXPECT_EQ(st.text("annotation"), "The process of sending email with focus on the Layer model.");
}

TEST(StratumSetUp, FontSizesFollowTheLanguage) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
        SCOPED_TRACE(locale);
        Stage st(test::sized(2160, 1080, locale));
        // The base size is read from the scene, so the factors below are tested against whatever
        // size the language gets.
        const int remit = std::stoi(st.h.field("remit"));
        const std::pair<const char*, float> sizes[] = {
            {"annotation", 1}, {"pharmacy0", 1}, {"vaccine0", 1}, {"phase", 1},  {"prompt", 1},
            {"pr", 0.9f},      {"pr2", 0.9f},    {"head1", 0.9f}, {"head2", 0.9f}, {"notice", 0.8f},
            {"eq", 0.8f},      {"ex", 0.8f},     {"dewcc", 0.8f}, {"affirm1", 0.8f}, {"crew[5]", 0.8f},
        };
        // Sizes are cut to whole numbers, not rounded: a base of 31 at 0.8 gives 24.8, so 24.
        for (auto [label, factor] : sizes)
            EXPECT_EQ(st.font(label), static_cast<int>(static_cast<float>(remit) * factor)) << label;
        // Only the languages written without blanks size the header panel's title and second port.
        const bool cjk = std::string(locale).rfind("ja", 0) == 0;
        EXPECT_EQ(st.font("port2"), cjk ? st.font("port1") : 28);
        EXPECT_EQ(st.font("saying"), cjk ? static_cast<int>(static_cast<float>(remit) * 0.9f) : 36);
    }
}

// The log: the heading, then each told entry as its number, ". ", the tag part only for a tag, the message.
TEST(StratumLog, ShowsTheToldEntriesOfTheMode) {
    Stage st;
    st.execute(Web);
    // Sets the count by hand instead of playing the run up to its second message.
    st.h.set("pile", "2");
    st.h.click("log");
    // This reference is used again after the e-mail Execute below, so it relies on Execute keeping
    // the same scene object.
    auto& s = st.s();
    EXPECT_EQ(st.text("chronicle"), "* [protocol] : \n\n1. [HTTP] : " + s.uw100 + "\n\n2. [HTTP] : " + s.uw101 + "\n\n");
    EXPECT_EQ(st.h.get("superb.value"), "1");
    st.h.click("closeL");
    st.execute(Mail);
    st.h.set("pile", "5");
    st.h.click("log");
    const std::string log = st.text("chronicle");
    // Entries 1 and 2 have no tag, so the message follows the number directly; entry 3 shows the
    // bracketed form.
    EXPECT_NE(log.find("\n\n1. " + s.uw0 + "\n\n2. " + s.uw00 + "\n\n3. [MIME] : " + s.uw1), std::string::npos) << log;
    // One entry may join two strings into a single message.
    EXPECT_NE(log.find("5. [SMTP,MIME] : " + s.uw7 + s.uw10 + "\n\n"), std::string::npos) << log;
    // Both scripts are present whichever mode ran last, and their sizes equal the message counts
    // at the end of a full run.
    EXPECT_EQ(s.stack[Web].size(), 54u);
    EXPECT_EQ(s.stack[Mail].size(), 35u);
    EXPECT_EQ(s.stack[Web].back(), (std::pair<std::string, std::string>{"", s.uw151}));
}

// A log count past the script is a fault: the log catches it, says "mortgage" and shows nothing.
TEST(StratumLog, ACountPastTheScriptLeavesTheLogEmpty) {
    Stage st;
    st.h.expect_faults = true;
    st.execute(Mail);
    // The e-mail script has 35 entries, at indexes 0 to 34, so a count of 36 asks for index 35,
    // one past the end.
    st.h.set("pile", "36");
    st.h.click("log");
    // The 35 valid entries are not shown either: a fault leaves no partial log.
    EXPECT_EQ(st.text("chronicle"), "");
    EXPECT_TRUE(st.h.logged("mortgage"));
}
