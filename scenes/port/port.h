// The port number lesson: which port a server program listens on and which port a client uses, in
// thirteen services at two levels; the Advanced runs show every TCP segment and port state, in chapters.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/lesson.h"
#include "core/prior.h"
#include "core/rows.h"
#include "core/satire.h"
#include "core/train.h"
#include "platform/node.h"
#include "platform/texts.h"

namespace port {

// The scene's own single texts; English at construction, the current language after `Bilingual`.
#define PORT_TEXTS(X)                                                                                       \
    X(up42) X(up43) X(up44) X(up45) X(up47) X(up50) X(up51) X(up35) X(up020) X(up21) X(up23) X(up24)       \
    X(up240) X(up25) X(up26) X(up277) X(up28) X(up29) X(up290) X(up30) X(up31) X(up32) X(up33) X(up36)     \
    X(up4) X(up5) X(up6) X(up66) X(up7) X(up52) X(up8) X(up012) X(up12) X(up13) X(up14) X(up15) X(up9)     \
    X(up99) X(up99x) X(up01) X(up02) X(up10) X(up03) X(up11) X(up17) X(up18) X(up19) X(up177) X(up171)    \
    X(up173) X(up174) X(aware_of)

class Port : public core::Lesson {
public:
    using Vec3 = plat::Vec3;
    using G = core::prior;
    // One log line of a run: a line code (speaker, or speaker and port) and its message.
    using Entry = std::pair<int, std::string>;

    Port(plat::Runtime& rt, plat::Node& root);
    void start() override;

    // Texts
#define PORT_DECLARE_TEXT(n) std::string n;
    PORT_TEXTS(PORT_DECLARE_TEXT)
#undef PORT_DECLARE_TEXT
    std::vector<std::string> morale;
    // The server port toggles' captions, then the DHCP client toggle's; each opens with its port number.
    std::vector<std::string> indicators;
    std::array<std::string, 14> upx{};
    std::array<std::string, 4> peel{};
    const std::array<std::string, 1> exterior{"25"};
    const std::array<std::string, 11> state{"(LISTENING)",   "(ESTABLISHED)", "(CLOSE_WAIT)", "(TIME_WAIT)",
                                            "(SYN_SENT)",    "(SYN_RECEIVED)", "(FIN_WAIT_1)", "(FIN_WAIT_2)",
                                            "(CLOSING)",     "(LAST_ACK)",    "(CLOSED)"};
    const std::array<plat::Color, 4> co{G::pale, plat::Color{0.9f, 0.6f, 0, 1}, plat::Color{0, 0.9f, 0.15f, 1},
                                        plat::Color{0, 0.06f, 1, 1}};

    // The run
    int theme = 0;
    std::vector<std::string> ls, lp;
    std::vector<std::vector<Entry>> stack;

    // Stage
    Vec3 pc1v{}, serv{}, dns2v{}, dns3v{}, dns4v{}, leavev{}, serP2v{}, serP2vv{}, vk1{}, vk2{}, pc1vz{}, servz{},
        finv{};
    std::vector<plat::Image*> digit;
    std::vector<core::Prophecy> sa;
    static constexpr float dv = 100;

    // Set-up and the contents panel
    void Bilingual();
    void Ubiquitous();
    void Vary();
    void Admission();
    void Exposure();
    void Retract();
    std::pair<std::string, std::string> Subjective() const;
    void Lay();

    // Port indicators and labels
    void ToggV(plat::Toggle& toggle, bool hide);
    void Togg(plat::Toggle& toggle, std::vector<std::string>& list);
    void Togg(plat::Toggle& toggle, std::vector<std::string>& list, int po);
    void Praise(int a1, int a2);
    void WritePortLabels(bool with_state);

    // Timeline pieces
    void Go_forward(float a, int v);
    void Go_Through(float a, int v, int c);
    void Joint(int a, int c);
    void Rally(int a, const std::string& s);
    void Deputy(plat::Label& f, const std::string& s);
    void Companion(plat::Label& te, const std::string& s);
    void Put_down(plat::Label& po, const std::string& n, int a);
    void Incipiency(int b, int a);
    // The sub-timelines: handshakes and closes, played on every tick of their window from its start tick.
    void C3way(int am, int tm);
    void C3wayD(int am, int tm);
    void Cfin(int tj, bool b, int a);
    void CfinD(int tj);

    // Working state of a handshake, written at its first step and read by the later ones.
    Vec3 jvff{}, jvll{};
    plat::Label *jffM = nullptr, *jllM = nullptr, *jffPort = nullptr, *jllPort = nullptr;
    std::vector<std::string>*jfp = nullptr, *jap = nullptr;
    int amj = 0, amm = 0;

protected:
    void Timeline() override;
    void Incipient() override;
    void Beginning() override;
    void AfterRestart() override;
    void Rebuild(int tick) override;
    int MessagesBefore(int tick) override;
    std::string ComposeLog() override;

private:
    // The contents panel's scenario and its number: position 0 is scenario 0, position p > 0 is p + 1.
    static int ThemeOf(int position) { return position + (position > 0 ? 1 : 0); }
    bool WithStates() const { return G::level >= 2 && theme <= 11; }
    void TransportLine();
    void PlaceSecondServerLabel(bool at_execute);
    std::string Speaker(int code) const;

    void BuildElementary();
    void BuildAdvanced();
    void BuildSubTimelines();
    std::map<int, core::Rows> elementary_, advanced_;
    // The handshakes by mode, the relay handshakes by mode, the closes by (last, path), the relay's close.
    std::map<int, core::Rows> c3way_, c3wayD_;
    std::map<std::pair<bool, int>, core::Rows> cfin_;
    std::optional<core::Rows> cfinD_;
    std::string SynMessage() const;
    void SayBits(const std::string& bits) { codebits_->Say(bits); }
    // A port label restored by a jump: shown, and reading the number in a state when one is given.
    void Restore(plat::Label& label, const std::string& n, int a);
    void Place(int n, Vec3 from, Vec3 to, float ticks = dv) { train_->Set(n, from, to, ticks); }
    void Clear(plat::Label& balloon) { Companion(balloon, ""); }
    void Show(plat::Node& n) { n.set_active(true); }
    void Hide(plat::Node& n) { n.set_active(false); }
    void EndRun();

    std::optional<core::Train> train_;
    std::optional<core::Rider> codebits_, codebits_right_;

    // Objects by their names in the layout
    plat::Label& Lbl(const std::string& n) const { return get<plat::Label>(n); }
    plat::Image& Img(const std::string& n) const { return get<plat::Image>(n); }
    plat::Label& pcM() const { return Lbl("pcM"); }
    plat::Label& seM() const { return Lbl("seM"); }
    plat::Label& dnM() const { return Lbl("dnM"); }
    plat::Label& serPort(int i) const { return Lbl("serPort[" + std::to_string(i) + "]"); }
    plat::Label& pcPort(int i) const { return Lbl("pcPort[" + std::to_string(i) + "]"); }
    plat::Label& dnsPort() const { return Lbl("dnsPort"); }
    plat::Image& acclaim(int i) const { return Img("acclaim[" + std::to_string(i) + "]"); }
    plat::Toggle& toS(int i) const { return get<plat::Toggle>("toS[" + std::to_string(i) + "]"); }
    plat::Toggle& tangle(int i) const { return get<plat::Toggle>("tangle[" + std::to_string(i) + "]"); }

    void Texts(const plat::Catalogue& c);
};

// The picture sets of the applications: the server programs and the PC programs.
extern const std::array<const char*, 8> kEquivalent;
extern const std::array<const char*, 3> kRaid;

void install(plat::Runtime& rt);

}  // namespace port
