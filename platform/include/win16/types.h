// Basic types of the 16-bit platform API as the package sees them.
//
// Handles are 16-bit values of distinct types; WPARAM is 16-bit; LPARAM and LRESULT are 64-bit so a
// pointer (the platform's far pointer) fits, while LOWORD/HIWORD/MAKELONG work on the low 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint16_t;
using LONG = int32_t;
using BOOL = int;
using WPARAM = uint16_t;
using LPARAM = int64_t;
using LRESULT = int64_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using ATOM = uint16_t;
using HFILE = int;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
inline constexpr HFILE HFILE_ERROR = -1;

constexpr WORD LOWORD(int64_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(int64_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD value) { return static_cast<BYTE>(value & 0xFF); }
constexpr BYTE HIBYTE(WORD value) { return static_cast<BYTE>(value >> 8); }
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>((static_cast<DWORD>(high) << 16) | low);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>((static_cast<DWORD>(high) << 16) | low);
}

// A 16-bit handle of one kind. Conversions to and from numbers and other kinds are explicit (a C
// cast does them); comparison with 0 and truth tests work as in the package's C code.
template <typename Kind>
class Handle16 {
public:
    constexpr Handle16() = default;
    constexpr explicit Handle16(uint16_t value) : value_(value) {}
    template <typename Other>
    constexpr explicit Handle16(Handle16<Other> other) : value_(other.value()) {}

    constexpr uint16_t value() const { return value_; }
    constexpr explicit operator uint16_t() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }

    friend constexpr bool operator==(Handle16, Handle16) = default;
    friend constexpr bool operator==(Handle16 handle, std::nullptr_t) { return handle.value_ == 0; }

private:
    uint16_t value_ = 0;
};

namespace handle_kind {
struct Window;
struct Instance;
struct Task;
struct Global;
struct Local;
struct Resource;
struct Menu;
struct Icon;
struct Cursor;
struct Hook;
struct DeviceContext;
struct GdiObject;
struct Pen;
struct Brush;
struct Font;
struct Bitmap;
struct Region;
struct Palette;
struct Any;
}  // namespace handle_kind

using HWND = Handle16<handle_kind::Window>;
using HINSTANCE = Handle16<handle_kind::Instance>;
using HMODULE = HINSTANCE;
using HTASK = Handle16<handle_kind::Task>;
using HGLOBAL = Handle16<handle_kind::Global>;
using HLOCAL = Handle16<handle_kind::Local>;
using HRSRC = Handle16<handle_kind::Resource>;
using HMENU = Handle16<handle_kind::Menu>;
using HICON = Handle16<handle_kind::Icon>;
using HCURSOR = Handle16<handle_kind::Cursor>;
using HHOOK = Handle16<handle_kind::Hook>;
using HDC = Handle16<handle_kind::DeviceContext>;
using HPEN = Handle16<handle_kind::Pen>;
using HBRUSH = Handle16<handle_kind::Brush>;
using HFONT = Handle16<handle_kind::Font>;
using HBITMAP = Handle16<handle_kind::Bitmap>;
using HRGN = Handle16<handle_kind::Region>;
using HPALETTE = Handle16<handle_kind::Palette>;

// Handles that any handle converts to without a cast, as the API's generic parameters expect.
template <typename Kind>
class WidenedHandle : public Handle16<Kind> {
public:
    using Handle16<Kind>::Handle16;
    constexpr WidenedHandle() = default;
    template <typename Other>
    constexpr WidenedHandle(Handle16<Other> other) : Handle16<Kind>(other.value()) {}
};
using HANDLE = WidenedHandle<handle_kind::Any>;
using HGDIOBJ = WidenedHandle<handle_kind::GdiObject>;

using FARPROC = void (*)();
