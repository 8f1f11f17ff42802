// The mask arithmetic and what it shows: the bit count, the bars, the bit view, the global list, the
// private groups, and the switch between a setting panel and the result view.
#include "core/prior.h"
#include "platform/runtime.h"
#include "scenes/subnet/ip.h"

namespace subnet {

using core::prior;

// Subtracts weights from 128 down to 1 and counts those that fit: 192 takes 128 and 64, so the
// result is 2. The argument must stay within 0 to 255, because 256 would give a first digit of 2,
// which is not counted. With `b` set the bit pictures are repainted too; `Prefix` passes false, so
// working out a prefix leaves them alone.
int Ip::Suffix(int a, bool b) {
    int ones = 0;
    for (int k = 0; k < 8; ++k) {
        int w = 128 >> k;
        int bit = a / w;
        a -= w * bit;
        if (b) soil[k]->set_sprite(bit == 1 ? d1 : d0);
        if (bit == 1) ++ones;
    }
    return ones;
}

void Ip::Stretch(plat::Image& bar, float design_w, float height_px) {
    float scale = runtime().layout() ? runtime().layout()->scale : 1.f;
    float left = &bar == net1 ? net1_edge : net2_edge;
    // Position is the bar's centre, so the new centre is the fixed left edge plus half the new
    // width: an edge at 100 and a width of 60 put it at 130. Without this the bar would grow to
    // both sides.
    bar.w = design_w * scale;
    bar.h = height_px;
    bar.set_position({left + bar.w / 2, bar.pos.y, bar.pos.z});
    // A picture without width would be drawn at its own size: an empty bar shows nothing instead.
    bar.set_active(bar.w > 0);
}

// True stretches the first bar, from 300 units at mask 0 to 400 at 255. False refreshes the bit
// view and reads the text of `tt3`, so the address count must be written before this is called, as
// `Specify` does.
void Ip::Ratio(int a, bool b) {
    if (b) {
        Stretch(*net1, static_cast<float>(a) / 255.f * 100.f + 300.f, net1->h);
        return;
    }
    int d = Suffix(a, true);
    // The zeros left in the byte are the host bits: mask 192 has two ones and gives "64 (6bits)",
    // while 254 has seven and gives "2 (1bit)".
    ttt3->set_text(tt3->text() + " (" + std::to_string(8 - d) + (d == 7 ? "bit" : "bits") + ")");
    Stretch(*net2, 50.f * static_cast<float>(d), net1->h);
}

void Ip::Specify() {
    // `Happen_to` clears this flag while it fills the panel, so moving the drop-down from code
    // does not recompute half-written settings.
    if (!sanction) return;
    int m = Integer(sub->caption());
    // The mask's last byte fixes the block size: 192 leaves 64 addresses, and 0 leaves 256.
    // `Acknowledge` later reads this text back as the accepted count.
    tt3->set_text(std::to_string(256 - m));
    Ratio(m, true);
    if (pasture->active) {
        weed->set_text(sub->caption());
        Ratio(m, false);
    }
    bool global = mold < 2;
    affirm[1]->set_text(global ? ui13 : ui14);
    tt2->set_text((global ? ui3 : ui4) + " / " + std::to_string(Prefix(m)));
}

void Ip::At_length() {
    if (pasture->active) {
        pasture->set_active(false);
        return;
    }
    // `Specify` skips the bit view while it is hidden, so opening it has to recompute from the
    // current caption.
    pasture->set_active(true);
    weed->set_text(sub->caption());
    Ratio(Integer(sub->caption()), false);
}

void Ip::Reckon(int num) {
    hosts.clear();
    // The first and last addresses are not hosts, so a block of 2 leaves the list empty.
    for (int i = 1; i <= num - 2; ++i) hosts.push_back(std::to_string(i));
    if (!cu46) return;
    const std::string block = "198.51.100.";
    if (mold < 2) {
        herd[0]->set_text(ui8 + " (" + std::to_string(num) + ")");
        herd[1]->set_text(ui9 + ":" + block + "0");
        herd[2]->set_text(ui10 + ":" + block + std::to_string(num - 1));
        herd[3]->set_text(ui7 + " (" + std::to_string(num - 2) + ")");
        for (int i = 0; i < 8; ++i) {
            std::string row;
            // Up to 8 addresses, each host has its own row and the rest are blank. A larger block
            // shows the first four hosts, two dotted rows and the last two: 64 gives .1 to .4,
            // then .61 and .62, below the broadcast address .63.
            if (num < 9) {
                if (i < num - 2) row = block + std::to_string(i + 1);
            } else if (i < 4) {
                row = block + std::to_string(i + 1);
            } else if (i < 6) {
                row = ".....";
            } else {
                row = block + std::to_string(num - (i == 6 ? 3 : 2));
            }
            herd[4 + i]->set_text(row);
        }
    } else if (mold == 2) {
        // The masks offered leave between 2 and 256 addresses, so this never divides by zero.
        // Three groups have full panels and `gulf[3]` stands for the rest: 64 addresses give
        // exactly "4", 32 give "..." and 8.
        int g = 256 / num;
        throng->set_text(ui5 + std::to_string(g) + "\n" + ui6 + std::to_string(num));
        for (int k = 0; k < 3; ++k) {
            if (k < g) gu.at(k).Disclose(num, group_count);
            else gu.at(k).Closure();
        }
        if (g < 4) {
            gulf[3]->set_active(false);
        } else {
            gulf[3]->set_active(true);
            dew40->set_text(g == 4 ? " " + ui12 + " 4" : "... " + ui12 + " " + std::to_string(g));
        }
    }
}

void Ip::Evoke(bool b) {
    if (b) {
        // Both masks come from the stored indexes, not from the drop-down, so cancelling a setting
        // shows the values accepted earlier.
        subject->set_text(curb1 + std::to_string(fringe.at(ga4)) + "\n" + curb2 + std::to_string(fringe.at(pa4)));
        Banner(false);
    }
    obj("demonstrate").set_active(!b);
    pasture->set_active(false);
    enabled = b;
    for (const char* n : {"other", "drop_in", "encounter", "ip46"}) get<plat::Control>(n).interactable = b;
}

// Group panels

Ip::Strait::Strait(plat::Node& gu, int n, const std::array<plat::Image*, 3>& pp, const std::array<plat::Label*, 9>& tt,
                   const std::array<plat::Image*, 4>& ar, const std::array<plat::Image*, 4>& de)
    : gul(&gu), pc1(pp[0]), pc2(pp[1]), pc3(pp[2]), pc4(tt[2]), t1(tt[3]), t2(tt[4]), t3(tt[5]), t4(tt[6]),
      dew2(tt[1]), reserve(tt[8]), bro(tt[7]), anarctic(ar), deficit(de), No(n) {
    for (auto* t : {bro, t1, t2, t3, t4, reserve}) t->set_text("");
}

void Ip::Strait::Closure() { gul->set_active(false); }

// Carries an offset past 255 into the third byte: 300 becomes 1 and 44.
std::pair<int, int> Ip::Strait::Move_up(int a) { return {a / 256, a % 256}; }

std::string Ip::Strait::Address(int offset) {
    auto [third, fourth] = Move_up(offset);
    return "192.168." + std::to_string(third) + "." + std::to_string(fourth);
}

void Ip::Strait::Emerge(bool b, plat::Node& im, plat::Label& t, int a) {
    im.set_active(b);
    t.set_active(b);
    // The first row's line stays: it joins the network address even when the group has no host.
    if (!(a == 0 && !b)) anarctic.at(a)->set_active(b);
    deficit.at(a)->set_active(b);
}

void Ip::Strait::VanishAll() {
    Emerge(false, *pc1, *t1, 0);
    Emerge(false, *pc2, *t2, 1);
    Emerge(false, *pc3, *t3, 2);
    Emerge(false, *pc4, *t4, 3);
}

void Ip::Strait::Disclose(int a, const std::string& count_text) {
    gul->set_active(true);
    nums = a;
    dew2->set_text(plat::fill(count_text, {{"count", std::to_string(a)}}));
    // Rows are cleared first, since the code below only switches rows on: a panel going from 8
    // addresses to 4 would otherwise keep its old third and fourth rows.
    VanishAll();
    int base = a * No;
    reserve->set_text(Address(base));
    bro->set_text(Address(base + a - 1));
    int rows = 0;
    if (nums >= 8) {
        t4->set_text("..." + std::to_string((base + a - 2) % 256));
        Emerge(true, *pc4, *t4, 3);
        rows = 3;
    } else if (nums == 5) {
        rows = 3;
    } else if (nums == 4) {
        rows = 2;
    } else if (nums == 3) {
        rows = 1;
    }
    plat::Image* pics[] = {pc1, pc2, pc3};
    plat::Label* texts[] = {t1, t2, t3};
    // Row r shows offset r, because offset 0 is the network address: a group of 4 starting at 64
    // lists .65 and .66.
    for (int r = rows; r >= 1; --r) {
        texts[r - 1]->set_text(Address(base + r));
        Emerge(true, *pics[r - 1], *texts[r - 1], r - 1);
    }
}

}  // namespace subnet
