// The actual network lesson: a fixed map of ISPs, two company LANs, a home and a phone. The user picks a
// service, a sender and a target; Execute decides whether the access is allowed, and the run carries the
// name resolution along the DNS route and then the access along its route, hop by hop.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lesson.h"
#include "core/placement.h"
#include "core/satire.h"
#include "core/train.h"
#include "platform/node.h"
#include "platform/texts.h"

namespace network {

// The scene's own texts; English at construction, the current language after `Bilingual`.
#define SPACIOUS_TEXTS(X)                                                                                     \
    X(us01) X(us31) X(us32) X(us37) X(us30) X(us36) X(us38) X(us40) X(us39) X(us42) X(us380) X(us41) X(us5)  \
    X(us12) X(us22) X(us11) X(us2) X(us9) X(us4) X(us29) X(us10) X(us6) X(us3) X(us111) X(us13) X(us19)      \
    X(us14) X(us15) X(us16) X(us166) X(us18) X(us17) X(us20) X(us200) X(us24) X(us21) X(us25) X(us26)       \
    X(us27) X(us35) X(maker) X(aware_of)

// Actions of the action list, in option order.
enum Action { kWeb = 0, kSend = 1, kReceive = 2, kFtp = 3, kTelnet = 4 };

class spacious : public core::Lesson {
public:
    using Vec3 = plat::Vec3;

    spacious(plat::Runtime& rt, plat::Node& root);
    void start() override;

#define SPACIOUS_DECLARE_TEXT(n) std::string n;
    SPACIOUS_TEXTS(SPACIOUS_DECLARE_TEXT)
#undef SPACIOUS_DECLARE_TEXT
    std::vector<std::string> morale, umx, us0, us1;
    // Captions of the sender and target choices.
    std::vector<std::string> fromto;

    // Parties: senders by `user`, targets by `opp`, with the points their balloons stand at.
    std::vector<std::string> userbox2, oppbox2, oppbox0, oppboxz;
    std::array<Vec3, 5> userbox2v{};
    std::array<Vec3, 9> oppbox2v{};
    // Host table by naming index: web address, domain, the domain's DNS server, the target server.
    std::array<std::string, 6> tar, tar2, ipp, ipp2;

    // Device positions, read once at the start.
    std::array<Vec3, 2> bpcv{}, cpcv{}, yserv{}, zserv{};
    std::array<Vec3, 5> apcv{};
    std::array<Vec3, 7> dnv{};
    Vec3 oserv, xserv;
    std::array<Vec3, 8> stagger{};

    // The choice and its outcome
    int model = 0, user = 0, opp = 0, an = 1;
    bool omission = true;
    int prohibit = 0;
    std::vector<int> validO;
    std::vector<Vec3> jail;
    int ingredient = 100, ingredient2 = 100, ingredient3 = 100;
    std::string perilous, perilousD, overt, overtD;
    std::array<bool, 5> mail{};

    // The run
    int dnt = 0, end = 0, end2 = 0, num = 10, updown = 0;

    // Map rules
    void Tariff();
    bool ex() const;
    void ConvictDns(bool ex);
    void Convict();
    void Alleviate(const std::vector<Vec3>& l, const Vec3& v, int a, int b);
    void AmFind();
    void Emitoff();
    // The access rule of Execute: prohibit 2 where the map refuses the chosen access.
    void Decide();

    // Handlers
    void Acknowledgement();
    void Exposure();
    void Retract();
    void Vary();

    // The run's parts
    void Net();
    void Smtp();
    void Pop3();
    void Ftp();
    void Telnet();
    void VesselDNS(int tt);
    void VesselA(int tt, bool dns, bool b);
    void VesselH(int tt);
    void Canal(int tt, Vec3 fo, Vec3 la, float dv, int num);
    void Go_forward(float a, int v);
    void Rally(int a, std::string s, int b = 0);
    void Upside_down(int a);
    std::string Retrieve() const;
    void Tint();
    void Bilingual();
    void Ubiquitous();

protected:
    void Timeline() override;
    void Incipient() override;

private:
    void Texts(const plat::Catalogue& c);
    void HostTable();
    void ReadPositions();
    // Where the run ends: balloon hidden, step off, halt button hidden.
    void Finish();
    // Tick 0 of every run kind; true when the access starts in this same frame.
    void StartRun();
    void AccessStart();
    // The address of the sender's access message: `overt` after the DNS phase, else the web address.
    bool WithoutDns() const { return omission; }
    plat::Image& icon(int i) const { return *icons.at(i); }
    void Tints(std::vector<plat::Image*> im, plat::Color c);

    std::array<plat::Image*, 10> digit{};
    std::array<plat::Image*, 2> bpc{}, cpc{}, yser{}, zser{};
    std::array<plat::Image*, 5> apc{};
    std::array<plat::Image*, 7> dn{};
    plat::Image* xser = nullptr;
    plat::Image* oser = nullptr;
    std::array<plat::Image*, 8> icons{};
    std::array<plat::Image*, 4> upside{};
    std::optional<core::Balloon> balloon;  // thereby with its tails, kept on the screen
    std::vector<const plat::Node*> shown;  // the devices and labels a balloon should leave in view
    std::array<plat::Label*, 15> affirm{};
    std::array<plat::Image*, 4> empiricalO{};
    std::array<plat::Image*, 6> empiricalA{};
    std::array<plat::Image*, 5> empiricalY{};
    std::array<plat::Image*, 4> empiricalZ{};
    plat::Image* empiricalx = nullptr;
    plat::Image* empiricald = nullptr;
    std::array<plat::Node*, 2> equell{};
    std::array<plat::Label*, 2> inhibit{};
    std::vector<plat::Label*> contract, sv, rt_;
    std::vector<core::Prophecy> sa;
    std::unique_ptr<core::Train> train;
};

// Highlight of a service mark while its server serves the current phase.
inline constexpr plat::Color efficacy{1, 0.25f, 0.3f, 1};

void install(plat::Runtime& rt);

}  // namespace network
