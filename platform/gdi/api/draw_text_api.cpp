/*
 * Lays out text in a rectangle and draws it, or only measures it. The text is broken into lines by
 * lay_out_text; the helpers then derive the first line's top and each line's left edge from the
 * format flags, and painting steps down one line height at a time. The returned height is the line
 * height times the number of lines in both cases.
 */
#include <algorithm>
#include <cstring>
#include <string_view>

#include "gdi/api/gdi_access.h"
#include "gdi/api/text_style.h"
#include "gdi/journal/journal_entry.h"
#include "gdi/text/text_layout.h"
#include "win16/gdi_text.h"

using namespace platform::gdi;

namespace {

// Half of a leftover, rounded down, so the odd pixel goes right or below.
int half_of(int leftover) {
    // Plain division rounds toward zero, so negative leftovers are handled apart: 5 gives 2, and
    // -3 gives -2.
    return leftover >= 0 ? leftover / 2 : -((1 - leftover) / 2);
}

int line_left(const RECT& rect, UINT format, int width) {
    // DT_CENTER wins when DT_RIGHT is also set.
    if (format & DT_CENTER) {
        return rect.left + half_of(rect.right - rect.left - width);
    }
    if (format & DT_RIGHT) {
        return rect.right - width;
    }
    return rect.left;
}

int first_line_top(const RECT& rect, UINT format, int line_height) {
    // Vertical alignment applies to single-line text only; other text starts at the top of the
    // rectangle.
    if (!(format & DT_SINGLELINE)) {
        return rect.top;
    }
    if (format & DT_VCENTER) {
        return rect.top + half_of(rect.bottom - rect.top - line_height);
    }
    if (format & DT_BOTTOM) {
        return rect.bottom - line_height;
    }
    return rect.top;
}

}  // namespace

int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || !rect || !text) {
        return 0;
    }
    // A negative count means zero-terminated text; otherwise exactly count characters are taken,
    // without looking for a terminator.
    std::string_view whole(text, count < 0 ? std::strlen(text) : size_t(count));
    record_call(*dc, "DrawText",
                {rect->left, rect->top, rect->right, rect->bottom, int32_t(format)},
                [&](JournalEntry& entry) {
                    entry.pen = journal_color(*dc, dc->modes.text_color);
                    entry.text = whole;
                });
    const BitmapFont& font = dc->font().face();
    const FontMetrics& metrics = font.metrics();
    LayoutRules rules{(format & DT_SINGLELINE) != 0, (format & DT_WORDBREAK) != 0,
                      (format & DT_NOPREFIX) == 0, rect->right - rect->left};
    std::vector<TextLine> lines = lay_out_text(whole, font, rules);
    int line_height =
        metrics.height + ((format & DT_EXTERNALLEADING) ? metrics.external_leading : 0);
    int height = line_height * int(lines.size());
    // Measuring changes only the right and bottom edges and returns before anything is painted.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines) {
            widest = std::max(widest, line.width);
        }
        rect->right = int16_t(rect->left + widest);
        rect->bottom = int16_t(rect->top + height);
        return height;
    }
    Point corner = dc->to_surface(rect->left, rect->top);
    // Only the corner is mapped and the size is carried over, which gives the clip box in surface
    // coordinates.
    Rect box{corner.x, corner.y, corner.x + (rect->right - rect->left),
             corner.y + (rect->bottom - rect->top)};
    Painter painter = (format & DT_NOCLIP) ? dc->painter() : dc->painter_within(box);
    TextStyle style = text_style_of(*dc);
    int top = first_line_top(*rect, format, line_height);
    for (const TextLine& line : lines) {
        // One style object serves all lines, so this must be set for each, or a line would take
        // over the underline of the line before.
        style.underlined_char = line.underlined_char;
        paint_text(painter, font, dc->to_surface(line_left(*rect, format, line.width), top),
                   line.text, style);
        top += line_height;
    }
    return height;
}
