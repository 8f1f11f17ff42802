// The web browsing lesson: a PC's browser fetches a page from a web server over plain HTTP or over SSL,
// at two explanation levels; the Advanced runs are cut into chapters and show every TCP segment.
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

namespace web {

// The scene's own texts; English at construction, the current language after `Bilingual`.
#define WEB_TEXTS(X)                                                                                         \
    X(uu2) X(uu3) X(uu7) X(uu8) X(uu9) X(uu10) X(uu12) X(uu13) X(uu14) X(uu15) X(uu16) X(uu17) X(uu18)      \
    X(uu19) X(uu20) X(uu21) X(uu22) X(uu23) X(uu24) X(uu25) X(uu26) X(uu27) X(uu28) X(uu29) X(u250) X(uj48) \
    X(uu30) X(aware_of)

class prior : public core::Lesson {
public:
    using Vec3 = plat::Vec3;
    using G = core::prior;
    // Contents of the lesson, as the contents drop-down orders them.
    enum Contents { Http = 0, Ssl = 1, Video = 2 };

    prior(plat::Runtime& rt, plat::Node& root);
    void start() override;
    void frame() override;

    // Texts
#define WEB_DECLARE_TEXT(n) std::string n;
    WEB_TEXTS(WEB_DECLARE_TEXT)
#undef WEB_DECLARE_TEXT
    std::vector<std::string> uw, expound;
    // The contents names: the options of the contents drop-down, and so the run and chain titles.
    std::vector<std::string> morale;
    std::array<std::string, 3> peel;

    // Stage
    Vec3 pcP{}, serP{}, partakev{}, certizv{}, key0v{};
    std::vector<plat::Image*> digit;
    std::vector<core::Prophecy> sa;

    // Messages: each side's numbered lines, and the run scripts as (speaker, message) with speaker
    // 0 PC, 1 server, 2 both.
    std::vector<std::string> pcl, sel;
    using Entry = std::pair<int, std::string>;
    std::vector<std::vector<Entry>> stack;

    // Set-up
    void Bilingual();
    void Ubiquitous();
    void Lay();

    // Contents panel
    void Exposure();
    void Retraction();
    void Variety();
    void Forgiveness();

    // Timeline pieces
    void Rally(int a, const std::string& s, int b);
    void Go_Through(float a, int v, int co);
    void Frate();

protected:
    void Timeline() override;
    void OnReset(Reset why) override;
    void Beginning() override;
    void Rebuild(int tick) override;
    int MessagesBefore(int tick) override;
    std::string ComposeLog() override;
    bool IsChainMain() const override { return true; }
    std::string Mishap() override;
    void ShowChoices() override;
    void ChainedSetUp() override;
    void AfterRestart() override;
    void AfterJump() override;

private:
    // The script of the current contents and level, or none (web video has none).
    const std::vector<Entry>* Script() const;
    // The script with the preface entries where a chained run tells them, speakers as their indices.
    core::Lesson::Script Numbered();
    void RebuildSideLogs();
    void ShowSideLog(int side);

    // Timeline steps
    void BuildTables();
    void ToServer(int n);
    void ToPc(int n);
    void ClearPc();
    void ClearServer();
    void CodeBits(const std::string& s);
    void PortLabel();
    void EndRun();
    bool Secure() const { return G::theme == Ssl; }

    std::optional<core::Train> train_;
    std::optional<core::Rider> codebits_;
    std::vector<core::Rows> http1_, ssl1_, http2_, ssl2_;
    void BuildSecureTables();
    std::vector<core::Row> Handshake();
    static std::vector<core::Row> Joined(std::vector<core::Row> a, std::vector<core::Row> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // The certificate and public key that ride to the PC, and the random number data that rides back.
    std::optional<core::Escort> certs_, random_;
    std::optional<core::Rows> cfin_;

    void Texts(const plat::Catalogue& c);
    plat::Label& Lbl(const std::string& n) const { return get<plat::Label>(n); }
    plat::Image& Img(const std::string& n) const { return get<plat::Image>(n); }
};

// The pictures of the secure variant, all hidden and white after a reset.
extern const std::array<const char*, 16> kSslPictures;

void install(plat::Runtime& rt);

}  // namespace web
