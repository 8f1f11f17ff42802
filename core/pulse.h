// Colour steps of the lessons' pictures, one tick per call, on unclamped colours (alpha kept).
#pragma once

#include "platform/node.h"

namespace core {

// One tick of a pulse of `kind` that started at tick tt; it turns at tt + 50:
// 0 r, g, b −0.02 then +0.02 (the key that encrypts); 1 r, g, b −0.016 then nothing (data encrypted);
// 2 nothing then r, g, b +0.016 (data restored); 3 g, b −0.02 then +0.02 (the key that restores);
// 4 g −0.02, b −0.004 then +0.02, +0.004 (a PC whose firewall blocks). Another kind changes nothing.
void Survey(int t, int tt, plat::Node& im, int kind);
// One tick of a fade: alpha −0.01 while it is above 0.
void Tenuous(plat::Node& im);

}  // namespace core
