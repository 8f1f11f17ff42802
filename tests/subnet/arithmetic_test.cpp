/*
 * Checks the numbers and rows the subnet lesson shows for each mask, driving it through the
 * harness as a user would. The lesson takes a global mask first and a private one second, so the
 * global list is read after one Execute and the private groups after both. Expected values sit in
 * tables keyed by the last mask byte, from which the block size follows as 256 minus the byte. A
 * mask is chosen by its position in the list, which iptest::mask_index gives for a byte.
 */
#include <string>
#include <vector>

#include "tests/subnet/ip_fixture.h"

namespace {

using iptest::Lesson;

// What the global setting panel shows for each mask while it is chosen, bit view open.
TEST(SubnetMask, EveryMaskByteOnTheSettingPanel) {
    struct Case {
        int byte;
        const char* prefix;
        const char* count;
        const char* bits;
        // Byte / 255 * 100 + 300, so the bar is never shorter than 300: byte 0 gives 300 and byte
        // 254 about 399.6.
        float net1_w;
        const char* ttt3;
        // 50 units for each prefix bit past /24: /31 gives 7 * 50 = 350, /29 gives 250 and /24
        // gives 0.
        float net2_w;
    };
    const Case cases[] = {
        {254, "31", "2", "11111110", 254.f / 255.f * 100.f + 300.f, "2 (1bit)", 350},
        {252, "30", "4", "11111100", 252.f / 255.f * 100.f + 300.f, "4 (2bits)", 300},
        {248, "29", "8", "11111000", 248.f / 255.f * 100.f + 300.f, "8 (3bits)", 250},
        {240, "28", "16", "11110000", 240.f / 255.f * 100.f + 300.f, "16 (4bits)", 200},
        {224, "27", "32", "11100000", 224.f / 255.f * 100.f + 300.f, "32 (5bits)", 150},
        {192, "26", "64", "11000000", 192.f / 255.f * 100.f + 300.f, "64 (6bits)", 100},
        {128, "25", "128", "10000000", 128.f / 255.f * 100.f + 300.f, "128 (7bits)", 50},
        {0, "24", "256", "00000000", 300, "256 (8bits)", 0},
    };
    // One lesson serves all the cases, so the bit view is opened once here and each later
    // selection has to refresh it in place.
    Lesson l;
    ASSERT_TRUE(l.h.click("at_last"));
    for (auto& c : cases) {
        SCOPED_TRACE(c.byte);
        ASSERT_TRUE(l.h.select("sub", iptest::mask_index(c.byte)));
        EXPECT_EQ(l.h.get("tt2.text"), std::string("198.51.100.0 / ") + c.prefix);
        EXPECT_EQ(l.h.get("affirm[1].text"), "Global IP address :");
        EXPECT_EQ(l.h.get("tt3.text"), c.count);
        EXPECT_FLOAT_EQ(std::stof(l.h.get("net1.w")), c.net1_w);
        EXPECT_EQ(l.h.get("weed.text"), std::to_string(c.byte));
        std::string bits;
        // soil[0] is the highest bit, so the string reads like the written byte: 248 gives
        // 11111000.
        for (int k = 0; k < 8; ++k) bits += l.h.get("soil[" + std::to_string(k) + "].sprite") == "bit_one" ? "1" : "0";
        EXPECT_EQ(bits, c.bits);
        EXPECT_EQ(l.h.get("ttt3.text"), c.ttt3);
        EXPECT_FLOAT_EQ(std::stof(l.h.get("net2.w")), c.net2_w);
        EXPECT_EQ(l.h.get("net2.visible"), c.net2_w > 0 ? "true" : "false");  // an empty bar draws nothing
        EXPECT_EQ(l.h.get("net2.h"), l.h.get("net1.h"));
    }
}

// The bars grow from the edge the layout gave them, and the detail button opens and closes the bit view.
TEST(SubnetMask, BarsKeepTheirStartEdgeAndDetailToggles) {
    Lesson l;
    // x is the centre of a bar, so its left edge is x minus half the width.
    auto left = [&](const std::string& n) { return std::stof(l.h.get(n + ".x")) - std::stof(l.h.get(n + ".w")) / 2; };
    float net1 = left("net1_track");
    EXPECT_NEAR(left("net1"), net1, 0.01);
    // Mask 0 gives the shortest net1, 300 wide. A bar resized about a fixed centre would shift its
    // left edge and fail here.
    l.h.select("sub", iptest::mask_index(0));
    EXPECT_NEAR(left("net1"), net1, 0.01);
    EXPECT_EQ(l.h.get("pasture.visible"), "false");
    l.h.click("at_last");
    EXPECT_EQ(l.h.get("pasture.visible"), "true");
    // Mask 0 is still chosen, so net2 has no width and its x alone must lie on the left edge of
    // the track.
    EXPECT_NEAR(left("net2"), left("net2_track"), 0.01);
    l.h.select("sub", iptest::mask_index(248));
    EXPECT_NEAR(left("net2"), left("net2_track"), 0.01);
    l.h.click("at_last");
    EXPECT_EQ(l.h.get("pasture.visible"), "false");
    // A closed bit view is not refreshed by a mask change, and opening it draws the current mask.
    l.h.select("sub", iptest::mask_index(128));
    EXPECT_EQ(l.h.get("weed.text"), "248");
    l.h.click("at_last");
    EXPECT_EQ(l.h.get("weed.text"), "128");
    EXPECT_EQ(l.h.get("ttt3.text"), "128 (7bits)");
}

// The global list for the address counts that take each path of its row rule.
TEST(SubnetResult, GlobalListRows) {
    struct Case {
        // Always twelve entries, since the loop below indexes them unchecked: title, network,
        // broadcast, host count, then eight host rows, with "" for an unused one.
        int byte;
        std::vector<std::string> rows;
    };
    const std::string b = "198.51.100.";
    // The host count is the size minus 2. Up to eight hosts are listed in full, as the 6 of mask
    // 248; 14 hosts give the first four, two dotted rows and the last two, 13 and 14.
    const Case cases[] = {
        {254,
         {"Assigned global IP address by the ISP (2)", "Network IP:" + b + "0", "Broadcast IP:" + b + "1",
          "Available IP address (0)", "", "", "", "", "", "", "", ""}},
        {248,
         {"Assigned global IP address by the ISP (8)", "Network IP:" + b + "0", "Broadcast IP:" + b + "7",
          "Available IP address (6)", b + "1", b + "2", b + "3", b + "4", b + "5", b + "6", "", ""}},
        {240,
         {"Assigned global IP address by the ISP (16)", "Network IP:" + b + "0", "Broadcast IP:" + b + "15",
          "Available IP address (14)", b + "1", b + "2", b + "3", b + "4", ".....", ".....", b + "13", b + "14"}},
        {0,
         {"Assigned global IP address by the ISP (256)", "Network IP:" + b + "0", "Broadcast IP:" + b + "255",
          "Available IP address (254)", b + "1", b + "2", b + "3", b + "4", ".....", ".....", b + "253", b + "254"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.byte);
        // A fresh lesson for each case, because Execute on the global setting moves on to the
        // private one and a second call would set the wrong mask.
        Lesson l;
        l.execute(c.byte);
        for (int r = 0; r < 12; ++r) EXPECT_EQ(l.h.get("herd[" + std::to_string(r) + "].text"), c.rows[r]) << r;
    }
}

// The three group panels and the marker for every private mask.
TEST(SubnetResult, PrivateGroupsForEveryMask) {
    struct Group {
        std::string network, broadcast;
        std::vector<std::string> hosts;  // rows 1 to 3 that are shown
        std::string last;                // the last-host row, "" when hidden
    };
    struct Case {
        int byte;
        std::vector<Group> groups;  // shown panels
        std::string marker;         // "" when the marker is hidden
    };
    const std::string p = "192.168.0.";
    // Builds what one panel should show from its first address and size. g(8, 8, 3) gives network
    // .8, broadcast .15, hosts .9 to .11 and the last-host row "...14". Groups below 8 addresses
    // have no last-host row: size 4 has just two hosts, both already in rows, and size 2 has none.
    auto g = [&](int net, int size, int rows) {
        Group r{p + std::to_string(net), p + std::to_string(net + size - 1), {}, ""};
        for (int i = 1; i <= rows; ++i) r.hosts.push_back(p + std::to_string(net + i));
        if (size >= 8) r.last = "..." + std::to_string(net + size - 2);
        return r;
    };
    // Only the first three groups get a panel, and the marker names the last group when there are
    // more. Mask 192 makes 256 / 64 = 4 groups, so the fourth follows directly and its marker has
    // no dots; mask 128 makes two groups and needs no marker.
    const Case cases[] = {
        {254, {g(0, 2, 0), g(2, 2, 0), g(4, 2, 0)}, "... Network 128"},
        {252, {g(0, 4, 2), g(4, 4, 2), g(8, 4, 2)}, "... Network 64"},
        {248, {g(0, 8, 3), g(8, 8, 3), g(16, 8, 3)}, "... Network 32"},
        {240, {g(0, 16, 3), g(16, 16, 3), g(32, 16, 3)}, "... Network 16"},
        {224, {g(0, 32, 3), g(32, 32, 3), g(64, 32, 3)}, "... Network 8"},
        {192, {g(0, 64, 3), g(64, 64, 3), g(128, 64, 3)}, " Network 4"},
        {128, {g(0, 128, 3), g(128, 128, 3)}, ""},
        {0, {g(0, 256, 3)}, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.byte);
        Lesson l;
        l.first_pass(254, c.byte);
        int size = 256 - c.byte;
        // The doubled backslash makes the expected text hold a backslash and an n, not a line
        // break.
        EXPECT_EQ(l.h.get("throng.text"), "Total number of private IP address:256\\nNumber of network group:" +
                                              std::to_string(256 / size) +
                                              "\\nAssigned IP address in each group:" + std::to_string(size));
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            // Each panel owns ten consecutive dew numbers, so dew(8) is dew9 in the first panel
            // and dew19 in the second.
            auto dew = [&](int i) { return "dew" + std::to_string(10 * k + 1 + i); };
            bool shown = k < static_cast<int>(c.groups.size());
            ASSERT_EQ(l.h.get("gulf[" + std::to_string(k) + "].visible"), shown ? "true" : "false");
            // A hidden panel has no entry in c.groups, so going on would index past its end.
            if (!shown) continue;
            auto& gr = c.groups[k];
            EXPECT_EQ(l.h.get(dew(1) + ".text"), std::to_string(size) + " IP address");
            EXPECT_EQ(l.h.get(dew(8) + ".text"), gr.network);
            EXPECT_EQ(l.h.get(dew(7) + ".text"), gr.broadcast);
            for (int r = 0; r < 3; ++r) {
                bool row = r < static_cast<int>(gr.hosts.size());
                // The pc numbers run three to a panel from 1, while deficit and arctic run four to
                // a panel from 0; this loop checks the first three of those four.
                std::string pc = "pc" + std::to_string(3 * k + 1 + r);
                EXPECT_EQ(l.h.get(pc + ".visible"), row ? "true" : "false") << pc;
                EXPECT_EQ(l.h.get(dew(3 + r) + ".visible"), row ? "true" : "false");
                if (row) {
                    EXPECT_EQ(l.h.get(dew(3 + r) + ".text"), gr.hosts[r]);
                }
                EXPECT_EQ(l.h.get("deficit" + std::to_string(4 * k + r) + ".visible"), row ? "true" : "false");
                // The first row's line joins the network address even without a host below it.
                EXPECT_EQ(l.h.get("arctic" + std::to_string(4 * k + r) + ".visible"), row || r == 0 ? "true" : "false");
            }
            bool last = !gr.last.empty();
            // dew(2) has no text check here, but it must appear and vanish together with the
            // last-host row.
            EXPECT_EQ(l.h.get(dew(6) + ".visible"), last ? "true" : "false");
            EXPECT_EQ(l.h.get(dew(2) + ".visible"), last ? "true" : "false");
            if (last) {
                EXPECT_EQ(l.h.get(dew(6) + ".text"), gr.last);
            }
        }
        EXPECT_EQ(l.h.get("gulf[3].visible"), c.marker.empty() ? "false" : "true");
        if (!c.marker.empty()) {
            EXPECT_EQ(l.h.get("dew40.text"), c.marker);
        }
    }
}

// A smaller group after a larger one hides the rows the larger one showed.
TEST(SubnetResult, ReopenedPrivateSettingClearsEarlierRows) {
    Lesson l;
    // Private mask 0 makes one group of 256, which fills the host rows and the last-host row of
    // the first panel.
    l.first_pass(254, 0);
    ASSERT_TRUE(l.h.click("drop_in"));
    // The private setting is open now, so this 254 is the private mask: groups of 2 with no hosts,
    // and 128 of them, which brings the marker up.
    l.execute(254);
    EXPECT_EQ(l.h.get("pc1.visible"), "false");
    EXPECT_EQ(l.h.get("dew7.visible"), "false");
    EXPECT_EQ(l.h.get("arctic3.visible"), "false");
    EXPECT_EQ(l.h.get("gulf[3].visible"), "true");
    ASSERT_TRUE(l.h.click("drop_in"));
    // The opposite change: a single group again, so the second panel and the marker must go.
    l.execute(0);
    EXPECT_EQ(l.h.get("gulf[1].visible"), "false");
    EXPECT_EQ(l.h.get("gulf[3].visible"), "false");
    EXPECT_EQ(l.h.get("dew40.text"), "... Network 128");  // a hidden marker keeps its text
}

}  // namespace
