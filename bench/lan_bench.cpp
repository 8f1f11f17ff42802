// Cost of one tick of the LAN lesson while an access runs: the timeline, the figures and the labels,
// without drawing.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "bench/lesson_setup.h"
#include "platform/headless/driver.h"

namespace {

void LanTickDuringAnAccess(benchmark::State& state) {
    plat::DriverOptions o;
    o.width = 1920;
    o.height = 1080;
    o.locale = "en_US.UTF-8";
    o.seed = 1;
    plat::Driver d(netreel_app(), o);
    start_lan_lesson(d, 1, 1, 1500);
    auto& rt = d.runtime();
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
