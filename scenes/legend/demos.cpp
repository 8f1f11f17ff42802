// The looping demonstrations of the device, LAN, DNS and ISP categories, and the legs and train tick
// every demonstration moves its number pictures with.
#include "core/prior.h"
#include "scenes/legend/tangible.h"

namespace legend {

using core::prior;

namespace {

// The index is shared with the columns of kAddress and the cases of Conviction(int), so a change
// of order must be made in all three.
const char* const kSuffix[4] = {".co.jp", ".net", ".com", ".co.uk"};

// The resolved addresses by name and suffix.
const char* const kAddress[3][4] = {
    {"198.51.100.114", "189.28.38.111", "82.89.3.12", "239.211.123.68"},
    {"153.178.222.214", "129.198.199.200", "244.89.192.188", "241.198.188.167"},
    {"198.46.87.233", "17.198.188.155", "208.236.234.222", "108.107.89.242"},
};

// Pairs the ISP demonstration never draws: a transfer that would start and end at the same place.
bool excluded(int from, int to) {
    // The numbers are those of Conviction(from, to): 12 and 13 start at c[17], where 2 ends; 14
    // and up start at manifestjv, where 3 and up end; 10 and 11 start at c[16], where 1 ends; 7 to
    // 9 start beyond c[11], which 0 leads back to. Each source keeps some allowed destination, so
    // the redraw can end.
    return ((from == 12 || from == 13) && to == 2) || (from >= 14 && to >= 3) || (from >= 7 && from <= 9 && to == 0) ||
           ((from == 10 || from == 11) && to == 1);
}

}  // namespace

// Solid, Router, Lan, Dns and Isp share one scheme: kq4 is the tick on which the round began, a
// round is drawn when tq equals it, and the round ends by setting kq4 to the next tick. The tests
// are for equality, so a skipped tick could leave a round hanging.
void tangible::Step() {
    switch (civic) {
        case 0: Solid(kq5, ballotv.data(), manifestv.data()); break;
        case 1: Solid(2, manifestv.data(), ballotv.data()); break;
        case 2: Router(); break;
        case 3:
        case 5: Tcp(); break;
        case 4: Detail(); break;
        case 6: Udp(); break;
        case 7: Lan(); break;
        case 8: Dns(); break;
        case 9: Isp(); break;
        default: break;
    }
}

// One leg that starts after tick tt: the figures are set at tt + 1, wait, and move from tt + 101
// to tt + 249. Callers space such legs 250 ticks apart.
void tangible::Stiff(int tt, Vec3 fo, Vec3 la, int dv, int num, uint8_t co) {
    if (tq == tt + 1) train->Set(num, fo, la, static_cast<float>(dv));
    if (tt + 100 < tq && tq < tt + 250) Make_ones_way(static_cast<float>(tt + 100), num, 0, co);
}

// As Stiff, with a longer limit. Dns changes legs every 200 ticks, so there a leg moves from tt +
// 101 to tt + 200 and the next one then takes the train over.
void tangible::Solemn(int tt, Vec3 fo, Vec3 la, int dv, int num, uint8_t co) {
    if (tq == tt + 1) train->Set(num, fo, la, static_cast<float>(dv));
    if (tt + 100 < tq && tq < tt + 300) Make_ones_way(static_cast<float>(tt + 100), num, 0, co);
}

void tangible::Make_ones_way(float a, int v, uint8_t divert, uint8_t co) {
    bool any = false;
    for (int k = 0; k < v; ++k) {
        if (!train->Left(tq, a, k)) continue;
        any = true;
        auto& f = train->figure(k);
        if (divert == 0) {
            f.Transfer(core::MoveHide);
        } else if (f.Transfer(core::ShuttleWait) == 2) {
            // The end of the first segment: on from the LAN's way out, to the exit or to the centre.
            f.Incipient(loomq2v[1], divert == 4 ? loomq2v[9] : loomq2v[0], 50);
        }
    }
    // The label follows only once some figure has left. A co of 0, as Warehouse2 passes, means
    // that no rider follows.
    if (!any || co < 1 || co > 3) return;
    rider[co - 1].Follow(*train);
    if (civic == 8) rider[3].Follow(*train);
}

void tangible::Label_at(Vec3 p) {
    nap->set_active(true);
    nap->set_position(p);
}

// PC and Phone (fo the devices, la the level they send towards), and Server (the other way round).
void tangible::Solid(int a, const Vec3* fo, const Vec3* la) {
    const int K = kq4;
    const bool pc = civic == 0;
    // On this tick the caller's a still holds the device of the previous round, since kq5 is drawn
    // only here. Returning at once keeps the old value from being used.
    if (tq == K) {
        if (pc) {
            kq5 = prior::Ran(2);
            kq1 = prior::Ran(2);
            ur = kq1 == 0 ? prior::flu8 : flu9;
            urIP = flu10;
            kq3 = kq1 == 0 ? 10 : 4;
            nap->set_text(ur);
            ballot[kq5]->set_color(prior::effective);
        } else {
            kq1 = prior::Ran(3);
            ur = kq1 == 0 ? prior::flu8 : kq1 == 1 ? flu12 : flu9;
            urIP = kq1 == 0 ? "" : kq1 == 1 ? prior::flu8 : flu10;
            kq3 = kq1 == 0 ? 10 : 4;
            nap->set_text(ur);
        }
        return;
    }
    // A kq1 of 0 is a one-way transfer of ten figures. Other values are a request of four figures,
    // answered by ten on the way back.
    const bool answered = pc ? kq1 == 1 : kq1 != 0;
    if (K < tq && tq < K + 250) Stiff(K, fo[a], la[a], 50, kq3, 2);
    if (!answered) {
        if (tq == K + 250) {
            kq4 = K + 251;
            if (pc) ballot[a]->set_color(prior::whi);
        }
        return;
    }
    // The range includes K + 250 so that the label has its new text before Stiff sets the figures
    // at K + 251.
    if (K + 250 <= tq && tq < K + 500) {
        nap->set_text(urIP);
        Stiff(K + 250, la[a], fo[a], 50, 10, 2);
    }
    if (tq == K + 500) {
        kq4 = K + 501;
        if (pc) ballot[a]->set_color(prior::whi);
    }
}

void tangible::Router() {
    const int K = kq4;
    if (tq == K) {
        // The side drawn first also limits the kinds: the refused attempt, kq1 of 2, is possible
        // only when the traffic comes from manifestv[2].
        if (prior::Ran(2) == 1) {
            cater1 = manifestv[2];
            cater2 = plainv;
            kq1 = prior::Ran(3);
        } else {
            cater1 = plainv;
            cater2 = manifestv[2];
            kq1 = prior::Ran(2);
        }
        ur = kq1 == 0 ? prior::flu8 : kq1 == 1 ? flu9 : flu14;
        urIP = kq1 == 0 ? "" : kq1 == 1 ? flu10 : flu13;
        kq3 = kq1 == 0 ? 10 : 4;
        nap->set_active(false);
        nap->set_text(ur);
        nap->set_color(purple);
        kq5 = 3 + prior::Ran(2);
        return;
    }
    const Vec3 at = ballotv[kq5];
    if (K < tq && tq < K + 250) Stiff(K, cater1, at, 50, kq3, 2);
    if (kq1 == 2) {
        // The router stops the attempt: its answer stands in red at the router for 100 ticks.
        if (tq == K + 250) {
            nap->set_text(urIP);
            Label_at(at);
            nap->set_color({1, 0, 0, 1});
        }
        if (tq == K + 350) {
            nap->set_color(purple);
            kq4 = K + 351;
        }
        return;
    }
    // A passage takes two legs, in to the router and out to the far side. A one-way round thus
    // ends at K + 500, and an answered one, with two legs back, at K + 1000.
    if (K + 250 <= tq && tq < K + 500) Stiff(K + 250, at, cater2, 50, kq3, 2);
    if (kq1 == 0) {
        if (tq == K + 500) kq4 = K + 501;
        return;
    }
    if (K + 500 <= tq && tq < K + 750) {
        nap->set_text(urIP);
        Stiff(K + 500, cater2, at, 50, 10, 2);
    }
    if (K + 750 <= tq && tq < K + 1000) Stiff(K + 750, at, cater1, 50, 10, 2);
    if (tq == K + 1000) kq4 = K + 1001;
}

void tangible::Quota2() {
    struct Kind {
        int to, size, ways;
    };
    // Each row gives the target's index, the number of figures and the number of ways. The rows
    // with four figures are requests and get an answer; those with ten go one way.
    static constexpr Kind kKinds[4] = {{1, 4, 2}, {1, 10, 1}, {2, 4, 2}, {3, 10, 1}};
    mold = prior::Ran(4);
    kq1 = 4 + prior::Ran(3);
    kq2 = kKinds[mold].to;
    kq3 = kKinds[mold].size;
    kq5 = kKinds[mold].ways;
    loomq2[kq1]->set_color(prior::effective);
    loomq2[kq1 + 3]->set_sprite(raid[mold]);
    loomq2[kq1 + 3]->set_active(true);
}

void tangible::Lan() {
    const int K = kq4;
    if (tq == K) return Quota2();
    if (K < tq && tq < K + 500) Warehouse2(K, 0);
    if (tq == K + 500) {
        if (kq5 == 1) {
            loomq2[kq1]->set_color(prior::whi);
            loomq2[kq1 + 3]->set_active(false);
            kq4 = K + 501;
            return;
        }
        // With the ends exchanged, Warehouse2 can run the answer unchanged. The device is then in
        // kq2: a round of 5 and 1 becomes 1 and 5, which is why the closing steps reset kq2 and
        // not kq1.
        std::swap(kq1, kq2);
        kq3 = 10;
    }
    if (K + 500 < tq && tq < K + 1000) Warehouse2(K + 500, 1);
    if (tq == K + 1000) {
        loomq2[kq2 + 3]->set_active(false);
        loomq2[kq2]->set_color(prior::whi);
        kq4 = K + 1001;
    }
}

// Carries one direction in two stages, from the sender to the centre at loomq2v[0] and from there,
// at tt + 300, to the receiver. b is 0 for the way out and 1 for the answer.
void tangible::Warehouse2(int tt, uint8_t b) {
    auto launch = [this](Vec3 from, Vec3 to) {
        train->Set(kq3, from, to, 50);
        // A two-segment route relaunches each figure once, on its first arrival.
        if (bjq != 0)
            for (int k = 0; k < kq3; ++k) {
                train->figure(k).alive = 2;
                train->figure(k).live = 0;
            }
    };
    if (tq == tt + 1) {
        bool from_outside = b == 1 && mold == 0;
        // bjq has to be set before launch, which reads it to prepare the figures for a second
        // segment. With 6 they come in from loomq2v[9] to loomq2v[1], and Make_ones_way sends them
        // on to the centre.
        bjq = from_outside ? 6 : 0;
        if (from_outside) launch(loomq2v[9], loomq2v[kq1]);
        else launch(loomq2v[kq1], loomq2v[0]);
    }
    if (tt + 100 < tq && tq < tt + 300) Make_ones_way(static_cast<float>(tt + 100), kq3, bjq, 0);
    if (tq == tt + 300) {
        // Kinds 0 and 1 both head for loomq2v[1] and go on to the exit at loomq2v[9]. Kind 1 has
        // no answer, so only kind 0 needs the way in from outside.
        bjq = b == 0 && mold <= 1 ? 4 : 0;
        launch(loomq2v[0], loomq2v[kq2]);
    }
    if (tt + 300 < tq && tq < tt + 499) Make_ones_way(static_cast<float>(tt + 300), kq3, bjq, 0);
}

void tangible::Dns() {
    const int K = kq4;
    if (tq == K) {
        int r = prior::Ran(3);
        int s = prior::Ran(4);
        ur = dns_names.at(r) + kSuffix[s];
        urIP = kAddress[r][s];
        nap->set_text(ur);
        // Conviction copies ur and urIP into the label texts, so both must be set before this
        // call.
        Conviction(s);
        // One leg fewer than there are stops, at 200 ticks each: seven stops make six legs and
        // 1200 ticks.
        kq5 = 200 * (static_cast<int>(gluev.size()) - 1);
        return;
    }
    if (K < tq && tq < K + kq5) {
        int f = tq - K - 1;
        int l = f / 200;
        // The first leg shows the name set at the draw, so yawn begins with the second: at f =
        // 200, l is 1 and yawn[0] is shown. yawn must hold two entries fewer than gluev, or at()
        // throws.
        if (f >= 200 && f % 200 == 0) nap->set_text(yawn.at(l - 1));
        Solemn(K + 200 * l, gluev.at(l), gluev.at(l + 1), 70, 4, 1);
    }
    if (tq == K + kq5) kq4 = tq + 1;
}

// The route returns to d[0] after each server, so questions and answers alternate and the last
// text is the address. The two-part suffixes ask three servers, the others two.
void tangible::Conviction(int a) {
    const Vec3* d = detourv.data();
    const std::string ip = prior::uc29;
    switch (a) {
        case 0:
            gluev = {d[0], d[1], d[0], d[3], d[0], d[7], d[0]};
            yawn = {"'.jp' " + ip, ur, "'.co.jp' " + ip, ur, urIP};
            break;
        case 1:
            gluev = {d[0], d[1], d[0], d[5], d[0]};
            yawn = {"'.net' " + ip, ur, urIP};
            break;
        case 2:
            gluev = {d[0], d[1], d[0], d[4], d[0]};
            yawn = {"'.com' " + ip, ur, urIP};
            break;
        default:
            gluev = {d[0], d[1], d[0], d[2], d[0], d[6], d[0]};
            yawn = {"'.uk' " + ip, ur, "'.co.uk' " + ip, ur, urIP};
            break;
    }
}

void tangible::Isp() {
    const int K = kq4;
    if (tq == K) {
        int from = prior::Ran(20);
        int to = prior::Ran(6);
        while (excluded(from, to)) to = prior::Ran(6);
        kq1 = prior::Ran(2);
        Conviction(from, to);
        ur = kq1 == 0 ? prior::flu8 : flu9;
        urIP = kq1 == 0 ? "" : flu10;
        nap->set_text(ur);
        // A kq2 of 0 means that the source has no picture to tint.
        if (kq2 != 0) curb[kq2]->set_color(prior::effective);
        kq3 = kq1 == 0 ? 10 : 4;
        // From 7 to 1 the stops are c[13], c[11], c[10], c[0] and c[16]: four legs, or 1000 ticks
        // each way.
        kq5 = 250 * (static_cast<int>(gluev.size()) - 1);
        return;
    }
    const int n = static_cast<int>(gluev.size());
    if (K < tq && tq < K + kq5) {
        int l = (tq - K - 1) / 250;
        Stiff(K + 250 * l, gluev.at(l), gluev.at(l + 1), 50, kq3, 3);
    }
    if (tq == K + kq5) {
        if (kq1 == 0) {
            kq4 = tq + 1;
            curb[kq2]->set_color(cco[kq2]);
            return;
        }
        nap->set_text(urIP);
    }
    if (kq1 != 1) return;
    if (K + kq5 < tq && tq < K + 2 * kq5) {
        // The answer walks the same stops backwards: with n = 5, leg 0 runs from stop 4 to stop 3
        // and leg 3 from stop 1 to stop 0.
        int l = (tq - K - kq5 - 1) / 250;
        Stiff(K + kq5 + 250 * l, gluev.at(n - 1 - l), gluev.at(n - 2 - l), 50, 10, 3);
    }
    if (tq == K + 2 * kq5) {
        curb[kq2]->set_color(cco[kq2]);
        kq4 = K + 2 * kq5 + 1;
    }
}

// Builds the route as source, c[0], destination, and leaves the index of the source's picture in
// kq2. The twenty source numbers are shared out unevenly, so some sources come up more often:
// manifestjv has six of them.
void tangible::Conviction(int from, int to) {
    const Vec3* c = curbv.data();
    gluev.clear();
    if (from <= 2) {
        gluev = {c[from + 2], c[1]};
        kq2 = from + 2;
    } else if (from <= 6) {
        gluev = {c[from + 3], c[5]};
        kq2 = from + 3;
    } else if (from <= 9) {
        gluev = {c[from + 6], c[11], c[10]};
        kq2 = from + 6;
    } else if (from <= 11) {
        gluev = {c[16]};
        kq2 = 16;
    } else if (from <= 13) {
        gluev = {c[17]};
        kq2 = 17;
    } else {
        gluev = {manifestjv};
        kq2 = 0;
    }
    gluev.push_back(c[0]);
    switch (to) {
        // This way ends at c[12], which is not among the sources, while c[11] and c[10] are passed
        // in the opposite order by sources 7 to 9.
        case 0: gluev.insert(gluev.end(), {c[10], c[11], c[12]}); break;
        case 1: gluev.push_back(c[16]); break;
        case 2: gluev.push_back(c[17]); break;
        default: gluev.push_back(manifestjv); break;
    }
}

}  // namespace legend
