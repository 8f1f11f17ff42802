#include <gtest/gtest.h>

#include <memory>

#include "scenes/stratum/sidewalk.h"

namespace {

using layer::Ground;
using layer::Sidewalk;
using plat::Vec3;

// A figure on a small geometry: one unit a pixel, steps of 2, the baseline at 0, the right limit at 150.
struct Figure {
    std::vector<std::unique_ptr<plat::Image>> pictures;
    std::unique_ptr<Sidewalk> f;
    plat::Image* pic(const std::string& n, Vec3 at = {}) {
        pictures.push_back(std::make_unique<plat::Image>(n));
        pictures.back()->pos = at;
        return pictures.back().get();
    }
    explicit Figure(int no = 0, Vec3 home = {-100, 0, 0}) {
        Ground::chore = 1;
        Ground::cY = 0;
        Ground::yf = 2;
        Ground::eqq1 = {0, 0, 0};
        Ground::rxX = 150;
        Ground::hexx = 200;
        Ground::hey = -100;
        Ground::model = 0;
        auto* m = pic("pac", home);
        std::array<plat::Image*, 4> he{};
        for (auto& h : he) h = pic("tab", {200, -100, 0});
        std::array<plat::Image*, 6> digit{};
        for (auto& d : digit) d = pic("digit");
        f = std::make_unique<Sidewalk>(*m, *he[0], *he[1], *he[2], *he[3], digit, no);
    }
    plat::Image& tab(int k) { return *f->he[static_cast<size_t>(k)]; }
};

std::array<Vec3, 9> Nobody() {
    std::array<Vec3, 9> p;
    p.fill(layer::kGone);
    return p;
}

}  // namespace

// A step rightwards carries the tabs already attached, and the one in flight when asked to.
TEST(StratumFigure, TransferCarriesTheAttachedTabs) {
    struct Case {
        int mold;
        bool bj;
        int moved;  // tabs that moved
    };
    for (auto c : {Case{4, true, 4}, Case{0, false, 1}, Case{2, true, 2}, Case{2, false, 3}, Case{4, false, 4}}) {
        Figure fx;
        fx.f->Disclosure({-100, 0, 0}, 0);
        for (int k = 0; k < 4; ++k) fx.tab(k).pos = {0, 50, 0};
        fx.f->mold = c.mold;
        fx.f->Transfer(c.bj);
        EXPECT_FLOAT_EQ(fx.f->x, -98);
        EXPECT_FLOAT_EQ(fx.f->im->pos.x, -98);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(fx.tab(k).pos.x, k < c.moved ? 2 : 0) << c.mold << " tab " << k;
    }
}

TEST(StratumFigure, AFigureAtTheRightLimitGoesOutAndStaysOut) {
    Figure fx(0, {150, 0, 0});
    fx.f->Transfer(true);
    EXPECT_TRUE(fx.f->put_out);
    EXPECT_FALSE(fx.f->im->active);
    fx.f->Transfer(true);
    EXPECT_FLOAT_EQ(fx.f->x, 150);
    EXPECT_EQ(fx.f->Emigrate(0, Nobody()), layer::kGone);

    Figure walker(0, {148, 0, 0});
    EXPECT_EQ(walker.f->Emigrate(0, Nobody()), (Vec3{150, 0, 0}));
    EXPECT_EQ(walker.f->Emigrate(0, Nobody()), layer::kGone);
    EXPECT_TRUE(walker.f->put_out);
}

// The crossing: on the baseline a figure waits behind one ahead, off it behind one on the baseline near it.
TEST(StratumFigure, TheCrossingBlocksAsTheRulesSay) {
    struct Case {
        Vec3 me, other;
        Vec3 next;
    };
    const Case cases[] = {
        {{0, 0, 0}, {264, 0, 0}, {0, 0, 0}},        // ahead on the baseline, at the edge of the gap
        {{0, 0, 0}, {265, 0, 0}, {2, 0, 0}},        // just past it
        {{0, 0, 0}, {100, -50, 0}, {0, 0, 0}},      // ahead and just below
        {{0, 0, 0}, {100, -51, 0}, {2, 0, 0}},      // too far below
        {{0, 0, 0}, {-10, 0, 0}, {2, 0, 0}},        // behind does not block
        {{0, 60, 0}, {147, 0, 0}, {0, 60, 0}},      // above: a figure on the baseline near it
        {{0, 60, 0}, {148, 0, 0}, {0, 58, 0}},      // above, that figure far enough: one step down
        {{0, -60, 0}, {0, 100, 0}, {0, -60, 0}},    // below, one directly above in the column
        {{0, -60, 0}, {0, 120, 0}, {0, -58, 0}},    // 180 above: no longer in the way; one step up
        {{0, 0.005f, 0}, {264, 0, 0}, {0, 0.005f, 0}},  // within 0.01 counts as the baseline
    };
    for (auto& c : cases) {
        Figure fx(0, c.me);
        auto ppj = Nobody();
        ppj[0] = c.me;
        ppj[1] = c.other;
        EXPECT_EQ(fx.f->Emigrate(0, ppj), c.next) << c.me.x << "," << c.me.y << " / " << c.other.x << "," << c.other.y;
        EXPECT_EQ(fx.tab(0).pos.x, c.next.x + 40);
    }
}

// Number pictures leave 10 ticks apart on their start tick; the pulse shows only after tj, never for 10000.
TEST(StratumFigure, BitTripsAndThePulse) {
    Figure fx;
    fx.f->Incipient({0, 0, 0}, {100, 0, 0}, 50, true);
    EXPECT_TRUE(fx.f->criterion);
    EXPECT_FLOAT_EQ(fx.f->pulse->pos.y, 100);
    for (int t = 100; t <= 125; ++t) fx.f->TransferD(100, t, 10000);
    EXPECT_FALSE(fx.f->pulse->active);
    EXPECT_FLOAT_EQ(fx.f->sa[0].x, 52);  // 26 steps of 2
    EXPECT_FLOAT_EQ(fx.f->sa[1].x, 32);
    EXPECT_FLOAT_EQ(fx.f->sa[2].x, 12);
    EXPECT_FALSE(fx.f->sa[3].turn_on);

    Figure g;
    g.f->Incipient({100, 0, 0}, {0, 0, 0}, 50, true);
    EXPECT_FALSE(g.f->criterion);
    g.f->TransferD(10, 10, 10);
    EXPECT_FALSE(g.f->pulseC->active);
    for (int t = 11; t <= 30; ++t) g.f->TransferD(10, t, 10);
    // Picture 2 left at 30: the leftward pulse is shown above it.
    EXPECT_TRUE(g.f->pulseC->active);
    EXPECT_FALSE(g.f->pulse->active);
    EXPECT_FLOAT_EQ(g.f->pulseC->pos.x, g.f->sa[2].im->pos.x);
}

TEST(StratumFigure, FadeGoesOutOnlyAtZero) {
    Figure fx;
    fx.f->Fade(1 - 0.99f, 0.99f);
    EXPECT_FALSE(fx.f->put_out);
    EXPECT_NEAR(fx.f->im->color.a, 0.01f, 1e-6);
    EXPECT_FLOAT_EQ(fx.f->sa[0].Alpha(), 0.99f);
    EXPECT_FLOAT_EQ(fx.tab(2).color.a, 1 - 0.99f);
    fx.f->Fade(0, 1);
    EXPECT_TRUE(fx.f->put_out);
    // Back home, every picture is opaque again.
    fx.f->Incipiency(0);
    EXPECT_EQ(fx.f->im->color, (plat::Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(fx.tab(2).color.a, 1);
}

// A thrown tab slides at most 5 units left and 2 up a tick and stops on its slot.
TEST(StratumFigure, ATabFliesToItsSlot) {
    Figure fx;  // at (-100, 0): slot of tab 0 at (-60, 0); parked at (200, -100)
    fx.f->mold = 0;
    fx.f->Cast();
    EXPECT_EQ(fx.tab(0).pos, (Vec3{195, -98, 0}));
    for (int i = 0; i < 200; ++i) fx.f->Cast();
    EXPECT_EQ(fx.tab(0).pos, (Vec3{-60, 0, 0}));
    fx.f->Cast();
    EXPECT_EQ(fx.tab(0).pos, (Vec3{-60, 0, 0}));
    // A tab already left of or above its slot snaps onto it.
    fx.f->mold = 1;
    fx.tab(1).pos = {-80, 30, 0};
    fx.f->Cast();
    EXPECT_EQ(fx.tab(1).pos, (Vec3{-45, 0, 0}));
}

// The state after a jump: spread columns with their tabs, the arrival grid, the chapter-9 lead packet.
TEST(StratumFigure, ChapterStates) {
    Figure col2(2, {-100, 0, 0});
    col2.f->On_the_way(6);
    EXPECT_FLOAT_EQ(col2.f->x, -100 + 7 * 2 * 2 * 2);
    EXPECT_TRUE(col2.tab(1).active);
    EXPECT_FALSE(col2.tab(2).active);
    EXPECT_EQ(col2.tab(1).pos, (Vec3{col2.f->x + 55, 0, 0}));
    EXPECT_EQ(col2.tab(3).pos, (Vec3{200, -100, 0}));

    Figure grid(7, {-100, 0, 0});
    grid.f->On_the_way(12);
    EXPECT_EQ(grid.f->Coordinates(), (Vec3{0, -80, 0}));
    EXPECT_TRUE(grid.tab(1).active);
    EXPECT_FALSE(grid.tab(2).active);

    Figure lead(0, {-100, 0, 0});
    lead.f->On_the_way(9);
    EXPECT_TRUE(lead.f->im->active);
    EXPECT_FLOAT_EQ(lead.f->im->pos.x, -150 + 60);
    Figure rest(4, {-100, 0, 0});
    rest.f->On_the_way(9);
    EXPECT_TRUE(rest.f->put_out);

    Figure gone(1);
    gone.f->On_the_way(1);
    EXPECT_TRUE(gone.f->put_out);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(gone.tab(k).active);

    Figure other(1);
    Ground::model = 2;
    other.f->sa[0].Turn_up();
    other.f->On_the_way(1);
    EXPECT_TRUE(other.f->sa[0].turn_on);
    Ground::model = 0;
}

// The L-shaped arrival: across first, then up or down to its row; the middle row only across.
TEST(StratumFigure, RightAngleGoesAcrossThenToItsRow) {
    for (int no : {1, 4, 7}) {
        Figure fx(no, {-150, 0, 0});
        fx.f->Disclosure({-150, 0, 0}, 4);
        fx.f->Desset(Sidewalk::ArrivalGrid());
        for (int i = 0; i < 200; ++i) fx.f->Right_angle();
        EXPECT_EQ(fx.f->Coordinates(), (Vec3{0, no == 1 ? 80.0f : no == 4 ? 0.0f : -80.0f, 0})) << no;
        EXPECT_EQ(fx.tab(3).pos, (Vec3{fx.f->x + 85, fx.f->y, 0}));
    }
}
