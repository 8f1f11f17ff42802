// The per-frame step and the timelines of the six contents, as tables of ticks keyed by contents and
// level (the table index is contents + 6 × (level − 1), as the run scripts are).
#include "scenes/letter/letter.h"

namespace mail {

using core::At;
using core::Span;

int letter::RunIndex() {
    if (G::theme < Smtp || G::theme > WebReceive || (G::level != 1 && G::level != 2)) return -1;
    return G::theme + 6 * (G::level - 1);
}

void letter::Timeline() {
    const bool receiving = G::theme >= Pop;
    const int tick = receiving ? (G::level == 2 ? 799 : 800) : 199;
    const int back = receiving ? 601 : 5;
    const bool preface = Preface(tick, back, [this, receiving](const std::string& s) {
        const int speaker = receiving ? PcB : PcA;
        // The Advanced receiving runs tell the first preface message on the connection PC B has opened.
        if (receiving && G::level == 2 && hamper == 1) Reunion(0, s);
        else Rally(speaker, s);
    });
    if (preface) return;
    const int i = RunIndex();
    if (i >= 0 && tables_[static_cast<size_t>(i)]) tables_[static_cast<size_t>(i)]->Play(t, 0);
    // The code bits' backing stands under the label wherever the label rides.
    auto& label = obj("codebits");
    auto& backing = obj("codebits_back");
    backing.set_active(label.active);
    backing.set_position(label.pos);
}

void letter::Bits(const std::string& s) { Lbl("codebits").set_text(s); }

void letter::BuildTables() {
    auto say = [this](int s, const std::string* text) { Rally(s, *text); };
    auto move = [this](int v, int from) {
        return [this, v, from](int) { Go_forward(static_cast<float>(from), v); };
    };
    auto blink_move = [this](int v, int from) {
        return [this, v, from](int) {
            G::Flash(t, obj("vow"));
            Go_forward(static_cast<float>(from), v);
        };
    };
    auto end = [this](int) { EndRun(); };

    // Send email.
    tables_[0].emplace(std::vector<core::Row>{
        At(4, [=, this](int) {
            Sc(1);
            Train(10, pc1v, serv);
            say(PcA, &um200);
            Show({"pcPort", "serPort[0]", "join0"});
            MailAt(pc1v);
        }),
        Span(201, 399, blink_move(10, 200)),
        At(400, [=, this](int) {
            Train(10, serv, sjv);
            Clear(PcA);
            say(IspX, &um21);
            Show({"serPort[1]", "sjPort[1]"});
            MailAt(serv);
        }),
        At(600, [this](int) { Show({"join2"}); }),
        Span(601, 799, blink_move(10, 600)),
        At(800, [=, this](int) {
            say(IspX, &G::upa22);
            MailAt(sjv);
        }),
        At(1000, end),
    });

    // Send email with authentication: the login first, then the mail as in "Send email".
    tables_[1].emplace(std::vector<core::Row>{
        At(4, [=, this](int) {
            Sc(1);
            Train(4, pc1v, serv);
            say(PcA, &um23);
            Show({"pcPort", "serPort[0]", "join0"});
        }),
        Span(201, 399, move(4, 200)),
        At(400, [=, this](int) {
            Train(4, serv, pc1v);
            Clear(PcA);
            say(IspX, &um24);
        }),
        Span(601, 799, move(4, 600)),
        At(800, [=, this](int) {
            Sc(2);
            Train(10, pc1v, serv);
            say(PcA, &um200);
            Clear(IspX);
            MailAt(pc1v);
        }),
        Span(1001, 1199, blink_move(10, 1000)),
        At(1200, [=, this](int) {
            Train(10, serv, sjv);
            Clear(PcA);
            say(IspX, &um21);
            Show({"serPort[1]", "sjPort[1]", "join2"});
            MailAt(serv);
        }),
        Span(1401, 1599, blink_move(10, 1400)),
        At(1600, [=, this](int) {
            say(IspX, &G::upa22);
            MailAt(sjv);
        }),
        At(1800, end),
    });

    // Send webmail: the site's pages, the mail written on them, then the site's own SMTP service relays it.
    tables_[2].emplace(std::vector<core::Row>{
        At(4, [this](int) {
            Sc(1);
            Train(4, pc1v, serv);
            Rally(PcA, um202 + um240);
            Show({"pcPort", "serPort[0]", "join0", "haunt[0]"});
        }),
        Span(201, 399, move(4, 200)),
        At(400, [=, this](int) {
            Train(10, serv, pc1v);
            Clear(PcA);
            say(IspX, &um25);
        }),
        Span(601, 799, move(10, 600)),
        At(800, [=, this](int) {
            Sc(2);
            Train(10, pc1v, serv);
            say(PcA, &um26);
            Clear(IspX);
        }),
        At(900, [this](int) { MailAt(pc1v); }),
        Span(1001, 1199, blink_move(10, 1000)),
        At(1200, [=, this](int) {
            Clear(PcA);
            say(IspX, &G::up27);
            Show({"serPort[2]"});
            MailAt(serv);
            Train(10, serv, serv2, 20);
        }),
        Span(1401, 1559, blink_move(10, 1400)),
        At(1600, [=, this](int) {
            Train(10, serv2, sjv);
            say(IspX, &um21);
            Show({"serPort[2]"}, false);
            Show({"serPort[1]", "sjPort[1]", "join2"});
        }),
        Span(1701, 1899, blink_move(10, 1700)),
        At(1900, [=, this](int) {
            say(IspX, &G::upa22);
            MailAt(sjv);
        }),
        At(2100, end),
    });

    // Receive email with POP (all the stored mail, kept by the PC) or IMAP (the selected mail only).
    for (int c : {Pop, Imap}) {
        const bool all = c == Pop;
        std::vector<core::Row> rows = Arrival(c);
        rows.insert(rows.end(), {
            At(1000, [=, this](int) {
                Sc(2);
                Train(10, sjv, pjv);
                say(IspY, all ? &um36 : &G::um31);
                Clear(PcB);
            }),
            Span(1201, 1399, blink_move(10, 1200)),
            At(1400, [=, this](int) {
                obj("vow").set_active(true);
                MailAt(pjv, "vow3");
                if (all) {
                    say(PcB, &G::uc30);
                    Train(10, sjv, pjv);
                } else {
                    say(PcB, &um35);
                    Clear(IspY);
                }
            }),
        });
        if (all) {
            rows.push_back(Span(1401, 1599, [this](int) {
                G::Flash(t, obj("vow2"));
                Go_forward(1400, 10);
            }));
            rows.push_back(At(1600, [this](int) {
                Clear(IspY);
                obj("vow2").set_active(true);
                MailAt(pjv2, "vow4");
                Rally(PcB, um322 + um48);
            }));
        } else {
            rows.push_back(At(1600, [=, this](int) { say(PcB, &um49); }));
        }
        rows.push_back(At(1800, end));
        tables_[static_cast<size_t>(c)].emplace(std::move(rows));
    }

    // Receive webmail: the site's POP service hands the mail to its web side, which PC B reads.
    std::vector<core::Row> web = Arrival(WebReceive);
    web.insert(web.end(), {
        At(1000, [=, this](int) {
            Sc(2);
            Train(10, sjv3, sjv, 20);
            Clear(PcB);
            say(IspY, &G::up34);
            Show({"sjPort[2]"});
        }),
        Span(1201, 1359, blink_move(10, 1200)),
        At(1500, [=, this](int) {
            Train(10, sjv, pjv);
            say(IspY, &um33);
            Show({"join0j"});
        }),
        Span(1601, 1799, blink_move(10, 1600)),
        At(1800, [=, this](int) {
            obj("vow").set_active(true);
            MailAt(pjv, "vow3");
            Clear(IspY);
            say(PcB, &um37);
        }),
        At(2000, end),
    });
    tables_[5].emplace(std::move(web));
    BuildAdvancedTables();
}

std::vector<core::Row> letter::Arrival(int contents) {
    // Every receiving run opens alike: the mail arrives from the ISP X server and is stored, then PC B
    // turns to the ISP Y server, its request waiting until after the preface.
    const bool box = contents != WebReceive;
    return {
        At(4, [=, this](int) {
            Sc(1);
            Train(10, serv, sjv);
            Rally(IspY, um28);
            Show({"sjPort[1]", "join2", "serPort[1]"});
            MailAt(serv);
            if (box) MailAt(sjv2, "vow2");
        }),
        Span(201, 399, [this](int) {
            G::Flash(t, obj("vow"));
            Go_forward(200, 10);
        }),
        At(400, [=, this](int) {
            Train(10, pjv, sjv);
            MailAt(box ? sjv : sjv3);
            Rally(IspY, um29);
        }),
        At(600, [=, this](int) {
            if (!box) Show({"haunt[1]"});
            Rally(PcB, box ? um30 : um240);
            Clear(IspY);
            Show({"join2", "sjPort[1]", "serPort[1]"}, false);
            Show({"join0j", "pjPort", "sjPort[0]"});
        }),
        Span(801, 999, [this](int) { Go_forward(800, 10); }),
    };
}

}  // namespace mail
