// The external-command runtime: attaches a command to the host shell that started it and
// carries its requests over the host link. Linked into every external command, which supplies
// command_main and uses the host_ wrappers for all its input and output.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "win16.h"

// The link message, both ways: a request from the command, a reply from the host.
inline constexpr UINT WM_HOSTLINK = 0x0502;
inline constexpr WPARAM REPLY_DONE = 34;
inline constexpr WPARAM REPLY_TERMINATE = 57;
inline constexpr DWORD HOSTLINK_BLOCK_SIZE = 1536;
inline constexpr uint16_t HOSTLINK_VERSION = 519;

enum : uint16_t {
    REQ_PRINT = 0,
    REQ_01 = 1,
    REQ_02 = 2,
    REQ_03 = 3,
    REQ_PUTCH = 4,
    REQ_05 = 5,
    REQ_06 = 6,
    REQ_COLOR = 7,
    REQ_PUTS = 8,
    REQ_WIDTH = 9,
    REQ_10 = 10,
    REQ_ERROR = 11,
    REQ_MODE1 = 12,
    REQ_MODE0 = 13,
    REQ_PROGRESS_START = 15,
    REQ_PROGRESS_STEP = 16,
    REQ_PROGRESS_END = 17,
    REQ_GETKEY = 18,
    REQ_19 = 19,
    REQ_ARGC = 20,
    REQ_ARG = 21,
    REQ_ARGLINE = 22,
    REQ_23 = 23,
    REQ_SWITCHES = 24,
    REQ_GETLINE = 25,
    REQ_LIST_FILES = 26,
    REQ_27 = 27,
    REQ_LISTED_FILE = 28,
    REQ_ARG_PATTERN = 29,
    REQ_ARG_FILE = 30,
    REQ_31 = 31,
    REQ_32 = 32,
    REQ_HANDSHAKE = 33,
    REQ_35 = 35,
    REQ_37 = 37,
    REQ_38 = 38,
    REQ_MODE2 = 39,
    REQ_MODE3 = 40,
    REQ_41 = 41,
    REQ_42 = 42,
    REQ_43 = 43,
    REQ_ARG_ERROR = 44,
    REQ_45 = 45,
    REQ_46 = 46,
    REQ_47 = 47,
    REQ_48 = 48,
    REQ_49 = 49,
    REQ_EXIT = 50,
    REQ_51 = 51,
    REQ_DISPLAY_NAME = 52,
    REQ_53 = 53,
    REQ_54 = 54,
    REQ_ADJUST_TEXT = 55,
    REQ_56 = 56,
    REQ_POLL = 58,
};

// Supplied by each command: called once after the handshake and the argument vector; its
// result is the command's exit code.
int16_t command_main();

// ---- The link ----
int16_t host_request(uint16_t code, void* payload, uint16_t size, int copy_back);
void notify_exit(int16_t code);
// Runtime state the commands read.
extern int16_t error_count;
extern int16_t console_mode;

// ---- Host services: one wrapper per request ----
int host_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int host_vprintf(const char* format, va_list arguments);
int16_t host_req01();
int16_t host_req02();
int16_t host_req03(int16_t a, int16_t b);
int host_putch(int ch);
int16_t host_req05();
int16_t host_req06();
int16_t host_color(uint8_t colour_byte);
int16_t host_puts(const char* text);
int16_t host_width();
int16_t host_req10();
int16_t host_error(const char* text);
void host_console_mode(int16_t mode);
int16_t host_progress_start(int32_t total);
int16_t host_progress_step(int32_t amount);
int16_t host_progress_end();
int16_t host_getkey();
int16_t host_req19();
int16_t host_argc();
char* host_arg(int16_t i);
char* host_argline();
int16_t host_req23();
char* host_switches();
char* host_getline(char* buffer);
int16_t host_list_files(const char* pattern, int16_t selector);
int16_t host_req27(int16_t w, void* record);
char* host_req27_name(int16_t w);
char* host_listed_file(int16_t i);
char* host_arg_pattern(int16_t i);
char* host_arg_file(int16_t i);
int16_t host_req31(const char* path);
char* host_req32(int16_t w);
int16_t host_req35();
int16_t host_req37();
int16_t host_req38();
int16_t host_req41(const char* a, const char* b);
char* host_req42(const char* text);
char* host_req43(int16_t i);
int16_t host_arg_error();
int16_t host_req45(int16_t w);
int host_req46(int ch);
int16_t host_req47();
char* host_req48(const char* text);
int16_t host_req49(const char* text);
int16_t host_req51(const char* path);
char* host_display_name(const char* text);
char* host_req53(const char* text);
int16_t host_req54();
char* host_adjust_text(char* text);
char* host_req56(char* text);
int16_t host_poll();
int host_scanf(const char* format, ...) __attribute__((format(scanf, 1, 2)));

// ---- Toolkit ----
inline constexpr int ARGV_ENTRIES = 20;
extern int16_t argc;
extern char* argv[ARGV_ENTRIES];
void build_argv(HINSTANCE instance);

char* pad_name_83(const char* path);
char* group_thousands(char* digits);
int32_t file_length(const char* path);
int32_t copy_file_range(const char* source, const char* destination, int32_t length, int32_t offset,
                        int append, int16_t create_mode, int16_t progress_mode);
int32_t copy_range(const char* destination, const char* source, int32_t length, int32_t offset,
                   int16_t create_mode, int16_t progress_mode);
int32_t copy_file(const char* destination, const char* source, int16_t create_mode,
                  int16_t progress_mode);
int32_t append_file(const char* destination, const char* source, int16_t progress_mode);
int32_t append_range(const char* destination, const char* source, int32_t length, int32_t offset,
                     int16_t progress_mode);

void print_version(int16_t major, int16_t minor);

extern const char MSG_INVALID_SWITCH[];
extern const char MSG_INVALID_ARGUMENT[];
extern const char MSG_ARGUMENT_COUNT[];
extern const char MSG_OUT_OF_MEMORY[];
