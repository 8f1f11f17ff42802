/*
 * Plays the TCP lesson on a headless-style stage of its own for each test and compares what the
 * stage shows, at chosen ticks, with text built from the numbers drawn at Execute. A test executes
 * a scenario, reads those draws, moves forward with through and to_end, and then looks at
 * balloons, header lines, colours, visibility or the log. Because the expectations are computed
 * from the draws, they hold for whatever numbers a run gets. The draws must be read after the
 * Execute they belong to, since a further Execute on the same stage starts a run with numbers of
 * its own.
 */
#include <gtest/gtest.h>

#include "tests/tcp/tcp_fixture.h"

using namespace tcptest;

namespace {

std::string n(int v) { return std::to_string(v); }

}  // namespace

// Each Execute draws a PC port in the dynamic range and two different initial numbers, multiples of 100;
// the runs that begin on an open connection start one past them.
TEST(TcpRun, ExecuteDrawsPortsAndDistinctInitialNumbers) {
    // Even seeds run the script with the handshake and odd seeds one that begins on an open
    // connection, so both starting rules are met with several draws.
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + n(seed));
        auto o = test::sized();
        o.seed = static_cast<uint64_t>(seed);
        Stage st(o);
        st.execute(seed % 2 == 0 ? Tcp : TcpTrouble);
        int pno = st.num("pno"), s = st.num("se0"), v = st.num("se02");
        EXPECT_GE(pno, 49152);
        EXPECT_LE(pno, 65535);
        for (int x : {s, v}) {
            // Together these leave the hundred values 0, 100, ... 9900, so zero is a legal initial
            // number and must not be taken for "not drawn".
            EXPECT_EQ(x % 100, 0);
            EXPECT_GE(x, 0);
            EXPECT_LE(x, 9900);
        }
        EXPECT_NE(s, v);
        // A SYN uses up one sequence number. With 300 drawn, the handshake run still stands at
        // 300, while the run that skips the handshake starts at 301.
        const int up = seed % 2 == 0 ? 0 : 1;
        EXPECT_EQ(st.num("seNo"), s + up);
        EXPECT_EQ(st.num("seNo2"), v + up);
        EXPECT_EQ(st.num("pnoU"), 0) << "a TCP run draws no UDP port";
        EXPECT_EQ(st.text("dew1"), "PC,port:" + n(pno));
        EXPECT_EQ(st.text("dew2"), "Web server,port:80");
    }
}

// The intro plays 200 frames on the first run only; tick 0 follows on the next frame.
TEST(TcpRun, IntroPlaysOnTheFirstRunOnly) {
    Stage st;
    st.execute(Tcp);
    st.h.frames(1);
    EXPECT_TRUE(st.shown("liquidate"));
    // The counter on show starts at 0, so after 1 + 198 = 199 frames it reads 198 and the intro is
    // still on. Frame 200 ends it without writing the notice of tick 0, which takes one more
    // frame.
    st.h.frames(198);
    EXPECT_EQ(st.text("tj"), "198");
    EXPECT_TRUE(st.s().initial);
    st.h.frames(1);
    EXPECT_FALSE(st.shown("liquidate"));
    EXPECT_EQ(st.num("t"), 0);
    st.h.frames(1);
    EXPECT_EQ(st.text("notice"), st.s().ut2);

    // The same stage is kept on purpose: a new one would play the intro again.
    st.execute(TcpTrouble);
    EXPECT_FALSE(st.s().initial);
    st.h.frames(1);
    EXPECT_FALSE(st.shown("liquidate"));
    EXPECT_EQ(st.text("notice"), core::prior::ucc13) << "the second run starts at tick 0 at once";
}

// The whole connection: the handshake, the request, the two data segments and the close, with the
// balloons, the header of the moving segment and its colours, the boxes and the connection line.
TEST(TcpRun, ConnectionShowsEachSegmentOnItsTick) {
    Stage st;
    st.execute(Tcp);
    // All numbers below follow from these two. With s = 300 and v = 5900 the request is 301-310,
    // the data 5901-6900 and 6901-7900, the acknowledgements 311 and 7901, and the PC's FIN
    // carries 311.
    const int s = st.num("se0"), v = st.num("se02"), pno = st.num("pno");
    // Blue and red tell whose numbering a number belongs to, not who sends it: in the server's
    // reply its own sequence number is red and the PC's acknowledged number is blue. The sender
    // shows in the panel's colour instead. Grey is for the acknowledgement line of the first SYN,
    // which has no number yet.
    const std::string blue = "0,0.06,1,1", red = "0.9,0,0,1", grey = "0.2,0.2,0.2,1";
    const std::string cpc = "0.5,1,1,1", cser = "1,1,0.5,1";

    st.through(604);
    EXPECT_EQ(st.text("pcM"),
              "Accesses the website '" + site() + "'.(SYN) Requests TCP connection. [Sequence No. " + n(s) + "] ");
    // The label's text is already set here although the label stays hidden until the figures set
    // out, so text and visibility have to be checked separately.
    EXPECT_EQ(st.text("codebits"), "SYN");
    EXPECT_EQ(st.text("port1"), "Source Port:" + n(pno));
    EXPECT_EQ(st.text("port2"), "Destination Port:80");
    EXPECT_EQ(st.text("bits"), "SYN1");
    EXPECT_EQ(st.text("sequent"), "Sequence No. " + n(s));
    EXPECT_EQ(st.text("ack"), "ACK No. ");
    EXPECT_EQ(st.text("check"), "Checksum:50");
    EXPECT_EQ(st.h.get("sequent.color"), blue);
    EXPECT_EQ(st.h.get("ack.color"), grey);
    EXPECT_EQ(st.h.get("header.color"), cpc);
    EXPECT_TRUE(st.shown("left"));
    EXPECT_FALSE(st.shown("right"));
    EXPECT_EQ(st.text("revolve[0]"), n(s));
    EXPECT_TRUE(st.shown("reform[0]"));
    EXPECT_FALSE(st.shown("reform[1]")) << "only the PC's number is known after its SYN";

    // The SYN train waits until 686.
    st.through(685);
    EXPECT_FALSE(st.shown("digit[0]"));
    EXPECT_FALSE(st.shown("codebits"));
    st.through(686);
    EXPECT_TRUE(st.shown("digit[0]"));
    EXPECT_TRUE(st.shown("codebits"));

    st.through(980);
    // The acknowledgement names the next number expected: a SYN numbered 300 is answered with 301.
    EXPECT_EQ(st.text("seM"), "(ACK) OK. [" + n(s + 1) + "]  (SYN) I Request TCP connection, too. [" + n(v) + "] ");
    EXPECT_FALSE(st.shown("thereby[0]"));
    EXPECT_EQ(st.text("codebits"), "ACK,SYN");
    EXPECT_EQ(st.text("bits"), "SYN1,ACK1");
    EXPECT_EQ(st.text("sequent"), "Sequence No. " + n(v));
    EXPECT_EQ(st.text("ack"), "ACK No. " + n(s + 1));
    EXPECT_EQ(st.h.get("sequent.color"), red);
    EXPECT_EQ(st.h.get("ack.color"), blue);
    EXPECT_EQ(st.h.get("header.color"), cser);
    EXPECT_TRUE(st.shown("right"));
    EXPECT_EQ(st.text("revolve[1]"), n(v));

    st.through(1280);
    EXPECT_EQ(st.text("pcM"), "(ACK) OK. [" + n(v + 1) + "] ");
    EXPECT_EQ(st.text("ack"), "ACK No. " + n(v + 1));
    st.through(1580);
    EXPECT_TRUE(st.shown("join[0]"));
    EXPECT_EQ(st.text("pcM"), core::prior::upa3);
    EXPECT_EQ(st.text("seM"), core::prior::upa3);
    // The field counts the messages told so far. Eight belong to the first chapter, and the count
    // of 26 at the end equals the number of log lines a complete run gives.
    EXPECT_EQ(st.num("pile"), 8);

    st.through(1900);
    EXPECT_EQ(st.text("sc"), "2");
    EXPECT_EQ(st.text("notice"), st.s().ut6 + "PC[" + n(s) + "],Server[" + n(v) + "]");
    st.through(2200);
    // Both ends of a range are included, so ten bytes from s + 1 end at s + 10, not s + 11.
    EXPECT_EQ(st.text("pcM"), "This request size is 1 packet, the amount is 10 bytes. [Sequence No. " + n(s + 1) + "-" +
                                  n(s + 10) + "] ");
    EXPECT_EQ(st.text("check"), "Checksum:256");
    st.through(2700);
    EXPECT_EQ(st.text("seM"), "(ACK) OK. [" + n(s + 11) + "]  (PSH) Sends the website data. (1 packet, the amount is "
                              "1000 bytes) [" + n(v + 1) + "-" + n(v + 1000) + "] ");
    EXPECT_EQ(st.text("bits"), "ACK1,PSH1");
    // The PC's box moves on to the next unused number once its ten bytes are acknowledged.
    EXPECT_EQ(st.text("revolve[0]"), n(s + 11));

    st.through(3700);
    EXPECT_EQ(st.text("seM"), "(PSH) Sends the latter half of the site data (1 packet, 1000 bytes). [" + n(v + 1001) +
                                  "-" + n(v + 2000) + "] ");
    EXPECT_EQ(st.text("check"), "Checksum:55000");
    st.through(4500);
    EXPECT_EQ(st.text("pcM"), "(ACK) OK. [" + n(v + 2001) + "] ");

    st.through(5000);
    EXPECT_EQ(st.text("notice"), "Under finishing the connection");
    EXPECT_EQ(st.text("pcM"), "(FIN) Finishes viewing the website.This request size is 1 packet, the amount is 1 byte. [" +
                                  n(s + 11) + "] ");
    EXPECT_EQ(st.text("bits"), "ACK1,FIN1");
    // The FIN took s + 11, so the PC's last segment stands at s + 12. The server's FIN took v +
    // 2001 in the same way, which makes the acknowledgement v + 2002.
    st.through(6200);
    EXPECT_EQ(st.text("sequent"), "Sequence No. " + n(s + 12));
    EXPECT_EQ(st.text("ack"), "ACK No. " + n(v + 2002));
    st.through(6700);
    EXPECT_FALSE(st.shown("join[0]"));
    EXPECT_FALSE(st.shown("browse"));

    st.to_end();
    EXPECT_EQ(st.num("t"), 6901);
    EXPECT_EQ(st.text("pcM"), "The communication has finished.");
    EXPECT_FALSE(st.shown("standstill"));
    EXPECT_EQ(st.num("pile"), 26);
}

// A lost tail: figures 8 and 9 of the data segment stop half way and at four tenths of the way and fade,
// while the other eight arrive; later the whole acknowledgement stops, fades and takes its label along.
TEST(TcpRun, LossHoldsAndFadesOnlyTheLostFigures) {
    Stage st;
    st.execute(TcpTrouble);
    auto& s = st.s();
    auto x = [&](int k) { return s.get<plat::Image>("digit[" + std::to_string(k) + "]").pos.x; };
    auto alpha = [&](int k) { return s.get<plat::Image>("digit[" + std::to_string(k) + "]").color.a; };
    // Measuring from the server towards the PC gives 0 at the server and 1 at the PC, whatever the
    // size of the stage or the side each one stands on.
    const float pc = s.get<plat::Image>("pc1").pos.x, server = s.get<plat::Image>("ser").pos.x;

    st.through(1431);
    const float x8 = x(8), x9 = x(9);
    EXPECT_NEAR((x8 - server) / (pc - server), 0.5f, 0.011f);
    EXPECT_NEAR((x9 - server) / (pc - server), 0.4f, 0.011f);
    // Unchanged positions at full opacity show that the figures are held first; the fade has not
    // begun at this tick.
    st.through(1499);
    EXPECT_FLOAT_EQ(x(8), x8);
    EXPECT_FLOAT_EQ(x(9), x9);
    EXPECT_FLOAT_EQ(alpha(8), 1);
    // Ten ticks later a tenth of the opacity is gone, a hundredth for each tick from 1500 on.
    st.through(1509);
    EXPECT_NEAR(alpha(8), 0.9f, 0.001f);
    EXPECT_NEAR(alpha(9), 0.9f, 0.001f);
    st.through(1599);
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(st.shown("digit[" + std::to_string(k) + "]")) << "figure " << k;

    // The panel's colour and the number's colour are set apart from each other: the panel is in
    // the PC's colour while the sequence number stays in the server's red.
    st.through(1900);
    EXPECT_EQ(st.h.get("header.color"), "0.5,1,1,1");
    EXPECT_TRUE(st.shown("right")) << "only the panel takes the PC colour";
    EXPECT_EQ(st.h.get("sequent.color"), "0.9,0,0,1");

    // The lost ACK: all four held from 4451, fading from 4520, its label beside figure 0 while it shows.
    st.through(4460);
    // Taken inside the hold, this place is the one figure 0 must still have on the last tick
    // before the fade.
    const float a0 = x(0);
    EXPECT_TRUE(st.shown("digit[3]"));
    st.through(4519);
    EXPECT_FLOAT_EQ(x(0), a0);
    EXPECT_TRUE(st.shown("codebits"));
    EXPECT_EQ(st.text("codebits"), "ACK");
    st.through(4650);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(st.shown("digit[" + std::to_string(k) + "]")) << "figure " << k;
    EXPECT_FALSE(st.shown("codebits"));
    st.through(4700);
    EXPECT_EQ(st.text("pcM"), "ACK packet was missed.");

    st.to_end();
    EXPECT_EQ(st.num("t"), 6101);
    EXPECT_FALSE(st.shown("standstill")) << "an ended run has nothing to halt";
    EXPECT_EQ(st.num("pile"), 22);
}

// The log of a complete run lists the run script under the note: its own wording of the numbers.
TEST(TcpLog, CompleteRunsListTheirScript) {
    Stage st;
    st.execute(Tcp);
    const int s = st.num("se0"), v = st.num("se02");
    st.to_end();
    std::string log = st.log_text();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // log begins with the note and a blank line.
    EXPECT_EQ(log.rfind(st.s().ut56 + "\n\n", 0), 0u);
    auto lines = log_lines(log, true);
    // An assertion that stops the test, because the indexes below would run past the end of a
    // shorter log.
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "1.When PC accesses web server, TCP connection for communication is first established "
                        "between PC and server.");
    EXPECT_EQ(lines[3], "4.PC : Accesses the website '" + site() + "'.(SYN) Requests TCP connection. [(P)No." +
                            n(s) + "] ");
    // The mark in the bracket names the side whose numbering is meant. The server speaks here, yet
    // its acknowledgement carries (P) for the PC's number and only its own SYN carries (S).
    EXPECT_EQ(lines[4], "5.Server : (ACK) OK. [(P)No." + n(s + 1) + "] (SYN) I Request TCP connection, too. [(S)No." +
                            n(v) + "] ");
    EXPECT_EQ(lines[8], "9.When PC or server sent 'SYN', each starting Sequence No. was set at random. PC(" + n(s) +
                            "),Server(" + n(v) + ")");
    EXPECT_EQ(lines[9], "10.PC : (PSH) Requests the website data.");
    EXPECT_EQ(lines[11], "12.PC : This request size is 1 packet, the amount is 10 bytes. [(P)No." + n(s + 1) + "-" +
                             n(s + 10) + "] ");
    EXPECT_EQ(lines[25], "26.PC : The communication has finished.");

    st.execute(TcpTrouble);
    // Read again because this Execute made new draws; the numbers of the first run no longer
    // apply.
    const int s1 = st.num("se0"), v1 = st.num("se02");
    st.to_end();
    lines = log_lines(st.log_text(), true);
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[1], "2.When PC or server sent 'SYN', each starting Sequence No. was set at random. PC[" + n(s1) +
                            "],Server[" + n(v1) + "].And these No. are increased 1 during 3 way handshake.");
    // Two of the segment's ten figures are lost, which stands for the last 200 of its 1000 bytes:
    // with v1 = 5900 the lost range is 6701-6900.
    EXPECT_EQ(lines[10], "11.PC : lost Sequence No. [(S)No." + n(v1 + 801) + "-" + n(v1 + 1000) + "] ");
    EXPECT_EQ(lines[20], "21.Server : Received ACK. [(S)No." + n(v1 + 2001) + "] All the website data has been sent.");
    EXPECT_EQ(lines[21], "22.Finishing the connection is left out.");
}

// The sequence-range label: with no range for one number and the label word chosen by the code.
TEST(TcpStage, ReactorLabels) {
    Stage st;
    struct Case {
        int a, n, b;
        std::string want;
    };
    // The second argument is a count, so the end is start + count - 1: 301 with 200 gives 301-500.
    // A count of 1 prints the number alone. Codes 11, 0 and 2 choose a label word, while 10 and 3
    // print none.
    for (auto c : std::vector<Case>{{300, 1, 11, " [Sequence No. 300] "},
                                    {301, 200, 10, " [301-500] "},
                                    {301, 10, 0, " [(P)No.301-310] "},
                                    {5901, 1000, 2, " [(S)No.5901-6900] "},
                                    {7, 1, 3, " [7] "}})
        EXPECT_EQ(st.s().Reactor(c.a, c.n, c.b), c.want) << c.a << "," << c.n << "," << c.b;
}

// In Japanese the balloons and the log's messages lose their blanks; the speaker names keep theirs.
TEST(TcpRun, JapaneseRemovesBlanksFromMessagesOnly) {
    Stage st(test::sized(2160, 1080, "ja_JP.UTF-8"));
    st.execute(Tcp);
    const int s = st.num("se0");
    st.through(604);
    EXPECT_EQ(st.text("pcM").find(' '), std::string::npos) << st.text("pcM");
    using core::prior;
    // The expected wording goes through the lesson's own blank removal, so the comparison does not
    // depend on where the Japanese texts have blanks.
    auto bare = [](const std::string& t) { return core::Lesson::NoBlanks(t); };
    EXPECT_NE(st.text("pcM").find("[" + bare(prior::curb[3]) + n(s) + "]"), std::string::npos);
    st.through(1900);
    auto lines = log_lines(st.log_text(), true);
    // Eight messages from the first chapter and the two told at tick 1900, where the second
    // begins.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[9], "10.PC : (PSH)" + bare(prior::upa4));
    // Only the beginning is compared, as the numbers follow the message. The blanks around the
    // colon after the speaker must survive.
    EXPECT_EQ(lines[4].rfind("5." + prior::uc14 + " : " + bare(prior::upa2), 0), 0u) << lines[4];
    EXPECT_NE(st.text("dewh").find(' '), std::string::npos) << "captions keep their blanks";
}

// A panel pauses the run and its Close resumes it only when it was going.
TEST(TcpControls, PanelPauseResumesOnlyARunThatWasGoing) {
    Stage st;
    st.execute(Tcp);
    st.through(300);
    st.h.click("wary");
    EXPECT_FALSE(st.s().enabled);
    st.h.click("consign");
    EXPECT_TRUE(st.s().enabled);

    st.h.click("standstill");
    EXPECT_EQ(st.h.get("standstill.sprite"), "halt_halted");
    st.h.click("log");
    st.h.click("closeL");
    EXPECT_FALSE(st.s().enabled) << "a halted run stays halted";

    // Sets the halted run going again, so that the contents panel is tried on a running one;
    // otherwise Cancel would rightly leave it halted.
    st.h.click("standstill");
    st.h.click("exposure");
    EXPECT_FALSE(st.s().enabled);
    EXPECT_TRUE(st.shown("carry_out"));
    EXPECT_FALSE(st.shown("forgive"));
    // Choosing an entry changes the description alone. Closing the panel without executing drops
    // the choice, which is why the next opening shows entry 0 again.
    st.h.select("motif", 3);
    EXPECT_EQ(st.text("annotation"), "Some trouble occurs when 'Window' size is set.");
    st.h.click("retract");
    EXPECT_TRUE(st.s().enabled);
    EXPECT_FALSE(st.shown("elect"));

    // The panel opens on the running scenario, with its description.
    st.h.click("exposure");
    EXPECT_EQ(st.h.get("motif.value"), "0");
    EXPECT_EQ(st.text("annotation"), "Standard TCP communication");
}
