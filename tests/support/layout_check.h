// The layout check: the current frame laid out as the window draws it, and the faults a user would see
// in it (texts too big for their boxes, texts over each other or over pictures, objects off the screen,
// captions beside the wrong control, rows in the wrong reading direction, lines opening with a mark that
// may not open a line, devices the scene tells apart by position standing at one point, texts whose ink
// hardly stands out from the ground it is drawn on).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/sdl/painter.h"
#include "tests/support/harness.h"

namespace test {

// What the painter draws for the current frame, in drawing order. The items point into the runtime's
// objects: use them before the scene changes.
std::vector<plat::sdl::DrawnItem> drawn_frame(const plat::Runtime& rt);

// The ink of one text as drawn, read on the target's pixels around its copy: the pixels it changed most (its
// glyphs' cores, in its one colour) against what lay under each of them before.
struct InkReading {
    const plat::Node* node = nullptr;  // null: a service stand-in's text
    SDL_Color ink{}, ground{};         // the ink, and the ground under its middle pixel by contrast
    double ratio = 0;                  // the middle of its pixels' contrasts
    double needed = 0;                 // what its size asks
    bool mixed = false;                // fewer than two thirds of its pixels lie on the middle one's ground
};

// Draws frame after frame with one painter, as the window does, so that a walk over many moments of a run
// lays out and renders each text and picture once rather than at every frame it reads.
class FrameReader {
public:
    // With `own_colours`, the painter draws every text in its object's colour rather than the ink it would
    // choose: what the ink rule is shown to catch.
    explicit FrameReader(bool own_colours = false);
    ~FrameReader();
    // What the frame draws, as drawn_frame answers it.
    std::vector<plat::sdl::DrawnItem> read(const plat::Runtime& rt);
    // The pixels of the frame read last.
    SDL_Surface* pixels() const { return target_.get(); }
    // The ink of every text the frame read last drew at full strength, in drawing order.
    const std::vector<InkReading>& inks() const;

private:
    struct InkWatch;
    std::unique_ptr<InkWatch> ink_;
    bool own_colours_ = false;
    plat::sdl::SurfacePtr target_;
    plat::sdl::RendererPtr renderer_;
    std::unique_ptr<plat::sdl::Painter> painter_;
    int w_ = 0, h_ = 0;
    const plat::DebugLog* log_ = nullptr;
};

// The lines of a label as the window draws them, left to right, the isolate marks (drawn as nothing) left out.
std::vector<std::string> shown_lines(const plat::Runtime& rt, const std::string& label);

// The texts of the frame, among those `chosen` picks, that the painter set smaller than they ask though
// their lines are not too wide for the box: a box too low for its script. A text that shrank to fit its
// width (its ink, scaled back to the asked size, near the box's width, or its text wrapping at that size)
// is no fault. One line per text.
std::vector<std::string> shrunk_for_height(const plat::Runtime& rt,
                                           const std::function<bool(const plat::Node&)>& chosen);

// Where every object stands; taken a frame before a check, it tells the check what is on its way.
using Positions = std::map<const plat::Node*, plat::Vec3>;
Positions positions(const plat::Runtime& rt);

// A fault and the rule it breaks, by a short tag: "fit" (a text too big for its box), "overlap" (texts over
// each other or across a picture's edge), "screen" (off the screen), "line-start" (a line opening with a
// mark that may not open one), "order" (Arabic numbers and addresses out of order), "caption" (a toggle's
// caption beside the wrong box), "row" (a row against the reading direction), "points" (devices told apart
// by position at one point); and where the stage stands: "balloon" (a balloon over more than a third of a
// device picture or a stage label), "captioned" (a device's caption off its picture, as the layout's
// "captions" declare which label captions which device), "labels" (two captions touching), "below"
// (something of the stage below it, into the button row), "heading" (an Arabic title or tick counter out of
// the right third), "tail" (a balloon's tail pointing at no device); the type scale: "floor" (a text drawn
// below 12 px at 720 high, scaled with the window, or below three quarters of its size), "sizes" (a row or
// key, as a layout's "rows" declares it or as neighbours stand level in a line, drawn in several sizes), "cut"
// (a glyph of a text cut by its clip); and "ink" (a text's ink too faint on its ground: ink_faults).
struct Fault {
    std::string rule;
    std::string text;
};
std::vector<Fault> tagged_faults(const std::vector<plat::sdl::DrawnItem>& items, const plat::Runtime& rt,
                                 const Positions* before = nullptr);

// Whether a rule judges where the stage stands ("balloon", "captioned", "labels", "below", "heading",
// "tail"). Those rules are held over whole runs by the tour, where the lessons that still break one are
// listed; a lesson's own layout test holds it to the others.
bool stage_rule(const std::string& rule);
// Whether a rule judges the type scale ("floor", "sizes", "cut"): held over whole runs by the tour as well.
bool type_rule(const std::string& rule);

// The ink rule on the frame `reader` read last, whose `items` these are: every text drawn at full strength
// reaches 4.5:1 against its ground, 3:1 from 24 px at 720 high; one fault per text that does not. With
// `before`, a text that moved since across a ground of several colours (a label riding a figure over a
// picture) is on its way and judged where it stops.
std::vector<Fault> ink_faults(const FrameReader& reader, const std::vector<plat::sdl::DrawnItem>& items,
                              const Positions* before = nullptr);

// One line per fault but those of the stage and type rules, naming the objects at fault. With `before`, a figure
// that moved since may pass over others on its way (where it stops, it may not), unless they move with it
// (a label on its backing).
std::vector<std::string> layout_faults(const std::vector<plat::sdl::DrawnItem>& items, const plat::Runtime& rt,
                                       const Positions* before = nullptr);
std::vector<std::string> layout_faults(const plat::Runtime& rt, const Positions* before = nullptr);

// Adds a test failure for every fault of the current frame; `moment` says when in the run it was seen.
void expect_clean_layout(Harness& h, const std::string& moment = "", const Positions* before = nullptr);

// A lesson whose Japanese and Arabic texts are not written yet shows its English messages there: a Japanese
// balloon without blanks cannot be broken into lines, and an Arabic log line of English words reads from
// the left. True for those two faults of the stand-ins, which a lesson's layout test leaves out until then.
bool english_stand_in(const std::string& locale, const std::string& fault);

// Adds a test failure for every fault of the current frame but those of the English stand-ins.
void expect_clean_but_stand_ins(Harness& h, const std::string& locale, const std::string& moment);

// Runs `frames` frames and checks the frame reached, with what moved over the last one on its way.
void expect_clean_layout_after(Harness& h, int frames, const std::string& moment = "");

}  // namespace test

// After a lesson test's actions: fails with the frame's layout faults, if any.
#define EXPECT_LAYOUT_CLEAN(harness, ...) \
    do {                                  \
        SCOPED_TRACE("layout check");     \
        ::test::expect_clean_layout(harness __VA_OPT__(, ) __VA_ARGS__); \
    } while (0)
