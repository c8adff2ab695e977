/*
 * Answers questions about drives: which is current, what type each has and how much space is left.
 * The current drive belongs to the calling task, while the drive table, the fault plan and the
 * configuration are shared by all tasks. disk_free takes its figures from the simulated disk or
 * the host and then lowers them to fit a test's budget.
 */
#include <algorithm>

#include "kernel/core/session.h"
#include "kernel/core/session_clock.h"
#include "kernel/core/windows_directory.h"
#include "kernel/dos/dos_machine.h"

namespace platform {

namespace fs = std::filesystem;

char DosMachine::current_drive() {
    return state().current_drive;
}

int DosMachine::logical_drive_count() const {
    return session_.config().last_drive;
}

int DosMachine::select_drive(char letter) {
    if (drives_.find(letter)) {
        // Stored in upper case, so a task that selects "c" reports C.
        state().current_drive = dos_upper(letter);
    }
    return logical_drive_count();
}

DriveType DosMachine::drive_type(int drive_index) const {
    // Counting starts at 0 here, so 2 is C:, while disk_free takes 3 for the same drive.
    if (drive_index < 0 || drive_index >= 26) {
        return DriveType::None;
    }
    const Drive* drive = drives_.find(static_cast<char>('A' + drive_index));
    return drive ? drive->settings.type : DriveType::None;
}

DosResult<DiskFree> DosMachine::disk_free(int drive_number) {
    if (drive_number < 0 || drive_number > 26) {
        return DosError::InvalidDrive;
    }
    char letter = drive_number == 0 ? current_drive() : static_cast<char>('A' + drive_number - 1);
    DosResult<Drive*> drive = ready_drive(letter);
    if (!drive.ok()) {
        return drive.error();
    }
    // Waiting bytes take up space on the host only once written, so they go out before it is
    // measured.
    write_out();
    std::optional<DiskFree> free =
        drive.value()->disk ? drive.value()->disk->free() : host_disk_free(drive.value()->root());
    if (!free) {
        return DosError::DriveNotReady;
    }
    // A budget can only lower the free count: 3000 bytes with 512-byte clusters leave at most 5
    // clusters, the remainder being dropped. The total stays as reported.
    if (std::optional<uint64_t> budget = faults_.disk_budget(letter)) {
        uint64_t cluster = uint64_t{free->sectors_per_cluster} * free->bytes_per_sector;
        free->available_clusters =
            static_cast<uint16_t>(std::min<uint64_t>(free->available_clusters, *budget / cluster));
    }
    return *free;
}

LocalTime DosMachine::local_time() {
    return session_.service<SessionClock>().local_time();
}

std::string DosMachine::windows_directory() const {
    return windows_directory_dos;
}

std::string DosMachine::system_directory() const {
    return system_directory_dos;
}

bool DosMachine::insert_media(char drive, const fs::path& folder) {
    return drives_.insert_media(drive, folder);
}

bool DosMachine::eject_media(char drive) {
    return drives_.eject_media(drive);
}

}  // namespace platform
