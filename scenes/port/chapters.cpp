// Chapters of the Advanced runs: the start tick of each chapter and the stage a jump restores there.
#include "scenes/port/port.h"

namespace port {

void Port::Beginning() {
    static const std::map<int, std::vector<int>> starts{
        {0, {0, 870, 1870}},        {2, {0, 870, 1870, 3270, 5670}}, {3, {0, 870, 2340}},
        {4, {0, 870, 2470, 3740}},  {5, {0, 870, 3070, 4540}},       {6, {0, 1470, 2270}},
        {7, {0, 1470, 2270}},       {8, {0, 1470, 2270}},            {9, {0, 870, 1760, 4360}},
        {10, {0, 870, 1760, 4360}}, {11, {0, 870, 2070, 3670}},      {12, {0, 950, 1950}},
        {13, {0, 1000}},
    };
    // An Elementary run has no chapters, also when an earlier Advanced run left its table.
    if (G::level < 2) {
        ssc.clear();
        return;
    }
    auto it = starts.find(theme);
    ssc = it == starts.end() ? std::vector<int>{} : it->second;
}

void Port::Rebuild(int) {}

int Port::MessagesBefore(int) { return 0; }

}  // namespace port
