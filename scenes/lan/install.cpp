/*
 * Registers the scene name lan with a factory that makes Lan.
 */
#include "scenes/lan/lan.h"

#include "platform/runtime.h"

namespace lan {

void install(plat::Runtime& rt) {
    rt.register_scene("lan", [](auto& r, auto& n) { return std::make_unique<Lan>(r, n); });
}

}  // namespace lan
