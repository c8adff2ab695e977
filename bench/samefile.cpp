// SAMEFILE's content search (-c) on a generated tree, side by side with `jdupes -r` on the same
// tree: 50,000 files in 5,000 directories, of which 10 % are copies of another file (same name,
// same bytes) in another directory. Each SAMEFILE run boots a fresh session, as `./velora` does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "standins/velora/console.h"
#include "standins/velora/host_shell.h"
#include "testing/session_fixture.h"
#include "win16/dos.h"

namespace {

namespace fs = std::filesystem;

constexpr int top_directories = 100;
constexpr int subdirectories = 49;  // under each top directory: 100 + 100 × 49 = 5,000
constexpr int files_per_directory = 10;
constexpr int copy_every = 10;  // every tenth file is a copy of an earlier one

// The generated tree, made once for every benchmark of the run.
class DuplicateTree {
  public:
    DuplicateTree() {
        std::mt19937 random(20261220);
        std::uniform_int_distribution<int> size(1, 4096);
        std::vector<fs::path> folders;
        for (int top = 0; top < top_directories; ++top) {
            fs::path folder = root() / ("D" + number(top, 3));
            folders.push_back(folder);
            for (int sub = 0; sub < subdirectories; ++sub) {
                folders.push_back(folder / ("S" + number(sub, 2)));
            }
        }
        // A copy goes into another directory than its original (an earlier one), so that no
        // copy replaces a file; the first directory holds originals only.
        std::vector<std::pair<std::string, std::string>> originals;
        int file = 0;
        for (const fs::path& folder : folders) {
            fs::create_directories(folder);
            size_t earlier = originals.size();
            for (int i = 0; i < files_per_directory; ++i, ++file) {
                if (file % copy_every == copy_every - 1 && earlier > 0) {
                    const auto& [name, bytes] = originals[random() % earlier];
                    write(folder / name, bytes);
                    continue;
                }
                std::string bytes(static_cast<size_t>(size(random)), '\0');
                for (char& byte : bytes) {
                    byte = static_cast<char>(random());
                }
                std::string name = "F" + number(file, 7) + ".DAT";
                write(folder / name, bytes);
                originals.emplace_back(name, std::move(bytes));
            }
        }
    }
    fs::path root() const { return folder_.path() / "tree"; }

  private:
    static std::string number(int value, int width) {
        std::string digits = std::to_string(value);
        return std::string(static_cast<size_t>(width) - digits.size(), '0') + digits;
    }
    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    platform::testing::TempFolder folder_;
};

const DuplicateTree& tree() {
    static DuplicateTree made;
    return made;
}

// A console that keeps only what the benchmark checks: the totals line and whether an error
// came.
class CountingConsole final : public velora_host::Console {
  public:
    void print(std::string_view bytes) override {
        if (bytes.find("file(s)") != std::string_view::npos) {
            totals = bytes;
        }
    }
    void error(std::string_view) override { failed = true; }
    void set_mode(int) override {}
    uint16_t width() override { return 80; }
    void progress_start(int32_t) override {}
    void progress_step(int32_t) override {}
    void progress_end() override {}
    int16_t read_key() override { return -1; }
    std::optional<std::string> read_line() override { return std::nullopt; }
    velora_host::Reaction react(uint16_t, std::string_view) override {
        return velora_host::Reaction::Answer;
    }
    void protocol_error(std::string_view) override { failed = true; }
    void command_exited(int16_t) override {}

    std::string totals;
    bool failed = false;
};

platform::SessionConfig session_config(const fs::path& drive_c, fs::path state) {
    platform::SessionConfig config;
    config.drives.push_back({'C', drive_c, platform::DriveType::Fixed});
    config.state_dir = std::move(state);
    config.package_dir = VELORA_PACKAGE_DIR;
    config.environment = {"PATH=Z:\\"};
    config.clock = platform::ClockMode::Real;
    config.scheduling = platform::SchedulingMode::Interactive;
    return config;
}

// One run of a typed command line on drive C: = the tree, driven as the launcher drives a
// session: real clock, interactive scheduling.
std::string run_samefile(const fs::path& drive_c, const std::string& line, fs::path state) {
    platform::Session session(session_config(drive_c, std::move(state)));
    CountingConsole console;
    velora_host::HostShell shell(session.scheduler(), console);
    bool ended = false;
    shell.on_command_end = [&ended] { ended = true; };
    shell.run(velora_host::parse_command_line(line));
    session.scheduler().run_interactive([&ended] { return ended; }, [](uint32_t) {});
    shell.quit();
    session.scheduler().run_until_idle();
    if (console.failed || shell.exit_code() != 0) {
        std::abort();
    }
    return console.totals;
}

void SamefileContent(benchmark::State& state) {
    const DuplicateTree& files = tree();
    platform::testing::TempFolder state_folder;
    std::string totals;
    for (auto _ : state) {
        totals = run_samefile(files.root(), "samefile -c", state_folder.path());
    }
    state.SetLabel(totals.substr(0, totals.find('\n')));
}

// The same walk as SAMEFILE's (depth first, attributes 0x37) straight through the DOS services,
// with no host requests: what the directory search itself costs.
int walk_directory(char* pattern) {
    int files = 0;
    find_t found;
    for (int error = dos_findfirst(pattern, 0x37, &found); error == 0;
         error = dos_findnext(&found)) {
        if (!(found.attrib & DOS_A_SUBDIR)) {
            ++files;
        } else if (found.name[0] != '.') {
            char* last_part = std::strrchr(pattern, '\\') + 1;
            std::snprintf(last_part, 80 - static_cast<size_t>(last_part - pattern), "%s\\*.*",
                          found.name);
            files += walk_directory(pattern);
            std::strcpy(std::strrchr(pattern, '\\') - std::strlen(found.name), "*.*");
        }
    }
    return files;
}

void DosDirectoryWalk(benchmark::State& state) {
    const DuplicateTree& files = tree();
    platform::testing::TempFolder state_folder;
    int found = 0;
    for (auto _ : state) {
        platform::Session session(session_config(files.root(), state_folder.path()));
        session.scheduler().start({"walk", [&found] {
                                       char pattern[80] = "C:\\*.*";
                                       found = walk_directory(pattern);
                                       return 0;
                                   }});
        session.scheduler().run_until_idle();
    }
    if (found != top_directories * (subdirectories + 1) * files_per_directory) {
        state.SkipWithError(("the walk found " + std::to_string(found) + " files").c_str());
    }
}

void JdupesRecursive(benchmark::State& state) {
    std::string command = "jdupes -r -q " + tree().root().string() + " > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("jdupes failed");
            break;
        }
    }
}

}  // namespace

BENCHMARK(SamefileContent)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->UseRealTime();
BENCHMARK(DosDirectoryWalk)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->UseRealTime();
BENCHMARK(JdupesRecursive)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->UseRealTime();

BENCHMARK_MAIN();
