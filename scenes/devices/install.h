// Puts the device roles lesson on a runtime under its scene name.
#pragma once

namespace plat {
class Runtime;
}

namespace devices {

void install(plat::Runtime& rt);

}  // namespace devices
