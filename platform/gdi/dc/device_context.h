// A device context: a drawing target (a surface, where the context's (0, 0) lies on it, and the
// part of it the context may touch) and the drawing state. Screen and memory contexts exist now;
// a window context is the same thing with the window's origin and visible rectangle.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "gdi/core/geometry.h"
#include "gdi/journal/drawing_journal.h"
#include "gdi/objects/bitmap.h"
#include "gdi/objects/brush.h"
#include "gdi/objects/font.h"
#include "gdi/objects/gdi_object.h"
#include "gdi/objects/palette.h"
#include "gdi/objects/pen.h"
#include "gdi/palette/hardware_palette.h"
#include "gdi/raster/band_region.h"
#include "gdi/raster/painter.h"
#include "gdi/raster/span_rows.h"
#include "gdi/raster/stroke.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_draw.h"

namespace platform::gdi {

enum class DcKind : uint8_t { Screen, Memory };

struct DrawingTarget {
    Surface* surface = nullptr;
    Point origin;  // where the context's (0, 0) lies on the surface
    Rect visible;  // in surface coordinates
};

struct DrawingModes {
    Point position;
    int rop2 = R2_COPYPEN;
    int stretch_mode = BLACKONWHITE;
    int background_mode = OPAQUE;
    int fill_mode = ALTERNATE;
    COLORREF text_color = RGB(0, 0, 0);
    COLORREF background_color = RGB(255, 255, 255);
};

struct DefaultObjects {
    Pen& pen;
    Brush& brush;
    Palette& palette;
    Bitmap& bitmap;  // the 1×1 monochrome bitmap of a new memory context
    Font& font;
};

class DeviceContext final : public GdiObject {
  public:
    // A screen context draws on `screen`; a memory context on the default bitmap until another
    // is selected.
    DeviceContext(DcKind kind, Surface& screen, HardwarePalette& hardware,
                  const DefaultObjects& defaults, DrawingJournal& journal);
    ~DeviceContext() override;

    DcKind kind() const { return kind_; }
    std::string describe() const override;

    // Each returns what it replaced; the caller has checked the object may be selected.
    Pen& select(Pen& pen) { return swap_selection(pen_, pen); }
    Brush& select(Brush& brush) { return swap_selection(brush_, brush); }
    Font& select(Font& font) { return swap_selection(font_, font); }
    Palette& select(Palette& palette, bool background);
    Bitmap* select(Bitmap& bitmap);  // memory contexts only; null otherwise
    void set_clip(std::optional<SpanRows> clip);
    // A screen context for part of the screen (a window's client area): its (0, 0) at `origin`,
    // drawing limited to `visible` less the `covered` rectangles (other windows), all in screen
    // coordinates. What is left stays a plain rectangle whenever it is one.
    void place_on_screen(Point origin, const Rect& visible, std::span<const Rect> covered = {});

    const Pen& pen() const { return *pen_; }
    const Brush& brush() const { return *brush_; }
    const Font& font() const { return *font_; }
    Palette& palette() { return *palette_; }
    bool background_palette() const { return background_palette_; }
    const Bitmap* bitmap() const { return bitmap_; }
    const DrawingTarget& target() const { return target_; }
    HardwarePalette& hardware() { return hardware_; }
    bool clipped() const { return clip_.has_value(); }
    // Whether drawing is limited by the visible rectangle alone: no clip region, nothing covering.
    bool rectangular() const { return rectangular_; }
    // The session's journal while it records, null otherwise.
    DrawingJournal* journal() const { return journal_.recording() ? &journal_ : nullptr; }

    // The device value the colour reference gives on this context's surface now, and the
    // colour that value shows. The last answer is kept while nothing it depends on changes, so
    // runs of one colour stay cheap.
    struct DeviceColor {
        uint32_t value = 0;
        COLORREF shown = 0;
    };
    DeviceColor device_color(COLORREF color) {
        if (std::optional<DeviceColor> known = resolved_color(color)) {
            return *known;
        }
        return resolve(color);
    }
    // The same when it is the last answer and still valid; nullopt when it must be worked out.
    std::optional<DeviceColor> resolved_color(COLORREF color) const {
        const ResolvedColor& last = last_resolved_;
        if (last.color == color && last.generation == hardware_.generation()) {
            return last.device;
        }
        return std::nullopt;
    }
    uint32_t value_of(COLORREF color) { return device_color(color).value; }
    COLORREF shown_color(uint32_t value) const;
    // Whether a point on the surface lies inside the visible rectangle and the clip region.
    bool paintable(Point at) const {
        if (!target_.visible.contains(at.x, at.y) ||
            (visible_region_ && !visible_region_->contains(at.x, at.y))) {
            return false;
        }
        return !clip_ || clip_->contains(at.x - target_.origin.x, at.y - target_.origin.y);
    }
    Painter painter();
    // The same, further limited to a box in surface coordinates.
    Painter painter_within(const Rect& box);
    Point to_surface(int32_t x, int32_t y) const {
        return {x + target_.origin.x, y + target_.origin.y};
    }

    std::optional<Stroke> stroke();
    std::optional<Fill> fill();

    // Saves everything selected and set; the new depth of the stack of saved states.
    int save();
    // Level n > 0 restores the state SaveDC returned n for, n < 0 the state saved −n saves ago;
    // the states saved after it are dropped. False when there is no such state.
    bool restore(int level);

    // Plain drawing state, read and written by the API directly.
    DrawingModes modes;

  private:
    template <typename T>
    T& swap_selection(T*& slot, T& next) {
        T& previous = *slot;
        previous.note_deselected();
        next.note_selected();
        slot = &next;
        return previous;
    }

    const BandRegion* visible_region() const {
        return visible_region_ ? &*visible_region_ : nullptr;
    }
    DeviceColor resolve(COLORREF color);
    // Every change of surface goes through here: the last resolved colour was for the old one.
    void retarget(const DrawingTarget& target);

    // What save() keeps. Its objects count as selected while it is kept, so they cannot be
    // deleted from under it.
    struct SavedState {
        DrawingModes modes;
        Pen* pen;
        Brush* brush;
        Font* font;
        Palette* palette;
        bool background_palette;
        Bitmap* bitmap;
        std::optional<SpanRows> clip;
    };
    SavedState current_state() const;
    static void release(const SavedState& state);

    DcKind kind_;
    HardwarePalette& hardware_;
    DrawingJournal& journal_;
    DrawingTarget target_;
    Pen* pen_;
    Brush* brush_;
    Font* font_;
    Palette* palette_;
    Bitmap* bitmap_ = nullptr;
    bool background_palette_ = false;
    std::optional<SpanRows> clip_;
    Rect clip_bounds_;  // of clip_, in the context's coordinates
    // What other windows leave of the visible rectangle, when that is not a rectangle.
    std::optional<BandRegion> visible_region_;
    bool rectangular_ = true;  // no clip_ and no visible_region_
    std::vector<SavedState> saved_;

    // The last resolved colour, valid while the target and the hardware palette's generation
    // stay the same.
    struct ResolvedColor {
        COLORREF color = 0;
        uint64_t generation = UINT64_MAX;
        DeviceColor device;
    } last_resolved_;
};

}  // namespace platform::gdi
