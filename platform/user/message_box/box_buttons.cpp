/*
 * Turns a message-box style into button ids, a default button and labels, using fixed tables.
 */
#include "user/message_box/box_buttons.h"

#include <array>

#include "win16/message_box.h"

namespace platform {

namespace {

// The spans handed out point into these arrays, which last as long as the program, so a caller may
// keep one and may combine iterators from two calls with the same style.
constexpr std::array<int, 1> ok{IDOK};
constexpr std::array<int, 2> ok_cancel{IDOK, IDCANCEL};
constexpr std::array<int, 3> abort_retry_ignore{IDABORT, IDRETRY, IDIGNORE};
constexpr std::array<int, 3> yes_no_cancel{IDYES, IDNO, IDCANCEL};
constexpr std::array<int, 2> yes_no{IDYES, IDNO};
constexpr std::array<int, 2> retry_cancel{IDRETRY, IDCANCEL};

}  // namespace

std::span<const int> buttons_of(UINT style) {
    switch (style & MB_TYPEMASK) {
        case MB_OK:
            return ok;
        case MB_OKCANCEL:
            return ok_cancel;
        case MB_ABORTRETRYIGNORE:
            return abort_retry_ignore;
        case MB_YESNOCANCEL:
            return yes_no_cancel;
        case MB_YESNO:
            return yes_no;
        case MB_RETRYCANCEL:
            return retry_cancel;
        default:
            return {};
    }
}

int default_button_of(UINT style) {
    std::span<const int> buttons = buttons_of(style);
    if (buttons.empty()) {
        return 0;
    }
    // The shift turns the default-button bits into an index: MB_DEFBUTTON3 is 0x200 and gives 2. A
    // Yes/No box has only indexes 0 and 1, so there the result falls back to IDYES.
    size_t index = (style & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

std::string_view button_label(int id) {
    switch (id) {
        case IDOK:
            return "OK";
        case IDCANCEL:
            return "Cancel";
        case IDABORT:
            return "Abort";
        case IDRETRY:
            return "Retry";
        case IDIGNORE:
            return "Ignore";
        case IDYES:
            return "Yes";
        case IDNO:
            return "No";
        default:
            return "?";
    }
}

}  // namespace platform
