// The external-command runtime: attaches a command to the host shell that started it and
// carries its requests over the host link. Linked into every external command, which supplies
// command_main and uses the host_ wrappers for all its input and output.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "hostlink/wire.h"
#include "win16.h"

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
