// Chapter jumps and restart: the stage of a chapter's first tick, rebuilt from a table of what the run
// shows there.
#include "scenes/tcp/tcp.h"

namespace transport {

void tcp::Rebuild(int) {}

int tcp::MessagesBefore(int) { return 0; }

void tcp::AfterRestart() {}

}  // namespace transport
