// LOADBITMAPFILE followed by SAVEBITMAPFILE of a 640×480 16-colour BMP file, beside Python's
// imaging library opening, decoding and saving the same file (timed inside one Python process,
// so its start-up is not counted).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/core/session.h"
#include "package_session.h"
#include "painted_bitmap.h"
#include "testing/session_fixture.h"
#include "vellib_exports.h"
#include "win16.h"

namespace {

constexpr int width = 640;
constexpr int height = 480;

class BitmapFileSession {
  public:
    BitmapFileSession() : session_(config()) {
        vellib_ = LoadLibrary("VELLIB.DLL");
        load_ = reinterpret_cast<LOADBITMAPFILEPROC>(GetProcAddress(vellib_, "LOADBITMAPFILE"));
        save_ = reinterpret_cast<SAVEBITMAPFILEPROC>(GetProcAddress(vellib_, "SAVEBITMAPFILE"));
        if (load_ && save_) {
            HBITMAP picture = vellib::testing::painted_bitmap(width, height, stripes);
            saved_ = save_(HWND(), picture, "C:\\IN.BMP");
            DeleteObject(picture);
        }
    }

    bool ready() const { return load_ && save_ && saved_; }
    std::string host_path(const char* name) const { return (folder_.path() / name).string(); }

    // One load and one save; false when either failed.
    bool round_trip() {
        HBITMAP bitmap = load_(HWND(), "C:\\IN.BMP");
        BOOL saved = bitmap && save_(HWND(), bitmap, "C:\\OUT.BMP");
        DeleteObject(bitmap);
        return saved;
    }

  private:
    platform::SessionConfig config() {
        return package_session_config(folder_.path(), platform::ClockMode::Virtual);
    }

    // Stripes of the sixteen colours, one pixel wide, so that no run of equal bytes is long.
    static COLORREF stripes(int x, int y) {
        int i = (x + y) % 16;
        return RGB(i & 1 ? 255 : 0, i & 2 ? 255 : 0, i & 4 ? (i & 8 ? 255 : 128) : 0);
    }

    platform::testing::TempFolder folder_;
    platform::Session session_;
    HINSTANCE vellib_;
    LOADBITMAPFILEPROC load_ = nullptr;
    SAVEBITMAPFILEPROC save_ = nullptr;
    BOOL saved_ = 0;
};

void BM_VellibLoadAndSave(benchmark::State& state) {
    BitmapFileSession session;
    if (!session.ready()) {
        state.SkipWithError("VELLIB.DLL could not make the input file");
        return;
    }
    for (auto _ : state) {
        if (!session.round_trip()) {
            state.SkipWithError("a load or a save failed");
            return;
        }
    }
}
BENCHMARK(BM_VellibLoadAndSave)->Unit(benchmark::kMillisecond);

// Each iteration is one Python process doing `rounds` opens and saves; the time counted is the
// time it measured for them, per open and save. A fixed number of processes, since starting
// one costs far more than the time it reports.
void BM_PythonImagingOpenAndSave(benchmark::State& state) {
    constexpr int rounds = 20;
    BitmapFileSession session;
    if (!session.ready()) {
        state.SkipWithError("VELLIB.DLL could not make the input file");
        return;
    }
    std::string command =
        "/usr/bin/python3 -c 'import sys, time\nfrom PIL import Image\n"
        "start = time.perf_counter()\nfor _ in range(" +
        std::to_string(rounds) +
        "):\n    image = Image.open(sys.argv[1]); image.load(); image.save(sys.argv[2])\n"
        "print(time.perf_counter() - start)' '" +
        session.host_path("IN.BMP") + "' '" + session.host_path("PIL.BMP") + "'";
    for (auto _ : state) {
        FILE* python = popen(command.c_str(), "r");
        double seconds = 0;
        bool read = python && std::fscanf(python, "%lf", &seconds) == 1;
        if (!python || pclose(python) != 0 || !read) {
            state.SkipWithError("python3 with PIL (python3-pil) is needed");
            return;
        }
        state.SetIterationTime(seconds / rounds);
    }
}
BENCHMARK(BM_PythonImagingOpenAndSave)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
