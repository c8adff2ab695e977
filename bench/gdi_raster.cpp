// Drawing speed on the default 640×480 256-colour screen.
#include <benchmark/benchmark.h>

#include "screen_session.h"

namespace {

void SetPixelIntoScreen(benchmark::State& state) {
    ScreenSession screen;
    int x = 0;
    int y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SetPixel(screen.hdc(), x, y, 0));
        x = x == 639 ? 0 : x + 1;
        // The row moves only when x has just wrapped to 0, so after (639, 0) comes (0, 1) and
        // after (639, 479) the walk starts again at (0, 0); no call falls outside the screen.
        y = x == 0 ? (y == 479 ? 0 : y + 1) : y;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SetPixelIntoScreen);

void FullScreenBitBltMemoryToScreen(benchmark::State& state) {
    ScreenSession screen;
    HDC memory = CreateCompatibleDC(screen.hdc());
    HBITMAP bitmap = CreateCompatibleBitmap(screen.hdc(), 640, 480);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (auto _ : state) {
        BitBlt(screen.hdc(), 0, 0, 640, 480, memory, 0, 0, SRCCOPY);
    }
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
BENCHMARK(FullScreenBitBltMemoryToScreen)->Unit(benchmark::kMicrosecond);

void FillRectOfTheScreen(benchmark::State& state) {
    ScreenSession screen;
    RECT all{0, 0, 640, 480};
    HBRUSH brush = HBRUSH(GetStockObject(BLACK_BRUSH));
    for (auto _ : state) {
        FillRect(screen.hdc(), &all, brush);
    }
    // Counts four bytes a pixel: 640 × 480 × 4 = 1,228,800 bytes a fill.
    state.SetBytesProcessed(state.iterations() * 640 * 480 * int64_t(sizeof(uint32_t)));
}
BENCHMARK(FillRectOfTheScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
