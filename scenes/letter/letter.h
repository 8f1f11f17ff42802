// The e-mail lesson: a mail travels from Mr. A's PC through the mail servers of two ISPs to Mr. B's PC,
// sent with SMTP (with or without authentication) or webmail and fetched with POP, IMAP or webmail, at two
// explanation levels; the Advanced runs show every TCP segment with its code bits.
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

namespace mail {

// The scene's own texts; English at construction, the current language after `Bilingual`.
#define LETTER_TEXTS(X)                                                                                     \
    X(um0x) X(um0y) X(um1) X(um200) X(um202) X(um203) X(um204) X(um21) X(um23) X(um24) X(um240) X(um25)    \
    X(um26) X(um28) X(um29) X(um30) X(um322) X(um33) X(um35) X(um36) X(um37) X(um38) X(um39) X(um40)       \
    X(um42) X(um48) X(um49) X(um43) X(um44) X(um45) X(um46) X(um47) X(aware_of)

class letter : public core::Lesson {
public:
    using Vec3 = plat::Vec3;
    using G = core::prior;
    // Contents, as the contents drop-down orders them.
    enum Contents { Smtp = 0, Auth = 1, WebSend = 2, Pop = 3, Imap = 4, WebReceive = 5 };
    // Speakers: the four devices, left to right.
    enum Speaker { PcA = 0, IspX = 1, IspY = 2, PcB = 3 };
    // The connections the Advanced runs work on.
    enum class Connection { AtoX, XtoY, SmtpToY, BtoY };

    letter(plat::Runtime& rt, plat::Node& root);
    void start() override;

    // Texts
#define LETTER_DECLARE_TEXT(n) std::string n;
    LETTER_TEXTS(LETTER_DECLARE_TEXT)
#undef LETTER_DECLARE_TEXT
    std::vector<std::string> morale, umx;
    std::vector<std::string> peel{"PC A", "ISP X", "ISP Y", "PC B"};

    // Stage positions, read once at start.
    Vec3 pc1v{}, serv{}, serv2{}, pjv{}, pjv2{}, sjv{}, sjv2{}, sjv3{};
    // The current connection: client end, server end.
    Connection joint = Connection::AtoX;
    Vec3 foreV{}, lattV{};
    std::vector<plat::Image*> digit;
    std::vector<core::Prophecy> sa;
    float dv = 100;

    // Run scripts: (speaker, message), contents + 6 × (level − 1).
    using Entry = std::pair<int, std::string>;
    std::vector<std::vector<Entry>> stack;

    // Set-up
    void Bilingual();
    void Ubiquitous();
    void Lay();
    void Vary();
    void Acknowledgement();
    void Exposure();
    void Retract();
    void Restriction(int a);
    std::pair<std::string, std::string> Subjective() const;
    void PortSet();

    // Steps of the timeline
    void Rally(int a, const std::string& s);
    void Companion(plat::Label& te, const std::string& s);
    void Reunion(int a, const std::string& s);
    void Go_forward(float a, int v);
    void Go_Through(float a, int v, int co);
    void Connect(Connection c);

protected:
    void Timeline() override;
    void OnReset(Reset why) override;
    void Beginning() override;
    void Rebuild(int tick) override;
    int MessagesBefore(int tick) override;
    std::string ComposeLog() override;
    bool IsChainMain() const override { return true; }
    int PreviousStepBack() const override;
    std::string Mishap() override;
    void ShowChoices() override;
    void ChainedSetUp() override;

private:
    void Texts(const plat::Catalogue& c);
    // The entry mode, with the second marker of a chain whose first LAN step leads on to this scene.
    void Entry_mode();
    void BuildTables();
    std::vector<core::Row> Arrival(int contents);
    void BuildAdvancedTables();
    // The handshake between the current connection's ends, and one data segment with its acknowledgement
    // that opens chapter a; co places the code bits.
    core::Rows C3way(int co);
    core::Rows Dispatch(int a, int co);
    // The code bits of the segment about to travel.
    void Bits(const std::string& s);
    void EndRun();
    // Table and script index of the current contents and level; -1 when there is none.
    static int RunIndex();
    plat::Label& Balloon(int speaker) const;
    plat::Label& ForeM() const;
    plat::Label& LattM() const;
    plat::Node& Joi() const;
    void Clear(int speaker);
    void Show(std::initializer_list<const char*> names, bool on = true);
    void MailAt(Vec3 p, const char* picture = "vow");
    void Train(int n, Vec3 from, Vec3 to, float ticks = 0);

    std::optional<core::Train> train_;
    // The code bits beside figure 1: below left of it (kind 1) or to its right (kind 11).
    std::optional<core::Rider> bits1_, bits11_;
    std::array<std::optional<core::Rows>, 12> tables_;

    plat::Label& Lbl(const std::string& n) const { return get<plat::Label>(n); }
    plat::Image& Img(const std::string& n) const { return get<plat::Image>(n); }
};

void install(plat::Runtime& rt);

}  // namespace mail
