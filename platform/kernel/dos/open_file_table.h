// A task's open DOS files by handle number. Handles 0-4 belong to the standard devices, so files
// get 5 and up; a task may hold 15 files at once (20 handles in all, as DOS gives a program), and
// the 16th open fails with "too many open files".
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kernel/dos/dos_error.h"
#include "kernel/dos/dos_time.h"
#include "kernel/dos/host_file.h"
#include "kernel/dos/read_ahead.h"

namespace platform {

enum class FileAccess : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };

struct OpenDosFile {
    HostFile host;
    // The canonical DOS path ("C:\DIR\FILE.TXT"), spelled out once: every read, write and seek
    // looks it up among the planned faults.
    std::string dos_path;
    std::filesystem::path host_path;
    HostFileId id;
    FileAccess access = FileAccess::Read;
    uint64_t position = 0;
    bool written = false;
    // A time stamp the program set; it stays when the file is closed after writing.
    std::optional<DosStamp> stamp;
    // Files opened for reading only are read in larger blocks.
    ReadAhead ahead;

    char drive() const { return dos_path[0]; }
    bool can_read() const { return access != FileAccess::Write; }
    bool can_write() const { return access != FileAccess::Read; }
};

class OpenFileTable {
  public:
    static constexpr int first_handle = 5;
    static constexpr int handle_limit = 20;

    bool full() const { return files_.size() >= handle_limit - first_handle; }
    DosResult<int> add(OpenDosFile file);
    OpenDosFile* find(int handle);
    std::optional<OpenDosFile> remove(int handle);
    std::vector<int> handles() const;

  private:
    std::map<int, OpenDosFile> files_;
};

}  // namespace platform
