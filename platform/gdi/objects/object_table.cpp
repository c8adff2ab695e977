/*
 * Owns the session's GDI objects. objects_ holds each one by handle while the session's handle
 * table maps the same number to its raw pointer; add enters an object in both and destroy removes
 * it from both, so the two must change together. Stock objects are made in the constructor and
 * cannot be deleted, and the others belong to the task that made them. An object selected in a
 * context is kept, which is why contexts are torn down before the rest.
 */
#include "gdi/objects/object_table.h"

#include <cstdio>

#include "gdi/objects/recent_context.h"
#include "gdi/objects/region.h"
#include "gdi/surface/screen.h"
#include "gdi/text/installed_fonts.h"
#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_text.h"

namespace platform::gdi {

namespace {

// The stock objects without a GetStockObject id of their own.
constexpr int default_bitmap_id = -1;

// Builds the description from the face's own metrics, so that a stock font describes what it
// draws.
std::unique_ptr<Font> stock_font(const BitmapFont& face) {
    LOGFONT description{};
    const FontMetrics& metrics = face.metrics();
    description.lfHeight = int16_t(metrics.height);
    description.lfWeight = int16_t(metrics.weight);
    description.lfPitchAndFamily = metrics.fixed_pitch ? FIXED_PITCH | FF_MODERN : FF_SWISS;
    // snprintf cuts a long name to the field and still ends it with a null.
    std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "%s",
                  metrics.face.c_str());
    return std::make_unique<Font>(description, face);
}

}  // namespace

template <typename T>
T& GdiObjects::add_stock(int id, std::unique_ptr<T> object) {
    T& stock = *object;
    add(std::move(object), true);
    stock_[id] = stock.handle();
    return stock;
}

// add_stock already runs while defaults_ is being initialised, so session_, objects_ and stock_
// must be declared ahead of defaults_ in the class.
GdiObjects::GdiObjects(Session& session)
    : session_(session),
      handles_(session.handles()),
      screen_(session.service<Screen>()),
      defaults_{
          add_stock(BLACK_PEN, std::make_unique<Pen>(PS_SOLID, 1, RGB(0, 0, 0))),
          add_stock(WHITE_BRUSH, std::make_unique<Brush>(BS_SOLID, RGB(255, 255, 255))),
          add_stock(DEFAULT_PALETTE, std::make_unique<Palette>(LogicalPalette::make_default())),
          add_stock(default_bitmap_id, std::make_unique<Bitmap>(1, 1, PixelFormat::Mono)),
          add_stock(SYSTEM_FONT, stock_font(system_font())),
      } {
    add_stock(ANSI_VAR_FONT, stock_font(dialog_font()));
    add_stock(SYSTEM_FIXED_FONT, stock_font(fixed_font()));
    for (int id : {OEM_FIXED_FONT, ANSI_FIXED_FONT}) {
        // These ids share the handle of the system fixed font; no further object is made.
        stock_[id] = stock_[SYSTEM_FIXED_FONT];
    }
    stock_[DEVICE_DEFAULT_FONT] = defaults_.font.handle();
    add_stock(LTGRAY_BRUSH, std::make_unique<Brush>(BS_SOLID, RGB(192, 192, 192)));
    add_stock(GRAY_BRUSH, std::make_unique<Brush>(BS_SOLID, RGB(128, 128, 128)));
    add_stock(DKGRAY_BRUSH, std::make_unique<Brush>(BS_SOLID, RGB(64, 64, 64)));
    add_stock(BLACK_BRUSH, std::make_unique<Brush>(BS_SOLID, RGB(0, 0, 0)));
    add_stock(NULL_BRUSH, std::make_unique<Brush>(BS_NULL, 0));
    add_stock(WHITE_PEN, std::make_unique<Pen>(PS_SOLID, 1, RGB(255, 255, 255)));
    add_stock(NULL_PEN, std::make_unique<Pen>(PS_NULL, 1, 0));
    session.scheduler().add_observer(this);
}

GdiObjects::~GdiObjects() {
    session_.scheduler().remove_observer(this);
    RecentContext::forget();
    // Only the handle numbers are given back here. The contexts are freed just below, and the
    // remaining objects when objects_ itself is destroyed.
    for (const auto& [handle, object] : objects_) {
        session_.handles().release(handle);
    }
    // Contexts first: they hold selections of the other objects.
    std::erase_if(objects_, [](const auto& entry) {
        return entry.second->type() == HandleType::DeviceContext;
    });
}

bool GdiObjects::add(std::unique_ptr<GdiObject> object, bool stock) {
    // The handle table gets the raw pointer, and ownership moves to objects_ below. When no handle
    // is left, the object is freed as the parameter goes out of scope.
    uint16_t handle = session_.handles().allocate(object->type(), object.get());
    if (handle == 0) {
        return false;
    }
    object->assign(handle, stock ? 0 : current_task_id(), stock);
    objects_.emplace(handle, std::move(object));
    return true;
}

// A new context starts from the stock objects in defaults_. Neither delete_object nor task_ended
// removes those, so they outlast the contexts that use them.
DeviceContext* GdiObjects::open_dc(DcKind kind) {
    return adopt(std::make_unique<DeviceContext>(kind, screen_.surface(), screen_.palette(),
                                                 defaults_, session_.service<DrawingJournal>()));
}

GdiObject* GdiObjects::find_any(uint16_t handle) const {
    // The handle table serves other kinds too, such as icons, which are entered with a null
    // pointer. Only the types listed here hold a GdiObject, so the cast is confined to them; a new
    // GDI type must be added to the list.
    switch (HandleType type = handles_.type_of(handle)) {
        case HandleType::DeviceContext:
        case HandleType::Pen:
        case HandleType::Brush:
        case HandleType::Font:
        case HandleType::Bitmap:
        case HandleType::Region:
        case HandleType::Palette:
            return static_cast<GdiObject*>(handles_.find(handle, type));
        default:
            return nullptr;
    }
}

uint16_t GdiObjects::stock(int id) const {
    auto it = stock_.find(id);
    // The internal default bitmap is stored under id -1, and the sign test keeps callers from
    // asking for it.
    return id >= 0 && it != stock_.end() ? it->second : 0;
}

GdiObjects::DeleteResult GdiObjects::delete_object(uint16_t handle) {
    GdiObject* object = find_any(handle);
    // A context is reported as not found, because close_dc is the way to end one.
    if (!object || object->type() == HandleType::DeviceContext) {
        return DeleteResult::NotFound;
    }
    if (object->stock()) {
        return DeleteResult::Stock;
    }
    if (object->selected()) {
        return DeleteResult::Selected;
    }
    destroy(*object);
    return DeleteResult::Deleted;
}

bool GdiObjects::close_dc(uint16_t handle) {
    GdiObject* object = find_any(handle);
    if (!object || object->type() != HandleType::DeviceContext) {
        return false;
    }
    destroy(*object);
    return true;
}

void GdiObjects::destroy(GdiObject& object) {
    // The screen palette must let go of the logical palette while the object still exists, as the
    // erase below frees it.
    if (object.type() == HandleType::Palette) {
        screen_.palette().release(static_cast<Palette&>(object).palette());
    }
    if (object.type() == HandleType::DeviceContext) {
        RecentContext::forget();
    }
    // Copied first because the erase frees the object; the caller's reference is dead after this
    // call.
    uint16_t handle = object.handle();
    session_.handles().release(handle);
    objects_.erase(handle);
}

size_t GdiObjects::live_count(HandleType type, std::optional<TaskId> task) const {
    size_t count = 0;
    for (const auto& [handle, object] : objects_) {
        // Without a task, the objects of all tasks are counted.
        if (object->type() == type && !object->stock() && (!task || object->owner() == *task)) {
            ++count;
        }
    }
    return count;
}

void GdiObjects::task_ended(TaskId task, std::vector<Leak>& leaks) {
    // destroy erases from objects_, so the objects are gathered first and destroyed after the
    // loop. With the contexts in their own list they can go first, giving up their selections of
    // the task's pens, fonts and bitmaps.
    std::vector<GdiObject*> contexts;
    std::vector<GdiObject*> others;
    for (const auto& [handle, object] : objects_) {
        if (object->owner() == task && !object->stock()) {
            leaks.push_back({kind_name(object->type()), object->describe()});
            bool context = object->type() == HandleType::DeviceContext;
            (context ? contexts : others).push_back(object.get());
        }
    }
    for (GdiObject* context : contexts) {
        destroy(*context);
    }
    for (GdiObject* object : others) {
        if (object->selected()) {
            // An object still selected here is held by a context that did not end with this task.
            // It stays alive without an owner, and delete_object can remove it once it is
            // deselected.
            object->disown();
        } else {
            destroy(*object);
        }
    }
}

}  // namespace platform::gdi
