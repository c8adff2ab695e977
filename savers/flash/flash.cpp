// FLASH: the picture on the screen when the saver starts, blacked out, with an elliptical spot
// of light gliding over it: inside the spot the old picture shows. The spot moves in straight
// lines and bounces off the edges in a new random direction.
#include "saver.h"

static int16_t flash_enabled;
static int16_t flash_size;
static int16_t flash_speed;

static const SAVERSETTING flash_settings[] = {
    {.key = "Flashlight On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SAVER_ENABLED_BOX,
     .value = &flash_enabled},
    {.key = "Flashlight Size",
     .kind = SAVER_NUMBER,
     .default_value = 75,
     .control = SAVER_FIRST_FIELD,
     .low = 30,
     .high = 300,
     .message = "The size of the spot must be between 30 and 300",
     .value = &flash_size},
    {.key = "Flashlight Speed",
     .kind = SAVER_NUMBER,
     .default_value = 2,
     .control = SAVER_SECOND_FIELD,
     .low = 1,
     .high = 20,
     .message = "The speed of the spot must be between 1 and 20",
     .value = &flash_speed},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Flashlight", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(flash_settings)};

// A memory device context with its own bitmap selected.
typedef struct FLASHIMAGE {
    HDC dc;
    HBITMAP bitmap;
    HBITMAP original;
} FLASHIMAGE;

typedef struct FLASHSPOT {
    RECT area;
    int16_t width;
    int16_t height;
    int16_t border;  // black around the ellipse: wider than a frame's move, so it erases
    FIXED x;         // the top-left corner of the ellipse's box on the screen
    FIXED y;
    FIXED vx;
    FIXED vy;
    BOOL right;
    BOOL down;
    BOOL new_velocity;
} FLASHSPOT;

static BOOL FlashCreateImage(HDC dc, int16_t width, int16_t height, FLASHIMAGE* image) {
    image->dc = CreateCompatibleDC(dc);
    if (!image->dc) {
        return FALSE;
    }
    image->bitmap = CreateCompatibleBitmap(dc, width, height);
    if (!image->bitmap) {
        DeleteDC(image->dc);
        image->dc = HDC();
        return FALSE;
    }
    image->original = HBITMAP(SelectObject(image->dc, image->bitmap));
    return TRUE;
}

static void FlashDeleteImage(FLASHIMAGE* image) {
    if (!image->dc) {
        return;
    }
    SelectObject(image->dc, image->original);
    DeleteObject(image->bitmap);
    DeleteDC(image->dc);
    image->dc = HDC();
}

static int16_t FlashWhole(FIXED value) {
    return static_cast<int16_t>(value >> 16);
}

// The largest 16-bit value whose square does not exceed `value`.
static uint32_t FlashSquareRoot(uint32_t value) {
    uint32_t root = 0;
    for (uint32_t bit = 1u << 15; bit; bit >>= 1) {
        uint32_t trial = root | bit;
        if (trial * trial <= value) {
            root = trial;
        }
    }
    return root;
}

static void FlashNewVelocity(FLASHSPOT* spot) {
    uint32_t across = 2u * static_cast<uint32_t>(SaverRand());
    uint32_t down = FlashSquareRoot((65535u - ((across * across) >> 16)) << 16);
    int32_t speed = flash_speed;
    spot->vx = (spot->right ? static_cast<FIXED>(across) : -static_cast<FIXED>(across)) * speed;
    spot->vy = (spot->down ? static_cast<FIXED>(down) : -static_cast<FIXED>(down)) * speed;
    spot->new_velocity = FALSE;
}

// Reflects the spot back inside at an edge it passed and heads it away from that edge, keeping
// the other direction as its velocity has it.
static void FlashBounce(FLASHSPOT* spot) {
    const RECT* area = &spot->area;
    FIXED right_edge = static_cast<FIXED>(area->right - spot->width) << 16;
    FIXED bottom_edge = static_cast<FIXED>(area->bottom - spot->height) << 16;
    if (FlashWhole(spot->x) < area->left) {
        spot->x = (static_cast<FIXED>(area->left) << 17) - spot->x;
        spot->right = TRUE;
        spot->down = spot->vy > 0;
        spot->new_velocity = TRUE;
    } else if (FlashWhole(spot->x) >= area->right - spot->width) {
        spot->x = 2 * right_edge - spot->x;
        spot->right = FALSE;
        spot->down = spot->vy > 0;
        spot->new_velocity = TRUE;
    }
    if (FlashWhole(spot->y) < area->top) {
        spot->y = (static_cast<FIXED>(area->top) << 17) - spot->y;
        spot->down = TRUE;
        spot->right = spot->vx > 0;
        spot->new_velocity = TRUE;
    } else if (FlashWhole(spot->y) >= area->bottom - spot->height) {
        spot->y = 2 * bottom_edge - spot->y;
        spot->down = FALSE;
        spot->right = spot->vx > 0;
        spot->new_velocity = TRUE;
    }
}

// The spot image: black, drawn into only through the ellipse inside its border.
static BOOL FlashCreateSpot(HDC dc, const FLASHSPOT* spot, FLASHIMAGE* image) {
    int16_t width = static_cast<int16_t>(spot->width + 2 * spot->border);
    int16_t height = static_cast<int16_t>(spot->height + 2 * spot->border);
    if (spot->width < 1 || spot->height < 1 || spot->border < 1 ||
        !FlashCreateImage(dc, width, height, image)) {
        return FALSE;
    }
    RECT all = {0, 0, width, height};
    FillRect(image->dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    HRGN ellipse = CreateEllipticRgn(spot->border, spot->border, spot->border + spot->width,
                                     spot->border + spot->height);
    SelectClipRgn(image->dc, ellipse);
    DeleteObject(ellipse);
    return TRUE;
}

static void FlashPlace(FLASHSPOT* spot) {
    const RECT* area = &spot->area;
    int32_t span_x = area->right - area->left - spot->width;
    int32_t span_y = area->bottom - area->top - spot->height;
    spot->x = (span_x * SaverRand() + (static_cast<int32_t>(area->left) << 15)) << 1;
    spot->y = (span_y * SaverRand() + (static_cast<int32_t>(area->top) << 15)) << 1;
    spot->right = SaverRand() & 1;
    spot->down = SaverRand() & 1;
    spot->new_velocity = TRUE;
}

static void FlashGlide(HDC dc, HDC picture, const FLASHIMAGE* image, FLASHSPOT* spot,
                       SAVERCONTINUEPROC keep_going) {
    int16_t width = static_cast<int16_t>(spot->width + 2 * spot->border);
    int16_t height = static_cast<int16_t>(spot->height + 2 * spot->border);
    FlashPlace(spot);
    while (keep_going()) {
        FlashBounce(spot);
        if (spot->new_velocity) {
            FlashNewVelocity(spot);
        }
        int16_t x = static_cast<int16_t>(FlashWhole(spot->x) - spot->border);
        int16_t y = static_cast<int16_t>(FlashWhole(spot->y) - spot->border);
        BitBlt(image->dc, 0, 0, width, height, picture, x, y, SRCCOPY);
        BitBlt(dc, x, y, width, height, image->dc, 0, 0, SRCCOPY);
        spot->x += spot->vx;
        spot->y += spot->vy;
    }
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    FLASHSPOT spot = {};
    GetWindowRect(window, &spot.area);
    SaverSeed(GetTickCount());
    const RECT* area = &spot.area;
    int16_t width = static_cast<int16_t>(area->right - area->left);
    int16_t height = static_cast<int16_t>(area->bottom - area->top);
    FLASHIMAGE picture = {};
    if (FlashCreateImage(dc, width, height, &picture)) {
        BitBlt(picture.dc, 0, 0, width, height, dc, area->left, area->top, SRCCOPY);
    }
    if (!keep_going()) {
        FlashDeleteImage(&picture);
        return 0;
    }
    FillRect(dc, area, HBRUSH(GetStockObject(BLACK_BRUSH)));
    spot.width = flash_size;
    int32_t dots_x = GetDeviceCaps(dc, LOGPIXELSX);
    int32_t dots_y = GetDeviceCaps(dc, LOGPIXELSY);
    spot.height = static_cast<int16_t>((dots_y * spot.width + (dots_x >> 1)) / dots_x);
    spot.border = static_cast<int16_t>(flash_speed + 1);
    FLASHIMAGE image = {};
    // Without the picture or the spot (sizes from WIN.INI the dialog refuses) the screen stays
    // black until the host stops the run.
    if (picture.dc && FlashCreateSpot(dc, &spot, &image)) {
        FlashGlide(dc, picture.dc, &image, &spot, keep_going);
    } else {
        while (keep_going()) {
        }
    }
    FlashDeleteImage(&image);
    FlashDeleteImage(&picture);
    return 0;
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return SaverCompactDialog(dialog, message, wparam, lparam, &SAVER_MODULE);
}
