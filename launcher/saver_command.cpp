/*
 * Parses the options and hands the request to one of four paths: the module list, the settings
 * dialog, a run in the window or a headless run. Only the list is made here, by a task in the host
 * shell that leaves its result in a variable the launcher waits on.
 */
#include "launcher/saver_command.h"

#include <cstdio>

#include "launcher/host_session.h"
#include "launcher/saver_headless.h"
#include "launcher/saver_on_screen.h"
#include "launcher/session_setup.h"
#include "standins/velora/saver/saver_catalog.h"

namespace launcher {

namespace {

int list_modules(const Options& options) {
    std::optional<platform::SessionConfig> config = prepared_session_config(options);
    if (!config) {
        return 1;
    }
    HostSession session(*config);
    std::optional<velora_host::SaverCatalog> catalog;
    // The optional doubles as the signal that the task is done: a catalog without modules still
    // sets it, so the wait below ends.
    session.shell().in_host_task([&catalog] { catalog = velora_host::list_savers(); });
    if (!session.run_until([&catalog] { return catalog.has_value(); })) {
        return 1;
    }
    // Problems go to stderr and do not stop the list of the modules that could be read.
    for (const std::string& problem : catalog->problems) {
        std::fprintf(stderr, "velora: %s\n", problem.c_str());
    }
    if (catalog->modules.empty()) {
        std::fprintf(stderr, "velora: no screen-saver modules (*.SAV) in %s\n",
                     config->package_dir.c_str());
        return 1;
    }
    for (const velora_host::SaverEntry& entry : catalog->modules) {
        // An 8.3 file name has at most 12 characters, so 13 columns leave a gap.
        std::printf("%-13s %-32s %s\n", entry.file.c_str(), entry.description.title.c_str(),
                    entry.description.enabled ? "enabled" : "disabled");
    }
    return 0;
}

}  // namespace

int run_saver_command(const Options& options) {
    std::string error;
    std::optional<SaverOptions> saver = parse_saver_options(options.arguments, error);
    if (!saver) {
        std::fprintf(stderr, "velora: %s\n", error.c_str());
        return 2;
    }
    // Comes first because the paths below need a module name.
    if (saver->module.empty()) {
        return list_modules(options);
    }
    // Tested before the picture files, since --config with --png draws the dialog and is not a
    // headless run.
    if (saver->config) {
        return configure_saver(options, *saver);
    }
    if (!saver->png && !saver->gif) {
        return show_saver_on_screen(options, *saver);
    }
    return render_saver_headless(options, *saver);
}

}  // namespace launcher
