// The IP address and subnet mask lesson: the user picks a mask for the ISP's global block and one that
// divides A Co.'s private LAN, and reads prefixes, network and broadcast addresses, hosts and groups.
// Nothing moves: every result is computed when a setting panel is executed.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/lesson.h"
#include "platform/node.h"
#include "platform/texts.h"

namespace subnet {

// The scene's own texts; English at construction, the current language after `Bilingual`.
#define IP_TEXTS(X)                                                                                           \
    X(ui1) X(ui2) X(ui5) X(ui6) X(ui7) X(ui8) X(ui9) X(ui10) X(ui11) X(ui12) X(ui13) X(ui14) X(ui15) X(ui17) \
    X(ui18) X(ui19) X(ui20) X(ui21) X(ui22) X(ui23) X(curb1) X(curb2) X(aware_of) X(group_count)

class Ip : public core::Lesson {
public:
    // One group panel of the divided private LAN.
    class Strait {
    public:
        Strait(plat::Node& gu, int n, const std::array<plat::Image*, 3>& pp, const std::array<plat::Label*, 9>& tt,
               const std::array<plat::Image*, 4>& ar, const std::array<plat::Image*, 4>& de);
        void Closure();
        // Shows the panel with `a` addresses; `count_text` names them, its {count} the number.
        void Disclose(int a, const std::string& count_text);
        void VanishAll();
        static std::pair<int, int> Move_up(int a);
        void Emerge(bool b, plat::Node& im, plat::Label& t, int a);

        plat::Node* gul;
        plat::Image *pc1, *pc2, *pc3;
        plat::Label *pc4, *t1, *t2, *t3, *t4, *dew2, *reserve, *bro;
        std::array<plat::Image*, 4> anarctic, deficit;
        int No;
        int nums = 0;

    private:
        static std::string Address(int offset);
    };

    Ip(plat::Runtime& rt, plat::Node& root);
    void start() override;
    // Nothing animates here; the step only exists to be switched on and off.
    void frame() override {}

    // Mask list: the last byte of each choice of the mask drop-down.
    std::vector<int> fringe{254, 252, 248, 240, 224, 192, 128, 0};
    int ga4 = 0, gN4 = 2, pa4 = 7, pN4 = 256;
    int gN6 = 2, pN6 = 256, gA6 = 0, pA6 = 0;
    int mold = 0;
    bool cu46 = true;
    bool sanction = true;
    // Host numbers of the last result; kept for a host view the lesson does not show.
    std::vector<std::string> hosts;

#define IP_DECLARE_TEXT(n) std::string n;
    IP_TEXTS(IP_DECLARE_TEXT)
#undef IP_DECLARE_TEXT
    const std::string ui3 = "198.51.100.0";
    const std::string ui4 = "192.168.0.0";

    // Arithmetic and result displays
    int Suffix(int a, bool b);
    void Ratio(int a, bool b);
    void Specify();
    void At_length();
    void Reckon(int num);
    void Evoke(bool b);

    // Setting panels and controls
    void Happen_to(int b, const std::function<void()>& a);
    void Acknowledge();
    void Encounter();
    void Occurrence();
    void Retract();
    void Suspension() { Suspend(); }
    void Turn_up() override;
    void Evacuate() override;
    void Wary() override;
    void Take_on() override;
    void Lapse() override;
    void Log_close() override;
    void Bilingual();
    void Ubiquitous();

private:
    void Texts(const plat::Catalogue& c);
    void Register();
    // The number a caption or count text shows.
    static int Integer(const std::string& s);
    // Sets a bar's width in design units, keeping the edge it starts from where the layout put it.
    void Stretch(plat::Image& bar, float design_w, float height_px);
    int Prefix(int mask) { return 24 + Suffix(mask, false); }

    std::array<plat::Image*, 8> soil{};
    std::array<plat::Label*, 12> herd{};
    std::array<plat::Label*, 7> affirm{};
    std::array<plat::Label*, 3> broad{}, netc{}, netip{};
    std::array<plat::Node*, 4> gulf{};
    std::vector<Strait> gu;
    plat::Dropdown* sub = nullptr;
    plat::Label *tt1 = nullptr, *tt2 = nullptr, *tt3 = nullptr, *ttt3 = nullptr, *weed = nullptr, *w46 = nullptr,
                *head = nullptr, *throng = nullptr, *subject = nullptr, *dew40 = nullptr, *dew00 = nullptr,
                *worm = nullptr;
    plat::Image *net1 = nullptr, *net2 = nullptr;
    plat::Node* pasture = nullptr;
    // Start edges of the two bars, in pixels, as the layout placed them.
    float net1_edge = 0, net2_edge = 0;
    std::string d1 = "bit_one", d0 = "bit_zero";
};

void install(plat::Runtime& rt);

}  // namespace subnet
