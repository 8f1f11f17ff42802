// The DNS lesson: a PC asks its ISP's DNS server for a host name's address; the ISP's server walks a
// fixed tree of root, top-level and second-level servers and then asks the destination LAN's server.
// Standalone the user composes the host name; as a chain step it resolves the calling lesson's host.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/lesson.h"
#include "core/placement.h"
#include "core/prior.h"
#include "core/satire.h"
#include "core/train.h"
#include "platform/node.h"
#include "platform/texts.h"

namespace dns {

// The scene's own texts; English at construction, the current language after `Bilingual`.
#define DNS_TEXTS(X)                                                                                         \
    X(ud01) X(ud02) X(ud1) X(ud2) X(ud3) X(ud4) X(ud5) X(ud6) X(ud8) X(ud9) X(ud10) X(ud11) X(ud12) X(ud13) \
    X(ud14) X(ud15) X(ud16) X(ud17) X(ud18) X(ud20) X(aware_of)

class Dns : public core::Lesson {
public:
    using Vec3 = plat::Vec3;

    Dns(plat::Runtime& rt, plat::Node& root);
    void start() override;

    // One edge of the server tree: the server it leads to, its domain label and its kind.
    class Foe {
    public:
        Foe(Vec3 from, Vec3 to, float dv, std::string label, int kind);
        Vec3 former, latter;
        std::string intimate;
        const std::string& foam() const { return foam_; }
        // The server's name inside messages: kind, then the label between apostrophes.
        std::string Escort() const { return foam_ + " ' " + intimate + " '"; }

    private:
        std::string foam_;
    };

    // A query figure: a packet picture, or (number 4) the text label riding on its backing picture.
    class Fable : public core::Satire {
    public:
        Fable(plat::Image& m, int no) : Satire(m, no) {}
        Fable(plat::Label& text, plat::Image& back, int no);

        plat::Image* fumble = nullptr;
        plat::Label* tm = nullptr;

        using Satire::Give_back;
        void Incipient(std::optional<Vec3> a, std::optional<Vec3> b, float dv) override;
        // As Incipient, with the label drawn 90 design units above the path.
        void Incipience(std::optional<Vec3> a, std::optional<Vec3> b, float dv);
        void Transfer();
        void Extinguish();
        void Give_back();
        std::pair<float, float> XYf() const { return {xf, yf}; }

    private:
        void Begin(std::optional<Vec3> a, std::optional<Vec3> b, float dv, float lift);
        void Show(bool on);
        bool IsLabel() const { return No == 4 && tm; }
    };

    // Texts
#define DNS_DECLARE_TEXT(n) std::string n;
    DNS_TEXTS(DNS_DECLARE_TEXT)
#undef DNS_DECLARE_TEXT
    std::string dn0, dn1;

    // Stage: the stored device positions, the server tree and the figures.
    Vec3 pcv, rouv, capital, g1v, g2v, cc1v, cc2v, cc11v, cc12v, cc21v, cc22v, oppv;
    std::vector<Foe> whim;
    std::vector<Fable> sa;
    std::vector<plat::Image*> digit;
    float dv = 100;

    // The URI panel's remembered choices and the country table (code, country).
    std::array<int, 4> past{};
    std::string pastT;
    bool first2 = true;
    std::vector<std::pair<std::string, std::string>> district;

    // The committed resolution.
    std::string urlAll, domain;
    std::vector<int> lane;
    int incur = 0;
    std::string ad1 = "198.51.100.113", ad2 = "198.51.100.114";
    std::array<std::string, 4> slots{"info", "or", "uk", "or"};
    int pastor = 0;

    // Run script: (speaker position, message) entries; one script once a run was built.
    using Entry = std::pair<Vec3, std::string>;
    std::vector<std::vector<Entry>> stack;
    std::array<int, 2> piles{};

    // Set-up pieces
    void Bilingual();
    void Commence();
    void Ubiquitous();

    // URI panel and resolution
    void Drop_in();
    void Distract();
    void Admit();
    void admm();
    void Put_together();
    std::string Od(int a) const;
    void Decompose();

    // Timeline, balloon, chapters
    void thu(const std::string& s, Vec3 position, bool b, const std::function<void(const std::string&)>& callback);
    void Go_ahead(float a, int v);

    // Run script and log
    void Lay();
    std::string Foam(Vec3 position) const;
    // A server's name inside a message (its Escort), kept in one piece in an Arabic sentence.
    std::string Named(const Foe& edge) const;
    static std::string Bubble(const std::string& s);

    // Controls
    void Take_over();

    bool ChainStep() const { return core::prior::agenda >= 1 && core::prior::agenda <= 3; }
    // The tick at which the run ends.
    int EndTick() const { return incur + (pastor == 1 ? 2000 : 2400); }

    // Where a resolution collects its results until it is accepted.
    struct Resolution {
        std::vector<int> lane;
        std::string domain;
        std::array<std::string, 9> labels;
        std::array<std::string, 4> slots;
    };
    // The label rule for label `k` of `l`: 0 no edge, an edge 1 to 8, or 100 to refuse.
    static int Owl(const std::vector<std::string>& l, int k, Resolution& r);

protected:
    void Timeline() override;
    void Incipient() override;
    void Beginning() override;
    int MessagesBefore(int tick) override;
    std::string ComposeLog() override;
    bool IsPreStep() const override { return ChainStep(); }
    int RestartWindow() const override { return pastor == 1 ? 450 : 50; }
    void AtLastChapter() override;
    void AfterRestart() override;
    int MarkerLineForNext() const override;

private:
    // One row of the schedule: a tick window and what happens on each of its ticks.
    struct Step {
        int from, to;
        std::function<void()> act;
    };
    std::vector<Step> schedule_;
    // The five figures leave by the shared train rule; each steps as a Fable.
    std::optional<core::Train> train_;
    // The balloon with its four tails; the shown tail slides along its edge until it points at the speaker.
    std::optional<core::Balloon> balloon_;
    void BuildSchedule();
    // Posts the script's next message at its speaker.
    void Tell();
    void Trip(Vec3 from, Vec3 to, bool above);
    void EndOfRun();
    void SplitAddress(const std::string& address);
    // The first half of the target label: "About: " and the piece of the URI or address shown in it.
    std::string About(const std::string& part) const;

    // Set-up by entry mode
    void StandaloneSetUp();
    void ChainSetUp();
    // Accepted resolution: addresses, captions, script, chapter table and stage.
    void CommonEnd(int picture);
    bool Refuse();
    bool composing_ = false;

    void Texts(const plat::Catalogue& c);
    plat::Label& Lbl(const std::string& n) const { return get<plat::Label>(n); }
};

// The example names the lesson resolves, from the settings.
struct Hosts {
    std::string site_name;    // the web site's name label
    std::string site_domain;  // its registrable domain
    std::string web_host;     // the web server's host
    std::string file_host;    // the file server's host (the site's domain)
    std::string smtp_host, pop_host, imap_host;
    static Hosts FromSettings();
};

void install(plat::Runtime& rt);

}  // namespace dns
