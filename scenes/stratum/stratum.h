// The layer lesson: a web request or an e-mail passes down the four layers at PC A, crosses the cable and
// routers C and D as bits, and passes up the layers at server B; told in chapters.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/lesson.h"
#include "core/prior.h"
#include "core/rows.h"
#include "platform/node.h"
#include "platform/texts.h"
#include "scenes/stratum/sidewalk.h"

namespace layer {

#define STRATUM_TEXTS(X)                                                                                        \
    X(uw3080) X(uw63) X(uw300) X(uw307) X(uw800) X(uw301) X(uw303) X(uw304) X(uw305) X(uw306) X(uw46) X(uw58)  \
    X(uw59) X(uw4) X(uw104) X(uw5) X(uw47) X(uw6) X(uw106) X(uw13) X(uw14) X(uw18) X(uw34) X(uw8) X(uw9)       \
    X(uw88) X(uw32) X(uw35) X(uw60) X(uw61) X(uw62) X(curb1) X(uw49) X(uw50) X(uw51) X(uw52) X(uw53) X(uw54)   \
    X(uw55) X(uw56) X(uw57) X(curb0) X(uw100) X(uw101) X(uw102) X(uw107) X(uw140) X(uw44) X(uw16) X(uw41)     \
    X(uw42) X(uw43) X(uw103) X(uw11) X(uw12) X(uw15) X(uw17) X(uw19) X(uw33) X(uw20) X(uw21) X(uw22) X(uw170)  \
    X(uw23) X(uw24) X(uw29) X(uw25) X(uw30) X(uw26) X(uw266) X(uw27) X(uw277) X(uw145) X(uw28) X(uw131)       \
    X(uw1300) X(uw110) X(uw240) X(uw129) X(uw130) X(uw127) X(uw245) X(uw152) X(uw151) X(uw0) X(uw00) X(uw1)    \
    X(uw2) X(uw7) X(uw10) X(uw40) X(uw3) X(uw450) X(uw451) X(uw31) X(aware_of) X(greeting)

// The header panel's contents at one moment of a run: a pure function of the mode, the tick, the chapter
// table and the header kind.
struct HeaderView {
    int shown = -1;                 // the one background shown, -1 none
    std::string title;
    plat::Color title_color{};
    std::string hhead;
    std::string port1, port2, chs, sequent, ack, bits, window, mss;
    std::string ip1, ip2, live, len, check;
    plat::Color ip1_color{}, ip2_color{};
    std::string eh1, eh2, eh3;
};
struct HeaderLabels {
    std::array<std::string, 6> zenith;
    std::vector<std::string> curb;           // source port, destination port, checksum, seq, window, ack
    std::array<std::string, 5> he;           // source, destination, time to live, length, checksum
    std::string mail_to;                     // the address of the MIME sample's To line
};
HeaderView HeaderAt(int model, int t, const std::vector<int>& ssc, int kind, const HeaderLabels& labels);

class stratum : public core::Lesson, public Ground {
public:
    using Vec3 = plat::Vec3;
    using G = core::prior;

    stratum(plat::Runtime& rt, plat::Node& root);
    void start() override;

    // Texts
#define STRATUM_DECLARE_TEXT(n) std::string n;
    STRATUM_TEXTS(STRATUM_DECLARE_TEXT)
#undef STRATUM_DECLARE_TEXT
    std::vector<std::string> morale, acting, curb00, zenith;
    std::vector<std::string> zenith2{"HTTP", "TCP", "IP", "Ethernet"};
    // The sample e-mail's data: the greeting the user writes, then an encoded attachment.
    std::string MailSample() const { return greeting + "\n\nUHUIGGFYsfULJHKHUeUUIIIUUfd + ASdiIODgfdSF"; }

    // Positions taken when the scene starts
    Vec3 pacv{}, eqv{}, eq3v{}, r1v{}, r2v{}, rserv{}, pc1v{}, dnsv{}, mav{};
    std::array<Vec3, 8> crv{};
    plat::Color c_smt{}, c_tcp{}, c_ip{}, c_mac{};
    static constexpr plat::Color ipaa{0.35f, 0.25f, 0.05f, 1};
    static constexpr plat::Color ipbb{0, 0, 1, 1};
    static constexpr std::array<plat::Color, 4> coz{{{0, 0, 1, 1}, {0.6f, 0.44f, 0.02f, 1}, {0.4f, 0.2f, 0.45f, 1},
                                                     {0.2f, 0.5f, 0.25f, 1}}};

    // Run state
    int stra = 0;
    std::deque<Sidewalk> si;
    std::array<int, 9> ran{0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::array<Vec3, 9> pj{};
    using Entry = std::pair<std::string, std::string>;
    std::array<std::vector<Entry>, 2> stack;
    plat::Color pco = G::whi;
    std::vector<plat::Image*> di0;

    // Set-up
    void Bilingual();
    void Ubiquitous();
    void Lay();

    // Panels
    void Exposure();
    void Retraction();
    void Variety();
    void Forgiveness();
    void With_regard_to();
    void Withdrawal();
    void As_for();

    // Stage
    void Incipience();
    void Straset(int a);
    void Equa(int a);
    void Refund(bool b);
    void Rally(const std::string& s);
    void Probe(int tt, bool b);
    void Ranbox();
    void Hurl(int tt);
    void Subtle(int tt);
    void Go_forward(int a, int tj, int c);
    void Right_angle(int a);
    void On_and_off(int c);
    void Go_ahead(int a);
    void Connection(int tt);
    void Common();
    // Chapter numbers and the tick at which the run ends, per mode.
    int Chapters() const { return model == 1 ? 13 : 21; }

protected:
    void Timeline() override;
    void OnReset(Reset why) override;
    void Beginning() override;
    void Rebuild(int tick) override;
    int MessagesBefore(int tick) override;
    void AfterJump() override;
    void AfterRestart() override;
    std::string ComposeLog() override;

private:
    void Texts(const plat::Catalogue& c);
    int S(int k) const { return ssc.at(static_cast<size_t>(k - 1)); }
    float U(float units) const { return units * chore; }
    // A pulse tick over its window: the colour step, then the pictures take it.
    void PulseOver(int tt, bool b, std::initializer_list<plat::Node*> pictures, bool packets = false);
    void EndRun();
    // The chapter tables: web and e-mail chapters by number (3 to 12 empty), the shared chapters 3 to 12,
    // and the connection detour of chapter 3.
    void BuildTables();
    std::vector<core::Rows> web_, mail_, tables_;
    std::optional<core::Rows> detour_;
    void GroupAt(Vec3 centre);
    void ShowAt(const char* name, const std::string& text, plat::Color c);
    plat::Label& Lbl(const std::string& n) const { return get<plat::Label>(n); }
    plat::Image& Img(const std::string& n) const { return get<plat::Image>(n); }
    plat::Node& Eq(int i) const { return obj("equator[" + std::to_string(i) + "]"); }
};

void install(plat::Runtime& rt);

}  // namespace layer
