// The video runs: a short TCP exchange fetches the page, then the video comes as UDP datagrams that
// nobody acknowledges, and the PC's end button goes back over TCP.
#include "scenes/tcp/tcp.h"

namespace transport {

void tcp::BuildVideo() {}

}  // namespace transport
