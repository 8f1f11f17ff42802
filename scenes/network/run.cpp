// The run: the DNS phase along the DNS route, then the access along its route, hop by hop.
#include "core/prior.h"
#include "scenes/network/spacious.h"

namespace network {

using core::prior;

void spacious::Timeline() { get<plat::Label>("ty").set_text(std::to_string(t)); }

}  // namespace network
