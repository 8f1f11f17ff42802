/*
 * Runs the benchmarks, or a single memory measure when started as a child. The parent starts this
 * same binary again through a shell and reads one number from its output.
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "bench/child.h"

std::map<std::string, ChildMeasure>& child_measures() {
    // A local static exists by its first use, so registrations from other files' start-up code
    // can't come too early.
    static std::map<std::string, ChildMeasure> measures;
    return measures;
}

long run_child(const std::string& name, const std::string& arg) {
    char self[PATH_MAX] = {};
    // readlink adds no terminator; the zeroed buffer and the byte held back supply it.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
    // The quotes keep an empty or blank-separated argument as one word, so the child still counts
    // four.
    std::string cmd = std::string("'") + self + "' --child '" + name + "' '" + arg + "'";
    long v = -1;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p || std::fscanf(p, "%ld", &v) != 1) v = -1;
    if (p) pclose(p);
    return v;
}

long peak_kb() {
    struct rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        auto it = child_measures().find(argv[2]);
        if (it == child_measures().end()) return 2;
        std::printf("%ld\n", it->second(argv[3]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
