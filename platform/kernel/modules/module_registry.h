// The session's loaded modules: libraries (one copy per session, reference counted) and program
// instances (one copy each, living as long as their task).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/core/task_observer.h"
#include "kernel/modules/module_image.h"
#include "win16/types.h"

namespace platform {

class Session;

// Error codes below 32 that LoadLibrary and WinExec return.
enum class LoadError : uint16_t {
    OutOfMemory = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    InvalidModule = 11,  // not one of our modules, or the wrong kind
    InitialisationFailed = 20,
};

// A module file found on the DOS side: its DOS path (what GetModuleFileName reports) and the host
// file behind it.
struct LocatedFile {
    std::string dos_path;
    std::filesystem::path host_path;
};

// What WinExec does with a file that is not one of our modules (a batch file, a DOS program):
// fail with a code, only log the call, or start a recorder task in its place that stays until
// the session ends, so that the program is seen running.
enum class ForeignProgramPolicy : uint8_t { Fail, LogOnly, Record };

struct ExecRecord {
    std::string command_line;
    uint16_t show = 0;
    uint16_t result = 0;
};

struct ProgramLaunch {
    LocatedFile file;
    std::string tail;  // the command tail exactly as the program receives it
    int show = 1;
    // The task's current drive and directory ("A:\\"); empty: inherited from the starter.
    std::string current_directory;
};

class ModuleRegistry : public TaskObserver {
  public:
    explicit ModuleRegistry(Session& session);
    ~ModuleRegistry() override;

    // Finds a module file by the name a program gave (with or without a path); on failure the
    // DOS error code (2 file not found, 3 path not found) is left in `error`.
    using Locator =
        std::function<std::optional<LocatedFile>(std::string_view name, uint16_t& error)>;
    void set_locator(Locator locator) { locator_ = std::move(locator); }
    std::optional<LocatedFile> locate(std::string_view name, uint16_t& error) const;

    // Result: the instance, or an error code below 32 as the handle's value.
    HINSTANCE load_library(std::string_view name);
    // Tests: the local heap size that the named module's initialisation is told instead of the
    // one its definition declares, so both ways of starting a library run from one build.
    void override_heap_size(std::string_view module_name, WORD heap_size) {
        heap_size_overrides_[std::string(module_name)] = heap_size;
    }
    void free_library(HINSTANCE library);

    // Starts a program instance as a new task. From a task, the new task runs until it first
    // waits before this returns; from the driver, it is only made ready. Result above 32 on
    // success (the instance handle's value), else an error code.
    uint16_t start_program(const ProgramLaunch& launch);
    uint16_t start_recorder(const LocatedFile& file, const std::string& tail);
    // WinExec: splits the command line, locates the program, logs the call.
    uint16_t exec(std::string_view command_line, uint16_t show);
    void set_foreign_program_policy(ForeignProgramPolicy policy, uint16_t fail_code = 11) {
        foreign_policy_ = policy;
        foreign_fail_code_ = fail_code;
    }
    const std::vector<ExecRecord>& exec_log() const { return exec_log_; }

    FARPROC proc_address(HINSTANCE module, LPCSTR name_or_ordinal) const;
    HINSTANCE find_module(std::string_view module_name) const;
    std::optional<std::string> file_name(HINSTANCE module) const;
    int usage(HINSTANCE module) const;
    std::span<const std::byte> resources(HINSTANCE module) const;
    // The task a program instance runs as (0 for libraries and unknown handles).
    TaskId task_of(HINSTANCE instance) const;
    HINSTANCE instance_of_task(TaskId task) const;

    void task_ended(TaskId task, std::vector<Leak>& leaks) override;

  private:
    struct Loaded;

    Loaded* find(HINSTANCE module) const;
    HINSTANCE previous_instance_of(const std::string& module_name) const;
    std::unique_ptr<Loaded> load(const LocatedFile& file, WORD kind, uint16_t& error);
    void exit_library(const Loaded& library, int exit_kind);
    void unload_all_libraries();
    void release_retired();

    Session& session_;
    Locator locator_;
    std::vector<std::unique_ptr<Loaded>> loaded_;
    std::vector<std::unique_ptr<Loaded>> retired_;  // ended program instances, unloaded later
    std::vector<ExecRecord> exec_log_;
    std::map<std::string, WORD, std::less<>> heap_size_overrides_;
    ForeignProgramPolicy foreign_policy_ = ForeignProgramPolicy::Fail;
    uint16_t foreign_fail_code_ = 11;
};

// The module name of a file name: its base name in capitals, without the extension.
std::string module_name_of(std::string_view file_name);

}  // namespace platform
