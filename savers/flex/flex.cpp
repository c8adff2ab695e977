// FLEX: two points wander over the screen and bounce off its edges; every frame a shape is drawn
// in outline between them (a line, a cross, a rectangle, a star, a triangle, a diamond, a V, a
// plus, a bow tie or an ellipse) and the one drawn `Flex Length` frames before is drawn again in
// black. The ribbon changes colour every 1000 frames and shape now and then.
#include "saver.h"

static int16_t flex_enabled;
static int16_t flex_fade;
static int16_t flex_length;
static int16_t flex_speed;

static const SAVERSETTING flex_settings[] = {
    {.key = "Flex On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SAVER_ENABLED_BOX,
     .value = &flex_enabled},
    {.key = "Flex Fade", .kind = SAVER_FLAG, .default_value = 0, .control = 6, .value = &flex_fade},
    {.key = "Flex Length",
     .kind = SAVER_NUMBER,
     .default_value = 30,
     .control = 4,
     .low = 1,
     .high = 200,
     .message = "The length of the trail must be between 1 and 200",
     .value = &flex_length},
    {.key = "Flex Speed",
     .kind = SAVER_NUMBER,
     .default_value = 80,
     .control = 5,
     .low = 0,
     .high = 100,
     .message = "The speed must be between 0 and 100",
     .value = &flex_speed},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Flex", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(flex_settings)};

// FLEX_ELLIPSE is the last shape number and has no case of its own in FlexDrawShape: the default
// branch draws it. FlexMove holds x at or right of the area's left edge, so FLEX_EMPTY cannot
// match a drawn point while that edge is not negative.
enum { FLEX_SHAPES = 10, FLEX_ELLIPSE = 9, FLEX_EMPTY = -1 };

// One ring slot: the two points and the shape between them; x0 < 0 marks an empty slot.
typedef struct FLEXSHAPE {
    int16_t x0, y0, x1, y1;
    int16_t type;
} FLEXSHAPE;

typedef struct FLEXPOINT {
    int16_t x, y, vx, vy;
} FLEXPOINT;

// Gives 1 to 10 and never 0, so a point keeps moving on both axes. The caller adds the sign.
static int16_t FlexSpeedStep() {
    return static_cast<int16_t>(SaverRandomBelow(10) + 1);
}

// A step of the point; past an edge it stands on the edge's last pixel and turns back at a new
// speed.
static void FlexMove(FLEXPOINT* point, const RECT* area) {
    // The axes are handled separately, so a point can turn on both in a corner. The right and
    // bottom edges lie outside the area: with right at 640, x = 636 and vx = 7 give 643, which
    // becomes 639 with a new vx between -1 and -10.
    point->x = static_cast<int16_t>(point->x + point->vx);
    point->y = static_cast<int16_t>(point->y + point->vy);
    if (point->x < area->left) {
        point->x = static_cast<int16_t>(area->left);
        point->vx = FlexSpeedStep();
    } else if (point->x >= area->right) {
        point->x = static_cast<int16_t>(area->right - 1);
        point->vx = static_cast<int16_t>(-FlexSpeedStep());
    }
    if (point->y < area->top) {
        point->y = static_cast<int16_t>(area->top);
        point->vy = FlexSpeedStep();
    } else if (point->y >= area->bottom) {
        point->y = static_cast<int16_t>(area->bottom - 1);
        point->vy = static_cast<int16_t>(-FlexSpeedStep());
    }
}

// LineTo leaves out the end pixel, so closed shapes repeat their first point to join up. An open
// shape lacks its last pixel both when drawn and when erased.
static void FlexPolyline(HDC dc, const POINT* points, int16_t count) {
    MoveTo(dc, points[0].x, points[0].y);
    for (int16_t i = 1; i < count; ++i) {
        LineTo(dc, points[i].x, points[i].y);
    }
}

static void FlexLine(HDC dc, int x0, int y0, int x1, int y1) {
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

// The high 16 bits of the 32-bit product: a half-extent scaled by a 16.16 sine or cosine.
static int16_t FlexScale(int16_t half, int32_t coefficient) {
    // The shift rounds down, so mirrored offsets can differ by a pixel: 100 with 38521 gives 58,
    // with -38521 it gives -59. The product of a 16-bit half and the star's largest coefficient,
    // 62328, still fits in 32 bits.
    return static_cast<int16_t>((static_cast<int32_t>(half) * coefficient) >> 16);
}

static POINT FlexPoint(int x, int y) {
    return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// The tips are joined by skipping one each time, which makes five crossing strokes instead of a
// pentagon. The half-extents keep their sign, so the star turns upside down when the second point
// is above the first.
static void FlexStar(HDC dc, const FLEXSHAPE* s, int16_t cx, int16_t cy) {
    int16_t hx = static_cast<int16_t>(static_cast<int16_t>(s->x1 - s->x0) >> 1);
    int16_t hy = static_cast<int16_t>(static_cast<int16_t>(s->y1 - s->y0) >> 1);
    const POINT points[] = {
        FlexPoint(cx, cy + hy),
        FlexPoint(cx + FlexScale(hx, -38521), cy + FlexScale(hy, -53020)),
        FlexPoint(cx + FlexScale(hx, 62328), cy + FlexScale(hy, 20251)),
        FlexPoint(cx + FlexScale(hx, -62328), cy + FlexScale(hy, 20251)),
        FlexPoint(cx + FlexScale(hx, 38521), cy + FlexScale(hy, -53020)),
        FlexPoint(cx, cy + hy),
    };
    FlexPolyline(dc, points, static_cast<int16_t>(std::size(points)));
}

// The result depends on the slot's contents alone. Erasing relies on this: the same slot drawn
// with the black pen must cover the same pixels as before.
static void FlexDrawShape(HDC dc, const FLEXSHAPE* s) {
    int16_t x0 = s->x0, y0 = s->y0, x1 = s->x1, y1 = s->y1;
    int16_t cx = static_cast<int16_t>((x0 + x1) >> 1);
    int16_t cy = static_cast<int16_t>((y0 + y1) >> 1);
    switch (s->type) {
        case 0:
            FlexLine(dc, x0, y0, x1, y1);
            break;
        case 1:
            FlexLine(dc, x0, y0, x1, y1);
            FlexLine(dc, x0, y1, x1, y0);
            break;
        case 2: {
            const POINT box[] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
            FlexPolyline(dc, box, 5);
            break;
        }
        case 3:
            FlexStar(dc, s, cx, cy);
            break;
        case 4: {
            const POINT triangle[] = {{x0, y1}, {cx, y0}, {x1, y1}, {x0, y1}};
            FlexPolyline(dc, triangle, 4);
            break;
        }
        case 5: {
            const POINT diamond[] = {{cx, y0}, {x0, cy}, {cx, y1}, {x1, cy}, {cx, y0}};
            FlexPolyline(dc, diamond, 5);
            break;
        }
        case 6: {
            const POINT vee[] = {{x0, y0}, {cx, y1}, {x1, y0}};
            FlexPolyline(dc, vee, 3);
            break;
        }
        case 7:
            FlexLine(dc, cx, y0, cx, y1);
            FlexLine(dc, x0, cy, x1, cy);
            break;
        case 8: {
            const POINT bow[] = {{x0, y0}, {x1, y1}, {x0, y1}, {x1, y0}, {x0, y0}};
            FlexPolyline(dc, bow, 5);
            break;
        }
        default:
            // The points may lie either way round, so the corners are sorted into left, top, right
            // and bottom.
            Ellipse(dc, x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, x0 < x1 ? x1 : x0, y0 < y1 ? y1 : y0);
            break;
    }
}

// Putting the old pen back leaves the coloured pen unselected, so SAVERDRAW can delete it.
static void FlexDrawWith(HDC dc, HPEN pen, const FLEXSHAPE* shape) {
    HGDIOBJ previous = SelectObject(dc, pen);
    FlexDrawShape(dc, shape);
    SelectObject(dc, previous);
}

static HPEN FlexShapePen(int16_t colour) {
    return CreatePen(PS_SOLID, 1, PALETTEINDEX(static_cast<WORD>(colour)));
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    RECT area;
    GetWindowRect(window, &area);
    // With Flex Fade set the old picture stays, and the erasing strokes gradually black it out
    // along the ribbon's path.
    if (!flex_fade) {
        FillRect(dc, &area, HBRUSH(GetStockObject(BLACK_BRUSH)));
    }
    // WIN.INI may hold a length of 0 or less, which the dialog never writes: it flexes as a
    // trail of one.
    int16_t length = flex_length > 0 ? flex_length : 1;
    // A failed allocation can return at once because no pen has been made and nothing is selected
    // into the device context yet.
    HGLOBAL ring_block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(length) * sizeof(FLEXSHAPE));
    if (!ring_block) {
        return 0;
    }
    FLEXSHAPE* ring = static_cast<FLEXSHAPE*>(GlobalLock(ring_block));
    for (int16_t i = 0; i < length; ++i) {
        ring[i].x0 = FLEX_EMPTY;
    }
    GlobalUnlock(ring_block);

    SaverSeed(GetTickCount());
    FLEXSHAPE current;
    current.type = SaverRandomBelow(FLEX_SHAPES);
    int16_t colour = static_cast<int16_t>(SaverRandomBelow(15) + 1);
    int16_t width = static_cast<int16_t>(area.right - area.left);
    int16_t height = static_cast<int16_t>(area.bottom - area.top);
    FLEXPOINT points[2];
    for (FLEXPOINT& point : points) {
        // Both speeds start positive, so the points first head right and down.
        point.vx = FlexSpeedStep();
        point.vy = FlexSpeedStep();
        point.x = SaverRandomBelow(width);
        point.y = SaverRandomBelow(height);
    }
    HPEN pen = FlexShapePen(colour);
    HPEN eraser = HPEN(GetStockObject(BLACK_PEN));
    // Ellipse fills its inside with the current brush. The null brush keeps it an outline, so it
    // does not cover the rest of the ribbon.
    HGDIOBJ previous_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    int16_t slot = 0;
    int16_t colour_frames = 0;
    int16_t shape_frames = 0;
    BOOL going = keep_going();
    while (going) {
        DWORD frame_start = GetTickCount();
        // The block is movable and unlocked between frames, so the pointer must be fetched again
        // each time.
        ring = static_cast<FLEXSHAPE*>(GlobalLock(ring_block));
        FlexMove(&points[0], &area);
        FlexMove(&points[1], &area);
        current.x0 = points[0].x;
        current.y0 = points[0].y;
        current.x1 = points[1].x;
        current.y1 = points[1].y;
        FlexDrawWith(dc, pen, &current);
        // The slot about to be reused holds the oldest shape. With a length of 30, frame 31
        // returns to slot 0 and erases the shape of frame 1. The erasing must come before the slot
        // is overwritten.
        if (ring[slot].x0 != FLEX_EMPTY) {
            FlexDrawWith(dc, eraser, &ring[slot]);
        }
        ring[slot] = current;
        if (++slot == length) {
            slot = 0;
        }
        // The ring stores no colour, since black erases them all. Shapes already on the screen
        // keep the old colour until their slot comes round.
        if (++colour_frames == 1000) {
            colour = static_cast<int16_t>(SaverRandomBelow(15) + 1);
            DeleteObject(pen);
            colour_frames = 0;
            pen = FlexShapePen(colour);
        }
        ++shape_frames;
        // An ellipse lasts 2222 frames and the other shapes 6666; the draw may pick the same shape
        // again. Each slot keeps its own type, so older shapes are still erased correctly after a
        // change.
        if (shape_frames == 6666 || (shape_frames == 2222 && current.type == FLEX_ELLIPSE)) {
            shape_frames = 0;
            current.type = SaverRandomBelow(FLEX_SHAPES);
        }
        GlobalUnlock(ring_block);
        // The wait counts from the start of the frame, so drawing time is included: speed 80 gives
        // frames of at least 20 ms, and 100 does not wait. The unsigned subtraction stays right
        // when the tick count wraps.
        if (flex_speed < 100) {
            DWORD frame_ms = static_cast<DWORD>(100 - flex_speed);
            while (GetTickCount() - frame_start < frame_ms) {
            }
        }
        going = keep_going();
    }
    // The eraser and the null brush are stock objects and need no deleting; the last coloured pen
    // and the ring belong to this function.
    DeleteObject(pen);
    SelectObject(dc, previous_brush);
    GlobalFree(ring_block);
    return 0;
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return SaverCompactDialog(dialog, message, wparam, lparam, &SAVER_MODULE);
}
