// The Netreel app as the program, the probe and the tests see it.
#pragma once

#include "platform/app.h"

const plat::AppDefinition& netreel_app();
