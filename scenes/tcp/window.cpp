// The window runs: two data segments sent one after the other, acknowledgements that cross them, and the
// run in which the first segment loses its tail.
#include "scenes/tcp/tcp.h"

namespace transport {

void tcp::BuildWindow() {}

}  // namespace transport
