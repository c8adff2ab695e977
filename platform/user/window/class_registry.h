// The session's window classes. A class belongs to the instance that registered it, unless it was
// registered with CS_GLOBALCLASS; a lookup by (instance, name) finds the instance's own class
// first, then a global one. Names are unique per owner regardless of case.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "user/window/window_class.h"
#include "win16/window.h"

namespace platform {

class Session;

class ClassRegistry {
  public:
    explicit ClassRegistry(Session& session);

    // 0 when the name is taken for that owner, the class is malformed, or a test made it fail.
    ATOM register_class(const WNDCLASS& wc);
    // Fails while windows of the class exist.
    bool unregister(std::string_view name, HINSTANCE instance);
    WindowClass* find(std::string_view name, HINSTANCE instance);

    // Test control: registration of this class name fails from now on.
    void fail_registration_of(std::string name) { failing_.insert(std::move(name)); }

  private:
    WindowClass* find_exact(std::string_view name, HINSTANCE instance, bool global);

    Session& session_;
    std::vector<std::unique_ptr<WindowClass>> classes_;
    std::set<std::string> failing_;
    ATOM next_atom_ = 0xC000;
};

}  // namespace platform
