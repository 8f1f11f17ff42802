/*
 * Draws client port numbers through prior::Ran and, where ports must differ, redraws until one is
 * absent from the list, so the count of random numbers used depends on collisions.
 */
#include "core/ports.h"

#include <algorithm>
#include <stdexcept>

#include "core/prior.h"

namespace core {

namespace {
constexpr int kDynamicFirst = 49152, kDynamicCount = 16384;
}

int WebPort() { return 49153 + prior::Ran(10000); }

int DynamicPort() { return kDynamicFirst + prior::Ran(kDynamicCount); }

int DynamicPortAvoiding(const std::vector<int>& taken) {
    // Only distinct ports inside the range count towards a full one: a duplicate, or a port such
    // as 80, uses up none of the 16384.
    std::vector<int> in_range;
    for (int p : taken)
        if (p >= kDynamicFirst && p < kDynamicFirst + kDynamicCount) in_range.push_back(p);
    std::sort(in_range.begin(), in_range.end());
    in_range.erase(std::unique(in_range.begin(), in_range.end()), in_range.end());
    // A full range would never end the draw; it is a fault of the caller.
    if (static_cast<int>(in_range.size()) >= kDynamicCount) throw std::length_error("every dynamic port is taken");
    for (;;) {
        int p = DynamicPort();
        if (std::find(taken.begin(), taken.end(), p) == taken.end()) return p;
    }
}

void AddDistinctPorts(std::vector<int>& ports, size_t count) {
    while (ports.size() < count) ports.push_back(DynamicPortAvoiding(ports));
}

}  // namespace core
