// The per-frame step and the timelines of the plain and the secure page fetch, as tables of ticks:
// the level-1 runs from tick 0, the level-2 runs one table per chapter from that chapter's start tick.
#include "scenes/web/web.h"

#include "core/ports.h"

namespace web {

using core::At;
using core::Span;

// Puts the frame rate step in front of the base lesson's frame, which still has to be called for
// the lesson itself to advance.
void prior::frame() {
    // The frame rate refreshes during the intro too, so it is done before the protocol's frame.
    Mortgage([&] { Frate(); });
    Lesson::frame();
}

// Refreshes on every tenth tick. While t stands still on a multiple of ten, 0 included, the text
// is set again each frame.
void prior::Frate() {
    if (t % 10 == 0) Lbl("fps").set_text(G::FrameRateText());
}

// Chooses the table by contents and level. Level 1 has a single table played from tick 0, while
// level 2 has one per chapter, matched by position with the start ticks in ssc. No row plays in a
// frame where Preface returns true. A preface is spoken through Rally and so counts in pile, which
// is why Numbered puts it into the script as well.
void prior::Timeline() {
    // Web video has no timeline, so no preface either: its run only counts ticks, in a chain as alone.
    if (G::theme != Http && G::theme != Ssl) return;
    if (Preface(199, 5, [this](const std::string& s) { Rally(0, s, 0); })) return;
    if (G::theme == Http && G::level == 1) http1_.front().Play(t, 0);
    else if (G::theme == Ssl && G::level == 1) ssl1_.front().Play(t, 0);
    else if (G::theme == Http && G::level == 2) core::PlayChapters(http2_, ssc, t);
    else if (G::theme == Ssl && G::level == 2) core::PlayChapters(ssl2_, ssc, t);
}

// One step of a move: a is the absolute tick it began at, and co picks what goes along with the
// train: 1 the code bits, 2 the certificate pictures, 3 the random number data, 0 nothing.
void prior::Go_Through(float a, int v, int co) {
    // True between the starts of chapters 5 and 8 of the secure run, ticks 6401 to 12999, where
    // pulses work on the data after it has arrived. The size test comes before the indexing, so a
    // shorter ssc is never read past its end.
    const bool stay = G::theme == Ssl && G::level == 2 && ssc.size() >= 8 && t > ssc[4] && t < ssc[7];
    train_->Move(t, a, v, stay ? core::MoveStay : core::MoveHide);
    if (co == 1) codebits_->Follow(*train_);
    if (co == 2) certs_->Step(t, a, sa.at(0));
    if (co == 3) random_->Step(t, a, sa.at(0));
}

// Aims the train and must run before the move's span. In every table the move that follows passes
// the same number as v, 4 or 10.
void prior::ToServer(int n) { train_->Set(n, pcP, serP); }
void prior::ToPc(int n) { train_->Set(n, serP, pcP); }

// Empties the PC's balloon only; the line stays in pcl and so in the side log.
void prior::ClearPc() {
    Lbl("thus").set_text("");
    obj("tume1").set_active(false);
    obj("upside1").set_active(false);
}

void prior::ClearServer() {
    Lbl("hence").set_text("");
    obj("tume2").set_active(false);
    obj("upside2").set_active(false);
}

void prior::CodeBits(const std::string& s) { codebits_->Say(s); }

void prior::PortLabel() {
    // A chained run shows a fixed port, the same text Forgiveness writes for a chain; a run on its
    // own asks core::WebPort.
    Lbl("pcPort").set_text(G::whole.size() > 1 ? "port:50000" : "port:" + std::to_string(core::WebPort()));
    CodeBits("SYN");
}

// Last step of each timeline, at tick 800 on level 1 and 1600 ticks into the last chapter on level
// 2, so 4200 + 1600 = 5800 for the plain fetch.
void prior::EndRun() {
    if (G::whole.size() > 1) Ultimate(static_cast<int>(G::whole.size()));
    enabled = false;
    obj("standstill").set_active(false);
}

// Both Advanced runs join these rows to their own first rows. Nothing here plays before tick 200,
// and the first move at 400 relies on the caller having aimed the train at the server and set the
// code bits to SYN through PortLabel.
std::vector<core::Row> prior::Handshake() {
    auto pc = [this](const std::string& s) { Rally(0, s, 0); };
    auto server = [this](const std::string& s) { Rally(1, s, 0); };
    auto move = [this](int from, int v, int co) {
        return [this, from, v, co](int start) { Go_Through(static_cast<float>(start + from), v, co); };
    };
    // The three-way handshake of the Advanced runs, after the first request.
    return {
        At(200, [=](int) { pc(G::upa50); }),
        Span(400, 599, move(400, 4, 1)),
        At(600, [=, this](int) {
            server(Sentences(G::uu5, G::upa02));
            ClearPc();
            ToPc(4);
            CodeBits("SYN,ACK");
        }),
        Span(800, 999, move(800, 4, 1)),
        At(1000, [=, this](int) {
            pc(G::uu5);
            ClearServer();
            ToServer(4);
            CodeBits("ACK");
        }),
        Span(1200, 1399, move(1200, 4, 1)),
    };
}

// Runs once, from the constructor, before start loads the chosen language. That works because the
// rows hold this and read the text members when they play, not when they are built. The small
// helpers are locals, so rows must capture them by value.
void prior::BuildTables() {
    auto pc = [this](const std::string& s) { Rally(0, s, 0); };
    auto server = [this](const std::string& s) { Rally(1, s, 0); };
    auto move = [this](int from, int v, int co) {
        return [this, from, v, co](int start) { Go_Through(static_cast<float>(start + from), v, co); };
    };

    // The page itself after the first request: the server's data, the PC's receipt and the end.
    auto fetch_rows = [&](std::vector<core::Row> first) {
        // The caller's rows must fill the ticks before 200. The shared part then sends the request
        // until 399, answers at 400, brings the page back until 799 and ends at 800. Its moves use
        // co 0, as level 1 shows no code bits.
        first.push_back(Span(200, 399, move(200, 4, 0)));
        first.push_back(At(400, [=, this](int) {
            server(uu2);
            ClearPc();
            obj("join").set_active(true);
            ToPc(10);
        }));
        first.push_back(Span(600, 799, move(600, 10, 0)));
        first.push_back(At(800, [=, this](int) {
            pc(uu3);
            ClearServer();
            EndRun();
        }));
        return core::Rows(std::move(first));
    };
    http1_.push_back(fetch_rows({
        At(0, [this](int) {
            Sc(1);
            Lbl("vaccine1").set_text("TCP");
            obj("brow").set_active(true);
        }),
        At(4, [=, this](int) {
            pc(G::up1);
            ToServer(4);
        }),
    }));
    // The setup sits in one row at tick 4, the tick at which the plain run also speaks first.
    ssl1_.push_back(fetch_rows({
        At(4, [=, this](int) {
            Sc(1);
            obj("brow").set_active(true);
            Lbl("vaccine1").set_text("TCP+SSL");
            G::Dtint(4, digit);
            pc(uu12);
            ToServer(4);
        }),
    }));

    // Advanced plain fetch: handshake, request, data with receipts, close.
    http2_.emplace_back(Joined({
        At(0, [this](int) {
            Lbl("pcPort").set_text("");
            Lbl("vaccine1").set_text("TCP");
        }),
        At(4, [=, this](int) {
            Sc(1);
            obj("brow").set_active(true);
            pc(G::up1);
            ToServer(4);
            PortLabel();
        }),
    }, Handshake()));
    http2_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(2);
            // The connection appears with this chapter because the handshake's last move ends on
            // 1399 and the chapter starts at 1400.
            obj("join").set_active(true);
            ToServer(4);
            pc("(PSH) " + uu7);
            CodeBits("ACK,PSH");
        }),
        Span(200, 399, move(200, 4, 1)),
        At(400, [=, this](int) {
            server(G::upa2 + "(PSH) " + G::up2);
            ClearPc();
            ToPc(10);
            CodeBits("ACK,PSH");
        }),
        Span(600, 799, move(600, 10, 1)),
        At(800, [=, this](int) {
            pc(uu9);
            ClearServer();
            ToServer(4);
            CodeBits("ACK");
        }),
        Span(1000, 1199, move(1000, 4, 1)),
        At(1200, [=, this](int) {
            server("(PSH) " + uu8);
            ClearPc();
            ToPc(10);
            CodeBits("ACK,PSH");
        }),
        Span(1400, 1599, move(1400, 10, 1)),
    });
    http2_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(3);
            pc(uu9);
            ClearServer();
            ToServer(4);
            CodeBits("ACK");
        }),
        Span(200, 399, move(200, 4, 1)),
        At(400, [=, this](int) {
            server("(PSH) " + uu10);
            ClearPc();
            ToPc(10);
            CodeBits("ACK,PSH");
        }),
        Span(600, 799, move(600, 10, 1)),
        At(800, [=, this](int) {
            pc(G::upa2);
            ClearServer();
            ToServer(4);
            CodeBits("ACK");
        }),
        Span(1000, 1199, move(1000, 4, 1)),
    });
    http2_.emplace_back(std::vector<core::Row>{
        At(0, [this](int) { Sc(4); }),
        Span(0, 1599, [this](int start) { cfin_->Play(t, start); }),
        At(1600, [this](int) { EndRun(); }),
    });
    BuildSecureTables();

    // The close of the connection, from its start tick F.
    cfin_.emplace(std::vector<core::Row>{
        At(0, [=, this](int) {
            // Both Advanced runs share this table, so the wording is chosen when the row plays.
            // The start tick is the last chapter's: 4200 for the plain fetch, 13000 for the secure
            // one.
            pc(Secure() ? u250 : G::upa17);
            ClearServer();
            ToServer(4);
            CodeBits("ACK,FIN");
        }),
        Span(201, 399, move(200, 4, 1)),
        At(400, [=, this](int) {
            ToPc(4);
            server(G::upa2);
            ClearPc();
            CodeBits("ACK");
        }),
        Span(601, 799, move(600, 4, 1)),
        At(800, [=, this](int) {
            // The server sends twice in a row, first its ACK and now its own FIN, as each
            // direction of a TCP connection is closed separately. The train therefore starts from
            // the server again.
            ToPc(4);
            server(G::upa8);
            ClearPc();
            CodeBits("ACK,FIN");
        }),
        Span(1001, 1199, move(1000, 4, 1)),
        At(1200, [=, this](int) {
            ToServer(4);
            pc(G::upa2);
            ClearServer();
            CodeBits("ACK");
        }),
        Span(1401, 1598, move(1400, 4, 1)),
        At(1599, [=, this](int) {
            // Kept on a tick of its own after the last move, and still inside the callers' span,
            // which ends at 1599.
            pc(G::upa10);
            ClearServer();
            for (const char* n : {"join", "pcPort", "serPort", "brow"}) obj(n).set_active(false);
        }),
    });
}

}  // namespace web
