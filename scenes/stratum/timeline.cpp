// The layer lesson's timeline: one table of ticks per chapter, relative to the chapter's start, of which
// the first row naming the tick runs; chapters 3 to 12 are the same journey in both modes.
#include "core/rows.h"
#include "scenes/stratum/stratum.h"

namespace layer {

using core::At;
using core::Span;

namespace {
// At most one row of a table runs on a tick, so two effects that fall on the same tick have to
// share one row. The flash and Hurl in the later Ethernet chapter do so.
constexpr auto kFirst = core::Rows::Match::First;
}  // namespace

// Moves the shared colour pco one step within a pulse of 100 ticks starting at tt: down for the
// first 50 ticks, up again for the other 50. With b set, green falls by 50 x 0.02 = 1.0 and blue
// by 0.2; otherwise red and blue fall by 1.0. The steps accumulate, so this must run once per
// tick; a skipped or repeated tick leaves pco off its starting colour.
void stratum::Probe(int tt, bool b) {
    const float d = t < tt + 50 ? -0.02f : 0.02f;
    if (b) {
        pco.g += d;
        pco.b += d / 5;
    } else {
        pco.r += d;
        pco.b += d;
    }
}

// Probe has to step pco before it is handed out, so that the pictures and the packets show the
// same shade on the same tick. Call it once per tick, however many pictures take part, since a
// second call would advance the pulse twice.
void stratum::PulseOver(int tt, bool b, std::initializer_list<plat::Node*> pictures, bool packets) {
    Probe(tt, b);
    for (auto* p : pictures) p->color = pco;
    if (packets)
        for (auto& f : si) f.Throw_light(pco);
}

// Draws a random order of the nine figures without repeats: a position k in the shrinking list is
// drawn, its number is taken and then erased. If k is 4 on the first two draws, the first gives
// figure 4 and the second gives figure 5, which has moved up into that place. Ran must return a
// value from 0 to one less than its argument, or the lookup with at throws.
void stratum::Ranbox() {
    std::vector<int> left{0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (size_t i = 0; i < 9; ++i) {
        const int k = G::Ran(static_cast<int>(left.size()));
        ran[i] = left.at(static_cast<size_t>(k));
        left.erase(left.begin() + k);
    }
}

// Tabs leave the parking spot after their start tick, 20 ticks apart in the drawn order.
void stratum::Hurl(int tt) {
    // The figure in place i gets its first Cast at tt + 20 * i + 1 and another on each later tick
    // of the caller's span. The first therefore starts at tt + 1 and the ninth at tt + 161. The
    // order in ran must not be redrawn while this is running, or the delays would pass to other
    // figures halfway.
    for (int i = 0; i < 9; ++i)
        if (t > tt + 20 * i) si.at(static_cast<size_t>(ran[static_cast<size_t>(i)])).Cast();
}

// Closes up the figures after Hurl by unequal numbers of steps. Called from tick tt on, figures 1,
// 4 and 7 get 7 steps and figures 2, 5 and 8 get 14, while 0, 3 and 6 stay where they are. There
// is no lower limit on t here, so the caller's span must begin at tt.
void stratum::Subtle(int tt) {
    if (t < tt + 7)
        for (int k : {1, 4, 7}) si[static_cast<size_t>(k)].Transfer(false);
    if (t < tt + 14)
        for (int k : {2, 5, 8}) si[static_cast<size_t>(k)].Transfer(false);
}

// Bit trips leave on their start tick, c ticks apart figure after figure.
void stratum::Go_forward(int a, int tj, int c) {
    // Figure i starts at a + c * i, while tj is one run tick handed to all nine. A short span may
    // end before the later figures are due: with a at chapter tick 300 and c = 90, figure 1 would
    // start at 390, so a span ending at 339 moves figure 0 alone.
    for (int i = 0; i < 9; ++i) {
        const int ai = a + c * i;
        if (t >= ai) si[static_cast<size_t>(i)].TransferD(ai, t, tj);
    }
}

// The arrival moves start on their tick, 60 ticks apart.
void stratum::Right_angle(int a) {
    // The ninth figure starts 480 ticks after the first. Called with a at chapter tick 600, it
    // starts at 1080 and still has the ticks up to 1499 to finish its move.
    for (int i = 0; i < 9; ++i)
        if (t >= a + 60 * i) si[static_cast<size_t>(i)].Right_angle();
}

// Blinks tab c on all figures with a period of 50 ticks: hidden at remainder 25, shown again at 0.
// It tests the run's tick and not the chapter's, so the first change after a chapter's blink
// begins depends on where that chapter starts. Between the two remainders nothing is touched.
void stratum::On_and_off(int c) {
    if (t % 50 == 25)
        for (auto& f : si) f.Display(c, false);
    else if (t % 50 == 0)
        for (auto& f : si) f.Display(c, true);
}

// The detour's counterpart of Go_forward: one figure, si[0], makes the whole trip, with a fixed
// 10000 as the last argument in place of a tick chosen by the caller.
void stratum::Go_ahead(int a) {
    if (t >= a) si[0].TransferD(a, t, 10000);
}

// Reached from the last row of each mode's final chapter: tick 1702 of web chapter 21 and tick
// 1502 of e-mail chapter 13.
void stratum::EndRun() {
    enabled = false;
    obj("standstill").set_active(false);
}

void stratum::Timeline() {
    if (model != 0 && model != 1) return;
    // Built on the first tick and not in advance, because some rows copy texts and positions while
    // they are being made; those must be filled in by then. An empty tables_ stands for all the
    // tables being unbuilt. BuildTables appends, so a rebuild needs web_, mail_ and tables_
    // emptied together.
    if (tables_.empty()) BuildTables();
    const auto& tables = model == 0 ? web_ : mail_;
    const int n = static_cast<int>(ssc.size());
    // Searches from the last chapter down for the one that has started; ssc must be ascending and
    // not empty. With starts 0, 500 and 1200, tick 700 is before 1200 but not before 500, so k =
    // 2. A tick before the first start still gives chapter 1. Chapter numbers count from 1, hence
    // the k - 1 in the lookups.
    int k = n;
    while (k > 1 && t < S(k)) --k;
    // The per-mode lists hold just empty placeholders for these ten chapters, so they must be sent
    // to the shared tables before the lookup below.
    if (k >= 3 && k <= 12) {
        Common();
        return;
    }
    tables.at(static_cast<size_t>(k - 1)).Play(t, S(k));
}

// Finds the chapter again, limited to 3 to 12, and plays it from tables_, where chapter 3 has
// index 0 and chapter 10 index 7. The search begins by reading S(12), so ssc must hold at least
// twelve starts, or at throws, even when the tick lies in chapter 3.
void stratum::Common() {
    int k = 12;
    while (k > 3 && t < S(k)) --k;
    tables_.at(static_cast<size_t>(k - 3)).Play(t, S(k));
}

// Plays the detour with tt as its tick 0. The optional is filled by BuildTables, which must have
// run first; dereferencing it empty is undefined behaviour.
void stratum::Connection(int tt) { detour_->Play(t, tt); }

// Fills the tables with closures that outlive this function. Helpers and local values are
// therefore captured by copy, while members are reached through this and read when a row runs.
// Texts and positions passed as arguments to the chapter makers below are the exception: they are
// frozen as they stand at this call, so a later change to them shows up after a rebuild and not
// before.
void stratum::BuildTables() {
    auto L = [this](const char* n) -> plat::Label& { return Lbl(n); };
    auto set = [this](const char* n, const std::string& s) { Lbl(n).set_text(s); };
    auto show = [this](const char* n, bool b) { obj(n).set_active(b); };
    auto all = [this](auto f) {
        for (auto& s : si) f(s);
    };
    auto data = [this]() -> plat::Node& { return obj("pac[0]"); };
    auto caption2 = [this](const std::string& s, plat::Color c) { ShowAt("eq2", s, c); };
    auto tab_and_white = [this](int tab) {
        for (auto& s : si) {
            s.Display(tab, true);
            s.Throw_light(G::whi);
        }
    };
    // Hiding alone would leave the picture with its last pulse colour, which would show the next
    // time it is made active.
    auto glow_off = [this](const char* n) {
        obj(n).set_active(false);
        obj(n).color = G::whi;
    };
    auto grid = [this] {
        for (auto& s : si) {
            s.Turn_out();
            s.Draw_up(4, false);
            s.Desset(Sidewalk::ArrivalGrid());
        }
    };
    // The packets leave the memory area one by one along the baseline, in the drawn order.
    auto file_out = [this] {
        // Runs on every tick of the departure. Each result is written back to pj at once, so a
        // figure later in the order is moved against the places the earlier ones have just taken.
        // Going through ran makes the drawn order the order of leaving; pj must have been filled
        // by stand beforehand.
        for (int i = 0; i < 9; ++i) {
            const int k = ran[static_cast<size_t>(i)];
            pj[static_cast<size_t>(k)] = si[static_cast<size_t>(k)].Emigrate(k, pj);
        }
    };
    // Lines the figures up and records their coordinates in pj, the starting state that file_out
    // then updates tick by tick. Draw_up comes first so that the recorded places are those after
    // it.
    auto stand = [this] {
        for (int i = 0; i < 9; ++i) {
            si[static_cast<size_t>(i)].Draw_up(4, true);
            pj[static_cast<size_t>(i)] = si[static_cast<size_t>(i)].Coordinates();
        }
    };
    // The group's arrival in a memory area: bits come in from its left and turn into packets.
    auto arrive = [this](Vec3 centre) {
        GroupAt(centre);
        Eq(1).set_active(true);
        // The path handed to each figure is 300 scaled units long, from 400 to 100 units before
        // rxX, at the height cY.
        for (auto& s : si) {
            s.Incipient({rxX - U(400), cY, 0}, {rxX - U(100), cY, 0}, 50, true);
            s.Extinct();
        }
    };
    // Asks for the mode when a row runs, not when it is built: the shared tables are built once
    // and serve both modes.
    auto web = [this] { return model == 0; };

    // Web chapters 1 and 2.
    web_.emplace_back(std::vector<core::Row>{
        At(400, [=, this](int) {
            set("pr", uw60);
            Rally(uw102);
            show("le3", false);
            set("pa00", "GET /index.html HTTP/1.1");
            Eq(0).set_active(false);
            Eq(1).set_active(true);
            set("eq", uw104);
        }),
        At(200, [this](int) { Rally(uw101); }),
        At(0, [=, this](int) {
            // Rows for single, distinct ticks may stand in any order; this chapter lists its
            // latest first. The start row also puts back what the end of a run changed, such as
            // le3 and le4.
            Sc(1);
            Eq(0).set_active(true);
            set("co", uw300);
            Straset(0);
            set("pr", "HTTP");
            Rally(uw100);
            show("le3", true);
            for (const char* n : {"le4", "le2", "le1", "ma1", "le200", "lethal"}) show(n, false);
        })}, kFirst);
    web_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(2);
            set("pr", uw60);
            Rally(uw107);
            Straset(0);
            data().set_position(pacv);
            all([](Sidewalk& s) { s.Extinct(); });
            // Probe adds to whatever colour it finds, so the pulse needs a known start. Without
            // this, a pulse cut short earlier would tint the later ones too.
            pco = G::whi;
            show("investigate", true);
            caption2(uw8, c_smt);
            set("co", uw800);
        }),
        Span(200, 299, [this](int s) { PulseOver(s + 200, true, {&obj("pac[0]"), &obj("investigate")}); }),
        At(300, [=, this](int) {
            show("investigate", false);
            data().set_active(false);
            set("eq2", uw9);
            show("eq2", true);
            all([](Sidewalk& s) {
                s.Display(0, true);
                s.Incipiency(0);
            });
            set("eq", uw5);
        })}, kFirst);

    // E-mail chapters 1 and 2.
    mail_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(1);
            set("co", uw307);
            Straset(0);
            set("pa00", MailSample());
            set("pr", "");
            Rally(uw0);
            Eq(0).set_active(true);
            show("le1", true);
            show("le2", true);
            show("le3", false);
            show("le4", false);
            show("ma1", true);
            // The last e-mail chapter moves ma1 to the data's place and then to the server, so a
            // new run must put it back.
            obj("ma1").set_position(mav);
            show("le200", false);
            show("lethal", false);
        }),
        At(200, [this](int) { Rally(uw00); }),
        At(400, [=, this](int) {
            set("pr", uw61);
            Rally(uw1);
            for (const char* n : {"le1", "le2", "ma1"}) show(n, false);
            Eq(0).set_active(false);
            Eq(1).set_active(true);
            set("eq", uw4);
        }),
        At(600, [this](int) { Rally(uw2); })}, kFirst);
    mail_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(2);
            set("pr", uw62);
            data().set_position(pacv);
            all([](Sidewalk& s) { s.Extinct(); });
            set("eq", uw4);
            set("co", uw800);
            // As in the web chapter, the pulse at ticks 200 to 299 has to start from the plain
            // colour.
            pco = G::whi;
            Rally(uw7 + uw10);
        }),
        At(100, [=, this](int) {
            show("investigate", true);
            caption2(uw8, c_smt);
        }),
        Span(200, 299, [this](int s) { PulseOver(s + 200, true, {&obj("pac[0]"), &obj("investigate")}); }),
        At(400, [=, this](int) {
            show("investigate", false);
            data().set_active(false);
            set("eq2", uw9);
            all([](Sidewalk& s) {
                s.Display(0, true);
                s.Incipiency(0);
            });
            set("eq", uw5);
        })}, kFirst);

    // Chapters 3 to 12, both modes.
    tables_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(3);
            Eq(1).set_active(false);
            Eq(0).set_active(true);
            set("co", uw58);
            Straset(0);
            set("pr", "");
            Rally(web() ? uw140 : uw40);
        }),
        At(200, [this](int) { Rally(uw44); }),
        // The PC side's layers are walked down to the network interface.
        Span(401, 436, [this](int s) {
            // Here b runs from 1 to 36, and the multiples 12, 24 and 36 select layers 1, 2 and 3.
            // Layer 0 was already selected by the chapter's first row.
            const int b = t - s - 400;
            if (b % 12 == 0) Straset(b / 12);
        }),
        Span(451, 1499, [this](int s) { Connection(s + 451); })}, kFirst);
    tables_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(4);
            set("pr", web() ? uw60 : uw62);
            data().set_active(false);
            Eq(0).set_active(false);
            Eq(1).set_active(true);
            caption2(uw9, c_smt);
            set("eq", uw5);
            set("co", uw301);
            Straset(0);
            Rally(uw43);
            // Drawn once at the start, well before Hurl first reads the order at tick 401.
            Ranbox();
        }),
        At(200, [=, this](int) {
            Rally(web() ? uw103 : uw3);
            set("eq", web() ? uw106 : uw6);
        }),
        Span(401, 699, [this](int s) { Hurl(s + 400); }),
        Span(700, 799, [this](int s) { Subtle(s + 700); })}, kFirst);
    // Chapters 5 and 6 (and the server's 14 and 15) add the TCP and the IP header at the OS.
    auto os_header = [=, this](int chapter, int layer, int tab, const std::string& pr, const char* pr_label,
                               const std::string& eq, int pulse_at, int done_at, int hurl_at, bool ip_now,
                               bool refund, const std::string& message) {
        // The three time arguments place the same sequence differently. For TCP the pulse takes
        // ticks 100 to 199, the new tab appears at 300, Hurl has 501 to 799 and Subtle 800 to 899.
        // For IP each of these comes 100 ticks later. Hurl gets 299 ticks, enough for its last
        // figure, which starts 161 ticks after hurl_at.
        std::vector<core::Row> rows{
            At(0, [=, this](int) {
                Sc(chapter);
                show("eq2", false);
                show("investigate2", true);
                Straset(layer);
                all([tab](Sidewalk& s) { s.Draw_up(tab, true); });
                set("co", uw301);
                set(pr_label, pr);
                set("eq", eq);
                if (ip_now) {
                    set("eq2", uw9);
                    L("eq2").color = c_ip;
                    Ranbox();
                    Rally(message);
                } else {
                    Rally(message);
                    Ranbox();
                }
            }),
            Span(pulse_at, pulse_at + 99,
                 [this, pulse_at](int s) { PulseOver(s + pulse_at, true, {&obj("investigate2")}, true); }),
            At(done_at, [=, this](int) {
                glow_off("investigate2");
                // True for chapter 6 and false for chapter 15, the two chapters that pass refund;
                // the TCP chapters skip the call.
                if (refund) Refund(model == 0 && chapter > 12 ? false : true);
                tab_and_white(tab);
                caption2(uw9, tab == 1 ? c_tcp : c_ip);
            }),
            Span(hurl_at + 1, hurl_at + 299, [this, hurl_at](int s) { Hurl(s + hurl_at); }),
            Span(hurl_at + 300, hurl_at + 399, [this, hurl_at](int s) { Subtle(s + hurl_at + 300); })};
        return core::Rows(std::move(rows), kFirst);
    };
    // The place in tables_ is the chapter number less 3, so these pushes must stay in chapter
    // order. Inserting or leaving out one would shift the chapters after it.
    tables_.push_back(os_header(5, 1, 1, "TCP", "pr", uw13, 100, 300, 500, false, false, uw11 + uw12));
    tables_.push_back(os_header(6, 2, 2, "IP", "pr", uw14, 200, 400, 600, true, true, uw15));
    // Chapters 7 and 16: the Ethernet header, once the sender has found the next router.
    auto ethernet = [=, this](int chapter, int layer, const char* pr_label, const char* glow, const char* device,
                              const std::string& mac, bool flash_early) {
        // Both variants share these five rows; the branches below add the flash and the packet
        // moves. The rows hold the names of glow and device and look the objects up through obj
        // when they run.
        std::vector<core::Row> rows{
            At(0, [=, this](int) {
                Sc(chapter);
                show("eq2", false);
                all([](Sidewalk& s) { s.Draw_up(3, true); });
                set("co", uw301);
                Straset(layer);
                set(pr_label, curb1);
                set("eq", uw18);
                Rally(chapter == 7 ? uw17 : uw170);
            }),
            At(200, [=](int) { show(glow, true); }),
            Span(301, 399, [=, this](int s) { PulseOver(s + 300, true, {&obj(glow), &obj(device)}); }),
            At(400, [=, this](int) {
                caption2(uw9, c_mac);
                all([](Sidewalk& s) { s.Display(3, true); });
                // Chapter 7 shows the address at tick 400, chapter 16 with the next row at 500;
                // the flash of refund0 is timed to follow in both cases.
                if (flash_early) {
                    set("refund0", mac);
                    show("header0", true);
                }
            }),
            At(500, [=, this](int) {
                show(glow, false);
                if (!flash_early) {
                    set("refund0", mac);
                    show("header0", true);
                }
                // The pulse also tinted the device's own picture, which stays visible and so needs
                // its plain colour back.
                obj(device).color = G::whi;
                Rally(uw19);
                // The new order has to exist before the next tick, 501, when Hurl begins to use
                // it.
                Ranbox();
            })};
        // The early variant flashes during ticks 401 to 489, before any packet moves, and the
        // empty span keeps 490 to 499 still. Index 4 is the row for tick 500, so both spans go in
        // just ahead of it and the list stays in order of time.
        if (flash_early) {
            rows.insert(rows.begin() + 4, Span(401, 489, [this](int) { G::Flash(t - 25, obj("refund0")); }));
            rows.insert(rows.begin() + 5, Span(490, 499, [](int) {}));
            rows.push_back(Span(501, 799, [this](int s) { Hurl(s + 500); }));
        } else {
            rows.push_back(Span(501, 799, [this](int s) {
                // The late variant flashes at ticks 576 to 679, while Hurl is at work. As one row
                // runs per tick, a separate row for the flash would stop the packets for that
                // time.
                if (t > s + 575 && t < s + 680) G::Flash(t - 25, obj("refund0"));
                Hurl(s + 500);
            }));
        }
        rows.push_back(Span(800, 899, [this](int s) { Subtle(s + 800); }));
        return core::Rows(std::move(rows), kFirst);
    };
    tables_.push_back(ethernet(7, 3, "pr", "investigate3", "rou1", uw53, true));
    // Chapters 8 and 17: the packets leave the memory area in single file.
    auto leave = [=, this](int chapter, int layer, const char* pr_label, bool lead) {
        std::vector<core::Row> rows{
            At(0, [=, this](int) {
                Sc(chapter);
                set("eq", "");
                Eq(1).set_active(true);
                show("eq2", false);
                set("co", uw303);
                Straset(layer);
                // Must come before tick 201, when file_out starts reading the places recorded in
                // pj.
                stand();
                set(pr_label, curb1);
                show(chapter == 8 ? "investigate2" : "investigate4", false);
                Rally(uw33);
                Ranbox();
            }),
            Span(201, 999, [=](int) { file_out(); })};
        // For chapter 8 alone: the first packet is taken on for another 29 ticks, since chapter 9
        // goes on with that figure by itself. In chapter 17 this is not needed, because chapter 18
        // starts all nine afresh from the server.
        if (lead) {
            rows.push_back(At(1000, [this](int) { si[0].Draw_up(4, false); }));
            rows.push_back(Span(1001, 1029, [this](int) { si[0].Transfer(true); }));
        }
        return core::Rows(std::move(rows), kFirst);
    };
    tables_.push_back(leave(8, 3, "pr", true));
    tables_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(9);
            set("pr", curb1);
            Rally(uw20);
            set("co", uw303);
            Straset(3);
        }),
        At(100, [this](int) { Rally(uw21); }),
        At(300, [this](int) {
            // Figure 0 is left out because it is still to be seen as a packet; Fade(1, 0) then
            // starts it with the packet at full strength and its bits at none.
            for (int i = 1; i < 9; ++i) si[static_cast<size_t>(i)].Extinct();
            for (auto& s : si) s.Incipient({rxX - U(300), cY, 0}, r1v, 100, true);
            si[0].Fade(1, 0);
        }),
        Span(301, 339, [this](int s) { Go_forward(s + 300, s + 340, 90); }),
        // The packet fades out while its bits fade in, counted in floating point.
        Span(340, 439, [=, this](int s) {
            set("eq", uw34);
            // The cast comes before the division, as whole-number division would give 0
            // throughout. At tick 340 f is 0, at 390 it is 0.5 and at 439 it is 0.99, so the fade
            // stops just short of the end and Turn_up follows at 700.
            const float f = static_cast<float>(t - (s + 340)) / 100.0f;
            si[0].Fade(1 - f, f);
        }),
        At(700, [this](int) {
            Rally(uw22);
            si[0].Turn_up(1);
        }),
        Span(901, 1799, [this](int s) { Go_forward(s + 860, s + 900, 90); })}, kFirst);
    // Chapters 10 and 19: the routers renew the Ethernet header and pass the bits on.
    auto routers = [=, this](int chapter, const char* first_glow, Vec3 a, Vec3 b, Vec3 c,
                             const std::string& mac1, const std::string& mac2, const std::string& m1,
                             const std::string& m2, int first_at) {
        // The web answer's chapter starts with router D; the second router's turn is 900 ticks later.
        const char* second_glow = std::string(first_glow) == "investigate4" ? "investigate6" : "investigate4";
        // With first_at = 300 the first router pulses at ticks 100 to 199 and sends at 300, with
        // its bits moving up to 899. The second glows from 900, pulses at 1000 to 1099 and sends
        // at 1200, with movement up to 1799. In each leg the ninth figure starts 480 ticks after
        // the first, which leaves it 119 ticks.
        std::vector<core::Row> rows;
        rows.push_back(At(0, [=, this](int) {
            Sc(chapter);
            if (chapter == 10) {
                Eq(1).set_active(false);
                Eq(0).set_active(true);
                set("co", uw303);
                set("pr", curb1);
                Straset(3);
                show(first_glow, true);
            } else {
                set("co", uw303);
                set("pr2", curb1);
                Straset(4);
                show(first_glow, true);
            }
            Rally(uw170);
        }));
        rows.push_back(Span(100, 199, [=, this](int s) { PulseOver(s + 100, true, {&obj(first_glow)}); }));
        rows.push_back(At(first_at, [=, this](int) {
            show(first_glow, false);
            if (chapter == 19) set("refund0", mac1);
            Rally(m1);
            for (auto& s : si) s.Incipient(a, b, 50, true);
            if (chapter == 10) set("refund0", mac1);
        }));
        rows.push_back(Span(first_at + 1, first_at + 599, [=, this](int s) {
            // Both limits are exclusive: with first_at = 300 the address flashes from tick 376 to
            // 679, while the bits are moving.
            if (t > s + first_at + 75 && t < s + first_at + 380) G::Flash(t - 25, obj("refund0"));
            Go_forward(s + first_at, s + first_at, 60);
        }));
        rows.push_back(At(first_at + 600, [=, this](int) {
            show(second_glow, true);
            Rally(uw170);
        }));
        rows.push_back(Span(first_at + 700, first_at + 799,
                            [=, this](int s) { PulseOver(s + first_at + 700, true, {&obj(second_glow)}); }));
        rows.push_back(At(first_at + 900, [=, this](int) {
            show(second_glow, false);
            set("refund0", mac2);
            Rally(m2);
            // The second leg starts at b, where the first one ended, so the trip reads as one path
            // through both routers.
            for (auto& s : si) s.Incipient(b, c, 50, true);
        }));
        rows.push_back(Span(first_at + 901, first_at + 1499, [=, this](int s) {
            // In chapter 10 the flash runs from tick 1276 to 1579, the same delay as for the first
            // router. In chapter 19 it starts with the span at 1201 and lasts to 1629.
            if (chapter == 10 ? (t > s + first_at + 975 && t < s + first_at + 1280) : t < s + first_at + 1330)
                G::Flash(t - 25, obj("refund0"));
            Go_forward(s + first_at + 900, s + first_at + 900, 60);
        }));
        return core::Rows(std::move(rows), kFirst);
    };
    // The request goes from C to D to the server; chapter 19 passes the same three kinds of points
    // in reverse, ending at the PC, with its own pair of addresses.
    tables_.push_back(routers(10, "investigate4", r1v, r2v, rserv, uw54, uw52, uw23, uw24, 300));
    // Chapters 11 and 20: arrival, the packets take their places, the Ethernet and IP tabs go.
    auto arrival = [=, this](int chapter, bool server) {
        std::vector<core::Row> rows;
        rows.push_back(At(0, [=, this](int) {
            Sc(chapter);
            if (server) {
                set("pr", "");
                set("pr2", curb1);
                set("co", uw303);
                Straset(4);
                data().set_active(false);
                arrive(eq3v);
                set("ex", uw35);
                Eq(2).set_active(false);
                Rally(uw29);
            } else {
                set("pr2", "");
                set("pr", curb1);
                set("co", uw303);
                Straset(3);
                data().set_active(false);
                arrive(eqv);
                Eq(0).set_active(false);
                set("ex", uw32);
                Rally(uw129);
            }
            set("eq", uw34);
        }));
        // At a spacing of 120, figure 1 would start at tick 320, after this span, so a single
        // figure is seen moving in before the grid is laid out at 400.
        rows.push_back(Span(201, 239, [this](int s) { Go_forward(s + 200, s + 230, 120); }));
        rows.push_back(At(400, [=, this](int) {
            grid();
            set("eq", uw5);
            Rally(server ? uw25 : uw130);
        }));
        if (server) rows.push_back(At(600, [this](int) { Rally(uw30); }));
        rows.push_back(Span(601, 1499, [this](int s) { Right_angle(s + 600); }));
        rows.push_back(At(1500, [=, this](int) {
            set("co", uw304);
            if (server) Straset(4);
            // This tick belongs to this row and not to the blinking span after it. Without the
            // call, a change due exactly here would be lost.
            On_and_off(3);
            Rally(uw26);
            if (server) set("pr", "");
        }));
        rows.push_back(Span(1501, 1699, [this](int) { On_and_off(3); }));
        rows.push_back(At(1700, [=, this](int) {
            set("co", uw304);
            // Layers count 0 to 3 down the PC's side and 4 to 7 up the server's, so the same layer
            // has numbers that add up to 7: IP is 2 at the PC and 5 at the server.
            Straset(server ? 5 : 2);
            set(server ? "pr2" : "pr", "IP");
            Rally(uw266);
            show("header0", false);
        }));
        // Tabs blink in the reverse of the order in which they were added: 3 for Ethernet, then 2
        // for IP here, and 1 for TCP in the next chapter.
        rows.push_back(Span(1701, 1899, [this](int) { On_and_off(2); }));
        return core::Rows(std::move(rows), kFirst);
    };
    tables_.push_back(arrival(11, true));
    tables_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(12);
            show("header1", false);
            set("pr2", "TCP");
            set("co", uw305);
            Straset(6);
            set("eq", uw5);
            Rally(uw27);
        }),
        Span(200, 399, [this](int) { On_and_off(1); }),
        At(400, [=, this](int) {
            set("pr2", web() ? uw60 : uw62);
            set("co", web() ? uw46 : uw306);
            Straset(7);
            set("eq", uw5);
            Rally(uw277);
            show("investigate2", true);
            caption2(uw88, G::dim);
        }),
        At(600, [=, this](int) { Rally(web() ? uw145 : uw450); }),
        Span(601, 700, [this](int s) { PulseOver(s + 600, false, {&obj("investigate2")}, true); })}, kFirst);

    // Web chapters 13 to 21: server B answers with the page.
    web_.resize(12, core::Rows({}));
    // The padding to twelve entries puts this chapter at index 12, where Timeline looks for number
    // 13. It relies on the list having held just chapters 1 and 2 before.
    web_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(13);
            Straset(7);
            set("pr2", uw60);
            set("co", uw46);
            set("pa00", "GET /index.html HTTP/1.1");
            data().set_active(true);
            set("eq", uw104);
            all([](Sidewalk& s) { s.Extinct(); });
            Rally(uw28);
            // Chapter 12 leaves investigate2 showing, so it is cleared here before the answer is
            // prepared.
            show("investigate2", false);
            caption2(uw88, G::dim);
        }),
        At(200, [this](int) { Rally(uw131); }),
        At(400, [=, this](int) {
            Rally(uw1300);
            set("pr2", uw60);
            set("eq", uw104);
            set("pa00", "HTTP / 1.1 200 OK\n<html><head></head><body>faxen corporation");
            show("investigate", true);
            caption2(uw8, c_smt);
            set("co", G::up2);
        }),
        Span(600, 699, [this](int s) { PulseOver(s + 600, true, {&obj("pac[0]"), &obj("investigate")}); }),
        At(800, [=, this](int) {
            show("investigate", false);
            data().set_active(false);
            set("eq2", uw9);
            all([](Sidewalk& s) {
                s.Incipiency(0);
                s.HeadDef();
            });
            set("eq", uw5);
            set("co", uw301);
            // The answer's data is cut up within this same chapter, so the order is drawn at tick
            // 800, ahead of Hurl's start at 1201. The moves then take 300 and 100 ticks, as in
            // chapter 4.
            Ranbox();
        }),
        At(1000, [=, this](int) {
            Rally(uw103);
            set("eq", uw106);
        }),
        Span(1201, 1499, [this](int s) { Hurl(s + 1200); }),
        Span(1500, 1599, [this](int s) { Subtle(s + 1500); })}, kFirst);
    // The server's layers are passed downwards, so the numbers fall from 6 for TCP to 5 for IP and
    // 4 for the network interface.
    web_.push_back(os_header(14, 6, 1, "TCP", "pr2", uw13, 100, 300, 500, false, false, uw110));
    web_.push_back(os_header(15, 5, 2, "IP", "pr2", uw14, 200, 400, 600, true, true, uw15));
    web_.push_back(ethernet(16, 4, "pr2", "investigate5", "rou2", uw54, false));
    web_.push_back(leave(17, 4, "pr2", false));
    web_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(18);
            set("pr2", curb1);
            Rally(uw20);
            set("co", uw303);
            Straset(4);
            Eq(0).set_active(true);
            Eq(1).set_active(false);
            Eq(2).set_active(true);
            // All nine figures start together at the server's place; Go_forward then spaces their
            // departures 60 ticks apart, from tick 200 to 680.
            for (auto& s : si) s.Incipient(rserv, r2v, 50, true);
        }),
        Span(201, 799, [this](int s) { Go_forward(s + 200, s + 200, 60); })}, kFirst);
    web_.push_back(routers(19, "investigate6", r2v, r1v, pc1v, uw53, uw51, uw23, uw240, 300));
    web_.push_back(arrival(20, false));
    web_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(21);
            set("pr", "TCP");
            set("co", uw305);
            Straset(1);
            set("eq", uw5);
            Rally(uw127);
            show("header1", false);
        }),
        Span(200, 399, [this](int) { On_and_off(1); }),
        At(400, [=, this](int) {
            set("pr", uw60);
            set("co", uw59);
            Straset(0);
            set("eq", uw5);
            Rally(uw277);
            show("investigate2", true);
            caption2(uw88, G::dim);
        }),
        At(600, [this](int) { Rally(uw245); }),
        Span(601, 700, [this](int s) { PulseOver(s + 600, false, {&obj("investigate2")}, true); }),
        At(900, [=, this](int) {
            set("pa00", "HTTP / 1.1 200 OK\n<html><head></head><body>faxen corporation");
            data().set_active(true);
            set("eq", uw104);
            // The packets are removed on the same tick as the whole data comes back, so the two
            // are not shown side by side.
            all([](Sidewalk& s) { s.Extinct(); });
            Rally(uw152);
            show("investigate2", false);
            caption2(uw88, G::dim);
        }),
        At(1100, [=, this](int) {
            Eq(1).set_active(false);
            Eq(0).set_active(true);
            show("le1", false);
            show("le2", false);
            show("le3", true);
            show("le4", true);
            Rally(uw151);
            set("pr", "");
        }),
        Span(1301, 1701, [this](int) { G::Flash(t, obj("le3")); }),
        At(1702, [this](int) { EndRun(); })}, kFirst);

    // E-mail chapter 13: the mail server receives the e-mail.
    mail_.resize(12, core::Rows({}));
    mail_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(13);
            Straset(7);
            set("pr2", uw61);
            set("co", uw306);
            data().set_active(true);
            set("eq", uw4);
            all([](Sidewalk& s) { s.Extinct(); });
            Rally(uw28);
            show("investigate", true);
            show("investigate2", false);
            caption2(uw88, G::dim);
        }),
        At(200, [this](int) { Rally(uw451); }),
        Span(400, 499, [this](int s) { PulseOver(s + 400, false, {&obj("pac[0]"), &obj("investigate")}); }),
        At(700, [=, this](int) {
            show("investigate", false);
            show("lethal", true);
            data().set_active(false);
            // The place is read from the data's picture, so ma1 appears exactly where the data has
            // just vanished, with lethal 200 scaled units to its right.
            const Vec3 at = data().pos;
            show("ma1", true);
            obj("ma1").set_position(at);
            obj("lethal").set_position({at.x + U(200), at.y, 0});
            show("eq2", false);
            set("eq", uw47);
        }),
        At(900, [=, this](int) {
            set("pr2", "");
            Eq(2).set_active(true);
            Eq(1).set_active(false);
            Eq(0).set_active(true);
            Rally(uw31);
            obj("ma1").set_position(rserv);
            show("ma1", false);
            show("lethal", false);
            set("eq", uw47);
        }),
        Span(1101, 1501, [this](int) { G::Flash(t, obj("ma1")); }),
        At(1502, [this](int) { EndRun(); })}, kFirst);

    // The connection detour of chapter 3: the DNS query in pink over UDP, then the way to the server and back.
    auto leg = [this](int at, Vec3 from, Vec3 to) {
        // One leg of the trip: it gives figure 0 its two end points, which are copied when the
        // table is built. The movement itself comes from the go row that follows.
        return At(at, [this, from, to](int) { si[0].Incipient(from, to, 50, false); });
    };
    // Covers 99 ticks and passes its own first tick as the start, so the trip counts from 0 to 98.
    // go(121), for example, runs to 219 and leaves 220 free for the change from UDP to TCP.
    auto go = [this](int from) { return Span(from, from + 98, [this, from](int s) { Go_ahead(s + from); }); };
    detour_.emplace(std::vector<core::Row>{
        At(0, [=, this](int) {
            // The detour's tick 0 is chapter tick 451. The chapter's span ends at 1499, detour
            // tick 1048, so the last row, at 1038, is still reached.
            si[0].Incipient(pc1v, dnsv, 50, false);
            Rally(uw16);
            set("vaccine1", "UDP");
            G::Dtint(1, di0);
        }),
        go(1), leg(100, dnsv, pc1v), go(121),
        At(220, [=, this](int) {
            // Undoes the tint set at tick 0, before the TCP part of the trip begins.
            G::Dtint(0, di0);
            set("vaccine1", "TCP");
            si[0].Incipient(pc1v, r1v, 50, false);
            Rally(uw41);
        }),
        go(221), leg(340, r1v, r2v), go(341), leg(460, r2v, rserv), go(461),
        At(580, [this](int) {
            si[0].Incipient(rserv, r2v, 50, false);
            Straset(4);
        }),
        // The server side's layers are climbed to TCP and back down.
        Span(581, 639, [this](int s) {
            // Selects a layer every 12 ticks, starting from layer 4, set at tick 580. Ticks 592
            // and 604 give 1 + 4 = 5 and 2 + 4 = 6; from 616 the formula turns round, giving 8 - 3
            // = 5, and then 8 - 4 = 4 at 628.
            const int b = t - s - 580;
            if (b % 12 == 0) Straset(t >= s + 616 ? 8 - b / 12 : b / 12 + 4);
        }),
        go(641), leg(770, r2v, r1v), go(771), leg(890, r1v, pc1v), go(891),
        At(990, [=, this](int) {
            // With the trip over, the four rows below climb the PC's layers from 3 to 0, again 12
            // ticks apart.
            Rally(uw42);
            show("joint", true);
        }),
        At(1002, [this](int) { Straset(3); }), At(1014, [this](int) { Straset(2); }),
        At(1026, [this](int) { Straset(1); }), At(1038, [this](int) { Straset(0); })}, kFirst);
}

}  // namespace layer
