// One wrapper per host service: each packs its payload in the fixed wire layout, sends it with
// host_request and unpacks the answer. Wrappers that hand back text hand back their own static
// buffer, valid until their next call.
#include <cstdio>
#include <cstring>

#include "hostlink/hostlink.h"

// Stands in the first byte of a text answer, or at the name's offset in host_req27, when there is
// no such item.
static const unsigned char no_item_marker = 0xFF;
static const size_t record_size = 80;
static const size_t long_text_size = 256;

// Words travel low byte first whatever the compiler's struct layout: the bytes 0x34, 0x12 read as
// 0x1234.
static uint16_t word_at(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

static void put_word(unsigned char* bytes, uint16_t value) {
    bytes[0] = static_cast<unsigned char>(value & 0xFF);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}

// Low byte first, so 1000 (0x3E8) goes out as E8 03 00 00. The shifts work on the unsigned copy,
// so negative values keep their two's complement bits.
static void put_long(unsigned char* bytes, int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

static void upper_case_ascii(char* text) {
    for (; *text; ++text) {
        if (*text >= 'a' && *text <= 'z') {
            *text = static_cast<char>(*text - 'a' + 'A');
        }
    }
}

// A request whose payload is only a word of answer.
static int16_t word_request(uint16_t code) {
    // One buffer serves every code sent through here; the word is taken out before returning, so
    // the next request may overwrite it.
    static unsigned char payload[2];
    host_request(code, payload, sizeof payload, 1);
    return static_cast<int16_t>(word_at(payload));
}

// The length includes the NUL, so "abc" travels as 4 bytes. Dropping const is allowed because a
// copy_back of 0 means that host_request only reads the text.
static int16_t text_request(uint16_t code, const char* text) {
    return host_request(code, const_cast<char*>(text), static_cast<uint16_t>(std::strlen(text) + 1),
                        0);
}

// The indexed-text shape: a word in bytes 0-1, the answer text over the whole record, or the
// no-item marker in byte 0.
static char* indexed_request(uint16_t code, char* record, uint16_t index) {
    put_word(reinterpret_cast<unsigned char*>(record), index);
    host_request(code, record, record_size, 1);
    record[record_size - 1] = '\0';
    // Compared as unsigned char because a plain char may be signed, and 0xFF would then read as -1
    // and not match the marker.
    return static_cast<unsigned char>(record[0]) == no_item_marker ? nullptr : record;
}

// The path-in, word-out shape; -1 without sending for a missing or over-long path.
static int16_t path_word_request(uint16_t code, const char* path) {
    static unsigned char record[record_size];
    if (!path || std::strlen(path) >= record_size) {
        return -1;
    }
    std::strcpy(reinterpret_cast<char*>(record), path);
    host_request(code, record, record_size, 1);
    return static_cast<int16_t>(word_at(record));
}

// The long-text shape: text in, text out, in one 256-byte record.
static char* long_text_request(uint16_t code, char* record, const char* text) {
    // strncpy fills the rest of the record with zeros, so nothing of an earlier text goes out with
    // a shorter one. Text beyond 255 characters is cut.
    std::strncpy(record, text, long_text_size - 1);
    record[long_text_size - 1] = '\0';
    host_request(code, record, long_text_size, 1);
    record[long_text_size - 1] = '\0';
    return record;
}

// Returns the number of characters sent, not the number the format asked for: output of 1500
// characters is cut to 1023 by the buffer, and 1023 is returned. The NUL is sent too but not
// counted.
int host_vprintf(const char* format, va_list arguments) {
    static char buffer[1024];
    int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    if (length < 0) {
        return 0;
    }
    size_t sent = std::strlen(buffer);
    host_request(REQ_PRINT, buffer, static_cast<uint16_t>(sent + 1), 0);
    return static_cast<int>(sent);
}

int host_printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int length = host_vprintf(format, arguments);
    va_end(arguments);
    return length;
}

// Callers count from 1 and the wire from 0: an answer of 0 is returned as 1. host_req02 does the
// same, and host_req03 takes the 1 off again, so host_req03(1, 1) sends two zero words.
int16_t host_req01() {
    return static_cast<int16_t>(word_request(REQ_01) + 1);
}

int16_t host_req02() {
    return static_cast<int16_t>(word_request(REQ_02) + 1);
}

int16_t host_req03(int16_t a, int16_t b) {
    // A local buffer is enough, since host_request copies it into the shared block before posting.
    unsigned char payload[4];
    put_word(payload, static_cast<uint16_t>(a - 1));
    put_word(payload + 2, static_cast<uint16_t>(b - 1));
    return host_request(REQ_03, payload, sizeof payload, 0);
}

int host_putch(int ch) {
    unsigned char byte = static_cast<unsigned char>(ch);
    host_request(REQ_PUTCH, &byte, 1, 0);
    return ch;
}

int16_t host_req05() {
    return host_request(REQ_05, nullptr, 0, 0);
}

int16_t host_req06() {
    return host_request(REQ_06, nullptr, 0, 0);
}

int16_t host_color(uint8_t colour_byte) {
    // Adding 0x80 in 8 bits strips the high bit from a colour byte: 0x87 becomes 0x107, kept as 7.
    // A print text carries the colour byte itself, as print_version does.
    unsigned char slot = static_cast<unsigned char>(colour_byte + 0x80);
    return host_request(REQ_COLOR, &slot, 1, 0);
}

// Returns 1 whatever became of the request, unlike host_error, which passes on the request's
// result.
int16_t host_puts(const char* text) {
    text_request(REQ_PUTS, text);
    return 1;
}

int16_t host_width() {
    return word_request(REQ_WIDTH);
}

int16_t host_req10() {
    return word_request(REQ_10);
}

int16_t host_error(const char* text) {
    int16_t result = text_request(REQ_ERROR, text);
    // Counted whether or not the host received the text, so the command can judge by error_count
    // alone.
    ++error_count;
    return result;
}

// The mode picks its request code from the table, since these requests carry no payload. A mode
// outside 0 to 3 sends nothing but is still recorded in console_mode.
void host_console_mode(int16_t mode) {
    static const uint16_t mode_requests[] = {REQ_MODE0, REQ_MODE1, REQ_MODE2, REQ_MODE3};
    if (mode >= 0 && mode <= 3) {
        host_request(mode_requests[mode], nullptr, 0, 0);
    }
    console_mode = mode;
}

int16_t host_progress_start(int32_t total) {
    unsigned char payload[4];
    put_long(payload, total);
    return host_request(REQ_PROGRESS_START, payload, sizeof payload, 0);
}

int16_t host_progress_step(int32_t amount) {
    unsigned char payload[4];
    put_long(payload, amount);
    return host_request(REQ_PROGRESS_STEP, payload, sizeof payload, 0);
}

int16_t host_progress_end() {
    return host_request(REQ_PROGRESS_END, nullptr, 0, 0);
}

int16_t host_getkey() {
    return word_request(REQ_GETKEY);
}

int16_t host_req19() {
    return word_request(REQ_19);
}

int16_t host_argc() {
    return word_request(REQ_ARGC);
}

char* host_arg(int16_t i) {
    static char record[record_size];
    return indexed_request(REQ_ARG, record, static_cast<uint16_t>(i));
}

// Nothing is asked beyond the code itself, so the buffer goes out as the last call left it, zeros
// the first time. The last byte is forced to NUL, which limits the answer to size - 1 characters,
// 127 for the 128-byte buffers.
static char* old_bytes_text_request(uint16_t code, char* buffer, uint16_t size) {
    host_request(code, buffer, size, 1);
    buffer[size - 1] = '\0';
    return buffer;
}

char* host_argline() {
    static char buffer[128];
    return old_bytes_text_request(REQ_ARGLINE, buffer, sizeof buffer);
}

int16_t host_req23() {
    return word_request(REQ_23);
}

char* host_switches() {
    static char buffer[128];
    return old_bytes_text_request(REQ_SWITCHES, buffer, sizeof buffer);
}

// The caller's buffer must hold at least 80 bytes, as the whole record is copied back into it. The
// line is read in mode 0, and the caller's mode comes back even when there is no line and the
// result is null.
char* host_getline(char* buffer) {
    // Saved first, because host_console_mode(0) overwrites console_mode.
    int16_t previous_mode = console_mode;
    host_console_mode(0);
    host_request(REQ_GETLINE, buffer, record_size, 1);
    host_console_mode(previous_mode);
    buffer[record_size - 1] = '\0';
    return static_cast<unsigned char>(buffer[0]) == no_item_marker ? nullptr : buffer;
}

// The 83 bytes are the selector, up to 80 for the pattern with its NUL, and 2 more. The answer
// word comes back over bytes 0-1, replacing the selector and the pattern's first character. A
// pattern of 80 characters or more gives -1 and is not sent.
int16_t host_list_files(const char* pattern, int16_t selector) {
    static unsigned char payload[83];
    if (std::strlen(pattern) >= record_size) {
        return -1;
    }
    payload[0] = static_cast<unsigned char>(selector & 0xFF);
    std::strcpy(reinterpret_cast<char*>(payload + 1), pattern);
    host_request(REQ_LIST_FILES, payload, sizeof payload, 1);
    return static_cast<int16_t>(word_at(payload));
}

// The caller's record must have room for 43 bytes: the name starts at byte 30 and takes 13, and 30
// + 13 = 43. It is left untouched when the result is 0. The index goes out in bytes 0-1, which the
// answer then overwrites.
int16_t host_req27(int16_t w, void* record) {
    static unsigned char payload[45];
    static const size_t answer_size = 43;
    static const size_t name_offset = 30;
    put_word(payload, static_cast<uint16_t>(w));
    host_request(REQ_27, payload, sizeof payload, 1);
    if (payload[name_offset] == no_item_marker) {
        return 0;
    }
    std::memcpy(record, payload, answer_size);
    return 1;
}

char* host_req27_name(int16_t w) {
    // Thirteen bytes hold an 8.3 name with its NUL (8 + 1 + 3 + 1); the fourteenth guarantees an
    // end if the host fills all thirteen.
    static char name[14];
    unsigned char record[43];
    if (!host_req27(w, record)) {
        return nullptr;
    }
    std::memcpy(name, record + 30, 13);
    name[13] = '\0';
    upper_case_ascii(name);
    return name;
}

// The indexed-text shape, the answer upper-cased in place (ASCII letters only).
static char* upper_cased_indexed_request(uint16_t code, char* record, uint16_t index) {
    char* text = indexed_request(code, record, index);
    if (text) {
        upper_case_ascii(text);
    }
    return text;
}

char* host_listed_file(int16_t i) {
    static char record[record_size];
    return upper_cased_indexed_request(REQ_LISTED_FILE, record, static_cast<uint16_t>(i));
}

char* host_arg_pattern(int16_t i) {
    static char record[record_size];
    return indexed_request(REQ_ARG_PATTERN, record, static_cast<uint16_t>(i));
}

char* host_arg_file(int16_t i) {
    static char record[record_size];
    return indexed_request(REQ_ARG_FILE, record, static_cast<uint16_t>(i));
}

int16_t host_req31(const char* path) {
    return path_word_request(REQ_31, path);
}

char* host_req32(int16_t w) {
    static char record[record_size];
    return upper_cased_indexed_request(REQ_32, record, static_cast<uint16_t>(w));
}

int16_t host_req35() {
    return host_request(REQ_35, nullptr, 0, 0);
}

// Four bytes travel, but only the first word of the answer is used.
int16_t host_req37() {
    static unsigned char payload[4];
    host_request(REQ_37, payload, sizeof payload, 1);
    return static_cast<int16_t>(word_at(payload));
}

int16_t host_req38() {
    return path_word_request(REQ_38, "Z:\\*.*");
}

// The two texts lie one behind the other, each with its NUL. At most 79 + 1 bytes for a and 60 + 1
// for b make 141, within the 142 of the payload. A longer a is refused with -1, while a longer b
// is cut to 60 characters.
int16_t host_req41(const char* a, const char* b) {
    static char payload[142];
    static const size_t b_limit = 60;
    size_t a_length = std::strlen(a);
    if (a_length >= record_size) {
        return -1;
    }
    // The copied NUL separates the texts: with a = "AB", b starts at byte 3.
    std::memcpy(payload, a, a_length + 1);
    size_t b_length = std::strlen(b);
    if (b_length > b_limit) {
        b_length = b_limit;
    }
    std::memcpy(payload + a_length + 1, b, b_length);
    payload[a_length + 1 + b_length] = '\0';
    host_request(REQ_41, payload, sizeof payload, 1);
    return static_cast<int16_t>(word_at(reinterpret_cast<unsigned char*>(payload)));
}

// Null means here that the text was too long to send; the answer is not checked for the no-item
// marker.
char* host_req42(const char* text) {
    static char record[record_size];
    if (std::strlen(text) >= record_size) {
        return nullptr;
    }
    std::strcpy(record, text);
    host_request(REQ_42, record, record_size, 1);
    record[record_size - 1] = '\0';
    return record;
}

char* host_req43(int16_t i) {
    static char record[record_size];
    return indexed_request(REQ_43, record, static_cast<uint16_t>(i));
}

int16_t host_arg_error() {
    return word_request(REQ_ARG_ERROR);
}

int16_t host_req45(int16_t w) {
    unsigned char payload[2];
    put_word(payload, static_cast<uint16_t>(w));
    host_request(REQ_45, payload, sizeof payload, 1);
    return static_cast<int16_t>(word_at(payload));
}

int host_req46(int ch) {
    unsigned char byte = static_cast<unsigned char>(ch);
    host_request(REQ_46, &byte, 1, 0);
    return ch;
}

int16_t host_req47() {
    return word_request(REQ_47);
}

// An empty answer is reported as null, so callers need only test the pointer.
char* host_req48(const char* text) {
    static char record[long_text_size];
    char* answer = long_text_request(REQ_48, record, text);
    return answer[0] ? answer : nullptr;
}

// The answer is the record's first byte, sign-extended: 0xFF gives -1 and 0x7F gives 127.
int16_t host_req49(const char* text) {
    static char record[long_text_size];
    return static_cast<int16_t>(
        static_cast<signed char>(long_text_request(REQ_49, record, text)[0]));
}

int16_t host_req51(const char* path) {
    return path_word_request(REQ_51, path);
}

char* host_display_name(const char* text) {
    static char record[long_text_size];
    return long_text_request(REQ_DISPLAY_NAME, record, text);
}

char* host_req53(const char* text) {
    static char record[long_text_size];
    return long_text_request(REQ_53, record, text);
}

int16_t host_req54() {
    return word_request(REQ_54);
}

// The text goes without its NUL; the host may rewrite it in place and end it early.
static char* in_place_request(uint16_t code, char* text) {
    // The copy back covers just the bytes sent: a text of 5 characters returns as 5 bytes and the
    // caller's own NUL behind them stays. The answer therefore cannot grow, and the text must be
    // writable.
    host_request(code, text, static_cast<uint16_t>(std::strlen(text)), 1);
    return text;
}

char* host_adjust_text(char* text) {
    return in_place_request(REQ_ADJUST_TEXT, text);
}

char* host_req56(char* text) {
    return in_place_request(REQ_56, text);
}

// While this bare request waits, wait_reply dispatches messages and obeys a terminate, so a long
// loop that calls it can be stopped by the host.
int16_t host_poll() {
    return host_request(REQ_POLL, nullptr, 0, 0);
}

// Reads one line per call, at most 79 characters, and does not go on to the next line for missing
// fields. No line gives 0, whereas an empty line makes vsscanf report EOF when a conversion finds
// no input.
int host_scanf(const char* format, ...) {
    char line[record_size];
    if (!host_getline(line)) {
        return 0;
    }
    va_list arguments;
    va_start(arguments, format);
    int fields = std::vsscanf(line, format, arguments);
    va_end(arguments);
    return fields;
}
