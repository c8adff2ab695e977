// The platform's window, dialog and control style constants and dialog command ids, known to
// every script without an #include.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rc {

std::optional<uint32_t> standard_constant(std::string_view name);

}  // namespace rc
