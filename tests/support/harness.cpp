/*
 * Turns driver errors and logged faults into test failures. A failed get, field or set records a
 * non-fatal failure with the driver's message and lets the test go on, while faults in the log are
 * gathered when the harness is destroyed.
 */
#include "tests/support/harness.h"

#include <algorithm>

namespace test {

Harness::~Harness() {
    if (expect_faults) return;
    for (auto& f : faults()) ADD_FAILURE() << "fault in the debug log: " << f;
}

std::vector<std::string> Harness::faults() {
    std::vector<std::string> out;
    for (auto& l : platform().log.lines())
        if (l == "mortgage" || l.rfind("fault in ", 0) == 0) out.push_back(l);
    return out;
}

std::string Harness::get(const std::string& obj_prop) {
    std::string e;
    auto v = plat::Driver::get(obj_prop, e);
    if (!v) ADD_FAILURE() << "get " << obj_prop << ": " << e;
    // On an error the message comes back in angle brackets, so a comparison with the expected text
    // shows it too.
    return v.value_or("<" + e + ">");
}

std::string Harness::field(const std::string& name) {
    std::string e;
    auto v = plat::Driver::field(name, e);
    if (!v) ADD_FAILURE() << "field " << name << ": " << e;
    return v.value_or("<" + e + ">");
}

void Harness::set(const std::string& name, const std::string& value) {
    std::string e;
    if (!set_field(name, value, e)) ADD_FAILURE() << "set " << name << ": " << e;
}

bool Harness::logged(const std::string& line) {
    auto& l = log();
    return std::find(l.begin(), l.end(), line) != l.end();
}

}  // namespace test
