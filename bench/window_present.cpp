// The presenter's share of a frame: the CPU time (every thread of the process) that showing the
// screen in the real SDL2 window takes per frame at 640×480 scaled 2×, while the screen changes
// between frames: all of it (a palette animation, a full repaint) or a band of 48 rows (a moving
// clock). Goal: under 2 ms a frame. Needs an X server:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/bench_window_present
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "display/sdl_display.h"
#include "gdi/surface/screen.h"
#include "kernel/core/session.h"
#include "testing/session_fixture.h"

namespace {

constexpr auto frame_interval = std::chrono::milliseconds(16);

double process_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

platform::SessionConfig session_config(const platform::testing::TempFolder& folder) {
    platform::SessionConfig config;
    config.drives.push_back({'C', folder.path(), platform::DriveType::Fixed});
    config.state_dir = folder.path();
    return config;
}

// Rows first .. first + count - 1 take new pixel values.
void change_rows(platform::gdi::Surface& surface, int32_t first, int32_t count, uint32_t frame) {
    for (int32_t y = first; y < first + count; ++y) {
        for (uint32_t& value : surface.row(y)) {
            value = (frame + uint32_t(y)) & 0xFF;
        }
    }
}

void PresentChangedRows(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X server: run under xvfb-run -a -s '-screen 0 1280x1024x24'");
        return;
    }
    platform::testing::TempFolder folder;
    platform::Session session(session_config(folder));
    auto& display = session.service<platform::display::SdlDisplay>();
    if (std::optional<std::string> failure = display.open(2)) {
        state.SkipWithError(failure->c_str());
        return;
    }
    platform::gdi::Surface& surface = session.service<platform::gdi::Screen>().surface();
    const int32_t rows = int32_t(state.range(0));
    display.present();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    uint32_t frame = 0;
    double cpu = 0;
    for (auto _ : state) {
        const int32_t first = int32_t(frame * 7 % uint32_t(surface.height() - rows + 1));
        change_rows(surface, first, rows, ++frame);
        const double start = process_cpu_seconds();
        display.present();
        // The window's thread shows the frame meanwhile; its time counts as the process's.
        std::this_thread::sleep_for(frame_interval);
        cpu += process_cpu_seconds() - start;
    }
    state.counters["presenter_ms_per_frame"] = 1000.0 * cpu / double(state.iterations());
}
BENCHMARK(PresentChangedRows)
    ->Arg(480)
    ->Arg(48)
    ->Iterations(120)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
