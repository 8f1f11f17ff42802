#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "tests/web/web_fixture.h"

using namespace webtest;
using core::prior;

namespace {

const std::vector<int> kChapters{0, 1600, 2900, 4500, 6400, 8300, 10400, 13000};

// Each message of the Advanced secure run: its tick and the side whose log lists it (both-sides
// messages stand in the server's).
const std::vector<std::pair<int, int>> kSaid{
    {5, 0},     {200, 0},   {600, 1},   {1000, 0},  {1600, 0},  {2000, 1},  {2300, 1},  {2900, 0},  {3200, 0},
    {3400, 0},  {3800, 0},  {4100, 0},  {4500, 1},  {4700, 1},  {5200, 1},  {5600, 1},  {6400, 0},  {6600, 0},
    {7100, 1},  {7300, 1},  {7500, 1},  {8300, 0},  {8700, 0},  {9600, 1},  {10400, 0}, {11300, 1}, {12100, 0},
    {12800, 1}, {13000, 0}, {13400, 1}, {13800, 1}, {14200, 0}, {14599, 0}};

std::vector<std::string> numbers(const std::string& log) {
    std::vector<std::string> out;
    for (size_t at = 0, end; (end = log.find("\n\n", at)) != std::string::npos; at = end + 2)
        out.push_back(log.substr(at, log.find('.', at) - at));
    return out;
}

}  // namespace

// The whole run: every message on its tick at its side, 33 in all, the end at 14600, the log panel
// listing the both-sides messages under their own speaker name.
TEST(WebSecure, TheWholeRunSaysItsMessagesAndEnds) {
    Stage st;
    st.execute(Ssl, 2);
    int n = 0;
    for (auto [tick, side] : kSaid) {
        st.through(tick);
        ++n;
        SCOPED_TRACE("message " + std::to_string(n) + " at " + std::to_string(tick));
        ASSERT_EQ(st.s().pile, n);
        auto lines = numbers(st.text(side == 0 ? "pcM" : "seM"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), std::to_string(n));
    }
    EXPECT_EQ(st.text("thus"), "The connection has finished.");
    st.until(14610);
    EXPECT_EQ(st.s().t, 14601);
    EXPECT_FALSE(st.s().enabled);
    st.h.click("log");
    const std::string log = st.text("chronicle");
    EXPECT_NE(log.find("15.Both : Both Server and PC make two kinds of Common-Keys from the data.\n\n"),
              std::string::npos);
    EXPECT_NE(log.find("21.Server : (ACK)+(PSH) Sends the data.\n\n"), std::string::npos);
    EXPECT_NE(log.find("33.PC : The connection has finished.\n\n"), std::string::npos);
}

// Jumping to each chapter gives the message count, both side logs, the protocol and the pictures that
// playing to that chapter gives; back jumps set the protocol of their chapter too.
TEST(WebSecure, JumpsGiveWhatPlayGives) {
    auto stage = [](Stage& st) {
        std::string pictures;
        for (const char* n : web::kSslPictures) pictures += st.shown(n) ? n + std::string(" ") : "";
        return std::vector<std::string>{std::to_string(st.s().pile), st.text("pcM"), st.text("seM"),
                                        st.text("vaccine1"), st.shown("join") ? "join" : "-", pictures};
    };
    // One app at a time: play first and keep what each chapter start shows, then jump in fresh lessons.
    std::vector<std::vector<std::string>> by_play;
    {
        Stage played;
        played.execute(Ssl, 2);
        for (int k = 2; k <= 8; ++k) {
            played.through(kChapters[k - 1]);
            by_play.push_back(stage(played));
        }
    }
    for (int k = 2; k <= 8; ++k) {
        SCOPED_TRACE("chapter " + std::to_string(k));
        Stage jumped;
        jumped.execute(Ssl, 2);
        jumped.through(2);
        for (int i = 1; i < k; ++i) jumped.h.call("Progressive");
        jumped.h.frames(1);
        EXPECT_EQ(stage(jumped), by_play[k - 2]);
    }
    // Back from chapter 8 to 6 and to 4: the protocol is the chapter's own.
    Stage st;
    st.execute(Ssl, 2);
    st.through(2);
    for (int i = 0; i < 7; ++i) st.h.call("Progressive");
    EXPECT_EQ(st.text("vaccine1"), "TCP");
    st.h.call("Recession");
    st.h.call("Recession");
    EXPECT_EQ(st.s().scar, 6);
    EXPECT_EQ(st.text("vaccine1"), "TCP+SSL");
    st.h.call("Recession");
    st.h.call("Recession");
    EXPECT_EQ(st.s().scar, 4);
    EXPECT_EQ(st.text("vaccine1"), "TCP");
}

// After a jump to chapter 5 the side logs hold the numbers each side said and the next message is 17.
TEST(WebSecure, SideLogsAfterAJumpToChapterFive) {
    Stage st;
    st.execute(Ssl, 2);
    st.through(2);
    for (int i = 0; i < 4; ++i) st.h.call("Progressive");
    EXPECT_EQ(st.s().pile, 16);
    EXPECT_EQ(numbers(st.text("pcM")),
              (std::vector<std::string>{"1", "2", "4", "5", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(numbers(st.text("seM")), (std::vector<std::string>{"3", "6", "7", "13", "14", "15", "16"}));
    st.h.frames(1);
    EXPECT_EQ(numbers(st.text("pcM")).back(), "17");
}

// The certificate and key leave 20 ticks after figure 0 of their train, move with it, and hide on the
// tick after it arrives.
TEST(WebSecure, RidersMoveWithTheFirstFigure) {
    Stage st;
    st.execute(Ssl, 2);
    const int a = 1600 + 900;
    st.through(a + 20);
    auto& cert = st.s().obj("certiz");
    const float home = cert.pos.x;
    st.through(a + 21);
    EXPECT_TRUE(st.shown("certiz"));
    EXPECT_NEAR(cert.pos.x - home, st.s().sa.at(0).xf, 0.01);
    st.through(a + 60);
    EXPECT_TRUE(st.shown("key0"));
    st.through(a + 102);
    EXPECT_FALSE(st.shown("digit[0]"));
    EXPECT_FALSE(st.shown("certiz"));
    EXPECT_FALSE(st.shown("key0"));
}

// Trains of chapters 5 to 7 leave figure 0 standing where it arrived; the earlier ones and the close do not.
TEST(WebSecure, FigureZeroStandsOnlyBetweenChaptersFiveAndEight) {
    Stage st;
    st.execute(Ssl, 2);
    st.through(1200 + 150);
    EXPECT_FALSE(st.shown("digit[0]"));
    st.through(6400 + 700);
    EXPECT_TRUE(st.shown("digit[0]"));
    EXPECT_NEAR(st.s().sa.at(0).x, st.s().serP.x, 0.01);
    st.through(13000 + 350);
    EXPECT_FALSE(st.shown("digit[0]"));
}

// The random number data fades out in 100 ticks; a pulse leaves the colour its steps add up to.
TEST(WebSecure, FadesAndPulses) {
    Stage st;
    st.execute(Ssl, 2);
    st.through(1600 + 699);
    float dark = 1;
    for (int i = 0; i < 50; ++i) dark -= 0.016f;
    EXPECT_FLOAT_EQ(st.s().get<plat::Image>("certiz").color.r, dark);
    st.through(4500 + 999);
    EXPECT_LE(st.s().get<plat::Image>("partake_cy").color.a, 0.0001f);
    EXPECT_LE(st.s().get<plat::Image>("partake_c").color.a, 0.0001f);
    st.through(4500 + 1100);
    EXPECT_FALSE(st.shown("partake_c"));
    EXPECT_TRUE(st.shown("keyc1"));
}

// Every key, certificate and random-number picture stands at the device that holds it, in every class:
// the two copies of a common key blink together on opposite sides, and the data the server receives and
// restores with its secret key is at the server.
TEST(WebSecure, EachPictureStandsAtItsOwnDevice) {
    const char* at_server[] = {"certi", "keys", "keyp", "keyc1", "keyc2", "partake_c", "certiz", "key0"};
    const char* at_pc[] = {"certiy", "keypy", "keycy1", "keycy2", "partake_cy", "partake"};
    struct Size {
        int w;
        const char* suffix;
    };
    for (auto sz : {Size{2160, ""}, Size{1440, "T"}, Size{1920, "O"}}) {
        SCOPED_TRACE(std::string("class '") + sz.suffix + "'");
        Stage st(screen(sz.w, 1080), std::string("at_large") + sz.suffix);
        auto nearer_server = [&](const char* n) {
            const float x = st.s().obj(n).pos.x;
            return std::abs(x - st.s().serP.x) < std::abs(x - st.s().pcP.x);
        };
        for (const char* n : at_server) EXPECT_TRUE(nearer_server(n)) << n;
        for (const char* n : at_pc) EXPECT_FALSE(nearer_server(n)) << n;
    }
}

// The picture explanation shows each kind of picture just before its name, drawn as the stage draws it, and
// the secret, public and two common keys each look their own, both copies of a key alike.
TEST(WebSecure, ThePictureExplanationShowsEachKindOfPicture) {
    struct Shown {
        const char* sample;
        std::vector<const char*> on_stage;
    };
    const Shown legend[] = {{"sample_browser", {"brow"}},
                            {"sample_certificate", {"certi", "certiy", "certiz"}},
                            {"sample_secret_key", {"keys"}},
                            {"sample_public_key", {"keyp", "keypy", "key0"}},
                            {"sample_server_key", {"keyc2", "keycy2"}},
                            {"sample_client_key", {"keyc1", "keycy1"}}};
    for (auto [w, suffix] : {std::pair{2160, ""}, {1440, "T"}, {1920, "O"}}) {
        SCOPED_TRACE(std::string("class '") + suffix + "'");
        Stage st(screen(w, 1080), std::string("at_large") + suffix);
        std::set<std::string> looks;
        for (size_t k = 0; k < std::size(legend); ++k) {
            const std::string sprite = st.h.get(std::string(legend[k].sample) + ".sprite");
            for (const char* n : legend[k].on_stage) EXPECT_EQ(st.h.get(std::string(n) + ".sprite"), sprite) << n;
            if (k >= 2) looks.insert(sprite);
            const float x = st.s().obj(legend[k].sample).pos.x;
            const std::string label = "exposition[" + std::to_string(k + 1) + "]";
            EXPECT_LT(x, st.s().obj(label).pos.x) << legend[k].sample;
            EXPECT_GT(x, st.s().obj("exposition[" + std::to_string(k) + "]").pos.x) << legend[k].sample;
        }
        EXPECT_EQ(looks.size(), 4u) << "four kinds of key";
    }
}
