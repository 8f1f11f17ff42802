// A copy of the shipped asset folder for a test to damage.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdlib.h>
#include <string>
#include <nlohmann/json.hpp>

#include "platform/runtime.h"

namespace test {

// Owns its temporary folder: the destructor deletes it, so whatever reads from dir() must be done
// before this object goes out of scope.
struct AssetCopy {
    std::filesystem::path root;
    AssetCopy() {
        std::string t = (std::filesystem::temp_directory_path() / "netreel-assets-XXXXXX").string();
        // mkdtemp replaces the six X's in place and creates the folder, so it needs t's own
        // writable buffer.
        root = mkdtemp(t.data());
        std::filesystem::copy(plat::default_asset_dir(), root / "assets", std::filesystem::copy_options::recursive);
    }
    ~AssetCopy() { std::filesystem::remove_all(root); }
    std::filesystem::path dir() const { return root / "assets"; }
    void write(const std::string& file, const std::string& body) const { std::ofstream(dir() / file) << body; }
    // Sets (or, with a null value, removes) a field of the layout object `name`, wherever it stands.
    void set_field(const std::string& layout, const std::string& name, const std::string& field,
                   const nlohmann::json& value) const {
        nlohmann::json doc;
        std::ifstream(dir() / "layouts" / layout) >> doc;
        // Searches depth first and stops at the first object of that name; the true result travels
        // up through the nested calls, so no later match is touched.
        std::function<bool(nlohmann::json&)> walk = [&](nlohmann::json& list) {
            for (auto& o : list) {
                if (o.value("name", "") == name) {
                    if (value.is_null()) o.erase(field);
                    else o[field] = value;
                    return true;
                }
                if (o.contains("children") && walk(o["children"])) return true;
            }
            return false;
        };
        // An unknown name fails the test here and returns before the write, leaving the file as it
        // was.
        ASSERT_TRUE(walk(doc["objects"])) << name;
        write("layouts/" + layout, doc.dump(1));
    }
    // Unlike set_field, this removes every object of that name at any depth, its children with it,
    // and accepts a name that is not found.
    void drop_object(const std::string& layout, const std::string& name) const {
        nlohmann::json doc;
        std::ifstream(dir() / "layouts" / layout) >> doc;
        std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& list) {
            for (auto it = list.begin(); it != list.end();) {
                if (it->value("name", "") == name) {
                    // erase returns the element after the removed one, so the loop must not
                    // advance again: dropping b from [a, b, c] already leaves it at c.
                    it = list.erase(it);
                    continue;
                }
                if (it->contains("children")) walk((*it)["children"]);
                ++it;
            }
        };
        walk(doc["objects"]);
        write("layouts/" + layout, doc.dump(1));
    }
    // Reads a JSON file of the copy, lets `change` alter it and writes it back.
    void edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) const {
        nlohmann::json doc;
        std::ifstream(dir() / file) >> doc;
        change(doc);
        write(file, doc.dump(1));
    }
    // Only a top-level key is removed; a missing one changes nothing.
    void drop_key(const std::string& file, const std::string& key) const {
        edit(file, [&](nlohmann::json& doc) { doc.erase(key); });
    }
};

}  // namespace test
