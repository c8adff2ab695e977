// A session with VELLIB.DLL loaded from drive C:, windows of other tasks to point at and type
// into, and input fed to the system queue as a person would give it.
#pragma once

#include <filesystem>
#include <string>

#include "testing/session_fixture.h"
#include "vellib_exports.h"

namespace vellib::testing {

class VellibTest : public platform::testing::SessionTest {
  protected:
    // The library is copied to C:\SHELL so that names made beside its module file land on C:.
    void SetUp() override;

    HINSTANCE library() const { return library_; }
    template <typename Procedure>
    Procedure entry(WORD ordinal) const {
        return reinterpret_cast<Procedure>(GetProcAddress(library_, MAKEINTRESOURCE(ordinal)));
    }
    std::filesystem::path shell_folder() const { return drive_c() / "SHELL"; }

    // Unloads the library (its WEP runs); the test's own loads are gone afterwards.
    void unload();

    // A task named `task_name` with a visible top-level window of `class_name` at `place`
    // (screen coordinates) that retrieves and dispatches its messages until it is destroyed.
    HWND window_task(const std::string& task_name, const char* class_name, RECT place,
                     DWORD extra_style = 0);

    void key(int virtual_key);  // a press and a release
    void mouse(UINT message, POINT point);
    bool get_message_hook_installed();

  private:
    HINSTANCE library_;
};

}  // namespace vellib::testing
