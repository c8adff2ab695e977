// Replacing a file's whole contents so that a crash at any moment leaves either the old file or
// the new one, never a mixture: the bytes go to a new file beside the target, are flushed to the
// disk, and the new file is renamed over the target. The new file has no name until it is
// complete (where the file system allows), then a fixed hidden one (".WIN.INI.new"), so one
// writer at a time may replace a file: the caller holds the file's lock (profile_lock.h).
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// False when the new contents could not be put in place; the target is then as it was and no
// new file is left behind. A replaced file keeps its permission bits.
bool replace_file_contents(const std::filesystem::path& target, std::string_view bytes);

}  // namespace platform
