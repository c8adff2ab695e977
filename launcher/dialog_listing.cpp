/*
 * Prints the dialog templates found in the modules of the package folder, one line for each module
 * that has some. list_dialogs() collects and sorts the module files, and dialog_names() reads a
 * module's resource directory and formats the entries of the dialog type.
 */
#include "launcher/dialog_listing.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/modules/module_image.h"
#include "kernel/resources/resource_directory.h"
#include "launcher/report.h"
#include "launcher/session_setup.h"

namespace launcher {

namespace {

namespace fs = std::filesystem;

constexpr uint16_t DIALOG_TYPE = 5;

// How the module's dialog templates can be asked for: by name (when they have one) or number.
std::vector<std::string> dialog_names(const fs::path& module) {
    // The error text is dropped: a module that can't be read or parsed gives an empty list, and
    // list_dialogs() then leaves it out instead of failing.
    std::string error;
    std::optional<std::vector<std::byte>> image = platform::read_module_resources(module, error);
    std::optional<platform::ResourceDirectory> resources =
        image ? platform::ResourceDirectory::parse(*image) : std::nullopt;
    std::vector<std::string> names;
    if (resources) {
        for (const platform::ResourceEntry& entry : resources->entries()) {
            if (entry.type_number == DIALOG_TYPE) {
                std::string number = std::to_string(entry.ordinal);
                // A named template is listed in both forms, such as "ABOUT (3)"; one without a
                // name shows just its number.
                names.push_back(entry.name.empty() ? number
                                                   : std::string(entry.name) + " (" + number + ")");
            }
        }
    }
    return names;
}

}  // namespace

int list_dialogs(const Options& options) {
    fs::path folder = interactive_session_config(options).package_dir;
    std::error_code failure;
    std::vector<fs::path> modules;
    // If the folder can't be opened, this form of the constructor sets `failure` and gives an end
    // iterator, so the loop is skipped and the check after it reports the reason.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failure)) {
        if (entry.is_regular_file() && platform::is_module_file(entry.path())) {
            modules.push_back(entry.path());
        }
    }
    if (failure) {
        report("cannot read the package folder " + folder.string() + ": " + failure.message());
        return 1;
    }
    // Directory iteration has no defined order; sorting keeps the listing stable.
    std::sort(modules.begin(), modules.end());
    std::printf(
        "Dialog templates of the modules in %s\n(show one with: velora dialog MODULE "
        "NAME):\n",
        folder.c_str());
    for (const fs::path& module : modules) {
        std::vector<std::string> names = dialog_names(module);
        if (names.empty()) {
            continue;
        }
        std::string line = "  " + module.filename().string();
        // Pads to 16 columns but keeps at least one blank: a line of 10 characters grows to 16,
        // one of 18 to 19.
        line.resize(std::max<size_t>(line.size() + 1, 16), ' ');
        for (const std::string& name : names) {
            line += " " + name;
        }
        std::printf("%s\n", line.c_str());
    }
    std::printf("Also: velora dialog --message-box TEXT, velora dialog --open-file\n");
    return 0;
}

}  // namespace launcher
