// The host link's wire constants, shared by the commands' runtime and the host shell: the link
// message, the reply codes, the block and every request code.
#pragma once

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
