// Cost of one task switch: two tasks hand the processor back and forth, each waking the other
// and waiting for its turn, as a command and the host shell do for every request.
#include <benchmark/benchmark.h>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"

namespace {

platform::SessionConfig bench_config() {
    platform::SessionConfig config;
    config.clock = platform::ClockMode::Virtual;
    config.scheduling = platform::SchedulingMode::Deterministic;
    return config;
}

void TaskSwitch(benchmark::State& state) {
    const int exchanges = static_cast<int>(state.range(0));
    platform::Session session(bench_config());
    platform::Scheduler& scheduler = session.scheduler();
    for (auto _ : state) {
        static platform::TaskId ping = 0;
        static platform::TaskId pong = 0;
        auto player = [&scheduler, exchanges](platform::TaskId* partner) {
            return [&scheduler, exchanges, partner] {
                for (int i = 0; i < exchanges; ++i) {
                    scheduler.wake(*partner);
                    scheduler.wait("the other player");
                }
                scheduler.wake(*partner);
                return 0;
            };
        };
        ping = scheduler.start({"ping", player(&pong)});
        pong = scheduler.start({"pong", player(&ping)});
        scheduler.run_until_idle();
    }
    // Every exchange is two switches: to the partner and back.
    state.SetItemsProcessed(state.iterations() * exchanges * 2);
    state.counters["ns_per_switch"] =
        benchmark::Counter(static_cast<double>(state.iterations() * exchanges * 2),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(TaskSwitch)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

BENCHMARK_MAIN();
