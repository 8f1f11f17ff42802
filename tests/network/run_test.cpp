#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/network/network_fixture.h"

namespace {

using network::kFtp;
using network::kReceive;
using network::kSend;
using network::kTelnet;
using network::kWeb;
using nettest::Timed;

// The run's log lines with their ticks, and the tick whose step ended the run.
struct Outcome {
    std::vector<Timed> lines;
    int end = -1;
};

Outcome run(nettest::Lesson& l, int action, int from, int to = 0, bool omit = false) {
    l.execute(action, from, to, omit);
    Outcome r;
    r.lines = l.run_to_end();
    r.end = l.s().t - 1;
    EXPECT_FALSE(l.s().enabled);
    EXPECT_FALSE(l.shown("standstill"));
    EXPECT_FALSE(l.shown("thereby"));
    return r;
}

void expect_rows(const Outcome& r, const std::vector<Timed>& rows, int end) {
    EXPECT_EQ(r.lines, rows);
    EXPECT_EQ(r.end, end);
}

std::vector<int> ticks(const Outcome& r) {
    std::vector<int> out;
    for (auto& [t, line] : r.lines) out.push_back(t);
    return out;
}

}  // namespace

// Website Mr. B → Faxen Co. through the whole DNS tree: each server speaks at its hop boundary, the two
// address labels show while the DNS phase names them, and the marks follow the phase.
TEST(NetworkRun, WebsiteThroughTheDnsTree) {
    nettest::Lesson l;
    l.execute(kWeb, 0, 0);
    l.through(1049);
    EXPECT_FALSE(l.shown("equell[0]"));
    EXPECT_EQ(l.h.get("vaccine1.text"), "UDP");
    EXPECT_EQ(l.color("empiricald"), nettest::kLit);
    EXPECT_EQ(l.color("bpc[1]"), "0.6,1,1,1");
    EXPECT_TRUE(l.shown("icons[7]"));
    l.through(1050);
    EXPECT_TRUE(l.shown("equell[0]"));
    EXPECT_EQ(l.h.get("inhibit[0].text"), "198.51.100.114");
    EXPECT_FALSE(l.shown("equell[1]"));
    l.through(1500);
    EXPECT_TRUE(l.shown("equell[1]"));
    EXPECT_EQ(l.h.get("inhibit[1].text"), "198.51.100.115");
    l.through(2100);
    EXPECT_FALSE(l.shown("equell[0]") || l.shown("equell[1]"));
    EXPECT_EQ(l.color("empiricald"), nettest::kRest);
    EXPECT_EQ(l.color("empiricalO[2]"), nettest::kLit);
    l.through(2101);
    EXPECT_EQ(l.h.get("vaccine1.text"), "TCP");

    expect_rows(run(l, kWeb, 0, 0),
                {{1, "Mr. B : To access destination, the URI 'http://www.example.co.jp' must be converted to IP "
                     "address."},
                 {1050, "DNS server : Converts the domain to IP address. 'example.co.jp' → '198.51.100.114'"},
                 {1200, "Y Co. DNS server : Got domain IP address. Asks target IP address to DNS of the domain."
                        "'http://www.example.co.jp'"},
                 {1500, "Faxen Co. DNS server : Converts the URI to IP address.'http://www.example.co.jp' → "
                        "'198.51.100.115'"},
                 {2101, "Mr. B : Got the address. Accesses the website '198.51.100.115'."},
                 {2700, "Faxen Co. : Returns the website data."},
                 {3300, "Mr. B : Gets the website data."}},
                3500);
    EXPECT_EQ(l.color("empiricalO[2]"), nettest::kLit);
}

// The runs of the access matrix, each compared with its table of messages.
TEST(NetworkRun, RequestAndAnswerRuns) {
    nettest::Lesson l;
    // Z Co.'s site is gone: a 4-figure answer and "not found".
    expect_rows(run(l, kWeb, 0, 4),
                {{1, "Mr. B : To access destination, the URI 'http://www.example.org' must be converted to IP address."},
                 {750, "DNS server : Converts the domain to IP address. 'example.org' → '178.38.100.3'"},
                 {900, "Y Co. DNS server : Got domain IP address. Asks target IP address to DNS of the domain."
                       "'http://www.example.org'"},
                 {1050, "Z Co. DNS server : Converts the URI to IP address.'http://www.example.org' → '178.38.100.4'"},
                 {1501, "Mr. B : Got the address. Accesses the website '178.38.100.4'."},
                 {2100, "Z Co. : The website is deleted recently."},
                 {2700, "Mr. B : The site is not found."}},
                2900);
    // Mr. C's FTP to Z Co. is resolved at ISP Z and refused for want of the service.
    expect_rows(run(l, kFtp, 1, 3),
                {{1, "Mr. C : To access destination, the URI 'ftp://example.org' must be converted to IP address."},
                 {300, "Z Co. DNS server : Converts the URI to IP address.'ftp://example.org' → '178.38.100.4'"},
                 {601, "Mr. C : Got the address. Accesses '178.38.100.4' to request connection and login."},
                 {1050, "Z Co. : Denies the login request."},
                 {1500, "Mr. C : Can't use FTP because the company doesn't provide FTP service."}},
                1700);
    auto ftp = run(l, kFtp, 3, 2);
    ASSERT_EQ(ftp.lines.size(), 7u);
    EXPECT_EQ(ftp.lines[5], (Timed{2100, "Y Co. : Denies the login request."}));
    EXPECT_EQ(ftp.lines[6], (Timed{2700, "User2 in A Co. : Can't use FTP on account of no contract with the company."}));
    EXPECT_EQ(ftp.end, 2900);
    // Telnet says nothing of a URI: its opening keeps a blank before the full stop.
    expect_rows(run(l, kTelnet, 1, 0),
                {{1, "Mr. C : To access destination, this must get IP address of the target Telnet server ."},
                 {1050, "DNS server : Converts the domain to IP address. 'aco.example.com' → '200.10.68.34'"},
                 {1200, "Z Co. DNS server : Got domain IP address. Asks target IP address to DNS of the domain."},
                 {1500, "A Co. DNS server : Converts the target to IP address. → '200.10.68.35'"},
                 {2101, "Mr. C : Got the address. Accesses '200.10.68.35' to request connection and login."},
                 {2850, "A Co. : Denies the connection."},
                 {3600, "Mr. C : Can't login and use telnet because the server doesn't permit."}},
                3800);
}

// The answer of a missing site is a 4-figure packet; the website data is a 10-figure one.
TEST(NetworkRun, AnswerPacketSizes) {
    // Target and the tick the first backward hop starts: DNS length + one way of the 5-position access.
    for (auto [to, back] : {std::pair{4, 1500 + 600 + 1}, std::pair{0, 2100 + 600 + 1}}) {
        nettest::Lesson l;
        l.execute(kWeb, 0, to);
        l.through(back + 41);
        EXPECT_TRUE(l.shown("digit[3]"));
        EXPECT_EQ(l.shown("digit[4]"), to != 4);
    }
}

// A hop's figures leave 10 ticks apart after its start and cross in 50 steps, pink in the DNS phase.
TEST(NetworkRun, FiguresStepStrictlyAfterTheirStart) {
    nettest::Lesson l;
    l.execute(kWeb, 0, 0);
    struct Step {
        int tick;
        const char* figure;
        bool shown;
    };
    const Step steps[] = {{1, "digit[0]", false},  {2, "digit[0]", true},   {51, "digit[0]", true},
                          {52, "digit[0]", false}, {31, "digit[3]", false}, {32, "digit[3]", true},
                          {81, "digit[3]", true},  {82, "digit[3]", false}, {100, "digit[4]", false},
                          {152, "digit[0]", true}};
    for (auto s : steps) {
        nettest::Lesson fresh;
        fresh.execute(kWeb, 0, 0);
        fresh.through(s.tick);
        EXPECT_EQ(fresh.shown(s.figure), s.shown) << s.figure << " after tick " << s.tick;
    }
    l.through(2);
    EXPECT_EQ(l.color("digit[0]"), "1,0,0.8,1");
    const auto a = l.at("bpc[1]"), b = l.at("bpc[0]");
    EXPECT_FLOAT_EQ(l.at("digit[0]").x, a.x + (b.x - a.x) / 50);
}

// The mail round trip: delivered to a person through the company's server, fetched, and fetched again.
TEST(NetworkRun, MailRoundTrip) {
    nettest::Lesson l;
    expect_rows(run(l, kSend, 2, 8),
                {{1, "User1 in A Co. : To access destination, this must get IP address of the target SMTP server "
                     "'smtp.aco.example.com'."},
                 {150, "A Co. DNS server : Converts the target to IP address.'smtp.aco.example.com' → '200.10.68.35'"},
                 {301, "User1 in A Co. : Got the address. Sends email to '200.10.68.35'."},
                 {600, "A Co. : Received the email."}},
                800);
    EXPECT_TRUE(l.s().mail[4]);
    EXPECT_TRUE(l.shown("icons[0]"));
    EXPECT_FALSE(l.shown("icons[3]"));

    l.execute(kReceive, 4);
    l.through(1000);
    EXPECT_EQ(l.at("icons[3]"), l.at("apc[3]"));
    auto rest = l.run_to_end();
    std::vector<int> at;
    for (auto& [t, s] : rest) at.push_back(t);
    EXPECT_EQ(l.s().log, (std::vector<std::string>{
                             "User3 in A Co. : To access destination, this must get IP address of the target POP "
                             "server 'pop.aco.example.com'.",
                             "A Co. DNS server : Converts the target to IP address.'pop.aco.example.com' → "
                             "'200.10.68.35'",
                             "User3 in A Co. : Got the address. Accesses '200.10.68.35' to check email.",
                             "A Co. : Email is being sent.", "User3 in A Co. : Received the email."}));
    EXPECT_EQ(l.s().t - 1, 1100);
    EXPECT_FALSE(l.s().mail[4]);
    EXPECT_FALSE(l.shown("icons[0]"));

    auto again = run(l, kReceive, 4);
    ASSERT_EQ(again.lines.size(), 5u);
    EXPECT_EQ(again.lines[3], (Timed{600, "A Co. : Answer"}));
    EXPECT_EQ(again.lines[4], (Timed{900, "User3 in A Co. : None email"}));
}

// The letter blinks at the receiver's PC through the 200 ticks after the mail arrives.
TEST(NetworkRun, FetchedLetterBlinksAtThePc) {
    nettest::Lesson l;
    run(l, kSend, 0, 2, true);  // Mr. B → Mr. C, without DNS
    EXPECT_TRUE(l.s().mail[1]);
    EXPECT_TRUE(l.shown("icons[2]"));
    l.execute(kReceive, 1);
    const int e = 600 + 900;  // the DNS route of 5 positions at ISP Z, the check over 4 there and back
    l.through(e + 1);
    EXPECT_TRUE(l.shown("icons[3]"));  // r = 1: shown
    l.through(e + 26);
    EXPECT_FALSE(l.shown("icons[3]"));
    l.through(e + 51);
    EXPECT_TRUE(l.shown("icons[3]"));
    EXPECT_FALSE(l.shown("icons[2]"));
}

// A mail to Y Co. while one waits for Mr. B: the server processes it and Mr. B's mailbox stays.
TEST(NetworkRun, CompanyMailKeepsAWaitingMailbox) {
    nettest::Lesson l;
    run(l, kSend, 1, 1, true);  // Mr. C → Mr. B
    EXPECT_TRUE(l.s().mail[0]);
    auto r = run(l, kSend, 1, 4);
    ASSERT_FALSE(r.lines.empty());
    int h = r.lines.back().first;
    EXPECT_EQ(r.lines.back().second, "Y Co. : The email is processed.");
    EXPECT_EQ(r.end, h + 200);
    EXPECT_TRUE(l.shown("icons[1]"));
    // With no mail waiting for a person the company's mailbox goes.
    run(l, kSend, 0, 0, true);
    EXPECT_FALSE(l.shown("icons[6]"));
    EXPECT_TRUE(l.s().mail[0]);
}

// Allowed Telnet: the login, then two commands and their responses, twelve messages in all.
TEST(NetworkRun, TelnetLoginAndTwoCommands) {
    nettest::Lesson l;
    auto r = run(l, kTelnet, 0, 0);
    EXPECT_EQ(ticks(r), (std::vector<int>{1, 1050, 1200, 1500, 2101, 2850, 3600, 3701, 4450, 5201, 5950, 6700}));
    EXPECT_EQ(r.end, 6900);
    ASSERT_EQ(r.lines.size(), 12u);
    EXPECT_EQ(r.lines[0].second, "Mr. B : To access destination, this must get IP address of the target Telnet server .");
    EXPECT_EQ(r.lines[5].second, "A Co. : Sends the response of the remote PC.");
    EXPECT_EQ(r.lines[6].second, "Mr. B : Connection OK. The user can login and manipulate it.");
    EXPECT_EQ(r.lines[7].second, "Mr. B : Sends command with keyboard.");
    EXPECT_EQ(r.lines[11].second, "Mr. B : Inputs the next command. ... ");
}

// Allowed FTP with each scripted direction: the file goes up to Y Co.'s server or comes down from it.
TEST(NetworkRun, FtpTransferInBothDirections) {
    struct Case {
        int draw;
        const char* decided;
        Timed start, arrival;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {0, "Mr. B : Connection OK. Uploads a file.", {1501, "Mr. B : Sends a file to FTP server."},
         {1950, "Y Co. : Complete."}, "bpc[1]", "yser[1]"},
        {1, "Mr. B : Connection OK. Downloads the file.", {1501, "Y Co. : Sends the file to client PC."},
         {1950, "Mr. B : Got the file from FTP server."}, "yser[1]", "bpc[1]"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.draw);
        nettest::Lesson l;
        l.h.command("draws " + std::to_string(c.draw));
        l.execute(kFtp, 0, 2);
        l.through(1501);
        EXPECT_EQ(l.at("icons[4]"), l.at(c.from));
        EXPECT_TRUE(l.shown("icons[4]"));
        auto rest = l.run_to_end();
        auto& log = l.s().log;
        ASSERT_EQ(log.size(), 7u);
        EXPECT_EQ(log[0], "Mr. B : To access destination, the URI 'ftp://example.net' must be converted to IP address.");
        EXPECT_EQ(log[1], "Y Co. DNS server : Converts the URI to IP address.'ftp://example.net' → '40.120.1.51'");
        EXPECT_EQ(log[2], "Mr. B : Got the address. Accesses '40.120.1.51' to request connection and login.");
        EXPECT_EQ(log[3], "Y Co. : Connection OK. Sends the response.");
        EXPECT_EQ(log[4], c.decided);
        EXPECT_EQ(log[5], c.start.second);
        EXPECT_EQ(log[6], c.arrival.second);
        EXPECT_EQ(rest.back().first, c.arrival.first);
        EXPECT_EQ(l.at("icons[4]"), l.at(c.to));
        EXPECT_EQ(l.s().t - 1, 2150);
    }
}

// "Omit DNS": the first frame shows tick 0 and jumps past the DNS route, which is not animated.
TEST(NetworkRun, OmittedDnsStartsAtTheAccess) {
    nettest::Lesson l;
    l.execute(kWeb, 3, 3, true);
    l.h.frames(1);
    EXPECT_EQ(l.h.get("ty.text"), "0");
    EXPECT_EQ(l.s().t, 1501);
    l.h.frames(1);
    EXPECT_EQ(l.h.get("ty.text"), "1501");
    auto r = l.run_to_end();
    EXPECT_EQ(l.s().log.front(), "User2 in A Co. : Accesses the website 'http://www.example.net'.");
    EXPECT_EQ(l.s().t - 1, 2900);
    EXPECT_FALSE(l.shown("equell[0]"));
}

// Restart repeats the last run with a new log and keeps the mail flags.
TEST(NetworkRun, RestartRepeatsTheRun) {
    nettest::Lesson l;
    auto first = run(l, kSend, 2, 8);
    EXPECT_TRUE(l.s().mail[4]);
    l.h.click("all_back");
    EXPECT_TRUE(l.s().log.empty());
    EXPECT_TRUE(l.s().mail[4]);
    EXPECT_TRUE(l.shown("icons[0]"));
    Outcome again;
    again.lines = l.run_to_end();
    again.end = l.s().t - 1;
    EXPECT_EQ(again.lines, first.lines);
    EXPECT_EQ(again.end, first.end);
}

// In Chinese the messages lose their blanks; the speaker names keep theirs.
TEST(NetworkRun, NoBlankLanguagesKeepTheSpeakersBlanks) {
    nettest::Lesson l(nettest::sized(2160, 1080, "zh_CN.UTF-8"));
    l.execute(kWeb, 0, 0);
    l.through(1200);
    const std::string line = l.s().log.back();
    const size_t sep = line.find(" : ");
    ASSERT_NE(sep, std::string::npos);
    EXPECT_EQ(line.substr(0, 6), "Y Co. ");
    EXPECT_EQ(line.substr(sep + 3).find(' '), std::string::npos) << line;
    EXPECT_EQ(l.h.get("note.text"), line.substr(sep + 3));
}

// Every action, sender and target the panel offers runs to its end, with the DNS step and without it.
TEST(NetworkRun, EveryChoiceRunsToItsEnd) {
    nettest::Lesson l;
    const int targets[] = {5, 9, 1, 4, 1};
    for (bool omit : {false, true})
        for (int action = 0; action < 5; ++action)
            for (int to = 0; to < targets[action]; ++to)
                for (int from = 0; from < 5; ++from) {
                    SCOPED_TRACE(std::to_string(action) + " " + std::to_string(from) + " " + std::to_string(to) +
                                 (omit ? " without DNS" : ""));
                    auto r = run(l, action, from, to, omit);
                    EXPECT_GE(r.lines.size(), omit ? 2u : 4u);
                    EXPECT_GT(r.end, 0);
                }
}
