// Probe fields over plain values: the text form the harness and the probe read and write.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime.h"

namespace core {

plat::Field int_field(int& v);
plat::Field float_field(float& v);
// "true"/"false"; "1" also sets.
plat::Field bool_field(bool& v);
plat::Field text_field(std::string& v);
// Entries joined with "|".
plat::Field list_field(std::vector<std::string>& v);
plat::Field int_list_field(const std::vector<int>& v);  // read-only

}  // namespace core
