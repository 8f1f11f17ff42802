// The thirteen lessons as the scene list launches them, and a run of each started as a user starts it.
#pragma once

#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace test {

struct LessonEntry {
    int agenda;
    std::string base;
    std::string level_list;  // the level drop-down, empty where the lesson has one level
    std::string opener;      // the button that opens the contents panel
    std::vector<int> levels() const { return level_list.empty() ? std::vector<int>{1} : std::vector<int>{1, 2}; }
};

inline const std::vector<LessonEntry>& lessons() {
    static const std::vector<LessonEntry> all = {
        {0, "spacious", "", "drop_in"},   {1, "at_large", "extent", "exposure"}, {2, "letter", "extent", "exposure"},
        {3, "ftp", "extent", "exposure"}, {4, "vpn", "", "drop_in"},             {5, "apparatus", "", "drop_in"},
        {6, "dns", "", "drop_in"},        {7, "lan", "grade", "drop_in"},        {8, "ip", "", "drop_in"},
        {9, "port", "grade", "exposure"}, {10, "stratum", "", "drop_in"},        {11, "tcp", "", "exposure"},
        {12, "icmp", "", "exposure"},
    };
    return all;
}

inline void PrintTo(const LessonEntry& l, std::ostream* os) { *os << l.base; }

inline std::string lesson_name(const testing::TestParamInfo<LessonEntry>& info) { return info.param.base; }

// Closes the explanation, opens the contents panel when it is not open, picks the level and presses the
// Execute it offers; the subnet lesson's first pass takes a second Execute for its private mask.
inline void begin_run(Harness& h, const LessonEntry& l, int level) {
    auto shown = [&](const char* n) {
        plat::Node* o = h.runtime().root() ? h.runtime().root()->find(n) : nullptr;
        return o && o->visible();
    };
    for (const char* close : {"consign", "progress"})
        if (shown("conduct") && shown(close)) h.click(close);
    if (!shown("forgive") && !shown("carry_out")) h.click(l.opener);
    if (!l.level_list.empty()) h.select(l.level_list, level - 1);
    if (!h.click("forgive")) h.click("carry_out");
    if (l.base == "ip" && !h.click("forgive")) h.click("carry_out");
}

}  // namespace test
