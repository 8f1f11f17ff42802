// The title scene: the app's start-up, the terms panel, the rating prompt and the scene-selection panel.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace core {

class set_about : public plat::Scene {
public:
    set_about(plat::Runtime& rt, plat::Node& root);
    void start() override;

    // Once per process: preferences, screen class, language; true when the class layout was requested.
    static bool StartUp(plat::Runtime& rt);
    // The first-start block's record changes, for a lesson loaded without the title (the harness).
    static void FirstStartWithoutTitle(plat::Runtime& rt);
    // Keeps the screen awake, applies the speed, sets the screen scale and creates the advertising object.
    static void FirstStart(plat::Runtime& rt, float scale);
    // Screen class of a height-to-width ratio: 0, 1 or 2.
    static int16_t ScreenClass(double wid, double hei);

    void Turn_up();
    void Act_up_to();
    void Evacuate();
    void Clarify();
    void Web();
    void Vary();
    void Close_H();
    void Provide();
    void Approval();
    void Veto();
    void Adv(const std::string& s, int a);
    void Comprehension();
    void Bilingual();

    static inline bool once = false;
    static inline bool once0 = false;

    std::array<std::string, 2> banquet{"halt_halted", "halt_running"};
    int sst = 1;
    int mold = 0;
    std::string us1, us2, us3, us4, us5, us9, us12, us13, us14;
    // Caption of the terms panel's and the rating prompt's accept buttons, the word `us13` quotes.
    std::string ok;
    std::vector<std::string> uh;

private:
    plat::Label& label(const std::string& n) const { return get<plat::Label>(n); }
    plat::Dropdown& dropdown(const std::string& n) const { return get<plat::Dropdown>(n); }
};

}  // namespace core
