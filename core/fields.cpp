/*
 * Wraps variables as pairs of functions, the first giving the value as text and the second parsing
 * text back into it. Each pair holds a reference, so the variable must outlive the field.
 */
#include "core/fields.h"

#include "platform/format.h"

namespace core {

plat::Field int_field(int& v) {
    // Text without a leading number makes std::stoi throw before v is assigned, so the old value
    // stays.
    return {[&v] { return std::to_string(v); }, [&v](const std::string& s) { v = std::stoi(s); }};
}

plat::Field float_field(float& v) {
    return {[&v] { return plat::format_float(v); }, [&v](const std::string& s) { v = std::stof(s); }};
}

plat::Field bool_field(bool& v) {
    return {[&v] { return std::string(v ? "true" : "false"); }, [&v](const std::string& s) { v = s == "true" || s == "1"; }};
}

plat::Field text_field(std::string& v) {
    return {[&v] { return plat::escape_text(v); }, [&v](const std::string& s) { v = s; }};
}

plat::Field list_field(std::vector<std::string>& v) {
    return {[&v] { return plat::escape_text(plat::join(v)); }, [&v](const std::string& s) { v = plat::split(s); }};
}

plat::Field int_list_field(const std::vector<int>& v) {
    return {[&v] {
                std::string o;
                // The separator precedes every entry but the first: 3 and 5 give "3|5", an empty
                // vector gives "".
                for (size_t i = 0; i < v.size(); ++i) o += (i ? "|" : "") + std::to_string(v[i]);
                return o;
            },
            nullptr};
}

}  // namespace core
