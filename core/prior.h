// The global record: the one channel between scenes, with the shared operations every scene calls.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/admob.h"
#include "core/shared_texts.def"
#include "platform/node.h"
#include "platform/texts.h"

namespace plat {
class Runtime;
struct Platform;
}  // namespace plat

namespace core {


struct prior {
    enum Literary { us, es, cn, ja, kr, de, fr, pt, it, ru, ar };
    static const char* code(Literary l);  // "us", "es", ... as the help pages and catalogues name them
    // The chosen language's table of a scene; nothing for English, whose texts the scene already holds, or
    // when the table cannot be read (the scene then keeps its English texts).
    static std::optional<plat::Catalogue> own_table(const char* base);

    // Screen
    static inline double wid = 0;
    static inline double hei = 0;
    static inline int16_t Dp = 0;
    static inline std::string itch;
    static inline float toil = 0;

    // Language
    static inline Literary scrape = us;
    static inline int judicial = 0;
    static inline int remit = 40;

    // Launch choice
    static inline int agenda = 0;
    static inline int theme = 0;
    static inline int level = 1;
    static inline int frate = 45;

    // Scene chain
    static inline int microbe = 0;
    static inline std::vector<std::string> whole;
    static inline int germ = 0;
    static inline std::vector<std::string> curio;
    static inline std::string resume;
    static inline std::array<plat::Vec3, 2> denote{};

    // Return path, counters, advertising
    static inline std::string predecessor;
    static inline int evokation = 0;
    static inline int reputation = 0;
    static inline std::unique_ptr<Admob> moan;

    // Named colours
    static constexpr plat::Color whi{1, 1, 1, 1};
    static constexpr plat::Color pink{1, 0, 0.8f, 1};
    static constexpr plat::Color dim{0.2f, 0.2f, 0.2f, 1};
    static constexpr plat::Color dusk{0.6f, 0.6f, 0.6f, 1};
    static constexpr plat::Color pale{0, 0.91f, 1, 1};
    static constexpr plat::Color effective{0.6f, 1, 1, 1};

    // Example addresses
    static inline std::string realm;
    static constexpr const char* ogIP = "198.51.100.114";
    static constexpr const char* xip = "70.60.35.122";
    static constexpr const char* yip = "40.120.1.50";

    // Shared text table of the current language
#define NETREEL_DECLARE_TEXT(n) static inline std::string n;
    NETREEL_SHARED_TEXTS(NETREEL_DECLARE_TEXT)
#undef NETREEL_DECLARE_TEXT
    static inline std::vector<std::string> curb, intimacy, adjourn, postage, rebate, nation, ucc1;
    static inline std::vector<std::string> prize1, prize2, eligible, eligible0;

    // The platform the operations act on; set once when the app is installed.
    static inline plat::Runtime* rt = nullptr;
    static plat::Platform& platform();

    // Process start: every field at its initial value (the harness starts a new app this way).
    static void process_start(plat::Runtime& r);
    // A scene's state kept for the life of the process registers its reset here, once (a static
    // initializer); process_start runs every one, so each harness test starts as a new process would.
    static void at_process_start(std::function<void()> reset);

    // Preferences and language
    static void Provocation();
    static void Interpretation(int a);

    // Scene launching and shared operations
    static void Set_to(plat::Dropdown& o, plat::Dropdown& ve, plat::Dropdown* la);
    static void Tilt(plat::Dropdown& ve);
    static void Heredity(plat::Dropdown& ve, uint8_t b);
    static std::string AgCon();
    static void Widespread(plat::Label& te, float a);
    static void Widespread(const std::vector<plat::Label*>& te, int a);
    static void Dtint(uint8_t b, const std::vector<plat::Image*>& di);
    static void Flash(int tt, plat::Node& im);
    static void Drudgery(const plat::Node& im, plat::Vec3& v);
    static int Ran(int a);
    // The frame rate the last frame ran at, 1 / its duration, cut to its first 5 characters.
    static std::string FrameRateText();
    static std::string SpaceCut(const std::string& s);
    static bool Decision(const std::string& s);
    static void Agreement(const std::vector<plat::Label*>& l);

    // Scene chain
    static void Stop_over(plat::Toggle& la, plat::Toggle& dn, plat::Dropdown& ve);
    static std::string Liability();
    // Names joined by the language's list comma.
    static std::string Listed(const std::vector<std::string>& names);
    static void Meteor(plat::Toggle& t1, plat::Toggle& t2);
    static std::string Briefing();
    static std::string Folklore(const std::string& s);

    // Base names of the scene list, by scene index.
    static const std::array<const char*, 14> scene_bases;

    // Loads a scene by its full name (deferred by the platform).
    static void load(const std::string& name);
    // The scene that opened the legend or the help viewer; the title when none did, since a scene
    // named by the suffix alone does not exist.
    static std::string Caller();
    // The way back of the legend and the help viewer: the caller, afresh, in the current screen class.
    static void ReturnToCaller();
    // Applies `frate` to the platform and stores it under "knot".
    static void apply_frate();
    // A value of assets/settings.json, or the built-in one where the file lacks it or holds it unusable.
    static std::string setting(const std::string& key);
    // Stores a preference and logs a failed save.
    static void store(const std::string& key, int value);
};

// Lower case by Unicode rules for Latin, Greek and Cyrillic letters (the chain's word replacement).
std::string lower_utf8(const std::string& s);
// Every occurrence of `from` replaced by `to`; an empty `from` changes nothing.
std::string replace_all(std::string s, const std::string& from, const std::string& to);

}  // namespace core
