// The steps the timelines are built from: a message in a balloon, a packet train with or without its
// code bits, the handshakes of the control, data and SSH connections and the close of a connection.
#include "core/pulse.h"
#include "scenes/ftp/ftp.h"

namespace ftp {

using core::At;
using core::Span;

// Side 0 speaks for the PC and side 1 for the server, and the other side's balloon is emptied and
// hidden. A different number clears both, which cfin_ uses with side 4 once the connection is
// closed.
void ftp::Rally(int a, const std::string& s, bool half) {
    const std::string said = Said(s);
    Lbl("pcM").set_text(a == 0 ? said : "");
    Lbl("seM").set_text(a == 1 ? said : "");
    obj("thereby1").set_active(a == 0);
    obj("thereby2").set_active(a == 1);
    // `pile` counts the messages told, so a call that only clears the balloons passes `half` as
    // true.
    if (!half) pile += 1;
}

void ftp::Go_forward(float a, int v) { train_->Move(t, a, v, core::MoveHide); }

// The last parameter has no effect. The train moves first, so that the code bits follow its new
// position.
void ftp::Go_Through(float a, int v, int) {
    train_->Move(t, a, v, minute ? core::MoveStay : core::MoveHide);
    codebit_->Follow(*train_);
}

void ftp::Launch(int n, Vec3 from, Vec3 to) { train_->Set(n, from, to, 100); }

void ftp::Bits(const std::string& s) { codebit_->Say(s); }

void ftp::Show(std::initializer_list<const char*> names, bool on) {
    for (const char* n : names) obj(n).set_active(on);
}

void ftp::ClearPc() {
    Lbl("pcM").set_text("");
    obj("thereby1").set_active(false);
}

void ftp::EndRun() {
    enabled = false;
    obj("standstill").set_active(false);
    if (G::whole.size() > 1) Ultimate(static_cast<int>(G::whole.size()));
}

// Builds the nested tables that the chapters play. c3way_ keeps plain pointers to the train and
// the rider, so both must exist before this call and must not be created anew afterwards.
void ftp::BuildSteps() {
    auto carry = [this](int from) {
        return [this, from](int start) { Go_Through(static_cast<float>(start + from), 4, 1); };
    };
    // Speaker fl or fl2 says a text, read when it is said.
    auto by = [this](const int& side, std::function<std::string()> text) {
        // `side` refers to the member fl or fl2 itself, because cfin_ assigns them only when its
        // first row plays; a copied value would be the one from build time. A temporary must not
        // be passed here.
        return [this, &side, text](int) { Rally(side, text(), false); };
    };
    auto segment = [this](bool forth, const char* bits) {
        // The direction is resolved when the row plays: `forth` goes from foreV to lattV, and the
        // other way swaps them.
        return [this, forth, bits](int) {
            Launch(4, forth ? foreV : lattV, forth ? lattV : foreV);
            Bits(bits);
        };
    };
    auto both = [](std::function<void(int)> a, std::function<void(int)> b) {
        return [a, b](int s) {
            a(s);
            b(s);
        };
    };

    // The control connection: the PC opens it.
    c3way_.emplace(core::ThreeWayRows({
        .syn = [this] { return "(SYN) " + uf4; },
        .syn_ack = [this] { return Sentences(G::uu5, uf25); },
        .ack = [this] { return "(ACK) " + uf5; },
        .post = [this](bool server, const std::string& m) { Rally(server ? 1 : 0, m, false); },
        .client = [this] { return foreV; },
        .server = [this] { return lattV; },
        .train = &*train_,
        .codebits = &*codebit_,
        .now = [this] { return t; },
    }));

    // The close after a file: whoever received it acknowledges it and the other side closes first.
    cfin_.emplace(std::vector<core::Row>{
        At(0, [this](int) {
            // The receiver of the file takes the foreV side: the server after an SSH upload, the
            // PC after a download. With SSH fl becomes 1, so the server acknowledges, and fl2
            // becomes 0, so the PC sends the first FIN.
            const bool ssh = G::theme == Ssh;
            foreV = ssh ? serv : pc1v;
            lattV = ssh ? pc1v : serv;
            fl = ssh ? 1 : 0;
            fl2 = ssh ? 0 : 1;
            Rally(fl, "(ACK) " + G::uc31, false);
            Launch(4, foreV, lattV);
            Bits("ACK");
        }),
        Span(201, 399, carry(200)),
        At(400, both(by(fl2, [this] { return G::theme == Ssh ? G::upa17 : uf30; }), segment(false, "ACK,FIN"))),
        Span(601, 799, carry(600)),
        At(800, both(segment(true, "ACK"), by(fl, [] { return G::upa2; }))),
        Span(1001, 1199, carry(1000)),
        At(1200, both(segment(true, "ACK,FIN"), by(fl, [] { return G::upa8; }))),
        Span(1401, 1599, carry(1400)),
        At(1600, both(segment(false, "ACK"), by(fl2, [] { return G::upa2; }))),
        Span(1801, 1998, carry(1800)),
        At(1999, [this](int) {
            // The Advanced chapters play this table up to offset 1999 and no further, so a
            // clean-up row placed later would not run there.
            Lbl("suggest").set_text(G::theme == Ssh ? G::up48 : uf33);
            Show({"join0", "pcPort[0]", "serPort[0]"}, false);
            Rally(4, "", true);
        }),
    });

    // The SSH connection, shown once with the data encrypted at the PC and restored at the server.
    c3way_ssh_.emplace(std::vector<core::Row>{
        At(5, [this](int) {
            // This table does not set foreV and lattV itself. The chapter that plays it has to do
            // so first, as the Advanced SSH opening does at its tick 4.
            Rally(0, G::upa50, false);
            Launch(4, foreV, lattV);
            if (minute) sa.at(0).Turn_up();
            Bits("SYN");
        }),
        Span(200, 399, carry(200)),
        At(400, [this](int) { Rally(1, uf42, false); }),
        Span(600, 699, [this](int start) { core::Survey(t, start + 600, *digit.at(0), 2); }),
        At(900, [this](int) {
            Rally(1, uf43, false);
            // The encrypted data has reached the server, so Go_Through returns to MoveHide for the
            // SYN,ACK and the ACK that follow.
            minute = false;
        }),
        At(1100, [this](int) {
            Rally(1, Sentences(G::uu5, G::upa02), false);
            Launch(4, lattV, foreV);
            G::Dtint(4, digit);
            Bits("SYN,ACK");
        }),
        Span(1300, 1499, carry(1300)),
        At(1500, [this](int) {
            Rally(0, G::uu5, false);
            Launch(4, foreV, lattV);
            Bits("ACK");
        }),
        Span(1700, 1889, carry(1700)),
    });

    // BuildAdvanced picks these entries by index, so their order must not change. The chapter is
    // the place of the table in its run: ServerNext is fifth in active2_, PcNext fourth in
    // passive2_.
    data_.clear();
    for (auto [kind, chapter] : {std::pair{ServerRetry, 3}, {ServerNext, 5}, {PcFirst, 100}, {PcNext, 4}})
        data_.push_back(DataConnection(kind, chapter));
}

// Builds the three-way handshake of one data connection. Unlike c3way_, it sets the direction and
// the speakers itself in its first row, so it depends on nothing an earlier chapter left in them.
// Its last row, at 1199, shows the open connection.
core::Rows ftp::DataConnection(DataKind kind, int chapter) {
    auto carry = [this](int from) {
        return [this, from](int start) { Go_Through(static_cast<float>(start + from), 4, 1); };
    };
    return core::Rows(std::vector<core::Row>{
        At(0, [this, kind, chapter](int) {
            // 100 means that the connection belongs to the chapter already running, as PcFirst
            // does in the second passive chapter.
            if (chapter != 100) Sc(chapter);
            // The opener becomes fl and the foreV side, so the later rows can send SYN,ACK back
            // and the final ACK forth without asking for the kind.
            const bool server_opens = kind == ServerNext || kind == ServerRetry;
            foreV = server_opens ? serv : pc1v;
            lattV = server_opens ? pc1v : serv;
            fl = server_opens ? 1 : 0;
            fl2 = server_opens ? 0 : 1;
            if (kind == ServerNext || kind == PcNext) {
                Lbl("suggest").set_text(uf34);
                Rally(fl, uf35, false);
                Show({"pcPort[0]", "serPort[0]"});
                // After a chapter jump RebuildAdvanced may have added the port already; the size
                // test keeps that one.
                if (port2.size() == 2) PortAdd();
                PortLabel("pcPort[0]", port2.at(2));
                // Only in passive mode does the server get a new port for the second file; in
                // active mode its label stays at 20.
                if (kind == PcNext) PortLabel("serPort[0]", port1.at(2));
            } else if (kind == ServerRetry) {
                Lbl("suggest").set_text(uf26);
                Rally(1, "(SYN) " + uf6, false);
            } else {
                Lbl("suggest").set_text(uf23);
                Rally(0, "(SYN) " + uf600, false);
                Show({"pcPort[0]", "serPort[0]"});
            }
            Bits("SYN");
            Launch(4, foreV, lattV);
        }),
        Span(200, 399, carry(200)),
        At(400, [this, kind](int) {
            if (kind == PcFirst) Lbl("suggest").set_text(uf37);
            Rally(fl2, Sentences(G::uu5, uf36), false);
            Launch(4, lattV, foreV);
            Bits("SYN,ACK");
        }),
        Span(600, 799, carry(600)),
        At(800, [this](int) {
            Rally(fl, G::uu5, false);
            Launch(4, foreV, lattV);
            Bits("ACK");
        }),
        Span(1000, 1189, carry(1000)),
        At(1199, [this](int) { obj("join0").set_active(true); }),
    });
}

}  // namespace ftp
