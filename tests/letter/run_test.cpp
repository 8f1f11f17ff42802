#include <gtest/gtest.h>

#include "tests/letter/letter_fixture.h"

using namespace lettertest;

namespace {

struct Said {
    int tick;
    int speaker;
    std::string text;
    std::string balloons;  // the speakers whose balloons show after the tick, left to right
};

const std::string kSends = "Sends email to Mr. B.", kRelays = "Sends the email to receiver's SMTP and POP server.",
                  kSent = "The email has been sent.", kFromOutside = "Email is sent from the external SMTP server.",
                  kStored = "The email was stored.", kBox = "Confirms the email box. Accesses with ID and password.";

std::string shown_balloons(Stage& st) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        if (st.shown("thereby[" + std::to_string(i) + "]")) out += std::to_string(i);
    return out;
}

}  // namespace

// Each Elementary run says its messages on their ticks in the right balloons, clears the others as its
// table says, ends on its end tick with the halt button gone and no chain panel, and its log lists every
// message with its speaker ("Server" for the webmail site).
TEST(LetterRun, EveryContentsAtTheElementaryLevelRunsToItsEnd) {
    struct Case {
        int contents, end;
        std::vector<Said> said;
        std::vector<std::string> speakers;
    };
    const std::vector<std::string> names{"PC A", "ISP X", "ISP Y", "PC B"};
    std::vector<Case> cases{
        {Smtp, 1000, {{4, 0, kSends, "0"}, {400, 1, kRelays, "1"}, {800, 1, kSent, "1"}}, names},
        {Auth,
         1800,
         {{4, 0, "Sends ID and password before sending email.", "0"},
          {400, 1, "The user was identified.", "1"},
          {800, 0, kSends, "0"},
          {1200, 1, kRelays, "1"},
          {1600, 1, kSent, "1"}},
         names},
        {WebSend,
         2100,
         {{4, 0, "Sends email to Mr. B by webmail.Accesses the webmail site.", "0"},
          {400, 1, "Returns the webmail data such as the received email and draft.", "1"},
          {800, 0, "Conducts to create email and sends it.", "0"},
          {1200, 1, "Passes the email to the local or internal SMTP server.", "1"},
          {1600, 1, kRelays, "1"},
          {1900, 1, kSent, "1"}},
         {"PC A", "Server", "ISP Y", "PC B"}},
        {Pop,
         1800,
         {{4, 2, kFromOutside, "2"},
          {400, 2, kStored, "2"},
          {600, 3, kBox, "3"},
          {1000, 2, "Permits login and sends all the stored email.", "2"},
          {1400, 3, "Received the email.", "23"},
          {1600, 3, "Received all the email. After this, PC holds these email and can display them at offline.", "3"}},
         names},
        {Imap,
         1800,
         {{4, 2, kFromOutside, "2"},
          {400, 2, kStored, "2"},
          {600, 3, kBox, "3"},
          {1000, 2, "Permits login and sends the email that the user selects.", "2"},
          {1400, 3, "Received the selected email temporarily.", "3"},
          {1600, 3, "At using IMAP, if PC is offline, it can't display the email.", "3"}},
         names},
        {WebReceive,
         2000,
         {{4, 2, kFromOutside, "2"},
          {400, 2, kStored, "2"},
          {600, 3, "Accesses the webmail site.", "3"},
          {1000, 2, "Gets email from the local or internal POP server.", "2"},
          {1500, 2, "Returns the received webmail data.", "2"},
          {1800, 3, "Received the webmail data.", "3"}},
         {"PC A", "ISP X", "Server", "PC B"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("contents " + std::to_string(c.contents));
        Stage st;
        st.execute(c.contents, 1);
        std::string expected_log;
        int n = 0;
        for (auto& m : c.said) {
            st.through(m.tick);
            ++n;
            SCOPED_TRACE("message " + std::to_string(n));
            EXPECT_EQ(st.s().pile, n);
            EXPECT_EQ(st.text(balloon(m.speaker)), m.text);
            EXPECT_EQ(shown_balloons(st), m.balloons);
            expected_log += std::to_string(n) + "." + c.speakers[static_cast<size_t>(m.speaker)] + " : " + m.text + "\n\n";
        }
        st.until(c.end + 10);
        EXPECT_EQ(st.s().t, c.end + 1);
        EXPECT_FALSE(st.s().enabled);
        EXPECT_FALSE(st.shown("standstill"));
        EXPECT_FALSE(st.shown("by_way_of"));
        EXPECT_EQ(st.log(), expected_log);
    }
}

// The intro plays for the first 200 frames after the scene is loaded and never again in that load: a
// second Execute performs tick 4 in its fifth frame.
TEST(LetterRun, TheIntroPlaysOnlyOnTheFirstRun) {
    Stage st;
    st.execute(Smtp, 1);
    st.h.frames(1);
    EXPECT_TRUE(st.shown("liquidate"));
    st.h.frames(198);
    EXPECT_TRUE(st.s().initial);
    EXPECT_FALSE(st.shown("thereby[0]"));
    st.h.frames(1);
    EXPECT_FALSE(st.shown("liquidate"));
    EXPECT_EQ(st.s().t, 0);
    st.h.frames(5);
    EXPECT_EQ(st.text("pcM"), kSends);

    st.execute(Auth, 1);
    st.h.frames(4);
    EXPECT_FALSE(st.shown("liquidate"));
    EXPECT_FALSE(st.shown("thereby[0]"));
    st.h.frames(1);
    EXPECT_EQ(st.text("pcM"), "Sends ID and password before sending email.");
}

// A train moves its figures 10 ticks apart; the short hops to and from a server's own mail service take
// 20 ticks a figure, the acknowledgement of the relay to ISP Y 70, the others 100.
TEST(LetterRun, TrainsCrossInTheirTicks) {
    struct Case {
        int contents, level, start, figure, ticks;
        const char *from, *to;
    };
    const Case cases[] = {
        {WebSend, 1, 1400, 0, 20, "ser", "serPort[2]"},
        {WebSend, 1, 1400, 9, 20, "ser", "serPort[2]"},
        {WebReceive, 1, 1200, 9, 20, "sjPort[2]", "sj"},
        {Smtp, 1, 200, 3, 100, "pc1", "ser"},
        {WebSend, 2, 3200, 9, 20, "ser", "serPort[2]"},
        {WebReceive, 2, 2600, 9, 20, "sjPort[2]", "sj"},
        {Pop, 2, 450, 3, 70, "sj", "ser"},
        {WebReceive, 2, 450, 3, 70, "sjPort[2]", "ser"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.contents) + " level " + std::to_string(c.level) + " figure " +
                     std::to_string(c.figure));
        Stage st;
        st.execute(c.contents, c.level);
        const std::string fig = "digit[" + std::to_string(c.figure) + "]";
        const int leaves = c.start + 10 * c.figure + 1;
        st.through(leaves - 1);
        EXPECT_FALSE(st.shown(fig));
        st.through(leaves);
        EXPECT_TRUE(st.shown(fig));
        const float x0 = std::stof(st.h.get(c.from + std::string(".x")));
        const float x1 = std::stof(st.h.get(c.to + std::string(".x")));
        const float y0 = std::stof(st.h.get(c.from + std::string(".y")));
        const float y1 = std::stof(st.h.get(c.to + std::string(".y")));
        EXPECT_NEAR(std::stof(st.h.get(fig + ".x")), x0 + (x1 - x0) / c.ticks, 0.01);
        EXPECT_NEAR(std::stof(st.h.get(fig + ".y")), y0 + (y1 - y0) / c.ticks, 0.01);
        // The short hops add steps that are exact in binary, so the arrival tick is exact too.
        if (c.ticks != 20) continue;
        st.through(leaves + c.ticks - 1);
        EXPECT_TRUE(st.shown(fig));
        st.through(leaves + c.ticks);
        EXPECT_FALSE(st.shown(fig));
    }
}

// The port labels: the servers' fixed ports, the dynamic client ports inside 49152–65535, the same after a
// restart and new at the next Execute.
TEST(LetterRun, PortLabelsOfEachContents) {
    struct Case {
        int contents;
        std::vector<std::pair<const char*, std::string>> fixed;  // "" for a dynamic port
    };
    const Case cases[] = {
        {Smtp, {{"serPort[0]", "port:25"}, {"serPort[1]", ""}, {"pcPort", ""}, {"sjPort[1]", "port:25"}}},
        {Auth, {{"serPort[0]", "port:587"}, {"serPort[1]", ""}, {"pcPort", ""}, {"sjPort[1]", "port:25"}}},
        {WebSend,
         {{"serPort[0]", "port:80"}, {"serPort[1]", ""}, {"serPort[2]", "port:25"}, {"pcPort", ""},
          {"sjPort[1]", "port:25"}}},
        {Pop, {{"sjPort[0]", "port:110"}, {"sjPort[1]", "port:25"}, {"pjPort", ""}, {"serPort[1]", ""}}},
        {Imap, {{"sjPort[0]", "port:143"}, {"sjPort[1]", "port:25"}, {"pjPort", ""}, {"serPort[1]", ""}}},
        {WebReceive,
         {{"sjPort[0]", "port:80"}, {"sjPort[1]", "port:25"}, {"sjPort[2]", "port:110"}, {"pjPort", ""},
          {"serPort[1]", ""}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("contents " + std::to_string(c.contents));
        Stage st;
        st.execute(c.contents, 1);
        std::vector<std::string> first;
        for (auto& [label, expected] : c.fixed) {
            const std::string text = st.text(label);
            first.push_back(text);
            if (!expected.empty()) {
                EXPECT_EQ(text, expected) << label;
                continue;
            }
            ASSERT_EQ(text.rfind("port:", 0), 0u) << label;
            const int port = std::stoi(text.substr(5));
            EXPECT_GE(port, 49152) << label;
            EXPECT_LE(port, 65535) << label;
        }
        st.through(700);
        st.h.click("all_back");
        for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(st.text(c.fixed[i].first), first[i]);
        // A new Execute draws again: with two draws of 16384 values, both repeating is a fault, not chance.
        st.execute(c.contents, 1);
        bool changed = false;
        for (size_t i = 0; i < first.size(); ++i) changed |= st.text(c.fixed[i].first) != first[i];
        EXPECT_TRUE(changed);
    }
}
