// A resource's type or name as the platform's API passes it: a number, or a string that is
// compared without regard to case. A string "#123" stands for the number 123, as the platform's
// FindResource accepts it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class ResourceKey {
  public:
    explicit ResourceKey(uint16_t number) : value_(number) {}
    explicit ResourceKey(std::string_view name);

    std::optional<uint16_t> number() const;
    // Whether the key names this string, ignoring the case of ASCII letters.
    bool names(std::string_view name) const;

  private:
    std::variant<uint16_t, std::string> value_;
};

// Resource names fold the case of ASCII letters only, as the platform's resource compiler did.
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);
std::string to_ascii_upper(std::string_view text);

}  // namespace platform
