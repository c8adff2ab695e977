/*
 * Keeps the session's loaded modules and turns names into running code. A name is given its
 * default extension, located by the installed locator or on the DOS drives, loaded as a private
 * image and entered in loaded_ under an instance handle. Libraries are shared by count and leave
 * through their exit routine. Programs run as scheduler tasks, and the registry, as a task
 * observer, moves their records to retired_ when the task ends; the next load or start destroys
 * them. Failures travel as small error codes in place of a handle.
 */
#include "kernel/modules/module_registry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/dos/dos_machine.h"
#include "kernel/dos/file_search.h"
#include "kernel/memory/local_heap.h"
#include "kernel/modules/command_line.h"

namespace platform {

// The handle table holds a plain pointer to this record, so the record lives behind a unique_ptr
// and keeps its address while the vectors that own it grow or shift. Whoever destroys a record
// must also release its handle, or find would return a dangling pointer.
struct ModuleRegistry::Loaded {
    HINSTANCE instance;
    WORD kind = MODULE_LIBRARY;
    std::string module_name;
    LocatedFile file;
    std::unique_ptr<ModuleImage> image;
    int usage = 1;     // libraries: LoadLibrary count
    TaskId task = 0;   // programs: the task the instance runs as
    std::string tail;  // programs: the command tail, writable as the entry expects
};

namespace {

// The DOS attribute bit of a directory, tested so that a folder named like a module counts as file
// not found.
constexpr uint8_t directory_attribute = 0x10;

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        // toupper is undefined for negative values, which characters above 127 have where char is
        // signed, hence the cast.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

// A colon counts as a path too: "C:X.DLL" names a drive even without a backslash.
bool has_path(std::string_view name) {
    return name.find_first_of("\\/:") != std::string_view::npos;
}

// Module files are found as the platform finds any file: a bare name along the search order
// (current directory, Windows and system directories, the program's directory, PATH), any other
// name as the DOS path it is.
std::optional<LocatedFile> find_on_dos_drives(DosMachine& dos, std::string_view name,
                                              uint16_t& error) {
    std::string dos_path;
    if (is_bare_file_name(name)) {
        std::optional<std::string> found = search_for_file(dos, name);
        if (!found) {
            error = static_cast<uint16_t>(LoadError::FileNotFound);
            return std::nullopt;
        }
        dos_path = *found;
    } else {
        DosResult<DosPath> resolved = dos.resolve(name);
        if (!resolved.ok()) {
            error = static_cast<uint16_t>(LoadError::PathNotFound);
            return std::nullopt;
        }
        dos_path = resolved->text();
    }
    DosResult<uint8_t> attributes = dos.attributes(dos_path);
    std::optional<std::filesystem::path> host = dos.host_path(dos_path);
    if (!attributes.ok() || (attributes.value() & directory_attribute) || !host) {
        // A directory, or a name without a host file, gives file not found, as a missing file
        // does; other attribute errors give path not found.
        error = attributes.ok() || attributes.error() == DosError::FileNotFound
                    ? static_cast<uint16_t>(LoadError::FileNotFound)
                    : static_cast<uint16_t>(LoadError::PathNotFound);
        return std::nullopt;
    }
    return LocatedFile{dos_path, *host};
}

// "Z:\\TESTPROG.EXE" is in "Z:\\", "C:\\DIR\\P.EXE" in "C:\\DIR".
std::string folder_of(const std::string& dos_path) {
    size_t backslash = dos_path.rfind('\\');
    if (backslash == std::string::npos) {
        return {};
    }
    // A backslash at index 2 is the root's own and must stay, because "Z:" alone would mean the
    // current directory of that drive.
    return dos_path.substr(0, backslash == 2 ? 3 : backslash);
}

}  // namespace

// Cuts at the first dot, not the last: "C:\\LIB\\a.b.dll" gives "A". A name without a dot stays
// whole, so a plain module name can be passed through again unchanged except for its case.
std::string module_name_of(std::string_view file_name) {
    size_t separator = file_name.find_last_of("\\/:");
    std::string_view base =
        separator == std::string_view::npos ? file_name : file_name.substr(separator + 1);
    return upper(base.substr(0, base.find('.')));
}

// Libraries are unloaded from the at_end callback and not from the destructor, since exit_library
// needs the session's LocalHeap service. The callback captures this, so the registry must still
// exist when the session runs it.
ModuleRegistry::ModuleRegistry(Session& session) : session_(session) {
    session_.scheduler().add_observer(this);
    session_.at_end([this] { unload_all_libraries(); });
}

ModuleRegistry::~ModuleRegistry() {
    session_.scheduler().remove_observer(this);
}

std::optional<LocatedFile> ModuleRegistry::locate(std::string_view name, uint16_t& error) const {
    // Set before the locator runs, so one that finds nothing and sets no code still reports file
    // not found.
    error = static_cast<uint16_t>(LoadError::FileNotFound);
    if (locator_) {
        return locator_(name, error);
    }
    return find_on_dos_drives(session_.service<DosMachine>(), name, error);
}

// The record belongs to loaded_, so the pointer is good only until that entry is erased. Unknown
// handles give null.
ModuleRegistry::Loaded* ModuleRegistry::find(HINSTANCE module) const {
    return session_.handles().find_as<Loaded>(module.value(), HandleType::Instance);
}

// Makes the record and its handle but does not enter it in loaded_. The caller does that, or
// releases the handle if it gives up later.
std::unique_ptr<ModuleRegistry::Loaded> ModuleRegistry::load(const LocatedFile& file, WORD kind,
                                                             uint16_t& error) {
    std::string reason;
    std::unique_ptr<ModuleImage> image = ModuleImage::load(file.host_path, reason);
    // The kind is known only once the image is loaded, so a program asked for as a library is
    // loaded, rejected here and dropped with the local pointer.
    if (!image || image->definition().kind != kind) {
        error = static_cast<uint16_t>(LoadError::InvalidModule);
        return nullptr;
    }
    auto loaded = std::make_unique<Loaded>();
    loaded->instance = HINSTANCE(session_.handles().allocate(HandleType::Instance, loaded.get()));
    if (!loaded->instance) {
        error = static_cast<uint16_t>(LoadError::OutOfMemory);
        return nullptr;
    }
    loaded->kind = kind;
    loaded->module_name = module_name_of(file.dos_path);
    loaded->file = file;
    loaded->image = std::move(image);
    return loaded;
}

// Tries a loaded library of the same module name, then a loaded library from the same host file,
// then a fresh load. The first two raise the count and return the existing instance; only the last
// runs the initialisation routine.
HINSTANCE ModuleRegistry::load_library(std::string_view name) {
    release_retired();
    std::string file_name = with_default_extension(name, ".DLL");
    // A bare name is matched before any search of the drives, so "foo" and "FOO.DLL" both find a
    // loaded FOO. A name with a path skips this, as it may mean a different file with the same
    // base name.
    if (!has_path(file_name)) {
        if (HINSTANCE already = find_module(module_name_of(file_name))) {
            Loaded* loaded = find(already);
            // find_module also returns running programs; one of the same name must not be counted
            // as a library, so the search goes on to the file.
            if (loaded->kind == MODULE_LIBRARY) {
                ++loaded->usage;
                return already;
            }
        }
    }
    uint16_t error = 0;
    std::optional<LocatedFile> file = locate(file_name, error);
    if (!file) {
        return HINSTANCE(error);
    }
    // The same file can be reached under another DOS name. Comparing host paths keeps it to one
    // copy, and so to one set of static data.
    for (const auto& loaded : loaded_) {
        if (loaded->kind == MODULE_LIBRARY && loaded->file.host_path == file->host_path) {
            ++loaded->usage;
            return loaded->instance;
        }
    }
    std::unique_ptr<Loaded> loaded = load(*file, MODULE_LIBRARY, error);
    if (!loaded) {
        return HINSTANCE(error);
    }
    const MODULEDEFINITION& definition = loaded->image->definition();
    if (definition.libmain) {
        // A local array is writable, which a string literal is not.
        char no_command_line[1] = "";
        // The lookup uses the capitalised module name and is case-sensitive, so an override
        // applies when it was registered in that form, such as "FOO".
        auto overridden = heap_size_overrides_.find(loaded->module_name);
        WORD heap_size =
            overridden == heap_size_overrides_.end() ? definition.heap_size : overridden->second;
        int initialised;
        {
            // The inner block ends the segment's scope as soon as the routine returns, before the
            // failure branch discards the library's local heap.
            LibraryDataSegment segment(session_.service<LocalHeap>(), loaded->instance.value());
            initialised = definition.libmain(loaded->instance, loaded->instance.value(), heap_size,
                                             no_command_line);
        }
        // Zero means the library refused to start. Its heap and handle are given up here, and the
        // image goes when the local pointer is destroyed.
        if (initialised == 0) {
            session_.service<LocalHeap>().library_unloaded(loaded->instance.value());
            session_.handles().release(loaded->instance.value());
            return HINSTANCE(static_cast<uint16_t>(LoadError::InitialisationFailed));
        }
    }
    // Until this point the handle already resolves through find, but find_module does not see the
    // library. One that fails to initialise therefore never appears in loaded_.
    HINSTANCE instance = loaded->instance;
    loaded_.push_back(std::move(loaded));
    return instance;
}

// Lowers the count and returns while users remain: from 2 it goes to 1 and nothing else happens.
// At 0 the exit routine runs first, because it still needs the mapped code and a valid handle;
// only then are the handle and the record given up.
void ModuleRegistry::free_library(HINSTANCE library) {
    Loaded* loaded = find(library);
    // A library whose count already reached 0 is inside its exit routine: freeing it again there
    // does nothing.
    if (!loaded || loaded->kind != MODULE_LIBRARY || loaded->usage <= 0 || --loaded->usage > 0) {
        return;
    }
    exit_library(*loaded, WEP_FREE_DLL);
    session_.handles().release(library.value());
    // Searched for by address after the routine has run, since that routine may have loaded or
    // freed other libraries and shifted the entries.
    std::erase_if(loaded_, [loaded](const auto& entry) { return entry.get() == loaded; });
}

// The exit routine runs in the library's data segment; what it leaves there goes with it.
void ModuleRegistry::exit_library(const Loaded& library, int exit_kind) {
    LocalHeap& heap = session_.service<LocalHeap>();
    // A library need not export WEP; its heap is discarded either way.
    if (auto wep = reinterpret_cast<WEPPROC>(library.image->export_by_name("WEP"))) {
        LibraryDataSegment segment(heap, library.instance.value());
        wep(exit_kind);
    }
    heap.library_unloaded(library.instance.value());
}

// Newest first. An exit routine may itself load or free libraries, so each library is taken out
// of the list before its routine runs, and the list is looked at afresh every time.
void ModuleRegistry::unload_all_libraries() {
    release_retired();
    for (;;) {
        auto last = std::find_if(loaded_.rbegin(), loaded_.rend(),
                                 [](const auto& loaded) { return loaded->kind == MODULE_LIBRARY; });
        if (last == loaded_.rend()) {
            break;
        }
        std::unique_ptr<Loaded> library = std::move(*last);
        // base() of a reverse iterator points one past its element, so the step is needed to erase
        // the right one: with last on index 2, last.base() is index 3 and std::next(last).base()
        // is index 2.
        loaded_.erase(std::next(last).base());
        exit_library(*library, WEP_SYSTEM_EXIT);
        session_.handles().release(library->instance.value());
    }
    // Only program records can be left here, and they have no exit routine to run.
    loaded_.clear();
}

// Gives the oldest live instance, as loaded_ is in order of loading. start_program asks before it
// adds the new record, so an instance cannot find itself.
HINSTANCE ModuleRegistry::previous_instance_of(const std::string& module_name) const {
    for (const auto& loaded : loaded_) {
        if (loaded->kind == MODULE_PROGRAM && loaded->module_name == module_name &&
            session_.scheduler().is_alive(loaded->task)) {
            return loaded->instance;
        }
    }
    return HINSTANCE();
}

uint16_t ModuleRegistry::start_program(const ProgramLaunch& launch) {
    release_retired();
    uint16_t error = 0;
    std::unique_ptr<Loaded> owned = load(launch.file, MODULE_PROGRAM, error);
    if (!owned) {
        return error;
    }
    // The record does not move when its unique_ptr goes into loaded_, so this pointer stays good
    // for the task's lambda and for the code below.
    Loaded* loaded = owned.get();
    // Copied into the record because a task that is only made ready runs after the launch argument
    // may be gone.
    loaded->tail = launch.tail;
    HINSTANCE previous = previous_instance_of(loaded->module_name);
    loaded_.push_back(std::move(owned));

    WINMAINPROC entry = loaded->image->definition().winmain;
    int show = launch.show;
    // Without a backslash, npos + 1 wraps to 0 and the whole name is taken.
    std::string file_name = loaded->file.dos_path.substr(loaded->file.dos_path.rfind('\\') + 1);
    TaskStart start{file_name, [loaded, entry, previous, show, folder = launch.current_directory] {
                        // The task stores its own id first: when it runs at once, it can call back
                        // into the registry before start_program has received the id.
                        loaded->task = current_task_id();
                        DosMachine& dos = DosMachine::current();
                        // Must precede the entry call, so that a bare library name loaded by the
                        // program is also searched for in its own directory.
                        dos.set_program_directory(loaded->task, folder_of(loaded->file.dos_path));
                        if (!folder.empty()) {
                            dos.set_task_directory(loaded->task, folder);
                        }
                        return entry(loaded->instance, previous, loaded->tail.data(), show);
                    }};
    Scheduler& scheduler = session_.scheduler();
    TaskId task = current_task_id() ? scheduler.start_and_run_until_blocked(std::move(start))
                                    : scheduler.start(std::move(start));
    // No task was created, so nothing will ever report its end; the handle and the record are
    // taken back here.
    if (task == 0) {
        session_.handles().release(loaded->instance.value());
        std::erase_if(loaded_, [loaded](const auto& other) { return other.get() == loaded; });
        return static_cast<uint16_t>(LoadError::OutOfMemory);
    }
    // Needed when the task was only made ready: its own assignment has not run yet, but task_of
    // and instance_of_task must already know it.
    loaded->task = task;
    return loaded->instance.value();
}

uint16_t ModuleRegistry::exec(std::string_view command_line, uint16_t show) {
    ProgramCommand command = split_command_line(command_line);
    // Stands when the command line names no program; otherwise locate or one of the branches below
    // replaces it.
    uint16_t result = static_cast<uint16_t>(LoadError::FileNotFound);
    if (!command.program.empty()) {
        std::optional<LocatedFile> file =
            locate(with_default_extension(command.program, ".EXE"), result);
        // Only files that are no shared object at all fall under the policy. A shared object that
        // is not a program module goes to start_program and comes back as InvalidModule. The 33 is
        // the lowest value above 32, the range that means success.
        if (file && !is_module_file(file->host_path)) {
            result = foreign_policy_ == ForeignProgramPolicy::Fail ? foreign_fail_code_
                     : foreign_policy_ == ForeignProgramPolicy::LogOnly
                         ? 33
                         : start_recorder(*file, command.tail);
        } else if (file) {
            result = start_program({*file, command.tail, show, {}});
        }
    }
    // Logged after the start, so when the new program itself calls exec before its first wait, its
    // record comes ahead of the one for the call that started it.
    exec_log_.push_back({std::string(command_line), show, result});
    return result;
}

// Makes no record in loaded_, so instance lookups do not find this task and task_ended ignores it.
// The 33 reports success and is not a handle.
uint16_t ModuleRegistry::start_recorder(const LocatedFile& file, const std::string& tail) {
    std::string name = file.dos_path.substr(file.dos_path.rfind('\\') + 1);
    std::string reason = "standing in for " + file.dos_path + (tail.empty() ? "" : " " + tail);
    Scheduler& scheduler = session_.scheduler();
    // The reason is captured by value because the task outlives this call.
    TaskStart start{name, [&scheduler, reason] {
                        // Being woken only sends the task round to wait again, so it does not end
                        // by itself. The return after the loop gives the lambda its int result.
                        for (;;) {
                            scheduler.wait(reason);
                        }
                        return 0;
                    }};
    TaskId task = current_task_id() ? scheduler.start_and_run_until_blocked(std::move(start))
                                    : scheduler.start(std::move(start));
    return task ? 33 : static_cast<uint16_t>(LoadError::OutOfMemory);
}

FARPROC ModuleRegistry::proc_address(HINSTANCE module, LPCSTR name_or_ordinal) const {
    Loaded* loaded = find(module);
    if (!loaded || !name_or_ordinal) {
        return nullptr;
    }
    // An ordinal arrives as a pointer whose value fits in 16 bits, so it must be recognised before
    // the argument is read as text: the value 5 asks for export 5 and is no address.
    if (IS_INTRESOURCE(name_or_ordinal)) {
        return loaded->image->export_by_ordinal(
            static_cast<WORD>(reinterpret_cast<uintptr_t>(name_or_ordinal)));
    }
    return loaded->image->export_by_name(name_or_ordinal);
}

// The argument may be a full file name, as it is reduced to a module name first. A program counts
// only while its task is alive.
HINSTANCE ModuleRegistry::find_module(std::string_view module_name) const {
    std::string wanted = module_name_of(module_name);
    for (const auto& loaded : loaded_) {
        if (loaded->module_name == wanted &&
            (loaded->kind == MODULE_LIBRARY || session_.scheduler().is_alive(loaded->task))) {
            return loaded->instance;
        }
    }
    return HINSTANCE();
}

std::optional<std::string> ModuleRegistry::file_name(HINSTANCE module) const {
    Loaded* loaded = find(module);
    if (!loaded) {
        return std::nullopt;
    }
    return loaded->file.dos_path;
}

// Programs keep no count of their own, so live instances with the same module name are counted:
// with two copies running, either handle gives 2.
int ModuleRegistry::usage(HINSTANCE module) const {
    Loaded* loaded = find(module);
    if (!loaded) {
        return 0;
    }
    if (loaded->kind == MODULE_LIBRARY) {
        return loaded->usage;
    }
    return static_cast<int>(std::count_if(loaded_.begin(), loaded_.end(), [&](const auto& other) {
        return other->kind == MODULE_PROGRAM && other->module_name == loaded->module_name &&
               session_.scheduler().is_alive(other->task);
    }));
}

// The span is a view that owns nothing, so it must not be used after the module is unloaded. An
// unknown handle gives an empty one.
std::span<const std::byte> ModuleRegistry::resources(HINSTANCE module) const {
    Loaded* loaded = find(module);
    return loaded ? loaded->image->resources() : std::span<const std::byte>();
}

TaskId ModuleRegistry::task_of(HINSTANCE instance) const {
    Loaded* loaded = find(instance);
    return loaded && loaded->kind == MODULE_PROGRAM ? loaded->task : 0;
}

HINSTANCE ModuleRegistry::instance_of_task(TaskId task) const {
    for (const auto& loaded : loaded_) {
        if (loaded->kind == MODULE_PROGRAM && loaded->task == task) {
            return loaded->instance;
        }
    }
    return HINSTANCE();
}

// The instance's code may still be on the ending task's stack here, so its copy is unloaded
// later, from the next load or the end of the session.
void ModuleRegistry::task_ended(TaskId task, std::vector<Leak>&) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [task](const auto& loaded) {
        return loaded->kind == MODULE_PROGRAM && loaded->task == task;
    });
    // Tasks without a module record, such as recorders, end here too.
    if (it == loaded_.end()) {
        return;
    }
    // The handle goes at once, so lookups by instance fail from now on while the image stays
    // loaded in retired_.
    session_.handles().release((*it)->instance.value());
    retired_.push_back(std::move(*it));
    loaded_.erase(it);
}

// Destroying the records unloads their images, so this must not be called where an ended
// instance's code can still be running.
void ModuleRegistry::release_retired() {
    retired_.clear();
}

}  // namespace platform
