/*
 * Owns the window objects and keeps the tree that links them by handle. create allocates and links
 * a hidden window, then sends its creation messages and applies the requested show state. destroy
 * takes dependents first, sends the destruction messages and lets release remove the window from
 * the other services, the tree and the handle table. A window procedure may run during any send,
 * so pointers are looked up again afterwards. When a task ends, its remaining windows go through
 * release alone, without messages.
 */
#include "user/window/window_manager.h"

#include <algorithm>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "user/input/input_focus.h"
#include "user/menu/menu_set.h"
#include "user/message/message_system.h"
#include "user/paint/exposure.h"
#include "user/timer/timer_set.h"
#include "user/window/class_registry.h"
#include "user/window/system_metrics.h"
#include "win16/message.h"

namespace platform {

namespace {

constexpr const char* desktop_class_name = "#32769";

// Window rectangles hold 16-bit coordinates, so an int outside that range wraps.
int16_t coordinate(int value) {
    return static_cast<int16_t>(value);
}

}  // namespace

// The desktop must exist before any window is created, because allocate links each new window into
// its parent's children. Its class is registered on the way, which needs classes_ to be bound
// first.
WindowManager::WindowManager(Session& session)
    : session_(session), classes_(session.service<ClassRegistry>()) {
    desktop_ = make_desktop();
    session_.scheduler().add_observer(this);
}

WindowManager::~WindowManager() {
    session_.scheduler().remove_observer(this);
}

// Built by hand because allocate needs a parent to link to. The task stays 0, so the desktop
// belongs to no task, and its parent stays 0, which ends every climb up the tree.
HWND WindowManager::make_desktop() {
    WNDCLASS wc;
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = desktop_class_name;
    classes_.register_class(wc);
    WindowClass* cls = classes_.find(desktop_class_name, HINSTANCE());
    auto window = std::make_unique<Window>();
    window->handle = HWND(session_.handles().allocate(HandleType::Window, window.get()));
    window->window_class = cls;
    window->procedure = cls->procedure;
    window->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    window->rect = {0, 0, coordinate(system_metric(SM_CXSCREEN)),
                    coordinate(system_metric(SM_CYSCREEN))};
    window->normal_rect = window->rect;
    ++cls->window_count;
    HWND handle = window->handle;
    windows_.emplace(handle.value(), std::move(window));
    return handle;
}

Window* WindowManager::find(HWND hwnd) const {
    return session_.handles().find_as<Window>(hwnd.value(), HandleType::Window);
}

// Everything that can be refused from the request alone is checked before a window exists: the
// class name, a class set to fail, and the parent or owner. After allocation, a failure has to go
// through destroy.
HWND WindowManager::create(const CreateRequest& request) {
    if (!request.class_name) {
        return HWND();
    }
    WindowClass* cls = classes_.find(request.class_name, request.instance);
    if (!cls || failing_.contains(request.class_name)) {
        return HWND();
    }
    HWND parent = desktop_;
    HWND owner;
    if (request.style & WS_CHILD) {
        if (!find(request.parent)) {
            return HWND();
        }
        parent = request.parent;
    } else if (request.parent) {
        // For a window without WS_CHILD the requested parent only determines the owner. A child
        // given here is replaced by the top-level window that contains it, and the new window's
        // parent stays the desktop.
        owner = top_level_of(request.parent);
        if (!owner) {
            return HWND();
        }
    }
    Window* window = allocate(request, *cls, parent, owner);
    if (!window) {
        return HWND();
    }
    HWND hwnd = window->handle;
    if (!run_creation_messages(hwnd, request)) {
        // Does nothing if a procedure has already destroyed the window, since destroy then finds
        // no handle.
        destroy(hwnd);
        return HWND();
    }
    return hwnd;
}

Window* WindowManager::allocate(const CreateRequest& request, WindowClass& cls, HWND parent,
                                HWND owner) {
    auto window = std::make_unique<Window>();
    uint16_t value = session_.handles().allocate(HandleType::Window, window.get());
    // Without a handle the object is dropped here, before the class count or the tree has changed.
    if (value == 0) {
        return nullptr;
    }
    window->handle = HWND(value);
    window->task = current_task_id();
    window->window_class = &cls;
    window->procedure = cls.procedure;
    // The window starts hidden and in its normal state while the creation messages run.
    // run_creation_messages applies the three held-back bits through ShowWindow afterwards.
    window->style = request.style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    window->parent = parent;
    window->owner = owner;
    window->menu = request.menu;
    window->instance = request.instance;
    window->extra = ExtraBytes(cls.window_extra);
    // Defaults apply to non-child windows only, and x or width alone decides: with CW_USEDEFAULT
    // in x, the given y is ignored. On a 640 by 480 display the default size is 480 by 360.
    bool default_place = !(request.style & WS_CHILD) && request.x == CW_USEDEFAULT;
    bool default_size = !(request.style & WS_CHILD) && request.width == CW_USEDEFAULT;
    int x = default_place ? 0 : request.x;
    int y = default_place ? 0 : request.y;
    int width = default_size ? system_metric(SM_CXSCREEN) * 3 / 4 : request.width;
    int height = default_size ? system_metric(SM_CYSCREEN) * 3 / 4 : request.height;
    // A negative width or height counts as 0, so right and bottom are computed no smaller than
    // left and top.
    window->rect = {coordinate(x), coordinate(y), coordinate(x + std::max(width, 0)),
                    coordinate(y + std::max(height, 0))};
    window->normal_rect = window->rect;
    ++cls.window_count;
    // Taken before the move below empties the pointer; the object itself stays at the same
    // address.
    Window* raw = window.get();
    windows_.emplace(value, std::move(window));
    // A new top-level window goes on top; a new child below its siblings, so that a parent's
    // children are in the order they were made (the dialog manager's order of controls).
    std::vector<HWND>& siblings = find(parent)->children;
    siblings.insert(raw->is_child() ? siblings.end() : siblings.begin(), raw->handle);
    return raw;
}

bool WindowManager::run_creation_messages(HWND hwnd, const CreateRequest& request) {
    Window* window = find(hwnd);
    CREATESTRUCT cs;
    cs.lpCreateParams = request.param;
    cs.hInstance = request.instance;
    cs.hMenu = request.menu;
    cs.hwndParent = request.parent;
    // The procedure sees the place and size worked out by allocate, not CW_USEDEFAULT, but the
    // style as requested, including the show bits held back from the window.
    cs.x = window->rect.left;
    cs.y = window->rect.top;
    cs.cx = static_cast<int16_t>(window->rect.right - window->rect.left);
    cs.cy = static_cast<int16_t>(window->rect.bottom - window->rect.top);
    cs.style = static_cast<LONG>(request.style);
    cs.lpszName = request.title ? request.title : "";
    cs.lpszClass = request.class_name;
    // Points to a local structure, so it is valid only until this method returns; a procedure must
    // copy what it wants to keep.
    auto pointer = reinterpret_cast<LPARAM>(&cs);
    MessageSystem& messages = session_.service<MessageSystem>();
    // WM_NCCREATE refuses with 0 but WM_CREATE with -1. After each, the window is looked up again,
    // as its procedure may have destroyed it and still returned success.
    if (messages.send(hwnd, WM_NCCREATE, 0, pointer) == 0 || !find(hwnd)) {
        return false;
    }
    if (messages.send(hwnd, WM_CREATE, 0, pointer) == -1 || !find(hwnd)) {
        return false;
    }
    // Only one command is sent: minimised wins over maximised, and either wins over plain visible.
    if (request.style & WS_MINIMIZE) {
        ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    } else if (request.style & WS_MAXIMIZE) {
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    } else if (request.style & WS_VISIBLE) {
        ShowWindow(hwnd, SW_SHOW);
    }
    return true;
}

bool WindowManager::destroy(HWND hwnd) {
    Window* window = find(hwnd);
    // The destroying flag stops a second destruction from inside the window's own WM_DESTROY, or
    // from a dependent's procedure.
    if (!window || window->destroying || hwnd == desktop_) {
        return false;
    }
    window->destroying = true;
    // Handles are copied first because the children and top-level lists shrink as dependents go.
    // One that has disappeared in the meantime makes destroy return false and is passed over.
    std::vector<HWND> dependents = owned_by(hwnd);
    std::ranges::copy(window->children, std::back_inserter(dependents));
    for (HWND dependent : dependents) {
        destroy(dependent);
    }
    MessageSystem& messages = session_.service<MessageSystem>();
    messages.send(hwnd, WM_DESTROY, 0, 0);
    messages.send(hwnd, WM_NCDESTROY, 0, 0);
    // The procedures may have led to the window's release already; it is gone then, so the call
    // still succeeded.
    const Window* destroyed = find(hwnd);
    if (!destroyed) {
        return true;
    }
    // The place is recorded while the window still has a rectangle, and exposed only after
    // release, when it no longer covers what lies beneath. Activation moves on in between, if this
    // was the active window.
    const Uncovering uncovering = place_of(*this, *destroyed);
    if (release(hwnd)) {
        session_.service<InputFocus>().activate_next();
    }
    expose(session_, uncovering);
    return true;
}

bool WindowManager::release(HWND hwnd) {
    Window* window = find(hwnd);
    if (!window) {
        return false;
    }
    // Children made while the window was being destroyed go with it.
    for (HWND child : std::vector(window->children)) {
        release(child);
    }
    // Timers, menus and focus are told while the handle still finds the window. The handle is then
    // released before the object is erased, so it does not lead to freed memory, and window must
    // not be used after the erase.
    session_.service<TimerSet>().window_destroyed(hwnd);
    session_.service<MenuSet>().window_destroyed(hwnd);
    bool was_active = session_.service<InputFocus>().forget(hwnd);
    unlink(*window);
    --window->window_class->window_count;
    session_.handles().release(hwnd.value());
    windows_.erase(hwnd.value());
    return was_active;
}

void WindowManager::unlink(Window& window) {
    if (Window* parent = find(window.parent)) {
        std::erase(parent->children, window.handle);
    }
    // Windows owned by this one lose their owner here, so that none keeps the handle of a window
    // that is gone.
    for (auto& [value, other] : windows_) {
        if (other->owner == window.handle) {
            other->owner = HWND();
        }
    }
}

std::vector<HWND> WindowManager::top_level() const {
    return find(desktop_)->children;
}

void WindowManager::collect_descendants(const Window& window, std::vector<HWND>& out) const {
    for (HWND child : window.children) {
        out.push_back(child);
        collect_descendants(*find(child), out);
    }
}

std::vector<HWND> WindowManager::descendants(HWND hwnd) const {
    std::vector<HWND> out;
    if (const Window* window = find(hwnd)) {
        collect_descendants(*window, out);
    }
    return out;
}

std::vector<HWND> WindowManager::owned_by(HWND hwnd) const {
    std::vector<HWND> out;
    // Searching the top level is enough, because create gives an owner only to windows without
    // WS_CHILD, which are placed under the desktop.
    for (HWND candidate : top_level()) {
        if (find(candidate)->owner == hwnd) {
            out.push_back(candidate);
        }
    }
    return out;
}

HWND WindowManager::parent_of(HWND hwnd) const {
    const Window* window = find(hwnd);
    if (!window || hwnd == desktop_) {
        return HWND();
    }
    return window->is_child() ? window->parent : window->owner;
}

HWND WindowManager::top_level_of(HWND hwnd) const {
    const Window* window = find(hwnd);
    if (!window || hwnd == desktop_) {
        return HWND();
    }
    // A top-level window is its own answer, as the loop then does not run.
    while (window->parent != desktop_) {
        window = find(window->parent);
    }
    return window->handle;
}

// Where the window goes among its siblings with the others in their order; HWND_TOP, HWND_BOTTOM,
// or just after a sibling (a window that is not a sibling puts it on top).
size_t WindowManager::z_slot(const std::vector<HWND>& others, HWND insert_after) {
    if (insert_after == HWND_BOTTOM) {
        return others.size();
    }
    // HWND_TOP needs no case: it is no sibling's handle, so it is not found and gives slot 0.
    // Among A, B, C, inserting after B gives 1 + 1 = 2, between B and C.
    auto anchor = std::ranges::find(others, insert_after);
    return anchor == others.end() ? 0 : static_cast<size_t>(anchor - others.begin()) + 1;
}

bool WindowManager::is_placed_after(HWND hwnd, HWND insert_after) const {
    const Window* window = find(hwnd);
    if (!window || hwnd == desktop_) {
        // Agrees with place_after, which leaves the desktop and unknown handles alone.
        return true;
    }
    std::vector<HWND> others = find(window->parent)->children;
    // The index among all siblings equals the slot among the others when nothing would move. For B
    // in A, B, C the index is 1, and after A in A, C the slot is also 1.
    auto current = static_cast<size_t>(std::ranges::find(others, hwnd) - others.begin());
    std::erase(others, hwnd);
    return z_slot(others, insert_after) == current;
}

void WindowManager::place_after(HWND hwnd, HWND insert_after) {
    Window* window = find(hwnd);
    if (!window || hwnd == desktop_) {
        return;
    }
    std::vector<HWND>& siblings = find(window->parent)->children;
    // Removed first, since z_slot counts among the other siblings. A window asked to go after
    // itself is therefore not found and goes on top.
    std::erase(siblings, hwnd);
    size_t position = z_slot(siblings, insert_after);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), hwnd);
}

// A task that ends with windows left loses them without further messages: its procedures may
// belong to code that is already gone. What they covered repaints once they are all gone.
void WindowManager::task_ended(TaskId task, std::vector<Leak>& leaks) {
    std::vector<HWND> left;
    std::vector<Uncovering> places;
    // Handles and places are gathered before anything is released, since release erases from
    // windows_ and would disturb this loop.
    for (const auto& [value, window] : windows_) {
        if (window->task == task && value != desktop_.value()) {
            left.push_back(window->handle);
            places.push_back(place_of(*this, *window));
        }
    }
    for (HWND hwnd : left) {
        Window* window = find(hwnd);
        // The window may have gone already as a descendant of one handled earlier.
        if (!window) {
            continue;
        }
        leaks.push_back({"window", "window of class \"" + window->window_class->name + "\" \"" +
                                       window->text + "\""});
        // The snapshot lists parents before their children, and releasing a parent takes its
        // children along; release ignores the handles that are gone by their turn.
        for (HWND child : descendants(hwnd)) {
            release(child);
        }
        release(hwnd);
    }
    for (const Uncovering& place : places) {
        expose(session_, place);
    }
}

}  // namespace platform
