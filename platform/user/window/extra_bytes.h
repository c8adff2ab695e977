// The extra bytes a class asks for, per class and per window: zeroed, addressed by byte offset,
// read and written as 16- and 32-bit little-endian values. An access that does not fit fails.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {

class ExtraBytes {
  public:
    explicit ExtraBytes(int size) : bytes_(size > 0 ? static_cast<size_t>(size) : 0) {}

    int size() const { return static_cast<int>(bytes_.size()); }

    template <typename Value>
    std::optional<Value> get(int offset) const {
        if (!fits<Value>(offset)) {
            return std::nullopt;
        }
        Value value;
        std::memcpy(&value, bytes_.data() + offset, sizeof value);
        return value;
    }

    // Returns the previous value.
    template <typename Value>
    std::optional<Value> set(int offset, Value value) {
        std::optional<Value> previous = get<Value>(offset);
        if (previous) {
            std::memcpy(bytes_.data() + offset, &value, sizeof value);
        }
        return previous;
    }

  private:
    template <typename Value>
    bool fits(int offset) const {
        return offset >= 0 && static_cast<size_t>(offset) + sizeof(Value) <= bytes_.size();
    }

    std::vector<uint8_t> bytes_;
};

}  // namespace platform
