#include <string>
#include <vector>

#include "tests/devices/devices_fixture.h"
#include "tests/support/layout_check.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
};
// An object's box on the screen, from its centre and size.
Box box(test::Harness& h, const std::string& name) {
    float x = std::stof(h.get(name + ".x")), y = std::stof(h.get(name + ".y"));
    float w = std::stof(h.get(name + ".w")), hh = std::stof(h.get(name + ".h"));
    return {x - w / 2, y - hh / 2, x + w / 2, y + hh / 2};
}
bool meet(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

const struct Size {
    int w, h;
    const char* suffix;
} kSizes[] = {{2160, 1080, ""}, {1440, 1080, "T"}, {1920, 1080, "O"}};

// The protocol box under the heading leaves the speed control, its caption and the description free, and
// its own captions and values stand apart inside it.
TEST(DevicesLayout, ProtocolBoxStandsClearOfTheSpeedControlAndTheDescription) {
    for (auto s : kSizes) {
        SCOPED_TRACE(s.suffix);
        devtest::Stage st(devtest::sized(s.w, s.h), s.suffix);
        st.h.click("consign");
        st.execute(1);
        st.through(2);
        ASSERT_TRUE(st.visible("pasture"));
        Box pasture = box(st.h, "pasture");
        for (const char* other : {"velocity", "prompt", "accountable"})
            EXPECT_FALSE(meet(pasture, box(st.h, other))) << other;
        const std::vector<std::string> row{"vaccine0", "vaccine1", "pharmacy0", "pharmacy1", "shut"};
        for (size_t i = 0; i + 1 < row.size(); ++i)
            EXPECT_FALSE(meet(box(st.h, row[i]), box(st.h, row[i + 1]))) << row[i];
        for (auto& part : row) {
            Box b = box(st.h, part);
            EXPECT_GE(b.x0, pasture.x0 + 4) << part << " at the box's left edge";
            EXPECT_LE(b.x1, pasture.x1 - 4) << part << " at the box's right edge";
        }
    }
}

// In Arabic the heading rows read from the right: title, tick and device name stand where English has
// them mirrored, and so do the speed control and the protocol box with its captions.
TEST(DevicesLayout, HeadingRowsAreMirroredInArabic) {
    const char* const row[] = {"subject",  "tj",       "vj00",      "prompt", "velocity",
                               "pasture", "vaccine0", "pharmacy1", "shut"};
    for (auto s : kSizes) {
        SCOPED_TRACE(s.suffix);
        devtest::Stage en(devtest::sized(s.w, s.h), s.suffix);
        devtest::Stage ar(devtest::sized(s.w, s.h, "ar_EG.UTF-8"), s.suffix);
        for (const char* name : row)
            EXPECT_NEAR(std::stof(ar.h.get(std::string(name) + ".x")),
                        static_cast<float>(s.w) - std::stof(en.h.get(std::string(name) + ".x")), 1.0f)
                << name;
    }
}

// Each demonstration laid out as the window draws it at moments when its balloons, tables and pulse are
// out, in every class and three scripts, with the panels over it.
TEST(DevicesLayout, EveryDemonstrationIsCleanInEveryClassAndScript) {
    struct Moment {
        int device;
        const char* draws;
        std::vector<int> ticks;
    };
    const Moment moments[] = {
        {0, "", {1, 1100, 2002}}, {1, "", {450, 1310, 1750}}, {2, "0 3 1 2", {420, 700, 900, 1350}},
        {3, "", {300, 1050, 1500, 3600}}};
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"})
        for (auto s : kSizes) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(s.w));
            devtest::Stage st(devtest::sized(s.w, s.h, locale), s.suffix);
            EXPECT_LAYOUT_CLEAN(st.h, "explanation over the contents panel");
            st.h.click("consign");
            EXPECT_LAYOUT_CLEAN(st.h, "contents panel");
            for (auto& m : moments) {
                if (*m.draws) st.h.command(std::string("draws ") + m.draws);
                st.h.click("drop_in");
                st.execute(m.device);
                for (int tick : m.ticks) {
                    st.through(tick);
                    EXPECT_LAYOUT_CLEAN(st.h, "device " + std::to_string(m.device) + " at " + std::to_string(tick));
                }
            }
            for (auto [open, close] : {std::pair{"log", "closeL"}, {"scenes", "evacuate"}, {"explain", "consign"}}) {
                st.h.click(open);
                EXPECT_LAYOUT_CLEAN(st.h, std::string(open) + " open");
                st.h.click(close);
            }
        }
}

}  // namespace

// Every balloon stands below the device's description, and its tail hangs from it: the tail's top edge
// reaches into the balloon's bottom edge.
TEST(DevicesLayout, BalloonsStandBelowTheDescriptionWithTheirTailsAttached) {
    for (auto s : kSizes) {
        SCOPED_TRACE(s.suffix);
        devtest::Stage st(devtest::sized(s.w, s.h), s.suffix);
        for (int p = 0; p < 11; ++p) {
            std::string n = "[" + std::to_string(p) + "]";
            EXPECT_TRUE(meet(box(st.h, "tail" + n), box(st.h, "thereby" + n))) << "thereby" << n;
            EXPECT_FALSE(meet(box(st.h, "accountable"), box(st.h, "thereby" + n))) << "thereby" << n;
        }
    }
}

// The device list under the explanation keeps each name a little apart from its picture, which it touched.
TEST(DevicesLayout, ExplanationNamesStandApartFromTheirPictures) {
    for (const char* locale : {"en_US.UTF-8", "ar_EG.UTF-8"})
        for (auto s : kSizes) {
            SCOPED_TRACE(std::string(locale) + " " + s.suffix);
            devtest::Stage st(devtest::sized(s.w, s.h, locale), s.suffix);
            ASSERT_TRUE(st.visible("conduct"));
            float unit = std::stof(st.h.get("conduct.w")) / 1320;
            for (int i = 0; i < 8; ++i) {
                std::string n = "[" + std::to_string(i) + "]";
                Box name = box(st.h, "acting" + n), picture = box(st.h, "acting_pic" + n);
                float gap = name.x0 > picture.x1 ? name.x0 - picture.x1 : picture.x0 - name.x1;
                EXPECT_GE(gap, 8 * unit) << "acting" << n;
            }
        }
}
