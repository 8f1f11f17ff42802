#include <gtest/gtest.h>

#include "tests/ftp/ftp_fixture.h"

using namespace ftptest;
using core::prior;

namespace {

struct Said {
    int tick;
    int side;  // 0 PC, 1 server
    std::string text;
};

// The Elementary download as the user reads it; `ftps` and `passive` pick the words and the speaker of
// the data connection request.
std::vector<Said> download(bool ftps, bool passive, const std::string& first) {
    auto f = [ftps](std::string s) {
        for (size_t at = 0; ftps && (at = s.find("FTP", at)) != std::string::npos; at += 4) s.replace(at, 3, "FTPS");
        return s;
    };
    return {{4, 0, first},
            {200, 0, f("Requests FTP control connection.")},
            {600, 1, f("FTP control connection OK.")},
            {800, 0, "Logins with ID and password. And then I am going to download a file."},
            {1200, passive ? 0 : 1, f("Requests FTP data connection so as to send the file.")},
            {1600, 0, f("FTP data connection OK.")},
            {1800, 1, "Sends the file."},
            {2200, 0, "Received the file."}};
}

}  // namespace

// Every contents at the Elementary level says its messages on their ticks from the right side, writes
// its notices and its protocol, ends where its table ends and lists exactly what it said in the log; the
// FTPS contents say FTPS everywhere but in the first balloon, which keeps the user's own words.
TEST(FtpRun, EveryContentsRunsToItsEndAtTheElementaryLevel) {
    struct Notice {
        int tick;
        std::string text;
    };
    struct Case {
        int contents, end;
        std::string protocol;
        std::vector<Said> said;
        std::vector<Notice> notices;
        std::string first_log;  // the log's line 1, when it differs from the first balloon
    };
    const std::string two = "In FTP communication two TCP connections are necessary."
                            "One is control connection, the other is data connection.";
    const std::string two_s = "In FTPS communication two TCP connections are necessary."
                              "One is control connection, the other is data connection.";
    const std::string active = "In active mode, server side requests to establish the data connection.";
    const std::string passive = "In passive mode, PC side requests to establish the data connection.";
    std::vector<Case> cases{
        {Active, 2400, "TCP", download(false, false, "Downloads files with FTP active mode."),
         {{4, two}, {1200, active}}, ""},
        {Passive, 2400, "TCP", download(false, true, "Downloads files with FTP passive mode."),
         {{4, two}, {1200, passive}}, ""},
        {ActiveSsl, 2400, "TCP+SSL", download(true, false, "Downloads files with FTP active mode and SSL."),
         {{4, two_s}, {1200, active}}, "Downloads files with FTPS active mode and SSL."},
        {PassiveSsl, 2400, "TCP+SSL", download(true, true, "Downloads files with FTP passive mode and SSL."),
         {{4, two_s}, {1200, passive}}, "Downloads files with FTPS passive mode and SSL."},
        {Ssh, 2400, "TCP+SSH",
         {{4, 0, "Uploads files with SSH."},
          {200, 0, "Inputs ID and password for SSH authentication."},
          {600, 1, "Login OK."},
          {1000, 0, "Now this PC can operate the server. Sends command with keyboard."},
          {1400, 1, "Sends the response."},
          {1800, 0, "Transmits a file."},
          {2200, 1, "Received the file."}},
         {{4, "SFTP or SCP communication needs only one TCP connection. SSH is used in this communication."}},
         ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("contents " + std::to_string(c.contents));
        Stage st;
        st.execute(c.contents, 1);
        std::string expected_log;
        size_t notice = 0;
        for (size_t n = 0; n < c.said.size(); ++n) {
            const Said& m = c.said[n];
            SCOPED_TRACE("message " + std::to_string(n + 1));
            st.through(m.tick);
            EXPECT_EQ(st.s().pile, static_cast<int>(n + 1));
            EXPECT_EQ(st.text(m.side == 0 ? "pcM" : "seM"), m.text);
            EXPECT_EQ(st.text(m.side == 0 ? "seM" : "pcM"), "");
            EXPECT_TRUE(st.shown(m.side == 0 ? "thereby1" : "thereby2"));
            EXPECT_FALSE(st.shown(m.side == 0 ? "thereby2" : "thereby1"));
            if (notice < c.notices.size() && c.notices[notice].tick == m.tick) {
                EXPECT_EQ(st.text("suggest"), c.notices[notice++].text);
            }
            EXPECT_EQ(st.text("vaccine1"), c.protocol);
            const std::string logged = n == 0 && !c.first_log.empty() ? c.first_log : m.text;
            expected_log += std::to_string(n + 1) + "." + (m.side == 0 ? "PC" : "Server") + " : " + logged + "\n\n";
        }
        EXPECT_EQ(notice, c.notices.size());
        st.until(c.end + 10);
        EXPECT_EQ(st.s().t, c.end + 1);
        EXPECT_FALSE(st.s().enabled);
        EXPECT_FALSE(st.shown("standstill"));
        EXPECT_FALSE(st.shown("by_way_of"));
        st.h.click("log");
        EXPECT_EQ(st.text("chronicle"), expected_log);
    }
}

// The contents drop-down offers the Advanced level only where the contents has it, and describes the
// chosen contents; the run title names the option and the level.
TEST(FtpRun, TheContentsPanelOffersTheLevelsOfEachContents) {
    Stage st;
    EXPECT_TRUE(st.shown("elect"));
    EXPECT_TRUE(st.shown("forgive"));
    EXPECT_FALSE(st.shown("carry_out"));
    EXPECT_TRUE(st.shown("conduct"));
    EXPECT_EQ(st.text("annotation"), "Sending files with FTP active mode.");
    st.h.select("extent", 1);
    st.h.select("motif", ActiveSsl);
    EXPECT_EQ(st.h.get("extent.options"), "Elementary");
    EXPECT_EQ(st.h.get("extent.value"), "0");
    EXPECT_EQ(st.text("annotation"), "Sending files with FTP active mode and SSL.");
    st.h.select("motif", Ssh);
    EXPECT_EQ(st.h.get("extent.options"), "Elementary|Advanced");
    EXPECT_EQ(st.h.get("extent.value"), "0");
    EXPECT_EQ(st.text("annotation"), "Sending files with SSH. SCP and SFTP is similar composition.");
    st.execute(Ssh, 2);
    EXPECT_EQ(st.text("subject"), st.s().get<plat::Dropdown>("motif").options().at(Ssh) + " :Advanced");
    EXPECT_EQ(st.h.get("empirical.sprite"), "look_ssh");
    EXPECT_EQ(prior::theme, Ssh);
    EXPECT_EQ(prior::level, 2);
}

// The explanation's size follows the language's base size, at full size in Japanese.
TEST(FtpRun, TheExplanationSizeFollowsTheLanguage) {
    for (auto [locale, size] : {std::pair{"en_US.UTF-8", 36}, {"ja_JP.UTF-8", 35}, {"ru_RU.UTF-8", 31}, {"de_DE.UTF-8", 32}}) {
        SCOPED_TRACE(locale);
        Stage st(test::sized(2160, 1080, locale));
        EXPECT_EQ(st.s().get<plat::Label>("stipulate").font_size(), size);
        EXPECT_EQ(st.s().get<plat::Label>("suggest").font_size(), prior::remit);
    }
}

// In a language without blanks the balloons and the log drop the messages' blanks, while the log keeps
// the blanks of its separator.
TEST(FtpRun, ANoBlankLanguageDropsTheBlanksOfItsMessages) {
    Stage st(test::sized(2160, 1080, "ja_JP.UTF-8"));
    st.execute(Active, 1);
    st.through(200);
    const std::string second = st.text("pcM");
    EXPECT_FALSE(second.empty());
    EXPECT_EQ(second.find(' '), std::string::npos) << second;
    st.h.click("log");
    const std::string log = st.text("chronicle");
    EXPECT_EQ(log.substr(log.find("\n\n") + 2), "2.PC : " + second + "\n\n") << log;
    for (size_t at = 0; (at = log.find(" : ", at)) != std::string::npos; at += 3)
        EXPECT_EQ(log.substr(at + 3, log.find('\n', at) - at - 3).find(' '), std::string::npos) << log;
}
