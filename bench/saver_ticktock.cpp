// TICKTOCK at its own pace on the real clock: the share of one core the process uses while the
// clock runs its 50-millisecond frames, which it paces by polling the tick count. The goal is at
// most 10 % (the "core_share" counter).
#include <benchmark/benchmark.h>

#include <ctime>

#include "kernel/core/session.h"
#include "package_session.h"
#include "saver_exports.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace {

constexpr int frames_per_run = 60;  // three seconds

int frames_left = 0;

BOOL until_the_frames_are_done() {
    return frames_left-- > 0 ? TRUE : FALSE;
}

double seconds_of(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void ClockAtItsPaceRealTime(benchmark::State& state) {
    platform::testing::TempFolder folder;
    platform::Session session(package_session_config(folder.path(), platform::ClockMode::Real));
    HINSTANCE clock = LoadLibrary("Z:\\TICKTOCK.SAV");
    auto draw = reinterpret_cast<SAVERDRAWPROC>(GetProcAddress(clock, "SAVERDRAW"));
    if (!draw) {
        state.SkipWithError("TICKTOCK.SAV not found in the package folder");
        return;
    }
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        frames_left = frames_per_run;
        double cpu_start = seconds_of(CLOCK_PROCESS_CPUTIME_ID);
        double wall_start = seconds_of(CLOCK_MONOTONIC);
        draw(desktop, dc, clock, until_the_frames_are_done);
        cpu += seconds_of(CLOCK_PROCESS_CPUTIME_ID) - cpu_start;
        wall += seconds_of(CLOCK_MONOTONIC) - wall_start;
    }
    ReleaseDC(desktop, dc);
    FreeLibrary(clock);
    state.counters["core_share"] = cpu / wall;
    state.counters["frames_per_second"] =
        double(frames_per_run) * double(state.iterations()) / wall;
}
BENCHMARK(ClockAtItsPaceRealTime)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
