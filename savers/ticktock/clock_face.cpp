// The clock's shapes, drawn at the current local time. The face and the hour and minute hands are
// redrawn only when the minute changes; in between, the second hand is drawn by inverting the
// pixels under it, so drawing it again at the same second erases it.
#include "clock_face.h"

#include "fixed_point.h"

typedef struct DIALPOINT {
    int16_t x;
    int16_t y;
} DIALPOINT;

typedef struct ROTATION {
    FIXED cosine;
    FIXED sine;
} ROTATION;

// 65536 * sin(6k degrees): the sine of k minutes or seconds past the hour.
static const FIXED clock_sines[60] = {
    0,      6850,   13625,  20251,  26655,  32767,  38521,  43852,  48702,  53019,  56755,  59870,
    62328,  64103,  65176,  65535,  65176,  64103,  62328,  59870,  56755,  53019,  48702,  43852,
    38521,  32768,  26656,  20251,  13625,  6850,   0,      -6850,  -13625, -20251, -26655, -32767,
    -38520, -43851, -48702, -53019, -56755, -59870, -62328, -64103, -65176, -65535, -65177, -64103,
    -62328, -59870, -56755, -53019, -48702, -43852, -38521, -32768, -26656, -20252, -13626, -6850,
};

static const DIALPOINT hour_hand[] = {{8, 0}, {0, 60}, {-8, 0}, {0, -10}};
static const DIALPOINT minute_hand[] = {{6, 0}, {0, 80}, {-6, 0}, {0, -15}};
static const DIALPOINT second_hand[] = {{0, -15}, {0, 85}};
static const DIALPOINT minute_mark = {0, 94};
static const DIALPOINT hour_mark[] = {{-3, 94}, {-3, 100}, {3, 100}, {3, 94}, {0, 97}};
static const DIALPOINT face_corners[] = {{-85, -85}, {85, 85}};
static const DIALPOINT bare_dial_corners[] = {{-86, -86}, {86, 86}};

static const COLORREF hour_hand_color = RGB(255, 0, 255);
static const COLORREF minute_hand_color = RGB(128, 0, 128);
static const COLORREF face_color = RGB(0, 255, 255);
static const COLORREF mark_color = RGB(0, 128, 128);
static const COLORREF black = RGB(0, 0, 0);

static const ROTATION upright = {FIXED_ONE, 0};

// 65536 * 65536 / 720: one minute of the hour hand's 720-minute turn, in FixedSin's angle units.
static const FIXED hour_hand_step = 5965232;

static int32_t clock_width;
static int32_t clock_height;
static int32_t divisor_x;
static int32_t divisor_y;

static dostime_t last_drawn;

void ClockScale(int16_t width, int16_t height) {
    clock_width = width;
    clock_height = height;
    divisor_x = ((width + 399) / width + 100) * 2;
    divisor_y = ((height + 399) / height + 100) * 2;
}

// Minute or second k of the hour.
static ROTATION ClockPosition(int16_t k) {
    return {clock_sines[(k + 15) % 60], clock_sines[k]};
}

// The hour hand moves every minute: m = hour * 60 + minute.
static ROTATION ClockHourPosition(int32_t m) {
    return {FixedSin(FixedMul(m + 180, hour_hand_step)), FixedSin(FixedMul(m, hour_hand_step))};
}

// The final scaling keeps the low 32 bits, as the 32-bit arithmetic it was designed for did.
static int ClockPixel(int32_t rotated, int32_t divisor, int32_t extent) {
    int32_t scaled = (rotated + divisor * 32768) / divisor;
    uint32_t product = (uint32_t)scaled * (uint32_t)(extent + 4) + 32768u;
    return (int)((int32_t)product >> 16);
}

static POINT ClockTransform(DIALPOINT point, ROTATION rotation) {
    int32_t x = point.x * rotation.cosine + point.y * rotation.sine;
    int32_t y = point.x * rotation.sine - point.y * rotation.cosine;
    POINT pixel;
    pixel.x = (int16_t)ClockPixel(x, divisor_x, clock_width);
    pixel.y = (int16_t)ClockPixel(y, divisor_y, clock_height);
    return pixel;
}

static void ClockFillPolygon(HDC image, const DIALPOINT* shape, int count, ROTATION rotation) {
    POINT points[5];
    for (int i = 0; i < count; ++i) {
        points[i] = ClockTransform(shape[i], rotation);
    }
    Polygon(image, points, count);
}

static void ClockSetPixel(HDC image, DIALPOINT point, ROTATION rotation, COLORREF color) {
    POINT pixel = ClockTransform(point, rotation);
    SetPixel(image, pixel.x, pixel.y, color);
}

static void ClockDrawMarks(HDC image, const CLOCKPARTS* parts) {
    HBRUSH brush = CreateSolidBrush(mark_color);
    HGDIOBJ old_pen = SelectObject(image, GetStockObject(NULL_PEN));
    HGDIOBJ old_brush = SelectObject(image, brush);
    SetROP2(image, R2_COPYPEN);
    for (int16_t k = 0; k < 60; ++k) {
        ROTATION at = ClockPosition(k);
        if (parts->hour_marks && k % 5 == 0) {
            ClockFillPolygon(image, hour_mark, 4, at);
            ClockSetPixel(image, hour_mark[4], at, mark_color);
        } else if (parts->minute_marks) {
            ClockSetPixel(image, minute_mark, at, mark_color);
        }
    }
    SelectObject(image, old_brush);
    SelectObject(image, old_pen);
    DeleteObject(brush);
}

static void ClockDrawFace(HDC image, const CLOCKPARTS* parts) {
    const DIALPOINT* corners = parts->face ? face_corners : bare_dial_corners;
    HBRUSH brush = CreateSolidBrush(parts->face ? face_color : black);
    HGDIOBJ old_pen = SelectObject(image, GetStockObject(NULL_PEN));
    HGDIOBJ old_brush = SelectObject(image, brush);
    POINT from = ClockTransform(corners[0], upright);
    POINT to = ClockTransform(corners[1], upright);
    Ellipse(image, from.x, from.y, to.x, to.y);
    SelectObject(image, old_brush);
    SelectObject(image, old_pen);
    DeleteObject(brush);
}

static void ClockDrawHand(HDC image, const DIALPOINT* shape, ROTATION rotation, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ old_pen = SelectObject(image, pen);
    HGDIOBJ old_brush = SelectObject(image, brush);
    ClockFillPolygon(image, shape, 4, rotation);
    SelectObject(image, old_brush);
    SelectObject(image, old_pen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// Inverting, or leaving everything as it is when the second hand is not shown. A null pen
// would invert nothing, so a stock pen is made current for the line.
static void ClockDrawSecondHand(HDC image, const CLOCKPARTS* parts, int16_t second) {
    ROTATION at = ClockPosition(second);
    POINT from = ClockTransform(second_hand[0], at);
    POINT to = ClockTransform(second_hand[1], at);
    HGDIOBJ old_pen = SelectObject(image, GetStockObject(BLACK_PEN));
    SetROP2(image, parts->second_hand ? R2_NOT : R2_NOP);
    MoveTo(image, from.x, from.y);
    LineTo(image, to.x, to.y);
    SelectObject(image, old_pen);
}

void ClockDrawFrame(HDC image, const CLOCKPARTS* parts, BOOL full) {
    if (full) {
        last_drawn.minute = 60;
        ClockDrawMarks(image, parts);
    }
    dostime_t now;
    dos_gettime(&now);
    if (now.minute == last_drawn.minute) {
        ClockDrawSecondHand(image, parts, last_drawn.second);
    } else {
        SetROP2(image, R2_COPYPEN);
        ClockDrawFace(image, parts);
        ClockDrawHand(image, hour_hand, ClockHourPosition(now.hour * 60 + now.minute),
                      hour_hand_color);
        ClockDrawHand(image, minute_hand, ClockPosition(now.minute), minute_hand_color);
    }
    ClockDrawSecondHand(image, parts, now.second);
    last_drawn = now;
}
