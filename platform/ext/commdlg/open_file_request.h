// What a program asked GetOpenFileName for, read out of its OPENFILENAME: the owner, the file
// types in the program's order, the type shown first, the flags and where to start.
#pragma once

#include <string>
#include <vector>

#include "kernel/core/leak_report.h"
#include "win16/commdlg.h"

namespace platform {

struct FileFilter {
    std::string description;  // "Programs (*.exe)"
    std::string patterns;     // "*.exe;*.dll"

    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

struct OpenFileRequest {
    TaskId task = 0;
    HWND owner;
    std::vector<FileFilter> filters;
    DWORD filter_index = 0;  // as the program passed it
    DWORD flags = 0;
    std::string initial_directory;  // "" when the program named none
    std::string initial_file;       // what lpstrFile held
    std::string title;
    std::string default_extension;
};

// The pairs up to the first empty description or pattern.
std::vector<FileFilter> read_filters(LPCSTR pairs);
OpenFileRequest read_open_file_request(const OPENFILENAME& ofn);
// The 0-based pair the dialog shows first.
size_t first_filter(const OpenFileRequest& request);
// The patterns of "*.exe;*.dll" one by one, blanks around them removed.
std::vector<std::string> split_patterns(std::string_view patterns);

}  // namespace platform
