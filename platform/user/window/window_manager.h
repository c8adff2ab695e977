// The session's windows: the tree under the desktop, creation and destruction, lookups.
//
// Window objects are reached by handle only; code that calls a window procedure looks the window
// up again afterwards, because the procedure may have destroyed it.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kernel/core/task_observer.h"
#include "user/window/window.h"

namespace platform {

class Session;
class ClassRegistry;

struct CreateRequest {
    LPCSTR class_name = nullptr;
    LPCSTR title = nullptr;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    HWND parent;
    HMENU menu;
    HINSTANCE instance;
    void* param = nullptr;
};

class WindowManager : public TaskObserver {
  public:
    explicit WindowManager(Session& session);
    ~WindowManager() override;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    HWND desktop() const { return desktop_; }
    Window* find(HWND hwnd) const;

    HWND create(const CreateRequest& request);
    // Destroys the window's children and owned windows first, each receiving WM_DESTROY and
    // WM_NCDESTROY in its own task's context, then the window itself.
    bool destroy(HWND hwnd);

    // Snapshots in Z order, top first.
    std::vector<HWND> top_level() const;
    std::vector<HWND> descendants(HWND hwnd) const;  // every depth, each before its own children
    std::vector<HWND> owned_by(HWND hwnd) const;

    // A child's parent, a top-level window's owner, otherwise 0.
    HWND parent_of(HWND hwnd) const;
    HWND top_level_of(HWND hwnd) const;

    // Restacks the window among its siblings: HWND_TOP, HWND_BOTTOM or after a sibling. No
    // messages; SetWindowPos is what tells the window.
    void place_after(HWND hwnd, HWND insert_after);
    // Whether place_after would leave the window where it is.
    bool is_placed_after(HWND hwnd, HWND insert_after) const;

    // Test control: creating windows of this class fails from now on.
    void fail_creation_of(std::string class_name) { failing_.insert(std::move(class_name)); }

    void task_started(TaskId, TaskId) override {}
    void task_ended(TaskId task, std::vector<Leak>& leaks) override;

  private:
    HWND make_desktop();
    Window* allocate(const CreateRequest& request, WindowClass& cls, HWND parent, HWND owner);
    bool run_creation_messages(HWND hwnd, const CreateRequest& request);
    void unlink(Window& window);
    // Frees the window; true when it was the active window.
    bool release(HWND hwnd);
    void collect_descendants(const Window& window, std::vector<HWND>& out) const;
    static size_t z_slot(const std::vector<HWND>& others, HWND insert_after);

    Session& session_;
    ClassRegistry& classes_;
    std::map<uint16_t, std::unique_ptr<Window>> windows_;
    HWND desktop_;
    std::set<std::string> failing_;
};

}  // namespace platform
