// What the lesson says and keeps of it: the balloons, the two side logs on the stage, the run scripts
// the log panel and a chapter jump compose from, and the stage a jump restores.
#include "scenes/web/web.h"

namespace web {

void prior::Rally(int a, const std::string& s, int b) {
    obj("upside0").set_active(b == 1);
    const std::string said = Said(s);
    pile += 1;
    const bool pc = a == 0;
    obj(pc ? "tume1" : "tume2").set_active(true);
    obj(pc ? "upside1" : "upside2").set_active(true);
    (pc ? pcl : sel).push_back(std::to_string(pile) + "." + said);
    Lbl(pc ? "thus" : "hence").set_text(said);
    ShowSideLog(pc ? 0 : 1);
}

void prior::ShowSideLog(int side) {
    std::string text;
    for (auto& line : side == 0 ? pcl : sel) text += line + "\n\n";
    Lbl(side == 0 ? "pcM" : "seM").set_text(text);
}

void prior::Lay() {
    const std::string psh = "(PSH) ";
    stack = {
        {{0, G::up1}, {1, uu2}, {0, uu3}},
        {{0, G::up1}, {0, G::upa50}, {1, Sentences(G::uu5, G::upa02)}, {0, G::uu5}, {0, psh + uu7}, {1, G::upa2 + psh + G::up2},
         {0, uu9}, {1, psh + uu8}, {0, uu9}, {1, psh + uu10}, {0, G::upa2}, {0, G::upa17}, {1, G::upa2}, {1, G::upa8},
         {0, G::upa2}, {0, G::upa10}},
        {{0, uu12}, {1, uu2}, {0, uu3}},
        {{0, uu12}, {0, G::upa50}, {1, Sentences(G::uu5, G::upa02)}, {0, G::uu5}, {0, uu13}, {1, uu15}, {1, uu14}, {0, uu16},
         {0, uu17}, {0, uu18}, {0, uu19}, {0, uu21}, {1, uu22}, {1, uu20}, {2, uu30}, {2, uu23}, {0, uu24},
         {0, psh + uu7}, {1, uu25}, {1, uu26}, {1, "(ACK)+(PSH) " + uu8}, {0, uu27}, {0, uu9}, {1, psh + uu8},
         {0, uu9}, {1, psh + uu10}, {0, G::upa2}, {1, uu28}, {0, u250}, {1, G::upa2}, {1, G::upa8}, {0, G::upa2},
         {0, G::upa10}},
    };
}

std::string prior::Mishap() {
    if (G::level == 2) return G::uj47;
    if (G::level == 1) return uj48;
    return "";
}

const std::vector<prior::Entry>* prior::Script() const {
    if (G::theme != Http && G::theme != Ssl) return nullptr;
    size_t index = static_cast<size_t>(G::level + 2 * G::theme - 1);
    return index < stack.size() ? &stack[index] : nullptr;
}

core::Lesson::Script prior::Numbered() {
    core::Lesson::Script plain;
    if (auto* script = Script())
        for (auto& [speaker, message] : *script) plain.emplace_back(std::to_string(speaker), message);
    // A copy: the stored scripts never carry the preface.
    return WithPreface(plain, 1, "0");
}

std::string prior::ComposeLog() {
    // Web video has no script: its log is empty, and that is no fault.
    if (!Script()) return "";
    auto named = Numbered();
    for (auto& entry : named) entry.first = peel.at(static_cast<size_t>(std::stoi(entry.first)));
    return ScriptedLogText(named, true);
}

void prior::RebuildSideLogs() {
    pcl.clear();
    sel.clear();
    if (Script()) {
        auto script = Numbered();
        for (int i = 0; i < pile && i < static_cast<int>(script.size()); ++i) {
            auto& [speaker, message] = script[static_cast<size_t>(i)];
            (speaker == "0" ? pcl : sel)
                .push_back(std::to_string(i + 1) + "." + Said(message));
        }
    }
    ShowSideLog(0);
    ShowSideLog(1);
}

void prior::AfterJump() { RebuildSideLogs(); }

int prior::MessagesBefore(int) {
    static const std::vector<int> http{0, 4, 8, 11};
    static const std::vector<int> ssl{0, 4, 7, 12, 16, 21, 24, 28};
    const auto& piles = G::theme == Ssl ? ssl : http;
    return piles.at(static_cast<size_t>(scar - 1));
}

void prior::Rebuild(int) {
    obj("brow").set_active(true);
    if (G::theme == Http) {
        // The connection stands from chapter 2's first tick on, also when a jump skipped that tick.
        obj("join").set_active(scar >= 3);
        if (scar == 3) CodeBits("ACK");
        return;
    }
    for (const char* n : {"keyp", "keys", "certi"}) obj(n).set_active(true);
    if (scar >= 3) {
        for (const char* n : {"keypy", "certiy"}) obj(n).set_active(true);
        CodeBits("ACK");
    }
    if (scar >= 5)
        for (const char* n : {"keyc1", "keyc2", "keycy1", "keycy2"}) obj(n).set_active(true);
    // The protocol of the chapter, whichever chapter the jump came from.
    Lbl("vaccine1").set_text(scar >= 5 && scar <= 7 ? "TCP+SSL" : "TCP");
    switch (scar) {
        case 1:
            obj("certiz").set_active(true);
            obj("key0").set_active(true);
            obj("join").set_active(false);
            break;
        case 2:
            for (const char* n : {"certiz", "key0", "join"}) obj(n).set_active(true);
            break;
        case 3:
        case 5:
            obj("join").set_active(true);
            break;
        case 4:
            obj("partake_cy").set_active(true);
            obj("join").set_active(true);
            break;
        case 6: {
            // Chapter 5's last train leaves the data standing at the PC.
            auto& data = sa.at(0);
            data.Incipient(serP, pcP, 100);
            data.Give_back(1);
            data.Turn_up();
            G::Dtint(4, digit);
            obj("join").set_active(true);
            break;
        }
        case 7:
            G::Dtint(4, digit);
            digit.at(0)->color = G::whi;
            obj("join").set_active(true);
            break;
        case 8: obj("join").set_active(true); break;
        default: break;
    }
}

}  // namespace web
