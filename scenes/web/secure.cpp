// The Advanced secure fetch, one table per chapter from that chapter's start tick: the handshake, the
// certificate and public key, the random number data, the common keys, the encrypted request and data,
// and the close.
#include "core/pulse.h"
#include "scenes/web/web.h"

namespace web {

using core::At;
using core::Span;

// Fills ssl2_ with eight tables, one per chapter, which Timeline plays with the start ticks in
// ssc. Row ticks count from the chapter's start, and that start comes in as the row function's
// argument: with chapter 2 at 1600, move(200, 4, 0) passes 1800 to Go_Through. Each spoken message
// adds one to pile, so number and order must agree with the last script in Lay and with
// MessagesBefore: chapters 1 to 3 speak 4, 3 and 5 times, giving its 4, 7 and 12.
void prior::BuildSecureTables() {
    auto pc = [this](const std::string& s) { Rally(0, s, 0); };
    auto server = [this](const std::string& s) { Rally(1, s, 0); };
    auto move = [this](int from, int v, int co) {
        return [this, from, v, co](int start) { Go_Through(static_cast<float>(start + from), v, co); };
    };
    // A pulse of two pictures from `from` (offsets from the chapter's start), the key first.
    auto pulse = [this](int from, const char* key, int kind, const char* data, int data_kind) {
        // The kinds come in two pairs: 0 with 1 on the sending side before a move, 3 with 2 on the
        // receiving side after the arrival.
        return [this, from, key, kind, data, data_kind](int start) {
            core::Survey(t, start + from, obj(key), kind);
            core::Survey(t, start + from, obj(data), data_kind);
        };
    };
    // Takes a vector because the returned function outlives this call, and a stored
    // initializer_list would point at dead storage. show can take one, as it uses the names at
    // once.
    auto blink = [this](std::vector<const char*> names) {
        return [this, names](int) {
            for (auto* n : names) G::Flash(t, obj(n));
        };
    };
    auto show = [this](std::initializer_list<const char*> names) {
        for (auto* n : names) obj(n).set_active(true);
    };
    // The tick is ignored; it is there so that the result serves both as a row and as a direct
    // call inside a larger row.
    auto fig0 = [this](bool on) {
        return [this, on](int) {
            if (on) sa.at(0).Turn_up();
            else sa.at(0).Extinguish();
        };
    };

    ssl2_.clear();
    ssl2_.emplace_back(Joined({
        At(0, [=, this](int) {
            Sc(1);
            obj("brow").set_active(true);
            Lbl("vaccine1").set_text("TCP");
            Lbl("pcPort").set_text("");
            show({"keyp", "keys", "certi", "key0", "certiz"});
        }),
        At(5, [=, this](int) {
            pc(uu12);
            // Aims the train for the handshake's first move at 400, since the handshake rows
            // before 600 do not aim it.
            ToServer(4);
            PortLabel();
        }),
        At(1400, [this](int) { obj("join").set_active(true); }),
    }, Handshake()));
    ssl2_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(2);
            // Set again although the handshake ended with the train aimed at the server: a chapter
            // jump comes in here without having played chapter 1.
            ToServer(4);
            pc(uu13);
            CodeBits("ACK");
        }),
        Span(200, 399, move(200, 4, 0)),
        At(400, [=, this](int) {
            server(uu15);
            ClearPc();
        }),
        Span(600, 699, pulse(600, "keys", 0, "certiz", 1)),
        At(700, [=, this](int) {
            server(uu14);
            ToPc(10);
        }),
        Span(900, 1099, move(900, 10, 2)),
    });
    ssl2_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(3);
            show({"keypy", "certiy"});
            Img("certiy").color = G::dim;
            ClearServer();
            pc(uu16);
        }),
        Span(200, 299, pulse(200, "brow", 3, "certiy", 2)),
        At(300, [=, this](int) { pc(uu17); }),
        At(500, [=, this](int) {
            pc(uu18);
            show({"partake_cy"});
        }),
        Span(501, 701, blink({"partake_cy"})),
        At(900, [=, this](int) {
            pc(uu19);
            // OnReset puts key0 and certiz back in their places but not partake, so it is placed
            // here before it is shown.
            obj("partake").set_position(partakev);
            show({"partake"});
        }),
        Span(901, 999, pulse(900, "keypy", 0, "partake", 1)),
        At(1200, [=, this](int) {
            ToServer(10);
            pc(uu21);
        }),
        Span(1201, 1399, move(1200, 10, 3)),
    });
    ssl2_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(4);
            ClearPc();
            server(uu22);
            obj("partake").set_active(false);
            show({"partake_c"});
            Img("partake_c").color = G::dim;
        }),
        At(200, [=, this](int) { server(uu20); }),
        Span(400, 499, pulse(400, "keys", 3, "partake_c", 2)),
        At(700, [this](int) { Rally(1, uu30, 1); }),
        Span(900, 999, [this](int) {
            core::Tenuous(obj("partake_cy"));
            core::Tenuous(obj("partake_c"));
        }),
        At(1100, [=, this](int) {
            Rally(1, uu23, 1);
            obj("partake_c").set_active(false);
            obj("partake_cy").set_active(false);
            // Chapters 5 to 7 pulse these four keys without showing them, so they have to stay on
            // from here. A jump to chapter 5 or later gets them from Rebuild.
            show({"keycy1", "keyc1", "keycy2", "keyc2"});
        }),
        Span(1301, 1501, blink({"keycy1", "keyc1"})),
        Span(1502, 1701, blink({"keycy2", "keyc2"})),
    });
    ssl2_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(5);
            // This label holds through chapter 7 and chapter 8 sets TCP again. Rebuild uses the
            // same range for jumps, so both must change together.
            Lbl("vaccine1").set_text("TCP+SSL");
            CodeBits("ACK,PSH");
            ClearServer();
            obj("join").set_active(true);
            ToServer(4);
            pc(uu24);
        }),
        At(200, [=, this](int start) {
            pc("(PSH) " + uu7);
            fig0(true)(start);
        }),
        Span(400, 499, pulse(400, "keycy1", 0, "digit[0]", 1)),
        At(500, [this](int) { G::Dtint(4, digit); }),
        Span(501, 699, move(500, 4, 1)),
        At(700, [=, this](int) {
            CodeBits("ACK");
            ClearPc();
            server(uu25);
        }),
        Span(701, 799, pulse(700, "keyc1", 3, "digit[0]", 2)),
        At(900, [=, this](int start) {
            server(uu26);
            ToPc(10);
            // In chapters 5 to 7 the train stays on the stage after a move, so the first figure is
            // put out by hand once the train is aimed the other way, and lit again with the reply
            // at 1100. Chapters 6 and 7 do the same with gaps of 50 or 100 ticks.
            fig0(false)(start);
        }),
        At(1100, [=, this](int start) {
            fig0(true)(start);
            server("(ACK)+(PSH) " + uu8);
            CodeBits("ACK,PSH");
        }),
        Span(1301, 1399, pulse(1300, "keyc2", 0, "digit[0]", 1)),
        Span(1500, 1699, move(1500, 10, 1)),
    });
    ssl2_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            // The pulse at 201 works on the data that chapter 5's last move left at the PC; on a
            // jump Rebuild puts it there.
            Sc(6);
            ClearServer();
            pc(uu27);
        }),
        Span(201, 299, pulse(200, "keycy2", 3, "digit[0]", 2)),
        At(400, [=, this](int start) {
            pc(uu9);
            CodeBits("ACK");
            ToServer(4);
            fig0(false)(start);
        }),
        At(500, fig0(true)),
        Span(601, 699, pulse(600, "keycy1", 0, "digit[0]", 1)),
        Span(800, 999, move(800, 4, 1)),
        Span(1101, 1199, pulse(1100, "keyc1", 3, "digit[0]", 2)),
        At(1300, [=, this](int start) {
            server("(PSH) " + uu8);
            CodeBits("ACK,PSH");
            ClearPc();
            ToPc(10);
            fig0(false)(start);
        }),
        At(1350, fig0(true)),
        Span(1401, 1499, pulse(1400, "keyc2", 0, "digit[0]", 1)),
        Span(1600, 1799, move(1600, 10, 1)),
        Span(1901, 1999, pulse(1900, "keycy2", 3, "digit[0]", 2)),
    });
    ssl2_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int start) {
            Sc(7);
            pc(uu9);
            ClearServer();
            CodeBits("ACK");
            ToServer(4);
            fig0(false)(start);
        }),
        At(100, fig0(true)),
        Span(201, 299, pulse(200, "keycy1", 0, "digit[0]", 1)),
        Span(400, 599, move(400, 4, 1)),
        Span(701, 799, pulse(700, "keyc1", 3, "digit[0]", 2)),
        At(900, [=, this](int start) {
            server("(PSH) " + uu10);
            ClearPc();
            CodeBits("ACK,PSH");
            ToPc(10);
            fig0(false)(start);
        }),
        At(950, fig0(true)),
        Span(1001, 1099, pulse(1000, "keyc2", 0, "digit[0]", 1)),
        Span(1200, 1399, move(1200, 10, 1)),
        Span(1501, 1599, pulse(1500, "keycy2", 3, "digit[0]", 2)),
        At(1700, [=, this](int start) {
            pc(G::upa2);
            ClearServer();
            CodeBits("ACK");
            ToServer(4);
            fig0(false)(start);
        }),
        At(1750, fig0(true)),
        Span(1801, 1899, pulse(1800, "keycy1", 0, "digit[0]", 1)),
        Span(2000, 2199, move(2000, 4, 1)),
        Span(2301, 2399, pulse(2300, "keyc1", 3, "digit[0]", 2)),
        At(2400, [=, this](int) {
            // The last move left the train standing at the server, so its figures are put out
            // before the close uses it again.
            for (auto& f : sa) f.Extinguish();
            server(uu28);
            ClearPc();
        }),
    });
    ssl2_.emplace_back(std::vector<core::Row>{
        At(0, [this](int) {
            // The row below reads cfin_ only when it plays, so BuildTables may fill it after this
            // function. Its last row falls on 1599, the last tick of the span, and the run ends
            // one tick later: 13000 + 1600 = 14600.
            Sc(8);
            G::Dtint(0, digit);
            Lbl("vaccine1").set_text("TCP");
        }),
        Span(0, 1599, [this](int start) { cfin_->Play(t, start); }),
        At(1600, [this](int) { EndRun(); }),
    });
}

}  // namespace web
