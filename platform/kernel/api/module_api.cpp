/*
 * Forwards the library and module calls to the session's ModuleRegistry. This layer deals with
 * null arguments and the limits of the caller's buffer, and leaves loading, lookup and usage
 * counts to the registry.
 */
#include <algorithm>
#include <cstring>

#include "kernel/core/session.h"
#include "kernel/modules/module_registry.h"
#include "win16/module.h"

using platform::ModuleRegistry;
using platform::Session;

namespace {
ModuleRegistry& modules() {
    return Session::current().service<ModuleRegistry>();
}
}  // namespace

HINSTANCE LoadLibrary(LPCSTR file_name) {
    if (!file_name || !*file_name) {
        // Failure travels as an error number inside the handle, so callers cannot just test the
        // result for null.
        return HINSTANCE(static_cast<uint16_t>(platform::LoadError::FileNotFound));
    }
    return modules().load_library(file_name);
}

void FreeLibrary(HINSTANCE library) {
    modules().free_library(library);
}

FARPROC GetProcAddress(HINSTANCE module, LPCSTR name_or_ordinal) {
    return modules().proc_address(module, name_or_ordinal);
}

HMODULE GetModuleHandle(LPCSTR module_name) {
    return module_name ? modules().find_module(module_name) : HMODULE();
}

int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size) {
    std::optional<std::string> name = modules().file_name(module);
    if (!name || !buffer || size <= 0) {
        return 0;
    }
    // One byte is kept for the terminating zero: a 20-character name with size 10 is cut to 9, and
    // 9 is returned.
    size_t copied = std::min(name->size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, name->data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

int GetModuleUsage(HINSTANCE module) {
    return modules().usage(module);
}

UINT WinExec(LPCSTR command_line, UINT show) {
    return modules().exec(command_line ? command_line : "", show);
}
