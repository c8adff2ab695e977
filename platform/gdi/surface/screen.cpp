/*
 * Freezes the session's display setup, then sizes the surface from config_, which must stay
 * declared before surface_.
 */
#include "gdi/surface/screen.h"

#include "kernel/core/session.h"

namespace platform::gdi {

Screen::Screen(Session& session)
    : config_(session.service<DisplaySetup>().freeze()),
      surface_(config_.width, config_.height, config_.format) {}

}  // namespace platform::gdi
