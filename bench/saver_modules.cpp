// The screen-saver modules on the default 640×480 256-colour screen, headless: each module's
// SAVERDRAW for 10 s of virtual time, the clock moving 1 ms at every continue call as
// in `velora saver NAME --png`, so 10,000 calls a run. Reported: the time per continue call
// ("per_call", in seconds) and what that is of one core when the host calls once a millisecond
// ("core_share_at_1ms"; the goal is at most 0.1).
#include <benchmark/benchmark.h>

#include <string>

#include "kernel/core/session.h"
#include "kernel/core/session_clock.h"
#include "package_session.h"
#include "saver_exports.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace {

constexpr uint32_t calls_per_run = 10'000;

platform::SessionClock* run_clock = nullptr;
uint32_t calls_left = 0;

// Stop stays stop: a module may ask once more after it (maze and RAIDERS check again at the top
// of their outer loop).
BOOL one_millisecond_a_call() {
    run_clock->advance(1);
    if (calls_left == 0) {
        return FALSE;
    }
    --calls_left;
    return TRUE;
}

void TenVirtualSeconds(benchmark::State& state, const std::string& file) {
    platform::testing::TempFolder folder;
    platform::Session session(package_session_config(folder.path(), platform::ClockMode::Virtual));
    HINSTANCE module = LoadLibrary(("Z:\\" + file).c_str());
    auto draw = reinterpret_cast<SAVERDRAWPROC>(GetProcAddress(module, "SAVERDRAW"));
    if (!draw) {
        state.SkipWithError((file + " not found in the package folder").c_str());
        return;
    }
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    run_clock = &session.service<platform::SessionClock>();
    uint32_t seed = 1;
    for (auto _ : state) {
        run_clock->set_ticks(seed++);
        calls_left = calls_per_run;
        draw(desktop, dc, module, one_millisecond_a_call);
    }
    ReleaseDC(desktop, dc);
    FreeLibrary(module);
    // Rates inverted: elapsed seconds per call, and per millisecond of the host's calling.
    const double calls = double(state.iterations()) * calls_per_run;
    const auto per = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    state.counters["per_call"] = benchmark::Counter(calls, per);
    state.counters["core_share_at_1ms"] = benchmark::Counter(calls * 0.001, per);
}

// Each module's file; FADE ends its run by itself, TICKTOCK and WORMS have benchmarks of their own.
constexpr const char* MODULES[] = {"WALL.SAV",    "SPACE.SAV",  "FLASH.SAV",    "SPHERES.SAV",
                                   "SKY.SAV",     "FLEX.SAV",   "FIRE.SAV",     "AQUARIUM.SAV",
                                   "FOREST.SAV",  "TRAILS.SAV", "SHUFFLER.SAV", "SOLIDS.SAV",
                                   "RAIDERS.SAV", "MAZE.SAV",   "LIFE.SAV"};

}  // namespace

int main(int argc, char** argv) {
    for (const char* file : MODULES) {
        std::string name = std::string("TenVirtualSeconds/") + file;
        benchmark::RegisterBenchmark(name.c_str(), TenVirtualSeconds, std::string(file))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
