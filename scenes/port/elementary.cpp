// The per-frame step (either level's table at each tick) and the Elementary timelines: one table of ticks per scenario, each a plain exchange
// of messages in which a train crosses 200 ticks after the message that sends it.
#include "scenes/port/port.h"

namespace port {

using core::At;
using core::Row;
using core::Span;

// Picks the table by level and theme and plays it with start 0, so the offsets in its rows are
// ticks of the run. BuildElementary must have filled elementary_ before. A theme without a table
// plays nothing, as theme 1 does on the Elementary level; in an Advanced run themes below 2 share
// the table of 0.
void Port::Timeline() {
    if (G::level < 2) {
        if (t == 0) Sc(1);
        auto table = elementary_.find(theme);
        if (table != elementary_.end()) table->second.Play(t, 0);
    } else {
        auto table = advanced_.find(theme < 2 ? 0 : theme);
        if (table != advanced_.end()) table->second.Play(t, 0);
    }
}

// Scenarios that begin alike are made from shared row vectors that are copied and then extended,
// and rows used by several scenarios test theme when they play. An edit to web, stored or transfer
// therefore changes more than one scenario: web serves 0 and 2, stored serves 6, 7 and 8, transfer
// serves 9 and 10.
void Port::BuildElementary() {
    // The train that left at tick a moves on a + 1 .. last (a + 199 unless the table says otherwise).
    auto move = [this](int a, int v, int last = -1) {
        // move(200, 4) covers ticks 201 to 399, so it is over when the row at 400 places the next
        // train. v repeats the first argument of the Place call that set the train up, and the two
        // have to be changed together.
        return Span(a + 1, last < 0 ? a + 199 : last, [this, a, v](int) { Go_forward(static_cast<float>(a), v); });
    };
    // The rows play after BuildElementary has returned, so they copy this and the other helper
    // lambdas. A capture by reference would leave them with locals that no longer exist.
    auto end = [this] { EndRun(); };
    // One row shared by scenarios 0, 2, 3 and 4; only 3 and 4 also need the server's colour set at
    // the start.
    auto tcp = At(0, [this](int) {
        Lbl("vaccine1").set_text("TCP");
        if (theme == 3 || theme == 4) seM().color = co[0];
    });
    auto first_ports = [this] {
        Show(pcPort(0));
        Show(serPort(0));
    };

    std::vector<Row> web{
        tcp,
        At(4, [=, this](int) {
            Place(4, pc1v, serv);
            Rally(0, G::up1);
            // Scenario 2 has to fix the first connection's colour because its second connection
            // changes both ends to co[1] at tick 1000.
            if (theme == 2) {
                pcM().color = co[0];
                seM().color = co[0];
            }
            first_ports();
            Joint(0, 1);
        }),
        move(200, 4),
        At(400, [this](int) {
            Place(10, serv, pc1v);
            Clear(pcM());
            Rally(1, G::up2);
        }),
        move(600, 10),
        At(800, [=, this](int) {
            Rally(0, G::up3);
            Clear(seM());
            // Scenario 2 reuses this row and goes on at 1000, so only scenario 0 may end here.
            if (theme == 0) end();
        }),
    };
    elementary_.emplace(0, core::Rows(web));

    // Copies the finished web rows, so scenario 2 runs like scenario 0 up to tick 800 and then
    // adds the second connection.
    std::vector<Row> multiple = web;
    multiple.insert(multiple.end(), {
        At(1000, [this](int) {
            Place(4, pc1vz, servz);
            Rally(0, up35);
            pcM().color = co[1];
            seM().color = co[1];
            serPort(1).set_text("port:80");
            Show(serPort(1));
            Show(pcPort(1));
            Show(acclaim(2));
            Joint(1, 1);
        }),
        move(1200, 4),
        At(1400, [this](int) {
            Place(10, servz, pc1vz);
            Clear(pcM());
            Rally(1, G::up2);
        }),
        move(1600, 10),
        // One server port serves both connections: its indicator blinks in the colours of both.
        Span(1001, 1800, [this](int) { toS(6).color = t % 50 < 25 ? co[1] : co[0]; }),
        At(1800, [=, this](int) {
            Rally(0, G::up3);
            Clear(seM());
            end();
        }),
    });
    elementary_.emplace(2, core::Rows(multiple));

    // Returns the row for the tick asked for: 400 in scenario 3, but 1200 in scenario 4, which has
    // two more messages first. It replaces picture 0 with picture 1, which sent hides again.
    auto relay = [this](int tick) {
        return At(tick, [this](int) {
            Place(10, serv, dns2v);
            Clear(pcM());
            seM().color = co[1];
            Rally(1, up21);
            Show(serPort(1));
            Joint(2, 1);
            Hide(acclaim(0));
            Show(acclaim(1));
        });
    };
    // Belongs 400 ticks after the message that starts the last crossing: with relay(1200) the
    // train moves from 1401 to 1599, and this row ends the run at 1600.
    auto sent = [=, this](int tick) {
        return At(tick, [=, this](int) {
            Rally(1, G::upa22);
            end();
            Hide(acclaim(1));
        });
    };
    elementary_.emplace(3, core::Rows({
        tcp,
        At(4, [=, this](int) {
            Place(10, pc1v, serv);
            Rally(0, G::uu09);
            first_ports();
            Joint(0, 1);
        }),
        move(200, 10),
        relay(400),
        move(600, 10),
        sent(800),
    }));

    elementary_.emplace(4, core::Rows({
        tcp,
        At(4, [=, this](int) {
            Place(4, pc1v, serv);
            Rally(0, up23);
            first_ports();
        }),
        move(200, 4),
        At(400, [this](int) {
            Place(4, serv, pc1v);
            Clear(pcM());
            Rally(1, up24);
            // The joint comes with the server's answer here, while scenario 3 sets it with the
            // first message.
            Joint(0, 1);
        }),
        move(600, 4),
        At(800, [this](int) {
            // The train changes from 4 to 10 at this point, so the moves after it do too.
            Place(10, pc1v, serv);
            Rally(0, G::uu09);
            Clear(seM());
        }),
        move(1000, 10),
        relay(1200),
        move(1400, 10),
        sent(1600),
    }));

    elementary_.emplace(5, core::Rows({
        At(4, [=, this](int) {
            Place(10, pc1v, serv);
            seM().color = co[0];
            Rally(0, up240);
            first_ports();
        }),
        move(200, 10),
        At(400, [this](int) {
            Place(10, serv, pc1v);
            Clear(pcM());
            Rally(1, up25);
            Joint(0, 1);
        }),
        move(600, 10),
        At(800, [this](int) {
            Place(10, pc1v, serv);
            Rally(0, up26);
            Clear(seM());
            // This sprite stays until tick 1200, where the server's next row sets kRaid[0].
            acclaim(0).set_sprite(kRaid[1]);
        }),
        move(1000, 10),
        // This train waits for the next message before it crosses.
        At(1200, [this](int) {
            Place(10, serv, dns2v);
            Clear(pcM());
            seM().color = co[2];
            Rally(1, G::up27);
            Show(serPort(2));
            acclaim(0).set_sprite(kRaid[0]);
            Show(acclaim(1));
        }),
        At(1400, [this](int) {
            seM().color = co[1];
            Rally(1, up21);
            // Label 2 gives way to label 1 as the server's colour goes from co[2] to co[1], so the
            // two labels are not shown together in this scenario.
            Hide(serPort(2));
            Show(serPort(1));
            Joint(2, 1);
        }),
        move(1600, 10),
        sent(1800),
    }));

    // The mail arrives at the server first; the PC fetches it later over its own connection.
    auto stored = std::vector<Row>{
        At(4, [this](int) {
            Place(10, dns2v, serv);
            seM().color = co[1];
            Rally(1, up28);
            Show(serPort(1));
            Joint(2, 1);
        }),
        move(200, 10),
        At(400, [this](int) {
            // The train is placed at the PC ahead of time: the PC posts its message at 600, and
            // the crossing starts at 801.
            Place(10, pc1v, serv);
            Show(acclaim(1));
            Rally(1, up29);
        }),
    };
    std::vector<Row> mailbox = stored;
    mailbox.insert(mailbox.end(), {
        At(600, [=, this](int) {
            seM().color = co[0];
            Clear(seM());
            Rally(0, up30);
            first_ports();
            // The external connection is taken down together with its port label before the PC's
            // own joint appears at 1000.
            Joint(2, 0);
            Hide(serPort(1));
        }),
        move(800, 10),
        At(1000, [this](int) {
            Place(10, serv, pc1v);
            // Scenarios 6 and 7 play the same rows, so the text is chosen by theme at play time,
            // here and in the last row.
            Rally(1, theme == 7 ? G::um31 : up31);
            Clear(pcM());
            Joint(0, 1);
        }),
        move(1200, 10),
        At(1400, [=, this](int) {
            Rally(0, theme == 7 ? G::uc30 : up32);
            Clear(seM());
            end();
            Show(acclaim(0));
        }),
    });
    elementary_.emplace(6, core::Rows(mailbox));
    elementary_.emplace(7, core::Rows(mailbox));

    // Shares the arrival of the mail with the mailbox scenarios. From 600 on it has its own rows,
    // and joint 0 is set right there instead of with the server's answer.
    std::vector<Row> webmail = stored;
    webmail.insert(webmail.end(), {
        At(600, [=, this](int) {
            seM().color = co[0];
            Rally(0, up240);
            Clear(seM());
            Joint(2, 0);
            Joint(0, 1);
            Hide(serPort(1));
            first_ports();
            Show(acclaim(0));
        }),
        move(800, 10),
        At(1000, [this](int) {
            // This train waits for the message at 1200 and crosses from 1401 to 1599. Until 1200
            // the server shows port label 2 in co[2], and the next row takes both back.
            Place(10, serv, pc1v);
            Clear(pcM());
            seM().color = co[2];
            Rally(1, G::up34);
            Show(serPort(2));
        }),
        At(1200, [this](int) {
            seM().color = co[0];
            Rally(1, up33);
            Joint(0, 1);
            Hide(serPort(2));
        }),
        move(1400, 10),
        At(1600, [=, this](int) {
            Rally(0, up32);
            Clear(seM());
            end();
            acclaim(0).set_sprite(kRaid[1]);
        }),
    });
    elementary_.emplace(8, core::Rows(webmail));

    // File transfer: the control connection on the second path, the data connection on the first.
    auto control = At(4, [this](int) {
        Place(4, pc1vz, servz);
        pcM().color = co[1];
        seM().color = co[1];
        Rally(0, up4);
        Show(pcPort(1));
        Show(serPort(1));
    });
    // Adds path 0 beside the control connection; the labels of path 1 stay visible.
    auto data_colours = [this] {
        pcM().color = co[0];
        seM().color = co[0];
        Show(pcPort(0));
        Show(serPort(0));
    };
    // Holds what both transfer scenarios have in common, including the early crossings from 201
    // and 801. It is appended after the rows for 400 and 600, so the finished tables are not in
    // tick order and depend on rows being matched by their ticks, not by their position.
    auto transfer = std::vector<Row>{
        move(200, 4),
        move(800, 4),
        At(1000, [this](int) {
            Rally(0, up7);
            Clear(seM());
            Joint(0, 1);
        }),
        At(1200, [this](int) {
            Place(10, serv, pc1v);
            Clear(pcM());
            Rally(1, up8);
        }),
        move(1400, 10),
        At(1600, [=, this](int) {
            Rally(0, G::up3);
            Clear(seM());
            Show(acclaim(0));
            end();
        }),
    };
    std::vector<Row> active{
        control,
        At(400, [this](int) {
            // The server opens the data connection here, so the crossing from 801 runs from serv
            // to pc1v.
            Place(4, serv, pc1v);
            Clear(pcM());
            Rally(1, up5);
            Joint(1, 1);
        }),
        At(600, [=, this](int) {
            Rally(1, up66);
            data_colours();
        }),
    };
    active.insert(active.end(), transfer.begin(), transfer.end());
    elementary_.emplace(9, core::Rows(active));
    std::vector<Row> passive{
        control,
        At(400, [this](int) {
            // Here the PC opens the data connection. The train is already placed at its side while
            // the server's answer is still shown, and the PC's own message follows at 600.
            Place(4, pc1v, serv);
            Clear(pcM());
            Rally(1, up5);
            Joint(1, 1);
        }),
        At(600, [=, this](int) {
            Clear(seM());
            Rally(0, up6);
            data_colours();
        }),
    };
    passive.insert(passive.end(), transfer.begin(), transfer.end());
    elementary_.emplace(10, core::Rows(passive));

    // Takes the address of the text, so the row reads the string as it stands when it plays. The
    // string must therefore outlive the table.
    auto to_server = [this](int tick, const std::string* message) {
        return At(tick, [this, message](int) {
            Place(10, pc1v, serv);
            Rally(0, *message);
            Clear(seM());
        });
    };
    auto to_pc = [this](int tick, const std::string* message) {
        return At(tick, [this, message](int) {
            Place(10, serv, pc1v);
            Clear(pcM());
            Rally(1, *message);
        });
    };
    // The first exchange waits 200 ticks between a message and its crossing. The repeated up14 and
    // up15 at 1600 and 1800 do not: their trains move at once, from 1601 and 1801, so each of
    // these steps takes 200 ticks instead of 400.
    elementary_.emplace(11, core::Rows({
        At(4, [=, this](int) {
            Place(10, pc1v, serv);
            Rally(0, up12);
            first_ports();
        }),
        move(200, 10),
        At(400, [this](int) {
            Place(10, serv, pc1v);
            Clear(pcM());
            Rally(1, up13);
            Joint(0, 1);
        }),
        move(600, 10),
        to_server(800, &up14),
        move(1000, 10),
        to_pc(1200, &up15),
        move(1400, 10),
        to_server(1600, &up14),
        move(1600, 10),
        to_pc(1800, &up15),
        move(1800, 10),
        At(2000, [=, this](int) {
            Rally(0, G::uc28);
            Clear(seM());
            end();
        }),
    }));

    // The resolver asks the root, a subordinate and the domain's server, in 150-tick windows.
    elementary_.emplace(12, core::Rows({
        At(4, [=, this](int) {
            G::Dtint(1, digit);
            Place(4, pc1v, serv);
            Rally(0, up9);
            first_ports();
        }),
        At(200, [this](int) { Rally(0, up99); }),
        move(200, 4),
        At(400, [this](int) {
            // Each of the three rounds takes 500 ticks, starting at 400, 900 and 1400. In this one
            // the train goes out from 601 to 749, is turned at 750 and comes back from 751 to 899,
            // which leaves tick 900 free for placing the next one.
            Place(4, serv, dns2v);
            Clear(pcM());
            seM().color = co[1];
            Rally(1, up01);
            Show(serPort(1));
        }),
        move(600, 4, 749),
        At(750, [this](int) { Place(4, dns2v, serv); }),
        move(750, 4, 899),
        At(900, [this](int) {
            Place(4, serv, dns3v);
            Rally(1, up02);
        }),
        At(1100, [this](int) { Rally(1, up10); }),
        move(1100, 4, 1249),
        At(1250, [this](int) { Place(4, dns3v, serv); }),
        move(1250, 4, 1399),
        At(1400, [this](int) {
            Place(4, serv, dns4v);
            Rally(1, up03);
        }),
        move(1600, 4, 1749),
        At(1750, [this](int) { Place(4, dns4v, serv); }),
        move(1750, 4, 1899),
        At(1900, [this](int) {
            // The third round is over at 1899, so the server turns back to the PC and its label
            // for the outside connection goes.
            Place(4, serv, pc1v);
            Rally(1, up11);
            Hide(serPort(1));
        }),
        move(2100, 4),
        At(2300, [=, this](int) {
            Clear(seM());
            Rally(0, up11);
            end();
        }),
    }));

    // Keeps tighter ticks than the other scenarios: the request crosses from 101 to 299, and the
    // answer leaves as soon as it is posted, from 301 to 529. The longer second span has to end
    // before 530, where the run ends.
    elementary_.emplace(13, core::Rows({
        At(4, [=, this](int) {
            G::Dtint(1, digit);
            Place(4, pc1v, serv);
            Rally(0, up17);
            first_ports();
        }),
        move(100, 4),
        At(300, [this](int) {
            Place(4, serv, pc1v);
            Clear(pcM());
            Rally(1, up18);
        }),
        move(300, 4, 529),
        At(530, [=, this](int) {
            Rally(0, up19);
            Clear(seM());
            end();
        }),
    }));
}

}  // namespace port
