// UNBUNDLE extracting a 1 GB archive of 1,000 files of 1 MB (ten folders of 100, written by the
// system's tar) in a session, side by side with `tar -xf` extracting the same archive. Every
// iteration extracts into fresh folders with both; the iteration time is the command's, and the
// counters give both throughputs and the ratio (the command's time over tar's: the goal is at
// most 1.2).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "command_session.h"
#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "standins/velora/host_shell.h"
#include "standins/velora/scripted_console.h"
#include "testing/session_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int folder_count = 10;
constexpr int files_per_folder = 100;
constexpr size_t file_size = 1 << 20;

// The tree is written, archived and removed again, so that only the archive stays.
void write_archive(const fs::path& folder, const fs::path& archive) {
    fs::path tree = folder / "tree";
    std::string data(file_size, '\0');
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>(i * 7 % 251);
    }
    for (int d = 0; d < folder_count; ++d) {
        fs::path sub = tree / ("dir" + std::to_string(d));
        fs::create_directories(sub);
        for (int f = 0; f < files_per_folder; ++f) {
            std::ofstream(sub / ("f" + std::to_string(f) + ".bin"), std::ios::binary) << data;
        }
    }
    std::string command = "tar -cf '" + archive.string() + "' -C '" + tree.string() + "' .";
    if (std::system(command.c_str()) != 0) {
        std::abort();
    }
    fs::remove_all(tree);
}

class ExtractionSession {
  public:
    ExtractionSession()
        : session_(command_session_config(folder_.path())), shell_(session_.scheduler(), console_) {
        session_.scheduler().run_until_idle();
        write_archive(folder_.path(), folder_.path() / "c/BIG.TAR");
    }

    void clear() {
        for (const fs::path& entry : fs::directory_iterator(folder_.path() / "c")) {
            if (entry.filename() != "BIG.TAR") {
                fs::remove_all(entry);
            }
        }
        fs::remove_all(folder_.path() / "reference");
        fs::create_directories(folder_.path() / "reference");
    }
    bool run_command() {
        shell_.run(velora_host::parse_command_line("unbundle big.tar"));
        session_.scheduler().run_until_idle();
        return shell_.exit_code() == 0 && console_.errors().empty();
    }
    bool run_reference() {
        std::string command = "tar -xf '" + (folder_.path() / "c/BIG.TAR").string() + "' -C '" +
                              (folder_.path() / "reference").string() + "'";
        return std::system(command.c_str()) == 0;
    }
    uintmax_t archive_size() const { return fs::file_size(folder_.path() / "c/BIG.TAR"); }

  private:
    platform::testing::TempFolder folder_;
    platform::Session session_;
    velora_host::ScriptedConsole console_;
    velora_host::HostShell shell_;
};

void BM_ExtractArchive(benchmark::State& state) {
    ExtractionSession session;
    double command_seconds = 0;
    double reference_seconds = 0;
    for (auto _ : state) {
        session.clear();
        bool command_ok = false;
        bool reference_ok = false;
        double command = seconds_of([&] { return session.run_command(); }, command_ok);
        reference_seconds += seconds_of([&] { return session.run_reference(); }, reference_ok);
        if (!command_ok || !reference_ok) {
            state.SkipWithError("an extraction failed");
            break;
        }
        state.SetIterationTime(command);
        command_seconds += command;
    }
    session.clear();
    double bytes = static_cast<double>(state.iterations() * session.archive_size());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["command_MB/s"] = bytes / command_seconds / 1e6;
    state.counters["tar_MB/s"] = bytes / reference_seconds / 1e6;
    state.counters["ratio"] = command_seconds / reference_seconds;
}

// A few extractions per run, medians over several runs.
BENCHMARK(BM_ExtractArchive)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
