// The per-frame dispatch and the connection runs as tables of ticks: the whole connection with its
// handshake and close, and the run that loses part of a data segment and then an acknowledgement.
// Rows of a chapter count from that chapter's start tick.
#include "scenes/tcp/tcp.h"

namespace transport {

using core::At;
using core::Span;

namespace {
// Stands for a span with no end of its own, used where EndRun finishes the run. At about 537
// million it still leaves room to add a start tick without overflowing an int.
constexpr int kForever = 1 << 29;
}

// Searches backwards for the latest chapter that has begun and plays only that one. In the first
// scenario, tick 2000 is before 4700 and 3500 but past 1900, so the second table plays its own
// tick 100. An unknown model, or a start list shorter than the tables, plays nothing; the length
// check also keeps ssc[k] in range.
void tcp::Timeline() {
    if (model < 0 || model >= 6) return;
    auto& tables = chapters_[static_cast<size_t>(model)];
    if (ssc.size() < tables.size()) return;
    for (size_t k = tables.size(); k-- > 0;)
        if (t >= ssc[k]) {
            tables[k].Play(t, ssc[k]);
            return;
        }
}

void tcp::BuildTables() {
    BuildConnection();
    BuildWindow();
    BuildVideo();
}

void tcp::BuildConnection() {
    // Moves the first v figures of the main train placed `from` ticks after the window's start.
    auto move = [this](int from, int v) {
        // start is the tick the table was played from, so the sum is absolute: move(600, 4) in a
        // chapter starting at 1900 runs from tick 2500. The spans that use it open one tick after
        // that.
        return [this, from, v](int start) { Go_Through(static_cast<float>(start + from), v, true, 0); };
    };
    auto flash = [this](std::vector<plat::Node*> nodes) {
        // Holds its own copy of the node list, since the row is played long after the call that
        // built it.
        return [this, nodes](int) {
            for (auto* n : nodes) G::Flash(t, *n);
        };
    };

    // The three-way handshake, from tm.
    c3way_.emplace(std::vector<core::Row>{
        At(4, [this](int) {
            // The first chapter plays this table from tick 600 but opens its span at 603, so rows
            // for ticks 0 to 2 would never be reached. This one falls on tick 604.
            ToServer(4);
            PcSay(G::up1 + G::upa50 + Reactor(seNo, 1, 11));
            CodeBits("SYN");
            // The -1 leaves the acknowledgement field without a number, as nothing has been
            // received to acknowledge.
            Header(pno, 80, "SYN1", 50, seNo, -1);
            Plateau(0, 2);
            Blast(1);
        }),
        Span(86, 379, move(85, 4)),
        At(380, [this](int) {
            ToPc(4);
            PcQuiet();
            CodeBits("ACK,SYN");
            // A SYN uses up one sequence number, so a PC that started at 500 is acknowledged with
            // 501. The addition comes before Header, Blast and the message, which all read the
            // counter; playing this row twice would shift every later number.
            seNo += 1;
            Header(80, pno, "SYN1,ACK1", 50, seNo2, seNo);
            Plateau(1, 0);
            Blast(0);
            ServerSay(G::upa2 + Reactor(seNo, 1, 10) + " " + G::upa02 + Reactor(seNo2, 1, 10));
        }),
        Span(381, 574, move(380, 4)),
        At(680, [this](int) {
            ToServer(4);
            ServerQuiet();
            CodeBits("ACK");
            // The server's SYN counts as one too: from 300 the PC now acknowledges 301.
            seNo2 += 1;
            Header(pno, 80, "ACK1", 50, seNo, seNo2);
            Blast(0);
            Plateau(0, 1);
            PcSay(G::upa2 + Reactor(seNo2, 1, 10));
        }),
        Span(681, 879, move(680, 4)),
        At(980, [this](int) {
            // The last span ends at 879, so both sides report success and the link appears only
            // after the final acknowledgement has travelled.
            ToServer(4);
            PcSay(G::upa3);
            ServerSay(G::upa3);
            Joint(0, 1);
        }),
    });

    // The close, from the PC's FIN; it ends the run.
    cfin_.emplace(std::vector<core::Row>{
        At(0, [this](int) {
            // Sets the train for the FIN; its motion begins with the next row. The sequence number
            // is not advanced here but when the server answers.
            ToServer(4);
            NoticeSay(ut12);
            PcSay(G::upa6 + ut01 + Reactor(seNo, 1, 10));
            CodeBits("ACK,FIN");
            Header(pno, 80, "ACK1,FIN1", 50, seNo, seNo2);
            Plateau(0, 1);
            Blast(0);
        }),
        Span(1, 199, move(0, 4)),
        At(200, [this](int) {
            ToPc(4);
            PcQuiet();
            CodeBits("ACK");
            // A FIN uses up one number like a SYN. Continuing from 500, the SYN made it 501, the
            // ten-byte request 511, and the server now acknowledges 512.
            seNo += 1;
            Header(80, pno, "ACK1", 50, seNo2, seNo);
            Plateau(1, 0);
            Blast(0);
            ServerSay(G::upa2 + Reactor(seNo, 1, 10));
        }),
        Span(501, 699, move(500, 4)),
        At(700, [this](int) {
            // The server's own FIN is a separate segment, sent after its acknowledgement. It
            // repeats the same two numbers, because the plain ACK used none up.
            ToPc(4);
            CodeBits("ACK,FIN");
            Header(80, pno, "ACK1,FIN1", 50, seNo2, seNo);
            Plateau(1, 0);
            Blast(0);
            ServerSay(G::upa8 + Reactor(seNo2, 1, 10));
        }),
        Span(1001, 1199, move(1000, 4)),
        At(1200, [this](int) {
            ToServer(4);
            ServerQuiet();
            CodeBits("ACK");
            // Counts the server's FIN: after two data segments from 301 it stood at 2301, so the
            // last acknowledgement says 2302.
            seNo2 += 1;
            Header(pno, 80, "ACK1", 50, seNo, seNo2);
            Plateau(0, 1);
            Blast(0);
            PcSay(G::upa2 + Reactor(seNo2, 1, 10));
        }),
        Span(1501, 1699, move(1500, 4)),
        At(1700, [this](int) {
            ToServer(4);
            PcQuiet();
            ServerSay(G::upa10);
            Joint(0, 0);
            s_.browse->set_active(false);
        }),
        At(1900, [this](int) {
            ServerQuiet();
            EndRun();
            PcSay(G::up48);
        }),
    });

    // The server's first data segment, acknowledging the PC's request of 10 bytes.
    auto first_data = [this](int) {
        ToPc(10);
        PcQuiet();
        // The ten request bytes are counted only now, on arrival: with seNo at 501 they were 501
        // to 510, and the reply acknowledges 511. The request row before it must have shown the
        // old value.
        seNo += 10;
        Header(80, pno, "ACK1,PSH1", 1000, seNo2, seNo);
        CodeBits("ACK,PSH");
        ServerSay(G::upa2 + Reactor(seNo, 1, 10) + " (PSH) " + G::up2 + ut8 + Reactor(seNo2, 1000, 10));
        Blast(0);
        Plateau(1, 0);
    };
    // The PC's acknowledgement of a whole data segment.
    auto ack_data = [this](int) {
        ToServer(4);
        // An acknowledgement names the next byte expected. After bytes 301 to 1300 it is 1301, so
        // the counter moves by the whole segment before the header is filled.
        seNo2 += 1000;
        Header(pno, 80, "ACK1", 50, seNo, seNo2);
        CodeBits("ACK");
        Blast(0);
        Plateau(0, 1);
        ServerQuiet();
        PcSay(G::upa2 + Reactor(seNo2, 1, 10));
    };
    // Leaves the colours and the speech to its callers, and does not advance seNo; first_data does
    // that when the server replies.
    auto request = [this](int) {
        Header(pno, 80, "ACK1,PSH1", 256, seNo, seNo2);
        CodeBits("ACK,PSH");
        ToServer(4);
    };

    // Four tables for the four starts in Beginning. Each chapter has to finish before the next one
    // starts, because Timeline then switches tables: the third starts at 3500 and its last span
    // ends at 1199, on tick 4699, one before the fourth begins.
    chapters_[Tcp] = {
        core::Rows({
            At(0, [this](int) {
                Sc(1);
                NoticeSay(ut2);
            }),
            At(300, [this](int) { NoticeSay(ut3); }),
            Span(301, 601, flash({s_.mss, s_.blueprint[0], s_.blueprint[1]})),
            At(602, [this](int) {
                NoticeSay(ut03);
                s_.browse->set_active(true);
            }),
            Span(603, 1599, [this](int) { c3way_->Play(t, 600); }),
        }),
        core::Rows({
            At(0, [this](int) {
                Sc(2);
                // Reports the numbers first drawn, which is why it reads se0 and se02; seNo and
                // seNo2 have already moved on by one.
                NoticeSay(ut6 + "PC[" + std::to_string(se0) + "],Server[" + std::to_string(se02) + "]");
                PcSay("(PSH) " + G::upa4);
                ServerQuiet();
            }),
            At(300, [=, this](int s) {
                // request is a local of BuildConnection, so the row captures it by value; a
                // reference would dangle by the time the row plays.
                request(s);
                NoticeSay(ut5);
                PcSay(ut011 + Reactor(seNo, 10, 11));
                Plateau(0, 1);
            }),
            At(600, [this](int) { NoticeSay(ut7); }),
            Span(601, 799, move(600, 4)),
            At(800, first_data),
            Span(1101, 1299, move(1100, 10)),
            At(1300, [this](int) {
                PcSay(ut9);
                ServerQuiet();
            }),
        }),
        core::Rows({
            At(0, [=, this](int s) {
                Sc(3);
                // The counter has to move on here, so that the next segment starts at 1301 and
                // covers 1301 to 2300.
                ack_data(s);
            }),
            Span(1, 199, move(0, 4)),
            At(200, [this](int) {
                // No Blast is needed in this row: the acknowledgement before it already put the
                // current numbers on display.
                ToPc(10);
                PcQuiet();
                ServerSay("(PSH) " + ut10 + Reactor(seNo2, 1000, 10));
                Header(80, pno, "ACK1,PSH1", 55000, seNo2, seNo);
                CodeBits("ACK,PSH");
                Plateau(1, 0);
            }),
            Span(501, 699, move(500, 10)),
            At(700, [this](int) {
                PcSay(G::upa5);
                ServerQuiet();
            }),
            At(1000, ack_data),
            Span(1001, 1199, move(1000, 4)),
        }),
        core::Rows({
            At(0, [this](int) { Sc(4); }),
            Span(300, kForever, [this](int s) { cfin_->Play(t, s + 300); }),
        }),
    };

    // Ticks have to fit the starts 0, 1800, 2900 and 4900. The second chapter is the tightest, its
    // last span ending on tick 2899. This run opens with the connection already made, so it never
    // plays the handshake table.
    chapters_[TcpTrouble] = {
        core::Rows({
            At(0, [this](int) {
                Sc(1);
                s_.browse->set_active(true);
                NoticeSay(G::ucc13);
            }),
            At(200, [this](int) {
                NoticeSay(ut6 + "PC[" + std::to_string(se0) + "],Server[" + std::to_string(se02) + "]." + ut47);
                // Shows the numbers and the link that the handshake would have left on the stage;
                // Admission has already added the one for each SYN.
                Blast(0);
                Joint(0, 1);
            }),
            At(400, [this](int) {
                PcSay("(PSH) " + G::upa4);
                ServerQuiet();
                NoticeSay(ut5);
            }),
            At(600, [=, this](int s) {
                request(s);
                Plateau(0, 1);
                PcSay(ut011 + Reactor(seNo, 10, 11));
            }),
            At(800, [this](int) { NoticeSay(ut7); }),
            Span(801, 999, move(800, 4)),
            At(1000, first_data),
            // The segment loses its last 200 bytes on the way.
            Span(1301, 1599, [this](int) { Loss(1300, 10, 1430, 1500, true); }),
        }),
        core::Rows({
            At(0, [this](int) {
                Sc(2);
                NoticeSay(ut14);
                PcSay(ut15);
                ServerQuiet();
                // Sets the ten figures for the repeated segment as well, since no later row of
                // this chapter does so before they move again at 901.
                ToPc(10);
            }),
            Span(1, 401, flash({s_.check, s_.sequent})),
            At(100, [this](int) { s_.header->color = cpc; }),
            At(201, [this](int) { PcSay(ut16); }),
            At(400, [this](int) { PcSay(ut17 + Reactor(seNo2 + 800, 200, 10)); }),
            At(600, [this](int) {
                // The whole segment is sent again, not just the lost part. seNo2 has not moved, so
                // the header repeats 301; the missing bytes named above are 301 + 800 = 1101 up to
                // 1300, two figures of 100 bytes each.
                PcSay(ut19);
                Header(80, pno, "ACK1,PSH1", 1000, seNo2, seNo);
                CodeBits("ACK,PSH");
                // Also gives the header back the server's colour, after the PC's colour it had
                // while the PC was checking it.
                Plateau(1, 0);
            }),
            At(900, [this](int) {
                PcQuiet();
                ServerSay("(PSH) " + ut18 + Reactor(seNo2, 1000, 10));
            }),
            Span(901, 1099, move(900, 10)),
        }),
        core::Rows({
            At(0, [=, this](int s) {
                Sc(3);
                // Only now are the 1000 bytes counted, so the lost first copy left no trace in the
                // numbers.
                ack_data(s);
            }),
            Span(301, 499, move(300, 4)),
            At(500, [this](int) {
                ToPc(10);
                PcQuiet();
                ServerSay("(PSH) " + G::up2 + ut8 + Reactor(seNo2, 1000, 10));
                // The second segment starts at 1301, the number just acknowledged.
                Header(80, pno, "ACK1,PSH1", 55000, seNo2, seNo);
                CodeBits("ACK,PSH");
                Plateau(1, 0);
            }),
            Span(801, 999, move(800, 10)),
            At(1000, [this](int) {
                PcSay(G::upa5);
                ServerQuiet();
            }),
            At(1200, ack_data),
            // The acknowledgement is lost whole.
            Span(1501, 1799, [this](int s) { Loss(static_cast<float>(s + 1500), 4, s + 1550, s + 1620, true); }),
            At(1800, [this](int) {
                PcSay(ut20);
                // The code bits label rides with the figures, so it goes once the segment it names
                // has been lost.
                s_.codebits->set_active(false);
            }),
        }),
        core::Rows({
            At(0, [this](int) {
                Sc(4);
                ToPc(10);
                // The lost acknowledgement had already moved seNo2 to 2301. The server never
                // received it and repeats its old segment, so the counter steps back to 1301
                // before the header, message and number display read it.
                seNo2 -= 1000;
                Header(80, pno, "ACK1,PSH1", 1000, seNo2, seNo);
                CodeBits("ACK,PSH");
                PcQuiet();
                ServerSay("(PSH) " + ut18 + Reactor(seNo2, 1000, 10));
                Plateau(1, 0);
                Blast(0);
            }),
            Span(301, 499, move(300, 10)),
            At(500, [this](int) {
                ToServer(4);
                PcSay("(ACK) " + G::upa5);
                // Undoes the step back: the PC already has these bytes, and its new
                // acknowledgement says 2301 again, the same number as the lost one.
                seNo2 += 1000;
                Header(pno, 80, "ACK1", 50, seNo, seNo2);
                CodeBits("ACK");
                ServerQuiet();
                Plateau(0, 1);
                Blast(0);
            }),
            Span(801, 999, move(800, 4)),
            At(1000, [this](int) {
                PcQuiet();
                ServerSay(ut210 + Reactor(seNo2, 1, 10) + ut21);
            }),
            At(1200, [this](int) {
                // This scenario closes the link directly, without the FIN exchange, so the numbers
                // stay at their last acknowledged values.
                Joint(0, 0);
                NoticeSay(ut25);
                s_.browse->set_active(false);
                EndRun();
            }),
        }),
    };
}

}  // namespace transport
