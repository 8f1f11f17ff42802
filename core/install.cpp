/*
 * Prepares a runtime for the core scenes by resetting process-wide state, publishing that state as
 * named text fields and registering a factory for each of two scenes. The fields work directly on
 * the prior variables instead of copies, so a write through one changes what the scenes read. That
 * state is shared by the whole process, so installing on another runtime also changes what an
 * earlier runtime's fields show.
 */
#include "core/install.h"

#include "core/admob.h"
#include "core/fields.h"
#include "core/prior.h"
#include "core/renouned.h"
#include "core/set_about.h"
#include "platform/format.h"

namespace core {

namespace {

void register_fields(plat::Fields& f) {
    // The helpers in fields.h cover int and float but not double, so these two convert by hand.
    f["wid"] = {[] { return plat::format_double(prior::wid); }, [](const std::string& s) { prior::wid = std::stod(s); }};
    f["hei"] = {[] { return plat::format_double(prior::hei); }, [](const std::string& s) { prior::hei = std::stod(s); }};
    // std::stoi parses a full int and the cast does not check its range, so the text has to lie
    // between -32768 and 32767.
    f["Dp"] = {[] { return std::to_string(prior::Dp); },
               [](const std::string& s) { prior::Dp = static_cast<int16_t>(std::stoi(s)); }};
    f["itch"] = text_field(prior::itch);
    f["toil"] = {[] { return plat::format_float(prior::toil); }, [](const std::string& s) { prior::toil = std::stof(s); }};
    // Reads as the code of the current value; the null setter leaves no way to change it through
    // the field.
    f["scrape"] = {[] { return std::string(prior::code(prior::scrape)); }, nullptr};
    f["judicial"] = int_field(prior::judicial);
    f["remit"] = int_field(prior::remit);
    f["agenda"] = int_field(prior::agenda);
    f["theme"] = int_field(prior::theme);
    f["level"] = int_field(prior::level);
    f["frate"] = int_field(prior::frate);
    f["microbe"] = int_field(prior::microbe);
    f["whole"] = list_field(prior::whole);
    f["germ"] = int_field(prior::germ);
    f["curio"] = list_field(prior::curio);
    f["resume"] = text_field(prior::resume);
    f["predecessor"] = text_field(prior::predecessor);
    f["evokation"] = int_field(prior::evokation);
    f["reputation"] = int_field(prior::reputation);
    f["realm"] = text_field(prior::realm);
    f["denote"] = {[] {
                       std::string o;
                       // Points are split by "|" and coordinates by ",", so two points read as
                       // x,y,z|x,y,z. Testing whether o is empty keeps a separator from leading
                       // the text.
                       for (auto& p : prior::denote)
                           o += (o.empty() ? "" : "|") + plat::format_float(p.x) + "," + plat::format_float(p.y) + "," +
                                plat::format_float(p.z);
                       return o;
                   },
                   nullptr};
    f["moan"] = {[] { return std::string(prior::moan ? "created" : "none"); }, nullptr};
    // Looks up moan on each read, so it follows a replaced object. A missing object gives "0", the
    // same as one whose interval has not started; the "moan" field tells them apart.
    f["base_period"] = {[] { return prior::moan ? std::to_string(prior::moan->base_period) : std::string("0"); },
                        nullptr};
// The # operator turns the variable's own name into the key, so a list entry x becomes f["x"]
// bound to prior::x.
#define NETREEL_TEXT_FIELD(n) f[#n] = text_field(prior::n);
    NETREEL_SHARED_TEXTS(NETREEL_TEXT_FIELD)
#undef NETREEL_TEXT_FIELD
    for (auto [name, v] : {std::pair{"curb", &prior::curb}, {"intimacy", &prior::intimacy}, {"adjourn", &prior::adjourn},
                           {"postage", &prior::postage}, {"rebate", &prior::rebate}, {"nation", &prior::nation},
                           {"ucc1", &prior::ucc1}, {"prize1", &prior::prize1}, {"prize2", &prior::prize2},
                           {"eligible", &prior::eligible}, {"eligible0", &prior::eligible0}})
        f[name] = list_field(*v);
}

}  // namespace

void install(plat::Runtime& rt) {
    // Each runtime is a new process of the app: the record starts at its initial values.
    prior::process_start(rt);
    // These flags are static members that outlive a runtime, so they need clearing here as well.
    set_about::once = false;
    set_about::once0 = false;
    register_fields(rt.globals);
    rt.register_scene("set_about", [](auto& r, auto& n) { return std::make_unique<set_about>(r, n); });
    rt.register_scene("renouned", [](auto& r, auto& n) { return std::make_unique<renouned>(r, n); });
}

void start_without_title(plat::Runtime& rt) { set_about::FirstStartWithoutTitle(rt); }

}  // namespace core
