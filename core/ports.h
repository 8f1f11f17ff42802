// Client port numbers, drawn from the process's one random source so that a seeded run repeats them.
#pragma once

#include <cstddef>
#include <vector>

namespace core {

// The web lesson's client port: 49153 + [0, 9999].
int WebPort();
// A dynamic port: 49152 + [0, 16383] (mail and file transfer).
int DynamicPort();
// A dynamic port that is none of `taken`.
int DynamicPortAvoiding(const std::vector<int>& taken);
// Appends distinct new dynamic ports to `ports` until it holds `count` entries.
void AddDistinctPorts(std::vector<int>& ports, size_t count);

}  // namespace core
