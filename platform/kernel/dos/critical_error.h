// What happens when a program touches a drive that is not ready (no disk in it) while critical
// errors are not failed at once: the system would ask the user to retry or fail; a test scripts
// the answer, and every question is logged.
#pragma once

#include <cstdint>
#include <functional>

#include "kernel/core/leak_report.h"

namespace platform {

enum class CriticalAnswer : uint8_t { Retry, Fail };

// The error mode bit that makes such accesses fail at once, without asking.
inline constexpr uint16_t error_mode_fail_critical = 0x0001;

struct CriticalErrorRecord {
    TaskId task = 0;
    char drive = 0;
    CriticalAnswer answer = CriticalAnswer::Fail;
};

// Asked with the drive letter; with no handler set, the answer is Fail.
using CriticalErrorHandler = std::function<CriticalAnswer(char drive)>;

}  // namespace platform
