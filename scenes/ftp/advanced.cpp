// The Advanced runs: every segment with its code bits, the control connection held open, two files over
// two data connections (in active mode after the firewall has blocked the server), and SSH with its
// encryption shown once. One table per chapter, played from that chapter's start tick.
#include "core/pulse.h"
#include "scenes/ftp/ftp.h"

namespace ftp {

using core::At;
using core::Span;

// The rows filled in here run long after this method returns, so they capture the helpers by value
// and reach texts, positions and ports through `this` when they play. The place of a table in its
// vector has to match the number given to Sc, counting from 1: the retry is third in active2_ and
// its data_ entry calls Sc(3).
void ftp::BuildAdvanced() {
    auto pc = [this](const std::string& s) { Rally(0, s, false); };
    auto server = [this](const std::string& s) { Rally(1, s, false); };
    auto carry = [this](int from, int v) {
        return [this, from, v](int start) { Go_Through(static_cast<float>(start + from), v, 1); };
    };
    auto blink = [this](std::initializer_list<const char*> names) {
        // The names are copied into a vector because the array behind an initializer_list is gone
        // by the time the row plays.
        std::vector<const char*> list(names);
        return [this, list](int) {
            for (const char* n : list) G::Flash(t, obj(n));
        };
    };
    // Plays a nested table with its tick 0 at `start + from`. `rows` is held by reference and
    // opened only when the row runs, so the argument has to be a member, not a local.
    auto sub = [this](std::optional<core::Rows>& rows, int from) {
        return [this, &rows, from](int start) { rows->Play(t, start + from); };
    };
    auto data = [this](size_t i) { return [this, i](int start) { data_.at(i).Play(t, start); }; };

    // The control connection and the login, the same in both modes up to the data connection.
    auto opening = [&](bool passive) {
        return std::vector<core::Row>{
            At(0, [this](int) { RestoreProtocol(); }),
            At(4, [=, this](int) {
                Sc(1);
                Lbl("suggest").set_text(Substitute(uf17) + uf18);
                Show({"pcPort[1]", "serPort[1]", "fire", "wall", "vow2", "vow3"});
                // c3way_ reads foreV and lattV while it plays from offset 200, so both must be at
                // the height of the control connection before then.
                foreV = pc1vc;
                lattV = servc;
                pc(ufj.at(passive ? Passive : Active));
            }),
            Span(201, 1399, sub(c3way_, 200)),
        };
    };
    auto login = [&] {
        return std::vector<core::Row>{
            At(200, [=, this](int) {
                pc("(PSH) " + uf40);
                Launch(4, pc1vc, servc);
                Bits("ACK,PSH");
            }),
            Span(401, 599, carry(400, 4)),
            At(600, [=, this](int) {
                server(uf39);
                Launch(4, servc, pc1vc);
                Bits("ACK");
            }),
            Span(801, 999, carry(800, 4)),
        };
    };
    // The rows in `more` count from the same chapter start as the login, whose last step ends at
    // 999. They begin at 1000 or later, or they would overlap the server's reply.
    auto login_chapter = [&](std::vector<core::Row> more) {
        std::vector<core::Row> rows{At(0, [this](int) {
            Sc(2);
            obj("join1").set_active(true);
            ClearPc();
        })};
        for (auto& r : login()) rows.push_back(r);
        for (auto& r : more) rows.push_back(r);
        return core::Rows(std::move(rows));
    };
    // A file sent over the data connection and the close after it; `first` says which file.
    auto file = [&](int chapter, bool first, bool last) {
        const char* at_server = first ? "vow2" : "vow3";
        const char* at_pc = first ? "vow" : "vow1";
        std::vector<core::Row> rows{
            At(0, [=, this](int) {
                Sc(chapter);
                if (first) {
                    // RebuildAdvanced repeats this for jumps, so its limits for `fire` depend on
                    // the chapter number passed in here.
                    obj("fire").set_active(false);
                    Lbl("suggest").set_text(uf34);
                }
                Launch(10, serv, pc1v);
                server("(PSH) " + uf8);
                Bits("ACK,PSH");
            }),
            Span(201, 399, blink({at_server})),
            Span(201, 399, carry(200, 10)),
            At(400, [=, this](int) { Show({at_pc, at_server}); }),
            Span(600, 2599, sub(cfin_, 600)),
        };
        // cfin_ starts at 600 and its last row is at 1999, which falls on 2599, the end of its
        // span. The run may end only after that tick, hence 2600.
        if (last) rows.push_back(At(2600, [this](int) { EndRun(); }));
        return core::Rows(std::move(rows));
    };

    active2_.clear();
    active2_.emplace_back(opening(false));
    active2_.push_back(login_chapter({
        At(1000, [=, this](int) {
            Lbl("suggest").set_text(uf22);
            server("(SYN) " + uf6);
            // The target is firev instead of the PC, so the request stops at the wall. The ports
            // shown next keep the texts PortSet gave them, with 20 on the server's side.
            Launch(4, serv, firev);
            Show({"pcPort[0]", "serPort[0]"});
            Bits("SYN");
        }),
        // The request runs into the firewall, which blinks with its label.
        Span(1200, 1399, blink({"fire", "wall"})),
        Span(1200, 1399, carry(1200, 4)),
        At(1400, [=, this](int) {
            // Leaves both nodes visible, whatever state the blinking ended in.
            Show({"fire", "wall"});
            pc(uf27);
            Lbl("suggest").set_text(uf19);
        }),
        At(1600, [=, this](int) { pc(uf20); }),
        Span(1800, 1901, [this](int start) { core::Survey(t, start + 1800, obj("pc1"), 4); }),
        At(1902, [=, this](int) { pc(uf28); }),
    }));
    // Entry 0 of data_ is the server's second attempt, which sets its own chapter. Its last row is
    // at 1199 and shows join0, so the span has to include that tick.
    active2_.emplace_back(std::vector<core::Row>{Span(0, 1199, data(0))});
    active2_.push_back(file(4, true, false));
    active2_.emplace_back(std::vector<core::Row>{Span(0, 1199, data(1))});
    active2_.push_back(file(6, false, true));

    passive2_.clear();
    passive2_.emplace_back(opening(true));
    // The PC opens the first data connection inside chapter 2, so this entry sets no chapter of
    // its own. It runs from 1000 to 1000 + 1199 = 2199, and passive mode has five chapters where
    // active mode has six.
    passive2_.push_back(login_chapter({Span(1000, 2199, [this](int start) { data_.at(2).Play(t, start + 1000); })}));
    passive2_.push_back(file(3, true, false));
    passive2_.emplace_back(std::vector<core::Row>{Span(0, 1199, data(3))});
    passive2_.push_back(file(5, false, true));

    ssh2_.clear();
    ssh2_.emplace_back(std::vector<core::Row>{
        At(0, [this](int) { RestoreProtocol(); }),
        At(4, [=, this](int) {
            SshStart();
            // The data waits at the PC, to be encrypted before it leaves.
            sa.at(0).Turn_up();
            // While `minute` is set, Go_Through moves the train with MoveStay and c3way_ssh_ turns
            // sa[0] up again with its SYN. c3way_ssh_ clears it at its own offset 900.
            minute = true;
            foreV = pc1v;
            lattV = serv;
            pc(ufj.at(Ssh));
        }),
        At(200, [=, this](int) { pc(uf41); }),
        Span(400, 499, [this](int start) { core::Survey(t, start + 400, *digit.at(0), 1); }),
        At(500, [this](int) { G::Dtint(4, digit); }),
        Span(501, 2399, sub(c3way_ssh_, 500)),
    });
    // `text` is a pointer so that the string is read when the row plays, in whatever language is
    // then loaded; it must therefore point to a member. `prefix` is copied into the row.
    auto upload = [&](int at, bool to_server, const std::string& prefix, const std::string* text) {
        return At(at, [=, this](int) {
            Launch(10, to_server ? pc1v : serv, to_server ? serv : pc1v);
            Rally(to_server ? 0 : 1, prefix + *text, false);
            Bits("ACK,PSH");
        });
    };
    const std::string both = "(ACK)+(PSH) ";
    ssh2_.emplace_back(std::vector<core::Row>{
        At(0, [this](int) {
            Sc(2);
            obj("join0").set_active(true);
        }),
        upload(0, true, "(PSH) ", &uf12),
        Span(201, 399, carry(200, 10)),
        upload(400, false, both, &uf13),
        Span(601, 799, carry(600, 10)),
    });
    ssh2_.emplace_back(std::vector<core::Row>{
        At(0, [this](int) { Sc(3); }),
        upload(0, true, both, &uf14),
        Span(201, 399, carry(200, 10)),
        upload(400, false, both, &uf15),
        Span(601, 799, carry(600, 10)),
        upload(800, true, both, &uf16),
        Span(1001, 1199, blink({"vow"})),
        Span(1001, 1199, carry(1000, 10)),
    });
    ssh2_.emplace_back(std::vector<core::Row>{
        At(0, [this](int) {
            Sc(4);
            Show({"vow", "vow2"});
        }),
        Span(0, 1999, sub(cfin_, 0)),
        At(2000, [this](int) { ClearPc(); }),
        At(2200, [this](int) { EndRun(); }),
    });
}

// Puts the stage in the state the chapters before `scar` would have left, for a jump that skips
// them. The conditions mirror rows of BuildAdvanced and BuildSteps, so moving a step to another
// chapter means changing the limits here too.
void ftp::RebuildAdvanced() {
    if (G::theme == Ssh) {
        Show({"vow", "pcPort[0]", "serPort[0]"});
        Lbl("suggest").set_text(uf24);
        // The handshake in chapter 1 ends with the digits in tint 4 and chapter 2 begins by
        // showing join0; a jump past either needs both.
        if (scar >= 2) {
            obj("join0").set_active(true);
            G::Dtint(4, digit);
        }
        return;
    }
    // The second file's ports exist before any chapter can read them, however fast the jumps come.
    if (port2.size() == 2) PortAdd();
    const bool active = G::theme == Active;
    Show({"vow2", "vow3", "pcPort[1]", "serPort[1]", "wall"});
    if (scar >= 2) obj("join1").set_active(true);
    if (scar >= 3) Show({"pcPort[0]", "serPort[0]"});
    // The first file hides this label when it starts, in chapter 4 in active mode and chapter 3
    // otherwise, so it stays on up to the chapter before.
    obj("fire").set_active(scar <= (active ? 3 : 2));
    // Writes the first file's ports back after a jump from a chapter that showed the second
    // file's. In active mode the server's label needs no change, as both files use its port 20.
    auto first_ports = [this, active] {
        PortLabel("pcPort[0]", port2.at(0));
        if (!active) PortLabel("serPort[0]", port1.at(0));
    };
    const int later = active ? 5 : 4;  // the chapter the first file has arrived by
    if (scar == 2) Lbl("suggest").set_text(Substitute(uf17) + uf18);
    // Chapter `later` is left out because the first row of its data connection writes the second
    // file's labels itself.
    if (scar >= 2 && scar < later) first_ports();
    // join0 stands for an open data connection. The first file travels over it in chapter 4 in
    // active mode and chapter 3 in passive mode; by `later` it has been closed and the next one is
    // not open yet.
    if (active && scar == 4) obj("join0").set_active(true);
    if (!active && scar == 3) obj("join0").set_active(true);
    if (scar >= later) {
        obj("vow").set_active(true);
        Lbl("suggest").set_text(uf34);
    }
    // Index 2 exists because of the PortAdd above: a passive port1 of {c, 21} has become {c, 21,
    // new}, and the last chapter shows the new port.
    if (scar == later + 1) {
        PortLabel("pcPort[0]", port2.at(2));
        if (!active) PortLabel("serPort[0]", port1.at(2));
        obj("join0").set_active(true);
    }
}

}  // namespace ftp
