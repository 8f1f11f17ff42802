#include <gtest/gtest.h>

#include "core/placement.h"

namespace {

// A 600 x 170 balloon with a tail below its middle and one at its lower left, as the lessons draw them.
struct Drawn {
    plat::Node body{plat::Kind::Image, "balloon"};
    plat::Node* below = nullptr;
    plat::Node* side = nullptr;
    Drawn() {
        body.w = 600, body.h = 170;
        below = &body.add(plat::make_node(plat::Kind::Image, "below"));
        below->w = 40, below->h = 44, below->pos = {0, -105, 0};
        side = &body.add(plat::make_node(plat::Kind::Image, "side"));
        side->w = 52, side->h = 44, side->pos = {-270, -100, 0};
    }
};

}  // namespace

// A balloon asked to stand past an edge stays on the screen; its tail still points where it was asked to.
TEST(Balloon, StaysOnTheScreenWithItsTailAtTheSpeaker) {
    const plat::Screen screen{1280, 720};
    struct Case {
        float x, y;           // where the balloon's centre was asked to stand
        float body_x, body_y;  // where it stands
        float below_x;        // where the tail below it points
    };
    const Case cases[] = {
        {640, 400, 640, 400, 640},    // room enough: nothing moves
        {1100, 400, 970, 400, 1100},  // past the right edge: the body comes in, the tail stays over the speaker
        {1250, 400, 970, 400, 1221.5},  // the speaker past the body's corner: the tail stops before it
        {100, 700, 310, 625, 100},    // past the left and top edges
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Drawn d;
        core::Balloon b(d.body, {d.below, d.side});
        b.place({c.x, c.y, 0}, screen, 10);
        EXPECT_FLOAT_EQ(d.body.pos.x, c.body_x);
        EXPECT_FLOAT_EQ(d.body.pos.y, c.body_y);
        EXPECT_NEAR(d.below->pos.x, c.below_x, 0.01);
        EXPECT_FLOAT_EQ(d.below->pos.y, d.body.pos.y - 105);
    }
}

// Placed again, a balloon starts from its drawn shape: a tail moved for one speaker does not stay moved.
TEST(Balloon, EachPlacementStartsFromTheDrawnTails) {
    Drawn d;
    core::Balloon b(d.body, {d.below, d.side});
    const plat::Screen screen{1280, 720};
    b.place({1200, 400, 0}, screen, 10);
    b.place({640, 300, 0}, screen, 10);
    EXPECT_FLOAT_EQ(d.below->pos.x, 640);
    EXPECT_FLOAT_EQ(d.side->pos.x, 640 - 270);
    EXPECT_FLOAT_EQ(d.side->pos.y, 300 - 100);
}

// Told its speaker, a balloon slides each tail on its lower edge until the tail points at the speaker, a
// slanted tail too; a speaker past the balloon's corner leaves the tail at the corner.
TEST(Balloon, TurnsItsTailsToTheSpeaker) {
    const plat::Screen screen{1280, 720};
    struct Case {
        const char* sprite;
        float tip_x, tip_y;  // where the tip stands in the tail picture, 0..1 from its top left
        float slope;         // how far its line runs across per unit down
        float speaker_x;
        bool reached;  // false: the speaker stands past the corner the tail may not pass
    };
    const Case cases[] = {
        {"balloon_tail_down", 0.5f, 0.97f, 0, 560, true},
        {"balloon_tail_down_left", 0.05f, 0.95f, -0.47f / 0.88f, 500, true},
        {"balloon_tail_down_right", 0.95f, 0.95f, 0.47f / 0.88f, 760, true},
        {"balloon_tail_down", 0.5f, 0.97f, 0, 2000, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(c.speaker_x));
        plat::Node body{plat::Kind::Image, "balloon"};
        body.w = 600, body.h = 170;
        auto& tail = static_cast<plat::Image&>(body.add(plat::make_node(plat::Kind::Image, "tail")));
        tail.set_sprite(c.sprite);
        tail.w = 40, tail.h = 44, tail.pos = {0, -105, 0};
        core::Balloon b(body, {&tail});
        const plat::Vec3 speaker{c.speaker_x, 250, 0};
        b.place({640, 400, 0}, speaker, screen, 10);
        EXPECT_FLOAT_EQ(body.pos.x, 640);  // the balloon keeps the place it was given
        EXPECT_FLOAT_EQ(tail.pos.y, 400 - 105);
        const float tip_x = tail.pos.x + (c.tip_x - 0.5f) * 40, tip_y = tail.pos.y - (c.tip_y - 0.5f) * 44;
        if (c.reached) {
            EXPECT_NEAR(tip_x + c.slope * (tip_y - speaker.y), speaker.x, 0.01f);
        } else {
            // Half the balloon's width, less the tail's and a tenth of the balloon's height-side half.
            EXPECT_FLOAT_EQ(tail.pos.x, 640 + 300 - 40 - 0.1f * 85);
        }
    }
}

// A balloon keeps its first place while it leaves every shown device and label mostly in view, takes the
// next where the first would hide one, and where each place hides something, the one that hides least.
TEST(Roomiest, TakesTheFirstPlaceThatHidesNothing) {
    plat::Node pc{plat::Kind::Image, "pc"}, caption{plat::Kind::Label, "caption"}, hidden{plat::Kind::Image, "off"};
    pc.w = pc.h = 60, pc.pos = {700, 300, 0};
    caption.w = 200, caption.h = 40, caption.pos = {300, 500, 0};
    hidden.w = hidden.h = 60, hidden.pos = {300, 300, 0};
    hidden.active = false;
    const std::vector<const plat::Node*> shown = {&pc, &caption, &hidden};
    struct Case {
        std::vector<plat::Vec3> places;
        size_t chosen;
    };
    const Case cases[] = {
        {{{300, 300, 0}, {700, 300, 0}}, 0},                  // only a switched-off picture under the first
        {{{700, 320, 0}, {300, 300, 0}}, 1},                  // the first hides the PC
        {{{495, 300, 0}, {700, 560, 0}}, 1},                  // over a third of the PC under the first's edge
        {{{300, 520, 0}, {700, 300, 0}, {495, 300, 0}}, 2},   // each hides one: the one that covers least
        {{{480, 300, 0}, {300, 300, 0}}, 0},                  // its edge on a sixth of the PC: still in view
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(core::roomiest(c.places, 400, 120, shown), c.chosen);
    }
}
