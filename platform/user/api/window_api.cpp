/*
 * Creates, destroys, finds and walks windows by asking the session's window manager. GetWindow,
 * GetWindowTask and EnumChildWindows answer a null handle or FALSE when the lookup of their window
 * fails. Enumeration runs over handles, not Window pointers, because the callback may destroy
 * windows while the list is being walked.
 */
#include "user/api/user_services.h"
#include "user/window/names.h"
#include "win16/window.h"

using namespace platform::user_api;

HWND CreateWindow(LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    return windows().create(
        {class_name, title, style, x, y, width, height, parent, menu, instance, param});
}

BOOL DestroyWindow(HWND hwnd) {
    return windows().destroy(hwnd) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) {
    return window(hwnd) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    return windows().parent_of(hwnd);
}

HWND GetDesktopWindow() {
    return windows().desktop();
}

HTASK GetWindowTask(HWND hwnd) {
    const platform::Window* target = window(hwnd);
    return target ? HTASK(target->task) : HTASK();
}

HWND FindWindow(LPCSTR class_name, LPCSTR title) {
    for (HWND candidate : windows().top_level()) {
        const platform::Window& found = *window(candidate);
        // A null class name or title matches anything, so with both null the first top-level
        // window is returned.
        if ((!class_name || platform::same_name(found.window_class->name, class_name)) &&
            (!title || platform::same_name(found.text, title))) {
            return candidate;
        }
    }
    return HWND();
}

namespace {

// Calls back for each window of a list taken before the first call, skipping windows that are
// gone by their turn; windows created meanwhile are not included.
BOOL enumerate(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM param) {
    platform::ProcToken token = procedures().accept(reinterpret_cast<FARPROC>(proc));
    auto callback = procedures().resolve_as<WNDENUMPROC>(token, "a window enumeration");
    // A procedure that can't be resolved ends the call before any window is visited.
    if (!callback) {
        return FALSE;
    }
    for (HWND hwnd : list) {
        // A callback that answers FALSE ends the walk, yet the result stays TRUE, so the caller
        // can't tell an early stop from a full run.
        if (window(hwnd) && !callback(hwnd, param)) {
            break;
        }
    }
    return TRUE;
}

}  // namespace

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
    return enumerate(windows().top_level(), proc, param);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
    if (!window(parent)) {
        return FALSE;
    }
    return enumerate(windows().descendants(parent), proc, param);
}

HWND GetWindow(HWND hwnd, UINT relation) {
    const platform::Window* target = window(hwnd);
    if (!target) {
        return HWND();
    }
    // Child and owner come from the window itself, so they are answered before the parent lookup,
    // which fails for a window without one.
    if (relation == GW_CHILD) {
        return target->children.empty() ? HWND() : target->children.front();
    }
    if (relation == GW_OWNER) {
        return target->owner;
    }
    const platform::Window* parent = window(target->parent);
    if (!parent) {
        return HWND();
    }
    const std::vector<HWND>& siblings = parent->children;
    auto at = std::ranges::find(siblings, hwnd);
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            // With children A, B and C, the next after B is C and the one before it is A; past
            // either end the answer is null.
            return at + 1 == siblings.end() ? HWND() : *(at + 1);
        case GW_HWNDPREV:
            return at == siblings.begin() ? HWND() : *(at - 1);
        default:
            return HWND();
    }
}
