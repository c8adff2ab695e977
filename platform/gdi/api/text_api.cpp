/*
 * Draws text through a context and reports text extents, font metrics and the face name. TextOut
 * and ExtTextOut both end in text_out, which validates, journals the call, fills the background
 * rectangle if asked, and then paints the glyphs. Measuring and drawing use the same selected font
 * face and the same text_of helper, so they agree on what an empty or negative count means.
 */
#include <cstring>
#include <span>
#include <string_view>

#include "gdi/api/gdi_access.h"
#include "gdi/api/text_style.h"
#include "gdi/journal/journal_entry.h"
#include "win16/gdi_text.h"

using namespace platform::gdi;

namespace {

std::string_view text_of(LPCSTR text, int count) {
    // The view covers exactly count characters and does not stop at a terminator, so the caller
    // must supply that many.
    return text && count > 0 ? std::string_view(text, size_t(count)) : std::string_view();
}

void record_text(DeviceContext& dc, const char* call, std::initializer_list<int32_t> args,
                 std::string_view text) {
    record_call(dc, call, args, [&](JournalEntry& entry) {
        entry.pen = journal_color(dc, dc.modes.text_color);
        // A missing brush colour in the entry therefore marks transparent background mode; the
        // rectangle fill of ETO_OPAQUE shows up in the options argument instead.
        if (dc.modes.background_mode == OPAQUE) {
            entry.brush = journal_color(dc, dc.modes.background_color);
        }
        entry.text = text;
    });
}

BOOL text_out(const char* call, HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
              UINT count, const int16_t* advances) {
    DeviceContext* dc = find_dc(hdc);
    // Null text is accepted with a zero count, which lets a caller fill the rectangle without
    // drawing characters.
    if (!dc || (count > 0 && !text)) {
        return FALSE;
    }
    if (rect) {
        record_text(*dc, call,
                    {x, y, int32_t(options), rect->left, rect->top, rect->right, rect->bottom},
                    text_of(text, int(count)));
    } else {
        record_text(*dc, call, {x, y, int32_t(options)}, text_of(text, int(count)));
    }
    Rect box = dc->target().visible;
    if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        Point corner = dc->to_surface(rect->left, rect->top);
        box = {corner.x, corner.y, corner.x + (rect->right - rect->left),
               corner.y + (rect->bottom - rect->top)};
    }
    TextStyle style = text_style_of(*dc);
    // The fill must precede the glyphs or it would cover them. It depends on the option alone, so
    // it happens even when the background mode is transparent.
    if (rect && (options & ETO_OPAQUE) && !box.empty()) {
        uint32_t background = dc->value_of(dc->modes.background_color);
        Painter painter = dc->painter_within(box);
        painter.fill_rows(SpanRows::rectangle(box), background, rop2_copy);
    }
    // ETO_OPAQUE by itself does not confine the glyphs; without ETO_CLIPPED they may run outside
    // the rectangle.
    Painter painter = rect && (options & ETO_CLIPPED) ? dc->painter_within(box) : dc->painter();
    std::span<const int16_t> spacing;
    if (advances) {
        // The advances array must hold count values, one per character.
        spacing = {advances, count};
    }
    paint_text(painter, dc->font().face(), dc->to_surface(x, y), text_of(text, int(count)), style,
               spacing);
    return TRUE;
}

}  // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    // A negative count is turned into 0 before the unsigned cast, which would otherwise make it
    // enormous.
    return text_out("TextOut", hdc, x, y, 0, nullptr, text, count < 0 ? 0 : UINT(count), nullptr);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int16_t* advances) {
    return text_out("ExtTextOut", hdc, x, y, options, rect, text, count, advances);
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) {
        return 0;
    }
    const BitmapFont& font = dc->font().face();
    // Width goes in the low word and height in the high word: 50 by 16 pixels gives 0x00100032.
    return DWORD(MAKELONG(WORD(font.width_of(text_of(text, count))), WORD(font.metrics().height)));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || !metrics) {
        return FALSE;
    }
    const Font& font = dc->font();
    const FontMetrics& face = font.face().metrics();
    *metrics = {};
    metrics->tmHeight = int16_t(face.height);
    metrics->tmAscent = int16_t(face.ascent);
    metrics->tmDescent = int16_t(face.descent);
    metrics->tmInternalLeading = int16_t(face.internal_leading);
    metrics->tmExternalLeading = int16_t(face.external_leading);
    metrics->tmAveCharWidth = int16_t(face.average_width);
    metrics->tmMaxCharWidth = int16_t(face.max_width);
    metrics->tmWeight = int16_t(face.weight);
    metrics->tmUnderlined = font.underline() ? 1 : 0;
    metrics->tmStruckOut = font.strike_out() ? 1 : 0;
    metrics->tmFirstChar = ' ';
    metrics->tmLastChar = 0xFF;
    metrics->tmDefaultChar = 0x7F;
    metrics->tmBreakChar = ' ';
    // Despite its name, TMPF_FIXED_PITCH set means variable pitch, so it belongs on the
    // proportional branch.
    metrics->tmPitchAndFamily = face.fixed_pitch ? FF_MODERN : TMPF_FIXED_PITCH | FF_SWISS;
    metrics->tmCharSet = ANSI_CHARSET;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    return TRUE;
}

int GetTextFace(HDC hdc, int size, LPSTR face) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || !face || size <= 0) {
        return 0;
    }
    const std::string& name = dc->font().face().metrics().face;
    // One byte is kept for the terminator: size 5 copies at most 4 characters, and size 1 writes
    // just the terminator. The length returned leaves the terminator out.
    size_t length = std::min(name.size(), size_t(size - 1));
    std::memcpy(face, name.data(), length);
    face[length] = '\0';
    return int(length);
}
