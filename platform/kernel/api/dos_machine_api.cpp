/*
 * Drive, disk space, date, time and version queries answered by the current DosMachine. Drives are
 * numbered from 1 for A, and the calls convert between these numbers and the machine's letters.
 * Outputs go through pointers, and a null required pointer gives InvalidFunction.
 */
#include "kernel/dos/dos_machine.h"
#include "win16/dos.h"

using platform::dos_code;
using platform::DosError;
using platform::DosMachine;

int dos_getdrive(unsigned* drive) {
    if (!drive) {
        return dos_code(DosError::InvalidFunction);
    }
    *drive = static_cast<unsigned>(DosMachine::current().current_drive() - 'A' + 1);
    return 0;
}

int dos_setdrive(unsigned drive, unsigned* drive_count) {
    DosMachine& machine = DosMachine::current();
    // A number outside 1 to 26 selects nothing and merely asks for the drive count; 3 selects 'C'.
    // The call returns 0 either way, so a caller that must know whether the switch happened has to
    // compare with dos_getdrive.
    int count = drive >= 1 && drive <= 26 ? machine.select_drive(static_cast<char>('A' + drive - 1))
                                          : machine.logical_drive_count();
    if (drive_count) {
        *drive_count = static_cast<unsigned>(count);
    }
    return 0;
}

int dos_getdiskfree(unsigned drive, diskfree_t* free) {
    if (!free) {
        return dos_code(DosError::InvalidFunction);
    }
    if (drive > 26) {
        return dos_code(DosError::InvalidDrive);
    }
    platform::DosResult<platform::DiskFree> space =
        DosMachine::current().disk_free(static_cast<int>(drive));
    // The caller's structure is filled only on success.
    if (space.ok()) {
        free->total_clusters = space->total_clusters;
        free->avail_clusters = space->available_clusters;
        free->sectors_per_cluster = space->sectors_per_cluster;
        free->bytes_per_sector = space->bytes_per_sector;
    }
    return dos_code(space.error());
}

int dos_getdate(dosdate_t* date) {
    if (!date) {
        return dos_code(DosError::InvalidFunction);
    }
    // One reading supplies all the fields, so they belong to the same moment. A separate
    // dos_gettime call takes its own reading and may fall on the next day.
    platform::LocalTime now = DosMachine::current().local_time();
    date->day = static_cast<BYTE>(now.day);
    date->month = static_cast<BYTE>(now.month);
    date->year = static_cast<WORD>(now.year);
    date->dayofweek = static_cast<BYTE>(now.weekday);
    return 0;
}

int dos_gettime(dostime_t* time) {
    if (!time) {
        return dos_code(DosError::InvalidFunction);
    }
    platform::LocalTime now = DosMachine::current().local_time();
    time->hour = static_cast<BYTE>(now.hour);
    time->minute = static_cast<BYTE>(now.minute);
    time->second = static_cast<BYTE>(now.second);
    time->hsecond = static_cast<BYTE>(now.hundredths);
    return 0;
}

int dos_version(BYTE* major, BYTE* minor) {
    if (!major || !minor) {
        return dos_code(DosError::InvalidFunction);
    }
    // The major number is in the high byte: 0x0616 gives major 6 and minor 22.
    uint16_t version = DosMachine::current().dos_version();
    *major = HIBYTE(version);
    *minor = LOBYTE(version);
    return 0;
}
