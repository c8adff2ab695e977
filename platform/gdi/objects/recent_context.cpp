#include "gdi/objects/recent_context.h"

namespace platform::gdi {

// Defined here rather than inline in the header: a program that used the header would fail to
// link instead of reading a copy of its own that is never told to forget.
uint16_t RecentContext::handle_ = 0;
DeviceContext* RecentContext::context_ = nullptr;

}  // namespace platform::gdi
