// The ICMP and routing lesson: a web request crosses A's home router, three ISP routers and E's company
// router to E's server and the data comes back, in IPv4 or IPv6, normally, with a routing loop or with a
// router that is down; the header panel and each router's routing table show what the routers read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/lesson.h"
#include "core/placement.h"
#include "core/prior.h"
#include "core/rows.h"
#include "core/satire.h"
#include "core/train.h"
#include "platform/node.h"
#include "platform/texts.h"

namespace icmp {

// The scene's own texts; English at construction, the current language after `Bilingual`.
#define ICMP_TEXTS(X)                                                                                          \
    X(uc40) X(he0) X(he06) X(he36) X(he7) X(he8) X(he9) X(he10) X(he100) X(uc5x4) X(uc5x6) X(uc7x4) X(uc7x6)   \
    X(uc16) X(uc23) X(uc24) X(uc124) X(ucv4) X(ucv6) X(uz7v4) X(uz7v6) X(uc2) X(uc3) X(uc600) X(uc06) X(uc07) \
    X(uc8) X(uc9) X(uc10) X(uc110) X(uc11) X(uc12) X(uc15) X(uc19) X(uc20) X(uc200) X(uc21) X(uc121) X(uc22)  \
    X(uc022) X(uc122) X(uc25) X(uc125) X(uc39) X(uc139) X(uc26) X(uc27) X(uc30) X(uc31) X(uc32) X(uc33)       \
    X(uc34) X(uc35) X(uc36) X(uc37) X(uc38) X(aware_of) X(private_tag)

// The devices of the route, in the order the data passes them; the routers are 1..5 (router A..E).
enum Device { Pc = 0, RouterA, RouterB, RouterC, RouterD, RouterE, Server };

// Addresses shown in the header lines.
inline const std::string kPcPrivate = "192.168.0.2";
inline const std::string kServerGlobal = "198.51.100.15";
inline const std::string kServerPrivate = "192.168.0.5";
inline const std::string kPc6 = "2340:34d:8920:110:5762:a492:8921:173";
inline const std::string kServer6 = "b64a:b6eb:69ba:811a:536b:ab9b:9b1:1a1d";

class icmp : public core::Lesson {
public:
    using Vec3 = plat::Vec3;
    using G = core::prior;

    icmp(plat::Runtime& rt, plat::Node& root);
    void start() override;

    // Texts
#define ICMP_DECLARE_TEXT(n) std::string n;
    ICMP_TEXTS(ICMP_DECLARE_TEXT)
#undef ICMP_DECLARE_TEXT
    std::vector<std::string> morale, uw, damp, peel;

    // Network
    int model = 0;
    std::string iphome;
    int lno = 10;
    int now = 4;
    plat::Color pco{1, 1, 1, 1};
    std::array<std::array<std::array<std::string, 3>, 3>, 5> tinfo{};
    static const std::array<plat::Color, 8> co;
    static constexpr plat::Color cpc{0.8f, 1, 1, 1};
    static constexpr plat::Color cser{1, 1, 0.8f, 1};
    static constexpr float dv = 50;

    // Stage
    Vec3 pc1v{}, serv{};
    std::array<Vec3, 5> rov{}, tav{};
    std::vector<plat::Image*> digit;
    std::vector<core::Prophecy> sa;

    // The run scripts, one per contents: (speaker index into `peel`, message).
    using Entry = std::pair<int, std::string>;
    std::vector<std::vector<Entry>> stack;

    // Set-up and controls
    void Bilingual();
    void Ubiquitous();
    void Lay();
    void Exposure();
    void Retraction();
    void Variety();
    void Admission();

    // Network model
    bool V4() const { return model <= 2; }
    void RTset(bool v4);
    void Ally_des0();
    void Ally_des(int a);
    void RoutingTable(int a);
    void Head0();
    void Hdef();

    // Per-frame operations
    void Rally(Device d, const std::string& s, int bj, bool half);
    void Upside_down(int a);
    void Li(int a);
    uint8_t Go_about(float a, int v, uint8_t divert);
    void Common(int tt, int a);
    void Excursion(int tt, int a);
    void Probe(int w);
    Vec3 Where(Device d) const;

protected:
    void Timeline() override;
    void Incipient() override;
    void Beginning() override;
    void Rebuild(int tick) override;
    int MessagesBefore(int) override { return pile; }
    void AfterRestart() override;
    std::string ComposeLog() override;

private:
    void Texts(const plat::Catalogue& c);
    plat::Label& Lbl(const std::string& n) const { return get<plat::Label>(n); }
    plat::Image& Img(const std::string& n) const { return get<plat::Image>(n); }
    plat::Label& Cell(int i) const { return Lbl("ally[" + std::to_string(i) + "]"); }
    plat::Label& Name(int router) const { return Lbl("dews[" + std::to_string(router) + "]"); }

    // The header lines of the current IP version, caption + value.
    void Source(const std::string& v);
    void Destination(const std::string& v);
    void Length(const std::string& v);
    // Address line colours: source, destination.
    void AddressColours(int source, int destination);
    void ShowHeaderOf(bool v4);
    void Notice(const std::string& s) { Lbl("notice").set_text(s); }
    void Say(Device d, const std::string& s, int bj) { Rally(d, s, bj, false); }
    void Place(int n, Device from, Device to);
    // Places n figures with the tunnel's counters.
    void PlaceTunnel(int n, Device from, Device to, int live);
    void Step(float a, int n) { Go_about(a, n, 0); }
    void Flash(const std::string& n) { G::Flash(t, obj(n)); }
    void HidePanel();
    void HideBalloon();
    void Protocol(const std::string& p) { Lbl("vaccine1").set_text(p); }
    void Tint(uint8_t b) { G::Dtint(b, digit); }
    void RouterDColour(plat::Color c) { Img("rou[3]").color = c; }
    // The end of every run: the per-frame step off and the halt button out of the way.
    void EndRun();
    // The header and stage a chapter jump restores, and the upstream part of each model's story.
    void RestoreV4(int chapter);
    void RestoreV6(int chapter);
    // The answer's header in the IPv4 runs: server to home, 60000 bytes.
    void AnswerHeaderV4();
    void AnswerHeaderV6();

    std::optional<core::Train> train_;
    std::optional<core::Balloon> balloon_;
    std::vector<core::Rows> models_;
    std::array<std::optional<core::Rows>, 5> common_, excursion_;  // by router 1..3 / 1..4
    void BuildHops();
    // Stretches of timeline that several runs share, from their first tick c.
    using Rows = std::vector<core::Row>;
    // A trouble run's opening: the notice, the server's answer at 200 and router E's first message at 400.
    Rows TroubleStart(const std::string* first, int bj);
    // Router A's lookup in the home router's table: its first message, then `d` ticks on the next two.
    Rows HomeLookup(int c, int chapter, int d, const std::string* last);
    // An IPv6 router that sends through router C by IP tunnelling; its flash window ends at c + last.
    Rows Tunnel(int c, int chapter, Device from, int bj, int table, uint8_t divert, int n, int cell, int name,
                int last);
    // Router E's lookup, the two resends into router D that is down, and its wait.
    Rows RouterDown(int c, int bj);
    // The loop runs' ICMP message from router D, sent on to the server `wait` ticks later.
    Rows IcmpFromD(int c, int wait, uint8_t tint, const std::string* message, const std::string& protocol);
    // The server's last three messages after a trouble, the run's end.
    Rows ServerTells(int c, const std::string* first);
    // Every normal run's start: the header panel at 0, the PC's request set off at 200.
    Rows Request();
    // n figures on their way from c + 1 and, the time to live one lower, the next speaker at c + 200; the
    // last hop ends the run.
    Rows Hop(int c, int n, Device to, const std::string* said, int bj = 0, bool ends = false);
    // A router's chapter of 1000 ticks from c: its lookup and hop on the way out, or on the way back.
    core::Row Outward(int c, int chapter, int router);
    core::Row Back(int c, int chapter, int router);
    // The server's answer sets off: the notice, its message, ten figures to router E, the answer's header.
    void ServerAnswers();
    static Rows Joined(std::initializer_list<Rows> parts);
    void BuildV4();
    void BuildV6();
};

void install(plat::Runtime& rt);

}  // namespace icmp
