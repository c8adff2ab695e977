#include "kernel/dos/dos_machine.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/core/windows_directory.h"
#include "kernel/dos/short_alias.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

char upper_letter(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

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
    session_.scheduler().remove_observer(this);
}

DosMachine& DosMachine::current() {
    return Session::current().service<DosMachine>();
}

// ---- Tasks ----

DosTaskState& DosMachine::fresh_state(TaskId task) {
    DosTaskState& out = tasks_[task];
    out = DosTaskState{};
    out.environment = session_.config().environment;
    return out;
}

DosTaskState& DosMachine::state() {
    TaskId task = current_task_id();
    auto it = tasks_.find(task);
    return it != tasks_.end() ? it->second : fresh_state(task);
}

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
    OpenFileTable& files = it->second.files;
    for (int handle : files.handles()) {
        std::optional<OpenDosFile> file = files.remove(handle);
        leaks.push_back({"file", file->path.text() + " (handle " + std::to_string(handle) + ")"});
        finish_file(*file);
    }
    tasks_.erase(it);
}

void DosMachine::set_program_directory(TaskId task, std::string_view dos_directory) {
    auto it = tasks_.find(task);
    DosTaskState& target = it != tasks_.end() ? it->second : fresh_state(task);
    target.program_directory = std::string(dos_directory);
}

std::string DosMachine::program_directory() {
    return state().program_directory;
}

uint16_t DosMachine::set_error_mode(uint16_t mode) {
    return std::exchange(state().error_mode, mode);
}

// ---- Environment ----

const char* DosMachine::getenv(std::string_view name) {
    for (const std::string& entry : state().environment) {
        if (entry.size() > name.size() && entry[name.size()] == '=' &&
            strncasecmp(entry.c_str(), std::string(name).c_str(), name.size()) == 0) {
            return entry.c_str() + name.size() + 1;
        }
    }
    return nullptr;
}

char* DosMachine::environment_block() {
    DosTaskState& task = state();
    if (task.environment_block.empty()) {
        for (const std::string& entry : task.environment) {
            task.environment_block += entry + '\0';
        }
        task.environment_block += '\0';
    }
    return task.environment_block.data();
}

// ---- Paths ----

std::vector<std::string> DosMachine::directory_of(char drive) {
    DosTaskState& task = state();
    auto it = task.directories.find(drive);
    return it == task.directories.end() ? std::vector<std::string>{} : it->second;
}

DosResult<DosPath> DosMachine::resolve(std::string_view dos_path, Wildcards wildcards) {
    return resolve_dos_path(
        dos_path, state().current_drive, [this](char drive) { return directory_of(drive); },
        wildcards);
}

DosResult<Drive*> DosMachine::ready_drive(char letter) {
    Drive* drive = drives_.find(letter);
    if (!drive) {
        return DosError::InvalidDrive;
    }
    while (!drive->ready()) {
        if (state().error_mode & error_mode_fail_critical) {
            return DosError::DriveNotReady;
        }
        CriticalAnswer answer =
            critical_handler_ ? critical_handler_(drive->spec.letter) : CriticalAnswer::Fail;
        critical_log_.push_back({current_task_id(), drive->spec.letter, answer});
        if (answer == CriticalAnswer::Fail) {
            return DosError::DriveNotReady;
        }
    }
    return drive;
}

DosResult<fs::path> DosMachine::host_folder(Drive& drive, const DosPath& folder) {
    fs::path host = drive.root();
    for (const std::string& part : folder.parts) {
        std::optional<IndexedEntry> entry = index_.find(host, drive.root(), part);
        if (!entry || !entry->is_directory) {
            return DosError::PathNotFound;
        }
        host /= entry->host_name;
    }
    return host;
}

fs::path DosMachine::Located::host() const {
    return path.is_root() ? folder : folder / entry->host_name;
}

DosResult<DosMachine::Located> DosMachine::locate(std::string_view text, Wildcards wildcards) {
    DosResult<DosPath> path = resolve(text, wildcards);
    if (!path.ok()) {
        return path.error();
    }
    DosResult<Drive*> drive = ready_drive(path->drive);
    if (!drive.ok()) {
        return drive.error();
    }
    Located out;
    out.drive = drive.value();
    out.path = path.value();
    DosResult<fs::path> folder = host_folder(*out.drive, out.path.parent());
    if (!folder.ok()) {
        return folder.error();
    }
    out.folder = folder.value();
    if (!out.path.is_root()) {
        out.entry = index_.find(out.folder, out.drive->root(), out.path.leaf());
    }
    return out;
}

std::string DosMachine::new_host_name(const Located& place, std::optional<mode_t>& former_mode) {
    std::optional<FormerEntry> former = index_.take_former(place.folder, place.path.leaf());
    if (!former) {
        return place.path.leaf();
    }
    former_mode = former->mode;
    return former->host_name;
}

std::optional<fs::path> DosMachine::host_path(std::string_view dos_path) {
    DosResult<Located> place = locate(dos_path);
    if (!place.ok()) {
        return std::nullopt;
    }
    if (place->path.is_root() || place->entry) {
        return place->host();
    }
    return place->folder / place->path.leaf();
}

std::optional<std::string> DosMachine::dos_path_of(const fs::path& host) {
    fs::path wanted = fs::weakly_canonical(host);
    const Drive* drive = drives_.holding(wanted);
    if (!drive) {
        return std::nullopt;
    }
    DosPath out{drive->spec.letter, {}};
    fs::path folder = drive->root();
    fs::path relative = wanted.lexically_relative(folder);
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        if (part->empty() || *part == ".") {
            continue;
        }
        std::string name;
        for (const std::optional<IndexedEntry>& slot : index_.slots(folder, drive->root())) {
            if (slot && slot->host_name == part->string()) {
                name = slot->dos_name;
            }
        }
        if (name.empty()) {
            std::optional<std::string> exact = exact_short_name(part->string());
            if (!exact || std::next(part) != relative.end()) {
                return std::nullopt;
            }
            name = *exact;
        }
        out.parts.push_back(name);
        folder /= *part;
    }
    return out.text();
}

// ---- Machine ----

char DosMachine::current_drive() {
    return state().current_drive;
}

int DosMachine::logical_drive_count() const {
    return session_.config().last_drive;
}

int DosMachine::select_drive(char letter) {
    if (drives_.find(letter)) {
        state().current_drive = upper_letter(letter);
    }
    return logical_drive_count();
}

DriveType DosMachine::drive_type(int drive_index) const {
    if (drive_index < 0 || drive_index >= 26) {
        return DriveType::None;
    }
    const Drive* drive = drives_.find(static_cast<char>('A' + drive_index));
    return drive ? drive->spec.type : DriveType::None;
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
    std::optional<DiskFree> free =
        drive.value()->disk ? drive.value()->disk->free() : host_disk_free(drive.value()->root());
    if (!free) {
        return DosError::DriveNotReady;
    }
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
