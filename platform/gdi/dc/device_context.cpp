#include "gdi/dc/device_context.h"

#include "gdi/palette/device_colors.h"

namespace platform::gdi {

DeviceContext::DeviceContext(DcKind kind, Surface& screen, HardwarePalette& hardware,
                             const DefaultObjects& defaults)
    : GdiObject(HandleType::DeviceContext),
      kind_(kind),
      hardware_(hardware),
      pen_(&defaults.pen),
      brush_(&defaults.brush),
      palette_(&defaults.palette) {
    pen_->note_selected();
    brush_->note_selected();
    palette_->note_selected();
    if (kind == DcKind::Memory) {
        select(defaults.bitmap);
    } else {
        target_ = {&screen, {0, 0}, screen.bounds()};
    }
}

DeviceContext::~DeviceContext() {
    pen_->note_deselected();
    brush_->note_deselected();
    palette_->note_deselected();
    if (bitmap_) {
        bitmap_->note_deselected();
    }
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
    if (kind_ != DcKind::Memory) {
        return nullptr;
    }
    Bitmap* previous = bitmap_;
    if (previous) {
        previous->note_deselected();
    }
    bitmap.note_selected();
    bitmap_ = &bitmap;
    target_ = {&bitmap.surface(), {0, 0}, bitmap.surface().bounds()};
    return previous;
}

DeviceContext::DeviceColor DeviceContext::resolve(COLORREF color) {
    uint32_t value =
        resolve_color(color, target_.surface->format(), palette_->palette(), hardware_);
    last_resolved_ = {color, hardware_.generation(), target_.surface, {value, shown_color(value)}};
    return last_resolved_.device;
}

COLORREF DeviceContext::shown_color(uint32_t value) const {
    return color_of(target_.surface->format(), value, hardware_).colorref();
}

void DeviceContext::set_clip(std::optional<SpanRows> clip) {
    clip_ = std::move(clip);
    clip_bounds_ = clip_ ? clip_->bounds() : Rect{};
}

Painter DeviceContext::painter() {
    if (!clip_) {
        return Painter(*target_.surface, target_.visible, nullptr, target_.origin);
    }
    Rect box = target_.visible.intersect(clip_bounds_.offset(target_.origin.x, target_.origin.y));
    return Painter(*target_.surface, box, &*clip_, target_.origin);
}

std::optional<Stroke> DeviceContext::stroke() {
    if (!pen_->draws()) {
        return std::nullopt;
    }
    return Stroke{value_of(pen_->color()), rop2, pen_->width()};
}

std::optional<Fill> DeviceContext::fill() {
    if (!brush_->paints()) {
        return std::nullopt;
    }
    return Fill{value_of(brush_->color()), rop2};
}

}  // namespace platform::gdi
