// FADE's complete dissolve of the default 640×480 256-colour screen, headless: the module's
// SAVERDRAW from a seed to the end of its register's cycle (1,048,575 steps, 307,200 pixels).
#include <benchmark/benchmark.h>

#include "kernel/core/session.h"
#include "kernel/core/session_clock.h"
#include "package_session.h"
#include "saver_exports.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace {

BOOL always_go_on() {
    return TRUE;
}

void FadeFullDissolve640x480(benchmark::State& state) {
    platform::testing::TempFolder folder;
    platform::Session session(package_session_config(folder.path(), platform::ClockMode::Virtual));
    HINSTANCE fade = LoadLibrary("Z:\\FADE.SAV");
    auto draw = reinterpret_cast<SAVERDRAWPROC>(GetProcAddress(fade, "SAVERDRAW"));
    if (!draw) {
        state.SkipWithError("FADE.SAV not found in the package folder");
        return;
    }
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    auto& clock = session.service<platform::SessionClock>();
    uint32_t seed = 1;
    for (auto _ : state) {
        clock.set_ticks(seed++);
        draw(desktop, dc, fade, always_go_on);
    }
    ReleaseDC(desktop, dc);
    FreeLibrary(fade);
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(FadeFullDissolve640x480)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
