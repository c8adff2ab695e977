#include "gdi/dc/window_dcs.h"
#include "kernel/core/session.h"
#include "user/paint/window_dc_provider.h"

namespace platform {

WindowDcSource::WindowDcSource(Session& session) : provider_(&session.service<gdi::WindowDcs>()) {}

}  // namespace platform
