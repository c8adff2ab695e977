// TOCRLF and TOLF converting a 100 MB text file of 40-byte lines (39 characters and an LF; the
// CR LF form for TOLF) in a session, side by side with Debian's unix2dos and dos2unix converting
// a copy of the same file. Every iteration converts a
// fresh copy with both; the iteration time is the command's, and the counters give both
// throughputs and the ratio (the reference's time over the command's: above 1 is faster).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "command_session.h"
#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "standins/velora/host_shell.h"
#include "standins/velora/scripted_console.h"
#include "testing/session_fixture.h"

extern char** environ;

namespace {

constexpr size_t line_length = 40;
constexpr size_t line_count = 2'500'000;

void write_text(const std::filesystem::path& path, const char* line_end) {
    std::string line;
    for (size_t i = 0; i + 1 < line_length; ++i) {
        line += static_cast<char>('a' + i % 26);
    }
    line += line_end;
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < line_count; ++i) {
        out << line;
    }
}

// One session with the host shell on a scripted console; drive C: holds the file the command
// converts, and the reference tool converts a copy beside the drive.
class ConversionSession {
  public:
    ConversionSession()
        : session_(command_session_config(folder_.path())), shell_(session_.scheduler(), console_) {
        session_.scheduler().run_until_idle();
        write_text(folder_.path() / "lf.txt", "\n");
        write_text(folder_.path() / "crlf.txt", "\r\n");
    }

    void prepare(const char* source) {
        for (const char* copy : {"c/TEXT.TXT", "reference.txt"}) {
            std::filesystem::copy_file(folder_.path() / source, folder_.path() / copy,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    bool run_command(const std::string& program) {
        shell_.run(velora_host::parse_command_line(program + " text.txt"));
        session_.scheduler().run_until_idle();
        return shell_.exit_code() == 0;
    }
    bool run_reference(const char* tool) {
        std::string path = (folder_.path() / "reference.txt").string();
        char quiet[] = "-q";
        char* arguments[] = {const_cast<char*>(tool), quiet, path.data(), nullptr};
        pid_t pid;
        int status = 0;
        return posix_spawnp(&pid, tool, nullptr, nullptr, arguments, environ) == 0 &&
               waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    bool same_size() const {
        return std::filesystem::file_size(folder_.path() / "c/TEXT.TXT") ==
               std::filesystem::file_size(folder_.path() / "reference.txt");
    }
    uintmax_t size_of(const char* source) const {
        return std::filesystem::file_size(folder_.path() / source);
    }

  private:
    platform::testing::TempFolder folder_;
    platform::Session session_;
    velora_host::ScriptedConsole console_;
    velora_host::HostShell shell_;
};

void BM_ConvertLineEnds(benchmark::State& state, const char* source, const char* program,
                        const char* reference) {
    ConversionSession session;
    double command_seconds = 0;
    double reference_seconds = 0;
    for (auto _ : state) {
        session.prepare(source);
        bool command_ok = false;
        bool reference_ok = false;
        double command = seconds_of([&] { return session.run_command(program); }, command_ok);
        reference_seconds +=
            seconds_of([&] { return session.run_reference(reference); }, reference_ok);
        if (!command_ok || !reference_ok || !session.same_size()) {
            state.SkipWithError("a conversion failed or the two results differ in size");
            break;
        }
        state.SetIterationTime(command);
        command_seconds += command;
    }
    double bytes = static_cast<double>(state.iterations() * session.size_of(source));
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["command_MB/s"] = bytes / command_seconds / 1e6;
    state.counters["reference_MB/s"] = bytes / reference_seconds / 1e6;
    state.counters["ratio"] = reference_seconds / command_seconds;
}

// A few conversions per run (each takes a fresh copy of 100 MB), medians over several runs.
void measure_runs(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(BM_ConvertLineEnds, tocrlf_vs_unix2dos, "lf.txt", "tocrlf", "unix2dos")
    ->Apply(measure_runs);
BENCHMARK_CAPTURE(BM_ConvertLineEnds, tolf_vs_dos2unix, "crlf.txt", "tolf", "dos2unix")
    ->Apply(measure_runs);

}  // namespace

BENCHMARK_MAIN();
