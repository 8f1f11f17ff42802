// Measurements of memory that run in a child process of their own, so that nothing the benchmark process
// holds counts: the child is this binary started again with `--child NAME ARG`, printing one number.
#pragma once

#include <map>
#include <string>

using ChildMeasure = long (*)(const std::string& arg);

// The measures by name; each file adds its own at start-up.
std::map<std::string, ChildMeasure>& child_measures();

struct ChildMeasureAdded {
    ChildMeasureAdded(const std::string& name, ChildMeasure m) { child_measures()[name] = m; }
};

// Runs a measure in a child; a negative answer when the child reported nothing.
long run_child(const std::string& name, const std::string& arg);

// The process's peak resident size in KB.
long peak_kb();
