// The session's DOS machine: drives mapped to host folders, DOS paths resolved to host paths, and
// the file, directory and machine services DOS programs call. Every call works for the calling
// task (its current drive and directories, its open files); the driver thread is task 0.
#pragma once

#include <span>

#include "kernel/core/task_observer.h"
#include "kernel/dos/attribute_store.h"
#include "kernel/dos/critical_error.h"
#include "kernel/dos/directory_index.h"
#include "kernel/dos/dos_path.h"
#include "kernel/dos/dos_task_state.h"
#include "kernel/dos/dos_time.h"
#include "kernel/dos/drive_table.h"
#include "kernel/dos/fault_plan.h"
#include "kernel/dos/host_mode.h"
#include "kernel/dos/read_ahead.h"
#include "kernel/dos/write_behind.h"

namespace platform {

class Session;

enum class CreateMode : uint8_t { Truncate, New };
enum class SeekOrigin : uint8_t { Start = 0, Current = 1, End = 2 };

struct FoundEntry {
    std::string name;  // "NAME.EXT", unpadded
    uint8_t attributes = 0;
    uint32_t size = 0;
    DosStamp stamp;
};

// Where a directory search stands; small enough to live in the caller's search block.
struct FindCursor {
    NameFields pattern{};
    uint8_t mask = 0;
    char drive = 0;
    uint32_t folder_id = 0;
    uint32_t position = 0;
};

struct FindResult {
    FindCursor cursor;
    FoundEntry entry;
};

class DosMachine final : public TaskObserver {
  public:
    explicit DosMachine(Session& session);
    ~DosMachine() override;
    DosMachine(const DosMachine&) = delete;
    DosMachine& operator=(const DosMachine&) = delete;

    // The booted session's machine.
    static DosMachine& current();

    // ---- Paths ----
    DosResult<DosPath> resolve(std::string_view dos_path,
                               Wildcards wildcards = Wildcards::Rejected);
    // The host path behind a DOS path (also for a file that does not exist yet, in a folder that
    // does); nothing when the path is malformed, its drive unknown or not ready, or its folder
    // missing.
    std::optional<std::filesystem::path> host_path(std::string_view dos_path);
    // The DOS path of an existing host entry (or a not yet existing one with a valid 8.3 name)
    // inside a drive's folder.
    std::optional<std::string> dos_path_of(const std::filesystem::path& host_path);

    // ---- Files ----
    DosResult<int> open(std::string_view path, FileAccess access);
    DosResult<int> create(std::string_view path, uint8_t attributes, CreateMode mode);
    DosResult<uint32_t> read(int handle, std::span<std::byte> buffer);
    DosResult<uint32_t> write(int handle, std::span<const std::byte> data);
    DosResult<uint32_t> seek(int handle, int32_t offset, SeekOrigin origin);
    DosResult<uint32_t> file_length(int handle);
    DosError close(int handle);
    DosResult<DosStamp> file_stamp(int handle);
    DosError set_file_stamp(int handle, DosStamp stamp);
    DosError remove(std::string_view path);
    DosError rename(std::string_view from, std::string_view to);
    // `from` flushed and renamed over the file `to`, which keeps its owner, mode and link.
    DosError replace_file(std::string_view from, std::string_view to);
    DosResult<uint8_t> attributes(std::string_view path);
    DosError set_attributes(std::string_view path, uint8_t attributes);

    // ---- Directories ----
    DosResult<FindResult> find_first(std::string_view pattern, uint8_t mask);
    DosResult<FindResult> find_next(const FindCursor& cursor);
    DosError make_directory(std::string_view path);
    DosError remove_directory(std::string_view path);
    DosError change_directory(std::string_view path);
    // Drive number 0 is the current drive, 1 is A:. The result is "C:\DIR".
    DosResult<std::string> current_directory(int drive_number);

    // ---- Machine ----
    char current_drive();
    // Selects the drive when it exists; reports the number of logical drives either way.
    int select_drive(char letter);
    int logical_drive_count() const;
    // 0-based drive number (A: = 0); 0 for no drive.
    DriveType drive_type(int drive_index) const;
    // Drive number 0 is the current drive, 1 is A:.
    DosResult<DiskFree> disk_free(int drive_number);
    uint16_t dos_version() const { return dos_version_; }
    void set_dos_version(uint16_t version) { dos_version_ = version; }
    LocalTime local_time();
    std::string windows_directory() const;
    std::string system_directory() const;

    // ---- Per task ----
    const char* getenv(std::string_view name);
    char* environment_block();
    void set_program_directory(TaskId task, std::string_view dos_directory);
    // Where a task starts, set by whoever launches it before it runs ("A:\\" for an installer
    // started from a floppy). The folder is not checked: the disk may not be in the drive yet.
    DosError set_task_directory(TaskId task, std::string_view dos_directory);
    std::string program_directory();
    uint16_t set_error_mode(uint16_t mode);

    // ---- Test controls ----
    void add_drive(DriveSettings settings) { drives_.add(std::move(settings)); }
    bool insert_media(char drive, const std::filesystem::path& folder);
    bool eject_media(char drive);
    FaultPlan& faults() { return faults_; }
    void set_critical_error_handler(CriticalErrorHandler handler) {
        critical_handler_ = std::move(handler);
    }
    const std::vector<CriticalErrorRecord>& critical_errors() const { return critical_log_; }
    const DirectoryIndex& directory_index() const { return index_; }

    void task_started(TaskId task, TaskId parent) override;
    void task_ended(TaskId task, std::vector<Leak>& leaks) override;

  private:
    struct Located {
        Drive* drive = nullptr;
        DosPath path;
        std::filesystem::path folder;  // host folder that holds (or would hold) the entry
        // None: no such entry (yet), or the path is a search pattern, whose leaf is not looked up.
        std::optional<IndexedEntry> entry;
        std::filesystem::path host() const;
    };

    DosTaskState& state();
    DosTaskState& state_of(TaskId task);
    DosTaskState& fresh_state(TaskId task);
    std::vector<std::string> directory_of(char drive);
    DosResult<Drive*> ready_drive(char letter);
    DosResult<std::filesystem::path> host_folder(Drive& drive, const DosPath& folder);
    DosResult<Located> locate(std::string_view text, Wildcards wildcards = Wildcards::Rejected);
    std::string new_host_name(const Located& place, bool is_directory,
                              std::optional<mode_t>& former_mode);
    uint8_t entry_attributes(const std::filesystem::path& host) const;
    uint8_t entry_attributes(const std::string& host, const HostInfo& info) const;
    OpenDosFile* open_file(int handle);
    DosResult<int> open_host(Located& place, int flags, FileAccess access);
    DosResult<int> replace(Located& place, CreateMode mode);
    DosResult<int> create_new(Located& place);
    uint64_t writable_bytes(const OpenDosFile& file, Drive& drive, uint64_t size,
                            uint64_t count) const;
    void note_growth(Drive& drive, uint64_t old_size, uint64_t new_size);
    void finish_file(OpenDosFile& file);
    // Collects the write when it continues what waits or the host gives space for a new block.
    bool collect(OpenDosFile& file, std::span<const std::byte> data);
    // Writes out the waiting bytes (of any file, or of this one only); a file whose bytes the
    // host refused is remembered, and its next write or close fails.
    void write_out();
    void write_out(HostFileId id);
    bool lost_write(HostFileId id);
    std::optional<FoundEntry> entry_at(const FindCursor& cursor, const Drive& drive,
                                       const std::filesystem::path& folder,
                                       const FolderSlots& slots, uint32_t position);
    DosResult<FindResult> search(FindCursor cursor, DirectoryIndex::Reread reread);

    Session& session_;
    DriveTable drives_;
    DirectoryIndex index_;
    AttributeStore attributes_;
    FaultPlan faults_;
    ContentVersions versions_;
    WriteBehind behind_;
    std::vector<HostFileId> lost_writes_;
    std::map<TaskId, DosTaskState> tasks_;
    CriticalErrorHandler critical_handler_;
    std::vector<CriticalErrorRecord> critical_log_;
    uint16_t dos_version_;
};

}  // namespace platform
