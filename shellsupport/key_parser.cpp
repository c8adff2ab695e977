// The key-string language of SENDKEYS: characters, "~" for Enter, named keys in braces with a
// repeat count, "+", "^" and "%" for Shift, Ctrl and Alt over the next item, and groups in
// parentheses.
//
// A character that no key of the keyboard layout types is left out: nothing is queued for it.
#include <cctype>
#include <cstdlib>
#include <iterator>

#include "key_queue.h"

KEYQUEUE key_queue;

enum { KEY_SHIFT = 16, KEY_CTRL = 17, KEY_ALT = 18, KEY_ENTER = 13 };
enum { LAYOUT_NEEDS_SHIFT = 0x0100, LAYOUT_CANNOT_TYPE = 0xFFFF };

typedef struct NAMEDKEY {
    const char* name;
    uint16_t key;
} NAMEDKEY;

// Searched in this order; the first match wins. BREAK is the Break key itself, played as a
// press and a release like every named key.
static const NAMEDKEY named_keys[] = {
    {"CAPSLOCK", 20}, {"NUMLOCK", 144}, {"SCROLLOCK", 145}, {"ESCAPE", 27}, {"ESC", 27},
    {"ENTER", 13},    {"PRTSC", 44},    {"BACKSPACE", 8},   {"TAB", 9},     {"BREAK", VK_CANCEL},
    {"BS", 8},        {"BKSP", 8},      {"DELETE", 46},     {"DEL", 46},    {"INSERT", 45},
    {"LEFT", 37},     {"RIGHT", 39},    {"UP", 38},         {"DOWN", 40},   {"PGUP", 33},
    {"PGDN", 34},     {"HOME", 36},     {"END", 35},        {"F1", 112},    {"F2", 113},
    {"F3", 114},      {"F4", 115},      {"F5", 116},        {"F6", 117},    {"F7", 118},
    {"F8", 119},      {"F9", 120},      {"F10", 121},       {"F11", 122},   {"F12", 123},
};

static int16_t KeyAppend(uint16_t key) {
    if (key_queue.count >= KEY_QUEUE_SIZE) {
        return SENDKEYS_QUEUE_FULL;
    }
    key_queue.keys[key_queue.count++] = key;
    return SENDKEYS_PLAYED;
}

// The key that types the character, `count` times (a negative count until the queue is full),
// inside the Shift toggles the layout asks for.
static int16_t KeyAppendTyped(WORD layout_key, int32_t count) {
    if (layout_key == LAYOUT_CANNOT_TYPE) {
        return SENDKEYS_PLAYED;
    }
    BOOL shifted = (layout_key & LAYOUT_NEEDS_SHIFT) != 0;
    int16_t result = SENDKEYS_PLAYED;
    if (shifted) {
        result = KeyAppend(KEY_SHIFT);
    }
    for (int32_t i = 0; result == SENDKEYS_PLAYED && (count < 0 || i < count); ++i) {
        result = KeyAppend(static_cast<uint16_t>(layout_key & 0xFF));
    }
    if (result == SENDKEYS_PLAYED && shifted) {
        result = KeyAppend(KEY_SHIFT);
    }
    return result;
}

static BOOL KeyNameIs(const char* name, LPCSTR text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (name[i] == '\0' || std::toupper(static_cast<unsigned char>(text[i])) != name[i]) {
            return 0;
        }
    }
    return name[length] == '\0';
}

// The layout's answer for the name: a named key needs no Shift; a single character is looked
// up; anything else is no key (0).
static WORD KeyOfName(LPCSTR name, size_t length) {
    for (const NAMEDKEY& named : named_keys) {
        if (KeyNameIs(named.name, name, length)) {
            return named.key;
        }
    }
    return length == 1 ? VkKeyScan(name[0]) : 0;
}

// After "{": a name and an optional count, then "}".
static int16_t KeyParseBraces(void) {
    WORD key = 0;
    if (*key_queue.parse == '}') {
        key = VkKeyScan('}');
        ++key_queue.parse;
    }
    LPCSTR scan = key_queue.parse;
    while (*scan != '\0' && *scan != ' ' && *scan != '}') {
        ++scan;
    }
    if (*scan == '\0') {
        return SENDKEYS_OPEN_BRACE;
    }
    if (key == 0) {
        key = KeyOfName(key_queue.parse, static_cast<size_t>(scan - key_queue.parse));
        if (key == 0) {
            return SENDKEYS_UNKNOWN_NAME;
        }
    }
    int32_t count = 1;
    if (*scan == ' ') {
        // Beyond the queue's size every count fails the same way.
        long read = std::strtol(scan + 1, nullptr, 10);
        const long limit = KEY_QUEUE_SIZE + 1;
        count = static_cast<int32_t>(read < -limit ? -limit : read > limit ? limit : read);
        if (count == 0) {
            return SENDKEYS_BAD_COUNT;
        }
    }
    int16_t result = KeyAppendTyped(key, count);
    if (result != SENDKEYS_PLAYED) {
        return result;
    }
    while (*scan != '\0' && *scan != '}') {
        ++scan;
    }
    if (*scan == '\0') {
        return SENDKEYS_OPEN_BRACE;
    }
    key_queue.parse = scan + 1;
    return SENDKEYS_PLAYED;
}

static int16_t KeyParseItem(void);

// A modifier pressed before the next item and released after it.
static int16_t KeyParseModified(uint16_t modifier) {
    int16_t result = KeyAppend(modifier);
    if (result == SENDKEYS_PLAYED) {
        result = KeyParseItem();
    }
    return result == SENDKEYS_PLAYED ? KeyAppend(modifier) : result;
}

static int16_t KeyParseGroup(void) {
    while (*key_queue.parse != ')' && *key_queue.parse != '\0') {
        int16_t result = KeyParseItem();
        if (result != SENDKEYS_PLAYED) {
            return result;
        }
    }
    if (*key_queue.parse == '\0') {
        return SENDKEYS_OPEN_GROUP;
    }
    ++key_queue.parse;
    return SENDKEYS_PLAYED;
}

static int16_t KeyParseItem(void) {
    char c = *key_queue.parse++;
    switch (c) {
        case '\0':
            --key_queue.parse;
            return SENDKEYS_PLAYED;
        case '+':
            return KeyParseModified(KEY_SHIFT);
        case '^':
            return KeyParseModified(KEY_CTRL);
        case '%':
            return KeyParseModified(KEY_ALT);
        case '(':
            return KeyParseGroup();
        case '~':
            return KeyAppend(KEY_ENTER);
        case '{':
            return KeyParseBraces();
        default:
            return KeyAppendTyped(VkKeyScan(c), 1);
    }
}

int16_t KeyQueueParse(LPCSTR keys) {
    key_queue.count = 0;
    key_queue.read = 0;
    key_queue.parse = keys;
    while (*key_queue.parse != '\0') {
        int16_t result = KeyParseItem();
        if (result != SENDKEYS_PLAYED) {
            return result;
        }
    }
    return SENDKEYS_PLAYED;
}
