/*
 * Hands out handle numbers and owns the open files behind them. A removed file passes to the
 * caller, whose object then keeps the host descriptor open.
 */
#include "kernel/dos/open_file_table.h"

namespace platform {

DosResult<int> OpenFileTable::add(OpenDosFile file) {
    // The lowest free number from 5 to 19 wins, so a closed handle is reused first.
    for (int handle = first_handle; handle < handle_limit; ++handle) {
        if (!files_.contains(handle)) {
            files_.emplace(handle, std::move(file));
            return handle;
        }
    }
    return DosError::TooManyOpenFiles;
}

OpenDosFile* OpenFileTable::find(int handle) {
    auto it = files_.find(handle);
    return it == files_.end() ? nullptr : &it->second;
}

std::optional<OpenDosFile> OpenFileTable::remove(int handle) {
    auto it = files_.find(handle);
    if (it == files_.end()) {
        return std::nullopt;
    }
    // Moved out before the erase, which would otherwise close the descriptor.
    OpenDosFile out = std::move(it->second);
    files_.erase(it);
    return out;
}

std::vector<int> OpenFileTable::handles() const {
    std::vector<int> out;
    for (const auto& [handle, file] : files_) {
        out.push_back(handle);
    }
    return out;
}

}  // namespace platform
