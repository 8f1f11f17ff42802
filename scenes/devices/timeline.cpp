// The per-frame step: the chosen device's timeline, one table of ticks per demonstration.
#include "scenes/devices/apparatus.h"

namespace devices {

using core::prior;
using A = apparatus;

namespace {

void Icon(plat::Image& im, const std::string& sprite) {
    im.set_sprite(sprite);
    im.set_active(true);
}

// Dim figures carry encrypted data; the pulse comes back at its laid-out scale when the signal is restored.
void dim(A& s) { prior::Dtint(4, s.digit); }
void white(A& s) { prior::Dtint(0, s.digit); }
// Needed before a radio leg that follows another one, since Go_forward() shrinks the pulse's
// height cumulatively.
void restored(A& s) { s.pulse->scale = s.indigenous; }

}  // namespace

// Three exchanges: a web request and its reply, a mail sent, and the mail fetched. The table is
// built on the first call and shared afterwards; its lambdas capture nothing and reach the stage
// through their argument.
const std::vector<Row>& ServerRows() {
    // loom0v[0] is the server PC, loom0v[1] the PC.
    static const std::vector<Row> rows = {
        {0, 0, [](A& s) {
             // The figures are only placed here; Go_about() starts counting at 200, which leaves
             // the balloons time to be read.
             s.Place(4, s.loom0v[1], s.loom0v[0], s.dv);
             s.Rally(s.notice0, s.ua1, prior::upa4, "");
             s.Sertype();
             // Slots loom0[2] and loom0[3] take turns: a row that shows one hides the other.
             Icon(*s.loom0[2], s.sp[0]);
             s.loom0[3]->set_active(false);
             s.vaccine1->set_text("TCP");
         }},
        {201, 801, [](A& s) { prior::Flash(s.t, *s.faculty0[0]); }},
        {201, 401, [](A& s) { s.Go_about(200, 4, 0); }},
        {402, 402, [](A& s) {
             // The reply takes 10 figures against the request's 4. Place() reuses the same
             // figures, so it has to wait until the leg ending at 401 is over.
             s.Place(10, s.loom0v[0], s.loom0v[1], s.dv);
             s.Rally(s.notice0, prior::up2, "", "");
         }},
        {601, 801, [](A& s) { s.Go_about(600, 10, 0); }},
        {802, 802, [](A& s) { s.Rally(s.notice0, "", prior::upa5, ""); }},
        {1000, 1000, [](A& s) {
             // Here the sending direction carries the 10 figures, since the mail itself travels to
             // the server.
             s.Place(10, s.loom0v[1], s.loom0v[0], s.dv);
             s.Rally(s.notice0, s.ua1, prior::uu09, "");
             s.Sertype();
             Icon(*s.loom0[2], s.sp[1]);
             s.loom0[3]->set_active(false);
         }},
        {1201, 1401, [](A& s) {
             s.Go_about(1200, 10, 0);
             prior::Flash(s.t, *s.faculty0[1]);
         }},
        {1402, 1402, [](A& s) {
             s.Rally(s.notice0, s.ua7, "", "");
             // The mail icon changes from slot 2 to slot 3 once the train has had its time, and
             // returns to slot 2 at 2002 after the fetch.
             Icon(*s.loom0[3], s.sp[1]);
             s.loom0[2]->set_active(false);
         }},
        {1600, 1600, [](A& s) {
             // Unlike the earlier legs, this one and the next start on the tick after they are
             // placed. The first must stop at 1799 because row 1800 places the figures anew for
             // the way back.
             s.Place(4, s.loom0v[1], s.loom0v[0], s.dv);
             s.Rally(s.notice0, s.ua1, s.ua8, "");
             s.Sertype();
             Icon(*s.loom0[3], s.sp[1]);
             s.loom0[2]->set_active(false);
         }},
        {1601, 2001, [](A& s) { prior::Flash(s.t, *s.faculty0[2]); }},
        {1601, 1799, [](A& s) { s.Go_about(1600, 4, 0); }},
        {1800, 1800, [](A& s) {
             s.Place(10, s.loom0v[0], s.loom0v[1], s.dv);
             s.Rally(s.notice0, prior::uu09, "", "");
         }},
        {1801, 2001, [](A& s) { s.Go_about(1800, 10, 0); }},
        {2002, 2002, [](A& s) {
             s.Rally(s.notice0, "", prior::uc30, "");
             Icon(*s.loom0[2], s.sp[1]);
             s.loom0[3]->set_active(false);
             s.Ends();
         }},
    };
    return rows;
}

// Two parts: up to 1302 a request is checked against the tables and passed on to the server, from
// 1500 on three attempts end at the router. No leg of the second part goes on to loom1v[0], which
// is how the filtering is shown.
const std::vector<Row>& RouterRows() {
    // loom1v[0] is the server PC, loom1v[1] the router, loom1v[2] the external PC (later the hacker).
    static const std::vector<Row> rows = {
        {0, 0, [](A& s) {
             s.Place(4, s.loom1v[2], s.loom1v[1], s.dv);
             s.Rally(s.notice1, s.ua1, "", prior::upa4);
             s.dew1[2]->set_text(s.ua33);
             s.rtable->set_active(false);
             s.table->set_active(false);
             s.Sertype();
             s.loom1[3]->set_active(true);
             s.vaccine1->set_text("TCP");
         }},
        {201, 1301, [](A& s) { prior::Flash(s.t, *s.faculty0[0]); }},
        {201, 401, [](A& s) { s.Go_about(200, 4, 0); }},
        {402, 402, [](A& s) {
             // Placed at the router now but not moved until 1102, so the packets stand there while
             // the tables appear, fade and are explained.
             s.Place(4, s.loom1v[1], s.loom1v[0], s.dv);
             s.Rally(s.notice1, "-", s.ua13, "");
             s.table->set_active(true);
             s.rtable->set_active(true);
         }},
        {600, 699, [](A& s) {
             // Probe() changes only pco, so the colour is copied to both tables in the same row.
             // The range of 100 ticks covers one complete fade and return.
             s.Probe(600, true);
             s.table->color = s.pco;
             s.rtable->color = s.pco;
         }},
        {900, 900, [](A& s) { s.Rally(s.notice1, "-", s.ua12, "-"); }},
        {901, 1101, [](A& s) { prior::Flash(s.t, *s.dew1[0]); }},
        {1102, 1301, [](A& s) { s.Go_about(1100, 4, 0); }},
        {1302, 1302, [](A& s) {
             // The first balloon gets a text joined from two, the router's is cleared and the
             // third is left alone.
             s.Rally(s.notice1, prior::up2 + s.ua14, "", "-");
             s.table->set_active(false);
             s.rtable->set_active(false);
         }},
        {1500, 1500, [](A& s) {
             s.Rally(s.notice1, s.ua1, "-", "-");
             // The same place on the stage changes its role: only the label and the loom1[3] image
             // tell the second part's sender from the first's.
             s.dew1[2]->set_text(prior::uc15);
             s.loom1[3]->set_active(false);
         }},
        {1700, 2801, [](A& s) { prior::Flash(s.t, *s.faculty1); }},
        {1700, 1700, [](A& s) {
             // Shares tick 1700 with the flashing row above; both run, in table order. The final 1
             // makes the log name peel[3] as the third speaker instead of peel[2].
             s.Place(4, s.loom1v[2], s.loom1v[1], s.dv);
             s.Rally(s.notice1, "-", "-", s.ua16, 1);
         }},
        {1701, 1899, [](A& s) { s.Go_about(1700, 4, 0); }},
        {1900, 1900, [](A& s) {
             // The second attempt is placed at 1900 but leaves after 2000, while the third leaves
             // right after its placing at 2200.
             s.Rally(s.notice1, "-", s.ua17, "-");
             s.Place(4, s.loom1v[2], s.loom1v[1], s.dv);
         }},
        {2001, 2199, [](A& s) { s.Go_about(2000, 4, 0); }},
        {2200, 2200, [](A& s) { s.Place(4, s.loom1v[2], s.loom1v[1], s.dv); }},
        {2201, 2399, [](A& s) { s.Go_about(2200, 4, 0); }},
        {2802, 2802, [](A& s) { s.Ends(); }},
    };
    return rows;
}

// Ten figures go from the phone to the servers' line, then a request of 4 takes the same way and
// 10 come back. Radio legs pass 5 to Go_forward(), take dv ticks and have dim figures under
// TCP+WPA3; wired legs pass 0, take 50 ticks and show white ones under TCP.
const std::vector<Row>& WirelessRows() {
    // loom3v[0] is the wireless router, [1] the repeater, [2] the phone, [4] the line towards the servers.
    static const std::vector<Row> rows = {
        {0, 0, [](A& s) {
             s.Place(10, s.loom3v[2], s.loom3v[1], s.dv);
             dim(s);
             s.pulse->set_sprite(s.sp3[0]);
             s.Rally(s.notice3, "", "", s.ua28);
             s.loom3[3]->set_sprite(s.sp[1]);
             s.vaccine1->set_text("TCP+WPA3");
         }},
        {200, 399, [](A& s) { s.Go_forward(200, 220, 10, 5); }},
        {400, 400, [](A& s) {
             // Second hop, from repeater to wireless router. The first hop has flattened the
             // pulse, so it gets its full scale back here.
             s.Place(10, s.loom3v[1], s.loom3v[0], s.dv);
             dim(s);
             restored(s);
             s.Rally(s.notice3, "", s.ua26, "");
         }},
        {600, 799, [](A& s) { s.Go_forward(600, 620, 10, 5); }},
        {800, 800, [](A& s) {
             // The data leaves the air: the figures turn white and the protocol label loses WPA3
             // in the same row, so stage and caption agree.
             s.Place(10, s.loom3v[0], s.loom3v[4], 50);
             white(s);
             restored(s);
             s.pulse->set_sprite(s.sp3[1]);
             s.Rally(s.notice3, s.ua27, "", "");
             s.vaccine1->set_text("TCP");
         }},
        {1000, 1199, [](A& s) { s.Go_forward(1000, 1020, 10, 0); }},
        {1400, 1400, [](A& s) {
             // No restored() is needed, because the wired leg before this one keeps the pulse's
             // scale.
             s.Place(4, s.loom3v[2], s.loom3v[1], s.dv);
             s.loom3[3]->set_sprite(s.sp[0]);
             dim(s);
             s.pulse->set_sprite(s.sp3[2]);
             s.Rally(s.notice3, "", "-", s.ua29);
             s.vaccine1->set_text("TCP+WPA3");
         }},
        {1401, 1599, [](A& s) { s.Go_forward(1400, 1420, 4, 5); }},
        {1600, 1600, [](A& s) {
             s.Place(4, s.loom3v[1], s.loom3v[0], s.dv);
             dim(s);
             restored(s);
             s.Rally(s.notice3, "", s.ua26, "");
         }},
        {1800, 1999, [](A& s) { s.Go_forward(1800, 1820, 4, 5); }},
        {2000, 2000, [](A& s) {
             s.Place(4, s.loom3v[0], s.loom3v[4], 50);
             white(s);
             restored(s);
             s.Rally(s.notice3, s.ua27, "", "");
             s.vaccine1->set_text("TCP");
         }},
        {2200, 2399, [](A& s) { s.Go_forward(2200, 2220, 4, 0); }},
        {2400, 2400, [](A& s) {
             // The figures are still white from row 2000, and the reply stays on the wired line
             // until 2800.
             s.Place(10, s.loom3v[4], s.loom3v[0], 50);
             s.pulse->set_sprite(s.sp3[3]);
             s.Rally(s.notice3, s.ua31, "", "");
         }},
        {2600, 2799, [](A& s) { s.Go_forward(2600, 2620, 10, 0); }},
        {2800, 2800, [](A& s) {
             // Back on the air, so dimming and WPA3 return together. The two wired legs before it
             // left the pulse at full scale.
             s.Place(10, s.loom3v[0], s.loom3v[1], s.dv);
             dim(s);
             s.Rally(s.notice3, s.ua30, "", "");
             s.vaccine1->set_text("TCP+WPA3");
         }},
        {3000, 3199, [](A& s) { s.Go_forward(3000, 3020, 10, 5); }},
        {3200, 3200, [](A& s) {
             s.Place(10, s.loom3v[1], s.loom3v[2], s.dv);
             dim(s);
             restored(s);
             s.Rally(s.notice3, "", s.ua26, "");
         }},
        {3400, 3599, [](A& s) { s.Go_forward(3400, 3420, 10, 5); }},
        {3600, 3600, [](A& s) {
             s.Rally(s.notice3, "", "", s.ua32);
             s.Ends();
         }},
    };
    return rows;
}

// Runs once per tick. Ranges include both ends and several rows may match: at tick 201 the server
// demonstration flashes a mark and moves the train. A row for a single tick is lost if t skips it.
// The hub has no table because its transfers are random and endless.
void apparatus::Timeline() {
    if (t == 0) accountable->set_text(note.at(static_cast<size_t>(model)));
    if (model == 2) return HubCycle();
    const std::vector<Row>& rows = model == 0 ? ServerRows() : model == 1 ? RouterRows() : WirelessRows();
    for (auto& r : rows)
        if (t >= r.from && t <= r.to) r.act(*this);
}

}  // namespace devices
