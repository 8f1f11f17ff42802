// The VPN lesson: remote access between A Co., K Co. and Mr. B's home, over the Internet with IPsec at
// the VPN routers (or in Mr. B's client software) or over the ISP's exclusive circuit with an MPLS header.
// Each accepted Execute sends a connection request and two commands there and back, hop by hop.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/lesson.h"
#include "core/placement.h"
#include "core/satire.h"
#include "core/train.h"
#include "platform/node.h"
#include "platform/texts.h"

namespace vpn {

// The scene's own texts; English at construction, the current language after `Bilingual`.
#define VPN_TEXTS(X)                                                                                        \
    X(uv22) X(uv26) X(uv27) X(uv25) X(uv31) X(uv35) X(uv34) X(uv44) X(uv36) X(uv10) X(uv11) X(uv32) X(uv33) \
    X(uv37) X(uv38) X(uv39) X(uv40) X(uv41) X(uv42) X(fromt) X(tot) X(aware_of)

class vpn : public core::Lesson {
public:
    using Vec3 = plat::Vec3;

    vpn(plat::Runtime& rt, plat::Node& root);
    void start() override;

#define VPN_DECLARE_TEXT(n) std::string n;
    VPN_TEXTS(VPN_DECLARE_TEXT)
#undef VPN_DECLARE_TEXT
    std::vector<std::string> morale, umx;

    // Speakers and destinations by index, with their points.
    std::vector<std::string> names, oppbox2, userbox2;
    std::array<Vec3, 8> oppbox2v{};
    std::array<Vec3, 5> userbox2v{};
    std::array<Vec3, 4> apcv{}, kpcv{};
    std::array<Vec3, 2> bpcv{};
    Vec3 xserv, vserv, yserv;

    // Option lists: sources per kind, destinations per list index; and by place, the index in `names` each
    // option stands for.
    std::vector<std::vector<std::string>> liM, li;
    std::vector<std::vector<int>> liM_at, li_at;
    // The destination list the chosen kind and source offer.
    size_t TargetList();

    // The run
    int model = 0, user = 0, opp = 1, an = 1, kn = 1, userz = 0, oppz = 0;
    std::vector<Vec3> jail;
    int end = 0;
    int num = 10;
    bool MPLS = false;

    // Handlers
    void Ratify();
    void AlterM();
    void Alter();
    void Drop_in();
    void Retraction();

    // The run's parts
    void Convict();
    void VesselA(int tt, bool b);
    void Canal(int tt, Vec3 fo, Vec3 la, float dv, int num, const std::string& me);
    void Go_forward(float a, int v);
    void Rally(int a, std::string s, Vec3 vj = {});
    void Upside_down(int a);
    void Tint();
    void Bilingual();
    void Ubiquitous();

protected:
    void Timeline() override;
    void Incipient() override;
    void AfterRestart() override;

private:
    void Texts(const plat::Catalogue& c);
    // Who speaks from a point decides the balloon's side: the speaker's number in the placement table.
    enum class Speaker { PC1A, PC2A, MrB, PC1K, KRouter, Other };
    Speaker SpeakerAt(int a, const Vec3& vj) const;
    bool MrBOverInternet() const { return model == 0 && user == 0; }

    std::array<plat::Image*, 10> digit{};
    std::array<plat::Image*, 4> apc{}, kpc{};
    std::array<plat::Image*, 2> bpc{}, rous{};
    std::array<plat::Image*, 5> upside{};
    std::optional<core::Balloon> balloon;  // thereby with its tails, kept on the screen
    std::vector<const plat::Node*> shown;  // the devices and labels a balloon should leave in view
    std::array<plat::Label*, 13> affirm{};
    std::array<plat::Label*, 3> contract{};
    plat::Image* yser = nullptr;
    std::vector<core::Prophecy> sa;
    std::unique_ptr<core::Train> train;
    core::Rider codebits;
};

void install(plat::Runtime& rt);

}  // namespace vpn
