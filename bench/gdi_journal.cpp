// What the drawing journal costs SetPixel on the 640×480 256-colour screen: off (the state every
// run but a test's is in) and recording.
#include <benchmark/benchmark.h>

#include "screen_session.h"

namespace {

void set_pixels(benchmark::State& state, bool recording) {
    ScreenSession screen;
    if (recording) {
        screen.journal().start();
    }
    int x = 0;
    int y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SetPixel(screen.hdc(), x, y, 0));
        x = x == 639 ? 0 : x + 1;
        if (x == 0) {
            y = y == 479 ? 0 : y + 1;
            // Keeps the record from growing without bound over millions of calls.
            state.PauseTiming();
            screen.journal().clear();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void SetPixelJournalOff(benchmark::State& state) {
    set_pixels(state, false);
}
BENCHMARK(SetPixelJournalOff);

void SetPixelJournalRecording(benchmark::State& state) {
    set_pixels(state, true);
}
BENCHMARK(SetPixelJournalRecording);

}  // namespace

BENCHMARK_MAIN();
