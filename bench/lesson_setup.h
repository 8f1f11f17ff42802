// The LAN lesson as the benchmarks start it: one kind and level executed, the background events off, the
// first PC on and its address leased.
#pragma once

#include "platform/headless/driver.h"

inline void start_lan_lesson(plat::Driver& d, int kind, int level, int frames) {
    d.load("lanO");
    auto& rt = d.runtime();
    rt.select("motif", kind);
    rt.select("grade", level);
    rt.click("forgive");
    rt.toggle("hectic", false);
    rt.toggle("on[0]", true);
    d.frames(frames);
}
