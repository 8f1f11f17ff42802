/*
 * Makes the apparatus lesson available to a runtime by registering a factory under its scene name.
 */
#include "scenes/devices/install.h"

#include "platform/runtime.h"
#include "scenes/devices/apparatus.h"

namespace devices {

void install(plat::Runtime& rt) {
    rt.register_scene("apparatus", [](auto& r, auto& n) { return std::make_unique<apparatus>(r, n); });
}

}  // namespace devices
