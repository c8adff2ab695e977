/*
 * Forwards a file replacement to the current DosMachine; a null path gives FileNotFound.
 */
#include "kernel/dos/dos_machine.h"
#include "win16/dos_replace.h"

int dos_replace(const char* from, const char* to) {
    if (!from || !to) {
        return platform::dos_code(platform::DosError::FileNotFound);
    }
    return platform::dos_code(platform::DosMachine::current().replace_file(from, to));
}
