// One space of 16-bit handle values shared by every kind of object, so a value names at most one
// live object and its kind can be checked (a number naming a memory block is not a window).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

enum class HandleType : uint8_t {
    Free,
    Task,
    Instance,
    Global,
    Local,
    Resource,
    Window,
    Menu,
    Icon,
    Cursor,
    Hook,
    ProcInstance,
    DeviceContext,
    Pen,
    Brush,
    Font,
    Bitmap,
    Region,
    Palette,
};

class HandleTable {
  public:
    HandleTable();

    // A fresh value for the object, or 0 when all values are taken. Freed values are handed out
    // again only after the rest of the space has been used, so a stale handle rarely names a new
    // object of the same kind.
    uint16_t allocate(HandleType type, void* object);
    void release(uint16_t value);

    // Inline: every API call that takes a handle starts here.
    HandleType type_of(uint16_t value) const { return slots_[value].type; }
    void* find(uint16_t value, HandleType type) const {
        const Slot& slot = slots_[value];
        return slot.type == type && type != HandleType::Free ? slot.object : nullptr;
    }
    template <typename T>
    T* find_as(uint16_t value, HandleType type) const {
        return static_cast<T*>(find(value, type));
    }
    size_t live_count() const { return live_; }

  private:
    struct Slot {
        HandleType type = HandleType::Free;
        void* object = nullptr;
    };
    static constexpr uint32_t first_value = 0x0100;
    static constexpr uint32_t last_value = 0xFFFE;  // 0xFFFF is the broadcast window

    std::vector<Slot> slots_;
    uint32_t cursor_ = first_value;
    size_t live_ = 0;
};

}  // namespace platform
