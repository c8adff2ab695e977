// What `velora` costs in the real SDL2 window, as a person runs it: the share of one core the
// whole process uses (every thread, from /proc) while it shows a screen that does not change (a
// message box; FADE finished on a small screen), TICKTOCK at its own pace, WORMS and the other
// modules at the host's pace. Goals: under 1 % for an unchanging screen, under 10 % for a
// module. Needs an X server:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/bench_window_cpu
// VELORA_BENCH_BINARY names another velora to measure (an older build, say).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr auto settle = std::chrono::milliseconds(1000);  // the window opens, the run starts
constexpr auto measured = std::chrono::milliseconds(2000);

// The time the process's threads ran on a core, in seconds, to the nanosecond (the user and
// system times in /proc/PID/stat count whole clock ticks).
double cpu_seconds(pid_t process) {
    uint64_t nanoseconds = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(process) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        uint64_t on_core = 0;
        std::ifstream(task.path() / "schedstat") >> on_core;
        nanoseconds += on_core;
    }
    return double(nanoseconds) / 1e9;
}

size_t thread_count(pid_t process) {
    std::filesystem::path tasks = "/proc/" + std::to_string(process) + "/task";
    return size_t(std::distance(std::filesystem::directory_iterator(tasks), {}));
}

const char* velora_binary() {
    const char* chosen = std::getenv("VELORA_BENCH_BINARY");
    return chosen && *chosen ? chosen : VELORA_BINARY;
}

void WindowRun(benchmark::State& state, std::vector<std::string> arguments) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X server: run under xvfb-run -a -s '-screen 0 1280x1024x24'");
        return;
    }
    const std::filesystem::path state_dir =
        std::filesystem::temp_directory_path() / ("bench-window-" + std::to_string(getpid()));
    setenv("XDG_STATE_HOME", state_dir.c_str(), 1);
    arguments.insert(arguments.begin(), velora_binary());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    double share = 0;
    size_t threads = 0;
    for (auto _ : state) {
        pid_t child = 0;
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) {
            state.SkipWithError("cannot start velora");
            return;
        }
        std::this_thread::sleep_for(settle);
        const double start = cpu_seconds(child);
        std::this_thread::sleep_for(measured);
        share = (cpu_seconds(child) - start) / std::chrono::duration<double>(measured).count();
        threads = thread_count(child);
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        state.SetIterationTime(std::chrono::duration<double>(measured).count());
    }
    std::filesystem::remove_all(state_dir);
    state.counters["core_share"] = share;
    state.counters["threads"] = double(threads);
}

void Register(const char* name, std::vector<std::string> arguments) {
    benchmark::RegisterBenchmark(name, WindowRun, std::move(arguments))
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    Register("UnchangingMessageBox", {"dialog", "--message-box", "Insert the second disk."});
    Register("FinishedFade", {"saver", "fade", "--size", "64x48"});
    Register("TickTock", {"saver", "ticktock"});
    Register("Worms", {"saver", "worms"});
    // Every other module at the host's pace on the 640x480 screen (goal: under 10 % each).
    for (const char* module :
         {"wall", "space", "flash", "spheres", "sky", "flex", "fire", "aquarium", "forest",
          "trails", "shuffler", "solids", "raiders", "maze", "life"}) {
        Register((std::string("Saver/") + module).c_str(), {"saver", module});
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
