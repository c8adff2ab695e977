// The session's GDI objects: every pen, brush, bitmap, region, palette and device context behind
// a handle, the stock objects, the rules for deleting them, and what each task owns.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/dc/device_context.h"
#include "gdi/objects/gdi_object.h"
#include "kernel/core/handle_table.h"
#include "kernel/core/task_observer.h"

namespace platform {
class Session;
}

namespace platform::gdi {

class Screen;

class GdiObjects final : public TaskObserver {
  public:
    explicit GdiObjects(Session& session);
    ~GdiObjects() override;
    GdiObjects(const GdiObjects&) = delete;
    GdiObjects& operator=(const GdiObjects&) = delete;

    // Takes the object under a fresh handle owned by the calling task; null when no handle is
    // left.
    template <typename T>
    T* adopt(std::unique_ptr<T> object) {
        T* raw = object.get();
        return add(std::move(object)) ? raw : nullptr;
    }
    DeviceContext* open_dc(DcKind kind);

    // Through the session's handle table, which knows each handle's kind: drawing calls start
    // with this lookup, so it must be cheap.
    template <typename T>
    T* find(uint16_t handle, HandleType type) const {
        return static_cast<T*>(static_cast<GdiObject*>(handles_.find(handle, type)));
    }
    GdiObject* find_any(uint16_t handle) const;

    // Ids of GetStockObject; 0 when there is no such stock object.
    uint16_t stock(int id) const;

    enum class DeleteResult : uint8_t { Deleted, Stock, Selected, NotFound };
    // Objects other than contexts. A stock object is kept; a selected one is refused.
    DeleteResult delete_object(uint16_t handle);
    // Contexts: deselects everything (the objects stay) and frees the handle.
    bool close_dc(uint16_t handle);

    // Objects of the kind that programs created and have not deleted; for one task if given.
    size_t live_count(HandleType type, std::optional<TaskId> task = std::nullopt) const;

    void task_started(TaskId, TaskId) override {}
    // Closes the task's contexts and deletes its objects, each listed as a leak; an object still
    // selected into another task's context stays alive, owned by no task.
    void task_ended(TaskId task, std::vector<Leak>& leaks) override;

  private:
    bool add(std::unique_ptr<GdiObject> object, bool stock = false);
    template <typename T>
    T& add_stock(int id, std::unique_ptr<T> object);
    void destroy(GdiObject& object);

    Session& session_;
    HandleTable& handles_;
    Screen& screen_;
    std::map<uint16_t, std::unique_ptr<GdiObject>> objects_;
    std::map<int, uint16_t> stock_;
    DefaultObjects defaults_;
};

}  // namespace platform::gdi
