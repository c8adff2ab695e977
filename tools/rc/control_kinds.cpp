/*
 * Two constant tables and a linear, case-insensitive lookup in each. One goes from a control
 * statement's keyword to its form, window class and starting style, the other from a window class
 * name to its template byte. Neither lookup reports an error; a miss comes back as null or
 * nullopt, and the caller decides what it means.
 */
#include "control_kinds.h"

#include <algorithm>
#include <array>
#include <utility>

#include "dialog_template.h"
#include "kernel/resources/resource_key.h"

namespace rc {

namespace {

constexpr uint32_t child_visible = 0x50000000;  // WS_CHILD | WS_VISIBLE
// WS_GROUP, WS_TABSTOP and WS_BORDER, in the order declared.
constexpr uint32_t group = 0x00020000;
constexpr uint32_t tab_stop = 0x00010000;
constexpr uint32_t border = 0x00800000;

// The low bits of each style are specific to the window class, so 0x01 centres a static text but
// makes a button the default one. LTEXT, for example, starts from 0x50020000. CONTROL has class 0
// only as a filler, since its class is read from the script.
constexpr std::array<ControlKind, 16> kinds = {{
    {"LTEXT", ControlForm::Text, control_class::static_text, child_visible | group | 0x00},
    {"RTEXT", ControlForm::Text, control_class::static_text, child_visible | group | 0x02},
    {"CTEXT", ControlForm::Text, control_class::static_text, child_visible | group | 0x01},
    {"PUSHBUTTON", ControlForm::Text, control_class::button, child_visible | tab_stop | 0x00},
    {"DEFPUSHBUTTON", ControlForm::Text, control_class::button, child_visible | tab_stop | 0x01},
    {"CHECKBOX", ControlForm::Text, control_class::button, child_visible | tab_stop | 0x02},
    {"AUTOCHECKBOX", ControlForm::Text, control_class::button, child_visible | tab_stop | 0x03},
    {"RADIOBUTTON", ControlForm::Text, control_class::button, child_visible | 0x04},
    {"AUTORADIOBUTTON", ControlForm::Text, control_class::button, child_visible | 0x09},
    {"GROUPBOX", ControlForm::Text, control_class::button, child_visible | 0x07},
    {"EDITTEXT", ControlForm::NoText, control_class::edit, child_visible | border | tab_stop},
    {"LISTBOX", ControlForm::NoText, control_class::list_box, child_visible | border | 0x01},
    {"COMBOBOX", ControlForm::NoText, control_class::combo_box, child_visible | 0x01},
    {"SCROLLBAR", ControlForm::NoText, control_class::scroll_bar, child_visible},
    {"ICON", ControlForm::Icon, control_class::static_text, child_visible | 0x03},
    {"CONTROL", ControlForm::Generic, 0, child_visible},
}};

constexpr std::array<std::pair<std::string_view, uint8_t>, 6> predefined = {{
    {"BUTTON", control_class::button},
    {"EDIT", control_class::edit},
    {"STATIC", control_class::static_text},
    {"LISTBOX", control_class::list_box},
    {"SCROLLBAR", control_class::scroll_bar},
    {"COMBOBOX", control_class::combo_box},
}};

}  // namespace

// The pointer leads into the constant table, so it stays valid and must not be freed. Null means
// the token starts no control statement.
const ControlKind* find_control_kind(const Token& keyword) {
    const auto found = std::ranges::find_if(
        kinds, [&](const ControlKind& kind) { return keyword.is_keyword(kind.keyword); });
    return found == kinds.end() ? nullptr : &*found;
}

// Nullopt means the name has no one-byte form and has to be stored as text.
std::optional<uint8_t> predefined_class(std::string_view class_name) {
    const auto found = std::ranges::find_if(predefined, [&](const auto& entry) {
        return platform::equals_ignoring_ascii_case(entry.first, class_name);
    });
    if (found == predefined.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace rc
