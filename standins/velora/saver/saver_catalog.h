// The screen-saver modules in a folder (the package's, Z:\ by default), each with its title and
// enabled flag as the module reports them, and the host's choice among the enabled ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standins/velora/saver/saver_library.h"

namespace velora_host {

struct SaverEntry {
    std::string file;      // "FADE.SAV"
    std::string dos_path;  // "Z:\\FADE.SAV"
    SaverDescription description;
};

struct SaverCatalog {
    std::vector<SaverEntry> modules;    // by file name
    std::vector<std::string> problems;  // modules that could not be loaded, in words
};

// Loads each *.SAV of the folder in turn to ask it for its title and flag.
SaverCatalog list_savers(const std::string& dos_folder = "Z:\\");

// One of the enabled modules, each as likely as the others for a spread of seeds; nothing when
// none is enabled.
std::optional<SaverEntry> choose_enabled(const SaverCatalog& catalog, uint32_t seed);

}  // namespace velora_host
