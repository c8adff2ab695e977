/*
 * Brings a saver from options to a finished run inside the current session, stopping at the first
 * step that fails with the reason in failure.
 */
#include "launcher/saver_start.h"

#include "gdi/core/display_config.h"
#include "kernel/core/session.h"
#include "kernel/core/session_clock.h"
#include "launcher/desktop_picture.h"

namespace launcher {

void set_up_saver_screen(const SaverOptions& saver) {
    platform::Session::current().service<platform::gdi::DisplaySetup>().configure(
        {.format = saver.depth, .width = saver.width, .height = saver.height});
}

std::optional<velora_host::SaverRunResult> start_saver_run(
    const SaverOptions& saver, std::optional<uint32_t> seed,
    const velora_host::SaverRunScript& script, std::string& failure) {
    if (!saver.desktop) {
        paint_desktop_colour();
    } else if (std::optional<std::string> unpainted = paint_desktop_picture(*saver.desktop)) {
        failure = *unpainted;
        return std::nullopt;
    }
    // The name is taken from the root of Z:, so FADE.SAV is loaded as Z:\FADE.SAV.
    std::optional<velora_host::SaverLibrary> library =
        velora_host::SaverLibrary::load("Z:\\" + saver.module, failure);
    if (!library) {
        return std::nullopt;
    }
    // Set after painting and loading, so that time passing there does not count towards a run
    // measured from the seed.
    if (seed) {
        platform::Session::current().service<platform::SessionClock>().set_ticks(*seed);
    }
    return velora_host::run_saver(*library, script, failure);
}

}  // namespace launcher
