/*
 * Settles at construction whether a resource type or name is a 16-bit number or a string, so a
 * lookup asks the key for one form or the other. Strings keep their spelling, and case is folded
 * only when two names are compared.
 */
#include "kernel/resources/resource_key.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

char ascii_upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The conversion reports values above 65535 as out of range, so "#65535" gives 65535, while
// "#65536", "#" and "#12a" give nothing and stay strings in the key.
std::optional<uint16_t> number_after_hash(std::string_view name) {
    if (name.size() < 2 || name[0] != '#') {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(1);
    if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    uint16_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::string to_ascii_upper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), ascii_upper);
    return result;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](char x, char y) { return ascii_upper(x) == ascii_upper(y); });
}

ResourceKey::ResourceKey(std::string_view name) {
    if (auto number = number_after_hash(name)) {
        value_ = *number;
    } else {
        value_ = std::string(name);
    }
}

std::optional<uint16_t> ResourceKey::number() const {
    if (const auto* number = std::get_if<uint16_t>(&value_)) {
        return *number;
    }
    return std::nullopt;
}

// An empty name marks an entry without one, so it must match no key, not even one built from an
// empty string.
bool ResourceKey::names(std::string_view name) const {
    const auto* own = std::get_if<std::string>(&value_);
    return own != nullptr && !name.empty() && equals_ignoring_ascii_case(*own, name);
}

}  // namespace platform
