// A cross-task post-and-reply round trip, the host link's pattern: a command posts a request to
// the host's window and waits in GetMessage for the host's posted reply.
#include <benchmark/benchmark.h>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace {

// Two tasks of one session play host and command. The host task owns a window and sits in a
// message loop; the command task runs the benchmark loop, so each iteration is one request posted
// to that window and one reply posted back to the task. The window procedure finds its way back
// through g_command, which the command sets before its first request.
constexpr UINT request_message = 0x0502;
constexpr UINT reply_message = WM_USER + 34;

HTASK g_command;

LRESULT host_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == request_message) {
        PostAppMessage(g_command, reply_message, wparam, 0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

int serve() {
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        DispatchMessage(&msg);
    }
    return 0;
}

void BM_PostAndReplyAcrossTasks(benchmark::State& state) {
    platform::testing::TempFolder folder;
    platform::SessionConfig config;
    config.state_dir = folder.path();
    platform::Session session(config);
    platform::Scheduler& scheduler = session.scheduler();

    WNDCLASS wc;
    wc.lpfnWndProc = host_procedure;
    wc.lpszClassName = "Velora";
    RegisterClass(&wc);
    HWND host;
    scheduler.start({"host", [&host] {
                         host = CreateWindow("Velora", "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, HWND(),
                                             HMENU(), HINSTANCE(), nullptr);
                         return serve();
                     }});
    // Runs the host up to its wait in GetMessage, so that `host` holds the window before the
    // command task posts to it.
    scheduler.run_until_idle();
    scheduler.start({"command", [&] {
                         g_command = GetCurrentTask();
                         MSG msg;
                         for (auto _ : state) {
                             PostMessage(host, request_message, 1, 0);
                             GetMessage(&msg, HWND(), 0, 0);
                         }
                         // WM_QUIT makes the host's GetMessage return 0, which ends serve() and
                         // with it the host task.
                         PostMessage(host, WM_QUIT, 0, 0);
                         return 0;
                     }});
    scheduler.run_until_idle();
}
BENCHMARK(BM_PostAndReplyAcrossTasks)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
