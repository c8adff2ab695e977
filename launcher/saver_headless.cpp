/*
 * Runs a screen saver without a window and writes the pictures the options ask for: numbered PNGs
 * along the way, a GIF recording, a PNG of the last screen. render_saver_headless opens a
 * replayable session and hands start_saver_run two callbacks into one HeadlessScript. keep_going
 * paces the run and takes pictures on the way; save_last_frame takes the closing ones. The script
 * and the clock must be given the same seed, since elapsed time is measured from it.
 */
#include "launcher/saver_headless.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "display/gif_recording.h"
#include "display/headless_display.h"
#include "gdi/surface/screen.h"
#include "kernel/core/session_clock.h"
#include "launcher/host_session.h"
#include "launcher/saver_start.h"
#include "launcher/session_setup.h"

namespace launcher {

namespace {

constexpr uint32_t default_seconds = 10;
// A recording's frame rate without --every: 25 frames a second of virtual time, fewer while the
// file grows faster than 900 kB a second, so that a module redrawing the whole screen all the
// time still stays under 10 MB in 10 seconds.
constexpr uint64_t gif_frame_ms = 40;
constexpr uint64_t gif_bytes_per_second = 900'000;

// "out.png", 3 → "out-0003.png".
std::filesystem::path numbered(const std::filesystem::path& png, uint32_t number) {
    // Four digits is a minimum width, so 12345 gives "-12345"; the largest uint32_t needs 11
    // characters and the terminator, which 16 bytes hold.
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%04u", number);
    return png.parent_path() / (png.stem().string() + suffix + png.extension().string());
}

// The run's script: moves the clock, writes the numbered frames and the recording's, ends the
// run, and writes the last frame while the module's picture is still on the screen.
class HeadlessScript {
  public:
    // The run starts when the clock is set to the seed.
    HeadlessScript(const SaverOptions& saver, platform::SessionClock& clock,
                   platform::display::HeadlessDisplay& display, platform::gdi::Screen& screen,
                   std::optional<platform::display::GifRecording> gif, uint32_t seed)
        : saver_(saver),
          clock_(clock),
          display_(display),
          screen_(screen),
          gif_(std::move(gif)),
          start_(seed) {}

    // The pictures are taken before the end is tested, so the call that ends the run still gets
    // its frame: with --every 5 and a limit of 10 calls, call 10 writes number 2 and then returns
    // false.
    bool keep_going(uint32_t call) {
        clock_.advance(1);
        if (gif_ && (saver_.every ? call % *saver_.every == 0 : elapsed_ms() >= next_gif_ms_)) {
            record();
            // The later of two times wins. At 100 ms with 90,000 bytes written the byte limit
            // gives 100, so the next frame is due at 140; with 1,800,000 bytes it gives 2000, and
            // recording pauses until then.
            next_gif_ms_ = std::max(elapsed_ms() + gif_frame_ms,
                                    gif_->bytes_written() * 1000 / gif_bytes_per_second);
        }
        if (saver_.png && saver_.every && call % *saver_.every == 0) {
            if (std::optional<std::string> failed =
                    display_.save_png(numbered(*saver_.png, call / *saver_.every))) {
                failure_ = failed;
                return false;
            }
        }
        // A call limit replaces the time limit altogether.
        if (saver_.frames) {
            return call < *saver_.frames;
        }
        // Widened before multiplying, because 32 bits would overflow from 4,294,968 seconds on.
        return elapsed_ms() < uint64_t(saver_.seconds.value_or(default_seconds)) * 1000;
    }

    void save_last_frame() {
        // Records once more whatever the pacing says, so that the GIF ends on the final picture.
        if (gif_ && !failure_) {
            record();
            failure_ = gif_->finish(elapsed_ms());
        }
        if (saver_.png && !failure_) {
            failure_ = display_.save_png(*saver_.png);
        }
    }

    // Meaningful once start_saver_run has set the clock to the seed; before that the unsigned
    // difference may wrap.
    uint64_t elapsed_ms() const { return clock_.now_exact() - start_; }
    const std::optional<std::string>& failure() const { return failure_; }
    uint32_t gif_frames() const { return gif_ ? gif_->frames_written() : 0; }

  private:
    // Callers check gif_ first, as it is dereferenced here. After a failed GIF frame the run goes
    // on, but later calls add nothing.
    void record() {
        if (!failure_) {
            failure_ =
                gif_->add(platform::display::index_screen(screen_.surface(), screen_.palette()),
                          elapsed_ms());
        }
    }

    const SaverOptions& saver_;
    platform::SessionClock& clock_;
    platform::display::HeadlessDisplay& display_;
    platform::gdi::Screen& screen_;
    std::optional<platform::display::GifRecording> gif_;
    uint64_t start_;
    // Zero makes the first call due for a frame.
    uint64_t next_gif_ms_ = 0;
    std::optional<std::string> failure_;
};

// Without --seed, each run starts at another tick count.
uint32_t seed_from_real_time() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

int render_saver_headless(const Options& options, const SaverOptions& saver) {
    std::optional<platform::SessionConfig> config = prepared_session_config(options);
    if (!config) {
        return 1;
    }
    make_replayable(*config);
    HostSession session(*config);
    set_up_saver_screen(saver);
    platform::Session& current = platform::Session::current();
    auto& clock = current.service<platform::SessionClock>();
    // Modules that pace themselves by polling the tick count see time pass.
    clock.set_read_quantum(1);
    auto& display = current.service<platform::display::HeadlessDisplay>();
    std::string gif_error;
    std::optional<platform::display::GifRecording> gif =
        saver.gif ? platform::display::GifRecording::create(*saver.gif, gif_error) : std::nullopt;
    if (saver.gif && !gif) {
        std::fprintf(stderr, "velora: %s\n", gif_error.c_str());
        return 1;
    }
    uint32_t seed = saver.seed.value_or(seed_from_real_time());
    HeadlessScript script(saver, clock, display, current.service<platform::gdi::Screen>(),
                          std::move(gif), seed);

    std::string failure;
    std::optional<velora_host::SaverRunResult> result;
    bool done = false;
    // The task refers to these locals, so they must stay in place until run_until has seen done.
    session.shell().in_host_task([&] {
        result = start_saver_run(
            saver, seed,
            {.keep_going = [&script](uint32_t call) { return script.keep_going(call); },
             .before_closing = [&script] { script.save_last_frame(); }},
            failure);
        done = true;
    });
    if (!session.run_until([&done] { return done; })) {
        return 1;
    }
    // The script's failure is fetched separately because a result alone does not tell whether the
    // pictures were written.
    if (script.failure()) {
        failure = *script.failure();
    }
    if (!result || !failure.empty()) {
        std::fprintf(stderr, "velora: %s\n", failure.c_str());
        return 1;
    }
    std::string written = saver.png ? saver.png->string() : std::string();
    if (saver.gif) {
        written += (written.empty() ? "" : " and ") + saver.gif->string() + " (" +
                   std::to_string(script.gif_frames()) + " frames)";
    }
    std::printf("%s: %u continue calls, %.3f s of virtual time from seed %u%s; wrote %s\n",
                saver.module.c_str(), result->calls, double(script.elapsed_ms()) / 1000.0, seed,
                result->end == velora_host::SaverRunEnd::ModuleReturned ? ", run complete" : "",
                written.c_str());
    return 0;
}

}  // namespace launcher
