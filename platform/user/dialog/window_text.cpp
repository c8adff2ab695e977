/*
 * Asks for the text's length, reads into a buffer with room for the terminating null, then trims
 * to the count copied.
 */
#include "user/dialog/window_text.h"

#include "win16/window.h"

namespace platform {

std::string window_text(HWND hwnd) {
    std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), int(text.size()))));
    return text;
}

}  // namespace platform
