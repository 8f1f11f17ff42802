// The small steps the timelines are made of: the stage reset, packet trains with the code-bit label,
// balloons and the message count, port labels with their states and the connection lines.
#include "scenes/port/port.h"

namespace port {

void Port::Incipient() {
    for (auto* m : {&seM(), &pcM()}) m->set_text("");
    for (int i = 0; i < 2; ++i) Hide(obj("thereby[" + std::to_string(i) + "]"));
    seM().color = co[0];
    pcM().color = co[0];
    serPort(0).color = co[0];
    auto& notice = Lbl("leave_out");
    notice.color = {1, 0, 0, 1};
    Hide(notice);
    notice.set_position(leavev);
    G::Dtint(0, digit);
    Hide(obj("codebits"));
    Hide(obj("liquidate"));
    for (auto& f : sa) f.Extinguish();
    for (int i = 0; i < 3; ++i) {
        Hide(serPort(i));
        Hide(obj("join[" + std::to_string(i) + "]"));
    }
    Hide(pcPort(0));
    Hide(pcPort(1));
    Hide(dnsPort());
    t = 0;
    tb = 0;
}

void Port::Go_forward(float a, int v) { train_->Move(t, a, v, core::MoveHide); }

void Port::Go_Through(float a, int v, int c) {
    train_->Move(t, a, v, core::MoveHide);
    (c == 1 ? *codebits_right_ : *codebits_).Follow(*train_);
}

void Port::Joint(int a, int c) { obj("join[" + std::to_string(a) + "]").set_active(c == 1); }

void Port::Rally(int a, const std::string& s) {
    const std::string m = Said(s);
    if (a == 0) {
        pcM().set_text(m);
        Show(obj("thereby[0]"));
    } else if (a == 1) {
        seM().set_text(m);
        Show(obj("thereby[1]"));
    } else {
        dnM().set_text(m);
    }
    pile += 1;
}

void Port::Deputy(plat::Label& f, const std::string& s) { Rally(&f == &seM() ? 1 : &f == &dnM() ? 2 : 0, s); }

void Port::Companion(plat::Label& te, const std::string& s) {
    // The external server's text has no picture of its own: the PC's is the one switched.
    Lesson::Companion(te, s, &obj(&te == &seM() ? "thereby[1]" : "thereby[0]"));
}

void Port::Put_down(plat::Label& po, const std::string& n, int a) {
    po.set_text("port:" + n + " " + state.at(static_cast<size_t>(a)));
    pile += 1;
}

void Port::Incipiency(int b, int a) {
    switch (a + 2 * b) {
        case 0: Place(4, pc1v, serv); break;
        case 1: Place(4, pc1vz, servz); break;
        case 2: Place(4, serv, pc1v); break;
        default: Place(4, servz, pc1vz); break;
    }
}

}  // namespace port
