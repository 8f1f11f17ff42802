// Values as text, the way the probe prints them: floats in their shortest exact form, lists joined by "|".
#pragma once

#include <string>
#include <vector>

namespace plat {

// Value formatting shared by the probe, the dump and the tests.
std::string format_float(float f);
std::string format_double(double d);
std::string escape_text(const std::string& s);
std::string join(const std::vector<std::string>& v, const std::string& sep = "|");
std::vector<std::string> split(const std::string& s, char sep = '|');
// The whole word is the number: "3x" and "" are not 3 and 0. False (and `out` untouched) otherwise.
bool whole_int(const std::string& w, int& out);

}  // namespace plat
