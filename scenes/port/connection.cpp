// The TCP handshakes and closes of the Advanced runs, as tables of offsets from their start tick: each
// step posts its messages, moves the port labels through their states and sends its segment.
#include "scenes/port/port.h"

namespace port {

using core::At;
using core::Span;

// Picks the text by theme and, for themes 2, 9 and 10, also by the connection in amj. So amj must
// already hold the new handshake's value; in theme 9, for example, 0 gives up66 and 1 gives up4.
std::string Port::SynMessage() const {
    const std::string& a50 = G::upa50;
    std::string m;
    switch (theme) {
        case 0: m = G::up1 + " " + a50; break;
        case 2: m = (amj == 1 ? up35 : G::up1) + " " + a50; break;
        case 3: m = up020 + " " + a50; break;
        case 5:
        case 8: m = G::upa51; break;
        case 9: m = "(SYN) " + (amj == 0 ? up66 : up4); break;
        case 10: m = "(SYN) " + (amj == 0 ? up6 : up4); break;
        case 11: m = up012 + " " + a50; break;
        default: m = " " + a50; break;
    }
    // Themes 9 and 10 have put the mark in front already and must not get it twice. The search
    // covers the whole text, so a mark further inside counts as well.
    if (m.find("(SYN)") == std::string::npos) m = "(SYN) " + m;
    return m;
}

// Plays the table of mode am against the run's tick t, counting its offsets from tm: with tm = 870
// the row at offset 4 falls on tick 874. BuildSubTimelines has to run first, and only modes 0, 1
// and 2 have a table.
void Port::C3way(int am, int tm) { c3way_.at(am).Play(t, tm); }
// Only modes 1 and 2 exist here.
void Port::C3wayD(int am, int tm) { c3wayD_.at(am).Play(t, tm); }
// b marks the last close of the run and a is the path; a table exists for each of the four pairs.
// With tj = 2000 the joint is removed at 3100 and the last row plays at 3300.
void Port::Cfin(int tj, bool b, int a) { cfin_.at({b, a}).Play(t, tj); }
void Port::CfinD(int tj) { cfinD_->Play(t, tj); }

// The rows read theme, port lists and texts when they play, so one set of tables serves each
// theme. Fixed at building time are only the mode, the path and the last-close flag that a row has
// captured.
void Port::BuildSubTimelines() {
    // Go_Through gets the tick at which the segment leaves, so the start tick is added to the
    // fixed offset. For a handshake started at 870, through(185, 0) passes 1055 while its span
    // covers ticks 1056 to 1249.
    auto through = [this](int after, int c) {
        return [this, after, c](int start) { Go_Through(static_cast<float>(start + after), 4, c); };
    };

    // The PC–server handshake: mode 0 on the first path, 1 on the second, 2 opened by the server.
    for (int am : {0, 1, 2}) {
        // Stores the opening and the answering end in members, and the rows at 380, 575 and 770
        // work from those alone. This row must therefore have played before them, and no other
        // handshake may start in between: the relay's table overwrites amj, the two positions and
        // the two message labels.
        auto setup = [this, am](int) {
            const bool server_first = am == 2;
            amj = server_first ? 0 : am;
            // Differs from amj only in theme 2, mode 1: the PC end uses lp[1] while the server end
            // stays on ls[0], since one server port takes both connections.
            amm = server_first ? 0 : theme == 2 && am == 1 ? 0 : am;
            jvff = am == 0 ? pc1v : am == 1 ? pc1vz : serv;
            jvll = am == 0 ? serv : am == 1 ? servz : pc1v;
            // In mode 2 the message labels, port labels and number lists change sides together;
            // swapping only some of them would write one end's number on the other's label.
            jffM = server_first ? &seM() : &pcM();
            jllM = server_first ? &pcM() : &seM();
            jffPort = server_first ? &serPort(0) : &pcPort(am);
            jllPort = server_first ? &pcPort(0) : &serPort(am);
            jfp = server_first ? &ls : &lp;
            jap = server_first ? &lp : &ls;
            pcM().color = co[am == 1 ? 1 : 0];
            seM().color = co[am == 1 ? 1 : 0];
            Place(4, jvff, jvll);
            // SynMessage reads amj, so this has to follow the assignment above.
            Deputy(*jffM, SynMessage());
            Show(*jffPort);
            Show(*jllPort);
            Put_down(*jffPort, jfp->at(static_cast<size_t>(amj)), 4);
            Put_down(*jllPort, jap->at(static_cast<size_t>(amm)), 0);
            SayBits("SYN");
        };
        c3way_.emplace(am, core::Rows({
            At(4, setup),
            Span(186, 379, through(185, 0)),
            At(380, [this](int) {
                // The ends are given in reverse, so the reply travels back to the opening end; the
                // row at 575 turns them round again.
                Place(4, jvll, jvff);
                Companion(*jffM, "");
                Deputy(*jllM, theme == 9 || theme == 10 ? up52 : G::upa1);
                Put_down(*jllPort, jap->at(static_cast<size_t>(amm)), 5);
                SayBits("ACK,SYN");
            }),
            Span(381, 574, through(380, 0)),
            At(575, [this](int) {
                Place(4, jvff, jvll);
                Deputy(*jffM, G::upa2);
                Companion(*jllM, "");
                SayBits("ACK");
            }),
            Span(576, 769, through(575, 0)),
            At(770, [this](int) {
                Place(4, jvff, jvll);
                Deputy(*jffM, G::upa3);
                Deputy(*jllM, G::upa3);
                // The third segment's span ends at 769, so both ends become established only now,
                // and the joint appears with them. Mode 2 has amj = 0 and so joins path 0.
                Put_down(*jffPort, jfp->at(static_cast<size_t>(amj)), 1);
                Put_down(*jllPort, jap->at(static_cast<size_t>(amm)), 1);
                Joint(amj, 1);
            }),
        }));
    }

    // The server opens its relay to the external server, from beside itself in mode 2.
    for (int am : {1, 2}) {
        c3wayD_.emplace(am, core::Rows({
            At(4, [this, am](int) {
                // Both relay modes use entry 1 for the server's label and port number. The row at
                // 770 reads amj again, so it must keep this value until then.
                amj = 1;
                jvff = am == 2 ? vk2 : serv;
                jvll = dns2v;
                jffM = &seM();
                jllM = &dnM();
                seM().color = co[1];
                dnM().color = co[1];
                Place(4, jvff, jvll);
                Rally(1, up21 + " " + G::upa50);
                Show(dnsPort());
                Show(serPort(1));
                Put_down(dnsPort(), exterior[0], 0);
                Put_down(serPort(amj), ls.at(static_cast<size_t>(amj)), 4);
                SayBits("SYN");
            }),
            Span(186, 379, through(185, 1)),
            At(380, [this](int) {
                Place(4, jvll, jvff);
                Companion(seM(), "");
                Deputy(dnM(), G::upa1);
                Put_down(dnsPort(), exterior[0], 5);
                SayBits("ACK,SYN");
            }),
            Span(381, 574, through(380, 1)),
            At(575, [this](int) {
                Place(4, jvff, jvll);
                Rally(1, G::upa2);
                Companion(dnM(), "");
                SayBits("ACK");
            }),
            Span(576, 769, through(575, 1)),
            At(770, [this](int) {
                Place(4, jvff, jvll);
                Rally(1, G::upa3);
                Rally(2, G::upa3);
                Put_down(dnsPort(), exterior[0], 1);
                Put_down(serPort(amj), ls.at(static_cast<size_t>(amj)), 1);
                Joint(2, 1);
            }),
        }));
    }

    // The PC closes its connection on path a; the last close of a run ends it.
    for (bool b : {false, true})
        for (int a : {0, 1}) {
            // In theme 2 the label of path 1 also gets ls[0], the same choice that amm makes when
            // the connection is opened.
            auto server_port = [this, a] { return ls.at(static_cast<size_t>(theme == 2 ? 0 : a)); };
            auto pc_port = [this, a] { return lp.at(static_cast<size_t>(a)); };
            cfin_.emplace(std::pair{b, a}, core::Rows({
                At(0, [=, this](int) {
                    if (theme == 2 || theme == 9 || theme == 10) {
                        pcM().color = co[a];
                        seM().color = co[a];
                    }
                    // Only themes 9 and 10 look at b here, since they tell an earlier close from
                    // the last one by its text. Themes not named get upa6.
                    std::string fin = theme == 6    ? G::upa12
                                      : theme == 7  ? G::upa17
                                      : theme == 9 || theme == 10 ? (b ? G::upa14 : G::upa13)
                                      : theme == 11 ? G::upa16
                                                    : G::upa6;
                    Rally(0, fin);
                    Incipiency(0, a);
                    Put_down(pcPort(a), pc_port(), 6);
                    SayBits("ACK,FIN");
                }),
                Span(1, 199, through(0, 0)),
                At(200, [=, this](int) {
                    Incipiency(1, a);
                    Companion(pcM(), "");
                    Rally(1, G::upa7);
                    Put_down(serPort(a), server_port(), 2);
                }),
                At(300, [this](int) {
                    Rally(1, G::upa2);
                    SayBits("ACK");
                }),
                Span(301, 499, through(300, 0)),
                At(500, [=, this](int) {
                    // The server's own closing segment is posted here but crosses only from 701,
                    // so the text and the new port states stand for 200 ticks first.
                    Incipiency(1, a);
                    Rally(1, G::upa8);
                    Put_down(pcPort(a), pc_port(), 7);
                    Put_down(serPort(a), server_port(), 9);
                    SayBits("ACK,FIN");
                }),
                Span(701, 899, through(700, 0)),
                At(900, [=, this](int) {
                    Incipiency(0, a);
                    Rally(0, G::upa2);
                    Companion(seM(), "");
                    Put_down(pcPort(a), pc_port(), 3);
                    SayBits("ACK");
                }),
                Span(901, 1099, through(900, 0)),
                At(1100, [=, this](int) {
                    Incipiency(0, a);
                    Companion(pcM(), "");
                    Rally(1, G::upa10);
                    // The server end stays in state 10 for 100 ticks and goes back to 0 at 1200,
                    // while the PC end reaches 10 at 1300 and keeps it. Rebuild restores this pair
                    // as Closed and Listening.
                    Put_down(serPort(a), server_port(), 10);
                    Joint(a, 0);
                    if (theme == 0 || theme == 2) {
                        Hide(acclaim(0));
                        // Picture 2 goes only with the last close, so in theme 2 it outlasts the
                        // close of the first connection.
                        if (b) Hide(acclaim(2));
                    }
                }),
                At(1200, [=, this](int) {
                    Put_down(serPort(a), server_port(), 0);
                    Companion(seM(), "");
                }),
                At(1300, [=, this](int) {
                    // An earlier close must not end the run, because another connection is still
                    // to be closed.
                    if (b) EndRun();
                    Rally(0, b ? G::up48 : G::upa10);
                    Put_down(pcPort(a), pc_port(), 10);
                }),
            }));
        }

    // The server closes its relay; the external server's text has no balloon picture.
    auto relay = [this] { return ls.at(1); };
    // Keeps the offsets of the PC's close, with the server as the end that closes first: its port
    // goes through states 6, 7, 3 and 10, the external one through 2, 9, 10 and 0. There is no
    // last-close flag; this table calls EndRun whenever it plays to offset 1300.
    cfinD_.emplace(core::Rows({
        At(0, [=, this](int) {
            Rally(1, G::upa17);
            Place(4, finv, dns2v);
            Put_down(serPort(1), relay(), 6);
            SayBits("ACK,FIN");
        }),
        Span(1, 199, through(0, 1)),
        At(200, [this](int) {
            Place(4, dns2v, finv);
            Companion(seM(), "");
            Rally(2, G::upa7);
            Put_down(dnsPort(), exterior[0], 2);
        }),
        At(300, [this](int) {
            Rally(2, G::upa2);
            SayBits("ACK");
        }),
        Span(301, 499, through(300, 1)),
        At(500, [=, this](int) {
            // Posted 200 ticks ahead of its crossing, as in the PC's close.
            Place(4, dns2v, finv);
            Rally(2, G::upa8);
            Put_down(serPort(1), relay(), 7);
            Put_down(dnsPort(), exterior[0], 9);
            SayBits("ACK,FIN");
        }),
        Span(701, 899, through(700, 1)),
        At(900, [=, this](int) {
            Place(4, finv, dns2v);
            Rally(1, G::upa2);
            Companion(dnM(), "");
            Put_down(serPort(1), relay(), 3);
            SayBits("ACK");
        }),
        Span(901, 1099, through(900, 1)),
        At(1100, [this](int) {
            Place(4, finv, dns2v);
            Companion(seM(), "");
            Rally(2, G::upa10);
            Put_down(dnsPort(), exterior[0], 10);
            // Undoes the joint that the relay's handshake made at its offset 770, once the last
            // crossing has ended at 1099.
            Joint(2, 0);
        }),
        At(1200, [this](int) {
            Put_down(dnsPort(), exterior[0], 0);
            Companion(dnM(), "");
        }),
        At(1300, [=, this](int) {
            Rally(1, G::up48);
            Put_down(serPort(1), relay(), 10);
            EndRun();
        }),
    }));
}

}  // namespace port
