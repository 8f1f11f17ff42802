// The file-transfer lesson: a PC downloads two files from a server PC with FTP in active or passive mode,
// with FTP over SSL, or uploads one with SSH; the Advanced runs show every TCP segment of the control and
// data connections, the firewall that blocks the server's request and the SSH encryption.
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

namespace ftp {

// The scene's own texts; English at construction, the current language after `Bilingual`.
#define FTP_TEXTS(X)                                                                                          \
    X(uf4) X(uf5) X(uf6) X(uf600) X(uf7) X(uf8) X(uf12) X(uf13) X(uf14) X(uf15) X(uf16) X(uf17) X(uf18)       \
    X(uf19) X(uf20) X(uf22) X(uf23) X(uf24) X(uf25) X(uf26) X(uf27) X(uf28) X(uf30) X(uf33) X(uf34) X(uf35) \
    X(uf36) X(uf37) X(uf38) X(uf39) X(uf40) X(uf41) X(uf42) X(uf43) X(uf46) X(uf48) X(aware_of) X(account)

class ftp : public core::Lesson {
public:
    using Vec3 = plat::Vec3;
    using G = core::prior;
    // Contents, in the order of the contents drop-down.
    enum Contents { Active = 0, Passive = 1, ActiveSsl = 2, PassiveSsl = 3, Ssh = 4 };
    // Kinds of data connection: the server opens it (active mode) for the next file or again after the
    // firewall was changed; the PC opens it (passive mode) for the next file or for the first one.
    enum DataKind { ServerNext = 0, ServerRetry = 1, PcNext = 10, PcFirst = 11 };

    ftp(plat::Runtime& rt, plat::Node& root);
    void start() override;

    // Texts
#define FTP_DECLARE_TEXT(n) std::string n;
    FTP_TEXTS(FTP_DECLARE_TEXT)
#undef FTP_DECLARE_TEXT
    std::vector<std::string> ufj, ufj2;
    // The contents names: the options of the contents drop-down, and so the run and chain titles.
    std::vector<std::string> morale;
    std::array<std::string, 2> peel{"PC", "Server"};

    // Stage
    Vec3 pc1v{}, serv{}, firev{}, pc1vc{}, servc{}, foreV{}, lattV{};
    std::vector<plat::Image*> digit;
    std::vector<core::Prophecy> sa;
    // The server's look: FTP, SSH.
    std::array<std::string, 2> deter{"look_ftp", "look_ssh"};
    bool minute = false;
    int fl = 0, fl2 = 0;
    std::vector<int> port1, port2;

    // Run scripts: (side, message), side 0 the PC, 1 the server.
    using Entry = std::pair<int, std::string>;
    std::vector<std::vector<Entry>> stack;

    // Set-up and the contents panel
    void Bilingual();
    void Ubiquitous();
    void Vary();
    std::string Substitute(const std::string& s) const;
    void Exposure();
    void Retract();
    void Admission();
    void PortSet();
    // The indicators dark, then the ports of the stored contents chosen (PortSet).
    void ChoosePorts();
    // A run started by a restart or a chapter button of a scene that never had its Execute (reloaded on the
    // way back from the legend or the help viewer) chooses its ports when it starts.
    void PortsOfAnUnexecutedRun();
    void PortAdd();
    void ToggV(plat::Toggle& former);
    void Togg(plat::Toggle& latter);
    void Lay();

    // Timeline steps
    void Rally(int a, const std::string& s, bool half);
    void Go_forward(float a, int v);
    void Go_Through(float a, int v, int co);

protected:
    void Timeline() override;
    void Incipient() override;
    void Beginning() override;
    void Rebuild(int tick) override;
    int MessagesBefore(int tick) override;
    std::string ComposeLog() override;
    bool IsChainMain() const override { return true; }
    std::string Mishap() override;
    void ShowChoices() override;
    void ChainedSetUp() override;
    void AfterRestart() override;

private:
    bool Secure() const { return G::theme == ActiveSsl || G::theme == PassiveSsl; }
    bool PassiveMode() const { return G::theme == Passive || G::theme == PassiveSsl; }
    // The indicators of a contents, as indices of `toS`.
    static std::vector<int> Indicators(int contents);
    void ChainColours();
    void RestoreProtocol();
    void RebuildAdvanced();

    // Timeline pieces
    void BuildElementary();
    // The first tick of an SSH upload at either level: the file at the PC, its one connection's ports.
    void SshStart();
    void BuildAdvanced();
    void BuildSteps();
    core::Rows DataConnection(DataKind kind, int chapter);
    void Launch(int n, Vec3 from, Vec3 to);
    void Bits(const std::string& s);
    void Show(std::initializer_list<const char*> names, bool on = true);
    void ClearPc();
    void EndRun();
    void PortLabel(const char* label, int port);

    std::optional<core::Train> train_;
    std::optional<core::Rider> codebit_;
    std::vector<core::Rows> active1_, passive1_, ssh1_, active2_, passive2_, ssh2_;
    std::optional<core::Rows> c3way_, c3way_ssh_, cfin_;
    std::vector<core::Rows> data_;  // ServerRetry, ServerNext, PcFirst, PcNext

    void Texts(const plat::Catalogue& c);
    plat::Label& Lbl(const std::string& n) const { return get<plat::Label>(n); }
    plat::Image& Img(const std::string& n) const { return get<plat::Image>(n); }
    plat::Toggle& toS(int i) const { return get<plat::Toggle>("toS[" + std::to_string(i) + "]"); }
};

void install(plat::Runtime& rt);

}  // namespace ftp
