// The Advanced runs: every connection opens with the three-way handshake and the mail travels as data
// segments with their code bits, on the same 400-tick rhythm as the Elementary runs.
#include "scenes/letter/letter.h"

namespace mail {

using core::At;
using core::Span;

// Builds the handshake's rows, with co choosing the rider that carries the code bits. The texts,
// both end points and the tick are passed as lambdas, so they are read while the rows play and not
// when the tables are built.
core::Rows letter::C3way(int co) {
    // The riders and train_ are dereferenced at once, so all of them must hold a value before
    // BuildAdvancedTables runs.
    core::Rider* bits = co == 11 ? &*bits11_ : &*bits1_;
    return core::ThreeWayRows(core::ThreeWay{
        .syn = [this] { return G::theme == WebReceive || (G::theme == WebSend && scar < 3) ? G::upa51 : G::upa50; },
        .syn_ack = [] { return Sentences(G::uu5, G::upa02); },
        .ack = [] { return G::uu5; },
        .post = [this](bool server, const std::string& m) { Reunion(server ? 1 : 0, m); },
        .client = [this] { return foreV; },
        .server = [this] { return lattV; },
        .train = &*train_,
        .codebits = bits,
        .now = [this] { return t; },
    });
}

// One mail segment and its acknowledgement, 800 ticks long, with ticks counted from the start
// given to Play. Started at 1400, the data leg is driven during 1601 to 1799, the answer is set at
// 1800 and its leg runs during 2000 to 2199. The caller's span must include the start tick itself,
// since the row at 0 sets up the segment.
core::Rows letter::Dispatch(int a, int co) {
    return core::Rows(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(a);
            Train(10, foreV, lattV);
            const std::string data = "(PSH) " + G::uu09;
            // The first mail after the login still acknowledges the server's answer.
            Reunion(0, G::theme == Auth && scar <= 3 ? "(ACK)+" + data : data);
            Joi().set_active(true);
            MailAt(foreV);
            Bits("ACK,PSH");
        }),
        Span(201, 399, [=, this](int start) {
            G::Flash(t, obj("vow"));
            Go_Through(static_cast<float>(start + 200), 10, co);
        }),
        At(400, [this](int) {
            // The answer goes the other way with 4 in place of 10, and the mail picture is now
            // placed at the receiving end.
            Train(4, lattV, foreV);
            Reunion(1, um38);
            MailAt(lattV);
            Bits("ACK");
        }),
        Span(600, 799, [=, this](int start) { Go_Through(static_cast<float>(start + 600), 4, co); }),
    });
}

// Fills the tables for six runs: 6 to 8 send, the rest receive. The lambdas below are small row
// makers. What they capture by value lives on in the rows, while members are reached through this
// and read at play time, so texts changed after the build still show.
void letter::BuildAdvancedTables() {
    const std::string psh = "(PSH) ", ack = "(ACK) ", both = "(ACK)+(PSH) ";
    // Here from is an absolute tick of the run, unlike in Dispatch, where the leg is counted from
    // the start of play.
    auto through = [this](int v, int from, int co) {
        return [=, this](int) { Go_Through(static_cast<float>(from), v, co); };
    };
    // The picture name is kept as a bare pointer, so pass a string literal, which outlives the
    // tables.
    auto blink_through = [this](int v, int from, int co, const char* picture = "vow") {
        return [=, this](int) {
            G::Flash(t, obj(picture));
            Go_Through(static_cast<float>(from), v, co);
        };
    };
    // Plays a nested table inside a span, handing it the run's tick t and its own start. The
    // lambda owns the rows, and the span's own argument is ignored.
    auto sub = [this](core::Rows rows, int start) {
        return [this, rows = std::move(rows), start](int) { rows.Play(t, start); };
    };
    auto end = [this](int) { EndRun(); };
    // The sending runs open alike: PC A connects to the ISP X server and says what it is about to do.
    auto opening = [this](const std::string* first, bool webmail) {
        // The first text comes in as a pointer and is read when the row plays, so a later change
        // of language is picked up.
        return At(4, [=, this](int) {
            Sc(1);
            Connect(Connection::AtoX);
            Show({"pcPort", "serPort[0]"});
            Rally(PcA, *first);
            if (webmail) Show({"haunt[0]"});
        });
    };
    // The relay from the ISP X side to the ISP Y server: handshake from `start`, data segment, the end.
    auto relay = [&](int start, int chapter, int end_tick) {
        // Everything but the end is an offset from start. For relay(2400, 4, 4600) the handshake
        // spans 2401 to 3599, the mail 3600 to 4399, the closing words come at 4400 and the run
        // ends at 4600. The end tick must lie beyond start + 2000.
        return std::vector<core::Row>{
            At(start, [this](int) { Clear(PcA); }),
            Span(start + 1, start + 1199, sub(C3way(11), start)),
            Span(start + 1200, start + 1999, sub(Dispatch(chapter, 11), start + 1200)),
            At(start + 2000, [this](int) { Reunion(0, G::upa22 + um42); }),
            At(end_tick, end),
        };
    };
    // Switches the scene to the second connection. Its callers place it 200 ticks before the
    // relay, at 2200 for 2400 and at 3200 for 3400.
    auto to_isp_y = [this](int chapter) {
        return [=, this](int) {
            Sc(chapter);
            Rally(PcA, G::upa22);
            Clear(IspX);
            Connect(Connection::XtoY);
            Show({"serPort[1]", "sjPort[1]"});
        };
    };
    // Takes the first list by value, so a braced list can be passed and extended in place.
    auto joined = [](std::vector<core::Row> a, const std::vector<core::Row>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };

    // Send email.
    tables_[6].emplace(joined(
        {
            opening(&um200, false),
            Span(201, 1399, sub(C3way(1), 200)),
            Span(1400, 2199, sub(Dispatch(2, 1), 1400)),
            At(2200, to_isp_y(3)),
        },
        relay(2400, 4, 4600)));

    // Send email with authentication: the login is a data segment of its own before the mail.
    tables_[7].emplace(joined(
        {
            opening(&um200, false),
            Span(201, 1399, sub(C3way(1), 200)),
            At(1400, [=, this](int) {
                // The login is set at 1400, its leg counts from 1600, and the answer follows at
                // 1800. The mail then starts at 2400, a thousand ticks later than in the run
                // without authentication, which moves every later tick by the same amount.
                Sc(2);
                Train(4, pc1v, serv);
                Reunion(0, psh + um23);
                Show({"pcPort", "serPort[0]", "join0"});
                Bits("ACK,PSH");
            }),
            Span(1601, 1799, through(4, 1600, 1)),
            At(1800, [=, this](int) {
                Train(4, serv, pc1v);
                Reunion(1, both + um24);
            }),
            Span(2000, 2199, through(4, 2000, 1)),
            Span(2400, 3199, sub(Dispatch(3, 1), 2400)),
            At(3200, to_isp_y(4)),
        },
        relay(3400, 5, 5600)));

    // Send webmail: the site's pages, the mail written on them, the hand-over to the site's SMTP service,
    // which then relays the mail itself.
    tables_[8].emplace(joined(
        {
            opening(&um202, true),
            Span(201, 1399, sub(C3way(1), 200)),
            At(1400, [=, this](int) {
                // Asking for the page uses 4, while the page itself and the mail written on it use
                // 10, so the number given to Train must match the one given to the following
                // through or blink_through.
                Sc(2);
                Train(4, pc1v, serv);
                Reunion(0, psh + um240);
                Show({"join0"});
                Bits("ACK,PSH");
            }),
            Span(1601, 1799, through(4, 1600, 1)),
            At(1800, [=, this](int) {
                Train(10, serv, pc1v);
                Reunion(1, both + um25);
            }),
            Span(2001, 2199, through(10, 2000, 1)),
            At(2200, [=, this](int) {
                Train(10, pc1v, serv);
                Reunion(0, both + um26);
            }),
            At(2300, [this](int) { MailAt(pc1v); }),
            Span(2401, 2599, blink_through(10, 2400, 1)),
            At(2600, [=, this](int) {
                // The acknowledgement comes after the blinking span has ended at 2599.
                Train(4, serv, pc1v);
                Bits("ACK");
                Reunion(1, ack + um37);
                MailAt(lattV);
            }),
            Span(2800, 2999, through(4, 2800, 1)),
            At(3000, [=, this](int) {
                // The hand-over stays on the sender's side, from serv to serv2. No acknowledgement
                // is played for it; the next row already connects to ISP Y.
                Sc(3);
                Reunion(1, psh + G::up27 + um39);
                Show({"serPort[2]"});
                MailAt(serv);
                Bits("ACK,PSH");
                // The leg with the extra argument 20 is driven for 159 ticks, 3201 to 3359,
                // against 199 for a leg without it.
                Train(10, serv, serv2, 20);
            }),
            Span(3201, 3359, blink_through(10, 3200, 1)),
            At(3500, [this](int) {
                // Does the work of to_isp_y for this run, but connects from the SMTP service,
                // hides the port shown for the hand-over and places the mail at serv2.
                Reunion(0, G::upa22);
                Connect(Connection::SmtpToY);
                Show({"serPort[2]"}, false);
                Show({"serPort[1]", "sjPort[1]"});
                MailAt(serv2);
            }),
        },
        relay(3700, 4, 5900)));

    // Receive email with POP or IMAP: the relay from ISP X in one segment, then PC B's own connection.
    for (int c : {Pop, Imap, WebReceive}) {
        // The three runs share their rows up to tick 1999. Both flags are copied into the row
        // lambdas, so each table keeps the values of its own pass.
        const bool web = c == WebReceive, all = c == Pop;
        std::vector<core::Row> rows{
            At(4, [=, this](int) {
                Sc(1);
                Train(10, serv, web ? sjv3 : sjv);
                Rally(IspY, psh + um28 + um39);
                Bits("ACK,PSH");
                Show({"sjPort[1]", "join2", "serPort[1]"});
                MailAt(serv);
                // POP and IMAP start with another mail placed at sjv2; the POP run fetches it from
                // tick 3200.
                if (!web) MailAt(sjv2, "vow2");
            }),
            Span(201, 399, blink_through(10, 200, 11)),
            At(400, [=, this](int) {
                Rally(IspY, ack + um29);
                MailAt(web ? sjv3 : sjv);
                Bits("ACK");
                // This leg passes 70 and is driven from 450, just 50 ticks after it is set, where
                // the first leg waits 200. It is therefore over before the scene turns to PC B at
                // 600.
                Train(4, web ? sjv3 : sjv, serv, 70);
            }),
            Span(451, 599, through(4, 450, 11)),
            At(600, [=, this](int) {
                if (web) Show({"haunt[1]"});
                Show({"pjPort", "sjPort[0]"});
                // The relay's ports are put away before PC B connects, leaving its own pair of
                // ports on view.
                Show({"join2", "sjPort[1]", "serPort[1]"}, false);
                Connect(Connection::BtoY);
                Reunion(0, web ? um204 : um203);
            }),
            At(800, [this](int) { Sc(2); }),
            Span(801, 1999, sub(C3way(1), 800)),
        };
        if (web) {
            rows.insert(rows.end(), {
                At(2000, [=, this](int) {
                    // Tick 2000 follows the handshake directly, as that began at 800 and its span
                    // closes at 1999.
                    Sc(3);
                    Train(4, pjv, sjv);
                    Reunion(0, psh + um240);
                    Show({"join0j"});
                    Bits("ACK,PSH");
                }),
                Span(2201, 2399, through(4, 2200, 1)),
                At(2400, [=, this](int) {
                    // The web server first fetches the mail from sjv3 to sjv. PC B gets it in a
                    // second leg, set at 2760 once this one is done.
                    Train(10, sjv3, sjv, 20);
                    Reunion(1, psh + G::up34);
                    Show({"sjPort[2]"});
                }),
                Span(2601, 2759, blink_through(10, 2600, 1)),
                At(2760, [=, this](int) {
                    // Switched on explicitly, so the mail is visible whatever state the last flash
                    // left it in.
                    obj("vow").set_active(true);
                    Train(10, sjv, pjv);
                    Reunion(1, both + um33);
                }),
                Span(2901, 3099, blink_through(10, 2900, 1)),
                At(3100, [=, this](int) {
                    obj("vow").set_active(true);
                    MailAt(pjv, "vow3");
                    Train(4, pjv, sjv);
                    Reunion(0, ack + um37);
                    Bits("ACK");
                }),
                Span(3301, 3499, through(4, 3300, 1)),
                At(3500, end),
            });
            // The web run is complete here and skips the POP and IMAP rows below.
            tables_[11].emplace(std::move(rows));
            continue;
        }
        rows.insert(rows.end(), {
            At(2000, [=, this](int) {
                // Unlike the web run's page request, which uses 4, this request is sent with 10,
                // and its span repeats that number.
                Sc(3);
                Reunion(0, psh + um30);
                Bits("ACK,PSH");
                Train(10, pjv, sjv);
                Show({"join0j"});
            }),
            Span(2201, 2399, through(10, 2200, 1)),
            At(2400, [=, this](int) {
                // POP and IMAP differ here in the server's words alone; the ticks stay the same
                // until 3200.
                Train(10, sjv, pjv);
                Reunion(1, both + (all ? um36 : G::um31));
            }),
            Span(2601, 2799, blink_through(10, 2600, 1)),
            At(2800, [=, this](int) {
                obj("vow").set_active(true);
                MailAt(pjv, "vow3");
                Reunion(0, ack + (all ? G::uc30 : um35));
                Train(4, pjv, sjv);
                Bits("ACK");
            }),
            Span(3001, 3199, through(4, 3000, 1)),
        });
        if (all) {
            rows.insert(rows.end(), {
                // The next mail follows at once, without a pause.
                At(3200, [=, this](int) {
                    // The leg counts from 3200, the tick on which it is set, instead of 200 later.
                    // Its span thus ends at 3399 and the acknowledgement can come at 3400.
                    Train(10, sjv, pjv);
                    Reunion(1, psh + um40);
                    Bits("ACK,PSH");
                }),
                Span(3201, 3399, blink_through(10, 3200, 1, "vow2")),
                At(3400, [=, this](int) {
                    Bits("ACK");
                    // The second mail has pictures of its own, vow2 at the server and vow4 at PC
                    // B, so the first one stays where it was delivered.
                    obj("vow2").set_active(true);
                    MailAt(pjv2, "vow4");
                    Reunion(0, ack + um322);
                    Train(4, pjv, sjv);
                }),
                Span(3601, 3799, through(4, 3600, 1)),
                At(3800, [this](int) { Reunion(0, um48); }),
                At(4000, end),
            });
        } else {
            // IMAP closes after one mail, so its run ends at 3400 and the POP run at 4000.
            rows.insert(rows.end(), {
                At(3200, [this](int) { Reunion(0, um49); }),
                At(3400, end),
            });
        }
        // Reached by POP and IMAP, whose index is 6 plus the loop value; the web run has already
        // stored its table at 11.
        tables_[static_cast<size_t>(6 + c)].emplace(std::move(rows));
    }
}

}  // namespace mail
