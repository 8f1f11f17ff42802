#include <gtest/gtest.h>

#include <array>

#include "tests/letter/letter_fixture.h"

using namespace lettertest;
using core::prior;

namespace {

// The log's lines as (speaker, message).
std::vector<std::pair<std::string, std::string>> lines(const std::string& log) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find("\n\n", at);
        std::string line = log.substr(at, end - at);
        size_t dot = line.find('.'), colon = line.find(" : ");
        out.emplace_back(line.substr(dot + 1, colon - dot - 1), line.substr(colon + 3));
        at = end + 2;
    }
    return out;
}

// The speaker index of a log line's name; the webmail site's "Server" stands at ISP X or ISP Y.
int speaker_of(const std::string& name, int contents) {
    static const char* const names[] = {"PC A", "ISP X", "ISP Y", "PC B"};
    if (name == "Server") return contents == WebSend ? 1 : 2;
    for (int i = 0; i < 4; ++i)
        if (name == names[i]) return i;
    return -1;
}

}  // namespace

// Each Advanced run ends on its end tick with its number of messages, and every message shows in its
// speaker's balloon as the log lists it, but for the one data segment whose balloon and log line differ.
TEST(LetterAdvanced, EveryContentsRunsToItsEndAndEachBalloonMatchesTheLog) {
    struct Case {
        int contents, end, messages;
    };
    const Case cases[] = {{Smtp, 4600, 13}, {Auth, 5600, 15}, {WebSend, 5900, 16},
                          {Pop, 4000, 12},  {Imap, 3400, 10}, {WebReceive, 3500, 10}};
    for (auto& c : cases) {
        SCOPED_TRACE("contents " + std::to_string(c.contents));
        Stage st;
        st.execute(c.contents, 2);
        EXPECT_TRUE(st.shown("recede"));
        EXPECT_TRUE(st.shown("leave_out"));
        std::vector<std::pair<int, std::string>> told;  // the balloon each message went to, and its text
        st.until(0);
        while (st.s().enabled && st.s().t < 7000) {
            const int before = st.s().pile;
            std::array<std::string, 4> was;
            for (int i = 0; i < 4; ++i) was[static_cast<size_t>(i)] = st.text(balloon(i));
            st.h.frames(1);
            if (st.s().pile == before) continue;
            ASSERT_EQ(st.s().pile, before + 1) << "tick " << st.s().t - 1;
            int who = -1;
            for (int i = 0; i < 4; ++i)
                if (st.text(balloon(i)) != "" && st.text(balloon(i)) != was[static_cast<size_t>(i)]) who = i;
            told.emplace_back(who, who >= 0 ? st.text(balloon(who)) : "");
            if (who >= 0) {
                EXPECT_TRUE(st.shown("thereby[" + std::to_string(who) + "]"));
            }
        }
        EXPECT_EQ(st.s().t, c.end + 1);
        EXPECT_FALSE(st.shown("standstill"));
        const auto log = lines(st.log());
        ASSERT_EQ(log.size(), static_cast<size_t>(c.messages));
        ASSERT_EQ(told.size(), log.size());
        for (size_t n = 0; n < log.size(); ++n) {
            SCOPED_TRACE("message " + std::to_string(n + 1));
            std::string expected = log[n].second;
            if (c.contents == Auth && n == 6) {
                EXPECT_EQ(expected, "(ACK)+(PSH) Sends email to Mr. B.");
                expected = "(ACK)+(PSH) Sends the email.";
            }
            EXPECT_EQ(told[n].second, expected);
            EXPECT_EQ(told[n].first, speaker_of(log[n].first, c.contents)) << log[n].first;
        }
    }
}

// The log of the authenticated sending run, word for word, with its speakers.
TEST(LetterAdvanced, TheAuthenticatedRunLogsItsFifteenMessages) {
    Stage st;
    st.execute(Auth, 2);
    st.until(6000);
    const std::string syn_ack = "(ACK) Connection OK. (SYN) I Request TCP connection, too.";
    const std::vector<std::pair<std::string, std::string>> expected{
        {"PC A", "Sends email to Mr. B."},
        {"PC A", "(SYN) Requests TCP connection."},
        {"ISP X", syn_ack},
        {"PC A", "(ACK) Connection OK."},
        {"PC A", "(PSH) Sends ID and password before sending email."},
        {"ISP X", "(ACK)+(PSH) The user was identified."},
        {"PC A", "(ACK)+(PSH) Sends email to Mr. B."},
        {"ISP X", "(ACK) Received the email."},
        {"PC A", "The email has been sent."},
        {"ISP X", "(SYN) Requests TCP connection."},
        {"ISP Y", syn_ack},
        {"ISP X", "(ACK) Connection OK."},
        {"ISP X", "(PSH) Sends the email."},
        {"ISP Y", "(ACK) Received the email."},
        {"ISP X", "The email has been sent.(Omit finishing the connection)"},
    };
    EXPECT_EQ(lines(st.log()), expected);
}

// The SYN message names the webmail site when PC A opens the webmail connection and when PC B reads
// webmail; the relay to ISP Y and the mail connections ask for a plain connection.
TEST(LetterAdvanced, SynWordingByContentsAndChapter) {
    struct Case {
        int contents, tick;
        const char* balloon;
        const char* text;
    };
    const char* site = "(SYN) Requests TCP connection to the webmail site.";
    const char* plain = "(SYN) Requests TCP connection.";
    const Case cases[] = {{WebSend, 205, "pcM", site}, {WebSend, 3705, "seM", plain}, {WebReceive, 805, "pjM", site},
                          {Smtp, 205, "pcM", plain},   {Smtp, 2405, "seM", plain},   {Imap, 805, "pjM", plain}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.contents) + " at " + std::to_string(c.tick));
        Stage st;
        st.execute(c.contents, 2);
        st.through(c.tick);
        EXPECT_EQ(st.text(c.balloon), c.text);
    }
}

// Reached by play or by chapter skips, a chapter starts with the same messages told, the same labels and
// lines, and the same first step on the same connection.
TEST(LetterAdvanced, AChapterJumpRebuildsWhatPlayReaches) {
    const char* const stage[] = {"pcPort", "serPort[0]", "serPort[1]", "serPort[2]", "sjPort[0]", "sjPort[1]",
                                 "sjPort[2]", "pjPort", "join0", "join2", "join0j", "haunt[0]", "haunt[1]"};
    auto seen = [&](Stage& st) {
        std::string out = "pile " + std::to_string(st.s().pile) + " from " + std::to_string(int(st.s().foreV.x)) +
                          "," + std::to_string(int(st.s().foreV.y));
        for (const char* n : stage) out += std::string(" ") + n + (st.shown(n) ? "+" : "-");
        return out;
    };
    for (int contents : {Smtp, Auth, WebSend, Pop, Imap, WebReceive}) {
        Stage played;
        played.execute(contents, 2);
        const std::vector<int> starts = played.s().ssc;
        for (size_t k = 1; k < starts.size(); ++k) {
            SCOPED_TRACE("contents " + std::to_string(contents) + " chapter " + std::to_string(k + 1));
            played.through(starts[k]);
            Stage jumped;
            jumped.execute(contents, 2);
            for (size_t j = 0; j < k; ++j) jumped.h.click("leave_out");
            EXPECT_EQ(jumped.s().t, starts[k]);
            jumped.h.frames(1);
            EXPECT_EQ(seen(jumped), seen(played));
            EXPECT_EQ(jumped.text("sc"), std::to_string(k + 1));
        }
    }
}

// The code bits ride beside figure 1 on their backing from its first move to its arrival: below left of
// it on the PC connections (kind 1), to its right on the relay between the ISPs (kind 11).
TEST(LetterAdvanced, CodeBitsRideWithTheSecondFigure) {
    struct Case {
        int tick;  // figure 1's first move
        const char* text;
        float dx, dy;
    };
    const Case cases[] = {{411, "SYN", -55, 65}, {811, "SYN,ACK", -55, 65}, {1211, "ACK", -55, 65}, {1611, "ACK,PSH", -55, 65},
                          
                          {2611, "SYN", 200, 55}, {3811, "ACK,PSH", 200, 55}};
    Stage st;
    st.execute(Smtp, 2);
    const float toil = std::stof(st.h.field("toil"));
    for (auto& c : cases) {
        SCOPED_TRACE(c.tick);
        st.through(c.tick - 1);
        EXPECT_FALSE(st.shown("codebits"));
        st.through(c.tick);
        ASSERT_TRUE(st.shown("codebits"));
        EXPECT_EQ(st.text("codebits"), c.text);
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(std::stof(st.h.get("codebits.x")), std::stof(st.h.get("digit[1].x")) + c.dx * toil, 0.01);
            EXPECT_NEAR(std::stof(st.h.get("codebits.y")), std::stof(st.h.get("digit[1].y")) + c.dy * toil, 0.01);
            EXPECT_EQ(st.h.get("codebits_back.x"), st.h.get("codebits.x"));
            EXPECT_TRUE(st.shown("codebits_back"));
            st.through(c.tick + 95);
        }
        st.through(c.tick + 102);
        EXPECT_FALSE(st.shown("codebits"));
        EXPECT_FALSE(st.shown("codebits_back"));
    }
}

// Two chapter skips without a frame between them land in the relay's data segment, which still travels
// from the ISP X server to the ISP Y server.
TEST(LetterAdvanced, TwoSkipsIntoTheRelaySegmentKeepItsConnection) {
    Stage st;
    st.execute(Smtp, 2);
    st.through(1500);
    st.h.click("leave_out");
    st.h.click("leave_out");
    ASSERT_EQ(st.s().t, 3600);
    EXPECT_EQ(st.s().pile, 10);
    st.through(3801);
    EXPECT_EQ(st.text("seM"), "(PSH) Sends the email.");
    EXPECT_EQ(st.h.get("digit[0].y"), st.h.get("ser.y"));
    EXPECT_GT(std::stof(st.h.get("digit[0].x")), std::stof(st.h.get("ser.x")));
    st.through(4000);
    EXPECT_EQ(st.text("sjM"), "(ACK) Received the email.");
}

// After a run with five chapters, a chapter button pressed in the first ticks of a three-chapter run acts
// on the new run's chapters.
TEST(LetterAdvanced, ChaptersOfTheNewRunAfterALongerOne) {
    Stage st;
    st.execute(Auth, 2);
    st.through(300);
    for (int i = 0; i < 4; ++i) st.h.click("leave_out");
    ASSERT_EQ(st.s().scar, 5);
    st.execute(Pop, 2);
    st.h.frames(2);
    st.h.click("recede");
    EXPECT_EQ(st.s().scar, 1);
    EXPECT_EQ(st.s().t, 0);
    st.h.click("leave_out");
    EXPECT_EQ(st.s().scar, 2);
    EXPECT_EQ(st.s().t, 800);
    EXPECT_EQ(st.s().pile, 3);
}

// A message on the current connection empties the other end's balloon and hides its picture; in Japanese
// the acknowledgement loses its blanks and still counts as one message.
TEST(LetterAdvanced, AConnectionMessageEmptiesTheOtherEnd) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
        SCOPED_TRACE(locale);
        Stage st(test::sized(2160, 1080, locale));
        st.execute(Smtp, 2);
        st.through(4);
        st.through(205);
        EXPECT_TRUE(st.shown("thereby[0]"));
        st.through(600);
        EXPECT_EQ(st.text("pcM"), "");
        EXPECT_FALSE(st.shown("thereby[0]"));
        const std::string syn_ack = core::Lesson::Sentences(prior::uu5, prior::upa02);
        EXPECT_EQ(st.text("seM"), prior::judicial == 1 ? core::Lesson::NoBlanks(syn_ack) : syn_ack);
        st.through(1000);
        const std::string ack = prior::judicial == 1 ? core::Lesson::NoBlanks(prior::uu5) : prior::uu5;
        EXPECT_EQ(st.text("pcM"), ack);
        EXPECT_FALSE(st.shown("thereby[1]"));
        EXPECT_EQ(st.s().pile, 4);
    }
}
