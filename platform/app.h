// What an app built on this platform hands to the program, the probe and the tests.
#pragma once

#include <functional>
#include <string>

namespace plat {

class Runtime;

struct AppDefinition {
    // Registers scenes and the global fields.
    std::function<void(Runtime&)> install;
    // The scene the platform loads first.
    std::string first_scene;
    // Leaves the global state as the app's start-up would, for a scene loaded without the first scene.
    std::function<void(Runtime&)> start_without_first_scene;
};

}  // namespace plat
