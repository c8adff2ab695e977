/*
 * Builds the drive table from the session's configuration and keeps one DosTaskState per task. The
 * machine observes the scheduler: a starting task gets a fresh state filled partly from its
 * parent, and an ending one has its open files finished and its state dropped. Calls without a
 * task id go through state(), which finds the current task's state and makes one if there is none.
 */
#include "kernel/dos/dos_machine.h"

#include <strings.h>

#include <utility>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/core/windows_directory.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

void add_remote_drive(DriveTable& drives, char letter, const fs::path& folder) {
    if (!folder.empty()) {
        drives.add({letter, DriveType::Remote, folder, {}, std::nullopt});
    }
}

}  // namespace

DosMachine::DosMachine(Session& session)
    : session_(session), dos_version_(session.config().dos_version) {
    const SessionConfig& config = session.config();
    if (!config.state_dir.empty()) {
        std::error_code ignored;
        fs::create_directories(system_directory_host(config), ignored);
    }
    for (const DriveMapping& mapping : config.drives) {
        drives_.add({mapping.letter, mapping.type, mapping.host_root, {}, std::nullopt});
    }
    add_remote_drive(drives_, windows_drive_letter, config.state_dir);
    add_remote_drive(drives_, package_drive_letter, config.package_dir);
    fresh_state(0);
    session.scheduler().add_observer(this);
}

DosMachine::~DosMachine() {
    // Waiting writes go out here, while the members they need still exist.
    write_out();
    session_.scheduler().remove_observer(this);
}

DosMachine& DosMachine::current() {
    return Session::current().service<DosMachine>();
}

DosTaskState& DosMachine::fresh_state(TaskId task) {
    DosTaskState& out = tasks_[task];
    out = DosTaskState{};
    out.environment = session_.config().environment;
    return out;
}

DosTaskState& DosMachine::state_of(TaskId task) {
    auto it = tasks_.find(task);
    return it != tasks_.end() ? it->second : fresh_state(task);
}

DosTaskState& DosMachine::state() {
    return state_of(current_task_id());
}

// Drive, directories and environment are copied, so later changes in the parent do not reach the
// child; open files, error mode and program directory start at their defaults. A child of task 0
// or of an unknown parent inherits nothing.
void DosMachine::task_started(TaskId task, TaskId parent) {
    DosTaskState& child = fresh_state(task);
    auto it = tasks_.find(parent);
    if (parent != 0 && it != tasks_.end()) {
        child.current_drive = it->second.current_drive;
        child.directories = it->second.directories;
        child.environment = it->second.environment;
    }
}

void DosMachine::task_ended(TaskId task, std::vector<Leak>& leaks) {
    auto it = tasks_.find(task);
    if (it == tasks_.end()) {
        return;
    }
    write_out();
    // Files the task left open are each reported as a leak and then finished. The state is erased
    // last because `files` refers into it.
    OpenFileTable& files = it->second.files;
    for (int handle : files.handles()) {
        std::optional<OpenDosFile> file = files.remove(handle);
        leaks.push_back({"file", file->dos_path + " (handle " + std::to_string(handle) + ")"});
        finish_file(*file);
    }
    tasks_.erase(it);
}

void DosMachine::set_program_directory(TaskId task, std::string_view dos_directory) {
    state_of(task).program_directory = std::string(dos_directory);
}

DosError DosMachine::set_task_directory(TaskId task, std::string_view dos_directory) {
    DosTaskState& target = state_of(task);
    // Relative paths start from the given task's directories, not the caller's. Drive and
    // directory are stored only after both checks pass, so a failure leaves the task where it was.
    DosResult<DosPath> path =
        resolve_dos_path(dos_directory, target.current_drive,
                         [&target](char drive) { return target.directories[drive]; });
    if (!path.ok()) {
        return path.error();
    }
    if (!drives_.find(path->drive)) {
        return DosError::InvalidDrive;
    }
    target.current_drive = path->drive;
    target.directories[path->drive] = path->parts;
    return DosError::None;
}

std::string DosMachine::program_directory() {
    return state().program_directory;
}

uint16_t DosMachine::set_error_mode(uint16_t mode) {
    return std::exchange(state().error_mode, mode);
}

const char* DosMachine::getenv(std::string_view name) {
    for (const std::string& entry : state().environment) {
        // The '=' test keeps PATH from matching a PATHEXT entry. For TEMP and the entry
        // "temp=C:\T" the result points at index 5 of the stored string, so it is good only while
        // that entry stays unchanged.
        if (entry.size() > name.size() && entry[name.size()] == '=' &&
            strncasecmp(entry.c_str(), std::string(name).c_str(), name.size()) == 0) {
            return entry.c_str() + name.size() + 1;
        }
    }
    return nullptr;
}

char* DosMachine::environment_block() {
    DosTaskState& task = state();
    // Built once per task, then handed out again. A=1 and B=2 become "A=1", null, "B=2", null,
    // null; with no entries the closing null alone makes the block non-empty, so it is not built
    // again.
    if (task.environment_block.empty()) {
        for (const std::string& entry : task.environment) {
            task.environment_block += entry + '\0';
        }
        task.environment_block += '\0';
    }
    return task.environment_block.data();
}

}  // namespace platform
