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

#include <string>

// Every lesson and the picture legend as a user starts one run of each: the scene-list index it is opened
// with, its base name, and the presses from its explanation panel to a run under way.
struct LessonStart {
    int agenda;
    const char* name;
    const char* presses;
};
inline const LessonStart kLessonStarts[] = {
    {0, "spacious", "click consign\nclick drop_in\nselect motif 0\nselect from 0\nselect to 1\nclick carry_out"},
    {1, "at_large", "click consign\nclick exposure\nclick carry_out"},
    {2, "letter", "click consign\nclick exposure\nclick carry_out"},
    {3, "ftp", "click consign\nclick exposure\nclick carry_out"},
    {4, "vpn", "click consign\nclick carry_out"},
    {5, "apparatus", "click consign\nselect motif 0\nclick forgive"},
    {6, "dns", "click consign\nclick carry_out"},
    {7, "lan", "select motif 0\nselect grade 0\nclick forgive\ntoggle on[0] on\nframes 700\nclick netb[0]"},
    {8, "ip", "click consign\nselect sub 1\nclick forgive\nselect sub 1\nclick forgive"},
    {9, "port", "click consign\nclick exposure\nclick carry_out"},
    {10, "stratum", "click consign\nselect motif 0\nclick forgive"},
    {11, "tcp", "click consign\nclick exposure\nclick carry_out"},
    {12, "icmp", "click consign\nclick exposure\nclick carry_out"},
    // The legend opened from the LAN lesson, a looping demonstration chosen.
    {7, "tangible", "click legend\nframes 2\nselect manifest 1"},
};

// Loads the lesson of the 16:9 class as the scene list leaves the record, and starts its run.
inline void start_run(plat::Driver& d, const LessonStart& l) {
    std::string home = std::string(l.name) == "tangible" ? "lan" : l.name;
    d.script("set agenda " + std::to_string(l.agenda) + "\nset whole " + home + "\nload " + home + "O");
    d.script(l.presses);
}
