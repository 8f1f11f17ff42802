#include <gtest/gtest.h>

#include "tests/web/web_fixture.h"

using namespace webtest;
using core::prior;

namespace {

struct Said {
    int tick;
    int side;  // 0 PC, 1 server
    std::string text;
};

std::string site() { return "http://" + prior::setting("web_host"); }

// The cases name the example site by a placeholder: its host is a setting, read once the app is up.
std::string filled(std::string s) {
    for (auto [key, value] : {std::pair<std::string, std::string>{"{site}", "http://" + prior::setting("web_host")},
                              {"{secure}", "https://" + prior::setting("web_host")}})
        if (auto at = s.find(key); at != std::string::npos) s.replace(at, key.size(), value);
    return s;
}

// The Advanced plain fetch as the user reads it: every message, its tick and its speaker.
std::vector<Said> http_advanced() {
    return {{4, 0, "Accesses the website '{site}'."},
            {200, 0, "(SYN) Requests TCP connection."},
            {600, 1, "(ACK) Connection OK. (SYN) I Request TCP connection, too."},
            {1000, 0, "(ACK) Connection OK."},
            {1400, 0, "(PSH) Please send website data."},
            {1800, 1, "(ACK) OK.(PSH) Sends the website data."},
            {2200, 0, "(ACK) Received."},
            {2600, 1, "(PSH) Sends the data."},
            {3000, 0, "(ACK) Received."},
            {3400, 1, "(PSH) This is the last data. All data has been sent."},
            {3800, 0, "(ACK) OK."},
            {4200, 0, "(FIN) Finishes the connection."},
            {4600, 1, "(ACK) OK."},
            {5000, 1, "(FIN) Finishes the connection, too."},
            {5400, 0, "(ACK) OK."},
            {5799, 0, "The connection has finished."}};
}

std::string last_line(const std::string& log) {
    // Lines end with two breaks; the last one is between the last pair and the one before.
    std::string body = log.substr(0, log.size() - 2);
    size_t cut = body.rfind("\n\n");
    return cut == std::string::npos ? body : body.substr(cut + 2);
}

}  // namespace

// Each run says its messages on their ticks at the right side, keeps them in that side's log under one
// numbering, and ends where its table ends; the log panel lists them all with their speakers.
TEST(WebRun, EveryContentsAtEachLevelRunsToItsEnd) {
    struct Case {
        int contents, level, end;
        std::vector<Said> said;
    };
    const std::string secure = "Accesses website '{secure}' with SSL.";
    std::vector<Case> cases{
        {Http, 1, 800, {{4, 0, "Accesses the website '{site}'."}, {400, 1, "OK. Sends homepage data."},
                        {800, 0, "Received the data."}}},
        {Ssl, 1, 800, {{4, 0, secure}, {400, 1, "OK. Sends homepage data."}, {800, 0, "Received the data."}}},
        {Http, 2, 5800, http_advanced()},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("contents " + std::to_string(c.contents) + " level " + std::to_string(c.level));
        Stage st;
        st.execute(c.contents, c.level);
        std::string expected_log;
        int n = 0;
        for (auto m : c.said) {
            m.text = filled(m.text);
            st.through(m.tick);
            ++n;
            SCOPED_TRACE("message " + std::to_string(n));
            EXPECT_EQ(st.s().pile, n);
            EXPECT_EQ(st.text(m.side == 0 ? "thus" : "hence"), m.text);
            EXPECT_TRUE(st.shown(m.side == 0 ? "tume1" : "tume2"));
            EXPECT_EQ(last_line(st.text(m.side == 0 ? "pcM" : "seM")), std::to_string(n) + "." + m.text);
            expected_log += std::to_string(n) + "." + (m.side == 0 ? "PC" : "Server") + " : " + m.text + "\n\n";
        }
        st.until(c.end + 10);
        EXPECT_EQ(st.s().t, c.end + 1);
        EXPECT_FALSE(st.s().enabled);
        EXPECT_FALSE(st.shown("standstill"));
        st.h.click("log");
        EXPECT_EQ(st.text("chronicle"), expected_log);
        EXPECT_EQ(st.text("vaccine1"), c.contents == Ssl ? "TCP+SSL" : "TCP");
    }
}

// The intro plays for the first 200 frames after the scene is loaded, never again in that load.
TEST(WebRun, TheIntroPlaysOnceAfterLoading) {
    Stage st;
    st.execute(Http, 1);
    st.h.frames(1);
    EXPECT_TRUE(st.shown("liquidate"));
    st.h.frames(198);
    EXPECT_EQ(st.text("tj"), "198");
    EXPECT_TRUE(st.s().initial);
    st.h.frames(1);
    EXPECT_FALSE(st.shown("liquidate"));
    EXPECT_EQ(st.s().t, 0);
    EXPECT_FALSE(st.s().initial);
    EXPECT_EQ(st.s().pile, 0);
    EXPECT_EQ(st.text("fps"), "45");

    st.execute(Http, 2);
    st.h.frames(1);
    EXPECT_FALSE(st.shown("liquidate"));
    EXPECT_EQ(st.s().t, 1);
}

// The code bits ride beside figure 1 only while it travels: hidden until it leaves, then up and to the
// left of it, and gone once it has arrived.
TEST(WebRun, CodeBitsRideWithTheSecondFigure) {
    Stage st;
    st.execute(Http, 2);
    st.through(410);
    EXPECT_FALSE(st.shown("codebits"));
    st.through(411);
    ASSERT_TRUE(st.shown("codebits"));
    EXPECT_EQ(st.text("codebits"), "SYN");
    auto& cb = st.s().obj("codebits");
    auto& fig = st.s().sa.at(1);
    EXPECT_FLOAT_EQ(cb.pos.x, fig.x - 100 * prior::toil);
    EXPECT_FLOAT_EQ(cb.pos.y, fig.y + 100 * prior::toil);
    st.through(530);
    EXPECT_FALSE(st.shown("digit[1]"));
    EXPECT_FALSE(st.shown("codebits"));
}

// The client port is drawn at the first segment of each Advanced run, inside the web range; the server's
// port follows the contents; the Elementary runs show neither.
TEST(WebRun, PortLabels) {
    Stage st;
    std::vector<int> drawn;
    for (int run = 0; run < 3; ++run) {
        st.execute(Http, 2);
        st.through(4);
        std::string p = st.text("pcPort");
        ASSERT_EQ(p.rfind("port:", 0), 0u) << p;
        int port = std::stoi(p.substr(5));
        EXPECT_GE(port, 49153);
        EXPECT_LE(port, 49153 + 9999);
        drawn.push_back(port);
        EXPECT_TRUE(st.shown("pcPort"));
        EXPECT_EQ(st.text("serPort"), "port:80");
    }
    EXPECT_FALSE(drawn[0] == drawn[1] && drawn[1] == drawn[2]);

    st.execute(Ssl, 2);
    EXPECT_EQ(st.text("serPort"), "port:443");
    st.execute(Http, 1);
    st.through(4);
    EXPECT_FALSE(st.shown("pcPort"));
    EXPECT_FALSE(st.shown("serPort"));
}

// Web video only counts ticks: no message, an empty log that is no fault, chapter buttons that do nothing.
TEST(WebRun, WebVideoCountsTicksWithoutScriptOrChapters) {
    for (int level : {1, 2}) {
        Stage st;
        st.execute(Video, level);
        st.through(1000);
        EXPECT_TRUE(st.s().enabled);
        EXPECT_EQ(st.s().pile, 0);
        st.h.click("log");
        EXPECT_EQ(st.text("chronicle"), "");
        st.h.click("closeL");
        const int t = st.s().t;
        st.h.call("Recession");
        st.h.call("Progressive");
        EXPECT_EQ(st.s().t, t);
        st.h.click("standstill");
        EXPECT_FALSE(st.s().enabled);
    }
}

// The log panel: empty before the first message, and the same text when opened twice.
TEST(WebRun, LogPanelOpenedEarlyAndTwice) {
    Stage st;
    st.execute(Http, 2);
    st.through(2);
    st.h.click("log");
    EXPECT_EQ(st.text("chronicle"), "");
    st.h.click("closeL");
    st.through(200);
    st.h.click("log");
    std::string once = st.text("chronicle");
    st.h.click("closeL");
    st.h.click("log");
    EXPECT_EQ(st.text("chronicle"), once);
    EXPECT_EQ(once, "1.PC : Accesses the website '" + site() + "'.\n\n2.PC : (SYN) Requests TCP connection.\n\n");
}

// In Japanese the messages lose their blanks in balloons, side logs (also after a jump) and the log, while
// the speaker names and their separator keep theirs.
TEST(WebRun, NoBlankLanguages) {
    Stage st(screen(2160, 1080, "ja_JP.UTF-8"));
    st.execute(Http, 2);
    st.through(200);
    EXPECT_EQ(st.text("thus").find(' '), std::string::npos);
    EXPECT_EQ(st.text("pcM").find(' '), std::string::npos);
    st.h.click("log");
    std::string log = st.text("chronicle");
    for (size_t at = 0, end; (end = log.find("\n\n", at)) != std::string::npos; at = end + 2) {
        std::string line = log.substr(at, end - at);
        ASSERT_NE(line.find(" : "), std::string::npos) << line;
        EXPECT_EQ(line.substr(line.find(" : ") + 3).find(' '), std::string::npos) << line;
    }
    st.h.click("closeL");
    st.h.call("Progressive");
    st.h.call("Progressive");
    EXPECT_NE(st.text("pcM"), "");
    EXPECT_EQ(st.text("pcM").find(' '), std::string::npos);
    EXPECT_EQ(st.text("seM").find(' '), std::string::npos);
}

// Loaded from the menu the scene waits behind its panels; the description shows the first contents
// whatever the drop-down shows, until the user changes it.
TEST(WebRun, MenuEntryWaitsWithItsChoices) {
    test::Harness h(screen());
    h.set("agenda", "1");
    h.set("whole", "at_large");
    h.set("theme", "1");
    h.set("level", "2");
    h.load("at_large");
    EXPECT_EQ(h.get("motif.value"), "1");
    EXPECT_EQ(h.get("extent.value"), "1");
    EXPECT_EQ(h.get("annotation.text"), "viewing website with browser");
    EXPECT_EQ(h.get("forgive.visible"), "true");
    EXPECT_EQ(h.get("carry_out.visible"), "false");
    EXPECT_EQ(h.get("conduct.visible"), "true");
    EXPECT_EQ(h.get("dew2.text"), "'Faxen' Web server");
    EXPECT_EQ(h.field("enabled"), "false");
    h.select("motif", 2);
    EXPECT_EQ(h.get("annotation.text"), "Viewing website providing web video.");
}
