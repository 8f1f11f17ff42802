// The window runs: two data segments sent one after the other, acknowledgements that cross them, and the
// run in which the first segment loses its tail. Rows of a chapter count from that chapter's start tick.
#include "scenes/tcp/tcp.h"

namespace transport {

using core::At;
using core::Span;

// Sets out the server's first segment for both runs. It also advances seNo past the PC's request,
// so it must be called once per run: a second call would acknowledge ten bytes that were never
// sent. seNo2 is left alone, since it still numbers the first byte of this segment.
void tcp::WindowFirstData() {
    ToPc(10);
    Field(*s_.port1, 0, "80");
    Field(*s_.port2, 1, std::to_string(pno));
    CodeBits("ACK,PSH");
    s_.bits->set_text("ACK1,PSH1");
    Field(*s_.check, 2, "1000");
    Field(*s_.sequent, 3, std::to_string(seNo2));
    // Has to come before the ack field and the balloon, which both show the new value. With seNo
    // at 1, the request takes bytes 1 to 10 and the field reads 11.
    seNo += 10;
    Field(*s_.ack, 5, std::to_string(seNo));
    NoticeSay(ut23);
    Blast(0);
    Plateau(1, 0);
    PcQuiet();
    ServerSay(G::upa2 + Reactor(seNo, 1, 10) + " (PSH) " + G::up2 + ut8 + Reactor(seNo2, 1000, 10));
}

// Builds both runs around seNo2, which rows read when they play and not when they are built. The
// place of each += 1000 within a row therefore decides which segment a field or balloon speaks of,
// and a row that fired twice would shift every number after it. The examples below take 1 as the
// first segment's number.
void tcp::BuildWindow() {
    auto move = [this](int from, int v) {
        return [this, from, v](int start) { Go_Through(static_cast<float>(start + from), v, true, 0); };
    };
    // Drives the second figure stream, which SecondToServer sets out, so that an ACK can travel
    // while Go_Through still moves a data segment the other way.
    auto second = [this](int from) { return [this, from](int start) { Go_about(static_cast<float>(start + from), true); }; };
    // The segment from the server, as far as the rows of these runs name its fields.
    auto from_server = [this](int seq) {
        // The sequence number comes from the caller, because a resent segment needs an older one
        // than seNo2 holds by then; seNo is simply read as it stands.
        Field(*s_.port1, 0, "80");
        Field(*s_.port2, 1, std::to_string(pno));
        s_.bits->set_text("ACK1,PSH1");
        Field(*s_.check, 2, "1000");
        Field(*s_.sequent, 3, std::to_string(seq));
        Field(*s_.ack, 5, std::to_string(seNo));
        CodeBits("ACK,PSH");
    };
    auto from_pc = [this](int ack_no) {
        // The ports mirror those of from_server: the PC's own port is the source and 80 the
        // destination. The acknowledgement number is passed in because after a loss it stays
        // behind seNo2.
        Field(*s_.port1, 0, std::to_string(pno));
        Field(*s_.port2, 1, "80");
        CodeBits("ACK");
        s_.bits->set_text("ACK1");
        Field(*s_.sequent, 3, std::to_string(seNo));
        Field(*s_.ack, 5, std::to_string(ack_no));
        s_.mss->set_text("MSS:1000");
    };

    // The connection stands; the window of twice the segment size is shown and the PC asks for the page.
    simultaneous_.emplace(std::vector<core::Row>{
        At(0, [this](int) {
            Sc(1);
            s_.browse->set_active(true);
            NoticeSay(G::ucc13);
        }),
        At(300, [this](int) {
            Joint(0, 1);
            NoticeSay(ut22);
        }),
        Span(301, 501, [this](int) {
            // The casts give the braced list a single element type. The blinking starts before row
            // 400 writes the values and goes on after it, so the eye is already there when they
            // appear.
            for (plat::Node* n : {static_cast<plat::Node*>(s_.window), static_cast<plat::Node*>(s_.mss),
                                  static_cast<plat::Node*>(s_.blueprint[0]), static_cast<plat::Node*>(s_.blueprint[1])})
                G::Flash(t, *n);
        }),
        At(400, [this](int) {
            // Two segments of 1000 bytes fit into 2000, which is why the server may send the
            // second before the first is acknowledged.
            Field(*s_.window, 4, "2000");
            s_.mss->set_text("MSS:1000");
            Blast(0);
        }),
        At(700, [this](int) {
            NoticeSay(ut5);
            PcSay("(PSH) " + G::upa4);
            ServerQuiet();
        }),
        At(900, [this](int) {
            ToServer(4);
            Field(*s_.port1, 0, std::to_string(pno));
            Field(*s_.port2, 1, "80");
            CodeBits("ACK,PSH");
            s_.bits->set_text("ACK1,PSH1");
            Field(*s_.check, 2, "256");
            // The request goes out with seNo unchanged; it advances only in WindowFirstData, when
            // the server answers.
            Field(*s_.sequent, 3, std::to_string(seNo));
            Field(*s_.ack, 5, std::to_string(seNo2));
            Plateau(0, 1);
        }),
        At(1100, [this](int) {
            PcSay(ut011 + Reactor(seNo, 10, 11));
            NoticeSay(ut7);
        }),
        Span(1101, 1299, move(1100, 4)),
    });
    // Shared by both runs. It ignores its start argument and plays the table from tick 0, where
    // the first chapter begins.
    auto chapter_one = core::Rows({Span(0, 1299, [this](int) { simultaneous_->Play(t, 0); })});

    chapters_[TcpWindow] = {
        chapter_one,
        core::Rows({
            At(0, [this](int) {
                Sc(2);
                WindowFirstData();
            }),
            Span(201, 399, move(200, 10)),
            // The second segment leaves while the acknowledgement of the first travels the other way.
            At(400, [=, this](int) {
                // Two streams are set out in one row, the data to the PC and the ACK to the
                // server. The ACK's code bits have their own label, codebits2, because CodeBits is
                // holding those of the data segment.
                ToPc(10);
                SecondToServer();
                // Raised before the fields and the balloon are filled: the first segment began at
                // 1, so this one begins at 1001.
                seNo2 += 1000;
                from_server(seNo2);
                s_.codebits2->set_text("ACK");
                ServerSay("(PSH) " + ut24 + Reactor(seNo2, 1000, 10));
                PcSay("(ACK) " + ut9);
                Blast(0);
                Plateau(1, 0);
            }),
            Span(601, 799, [this](int start) {
                Go_Through(static_cast<float>(start + 600), 10, true, 0);
                Go_about(static_cast<float>(start + 600), true);
            }),
            At(800, [=, this](int) {
                SecondToServer();
                // Built before seNo2 grows, so it speaks of 1001, the byte after the first
                // segment. The lines below raise it to 2001 for the ACK of the second.
                ServerSay(ut210 + Reactor(seNo2, 1, 10));
                PcSay("(ACK) " + G::upa5);
                seNo2 += 1000;
                from_pc(seNo2);
                Blast(0);
                Plateau(0, 1);
            }),
            Span(1001, 1199, second(1000)),
            At(1200, [this](int) {
                PcQuiet();
                ServerSay(ut210 + Reactor(seNo2, 1, 10) + ut21);
            }),
            At(1400, [this](int) {
                Joint(0, 0);
                NoticeSay(ut25);
                s_.browse->set_active(false);
            }),
            At(1600, [this](int) {
                NoticeSay(ut48);
                EndRun();
            }),
        }),
    };

    chapters_[TcpWindowTrouble] = {
        chapter_one,
        core::Rows({
            At(0, [this](int) {
                Sc(2);
                WindowFirstData();
            }),
            Span(201, 499, [this](int start) { Loss(static_cast<float>(start + 200), 10, start + 330, start + 400, true); }),
            At(500, [=, this](int) {
                ToPc(10);
                // Spoken before seNo2 moves on, so it is about the segment that lost its tail. The
                // lines after it belong to the next segment, which leaves without waiting.
                PcSay(G::upa5 + Reactor(seNo2, 800, 10) + " " + ut14);
                seNo2 += 1000;
                from_server(seNo2);
                Blast(0);
                Plateau(1, 0);
                ServerSay("(PSH) " + ut24 + Reactor(seNo2, 1000, 10));
            }),
            Span(701, 899, move(700, 10)),
            // The receiver still asks for the first byte it lacks.
            At(900, [=, this](int) {
                SecondToServer();
                ServerSay(ut26 + Reactor(seNo2, 1, 10));
                PcSay("(ACK) " + ut09 + Reactor(seNo2, 1000, 10));
                // seNo2 counts what was sent, not what was accepted: it becomes 2001 although the
                // ACK asks for 2001 - 2000 = 1. From here to the end of the run seNo2 - 2000 names
                // the damaged segment and seNo2 the byte after both.
                seNo2 += 1000;
                from_pc(seNo2 - 2000);
                NoticeSay(ut14);
                Blast(0);
                Plateau(0, 1);
            }),
            At(1100, [this](int) { PcSay(ut27 + Reactor(seNo2 - 2000, 1, 10)); }),
            Span(1101, 1299, second(1100)),
            Span(1101, 1654, [this](int) { G::Flash(t, *s_.ack); }),
            At(1300, [this](int) { PcSay(ut28 + Reactor(seNo2 - 2000, 1, 10)); }),
            At(1500, [this](int) {
                ServerSay(ut29 + Reactor(seNo2 - 2000, 1000, 10));
                PcQuiet();
            }),
        }),
        core::Rows({
            At(0, [=, this](int) {
                Sc(3);
                ToPc(10);
                // The resend carries the first segment's old number. seNo2 must not grow in this
                // chapter, since no new bytes are sent.
                from_server(seNo2 - 2000);
                ServerSay("(PSH) " + ut52 + Reactor(seNo2 - 2000, 1000, 10));
                Blast(0);
                Plateau(1, 0);
            }),
            Span(201, 399, move(200, 10)),
            At(400, [=, this](int) {
                ToServer(4);
                PcSay("(ACK) " + G::upa5 + Reactor(seNo2 - 2000, 1000, 10));
                ServerQuiet();
                // One ACK covers both segments: the second had arrived earlier, so once the first
                // is whole the number jumps from 1 to 2001 and nothing more is resent.
                from_pc(seNo2);
                // from_pc does not touch this field, so the 1000 of the resent segment would
                // otherwise stay.
                Field(*s_.check, 2, "50");
                Blast(0);
                Plateau(0, 1);
            }),
            Span(601, 799, move(600, 4)),
            At(800, [this](int) {
                PcQuiet();
                ServerSay(ut210 + Reactor(seNo2, 1, 10) + ut21);
            }),
            At(1000, [this](int) {
                Joint(0, 0);
                NoticeSay(ut25);
                s_.browse->set_active(false);
            }),
            At(1200, [this](int) {
                NoticeSay(ut50);
                // Chapter two of this run has no such call, because the resend still has to
                // follow.
                EndRun();
            }),
        }),
    };
}

}  // namespace transport
