// The per-frame dispatch and the Elementary runs, as tables of ticks: one table per chapter, played from
// that chapter's start tick. The FTPS contents play the FTP tables with their words and tint.
#include "scenes/ftp/ftp.h"

namespace ftp {

using core::At;
using core::Span;

// Preface gets the frame first, and when it returns true no table is played in that frame.
// Otherwise level and theme pick one set of tables, which PlayChapters runs against ssc and t. The
// Ssl themes can share the plain level 1 tables because their rows ask Secure() when they run, not
// when they are built.
void ftp::Timeline() {
    if (Preface(199, 5, [this](const std::string& s) { Rally(0, s, false); })) return;
    if (G::level == 1) {
        if (G::theme == Active || G::theme == ActiveSsl) core::PlayChapters(active1_, ssc, t);
        else if (G::theme == Passive || G::theme == PassiveSsl) core::PlayChapters(passive1_, ssc, t);
        else if (G::theme == Ssh) core::PlayChapters(ssh1_, ssc, t);
    } else if (G::level == 2) {
        if (G::theme == Active) core::PlayChapters(active2_, ssc, t);
        else if (G::theme == Passive) core::PlayChapters(passive2_, ssc, t);
        else if (G::theme == Ssh) core::PlayChapters(ssh2_, ssc, t);
    }
}

// ssc holds the start tick of each chapter and must agree with the tables. The last span of the
// first ssh1_ chapter ends at 1399, so the second starts at 1400; the download's ends at 1199,
// hence 1200.
void ftp::Beginning() {
    if (G::level == 1) {
        // The range test relies on the enum keeping Ssh outside the stretch from Active to
        // PassiveSsl.
        if (G::theme >= Active && G::theme <= PassiveSsl) ssc = {0, 1200};
        else if (G::theme == Ssh) ssc = {0, 1400};
    } else if (G::level == 2) {
        if (G::theme == Active) ssc = {0, 1400, 3500, 4700, 7500, 8700};
        else if (G::theme == Passive) ssc = {0, 1400, 3600, 6400, 7600};
        else if (G::theme == Ssh) ssc = {0, 2400, 3200, 4400};
    }
}

void ftp::RestoreProtocol() {
    Lbl("vaccine1").set_text(G::theme == Ssh ? "TCP+SSH" : Secure() ? "TCP+SSL" : "TCP");
}

void ftp::SshStart() {
    Sc(1);
    Lbl("suggest").set_text(uf24);
    Launch(10, pc1v, serv);
    Show({"vow", "pcPort[0]", "serPort[0]"});
}

// The rows outlive this call, so they copy the helper lambdas; download may hold them by reference
// because it is called only here. Texts are read through this when a row runs, so strings loaded
// after the build still reach the balloons.
void ftp::BuildElementary() {
    auto pc = [this](const std::string& s) { Rally(0, s, false); };
    auto server = [this](const std::string& s) { Rally(1, s, false); };
    // from is the tick just before the span opens, counted from the chapter's start. In a chapter
    // starting at 1200, move(200, 4) covers ticks 201 to 399 and calls Go_forward(1400, 4). The
    // second number has to match the one in the Launch that precedes the span.
    auto move = [this](int from, int v) {
        return [this, from, v](int start) { Go_forward(static_cast<float>(start + from), v); };
    };
    auto blink = [this](const char* name) { return [this, name](int) { G::Flash(t, obj(name)); }; };

    // The download of one file, in active or in passive mode.
    auto download = [&](bool passive) {
        std::vector<core::Rows> chapters;
        chapters.emplace_back(std::vector<core::Row>{
            At(0, [this](int) {
                G::Dtint(Secure() ? 4 : 0, digit);
                RestoreProtocol();
            }),
            At(4, [=, this](int) {
                Sc(1);
                Lbl("suggest").set_text(Substitute(uf17) + uf18);
                Launch(4, pc1vc, servc);
                Show({"pcPort[1]", "serPort[1]", "vow2"});
                // The description is the user's own choice of words: it keeps "FTP" in the balloon.
                pc(ufj.at(static_cast<size_t>(G::theme)));
            }),
            At(200, [=, this](int) { pc(Substitute(uf4)); }),
            Span(401, 599, move(400, 4)),
            At(600, [=, this](int) {
                server(Substitute(uf5));
                obj("join1").set_active(true);
            }),
            At(800, [=, this](int) {
                pc(uf38);
                Launch(4, pc1vc, servc);
            }),
            Span(1001, 1199, move(1000, 4)),
        });
        chapters.emplace_back(std::vector<core::Row>{
            At(0, [=, this](int) {
                Sc(2);
                // The modes differ in who opens the second connection: the PC in passive mode, the
                // server in active mode. From tick 201 on both share the same rows, and the ten
                // figures at 600 leave from the server either way.
                if (passive) {
                    Launch(4, pc1v, serv);
                    Lbl("suggest").set_text(uf23);
                    pc(Substitute(uf6));
                } else {
                    Lbl("suggest").set_text(uf22);
                    server(Substitute(uf6));
                    Launch(4, serv, pc1v);
                }
                Show({"pcPort[0]", "serPort[0]"});
            }),
            Span(201, 399, move(200, 4)),
            At(400, [=, this](int) {
                pc(Substitute(uf7));
                obj("join0").set_active(true);
            }),
            At(600, [=, this](int) {
                Launch(10, serv, pc1v);
                server(Substitute(uf8));
            }),
            Span(801, 999, blink("vow2")),
            Span(801, 999, move(800, 10)),
            At(1000, [=, this](int) {
                // vow2 has been on stage since chapter 1 and vow joins it here. Showing both
                // leaves a definite final state after the flashing that ended at 999.
                Show({"vow2", "vow"});
                pc(G::uc31);
            }),
            At(1200, [this](int) { EndRun(); }),
        });
        return chapters;
    };
    active1_ = download(false);
    passive1_ = download(true);

    // active1_ and passive1_ are replaced whole, but the SSH chapters are appended, so a second
    // build without this would double them.
    ssh1_.clear();
    ssh1_.emplace_back(std::vector<core::Row>{
        At(0, [this](int) { RestoreProtocol(); }),
        At(4, [=, this](int) {
            SshStart();
            G::Dtint(4, digit);
            pc(ufj.at(Ssh));
        }),
        At(200, [=, this](int) { pc(uf12); }),
        Span(401, 599, move(400, 10)),
        At(600, [=, this](int) {
            Launch(4, serv, pc1v);
            server(uf13);
            obj("join0").set_active(true);
        }),
        Span(801, 999, move(800, 4)),
        At(1000, [=, this](int) {
            Launch(10, pc1v, serv);
            pc(uf14);
        }),
        Span(1201, 1399, move(1200, 10)),
    });
    ssh1_.emplace_back(std::vector<core::Row>{
        At(0, [=, this](int) {
            Sc(2);
            Launch(10, serv, pc1v);
            server(uf15);
        }),
        Span(201, 399, move(200, 10)),
        At(400, [=, this](int) {
            Launch(10, pc1v, serv);
            pc(uf16);
        }),
        Span(601, 799, blink("vow")),
        Span(601, 799, move(600, 10)),
        At(800, [=, this](int) {
            Show({"vow", "vow2"});
            server(G::uc31);
        }),
        At(1000, [this](int) { EndRun(); }),
    });
}

// Puts back what a jump skips. Level 2 has its own version; for level 1 the state to restore is
// what chapter 1 would have left behind.
void ftp::Rebuild(int) {
    PortsOfAnUnexecutedRun();
    // The protocol a run's tick 0 shows, also when a jump comes before that tick has run.
    RestoreProtocol();
    if (G::level == 2) {
        RebuildAdvanced();
        return;
    }
    const bool dim = Secure() || G::theme == Ssh;
    if (dim) G::Dtint(4, digit);
    // Chapter 1 shows its own objects, so nothing more is needed for it. Chapter 2 relies on the
    // ports, the file and the join that chapter 1 showed at ticks 4 and 600.
    if (scar < 2) return;
    if (G::theme == Ssh) Show({"vow", "pcPort[0]", "serPort[0]", "join0"});
    else Show({"pcPort[1]", "serPort[1]", "vow2", "join1"});
}

// Counts the messages spoken before chapter scar. At level 1 every theme's first chapter speaks
// four times, the download at 4, 200, 600 and 800 and SSH at 4, 200, 600 and 1000, hence 4. A
// message added there must be counted here too.
int ftp::MessagesBefore(int) {
    if (G::level == 2) {
        // One entry per chapter, in step with ssc: six, five and four. scar starts at 1, and a
        // value outside the list makes at() throw.
        static const std::vector<int> active{0, 4, 10, 13, 19, 22}, passive{0, 4, 9, 15, 18}, ssh{0, 7, 9, 12};
        const auto& piles = G::theme == Active ? active : G::theme == Passive ? passive : ssh;
        return piles.at(static_cast<size_t>(scar - 1));
    }
    return scar >= 2 ? 4 : 0;
}

}  // namespace ftp
