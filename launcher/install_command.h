// `velora install [DISK1-DIR] [--yes] [--disks DIR] [--screenshot FILE [--after MS]]`: INSTALL
// from distribution disk 1, as a person runs it from the floppy drive. DISK1-DIR (the current
// directory unless given) is the disk in the removable drive A:, the current directory is the
// target drive C:. INSTALL runs in the SDL2 window; when it asks for a later disk, DIR/DISKn
// (DIR: the folder holding DISK1-DIR unless given) goes into the drive for disk "Velora Disk n".
// With --yes it runs headless and accepts every default; a question that no default answers (too
// little room, a copy error, a disk that is not there) ends the run with its text.
#pragma once

#include "launcher/options.h"

namespace launcher {

// 0 when the installation completed; 1 when it did not (or INSTALL could not be started); 2 for
// mistakes in the arguments.
int run_install_command(const Options& options);

}  // namespace launcher
