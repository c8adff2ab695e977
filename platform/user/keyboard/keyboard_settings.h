// The keyboard layout the session types with: US unless a test or the launcher picks another.
#pragma once

#include "user/keyboard/keyboard_layout.h"

namespace platform {

class Session;

class KeyboardSettings {
  public:
    explicit KeyboardSettings(Session&) {}
    const KeyboardLayout& layout() const { return *layout_; }
    void use(const KeyboardLayout& layout) { layout_ = &layout; }

  private:
    const KeyboardLayout* layout_ = &KeyboardLayout::us();
};

}  // namespace platform
