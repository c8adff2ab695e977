/*
 * Finds resources in a loaded module through the session's ModuleResources and hands out their
 * bytes. FindResource gives a handle, LoadResource copies that entry into a new global block, and
 * the lock, unlock and free calls then work on the block as on other global memory. LoadString
 * goes straight to the module's string table.
 */
#include <algorithm>
#include <cstring>

#include "kernel/core/session.h"
#include "kernel/resources/module_resources.h"
#include "kernel/resources/string_table.h"
#include "win16/memory.h"
#include "win16/resource.h"

using platform::ModuleResources;
using platform::ResourceKey;
using platform::Session;

namespace {

ModuleResources& resources() {
    return Session::current().service<ModuleResources>();
}

// A name whose pointer value fits in 16 bits is a number and must not be read as text:
// MAKEINTRESOURCE(5) becomes the key 5.
ResourceKey key_of(LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        return ResourceKey(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name)));
    }
    return ResourceKey(std::string_view(name));
}

}  // namespace

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
    if (!name || !type) {
        return HRSRC();
    }
    // The registry takes type before name, the reverse of this call's own order.
    return resources().find(module, key_of(type), key_of(name));
}

HGLOBAL LoadResource(HINSTANCE module, HRSRC resource) {
    const platform::ResourceEntry* entry = resources().entry(module, resource);
    if (!entry || entry->data.empty()) {
        return HGLOBAL();
    }
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(entry->data.size()));
    // If no pointer comes back, the copy is skipped and the handle is returned as it stands.
    if (void* bytes = GlobalLock(copy)) {
        std::memcpy(bytes, entry->data.data(), entry->data.size());
        GlobalUnlock(copy);
    }
    return copy;
}

void* LockResource(HGLOBAL loaded) {
    return GlobalLock(loaded);
}

BOOL UnlockResource(HGLOBAL loaded) {
    return GlobalUnlock(loaded);
}

// GlobalFree gives the handle back when it fails, so TRUE here means the block was not freed.
BOOL FreeResource(HGLOBAL loaded) {
    return GlobalFree(loaded) ? TRUE : FALSE;
}

DWORD SizeofResource(HINSTANCE module, HRSRC resource) {
    const platform::ResourceEntry* entry = resources().entry(module, resource);
    return entry ? static_cast<DWORD>(entry->data.size()) : 0;
}

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) {
        return 0;
    }
    // Set first, so the caller finds an empty string when the module or the text is missing.
    buffer[0] = '\0';
    const platform::ResourceDirectory* directory = resources().directory(module);
    if (!directory) {
        return 0;
    }
    std::optional<std::string_view> text = platform::StringTable(*directory).find(id);
    if (!text) {
        return 0;
    }
    size_t copied = std::min(text->size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text->data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}
