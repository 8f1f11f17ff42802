// The run: the DNS phase along the DNS route, then the access along its route, hop by hop, with the
// balloon at the speaking device and a line of the live log for every message.
#include <algorithm>

#include "core/prior.h"
#include "scenes/network/spacious.h"

namespace network {

using core::prior;
using core::replace_all;

namespace {

// Mailbox pictures by target: the server that keeps the target's mail.
int MailboxOf(int opp) {
    // People share a picture with their company: 1 with 4, 2 with 5, and 6 to 8 with 3. The index
    // must be 0 to 8.
    const int box[] = {6, 1, 2, 0, 1, 2, 0, 0, 0};
    return box[opp];
}

}  // namespace

// The steps below fire on exact tick values, so t must advance one at a time; a skipped tick would
// lose a balloon or the end of the run.
void spacious::Timeline() {
    get<plat::Label>("ty").set_text(std::to_string(t));
    switch (model) {
        case kWeb: Net(); break;
        case kFtp: prohibit == 2 ? Net() : Ftp(); break;
        case kTelnet: prohibit == 2 ? Net() : Telnet(); break;
        case kReceive: Pop3(); break;
        default: Smtp(); break;
    }
}

// Request and answer: the website, and every refused FTP or Telnet access.
void spacious::Net() {
    // StartRun may move t straight to dnt when DNS is omitted. The tests after it then skip
    // VesselDNS and start the access in the same frame.
    StartRun();
    if (t < dnt) VesselDNS(0);
    if (t == dnt) AccessStart();
    if (t >= dnt) VesselA(dnt, false, true);
}

// One-way delivery of a mail.
void spacious::Smtp() {
    StartRun();
    if (t < dnt) VesselDNS(0);
    if (t == dnt) AccessStart();
    if (t >= dnt) VesselH(dnt);
}

// Mailbox check: the request, then the mail or the answer that there is none.
void spacious::Pop3() {
    StartRun();
    if (t < dnt) VesselDNS(0);
    if (t == dnt) AccessStart();
    // Read after AccessStart, which sets end to the length of the round trip; until then it does
    // not describe the access.
    const int e = end;
    // Stops one tick short of the round trip's end, because the closing balloon is chosen here. By
    // then VesselA has set num to 10 if mail was waiting, or 4 if not.
    if (t > dnt && t < dnt + e) VesselA(dnt, false, true);
    if (t == dnt + e) {
        if (num == 10) {
            Rally(0, prior::uc30);
            mail.at(user) = false;
            if (user == 0) icon(1).set_active(false);
            else if (user == 1) icon(2).set_active(false);
            else AmFind();
            icon(3).set_position(userbox2v.at(user));
        } else {
            Rally(0, us6);
        }
    }
    if (num == 10 && t > dnt + e && t < dnt + e + 200) prior::Flash(t, icon(3));
    if (t == dnt + e + 200) Finish();
}

// Login, then the file one way: up to the server or down from it.
void spacious::Ftp() {
    StartRun();
    if (t < dnt) VesselDNS(0);
    if (t == dnt) AccessStart();
    // Includes the tick end2, on which VesselA draws updown; the block below needs that result in
    // the same frame.
    if (t > dnt && t <= end2) VesselA(dnt, false, true);
    if (t == end2) {
        // The file travels one way, so end shrinks from 300 to 150 ticks a hop. For a download the
        // route is reversed, so VesselH can always run from front to back.
        end = 150 * (static_cast<int>(jail.size()) - 1);
        if (updown == 1) std::reverse(jail.begin(), jail.end());
    }
    // Before dnt, end2 may still hold a value from an earlier run, hence the first condition.
    if (t > dnt && t > end2) VesselH(end2);
}

// Login, then two commands and their responses.
void spacious::Telnet() {
    // Three round trips with a pause of 100 ticks after the login. For an A Co. user reaching
    // target 3, dnt is 300 and end is 600: login until 899, a balloon at 900, commands from 1000
    // and 1600, the closing balloon at 2200 and the finish at 2400.
    StartRun();
    if (t < dnt) VesselDNS(0);
    if (t == dnt) AccessStart();
    const int d = dnt, e = end;
    if (t > d && t < d + e) VesselA(d, false, true);
    if (t == d + e) {
        Rally(0, us25);
        end2 = d + e;
    }
    if (t >= d + e + 100 && t <= d + 2 * e + 99) {
        // Makes VesselA show the command text instead of the login text, and sends the vessel as
        // kind 10.
        num = 10;
        VesselA(d + e + 100, false, true);
    }
    if (t >= d + 2 * e + 100 && t <= d + 3 * e + 99) VesselA(d + 2 * e + 100, false, true);
    if (t == d + 3 * e + 100) Rally(0, prior::uc28);
    if (t == d + 3 * e + 300) Finish();
}

// Acts on tick 0 alone. Tint and the DNS route come first, since dnt is measured from the route: 5
// points are 4 hops, or 600 ticks.
void spacious::StartRun() {
    if (t != 0) return;
    Tint();
    ConvictDns(model == kReceive ? false : ex());
    dnt = 150 * (static_cast<int>(jail.size()) - 1);
    num = 4;
    if (omission) {
        // The route's length still times the run: the access starts in this frame at the DNS phase's end.
        t = dnt;
        if (model == kSend) num = 10;
    } else {
        end = dnt;
    }
}

// Runs once, on tick dnt. Convict swaps the route first, because the lengths below are counted
// from it: 150 ticks a hop for a delivery, 300 for a request and its answer.
void spacious::AccessStart() {
    Convict();
    const int m = static_cast<int>(jail.size());
    const bool ask = model == kWeb || prohibit == 2;
    if (model == kSend) {
        end = 150 * (m - 1);
        // VesselH does not touch the protocol label, so a delivery switches from UDP to TCP here;
        // the other actions do so in VesselA.
        get<plat::Label>("vaccine1").set_text("TCP");
        prior::Dtint(0, {digit.begin(), digit.end()});
        return;
    }
    if (ask) num = 4;
    end = 300 * (m - 1);
    // Unlike end, this is an absolute tick: the moment the login's answer is back.
    if (model == kFtp && !ask) end2 = dnt + end;
}

// Carries the query along jail, 150 ticks a hop, starting each hop on the tick after a multiple of
// 150. Callers must stop before the route's last tick, or jail.at(c + 1) would throw.
void spacious::VesselDNS(int tt) {
    if (t == tt + 1) {
        prior::Dtint(1, {digit.begin(), digit.end()});
        get<plat::Label>("vaccine1").set_text("UDP");
        std::string s;
        switch (model) {
            case kWeb:
            case kFtp: s = replace_all(us0.at(0), "URI", "URI " + perilous); break;
            case kSend: s = replace_all(us0.at(1), "URI", perilous); break;
            // The mail text is reused for POP and Telnet by swapping the protocol name; Telnet has
            // no server name, so its placeholder is emptied.
            case kReceive: s = replace_all(replace_all(us0.at(1), "SMTP", "POP"), "URI", perilous); break;
            default: s = replace_all(replace_all(us0.at(1), "SMTP", "Telnet"), "URI", ""); break;
        }
        Rally(0, s);
    }
    const int c = (t - tt) / 150;
    Canal(tt + 150 * c + 1, jail.at(c), jail.at(c + 1), 50, 4);
    // On a multiple of 150 the vessel has reached point i, and the server there may speak. With
    // ingredient at 7, that is tick 1050.
    if ((t - tt) % 150 != 0) return;
    const int i = (t - tt) / 150;
    const bool mail_action = model == kSend || model == kReceive;
    if (i == ingredient) {
        Rally(2, us01 + perilousD + " → " + overtD, i);
        equell[0]->set_active(true);
    }
    if (i == ingredient2) Rally(2, us31 + (model == kTelnet ? "" : perilous), i);
    if (i == ingredient3) {
        if (model == kTelnet) Rally(2, us1.at(1) + " → " + overt, i);
        else Rally(2, us1.at(mail_action ? 1 : 0) + perilous + " → " + overt, i);
        equell[1]->set_active(true);
    }
}

// Plays a round trip starting at tick tt: out until H, the server's reply at H, back until E, then
// the user's reaction. Pop3 and Telnet stop calling before E and play their own endings.
void spacious::VesselA(int tt, bool, bool) {
    const int m = static_cast<int>(jail.size());
    const int H = 150 * (m - 1), E = 300 * (m - 1);
    const bool refused = prohibit == 2;
    if (t == tt + 1) {
        prior::Dtint(0, {digit.begin(), digit.end()});
        get<plat::Label>("vaccine1").set_text("TCP");
        const std::string got = WithoutDns() ? "" : us37;
        std::string s;
        switch (model) {
            case kWeb: s = WithoutDns() ? us30 + tar.at(opp) + us36 : got + us30 + overt + us36; break;
            case kReceive: s = WithoutDns() ? us5 : got + us38 + overt + us40; break;
            case kFtp: s = WithoutDns() ? us12 : got + us380 + overt + us41; break;
            default:
                if (num == 10) s = us26;
                else s = WithoutDns() ? us22 : got + us380 + overt + us41;
                break;
        }
        Rally(0, s);
    }
    if (t > tt && t < tt + H) {
        const int c = (t - tt) / 150;
        Canal(tt + 150 * c + 1, jail.at(c), jail.at(c + 1), 50, num);
    } else if (t == tt + H) {
        switch (model) {
            case kWeb:
                Rally(1, Retrieve());
                // num picks the vessel for the way back: 10 when a page or mail is carried, 4 for
                // a bare answer. Pop3 reads it again at the end.
                num = opp == 5 ? 4 : 10;
                break;
            case kReceive:
                Rally(1, mail.at(user) ? us11 : us10);
                num = mail.at(user) ? 10 : 4;
                break;
            case kFtp: Rally(1, refused ? us19 : us13); break;
            default: Rally(1, refused ? us24 : us27); break;
        }
    } else if (t > tt + H && t < tt + E) {
        // Walks the same route backwards by counting the ticks left. With 3 points E is 600: at
        // tick 301 k is 1, so the hop runs from point 2 to point 1; from 450 on k is 0.
        const int k = (E - (t - tt) - 1) / 150;
        Canal(t + 1 - (t - tt) % 150, jail.at(k + 1), jail.at(k), 50, num);
    } else if (t == tt + E) {
        if (model == kWeb) {
            Rally(0, opp == 5 ? us29 : us4);
        } else if (model == kFtp && refused) {
            Rally(0, user == 1 && opp == 5 ? us200 : us20);
        } else if (model == kFtp) {
            updown = prior::Ran(2);
            Rally(0, updown == 1 ? us15 : us14);
        } else if (model == kTelnet && refused) {
            Rally(0, us21);
        }
    } else if (t == tt + E + 200 && (model == kWeb || refused)) {
        Finish();
    }
}

// Plays one way along jail from tick tt. It relies on end being the one-way length, which
// AccessStart sets for mail and Ftp sets after the login.
void spacious::VesselH(int tt) {
    const int H = end;
    const bool person = opp == 1 || opp == 2 || opp >= 6;
    if (t == tt + 1) {
        if (model == kSend) {
            Rally(0, WithoutDns() ? us11 : us37 + us39 + overt + us42);
        } else {
            if (updown == 0) Rally(0, us16);
            else Rally(1, us166);
            // The file lies at the starting end: the user's PC for an upload, the server for a
            // download, as Ftp has already reversed the route.
            icon(4).set_position(jail.front());
            icon(4).set_active(true);
        }
    }
    if (t >= tt && t < tt + H) {
        const int c = (t - tt) / 150;
        Canal(tt + 150 * c + 1, jail.at(c), jail.at(c + 1), 50, 10);
    }
    if (t == tt + H) {
        if (model == kSend) {
            Rally(1, us3);
            icon(MailboxOf(opp)).set_active(true);
            // The flags are indexed by user, as the receive run looks them up: targets 1, 2, 6, 7
            // and 8 become users 0 to 4.
            if (opp == 1) mail[0] = true;
            if (opp == 2) mail[1] = true;
            if (opp >= 6) mail.at(opp - 4) = true;
            icon(3).set_active(false);
        } else {
            if (updown == 0) Rally(1, us18);
            else Rally(0, us17);
            icon(4).set_position(jail.back());
        }
    }
    if (model == kFtp && t > tt + H && t < tt + H + 200) prior::Flash(t, icon(4));
    if (t == tt + H + 200) {
        // Mail to a person stays in the mailbox and the run ends here. A company's mail is read at
        // once, with a further balloon and 200 more ticks.
        if (model == kFtp || person) {
            Finish();
        } else {
            Rally(1, us111);
            // A company's mailbox stays while it also stands for a mail waiting for a person.
            if (opp == 4) icon(1).set_active(mail[0]);
            else if (opp == 5) icon(2).set_active(mail[1]);
            else if (opp == 3) AmFind();
            else icon(6).set_active(false);
        }
    }
    if (t == tt + H + 400 && model == kSend && !person) Finish();
}

// Set must happen exactly on tick tt, before the moves, so callers pass the first tick of a hop.
void spacious::Canal(int tt, Vec3 fo, Vec3 la, float dv, int n) {
    if (t == tt) train->Set(n, fo, la, dv);
    else if (t > tt && t < tt + 200) Go_forward(static_cast<float>(tt), n);
}

void spacious::Go_forward(float a, int v) { train->Move(t, a, v, core::MoveHide); }

// Speaker 0 is the user, 1 the target's server and 2 the server at point b of the current route.
// In the last case b must be a valid index into jail. Each call also adds a line to the log.
void spacious::Rally(int a, std::string s, int b) {
    if (prior::judicial == 1) s = NoBlanks(s);
    get<plat::Label>("note").set_text(s);
    std::string name;
    Vec3 at;
    int e = 1;
    float f = 1;
    if (a == 0) {
        name = userbox2.at(user);
        at = userbox2v.at(user);
        const int tails[] = {2, 1, 3, 3, 3};
        const float shifts[] = {2.5f, 1, -1, 1, 1};
        e = tails[user], f = shifts[user];
    } else if (a == 1) {
        int p = opp;
        if (model == kWeb && p == 1) p = 4;
        // Mail to a person is answered by the company's server: 1 becomes 4, 2 becomes 5, and 6 to
        // 8 become 3.
        if (model == kSend) p = p == 1 ? 4 : p == 2 ? 5 : p >= 6 ? 3 : p;
        name = oppbox2.at(p);
        at = oppbox2v.at(p);
        if (p == 4) e = 2, f = 3;
        else if (p == 5) e = 0, f = -2;
    } else {
        at = jail.at(b);
        // Compared in this order: a sender's DNS server may also stand elsewhere on the route.
        struct Prefix {
            const Vec3* point;
            const char* name;
            int e;
            float f;
        };
        const Prefix prefixes[] = {{&yserv[0], "Y Co. ", 1, 1},
                                   {&zserv[0], "Z Co. ", 1, 1},
                                   {&xserv, "X Co. ", 1, 1},
                                   {&apcv[0], "A Co. ", 0, -2},
                                   {&oserv, "Faxen Co. ", 1, 1}};
        std::string prefix;
        e = 2, f = 4.2f;
        for (auto& p : prefixes)
            if (*p.point == at) {
                prefix = p.name, e = p.e, f = p.f;
                break;
            }
        // In a right-to-left line the Latin prefix would carry its full stop and its blank to the wrong side:
        // a left-to-right mark after the stop keeps the stop with the name and the blank before the server word.
        if (!prefix.empty() && prior::scrape == prior::ar) prefix.insert(prefix.size() - 1, "\u200e");
        name = prefix + us32;
    }
    const float u = prior::toil;
    // Tail 3 puts the balloon beside the speaker; the others put it above, shifted by f: 4.2 moves
    // it 192 units left, -2 moves it 180 right.
    Vec3 place = e == 3 ? Vec3{at.x + 450 * u, at.y, 0} : Vec3{at.x - 60 * (f - 1) * u, at.y + 250 * u, 0};
    if (e == 3) {
        // A user's PC stands among its LAN's devices: where they fill its side, it speaks from above, as
        // it does when addressed.
        const auto& b = obj("thereby");
        const Vec3 over{at.x, at.y + 250 * u, 0};
        if (core::roomiest({place, over}, b.w * b.scale.x, b.h * b.scale.y, shown) == 1) place = over, e = 1;
    }
    // The tail slides along the balloon's edge until it points at the speaker.
    balloon->place(place, at, runtime().platform.screen, 10 * u);
    obj("thereby").set_active(true);
    Upside_down(e);
    log.push_back(name + " : " + s);
}

// Shows tail a and hides the rest, so two tails are never left on together.
void spacious::Upside_down(int a) {
    for (int i = 0; i < static_cast<int>(upside.size()); ++i) upside[i]->set_active(i == a);
}

std::string spacious::Retrieve() const { return opp == 5 ? us9 : us2; }

// The picture at the device appears for web and mail alone; FTP places its own in VesselH, and a
// receive run places the mail when it arrives.
void spacious::Tint() {
    plat::Image* device = user == 0 ? bpc[1] : user == 1 ? cpc[1] : apc.at(an);
    device->set_color(prior::effective);
    if (model != kWeb && model != kSend) return;
    plat::Image& i = icon(model == kWeb ? 7 : 3);
    const float u = prior::toil;
    i.set_position({device->pos.x + 50 * u, device->pos.y - 50 * u, 0});
    i.set_active(true);
}

// Leaves the mail flags and mailbox pictures alone, so a later receive run can still find what was
// delivered.
void spacious::Finish() {
    obj("thereby").set_active(false);
    enabled = false;
    obj("standstill").set_active(false);
}

}  // namespace network
