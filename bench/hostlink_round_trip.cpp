// One host-link request and its reply between a real command and the host shell: the command
// posts a poll to the host's window, the host serves it and posts REPLY_DONE, the command's
// reply wait takes it. The time reported is per request.
#include <benchmark/benchmark.h>

#include <chrono>

#include "standins/velora/host_shell.h"
#include "standins/velora/scripted_console.h"
#include "testing/session_fixture.h"

namespace {

void BM_HostLinkRoundTrip(benchmark::State& state) {
    const long requests = state.range(0);
    for (auto _ : state) {
        platform::testing::TempFolder folder;
        platform::SessionConfig config;
        config.state_dir = folder.path() / "state";
        config.drives = {{'C', folder.path(), platform::DriveType::Fixed}};
        config.package_dir = VELORA_TEST_MODULE_DIR;
        config.environment = {"PATH=Z:\\"};
        platform::Session session(config);
        velora_host::ScriptedConsole console;
        velora_host::HostShell shell(session.scheduler(), console);
        session.scheduler().run_until_idle();
        shell.run(velora_host::parse_command_line("hltest polls " + std::to_string(requests)));
        auto start = std::chrono::steady_clock::now();
        session.scheduler().run_until_idle();
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (console.polls() != requests) {
            state.SkipWithError("the command did not send every request");
        }
        state.SetIterationTime(elapsed.count() / static_cast<double>(requests));
    }
}
BENCHMARK(BM_HostLinkRoundTrip)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
