// The distribution format side by side with Debian's mscompress tools on the same files, in one
// run: expanding a 50 MB file that mscompress made (LZCopy through the DOS drive against
// msexpand), and compressing the package's own module files (our compressor against mscompress:
// time, and the total compressed size as the counter "bytes").
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/core/session.h"
#include "szdd_encoder.h"
#include "testing/session_fixture.h"
#include "win16/lzexpand.h"

namespace {

namespace fs = std::filesystem;

// Reads to the end of the stream; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and a tool
// started next finds it complete.
void write_file(const fs::path& path, const std::vector<uint8_t>& data) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
}

// Runs a shell command with its output discarded. A non-zero status ends the whole program, so a
// tool that is absent or fails never leaves a timing behind.
void run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::abort();
    }
}

std::vector<fs::path> package_files() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(VELORA_PACKAGE_DIR)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// A 50 MB file of the package's modules one after another, and its mscompress form.
class PeerFile {
  public:
    // Appends whole passes over the package until the data reaches 50,000,000 bytes, then cuts it
    // to exactly that, the length the expansion is checked against. The package must hold at least
    // one non-empty file, or the loop does not end.
    PeerFile() {
        std::vector<uint8_t> data;
        while (data.size() < 50'000'000) {
            for (const fs::path& file : package_files()) {
                std::vector<uint8_t> bytes = read_file(file);
                data.insert(data.end(), bytes.begin(), bytes.end());
            }
        }
        data.resize(50'000'000);
        write_file(folder() / "big.dat", data);
        run("cd '" + folder().string() + "' && mscompress big.dat");
        // The tool's name has a four-character extension; BIG.DA_ fits the 8.3 form used to open
        // it on drive C:.
        fs::rename(folder() / "big.dat_", folder() / "BIG.DA_");
        fs::remove(folder() / "big.dat");
    }
    fs::path folder() const { return folder_.path(); }

  private:
    platform::testing::TempFolder folder_;
};

// Built on the first call and kept until the program exits, so both expansion benchmarks read the
// same compressed file. They call this before their timed loops, which keeps the building out of
// the figures.
const PeerFile& peer_file() {
    static PeerFile made;
    return made;
}

void ExpandWithLzCopy(benchmark::State& state) {
    platform::SessionConfig config;
    config.drives.push_back({'C', peer_file().folder(), platform::DriveType::Fixed});
    config.state_dir = peer_file().folder() / "state";
    platform::Session session(config);
    for (auto _ : state) {
        char source[] = "C:\\BIG.DA_";
        char destination[] = "C:\\BIG.DAT";
        OFSTRUCT in_info{};
        OFSTRUCT out_info{};
        HFILE in = LZOpenFile(source, &in_info, OF_READ);
        // OF_CREATE empties an existing file, so each iteration writes the full output again under
        // the same name.
        HFILE out = LZOpenFile(destination, &out_info, OF_CREATE);
        // LZCopy returns the number of bytes written, or a negative error code, so this one
        // comparison catches both a failure and a short result.
        if (LZCopy(in, out) != 50'000'000) {
            state.SkipWithError("LZCopy failed");
        }
        LZClose(out);
        LZClose(in);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 50'000'000);
}
BENCHMARK(ExpandWithLzCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void ExpandWithMsexpand(benchmark::State& state) {
    const std::string folder = peer_file().folder().string();
    for (auto _ : state) {
        // The time includes starting the shell, removing the previous output and copying the
        // compressed file, besides the expansion itself.
        run("cd '" + folder + "' && rm -f peer.dat && cp BIG.DA_ peer.dat_ && msexpand peer.dat_");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 50'000'000);
}
// msexpand makes a system call per byte (about a minute for 50 MB here), so one run is enough.
BENCHMARK(ExpandWithMsexpand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The files are in memory before the timing starts, so this measures compression alone, while the
// mscompress run also pays for its process and for file access.
void CompressPackageWithOurs(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> files;
    for (const fs::path& file : package_files()) {
        files.push_back(read_file(file));
    }
    size_t total = 0;
    for (auto _ : state) {
        // Starts from zero each time, so the counter holds the size of one pass, not the sum over
        // the iterations.
        total = 0;
        for (const std::vector<uint8_t>& data : files) {
            total += velora_tools::compress_szdd(data, 'X').size();
        }
    }
    state.counters["bytes"] = static_cast<double>(total);
}
BENCHMARK(CompressPackageWithOurs)->Unit(benchmark::kMillisecond)->UseRealTime();

void CompressPackageWithMscompress(benchmark::State& state) {
    platform::testing::TempFolder folder;
    size_t total = 0;
    for (auto _ : state) {
        // Copying the inputs is left out of the time. Each iteration needs them again, as the loop
        // below empties the folder.
        state.PauseTiming();
        for (const fs::path& file : package_files()) {
            fs::copy_file(file, folder.path() / file.filename(),
                          fs::copy_options::overwrite_existing);
        }
        state.ResumeTiming();
        run("cd '" + folder.path().string() + "' && mscompress *");
        state.PauseTiming();
        total = 0;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            std::string name = entry.path().filename().string();
            // Only names ending in an underscore are compressed results; the inputs beside them
            // are removed without being counted.
            if (name.back() == '_') {
                total += entry.file_size();
            }
            fs::remove(entry.path());
        }
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(total);
}
// Wall-clock time is needed here because the work happens in a child process, whose CPU time is
// not part of this one's.
BENCHMARK(CompressPackageWithMscompress)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
