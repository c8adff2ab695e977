// What every object behind a GDI handle shares: its kind, handle, owning task, whether it is a
// stock object, and how many device contexts have it selected (such an object cannot be deleted).
#pragma once

#include <cstdint>
#include <string>

#include "kernel/core/handle_table.h"
#include "kernel/core/leak_report.h"

namespace platform::gdi {

class GdiObject {
  public:
    explicit GdiObject(HandleType type) : type_(type) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    HandleType type() const { return type_; }
    uint16_t handle() const { return handle_; }
    TaskId owner() const { return owner_; }
    bool stock() const { return stock_; }
    bool selected() const { return selections_ > 0; }
    // Words for a leak report: "pen 0x0104 (solid, width 1, colour 0x0000FF)".
    virtual std::string describe() const = 0;

    void assign(uint16_t handle, TaskId owner, bool stock) {
        handle_ = handle;
        owner_ = owner;
        stock_ = stock;
    }
    void disown() { owner_ = 0; }
    void note_selected() { ++selections_; }
    void note_deselected() { --selections_; }

  protected:
    std::string label(const char* kind) const;

  private:
    HandleType type_;
    uint16_t handle_ = 0;
    TaskId owner_ = 0;
    bool stock_ = false;
    int selections_ = 0;
};

const char* kind_name(HandleType type);

}  // namespace platform::gdi
