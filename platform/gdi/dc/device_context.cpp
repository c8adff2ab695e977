/*
 * Holds the selected objects, modes, clip and drawing target of a context, and builds painters,
 * strokes and fills from them. Each pointer held, in the current state or a saved one, is matched
 * by a selection note on its object, and release undoes those notes. Changes of target go through
 * retarget, which also drops the cached colour. Painters combine the target's visible box, the
 * clip and the region left by covering windows.
 */
#include "gdi/dc/device_context.h"

#include "gdi/palette/device_colors.h"

namespace platform::gdi {

DeviceContext::DeviceContext(DcKind kind, Surface& screen, HardwarePalette& hardware,
                             const DefaultObjects& defaults, DrawingJournal& journal)
    : GdiObject(HandleType::DeviceContext),
      kind_(kind),
      hardware_(hardware),
      journal_(journal),
      pen_(&defaults.pen),
      brush_(&defaults.brush),
      font_(&defaults.font),
      palette_(&defaults.palette) {
    pen_->note_selected();
    brush_->note_selected();
    font_->note_selected();
    palette_->note_selected();
    // A memory context draws on its selected bitmap, so it starts with the default one; select
    // also sets the target.
    if (kind == DcKind::Memory) {
        select(defaults.bitmap);
    } else {
        retarget({&screen, {0, 0}, screen.bounds()});
    }
}

void DeviceContext::place_on_screen(Point origin, const Rect& visible,
                                    std::span<const Rect> covered) {
    if (kind_ != DcKind::Screen) {
        return;
    }
    // The visible box is cut to the surface before the covering windows are subtracted.
    Rect box = visible.intersect(target_.surface->bounds());
    BandRegion left(box);
    for (const Rect& window : covered) {
        left.subtract(window);
    }
    // A remainder that is still a rectangle is kept as a plain box, which leaves the region empty
    // and lets rectangular_ be true when there is no clip.
    if (left.rectangular()) {
        visible_region_.reset();
        box = left.bounds();
    } else {
        visible_region_ = std::move(left);
    }
    rectangular_ = !clip_ && !visible_region_;
    retarget({target_.surface, origin, box});
}

DeviceContext::~DeviceContext() {
    // The saved levels hold their own selection notes, so objects in them would stay marked as
    // selected if just the current state were released.
    release(current_state());
    for (const SavedState& state : saved_) {
        release(state);
    }
}

DeviceContext::SavedState DeviceContext::current_state() const {
    return {modes, pen_, brush_, font_, palette_, background_palette_, bitmap_, clip_};
}

void DeviceContext::release(const SavedState& state) {
    state.pen->note_deselected();
    state.brush->note_deselected();
    state.font->note_deselected();
    state.palette->note_deselected();
    if (state.bitmap) {
        state.bitmap->note_deselected();
    }
}

int DeviceContext::save() {
    SavedState state = current_state();
    // The saved copy and the live context now both refer to these objects, so each gets a second
    // note.
    state.pen->note_selected();
    state.brush->note_selected();
    state.font->note_selected();
    state.palette->note_selected();
    if (state.bitmap) {
        state.bitmap->note_selected();
    }
    saved_.push_back(std::move(state));
    return int(saved_.size());
}

bool DeviceContext::restore(int level) {
    int depth = int(saved_.size());
    // Positive levels count from the bottom, negative ones from the top. With three saved states,
    // 2 gives index 1, -1 gives index 2, and -4 gives -1 and is refused.
    int index = level > 0 ? level - 1 : depth + level;
    if (level == 0 || index < 0 || index >= depth) {
        return false;
    }
    // The live state and the levels above the chosen one are released. The chosen one is not,
    // because its notes pass to the live state.
    release(current_state());
    for (int dropped = depth - 1; dropped > index; --dropped) {
        release(saved_[size_t(dropped)]);
    }
    // The state is moved out before resize destroys its slot.
    SavedState state = std::move(saved_[size_t(index)]);
    saved_.resize(size_t(index));
    modes = state.modes;
    pen_ = state.pen;
    brush_ = state.brush;
    font_ = state.font;
    palette_ = state.palette;
    background_palette_ = state.background_palette;
    bitmap_ = state.bitmap;
    // Without a bitmap, as in a screen context, the present target is kept, so a restore does not
    // undo place_on_screen.
    if (bitmap_) {
        retarget({&bitmap_->surface(), {0, 0}, bitmap_->surface().bounds()});
    }
    set_clip(std::move(state.clip));
    hardware_.note_change();
    return true;
}

std::string DeviceContext::describe() const {
    return label(kind_ == DcKind::Screen ? "screen device context" : "memory device context");
}

Palette& DeviceContext::select(Palette& palette, bool background) {
    background_palette_ = background;
    Palette& previous = swap_selection(palette_, palette);
    hardware_.note_change();
    return previous;
}

Bitmap* DeviceContext::select(Bitmap& bitmap) {
    // Screen contexts refuse a bitmap, and the null result leaves their state unchanged.
    if (kind_ != DcKind::Memory) {
        return nullptr;
    }
    Bitmap* previous = bitmap_;
    if (previous) {
        previous->note_deselected();
    }
    bitmap.note_selected();
    bitmap_ = &bitmap;
    retarget({&bitmap.surface(), {0, 0}, bitmap.surface().bounds()});
    return previous;
}

DeviceContext::DeviceColor DeviceContext::resolve(COLORREF color) {
    uint32_t value =
        resolve_color(color, target_.surface->format(), palette_->palette(), hardware_);
    // The palette generation is stored with the result so that a later palette change can be told
    // apart from a still valid entry.
    last_resolved_ = {color, hardware_.generation(), {value, shown_color(value)}};
    return last_resolved_.device;
}

void DeviceContext::retarget(const DrawingTarget& target) {
    target_ = target;
    // A pixel value depends on the surface format, so one cached for the old target must not
    // survive.
    last_resolved_ = {};
}

COLORREF DeviceContext::shown_color(uint32_t value) const {
    return color_of(target_.surface->format(), value, hardware_).colorref();
}

void DeviceContext::set_clip(std::optional<SpanRows> clip) {
    clip_ = std::move(clip);
    // The bounds are computed once here and reused for each painter, so the clip must be changed
    // through this method.
    clip_bounds_ = clip_ ? clip_->bounds() : Rect{};
    rectangular_ = !clip_ && !visible_region_;
}

Painter DeviceContext::painter() {
    const BandRegion* covered = visible_region();
    if (!clip_) {
        return Painter(*target_.surface, target_.visible, nullptr, target_.origin, covered);
    }
    // The clip is kept relative to the origin and shifted to surface pixels here: with origin
    // (100, 50), bounds 0, 0, 20, 10 become 100, 50, 120, 60.
    Rect box = target_.visible.intersect(clip_bounds_.offset(target_.origin.x, target_.origin.y));
    return Painter(*target_.surface, box, &*clip_, target_.origin, covered);
}

Painter DeviceContext::painter_within(const Rect& box) {
    Painter whole = painter();
    // The extra box can only narrow the area, since it is intersected with the context's own
    // limits.
    return Painter(whole.surface(), whole.clip_box().intersect(box), clip_ ? &*clip_ : nullptr,
                   target_.origin, visible_region());
}

std::optional<Stroke> DeviceContext::stroke() {
    if (!pen_->draws()) {
        return std::nullopt;
    }
    return Stroke{value_of(pen_->color()), modes.rop2, pen_->width()};
}

std::optional<Fill> DeviceContext::fill() {
    if (!brush_->paints()) {
        return std::nullopt;
    }
    return Fill{value_of(brush_->color()), modes.rop2};
}

}  // namespace platform::gdi
