// The device context that the last lookup by handle found. Drawing comes in long runs of calls
// on one context, and remembering it spares each call the walk from the session through the
// handle table. The session's GDI objects forget it before any context's handle is freed and
// when the session ends, so a remembered handle always names the live context it points to.
//
// It is process-wide, as the current session is (one session runs at a time, and only the task
// holding the baton calls in), and hidden inside the layer so that reading it is one load.
#pragma once

#include <cstdint>

namespace platform::gdi {

class DeviceContext;

class [[gnu::visibility("hidden")]] RecentContext {
  public:
    // The context remembered under this handle; null for any other handle.
    static DeviceContext* find(uint16_t handle) {
        return handle == handle_ ? context_ : nullptr;
    }
    static void remember(uint16_t handle, DeviceContext & context) {
        handle_ = handle;
        context_ = &context;
    }
    static void forget() {
        handle_ = 0;
        context_ = nullptr;
    }

  private:
    static uint16_t handle_;
    static DeviceContext* context_;
};

}  // namespace platform::gdi
