// The LAN, DHCP and NAT lesson: PCs get private addresses by DHCP, find their gateway by ARP and reach
// the outside site through NAT, NAPT or a proxy, while the router stops an intruder and lets an outside
// user reach the LAN's web server by static NAT.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/lesson.h"
#include "core/placement.h"
#include "core/prior.h"
#include "core/satire.h"
#include "platform/node.h"
#include "platform/texts.h"
#include "scenes/lan/variants.h"

namespace lan {

// The scene's own texts; English at construction, the current language after `Bilingual`.
#define LAN_TEXTS(X)                                                                                          \
    X(ul0) X(ul00) X(ul10) X(ul19) X(ul22) X(ul36) X(ul37) X(ul38) X(ul39) X(ul40) X(ul41) X(ul42) X(ul43)  \
    X(ul45) X(ul61) X(ul1) X(ul25) X(ul2z) X(ul2) X(ul4) X(ul3) X(ul02) X(ul27) X(ul28) X(ul29) X(ul6)     \
    X(ul7) X(ul8) X(ul64) X(ul11) X(ul12) X(ul14) X(ul18) X(ul15) X(ul16) X(ul17) X(ul44) X(ul600)         \
    X(ul120) X(ul20) X(ul21) X(ul30) X(ul31) X(ul34) X(ul32) X(ul33) X(ul58) X(ul59) X(ul24) X(ul62)       \
    X(ul63) X(ul300) X(ul52) X(ul53) X(ul54) X(ul55) X(ul56) X(ul57) X(ul60) X(ul65) X(ul46) X(ul47)       \
    X(ul49) X(ul50) X(ul48) X(ul51) X(from_tag) X(to_tag) X(isp_x) X(isp_y) X(y_server) X(faxen_server)   \
    X(faxen_webmail)

class Lan : public core::Lesson {
public:
    Lan(plat::Runtime& rt, plat::Node& root);
    void start() override;
    void frame() override;

    using Vec3 = plat::Vec3;

    // Texts
#define LAN_DECLARE_TEXT(n) std::string n;
    LAN_TEXTS(LAN_DECLARE_TEXT)
#undef LAN_DECLARE_TEXT
    std::vector<std::string> ulx, pesticide, rebellion, grease, attention;
    std::string sever;
    // Texts the chain variants say in a rewritten form, composed once with the table.
    std::string up0_http, ul57_60, ul49_imap, ul50_imap;

    // Devices and their points
    std::array<plat::Image*, 3> pc{};
    plat::Image *serD = nullptr, *serF = nullptr, *serPro = nullptr, *serW = nullptr, *faxen = nullptr,
                *smtp = nullptr, *inhabitant = nullptr;
    plat::Node* hacker = nullptr;
    std::array<Vec3, 3> pcv{};
    Vec3 serDv, serFv, serProv, serWv, faxenv, smtpv, habitatv, hacv, oggv;
    float hacvx = 0;
    std::array<Vec3, 2> ip0v{};
    std::array<Vec3, 3> ipv{};

    // Per-PC controls and labels
    std::array<plat::Toggle*, 3> on{};
    std::array<plat::Button*, 3> netb{};
    std::array<plat::Label*, 3> iplo{}, iploR{}, ipgl{}, pcport{};
    std::array<plat::Image*, 5> mac{}, acclaim{};

    // Other pictures and labels
    plat::Image* thereby = nullptr;
    plat::Label* thus = nullptr;
    std::array<plat::Image*, 2> upside{};
    std::optional<core::Balloon> balloon;  // thereby with its tails, kept on the screen
    plat::Label *ipg1 = nullptr, *ipg2 = nullptr, *ipg3 = nullptr, *flush = nullptr, *stock = nullptr,
                *maxim = nullptr, *ip0 = nullptr, *ipG = nullptr, *ipg0 = nullptr, *ipstatic = nullptr,
                *dewhabi = nullptr, *dewh = nullptr, *shield = nullptr, *serport = nullptr, *dew10 = nullptr,
                *dew11 = nullptr, *dewsm = nullptr, *dew33 = nullptr, *dew330 = nullptr, *dewPro = nullptr,
                *affirm = nullptr, *abreast = nullptr, *tj = nullptr, *sc = nullptr, *aspect = nullptr,
                *subject = nullptr, *pharmacy0 = nullptr, *pharmacy1 = nullptr, *vaccine0 = nullptr,
                *vaccine1 = nullptr;
    plat::Image *ipGg = nullptr, *ipGg2 = nullptr, *conserve = nullptr, *courier = nullptr, *rag = nullptr,
                *empirical = nullptr, *empirical2 = nullptr, *abreast0 = nullptr;
    plat::Node* staple = nullptr;
    std::array<plat::Image*, 6> refusal{};
    std::array<plat::Label*, 6> dumper{};
    std::array<plat::Image*, 3> join00{};
    std::array<std::string, 3> raid{"svc_web", "svc_mail", "svc_file"};
    std::array<std::string, 6> visa{"dest_web", "dest_smtp", "dest_pop", "dest_imap", "dest_ftp", "dest_ssh"};

    // Figures
    std::vector<plat::Image*> digit, desire;
    std::vector<core::Prophecy> sa, crave;
    float dv = 100;
    int crew = 5;
    float xxf = 0, yyf = 0;
    // Where the moving label stops: short of the device its train goes to, so it never covers one.
    Vec3 label_end{};
    bool label_on_device = false;  // just placed on a device; its next leg starts beside it

    // Address model, by slot (arp, slot_of and port_of by PC)
    std::array<int, 3> ips{}, era{}, sport{};
    std::array<std::string, 3> web{};
    std::array<bool, 3> arp{};
    // The slot and the source port of each PC are kept here, never read back from label texts.
    std::array<int, 3> slot_of{-1, -1, -1};
    std::array<int, 3> port_of{};
    // Whether the PC's current access began with an ARP exchange (back returns to it only then).
    std::array<bool, 3> arp_ran{};
    int bee = 0;
    int now = 100;
    bool onoff = true;
    int yearn = 0;
    int eagerT = 0;
    plat::Color globalB{0, 0.06f, 1, 1};

    // Settings of the run
    uint8_t rip = 0;
    uint8_t kindle = 1;

    // Phase machine
    int phase = 0;

    // Chain step
    bool coherent = false;
    std::vector<int> posterity;
    int yardstick = 1;
    int bounds = 1;
    bool terminal = false;
    StepVariant step;  // the chain variant of this visit, chosen at load

    // Stage operations
    void Make_possible(bool b);
    std::pair<std::string, std::string> Subjective();
    void Ubiquitous();
    void Focal();
    void Bilingual();
    void Institution(bool b);
    void HackExistence();

    // Step actions
    void par1() { Participate_in(0, [](const std::string&) {}); }
    void par2() { Participate_in(1, [](const std::string&) {}); }
    void par3() { Participate_in(2, [](const std::string&) {}); }
    void bre1() { AccessButton(0); }
    void bre2() { AccessButton(1); }
    void bre3() { AccessButton(2); }
    // A PC's access button: a PC without an address has no access to start or end.
    void AccessButton(int u) {
        if (slot_of.at(static_cast<size_t>(u)) >= 0) Break_into(u, [] {}, 1);
    }
    void Participate_in(int u, const std::function<void(const std::string&)>& a);
    void Break_into(int u, const std::function<void()>& a, uint8_t bx);
    void Netset();
    void Nationality();
    void Civilian(bool b);
    void Flushset();
    void Work_out();
    void Apprentice(bool b, bool c);
    void Aspiration_DHCP();
    void Intervene_DHCP();
    void Put_outHack();
    void Put_outResident();
    void District(uint8_t a);
    void Evasive(bool b);
    // Chain step: the next phase of the list, PC A's automatic press, and the step's end with its note.
    void Oblique();
    void Approach();
    void ToDNS();
    // The note that ends this visit: the hand-over to the DNS step or the closing note.
    int EndNote(bool hand_over) const;
    void StepEnd(int note);

    // Balloon, live log, movers, Discard marks
    void thuss(const std::string& s, Vec3 v, bool b, const std::function<void(plat::Label&)>& a = {});
    void Not_more_than(int tm, const std::string& s, Vec3 v);
    void Tint(plat::Image& i, const std::function<void(plat::Image&)>& a = {});
    void Go_forward(float a, int n);
    void Make_for(float a, int v);
    void Go_through(float a, int v);
    void Go_up(float a);
    void Preside();
    std::vector<core::Area> LabelObstacles() const;
    core::Area BalloonArea(Vec3 v) const;
    std::vector<core::Area> BalloonKeepsClear() const;
    core::Area TextArea(const plat::Label& l) const;
    core::Area LabelStage() const;
    void Turn_down(bool b, int a1, int a2);

    // Controls
    void Acknowledge();
    void Encounter();
    void Retract();
    void Vary();
    void Take_over();
    void Resetter();
    void Shrewd();
    void Sh_close();
    void Real_flow() {}
    void Suspension() { Suspend(); }
    void Recession() override;
    void Leave_out();
    void Rewind() override;
    void Work(bool b);
    void Blot_out(int d);
    void RestartTick();
    void IpgSet();

    // A message of a timeline: its tick, who says it and what.
    enum class Speaker { Pc, Router, Gateway, Dhcp, Site, Server, Proxy, Hacker, User, WebServer, Isp };
    using TextOf = const std::string& (*)(const Lan&);
    struct Said {
        int tick;
        Speaker who;
        TextOf text;
    };
    // The messages a phase posts on its own ticks for the current kind, level and variant, in order.
    const std::vector<Said>& Messages(int ph) const;
    // Whether the handler that enters the phase posts its first message before tick 0.
    static bool PostsOnEntry(int ph) { return ph == 1 || ph == 11 || ph == 2 || ph == 3; }
    // Lines a phase has added to the live log by tick `tick`.
    int Posted(int ph, int tick) const;
    Vec3 Where(Speaker s) const;

    // The outside access's variant: what the request and the answer carry, keyed by lesson and contents.
    struct Access {
        int request_count;
        float to_gateway, onward;
        const char* protocol;
        int tick1_picture;  // index into acclaim, -1 none
        bool encrypting;
        bool at_isp;        // the server reached at tick 400 is the ISP mail server
        TextOf request, got, sends, delivers, received;
        int received_picture;
        int end_tick;
    };
    const Access& Variant() const;

    // Mail sending in a chain takes its own branch of the access phases.
    bool MailSending() const { return coherent && core::prior::agenda == 2 && core::prior::theme < 2; }
    bool Both() const { return core::prior::microbe == 3; }

private:
    std::string ComposeLog() override { return LiveLogText(true); }
    bool IsPreStep() const override { return coherent; }
    int NextStepAdvance() const override;
    int MarkerLineForNext() const override;

    // Timelines
    void Idle();
    void Dhcp();
    void Arp();
    bool NatAccess();
    void ProxyAccess();
    void StoreAccess();
    void MailSend();
    void Cache();
    void Forward();
    void ChainSetUp();
    void ChainHead();
    // A visit's first frame sets it up; a skip pressed in the frame that started the visit (after the
    // explanation's Close or a restart) finds that set-up done first.
    void ChainHeadPending();
    void ServerSideBack(bool answer);
    void SkipChainRequest();
    void Intruder();
    void Outside();
    void Lease();
    void EndAccess();
    void AnswerToPc(Vec3 from);
    void LabelLeavesPc();
    void LabelPassesGateway();
    void TranslationLine();
    void CrossGateway(int n, Vec3 to, float d);
    void Say(int ph);

    // Helpers
    Vec3 Gateway() const { return rip == 2 ? serProv : serFv; }
    int GatewayNode() const { return rip == 2 ? 5 : 4; }
    // The two PCs other than `u`, lower number first.
    std::pair<int, int> Others(int u) const;
    void Lane(int lane, Vec3 from, Vec3 to, float d);
    void Train(int n, Vec3 from, Vec3 to, float d);
    void ExtinguishAll();
    std::string PortPart() const;
    std::string Private(int u) const;
    void PlaceLabel(Vec3 at, plat::Image& backing, bool on_device = true);
    void AddressStep();
    void Texts(const plat::Catalogue& c);

    std::string ul48_form, ul51_form;
    std::vector<std::string> attention_form;
};

void install(plat::Runtime& rt);

}  // namespace lan
