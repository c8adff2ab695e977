/*
 * Owns a loaded saver module and calls it through entry points looked up by name. load() either
 * hands out an object whose required entries are present or leaves nothing loaded; the destructor
 * frees the module once, however often the object was moved.
 */
#include "standins/velora/saver/saver_library.h"

#include <utility>

#include "kernel/modules/module_registry.h"

namespace velora_host {

namespace {

std::string load_failure(uint16_t code) {
    using platform::LoadError;
    switch (static_cast<LoadError>(code)) {
        case LoadError::FileNotFound:
        case LoadError::PathNotFound:
            return "there is no such file";
        case LoadError::InvalidModule:
            return "it is not a screen-saver module";
        case LoadError::InitialisationFailed:
            return "its initialisation refused to load it";
        case LoadError::OutOfMemory:
            return "there is not enough memory";
    }
    // Other codes are shown as their number.
    return "error " + std::to_string(code);
}

// The cast is unchecked: `Procedure` must match the exported function's signature. A missing
// export gives null.
template <typename Procedure>
Procedure entry(HINSTANCE module, const char* name) {
    return reinterpret_cast<Procedure>(GetProcAddress(module, name));
}

}  // namespace

std::optional<SaverLibrary> SaverLibrary::load(const std::string& dos_path, std::string& error) {
    HINSTANCE module = LoadLibrary(dos_path.c_str());
    if (module.value() < 32) {
        error = "cannot load the screen saver " + dos_path + ": " + load_failure(module.value());
        return std::nullopt;
    }
    auto init_entry = entry<SAVERINITPROC>(module, "SAVERINIT");
    auto draw_entry = entry<SAVERDRAWPROC>(module, "SAVERDRAW");
    // No object owns the module yet, so it is freed by hand here.
    if (!init_entry || !draw_entry) {
        FreeLibrary(module);
        error = "cannot use " + dos_path + ": it does not export SAVERINIT and SAVERDRAW";
        return std::nullopt;
    }
    // The dialog entry is optional and may be null; run_saver_dialog() tests it.
    return SaverLibrary(module, init_entry, draw_entry,
                        entry<SAVERDIALOGPROC>(module, "SAVERDLGPROC"));
}

SaverLibrary::SaverLibrary(HINSTANCE instance, SAVERINITPROC init_entry, SAVERDRAWPROC draw_entry,
                           SAVERDIALOGPROC dialog_entry)
    : instance_(instance), init_(init_entry), draw_(draw_entry), dialog_(dialog_entry) {}

// The source gives up its handle. Otherwise the temporary in load() would unload the module as it
// is moved into the optional.
SaverLibrary::SaverLibrary(SaverLibrary&& other) noexcept
    : instance_(std::exchange(other.instance_, HINSTANCE())),
      init_(other.init_),
      draw_(other.draw_),
      dialog_(other.dialog_) {}

SaverLibrary::~SaverLibrary() {
    if (instance_) {
        FreeLibrary(instance_);
    }
}

SaverDescription SaverLibrary::describe() const {
    // A module that leaves the flag unwritten counts as disabled.
    int16_t enabled = 0;
    LPCSTR title = init_(&enabled);
    // The title is copied, so it stays valid after the module is unloaded; a null title becomes an
    // empty one.
    return {title ? title : "", enabled != 0};
}

void SaverLibrary::draw(HWND window, HDC dc, SAVERCONTINUEPROC keep_going) const {
    draw_(window, dc, instance_, keep_going);
}

}  // namespace velora_host
