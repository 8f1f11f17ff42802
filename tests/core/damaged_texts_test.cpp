#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/window.h"
#include "tests/core/lessons.h"
#include "tests/support/asset_copy.h"
#include "tests/support/tour.h"

// A damaged English catalogue is named on the error screen, file and key, and every run of the scene still
// plays to its end: the places it lacks are empty and nothing faults.

namespace {

using json = nlohmann::json;

// A damage done to every value of one kind in a catalogue. `change` alters one value in place (a discarded
// value removes the key) and answers how the error screen names it after "FILE: the key K" or "FILE: no".
struct Damage {
    const char* name;
    bool shared;  // the shared table every scene reads, rather than the scene's own
    bool lists;   // it damages the lists, else the texts
    std::function<std::string(const std::string& key, json& v)> change;
};

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"ListsMissing", false, true,
         [](const std::string& k, json& v) {
             v = json(json::value_t::discarded);
             return "no list of texts under the key " + k;
         }},
        {"ListsAsTexts", false, true,
         [](const std::string& k, json& v) {
             v = "x";
             return "the key " + k + " holds a text, not a list of texts";
         }},
        {"ANumberInEachList", false, true,
         [](const std::string& k, json& v) {
             v[1] = 7;
             return "the key " + k + " holds a list with a number at place 2, not a list of texts";
         }},
        {"ShortLists", false, true,
         [](const std::string& k, json& v) {
             std::string said = "the list under the key " + k + " holds 1 of its " + std::to_string(v.size()) + " texts";
             v = json::array({v[0]});
             return said;
         }},
        {"TextsAsNumbers", false, false,
         [](const std::string& k, json& v) {
             v = 5;
             return "the key " + k + " holds a number, not a text";
         }},
        {"SharedListsMissing", true, true,
         [](const std::string& k, json& v) {
             v = json(json::value_t::discarded);
             return "no list of texts under the key " + k;
         }},
    };
    return all;
}

// The scenes as the tour walks them: the lessons, the legend and the title.
std::vector<std::string> scene_bases() {
    std::vector<std::string> out;
    for (const auto& l : test::lessons()) out.push_back(l.base);
    out.push_back("tangible");
    out.push_back("set_about");
    return out;
}

// The app reads its assets where NETREEL_ASSETS points, as a user's install may be pointed elsewhere.
struct AssetsAt {
    explicit AssetsAt(const std::string& dir) { setenv("NETREEL_ASSETS", dir.c_str(), 1); }
    ~AssetsAt() { unsetenv("NETREEL_ASSETS"); }
};

// Shows the scene as a user reaches it: a lesson from the scene list, the legend from the title.
void enter(test::Harness& h, const std::string& base) {
    h.boot();
    for (const auto& l : test::lessons())
        if (l.base == base) h.launch(l.agenda, l.base);
    if (base == "tangible") h.click("legend");
    h.frames(1);
}

using Param = std::tuple<std::string, size_t>;

// Each scene with each damage its table gives a hold to (two lessons' tables hold no list).
std::vector<Param> cases() {
    std::vector<Param> out;
    for (const auto& base : scene_bases()) {
        json doc;
        std::ifstream(std::filesystem::path(plat::default_asset_dir()) / "texts/us" / (base + ".json")) >> doc;
        for (size_t d = 0; d < damages().size(); ++d) {
            const Damage& damage = damages()[d];
            bool held = damage.shared;
            for (auto& [k, v] : doc.items()) held = held || v.is_array() == damage.lists;
            if (held) out.emplace_back(base, d);
        }
    }
    return out;
}

class DamagedEnglishTexts : public testing::TestWithParam<Param> {};

}  // namespace

TEST_P(DamagedEnglishTexts, AreNamedAndEveryRunPlaysToItsEnd) {
    const auto& [base, d] = GetParam();
    const Damage& damage = damages()[d];
    test::AssetCopy a;
    const std::string file = "texts/us/" + std::string(damage.shared ? "prior" : base) + ".json";
    const std::string path = (a.dir() / file).string();
    std::vector<std::string> said;
    a.edit(file, [&](json& doc) {
        json out = json::object();
        for (auto& [k, v] : doc.items()) {
            json value = v;
            if (value.is_array() == damage.lists) said.push_back(path + ": " + damage.change(k, value));
            if (!value.is_discarded()) out[k] = value;
        }
        doc = out;
    });
    ASSERT_FALSE(said.empty()) << file;
    AssetsAt at(a.dir().string());
    {
        test::Harness h(test::sized());
        enter(h, base);
        EXPECT_EQ(h.scene(), base);
        const auto& faults = h.platform().log.asset_faults();
        for (const auto& s : said) EXPECT_NE(std::find(faults.begin(), faults.end(), s), faults.end()) << s;
        auto lines = plat::sdl::error_screen_lines(h.platform(), true);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(std::count(said.begin(), said.end(), lines[1]), 1) << lines[1];
    }
    // Every contents at every level, the scene's own runs and its panels; the harness fails on any fault.
    test::tour::count_moments(base, test::tour::kClasses[0]);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DamagedEnglishTexts,
                         testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Param>& info) {
                             return std::get<0>(info.param) + "_" + damages()[std::get<1>(info.param)].name;
                         });
