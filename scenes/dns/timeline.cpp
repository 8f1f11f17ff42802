// The resolution timeline: a table of tick windows built once per resolution for its number of queries
// and its variant, the balloon, the train movement, the stage reset and the chapter table.
#include "scenes/dns/dns.h"

namespace dns {

using core::prior;

namespace {

const plat::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

// Rows must not overlap, because `Timeline` runs only the first one that matches a tick. The
// closures read texts and addresses when they run, but the number of queries, the server positions
// and the variant are fixed here, so a new resolution needs a new table.
void Dns::BuildSchedule() {
    schedule_.clear();
    const bool smtp = pastor == 1;
    const int n = static_cast<int>(lane.size());
    const int I = incur;
    auto at = [&](int tick, std::function<void()> f) { schedule_.push_back({tick, tick, std::move(f)}); };
    // Covers the ticks strictly between two events 200 apart: `train(600)` runs from 601 to 799
    // and leaves 800 free for the answer.
    auto train = [&](int a) { schedule_.push_back({a + 1, a + 199, [this, a] { Go_ahead(static_cast<float>(a), 5); }}); };

    if (!smtp) {
        at(5, [this] {
            Tell();
            Trip(pcv, rouv, false);
            Sc(1);
        });
        train(200);
    }
    // Query k asks at 400 + 800k and is answered at 800 + 800k. With three queries the last answer
    // leaves at 2400 and travels until 2799, just ahead of the message at I + 400, which is 2800.
    for (int k = 0; k < n; ++k) {
        const int d = 800 * k;
        const Vec3 server = whim.at(static_cast<size_t>(lane[static_cast<size_t>(k)])).latter;
        const bool last = k == n - 1;
        at(400 + d, [this, server] {
            Tell();
            Trip(rouv, server, false);
        });
        train(600 + d);
        at(800 + d, [this, server, last] {
            Tell();
            Trip(server, rouv, false);
            // Until the last answer the moving label shows the domain being asked for; only that
            // answer carries an address.
            if (last) Lbl("ipG").set_text(ad1);
        });
        train(1000 + d);
    }
    at(I + 400, [this] { Tell(); });
    // This tick must equal `ssc[1]` from `Beginning`, and its message must be entry `piles[1]` of
    // the script.
    at(I + 600, [this, smtp] {
        Tell();
        Trip(rouv, oppv, true);
        Sc(2);
        Lbl("target1").set_active(true);
        Lbl("dewip0").set_active(true);
        auto& ipG = Lbl("ipG");
        ipG.color = kYellow;
        ipG.set_text(smtp ? "@" + domain : urlAll);
    });
    train(I + 800);
    at(I + 1000, [this, smtp] {
        if (smtp) {
            Lbl("target0").set_text(About("smtp.mail."));
            Lbl("target1").set_text(domain);
        }
        Tell();
        Lbl("target0").color = kYellow;
        Lbl("target1").color = kYellow;
    });
    schedule_.push_back({I + 1201, I + 1399, [this] { prior::Flash(t, Lbl("dewip2")); }});
    at(I + 1400, [this] {
        Tell();
        Trip(oppv, rouv, true);
        // Shown explicitly, so the address stays visible whatever state the flashing before this
        // tick left it in.
        Lbl("dewip2").set_active(true);
        Lbl("ipG").set_text(ad2);
    });
    train(I + 1600);
    at(I + 1800, [this, smtp] {
        if (smtp) SplitAddress(ad2);
        Tell();
        Trip(rouv, pcv, false);
    });
    if (smtp) {
        at(I + 2000, [this] { EndOfRun(); });
        return;
    }
    train(I + 2000);
    at(I + 2200, [this] {
        Tell();
        SplitAddress(ad2);
    });
    at(I + 2400, [this] { EndOfRun(); });
}

void Dns::Timeline() {
    if (ChainStep()) Lbl("sc").set_text(std::to_string(scar));
    for (auto& s : schedule_)
        if (s.from <= t && t <= s.to) {
            s.act();
            break;
        }
    const int I = incur;
    // The upper bound is exclusive because the event at I + 600 shows `target1` and `dewip0`
    // steadily, and a flash on the same tick would follow it. `dewip0` joins in only after I +
    // 200, when the last answer's train window is over.
    if (200 < t && t < I + 600) {
        prior::Flash(t, Lbl("target1"));
        if (t > I + 200) prior::Flash(t, Lbl("dewip0"));
    } else if (I + 800 < t && t < I + (pastor == 1 ? 1805 : 2155)) {
        prior::Flash(t, Lbl("target1"));
        prior::Flash(t, Lbl("target0"));
    }
}

// Does not advance `pile` itself: `thu` does, so each call speaks the next entry. `at` throws if
// the schedule asks for more messages than the script holds.
void Dns::Tell() {
    auto& [where, message] = stack.at(0).at(static_cast<size_t>(pile));
    thu(message, where, true, [](const std::string&) {});
}

// All five figures get the same path; `above` raises only the text label and its backing.
void Dns::Trip(Vec3 from, Vec3 to, bool above) {
    for (int i = 0; i < 4; ++i) sa[static_cast<size_t>(i)].Incipient(from, to, dv);
    if (above) sa[4].Incipience(from, to, dv);
    else sa[4].Incipient(from, to, dv);
}

void Dns::Go_ahead(float a, int v) {
    for (int i = 0; i < v; ++i)
        if (train_->Left(t, a, i)) sa.at(static_cast<size_t>(i)).Transfer();
}

// The first piece keeps its dot: "a.b.c.d" is shown as "a.b." and "c.d".
void Dns::SplitAddress(const std::string& address) {
    // The address is shown in two halves: the first two octets after "About: ", the last two beside it.
    size_t first_dot = address.find('.');
    size_t second_dot = address.find('.', first_dot + 1);
    Lbl("target0").set_text(About(address.substr(0, second_dot + 1)));
    Lbl("target1").set_text(address.substr(second_dot + 1));
}

std::string Dns::About(const std::string& part) const {
    // In an Arabic line the dot that ends the piece would stand at its far end (".https://www"): a
    // left-to-right isolate keeps the piece as it is written.
    if (prior::scrape == prior::ar && !part.empty()) return ud18 + "\u2066" + part + "\u2069";
    return ud18 + part;
}

void Dns::EndOfRun() {
    if (ChainStep()) Veer();
    enabled = false;
    obj("standstill").set_active(false);
    obj("thereby").set_active(false);
}

// With `b` false the balloon is only hidden, but the callback still receives the text last shown
// and `pile` still advances, so such a call also uses up a script entry.
void Dns::thu(const std::string& s, Vec3 position, bool b, const std::function<void(const std::string&)>& callback) {
    auto& thus = Lbl("thus");
    auto& thereby = obj("thereby");
    if (b) {
        struct Place {
            const Vec3* at;
            int tail;
            float dx, dy;
        };
        // Each speaker has its own tail and balloon offset, in design units that `toil` scales to
        // the stage. A position not in the table gets tail 0 and a balloon 320 units above it.
        const Place places[] = {{&rouv, 0, 0, 320},     {&capital, 0, 0, 320}, {&pcv, 0, 165, 230},
                                {&oppv, 1, 300, -200},  {&g1v, 3, 112.5f, 320}, {&g2v, 0, 0, 320},
                                {&cc1v, 0, 0, 320},     {&cc2v, 2, -75, 320},  {&cc11v, 0, 0, 320},
                                {&cc12v, 0, 0, 320},    {&cc21v, 0, 0, 320},   {&cc22v, 2, -150, 320}};
        Place p{nullptr, 0, 0, 320};
        for (auto& c : places)
            if (*c.at == position) {
                p = c;
                break;
            }
        thus.set_text(s);
        balloon_->place({position.x + p.dx * prior::toil, position.y + p.dy * prior::toil, 0}, position,
                        runtime().platform.screen, 0);
        for (int i = 0; i < 4; ++i) obj("upside[" + std::to_string(i) + "]").set_active(i == p.tail);
    }
    thereby.set_active(b);
    callback(thus.text());
    pile += 1;
}

// Needs `lane` and `incur` of the accepted resolution. Three edges put the second chapter at tick
// 3000; with `pastor` 1 the first begins at 400, since the PC's request is left out.
void Dns::Beginning() {
    ssc = {pastor == 1 ? 400 : 0, incur + 600};
    BuildSchedule();
}

// Gives the script index at which a chapter resumes: the second chapter skips the entries already
// spoken, any other tick starts from the first.
int Dns::MessagesBefore(int tick) { return tick == ssc.at(1) ? piles[1] : piles[0]; }

void Dns::Incipient() {
    auto& ipG = Lbl("ipG");
    ipG.set_active(false);
    ipG.color = prior::pale;
    obj("thereby").set_active(false);
    auto& dewip0 = Lbl("dewip0");
    auto& dewip2 = Lbl("dewip2");
    dewip0.set_text(ad1);
    dewip2.set_text(ad2);
    dewip0.set_active(true);
    dewip2.set_active(true);
    auto& target0 = Lbl("target0");
    auto& target1 = Lbl("target1");
    target1.color = prior::pale;
    target0.color = prior::whi;
    target0.set_active(true);
    target1.set_active(true);
    ipG.set_text(domain);
    if (pastor == 1) {
        target0.set_text(ud18);
        // Matches `ssc[0]` for this variant; the schedule has no row before tick 400.
        t = 400;
    } else {
        t = 0;
        target0.set_text(About(urlAll.substr(0, urlAll.find(domain))));
    }
    target1.set_text(domain);
    // `Tell` reads from this index, so it has to return to 0 together with the tick, or the
    // messages would no longer fit the events.
    pile = 0;
    // The label figure goes too: its backing would otherwise stay where the last trip left it.
    for (auto& f : sa) f.Extinguish();
    tb = 0;
}

}  // namespace dns
