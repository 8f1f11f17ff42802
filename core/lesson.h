// What every lesson scene shares: the panels and their pause, halt and speed, the log, the way to the
// picture legend and the help viewer, chapters and restart, and the scene-chain steps. A lesson derives
// from it, registers its own handlers and its aliases of the shared ones, and overrides the hooks its
// timeline needs.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime.h"

namespace core {

// Fills `out` with the layout's objects name[0], name[1], ... of the scene.
template <size_t N, class T>
void fetch(const plat::Scene& s, std::array<T*, N>& out, const std::string& name) {
    for (size_t i = 0; i < N; ++i) out[i] = &s.get<T>(name + "[" + std::to_string(i) + "]");
}

class Lesson : public plat::Scene {
public:
    struct Config {
        std::string base;                      // own scene base name ("lan", "dns", ...)
        std::string contents_panel = "elect";  // "demonstrate" in a few scenes
        std::string level_list = "extent";     // its level drop-down, where the scene has levels
        int chain_lines = 6;                   // lines of the chain panel: 6 or 5
        int chain_squares = 3;                 // legend squares of the chain panel
        bool chapters = true;                  // has chapters (and the caption "Chapter" in `phase`)
        bool jump_sets_chapter = true;         // a chapter jump shows its number (false: the timeline does)
        bool chain_resume = true;              // the chain panel's button resumes a later step's run
        // Chapter back asks for a fresh log scroll always, or only when it lands in chapter 1.
        enum class BackScrap { Always, ChapterOne } back_scrap = BackScrap::Always;
    };

    // Why the stage is reset: a full reset (Execute, restart, set-up) or a chapter jump.
    enum class Reset { Full, Jump };

    Lesson(plat::Runtime& rt, plat::Node& root, Config cfg);

    // Tick counter of the run and the protocol state.
    int t = 0;
    bool bribe = false;
    bool scrap = false;
    int pile = 0;
    bool initial = false;
    bool first = false;
    std::vector<std::string> log;  // live-log scenes: finished lines
    std::array<std::string, 2> banquet{"halt_halted", "halt_running"};

    // Chapters
    int scar = 1;
    std::vector<int> ssc;  // chapter start ticks; empty until the scene's Beginning fills it
    int tb = 0;
    // Scene chain (main scenes)
    int hamper = 0;
    bool can = true;

    // The run: per-frame step on and the halt button showing the running picture.
    void Run();
    // The halt button: halts or resumes, nothing else.
    void Suspend();
    // Panel pause: b != 1 pauses, b == 1 resumes when the run was on at the pause.
    void Bruize(int b);
    void Banner(bool on);

    // Panels
    // The panel handlers are virtual: the layout's buttons reach a scene's own version through the
    // handler the Lesson binds.
    void Comprehension();
    virtual void Turn_up();
    void Act_up_to();
    virtual void Evacuate();
    virtual void Wary();
    virtual void Take_on();
    virtual void Lapse();
    virtual void Log_close();
    void Sluggish();
    // The contents button of a main lesson: the panel over a paused run, with the stored contents, level
    // and additions, and its Execute and Close in place of the first-time Execute.
    void OpenChoices();
    void Clarify();
    void Web();
    // The captions every lesson sets when it loads: Close, Execute, the explanation title, the Internet area.
    void StandardCaptions(const std::string& title);
    // Sets a balloon text and shows its picture exactly when the text is not empty.
    static void Companion(plat::Label& te, const std::string& s, plat::Node* balloon);
    // In Arabic, each chain of code bits ("(ACK)+(PSH)") of a message in a left-to-right isolate, so the
    // right-to-left sentence around it does not swap its bits; in every other language `s` as it is.
    static std::string BitsInOrder(const std::string& s);
    // What a speaker says in a balloon: without blanks in the no-blank languages, its code bits in order.
    static std::string Said(const std::string& s);

    // The catch-all of the per-frame step, the contents Execute and the log: "mortgage" and go on.
    bool Mortgage(const std::function<void()>& f);
    // One frame of the protocol: tj, the intro, the timeline hook, the tick advance.
    void frame() override;

    // The stage reset: t and tb to 0, then the scene's OnReset. A chain that waits for its first step keeps
    // its panel, its markers and the halted run through the reset of the scene's own set-up.
    void ResetStage(Reset why = Reset::Full);
    // The chain was built and its first step has not run (a main scene in its chain-panel entry).
    bool ChainWaiting() const;
    // A chapter table that was never filled counts as none: the chapter buttons then do nothing.
    bool HasChapters() const { return !ssc.empty(); }

    // Chapters and restart
    void Sc(int a);
    void Halfway();
    virtual void Recession();
    void Progressive();
    virtual void Rewind();
    // Previous chain step: germ down by `back` and that scene loaded; nothing when the chain has no such step.
    void PreviousStep(int back = 1);

    // Entry mode of a main scene: waiting for its contents, the last step of a chain, or a new chain.
    void Via();
    // A main scene's run title parts: the contents option at the stored contents, and the level's name.
    std::pair<std::string, std::string> Subjective() const;
    // The preface of a main scene run as the last chain step: at `tick`, while messages are pending, posts
    // the next one and sets t back to `resume_to`; true when it posted.
    bool Preface(int tick, int resume_to, const std::function<void(const std::string&)>& post);
    // The run script with the two preface messages inserted at `at` and `at` + 1, for composing the log.
    using Script = std::vector<std::pair<std::string, std::string>>;
    Script WithPreface(const Script& script, size_t at, const std::string& speaker);
    // Scripted log: number, ".", speaker, message, two line breaks, for the first `pile` entries.
    // `separator` follows the speaker; pass "" when the speaker names carry their own. In Arabic a name
    // ending in Latin before a message opening in Latin is an isolate, so the two never join into one run.
    std::string ScriptedLogText(const Script& script, bool no_blanks_in_message,
                                const std::string& separator = " : ") const;

    // Chain panel and its button
    // A pre-step's chain legend: the ISP, destination and source squares, and the same-colour note in
    // the mail chain's line or (web, file transfer) beside the main scene's own squares.
    void PreStepLegend();
    void Veer();
    void Put_out();
    void Ultimate(int finish_index);
    // Moves a chain marker (its own x kept) beside chain line i.
    void MarkLine(int i, const std::string& marker = "nowadays");

    // Blanks removed for the no-blank languages.
    static std::string NoBlanks(const std::string& s);
    // Two sentences said one after the other, set apart by a blank where the language sets words apart
    // and neither brings its own.
    static std::string Sentences(const std::string& a, const std::string& b);
    // Live log text: number, ".", line, two line breaks; in the no-blank languages blanks go after the
    // speaker part when `after_speaker` is set.
    std::string LiveLogText(bool after_speaker) const;

protected:
    // Hooks of the timeline; a scene overrides what it has.
    virtual void Timeline() {}
    virtual void Incipient() { t = 0; }              // reset the stage
    // The stage reset told why; a scene whose jumps keep part of the stage overrides this one.
    virtual void OnReset(Reset) { Incipient(); }
    virtual void AfterRestart() {}                  // restores of a restart, after its reset
    virtual void Beginning() {}                     // fill ssc
    virtual void Rebuild(int) {}                    // pictures and labels at a chapter start tick
    virtual int MessagesBefore(int) { return 0; }   // messages told before a tick
    // After a chapter jump has restored the message count and the preface state.
    virtual void AfterJump() {}
    virtual std::string ComposeLog() { return LiveLogText(false); }
    virtual bool IsChainMain() const { return false; }
    virtual bool IsPreStep() const { return false; }
    virtual int RestartWindow() const { return 50; }
    virtual void AtLastChapter() {}
    // A pre-step's restart when it does not step back; false lets the chapter restart run.
    virtual bool RestartPreStep() { return false; }
    virtual int NextStepAdvance() const { return 1; }
    // Steps chapter back and restart go back at the start of a later chain step (the e-mail scene: 3).
    virtual int PreviousStepBack() const { return 1; }
    virtual int MarkerLineForNext() const;
    // Main scenes: the second preface message, the choices shown on entry, the set-up of a chained run.
    virtual std::string Mishap();
    virtual void ShowChoices() {}
    virtual void ChainedSetUp() {}

    Config cfg_;
    plat::Label* L(const std::string& n) const { return dynamic_cast<plat::Label*>(try_obj(n)); }
};

}  // namespace core
