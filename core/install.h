// Puts the app core on a runtime: its scenes and the fields of the global record.
#pragma once

namespace plat {
class Runtime;
}

namespace core {

void install(plat::Runtime& rt);
// A scene loaded without the title finds the record as start-up and the first title start leave it.
void start_without_title(plat::Runtime& rt);

}  // namespace core
