// Host memory behind the heaps' blocks. A block nobody asked to be zeroed holds a recognisable
// non-zero pattern, so code that relies on fresh memory being zero shows its fault.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <span>

namespace platform {

inline constexpr std::byte fresh_memory_fill{0xA5};

// New[] of bytes is aligned for any fundamental type.
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= alignof(std::max_align_t));

inline void fill_fresh(std::span<std::byte> bytes, bool zeroed) {
    std::ranges::fill(bytes, zeroed ? std::byte{0} : fresh_memory_fill);
}

// Null when the host has no memory left.
inline std::unique_ptr<std::byte[]> new_storage(size_t size, bool zeroed) {
    std::unique_ptr<std::byte[]> storage;
    try {
        storage = std::make_unique_for_overwrite<std::byte[]>(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    fill_fresh({storage.get(), size}, zeroed);
    return storage;
}

}  // namespace platform
