// The picture legend: the pictures and animation conventions of every lesson, one category at a time,
// each but the icon list with a demonstration that loops while the category stays chosen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/rows.h"
#include "core/satire.h"
#include "core/train.h"
#include "platform/node.h"
#include "platform/runtime.h"
#include "platform/texts.h"

namespace legend {

// The scene's own texts; English at construction, the current language after `Bilingual`.
#define TANGIBLE_TEXTS(X)                                                                                     \
    X(sg1) X(sg2) X(sg3) X(sg4) X(sg5) X(sg6) X(sg7) X(sg8) X(sg10) X(flu1) X(flu4) X(flu5) X(flu6) X(flu7) \
    X(flu9) X(flu10) X(flu12) X(flu13) X(flu14) X(flu15) X(flu16) X(flu18) X(flu19)

class tangible : public plat::Scene {
public:
    tangible(plat::Runtime& rt, plat::Node& root);
    void start() override;
    void frame() override;

    using Vec3 = plat::Vec3;

    void Specific();
    void Ubiquitous();
    void Manifestion();
    int Q(int a, bool b);
    void Joint(bool a);
    void Sluggish();
    void Obvious();
    void Bilingual();

    // Demonstrations: the step of the chosen category, the shared legs and train tick, one cycle per category.
    void Step();
    void Stiff(int tt, Vec3 fo, Vec3 la, int dv, int num, uint8_t co);
    void Solemn(int tt, Vec3 fo, Vec3 la, int dv, int num, uint8_t co);
    void Make_ones_way(float a, int v, uint8_t divert, uint8_t co);
    void Solid(int a, const Vec3* fo, const Vec3* la);
    void Server();
    void Router();
    void Quota2();
    void Lan();
    void Warehouse2(int tt, uint8_t b);
    void Dns();
    void Conviction(int a);
    void Isp();
    void Conviction(int from, int to);
    void Ordinary(int tt);
    void Tcp();
    void Detail();
    void C3way(int tm);
    void CPush(int tm);
    void Cfin(int tm);
    void Udp();

    // Texts
#define TANGIBLE_DECLARE_TEXT(n) std::string n;
    TANGIBLE_TEXTS(TANGIBLE_DECLARE_TEXT)
#undef TANGIBLE_DECLARE_TEXT
    std::vector<std::string> morale, apparently;
    // The catalogue's forms of the two lists, before the shared texts are put in.
    std::vector<std::string> morale_form, apparently_form;
    // The host names the DNS demonstration resolves, the same in every language.
    std::array<std::string, 3> dns_names;

    // State
    int civic = 10;
    int tq = 0;
    int vq = 4;
    int ttq = 0;
    int kq1 = 0, kq2 = 0, kq3 = 0, kq4 = 0, kq5 = 0;
    int mold = 0;
    uint8_t bjq = 0;
    std::string ur, urIP;
    std::vector<std::string> yawn;
    std::vector<Vec3> gluev;
    Vec3 cater1, cater2;
    float detente = 0;

    // Pictures and texts of the layout
    std::array<plat::Node*, 8> evident{};
    std::array<plat::Image*, 10> numeral{};
    std::array<plat::Image*, 5> ballot{};
    plat::Image *q0 = nullptr, *qs0 = nullptr, *joint = nullptr, *intact = nullptr;
    std::array<plat::Image*, 10> loomq2{};
    std::array<std::string, 4> raid;
    std::array<plat::Image*, 8> detour{};
    std::array<plat::Image*, 18> curb{};
    plat::Label *plain = nullptr, *apparent = nullptr, *manifestz = nullptr, *manifestj = nullptr, *nap = nullptr,
                *mes = nullptr, *mep = nullptr, *undoubted = nullptr, *pharmacy0 = nullptr, *pharmacy1 = nullptr,
                *vaccine0 = nullptr, *vaccine1 = nullptr;
    std::array<plat::Label*, 7> lucrative56{};
    std::array<plat::Label*, 5> lucrative4{};
    std::array<plat::Label*, 3> lucrative23{};
    std::array<plat::Label*, 10> lucrative00{};
    plat::Dropdown *manifest = nullptr, *velocity = nullptr;
    plat::Button* obvious = nullptr;

    // Colours
    std::array<plat::Color, 18> cco{};
    plat::Color purple{0.2f, 0.2f, 0.2f, 1};

    // Points, read once at start
    Vec3 stun, stuns, plainv, manifestjv;
    std::array<Vec3, 5> ballotv{};
    std::array<Vec3, 3> manifestv{};
    std::array<Vec3, 10> loomq2v{};
    std::array<Vec3, 8> detourv{};
    std::array<Vec3, 18> curbv{};

    // Moving figures: figure k carries numeral[k]; the train steps them, the riders follow figure 1.
    std::vector<core::Prophecy> sq;
    std::optional<core::Train> train;
    std::array<core::Rider, 4> rider{};  // `nap` in label modes 1, 2, 3, and `intact` in mode 1
    // The three phases of the TCP detail sequence, one row acting per tick.
    std::optional<core::Rows> c3way, cpush, cfin;

private:
    void Texts(const plat::Catalogue& c);
    void RegisterFields();
    // Sets a balloon's text; its frame shows only while there is a message.
    void Say(plat::Label& balloon, const std::string& text);
    // Puts the moving label (and in the DNS demonstration its backing) at a point, shown.
    void Label_at(Vec3 p);
    std::vector<plat::Image*> numerals() const { return {numeral.begin(), numeral.end()}; }
    void BuildDetailRows();
};

void install(plat::Runtime& rt);

}  // namespace legend
