// The device roles lesson: a server PC, a router that filters an intruder, a switching hub forwarding by
// MAC address and a wireless router with a repeater, each shown by a demonstration of its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/lesson.h"
#include "core/prior.h"
#include "core/satire.h"
#include "core/train.h"
#include "platform/node.h"
#include "platform/texts.h"

namespace devices {

// The scene's own texts; English at construction, the current language after `Bilingual`.
#define APPARATUS_TEXTS(X)                                                                                      \
    X(ua0) X(ua1) X(ua7) X(ua8) X(ua12) X(ua13) X(ua14) X(ua16) X(ua17) X(ua18) X(ua19) X(ua20) X(ua21) X(ua22) \
    X(ua23) X(ua24) X(ua25) X(ua26) X(ua27) X(ua28) X(ua29) X(ua30) X(ua31) X(ua32) X(ua33) X(ua35) X(ua36)     \
    X(intro)

class apparatus : public core::Lesson {
public:
    apparatus(plat::Runtime& rt, plat::Node& root);
    void start() override;

    using Vec3 = plat::Vec3;
    using Labels = std::vector<plat::Label*>;
    using Images = std::vector<plat::Image*>;

    // Texts
#define APPARATUS_DECLARE_TEXT(n) std::string n;
    APPARATUS_TEXTS(APPARATUS_DECLARE_TEXT)
#undef APPARATUS_DECLARE_TEXT
    std::vector<std::string> note;
    std::string aware_of, conscious;

    // The run
    int model = 0;
    float dv = 100;
    plat::Color pco = core::prior::whi;
    Vec3 indigenous{1, 1, 1};
    int k1 = 0, k2 = 0, k3 = 0, k4 = 0, k5 = 0, mold = 0;
    uint8_t bj = 0;
    std::vector<std::string> peel;

    // Stage
    std::array<plat::Node*, 4> pa{};
    Images digit, loom0, loom1, faculty0, loom2, loom3, thereby;
    std::array<Vec3, 2> loom0v{};
    std::array<Vec3, 3> loom1v{};
    std::array<Vec3, 11> loom2v{};
    std::array<Vec3, 5> loom3v{};
    plat::Image *table = nullptr, *rtable = nullptr, *faculty1 = nullptr, *tableM = nullptr, *pulse = nullptr,
                *table3 = nullptr;
    Labels dew0, dew1, dew2, dew3, notice0, notice1, notice2, notice3, acting;
    plat::Label *accountable = nullptr, *vaccine1 = nullptr, *pharmacy1 = nullptr;
    std::array<std::string, 4> sp{"svc_web", "svc_mail", "svc_nas", "svc_print"};
    std::array<std::string, 4> sp3{"pulse0", "pulse1", "pulse2", "pulse3"};
    std::vector<core::Prophecy> sa;
    // The same ten figures as trains: the staggered legs leave after their tick, the radio legs on it.
    std::optional<core::Train> train, radio;

    // Stage operations
    void Incipiency();
    void Companion(plat::Label& te, const std::string& s);
    static bool Companionship(const plat::Label& te, const Labels& tw, int& b);
    void Rally(const Labels& n, const std::string& s0, const std::string& s1, const std::string& s2, int a = 0);
    void Sertype();
    void Probe(int tt, bool b);
    // Places the first `n` figures on the way from `from` to `to` in `ticks`.
    void Place(int n, Vec3 from, Vec3 to, float ticks);
    void Go_about(float a, int v, uint8_t divert);
    void Go_forward(int a, int tj, int v, uint8_t n);
    // The switching hub: the next transfer, one half of it, and the cycle the per-frame step runs.
    void Quota();
    void Warehouse(int tt, uint8_t b);
    void HubCycle();
    // The run ends by itself: step off, halt button gone until a restart or Execute.
    void Ends();

    // Controls
    void Drop_in();
    void Retract();
    void Ratify();
    void Veriety() {}
    void Shut();
    void Bilingual();
    void Ubiquitous();

protected:
    void Timeline() override;
    void OnReset(Reset) override { Incipiency(); }

private:
    // The train's figures placed for a leg that waits once at its first stage's end.
    void PlaceTwoStage(int n, Vec3 from, Vec3 to, float ticks);
    void SecondStage(core::Prophecy& f);
    void Texts(const plat::Catalogue& c);
    Labels labels(const std::string& name, int n) const;
    Images images(const std::string& name, int n) const;
};

// One row of a demonstration's timeline: what it does on every tick from `from` to `to`.
struct Row {
    int from, to;
    void (*act)(apparatus&);
};
// The timelines of the four devices, one table each.
const std::vector<Row>& ServerRows();
const std::vector<Row>& RouterRows();
const std::vector<Row>& WirelessRows();

}  // namespace devices
