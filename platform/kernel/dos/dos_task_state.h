// What DOS keeps for each task: its current drive and the current directory of every drive, its
// environment, its open files, the folder its program came from and its error mode.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kernel/dos/open_file_table.h"

namespace platform {

struct DosTaskState {
    char current_drive = 'C';
    std::map<char, std::vector<std::string>> directories;  // components; absent: the root
    std::vector<std::string> environment;                  // "NAME=value"
    std::string environment_block;  // NAME=value\0…\0\0, built when first asked for
    std::string program_directory;  // canonical DOS path, empty when unknown
    uint16_t error_mode = 0;
    OpenFileTable files;
};

}  // namespace platform
