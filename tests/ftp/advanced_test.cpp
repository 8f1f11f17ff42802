#include <gtest/gtest.h>

#include "tests/ftp/ftp_fixture.h"

using namespace ftptest;
using core::prior;

namespace {

struct Said {
    int side;  // 0 PC, 1 server
    std::string text;
};

const std::string kOk = "(ACK) Connection OK.";

std::vector<Said> control(const std::string& first) {
    return {{0, first},
            {0, "(SYN) Requests FTP control connection."},
            {1, kOk + " (SYN) Requests FTP control connection, too."},
            {0, "(ACK) FTP control connection OK."},
            {0, "(PSH) Logins with ID and password. And then I am going to downloads two files."},
            {1, "(ACK) OK. Then we must establish a new connection for FTP data communication."}};
}

// A file over the data connection, received by the PC, and the close the server begins.
std::vector<Said> file() {
    return {{1, "(PSH) Sends the file."},          {0, "(ACK) Received the file."},
            {1, "(FIN) Finishes the data connection."}, {0, "(ACK) OK."},
            {0, "(FIN) Finishes the connection, too."}, {1, "(ACK) OK."}};
}

std::vector<Said> joined(std::initializer_list<std::vector<Said>> parts) {
    std::vector<Said> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::string kRequest = "(SYN) Requests FTP data connection so as to send the file.";
const std::string kToo = kOk + " (SYN) Requests FTP data connection, too.";
const std::string kNext = "(SYN) Requests FTP data connection again for the next file.";

struct Run {
    int contents, end;
    std::vector<Said> said;
    std::vector<int> chapter_piles;  // messages told before each chapter's first tick
};

std::vector<Run> runs() {
    return {
        {Active, 11300,
         joined({control("Downloads files with FTP active mode."),
                 {{1, kRequest},
                  {0, "Firewall of OS or anti virus software blocks the request for connection from a server."},
                  {0, "Firewall setting must be changed so that the communication may be permitted."},
                  {0, "Setting is changed. Firewall Permits the request."},
                  {1, kRequest},
                  {0, kToo},
                  {1, kOk}},
                 file(),
                 {{1, kNext}, {0, kToo}, {1, kOk}},
                 file()}),
         {0, 4, 10, 13, 19, 22}},
        {Passive, 10200,
         joined({control("Downloads files with FTP passive mode."),
                 {{0, "(SYN) Requests FTP data connection so as to send the file. Firewall doesn't block this."},
                  {1, kToo},
                  {0, kOk}},
                 file(),
                 {{0, kNext}, {1, kToo}, {0, kOk}},
                 file()}),
         {0, 4, 9, 15, 18}},
        {Ssh, 6600,
         {{0, "Uploads files with SSH."},
          {0, "All communication data is encrypted with SSH by SSH application."},
          {0, "(SYN) Requests TCP connection."},
          {1, "The data is restored by SSH application."},
          {1, "After this, these encrypt and restore explanation is left out."},
          {1, kOk + " (SYN) I Request TCP connection, too."},
          {0, kOk},
          {0, "(PSH) Inputs ID and password for SSH authentication."},
          {1, "(ACK)+(PSH) Login OK."},
          {0, "(ACK)+(PSH) Now this PC can operate the server. Sends command with keyboard."},
          {1, "(ACK)+(PSH) Sends the response."},
          {0, "(ACK)+(PSH) Transmits a file."},
          {1, "(ACK) Received the file."},
          {0, "(FIN) Finishes the connection."},
          {1, "(ACK) OK."},
          {1, "(FIN) Finishes the connection, too."},
          {0, "(ACK) OK."}},
         {0, 7, 9, 12}},
    };
}

std::string label(Stage& st, const std::string& n) { return st.text(n); }

}  // namespace

// Each Advanced run tells its messages in order from the right side, reaches each chapter with the
// messages before it told, ends on its last tick and lists what it said in the log; a jump to each
// chapter counts the same messages as the play.
TEST(FtpAdvanced, EveryRunTellsItsSegmentsToItsEnd) {
    for (auto& r : runs()) {
        SCOPED_TRACE("contents " + std::to_string(r.contents));
        Stage st;
        st.execute(r.contents, 2);
        std::string expected_log;
        size_t chapter = 0;
        int told = 0;
        st.until(0);
        while (st.s().enabled) {
            if (chapter < r.chapter_piles.size() && st.s().t == st.s().ssc.at(chapter)) {
                EXPECT_EQ(st.s().pile, r.chapter_piles[chapter++]) << "chapter " << chapter;
            }
            st.h.frames(1);
            if (st.s().pile == told) continue;
            ASSERT_EQ(st.s().pile, told + 1) << "tick " << st.s().t - 1;
            ASSERT_LT(static_cast<size_t>(told), r.said.size());
            const Said& m = r.said[static_cast<size_t>(told++)];
            EXPECT_EQ(label(st, m.side == 0 ? "pcM" : "seM"), m.text) << "message " << told;
            EXPECT_EQ(label(st, m.side == 0 ? "seM" : "pcM"), "") << "message " << told;
            expected_log += std::to_string(told) + "." + (m.side == 0 ? "PC" : "Server") + " : " + m.text + "\n\n";
        }
        EXPECT_EQ(chapter, r.chapter_piles.size());
        EXPECT_EQ(static_cast<size_t>(told), r.said.size());
        EXPECT_EQ(st.s().t, r.end + 1);
        EXPECT_FALSE(st.shown("standstill"));
        st.h.click("log");
        EXPECT_EQ(label(st, "chronicle"), expected_log);
        st.h.click("closeL");
        st.h.click("all_back");
        for (size_t k = 1; k < r.chapter_piles.size(); ++k) {
            st.h.click("leave_out");
            EXPECT_EQ(st.s().t, st.s().ssc[k]);
            EXPECT_EQ(st.s().pile, r.chapter_piles[k]) << "jump to chapter " << k + 1;
        }
    }
}

// In active mode the server's first request runs into the firewall and its figures stop there, with
// "SYN" beside them; the firewall and its label blink while it runs into them and stay shown after.
TEST(FtpAdvanced, TheFirewallBlocksTheServersFirstRequest) {
    Stage st;
    st.execute(Active, 2);
    auto& s = st.s();
    st.through(2400);
    EXPECT_EQ(label(st, "suggest"), "In active mode, server side requests to establish the data connection.");
    float nearest = 1e9f;
    bool bits_seen = false;
    while (s.t <= 2799) {
        st.h.frames(1);
        for (auto* d : s.digit)
            if (d->visible()) nearest = std::min(nearest, d->pos.x);
        if (st.shown("codebit")) {
            bits_seen = true;
            EXPECT_EQ(label(st, "codebit"), "SYN");
        }
        if (s.t - 1 >= 2600 && (s.t - 1) % 50 == 26) {
            EXPECT_FALSE(st.shown("wall")) << s.t - 1;
        }
        if (s.t - 1 >= 2600 && (s.t - 1) % 50 == 1) {
            EXPECT_TRUE(st.shown("fire")) << s.t - 1;
        }
    }
    EXPECT_TRUE(bits_seen);
    EXPECT_NEAR(nearest, s.firev.x, 2.0f);
    EXPECT_GT(nearest, s.pc1v.x + 40);
    for (auto* d : s.digit) EXPECT_FALSE(d->visible());
    st.through(2800);
    EXPECT_TRUE(st.shown("wall"));
    EXPECT_TRUE(st.shown("fire"));
    EXPECT_EQ(label(st, "suggest"),
              "In active mode, firewall of the PC interferes the request for connection from a server.");
    // The PC's picture pulses while its setting is changed: down for 50 ticks, then up for 52.
    st.through(3249);
    auto pc = s.get<plat::Image>("pc1").color;
    EXPECT_NEAR(pc.g, 0.0f, 1e-3f);
    EXPECT_NEAR(pc.b, 0.8f, 1e-3f);
    st.through(3301);
    pc = s.get<plat::Image>("pc1").color;
    EXPECT_NEAR(pc.r, 1.0f, 1e-4f);
    EXPECT_NEAR(pc.g, 1.04f, 1e-3f);
    EXPECT_NEAR(pc.b, 1.008f, 1e-3f);
    // The label goes at chapter 4, the picture stays to the end.
    st.through(4700);
    EXPECT_FALSE(st.shown("fire"));
    EXPECT_TRUE(st.shown("wall"));
}

// The close after a file ends with its notice, the data line and its port labels gone and both balloons
// empty, without counting a message.
TEST(FtpAdvanced, TheCloseClearsTheDataConnection) {
    Stage st;
    st.execute(Active, 2);
    st.through(7298);
    EXPECT_TRUE(st.shown("join0"));
    EXPECT_EQ(st.s().pile, 19);
    st.through(7299);
    EXPECT_EQ(st.s().pile, 19);
    EXPECT_EQ(label(st, "suggest"), "FTP data connection has finished.");
    for (const char* n : {"join0", "pcPort[0]", "serPort[0]", "thereby1", "thereby2"}) EXPECT_FALSE(st.shown(n)) << n;
    EXPECT_EQ(label(st, "pcM"), "");
    EXPECT_EQ(label(st, "seM"), "");
    EXPECT_TRUE(st.shown("join1"));
}

// The second file comes over new ports: in active mode a third PC port beside the server's port 20, in
// passive mode new ports at both ends; a jump back shows the first file's ports again, and a repeated
// second connection keeps the ports it drew.
TEST(FtpAdvanced, TheSecondFileGetsNewPorts) {
    {
        Stage st;
        st.execute(Active, 2);
        auto& s = st.s();
        st.through(7500);
        ASSERT_EQ(s.port2.size(), 3u);
        EXPECT_NE(s.port2[2], s.port2[0]);
        EXPECT_NE(s.port2[2], s.port2[1]);
        EXPECT_EQ(s.port1.size(), 2u);
        EXPECT_EQ(label(st, "pcPort[0]"), "port:" + std::to_string(s.port2[2]));
        EXPECT_EQ(label(st, "serPort[0]"), "port:20");
        const auto ports = s.port2;
        st.h.click("recede");
        st.h.click("recede");  // chapter 4
        st.h.click("recede");  // chapter 3
        EXPECT_EQ(s.scar, 3);
        EXPECT_EQ(label(st, "pcPort[0]"), "port:" + std::to_string(s.port2[0]));
        st.h.click("all_back");
        st.through(7500);
        EXPECT_EQ(s.port2, ports);
        EXPECT_EQ(label(st, "pcPort[0]"), "port:" + std::to_string(ports[2]));
    }
    {
        Stage st;
        st.execute(Passive, 2);
        auto& s = st.s();
        st.through(6400);
        ASSERT_EQ(s.port1.size(), 3u);
        ASSERT_EQ(s.port2.size(), 3u);
        std::vector<int> seen{s.port1[0], s.port2[0], s.port2[1]};
        EXPECT_EQ(std::count(seen.begin(), seen.end(), s.port1[2]), 0);
        seen.push_back(s.port1[2]);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), s.port2[2]), 0);
        EXPECT_EQ(label(st, "pcPort[0]"), "port:" + std::to_string(s.port2[2]));
        EXPECT_EQ(label(st, "serPort[0]"), "port:" + std::to_string(s.port1[2]));
        st.h.click("recede");
        st.h.click("recede");  // chapter 3
        EXPECT_EQ(label(st, "pcPort[0]"), "port:" + std::to_string(s.port2[0]));
        EXPECT_EQ(label(st, "serPort[0]"), "port:" + std::to_string(s.port1[0]));
    }
}

// Skipping to the last chapters with no frame between the presses still shows the second file's ports
// (drawn once, by the jump), and playing the second connection later keeps them.
TEST(FtpAdvanced, FastSkipsReachTheSecondFilesPorts) {
    for (auto [contents, chapters] : {std::pair{Active, 6}, {Passive, 5}}) {
        SCOPED_TRACE("contents " + std::to_string(contents));
        Stage st;
        st.execute(contents, 2);
        auto& s = st.s();
        for (int i = 1; i < chapters; ++i) st.h.click("leave_out");
        EXPECT_EQ(s.scar, chapters);
        ASSERT_EQ(s.port2.size(), 3u);
        EXPECT_EQ(label(st, "pcPort[0]"), "port:" + std::to_string(s.port2[2]));
        EXPECT_TRUE(st.shown("join0"));
        EXPECT_TRUE(st.shown("vow"));
        const auto p1 = s.port1, p2 = s.port2;
        st.h.click("recede");  // within 50 ticks of the jump: the chapter before
        EXPECT_EQ(s.scar, chapters - 1);
        st.h.frames(1);
        EXPECT_EQ(s.port1, p1);
        EXPECT_EQ(s.port2, p2);
        EXPECT_EQ(label(st, "pcPort[0]"), "port:" + std::to_string(p2[2]));
    }
}

// The SSH run first shows the data encrypted at the PC and restored at the server: figure 0 darkens,
// all figures turn dim, figure 0 stays at the server and brightens there, then the figures dim again.
TEST(FtpAdvanced, TheSshRunShowsTheDataEncryptedAndRestored) {
    Stage st;
    st.execute(Ssh, 2);
    auto& s = st.s();
    st.through(4);
    EXPECT_TRUE(s.minute);
    EXPECT_TRUE(s.digit[0]->visible());
    EXPECT_EQ(st.h.field("minute"), "true");
    st.through(449);
    EXPECT_NEAR(s.digit[0]->color.r, 0.2f, 1e-3f);
    EXPECT_NEAR(s.digit[1]->color.r, 1.0f, 1e-6f);
    st.through(500);
    EXPECT_EQ(s.digit[5]->color, prior::dim);
    st.through(1100);
    EXPECT_TRUE(s.digit[0]->visible());
    EXPECT_EQ(s.digit[0]->pos.x, s.serv.x);
    EXPECT_NEAR(s.digit[0]->color.g, 0.2f, 1e-3f);
    st.through(1199);
    EXPECT_NEAR(s.digit[0]->color.g, 1.0f, 1e-3f);
    EXPECT_TRUE(s.minute);
    st.through(1400);
    EXPECT_FALSE(s.minute);
    st.through(1600);
    EXPECT_EQ(s.digit[0]->color, prior::dim);
    EXPECT_FALSE(s.digit[0]->visible() && s.digit[0]->pos.x == s.serv.x);
    st.h.click("all_back");
    st.h.click("leave_out");
    EXPECT_EQ(s.t, 2400);
    EXPECT_FALSE(s.minute);
    EXPECT_EQ(s.digit[0]->color, prior::dim);
    EXPECT_TRUE(st.shown("join0"));
}

// The SSH data kept shown at the server stands on the server's point in every screen class, from its
// arrival until it is restored.
TEST(FtpAdvanced, TheSshDataWaitsOnTheServerInEveryClass) {
    for (auto [w, h] : {std::pair{2160, 1080}, {1440, 1080}, {1920, 1080}, {1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Stage st(test::sized(w, h));
        st.execute(Ssh, 2);
        auto& s = st.s();
        for (int tick : {1000, 1100, 1199}) {
            st.through(tick);
            ASSERT_TRUE(s.digit[0]->visible()) << tick;
            EXPECT_EQ(s.digit[0]->pos.x, s.serv.x) << tick;
            EXPECT_EQ(s.digit[0]->pos.y, s.serv.y) << tick;
        }
    }
}
