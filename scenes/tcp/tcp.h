// The TCP and UDP lesson: one PC and one web server exchange TCP segments (handshake, request, data of
// 1000 bytes, acknowledgements, losses and the close) and, in the video runs, UDP datagrams, under the
// header panel of the segment that is moving.
#pragma once

#include <array>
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

namespace transport {

// The lesson's own texts; English at construction, the current language after `Bilingual`.
#define TCP_TEXTS(X)                                                                                          \
    X(ut2) X(ut3) X(ut03) X(ut5) X(ut6) X(ut7) X(ut8) X(ut9) X(ut09) X(ut10) X(ut01) X(ut011) X(ut12) X(ut14) \
    X(ut15) X(ut16) X(ut17) X(ut18) X(ut19) X(ut20) X(ut21) X(ut210) X(ut22) X(ut23) X(ut24) X(ut25) X(ut26)  \
    X(ut27) X(ut28) X(ut29) X(ut31) X(ut32) X(ut33) X(ut34) X(ut36) X(ut37) X(ut38) X(ut39) X(ut40) X(ut41)   \
    X(ut42) X(ut43) X(ut44) X(ut45) X(ut46) X(ut47) X(ut48) X(ut50) X(ut52) X(ut53) X(ut54) X(ut55) X(ut56)   \
    X(ut57)

class tcp : public core::Lesson {
public:
    using Vec3 = plat::Vec3;
    using G = core::prior;
    // The six contents of the drop-down, in its order.
    enum Model { Tcp = 0, TcpTrouble, TcpWindow, TcpWindowTrouble, Udp, UdpTrouble };

    tcp(plat::Runtime& rt, plat::Node& root);
    void start() override;

    // Texts
#define TCP_DECLARE_TEXT(n) std::string n;
    TCP_TEXTS(TCP_DECLARE_TEXT)
#undef TCP_DECLARE_TEXT
    std::vector<std::string> morale, uw;
    // The captions of the figure and colour legend under the stage.
    std::vector<std::string> legend;
    std::string aware_of;
    std::array<std::string, 3> peel{"PC : ", "Server : ", ""};

    // Run state
    int model = 0;
    int pno = 0, pnoU = 0;
    int se0 = 0, se02 = 0, seNo = 0, seNo2 = 0;
    float dv = 100;
    using Entry = std::pair<int, std::string>;
    std::vector<Entry> load;

    // Colours
    std::array<plat::Color, 3> co{plat::Color{0, 0.06f, 1, 1}, plat::Color{0.9f, 0, 0, 1}, G::dim};
    plat::Color cpc{0.5f, 1, 1, 1}, cser{1, 1, 0.5f, 1};
    std::array<std::string, 2> sp{"video_play", "video_end"};

    // Set-up and Execute
    void Bilingual();
    void Ubiquitous();
    void Admission();
    void Work(bool b);
    void Exposure();
    void Retraction();
    void Variety();

    // The stage
    void Hdef();
    void Plateau(int a, int b);
    void Plateau2(int a);
    void Blast(int a);
    void Joint(int a, int c);
    void UDPkit(bool b);
    void Rally(int a, const std::string& s);
    void Companion(plat::Label& te, const std::string& s);
    std::string Reactor(int a, int n, int b) const;
    void Go_Through(float a, int v, bool codeb, int divert);
    void Go_about(float a, bool cb);

    // The run script and the log
    void Lay();

protected:
    void Timeline() override;
    void Incipient() override;
    void Beginning() override;
    void Rebuild(int tick) override;
    int MessagesBefore(int tick) override;
    void AfterRestart() override;
    std::string ComposeLog() override;

private:
    // Every object the lesson names, bound once when it starts, so that a layout fault shows at load and
    // a tick never stops half done.
    struct Stage {
        plat::Image *pc1, *ser, *header, *headerU, *browse, *commence, *left, *right, *left2, *right2;
        plat::Label *pcM, *seM, *notice, *codebits, *codebits2, *dew1, *dew2, *dewh, *dewhU, *subject,
            *vaccine1, *pharmacy1;
        plat::Label *port1, *port2, *sequent, *ack, *bits, *window, *check, *mss, *port1U, *port2U, *checkU;
        plat::Node *liquidate, *elect, *standstill;
        std::array<plat::Image*, 2> thereby, reform;
        std::array<plat::Label*, 2> blueprint, revolve;
        std::array<plat::Image*, 3> join;
    };
    Stage s_{};
    Vec3 pc1v{}, serv{};
    std::vector<plat::Image*> digit;
    std::vector<core::Prophecy> sa, sa2;  // figures 0..9 (main train) and 10..13 (second train)
    std::optional<core::Train> train_, train2_;
    std::optional<core::Rider> rider_, rider2_;

    // Timeline tables: one per chapter of each scenario, and the shared sub-timelines.
    std::array<std::vector<core::Rows>, 6> chapters_;
    std::optional<core::Rows> c3way_, cfin_, simultaneous_, rhetric_, rhetrical_;
    void BuildTables();
    void BuildConnection();
    void BuildWindow();
    void BuildVideo();

    // Steps the timelines share.
    void ToServer(int n) { train_->Set(n, pc1v, serv, dv); }
    void ToPc(int n) { train_->Set(n, serv, pc1v, dv); }
    void SecondToServer() { train2_->Set(4, pc1v, serv, dv); }
    void CodeBits(const std::string& bits) { s_.codebits->set_text(bits); }
    // All eight fields of the TCP header; `ack_no` < 0 leaves the bare caption (the first SYN).
    void Header(int src, int dst, const std::string& bits, int c, int seq, int ack_no);
    void Field(plat::Label& l, size_t caption, const std::string& value);
    void Loss(float s, int v, int h, int f, bool codeb);
    void EndRun();
    void NoticeSay(const std::string& m) { Rally(2, m); }
    void PcSay(const std::string& m) { Rally(0, m); }
    void ServerSay(const std::string& m) { Rally(1, m); }
    void PcQuiet() { Companion(*s_.pcM, ""); }
    void ServerQuiet() { Companion(*s_.seM, ""); }
    // The shared steps of two scenarios: the first window data segment and the video's third datagram.
    void WindowFirstData();
    void VideoThird();

    void Texts(const plat::Catalogue& c);
    void Bind();
    std::string Curb(size_t i) const { return i < G::curb.size() ? G::curb[i] : std::string(); }
};

void install(plat::Runtime& rt);

}  // namespace transport
