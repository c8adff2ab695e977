/*
 * Paints a frame from the outside in, then the caption, using only the rectangles of a FrameLayout
 * and the state in a FrameLook. paint_frame does both parts; paint_caption can run alone when just
 * the text or its colours change. Nothing here looks at the window itself, so the caller must pass
 * a layout and look that belong together.
 */
#include "user/frame/frame_painter.h"

#include "user/controls/control_drawing.h"
#include "user/frame/caption_boxes.h"
#include "win16/gdi_dc.h"
#include "win16/gdi_objects.h"
#include "win16/gdi_text.h"

namespace platform {

namespace {

COLORREF color(int index) {
    return GetSysColor(index);
}

// The frame's four sides between `rect` and its inside `x` and `y` pixels in.
void fill_band(HDC dc, const RECT& rect, int x, int y, COLORREF band) {
    auto side = [&](int left, int top, int right, int bottom) {
        fill_with_color(dc, rect_from(left, top, right, bottom), band);
    };
    // Top and bottom take the full width, and left and right only the rows between them, so no
    // corner is filled twice.
    side(rect.left, rect.top, rect.right, rect.top + y);
    side(rect.left, rect.bottom - y, rect.right, rect.bottom);
    side(rect.left, rect.top + y, rect.left + x, rect.bottom - y);
    side(rect.right - x, rect.top + y, rect.right, rect.bottom - y);
}

// Sizing frames have border colours of their own; the other banded frame shares the caption's
// colour.
COLORREF band_color(FrameKind kind, bool active) {
    if (kind == FrameKind::Sizing) {
        return color(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    }
    return color(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
}

void paint_edge(HDC dc, const FrameLayout& layout, bool active) {
    const COLORREF line = color(COLOR_WINDOWFRAME);
    frame_with_color(dc, layout.outer, line);
    // A thin frame is the outer line alone, with no band or inner line.
    if (layout.kind == FrameKind::Thin) {
        return;
    }
    const int x = layout.thickness_x;
    const int y = layout.thickness_y;
    // The thickness includes both lines, hence the 2. With a thickness of 4, the outer line is on
    // pixel 0, the band on 1 and 2, and the inner line on 3.
    fill_band(dc, inset(layout.outer, 1), x - 2, y - 2, band_color(layout.kind, active));
    const RECT inner = rect_from(layout.outer.left + x - 1, layout.outer.top + y - 1,
                                 layout.outer.right - x + 1, layout.outer.bottom - y + 1);
    frame_with_color(dc, inner, line);
}

void paint_title(HDC dc, const FrameLayout& layout, const FrameLook& look) {
    // The context belongs to the caller, so its font is selected again at the end.
    HGDIOBJ previous_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetTextColor(dc, color(look.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT title = layout.title;
    // The length is passed because a string_view need not end in a null.
    DrawText(dc, look.text.data(), static_cast<int>(look.text.size()), &title,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, previous_font);
}

}  // namespace

void paint_frame(HDC dc, const FrameLayout& layout, const FrameLook& look) {
    // A window may have a caption but no frame kind, or a frame but no caption; the two are
    // decided separately.
    if (layout.kind != FrameKind::None) {
        paint_edge(dc, layout, look.active);
    }
    paint_caption(dc, layout, look);
}

void paint_caption(HDC dc, const FrameLayout& layout, const FrameLook& look) {
    if (!layout.caption) {
        return;
    }
    const RECT& caption = *layout.caption;
    RECT bar = caption;
    // The caption's last row is kept for the line below the bar; the boxes and title stop above it
    // as well.
    bar.bottom = static_cast<int16_t>(caption.bottom - 1);
    fill_with_color(dc, bar, color(look.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    draw_line(dc, caption.left, bar.bottom, caption.right, bar.bottom, color(COLOR_WINDOWFRAME));
    // The bar has to be filled before this, or it would cover the text and the boxes.
    paint_title(dc, layout, look);
    if (layout.system_box) {
        paint_system_box(dc, *layout.system_box);
    }
    if (layout.minimize_box) {
        paint_size_box(dc, *layout.minimize_box, SizeBox::Minimize);
    }
    if (layout.maximize_box) {
        // A maximised window shows the restore arrows, in step with the command a press on this
        // box sends.
        paint_size_box(dc, *layout.maximize_box,
                       look.zoomed ? SizeBox::Restore : SizeBox::Maximize);
    }
}

}  // namespace platform
