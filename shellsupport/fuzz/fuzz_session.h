// One session for a whole fuzzing run: a temporary folder as drive C:, the virtual clock, and
// deterministic scheduling, made on first use and ended when the run ends.
#pragma once

#include <string_view>

#include "kernel/core/session.h"

namespace vellib::fuzz {

platform::Session& fuzz_session();
// Puts `bytes` into C:\INPUT.BIN, replacing what was there; its DOS name.
const char* put_input(std::string_view bytes);

}  // namespace vellib::fuzz
