#include "scenes/stratum/stratum.h"

namespace layer {

void stratum::Timeline() {}

}  // namespace layer
