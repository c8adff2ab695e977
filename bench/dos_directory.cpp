// Creating, opening and searching in one DOS folder of N entries, as extracting an archive of N
// members does: N files made one after another, each opened again, then one search over all of
// them. The cost per entry ("per_entry", seconds) stays flat from 1,000 to 100,000 entries when
// each call is constant time; a quadratic index shows it growing with N.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "testing/session_fixture.h"
#include "win16/dos.h"

namespace {

namespace fs = std::filesystem;

// DOS names for entry i: "F0000001.DAT" and so on.
std::string entry_path(int i) {
    char path[32];
    std::snprintf(path, sizeof path, "C:\\BIG\\F%07d.DAT", i);
    return path;
}

int fill_and_search(int entries) {
    for (int i = 0; i < entries; ++i) {
        std::string path = entry_path(i);
        int handle = -1;
        if (dos_creat(path.c_str(), DOS_A_NORMAL, &handle) != 0) {
            return -1;
        }
        dos_write(handle, "x", 1, nullptr);
        dos_close(handle);
        if (dos_open(path.c_str(), DOS_O_RDONLY, &handle) != 0) {
            return -1;
        }
        dos_close(handle);
    }
    int found = 0;
    find_t entry;
    for (int error = dos_findfirst("C:\\BIG\\*.DAT", 0, &entry); error == 0;
         error = dos_findnext(&entry)) {
        ++found;
    }
    return found;
}

void FolderOfEntries(benchmark::State& state) {
    auto entries = static_cast<int>(state.range(0));
    int found = 0;
    for (auto _ : state) {
        platform::testing::TempFolder folder;
        fs::create_directories(folder.path() / "c" / "big");
        platform::SessionConfig config;
        config.drives.push_back({'C', folder.path() / "c", platform::DriveType::Fixed});
        config.state_dir = folder.path() / "state";
        config.package_dir = VELORA_PACKAGE_DIR;
        platform::Session session(std::move(config));
        // Only the DOS calls are timed: not the session's boot nor removing the folder.
        std::chrono::duration<double> spent{};
        session.scheduler().start({"fill", [&found, &spent, entries] {
                                       auto start = std::chrono::steady_clock::now();
                                       found = fill_and_search(entries);
                                       spent = std::chrono::steady_clock::now() - start;
                                       return 0;
                                   }});
        session.scheduler().run_until_idle();
        state.SetIterationTime(spent.count());
    }
    if (found != entries) {
        state.SkipWithError(("the search found " + std::to_string(found) + " files").c_str());
    }
    state.counters["per_entry"] = benchmark::Counter(
        static_cast<double>(entries),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(FolderOfEntries)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime();

BENCHMARK_MAIN();
