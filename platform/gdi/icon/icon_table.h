// The session's icons: each one behind an HICON, owned by the task that loaded it, plus the
// shared system icons. A destroyed icon's handle stops working, so destroying it again or
// drawing with it fails instead of touching another icon.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "gdi/icon/icon_picture.h"
#include "kernel/core/task_observer.h"
#include "win16/types.h"

namespace platform {
class Session;
}

namespace platform::gdi {

class IconTable final : public TaskObserver {
  public:
    explicit IconTable(Session& session);
    ~IconTable() override;
    IconTable(const IconTable&) = delete;
    IconTable& operator=(const IconTable&) = delete;

    // A new icon owned by the calling task; 0 when no handle is left.
    HICON adopt(IconPicture picture);
    const IconPicture* find(HICON icon) const;

    enum class DestroyResult : uint8_t { Destroyed, Shared, NotFound };
    DestroyResult destroy(HICON icon);

    // The shared icon for an IDI_* id, made on first use; 0 for an unknown id.
    HICON system_icon(uint16_t id);

    size_t live_count(std::optional<TaskId> task = std::nullopt) const;

    void task_ended(TaskId task, std::vector<Leak>& leaks) override;

  private:
    struct Entry {
        IconPicture picture;
        TaskId owner;
        bool shared;
    };
    HICON add(IconPicture picture, TaskId owner, bool shared);
    void release(uint16_t handle);

    Session& session_;
    std::map<uint16_t, Entry> icons_;
    std::map<uint16_t, uint16_t> system_icons_;  // by IDI_* id
};

}  // namespace platform::gdi
