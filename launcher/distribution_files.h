// `velora compress FILE...` and `velora expand FILE... [-d DIR]`: host files to and from the
// distribution disks' compressed form, as the classic compress and expand tools did.
#pragma once

#include <string>
#include <vector>

namespace launcher {

int compress_files(const std::vector<std::string>& arguments);
int expand_files(const std::vector<std::string>& arguments);

}  // namespace launcher
