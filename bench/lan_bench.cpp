// Cost of one tick of the LAN lesson while an access runs: the timeline, the figures and the labels,
// without drawing.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "platform/headless/driver.h"

namespace {

void LanTickDuringAnAccess(benchmark::State& state) {
    plat::DriverOptions o;
    o.width = 1920;
    o.height = 1080;
    o.locale = "en_US.UTF-8";
    o.seed = 1;
    plat::Driver d(netreel_app(), o);
    d.load("lanO");
    auto& rt = d.runtime();
    rt.select("motif", 1);
    rt.select("grade", 1);
    rt.click("forgive");
    rt.toggle("hectic", false);
    rt.toggle("on[0]", true);
    d.frames(1500);
    for (auto _ : state) {
        state.PauseTiming();
        rt.click("netb[0]");  // start an access (or finish one), then time its ticks
        state.ResumeTiming();
        for (int i = 0; i < 2000; ++i) rt.frame();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(LanTickDuringAnAccess)->Unit(benchmark::kMillisecond);

}  // namespace
