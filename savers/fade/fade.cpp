// FADE: blackens the picture on the screen one pixel at a time, in the order of a maximal-length
// shift register whose fields are the pixel's x and y, so every pixel goes black exactly once.
#include "saver.h"

static int16_t fade_enabled;

static const SAVERSETTING fade_settings[] = {
    {.key = "Fade On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = SAVER_ENABLED_BOX,
     .value = &fade_enabled},
};

extern const SAVERMODULE SAVER_MODULE = {
    .title = "Fade to black", .flag_rule = SAVER_YES_ONLY_Y, SAVER_TABLE(fade_settings)};

// Where no two-tap maximal-length register of the fields' total width exists, the register is
// wider and its spare bits widen the x field.
typedef struct FADEREGISTER {
    int16_t extra_bits;
    int16_t width;
    uint32_t feedback;  // the top bit and one low tap
} FADEREGISTER;

static const FADEREGISTER fade_registers[] = {
    {0, 17, 0x00010004}, {0, 18, 0x00020040}, {1, 20, 0x00080004}, {0, 20, 0x00080004},
    {0, 21, 0x00100002}, {0, 22, 0x00200001}, {0, 23, 0x00400010}, {1, 25, 0x01000004},
    {0, 25, 0x01000004}, {2, 28, 0x08000004}, {1, 28, 0x08000004}, {0, 28, 0x08000004},
    {0, 29, 0x10000002}, {1, 31, 0x40000004}, {0, 31, 0x40000004},
};

// The bits a coordinate below `size` needs: the smallest k >= 1 with 2^k >= size, 0 for sizes up
// to 1.
static int16_t FadeCoordinateBits(int16_t size) {
    if (size <= 1) {
        return 0;
    }
    int16_t bits = 1;
    while ((static_cast<int32_t>(1) << bits) < size) {
        ++bits;
    }
    return bits;
}

static const FADEREGISTER* FadeRegisterFor(int16_t x_bits, int16_t y_bits) {
    int16_t index = x_bits + y_bits - 17;
    return &fade_registers[index < 0 ? 0 : index];
}

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    RECT area;
    GetWindowRect(window, &area);
    int16_t width = static_cast<int16_t>(area.right);
    int16_t height = static_cast<int16_t>(area.bottom);
    int16_t x_bits = FadeCoordinateBits(width);
    int16_t y_bits = FadeCoordinateBits(height);
    const FADEREGISTER* shape = FadeRegisterFor(x_bits, y_bits);
    int16_t x_field = x_bits + shape->extra_bits;
    uint32_t x_mask = (static_cast<uint32_t>(1) << x_field) - 1;
    uint32_t y_mask = (static_cast<uint32_t>(1) << y_bits) - 1;
    uint32_t register_mask = (static_cast<uint32_t>(1) << shape->width) - 1;

    uint32_t start = GetTickCount() & register_mask;
    uint32_t bits = start;
    // The register never holds 0, so (0, 0) is blackened here.
    SetPixel(dc, 0, 0, RGB(0, 0, 0));
    for (uint32_t step = 0;; ++step) {
        uint32_t taps = bits & shape->feedback;
        uint32_t feedback = taps != 0 && taps != shape->feedback;
        bits = ((bits << 1) | feedback) & register_mask;
        int16_t x = static_cast<int16_t>(bits & x_mask);
        int16_t y = static_cast<int16_t>((bits >> x_field) & y_mask);
        // One test for both: which positions fall outside is as good as random.
        if ((x < width) & (y < height)) {
            SetPixel(dc, x, y, RGB(0, 0, 0));
        }
        if ((step & 0xFF) == 0 && !keep_going()) {
            return 0;
        }
        if (bits == start) {
            return 0;
        }
    }
}

BOOL SAVERDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return SaverCompactDialog(dialog, message, wparam, lparam, &SAVER_MODULE);
}
