// A keyboard layout as data: for each character, the key and shift state that type it, and for
// each key its scan code. The US layout is the default; a German one (QWERTZ, with characters
// that need Ctrl+Alt and characters no key types) lets tests exercise the rest.
#pragma once

#include <optional>
#include <span>

#include "win16/types.h"

namespace platform {

inline constexpr BYTE shift_flag = 1;
inline constexpr BYTE ctrl_flag = 2;
inline constexpr BYTE alt_flag = 4;

struct TypedCharacter {
    char character;
    BYTE virtual_key;
    BYTE shift_state;
};

struct KeyScanCode {
    BYTE virtual_key;
    BYTE scan_code;
};

class KeyboardLayout {
  public:
    static const KeyboardLayout& us();
    static const KeyboardLayout& german();

    std::optional<TypedCharacter> key_for(char character) const;
    // The character the key types in that shift state, if any.
    std::optional<char> character_for(BYTE virtual_key, BYTE shift_state) const;
    BYTE scan_code(BYTE virtual_key) const;

    KeyboardLayout(std::span<const TypedCharacter> characters, std::span<const KeyScanCode> keys)
        : characters_(characters), keys_(keys) {}

  private:
    std::span<const TypedCharacter> characters_;
    std::span<const KeyScanCode> keys_;
};

}  // namespace platform
