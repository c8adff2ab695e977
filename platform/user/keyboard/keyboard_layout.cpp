/*
 * Builds the US and German layouts as data and answers lookups on them. Each layout is two tables,
 * one from character to key and shift state, the other from virtual key to scan code. The helper
 * functions append entries to a vector, and the lookups search from the front, so where a
 * character or key occurs twice the earlier entry wins and the order of the appends matters. The
 * German scan codes start as a copy of the US ones and are then edited. The finished vectors live
 * in function statics, because a layout holds only spans over them.
 */
#include "user/keyboard/keyboard_layout.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "win16/input.h"
#include "win16/keyboard.h"

namespace platform {

namespace {

// Both bits together, 2 | 4 = 6. character_for compares the whole shift state, so Ctrl alone (2)
// or Alt alone (4) does not reach these entries.
constexpr BYTE alt_gr = ctrl_flag | alt_flag;

// One key with both its characters; add_keys splits it into one table entry per shift state.
struct KeyCharacters {
    BYTE virtual_key;
    char plain;
    char shifted;  // 0: none
};

// A letter's virtual key follows the letter on the key cap, wherever the key sits.
void add_letters(std::vector<TypedCharacter>& table) {
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        char key = static_cast<char>(letter - 'a' + 'A');
        // Two entries per letter: 'q' gives {'q', 'Q', 0} and {'Q', 'Q', shift_flag}.
        table.push_back({letter, static_cast<BYTE>(key), 0});
        table.push_back(
            {static_cast<char>(letter - 'a' + 'A'), static_cast<BYTE>(key), shift_flag});
    }
}

void add_keys(std::vector<TypedCharacter>& table, std::initializer_list<KeyCharacters> keys) {
    for (const KeyCharacters& key : keys) {
        // The unshifted entry is added even when plain is '\0'; a layout with such a key has to
        // erase it afterwards, as the German one does.
        table.push_back({key.plain, key.virtual_key, 0});
        if (key.shifted) {
            table.push_back({key.shifted, key.virtual_key, shift_flag});
        }
    }
}

// The string lists the shifted characters in the order of the number row, 1 to 9 and then 0. It
// must hold ten characters, with a space where Shift types nothing.
void add_digits(std::vector<TypedCharacter>& table, std::string_view shifted_one_to_zero) {
    for (int digit = 0; digit < 10; ++digit) {
        // Digit 1 reads index (1 + 9) % 10 = 0, and digit 0 reads index 9, the last place.
        char shifted = shifted_one_to_zero[static_cast<size_t>((digit + 9) % 10)];
        add_keys(table, {{static_cast<BYTE>('0' + digit), static_cast<char>('0' + digit),
                          shifted == ' ' ? '\0' : shifted}});
    }
}

void add_controls(std::vector<TypedCharacter>& table) {
    // The 0 in the shifted place gives each of these keys an unshifted entry only.
    add_keys(table, {{VK_SPACE, ' ', 0},
                     {VK_TAB, '\t', 0},
                     {VK_RETURN, '\r', 0},
                     {VK_BACK, '\b', 0},
                     {VK_ESCAPE, '\x1b', 0}});
}

// The keypad types the same characters on every layout here.
void add_keypad(std::vector<TypedCharacter>& table) {
    for (int digit = 0; digit < 10; ++digit) {
        add_keys(table,
                 {{static_cast<BYTE>(VK_NUMPAD0 + digit), static_cast<char>('0' + digit), 0}});
    }
    add_keys(table, {{VK_MULTIPLY, '*', 0},
                     {VK_ADD, '+', 0},
                     {VK_SUBTRACT, '-', 0},
                     {VK_DECIMAL, '.', 0},
                     {VK_DIVIDE, '/', 0}});
}

// The keypad goes in after the main keys so that key_for finds the main key first: '5' gives the
// key '5' and not VK_NUMPAD0 + 5, and '+' gives Shift with VK_OEM_PLUS and not VK_ADD.
std::vector<TypedCharacter> us_characters() {
    std::vector<TypedCharacter> table;
    add_letters(table);
    add_digits(table, "!@#$%^&*()");
    add_keys(table, {{VK_OEM_1, ';', ':'},
                     {VK_OEM_PLUS, '=', '+'},
                     {VK_OEM_COMMA, ',', '<'},
                     {VK_OEM_MINUS, '-', '_'},
                     {VK_OEM_PERIOD, '.', '>'},
                     {VK_OEM_2, '/', '?'},
                     {VK_OEM_3, '`', '~'},
                     {VK_OEM_4, '[', '{'},
                     {VK_OEM_5, '\\', '|'},
                     {VK_OEM_6, ']', '}'},
                     {VK_OEM_7, '\'', '"'}});
    add_controls(table);
    add_keypad(table);
    return table;
}

// Shifted 3 is a character outside the package's character set, and ` and ^ are dead keys: no
// key of this layout types them on its own.
constexpr BYTE vk_oem_102 = 0xE2;
std::vector<TypedCharacter> german_characters() {
    std::vector<TypedCharacter> table;
    add_letters(table);
    // The space in third place belongs to digit 3, which reads index (3 + 9) % 10 = 2, so Shift+3
    // gets no entry.
    add_digits(table, "!\" $%&/()=");
    add_keys(table, {{VK_OEM_PLUS, '+', '*'},
                     {VK_OEM_COMMA, ',', ';'},
                     {VK_OEM_MINUS, '-', '_'},
                     {VK_OEM_PERIOD, '.', ':'},
                     {VK_OEM_2, '#', '\''},
                     {VK_OEM_4, '\0', '?'},
                     {vk_oem_102, '<', '>'}});
    // VK_OEM_4 types nothing unshifted, yet add_keys gave it a '\0' entry. Left in, character_for
    // would return '\0' for that key instead of nullopt.
    std::erase_if(table, [](const TypedCharacter& entry) { return entry.character == '\0'; });
    for (auto [character, key] : {std::pair<char, BYTE>{'@', 'Q'},
                                  {'{', '7'},
                                  {'[', '8'},
                                  {']', '9'},
                                  {'}', '0'},
                                  {'\\', VK_OEM_4},
                                  {'~', VK_OEM_PLUS},
                                  {'|', vk_oem_102}}) {
        // These keys already have entries for other states. Key '7' now types '7' in state 0, '/'
        // in state 1 and '{' in state 6.
        table.push_back({character, key, alt_gr});
    }
    add_controls(table);
    add_keypad(table);
    return table;
}

std::vector<KeyScanCode> us_keys() {
    std::vector<KeyScanCode> keys;
    // Gives consecutive scan codes to the keys named in the string, whose characters serve as
    // virtual keys. The row from 16 gives Q 16, W 17 and so on up to P 25.
    auto row = [&keys](std::string_view key_names, BYTE first_scan) {
        for (char key : key_names) {
            keys.push_back({static_cast<BYTE>(key), first_scan++});
        }
    };
    row("1234567890", 2);
    row("QWERTYUIOP", 16);
    row("ASDFGHJKL", 30);
    row("ZXCVBNM", 44);
    for (BYTE f = 0; f < 10; ++f) {
        keys.push_back({static_cast<BYTE>(VK_F1 + f), static_cast<BYTE>(59 + f)});
    }
    // Virtual keys may share a scan code, as VK_SCROLL and 0x03 share 70, because scan_code
    // searches by virtual key only.
    keys.insert(keys.end(),
                {{VK_ESCAPE, 1},   {VK_OEM_MINUS, 12}, {VK_OEM_PLUS, 13},  {VK_BACK, 14},
                 {VK_TAB, 15},     {VK_OEM_4, 26},     {VK_OEM_6, 27},     {VK_RETURN, 28},
                 {VK_CONTROL, 29}, {VK_OEM_1, 39},     {VK_OEM_7, 40},     {VK_OEM_3, 41},
                 {VK_SHIFT, 42},   {VK_OEM_5, 43},     {VK_OEM_COMMA, 51}, {VK_OEM_PERIOD, 52},
                 {VK_OEM_2, 53},   {VK_MENU, 56},      {VK_SPACE, 57},     {VK_CAPITAL, 58},
                 {VK_NUMLOCK, 69}, {VK_SCROLL, 70},    {0x7A, 87},         {0x7B, 88},
                 {0x24, 71},       {0x26, 72},         {0x21, 73},         {0x25, 75},
                 {0x27, 77},       {0x23, 79},         {0x28, 80},         {0x22, 81},
                 {0x2D, 82},       {0x2E, 83},         {0x2C, 55},         {0x03, 70}});
    // The keypad's own virtual keys, on the keys the navigation keys above share.
    BYTE keypad_scan = 71;
    // The list must stay in scan code order, since each key takes the next number: 7, 8, 9 get 71
    // to 73, VK_SUBTRACT 74, and so on to VK_DECIMAL at 83.
    for (int key : {VK_NUMPAD0 + 7, VK_NUMPAD0 + 8, VK_NUMPAD0 + 9, VK_SUBTRACT, VK_NUMPAD0 + 4,
                    VK_NUMPAD0 + 5, VK_NUMPAD0 + 6, VK_ADD, VK_NUMPAD0 + 1, VK_NUMPAD0 + 2,
                    VK_NUMPAD0 + 3, VK_NUMPAD0, VK_DECIMAL}) {
        keys.push_back({static_cast<BYTE>(key), keypad_scan++});
    }
    keys.push_back({VK_MULTIPLY, 55});
    return keys;
}

// The keys capped Y and Z trade places, and the punctuation keys carry other virtual keys.
std::vector<KeyScanCode> german_keys() {
    std::vector<KeyScanCode> keys = us_keys();
    for (KeyScanCode& key : keys) {
        // One pass with else-if, so an entry just changed to 'Z' is not changed back. 'Z' ends up
        // with 21 and 'Y' with 44.
        if (key.virtual_key == 'Y') {
            key.virtual_key = 'Z';
        } else if (key.virtual_key == 'Z') {
            key.virtual_key = 'Y';
        }
    }
    // The range takes in the plus, comma, minus and period keys too. The US entries must go before
    // the German ones are added, because scan_code returns the first match: VK_OEM_PLUS would
    // otherwise still give 13 instead of 27.
    std::erase_if(keys, [](const KeyScanCode& key) {
        return key.virtual_key >= VK_OEM_1 && key.virtual_key <= VK_OEM_7;
    });
    keys.insert(keys.end(), {{VK_OEM_4, 12},
                             {VK_OEM_PLUS, 27},
                             {VK_OEM_2, 43},
                             {VK_OEM_COMMA, 51},
                             {VK_OEM_PERIOD, 52},
                             {VK_OEM_MINUS, 53},
                             {vk_oem_102, 86}});
    return keys;
}

}  // namespace

// The vectors are declared before the layout that points into them, so they are built first and
// outlive it. They must not change afterwards, or the spans could dangle.
const KeyboardLayout& KeyboardLayout::us() {
    static const std::vector<TypedCharacter> characters = us_characters();
    static const std::vector<KeyScanCode> keys = us_keys();
    static const KeyboardLayout layout(characters, keys);
    return layout;
}

const KeyboardLayout& KeyboardLayout::german() {
    static const std::vector<TypedCharacter> characters = german_characters();
    static const std::vector<KeyScanCode> keys = german_keys();
    static const KeyboardLayout layout(characters, keys);
    return layout;
}

// The first entry for the character, or nullopt when no key of the layout types it.
std::optional<TypedCharacter> KeyboardLayout::key_for(char character) const {
    auto it = std::ranges::find(characters_, character, &TypedCharacter::character);
    return it == characters_.end() ? std::nullopt : std::optional(*it);
}

// The shift state must match exactly: Shift with Ctrl (3) finds nothing in either layout, as their
// entries use only 0, 1 and 6.
std::optional<char> KeyboardLayout::character_for(BYTE virtual_key, BYTE shift_state) const {
    for (const TypedCharacter& entry : characters_) {
        if (entry.virtual_key == virtual_key && entry.shift_state == shift_state) {
            return entry.character;
        }
    }
    return std::nullopt;
}

// 0 means the layout has no such key; no entry in either table uses 0 as a scan code.
BYTE KeyboardLayout::scan_code(BYTE virtual_key) const {
    auto it = std::ranges::find(keys_, virtual_key, &KeyScanCode::virtual_key);
    return it == keys_.end() ? 0 : it->scan_code;
}

}  // namespace platform
