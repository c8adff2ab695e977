// Handing the chosen file back to the program: the path into its buffer, the name's place in it,
// the file type shown last, and the task's current directory moved to the file's folder unless
// the program asked to keep it.
#pragma once

#include "kernel/dos/dos_machine.h"
#include "win16/commdlg.h"

namespace platform {

struct ChosenFile {
    DosPath path;
    size_t filter = 0;  // 0-based
    bool read_only = false;
};

// 0, or FNERR_BUFFERTOOSMALL when the path does not fit lpstrFile (which is then left empty and
// nothing else changes).
DWORD deliver_chosen_file(OPENFILENAME& ofn, const ChosenFile& chosen, DosMachine& machine);
// What the program gets back when nothing was chosen.
void clear_chosen_file(OPENFILENAME& ofn);

}  // namespace platform
