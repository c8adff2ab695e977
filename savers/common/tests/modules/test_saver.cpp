// A module of the LIBMAIN group for the tests of the contract and of the host: it scatters
// white pixels, one for every call of the continue callback, until the callback says stop. It
// refuses to load with no pixels to draw, and exports one routine of its own.
#include "saver.h"

static int16_t test_enabled;
static int16_t test_pixels;

static const SAVERSETTING test_settings[] = {
    {.key = "Test Saver On",
     .kind = SAVER_FLAG,
     .default_value = 1,
     .control = 10,
     .value = &test_enabled},
    {.key = "Test Saver Pixels",
     .kind = SAVER_NUMBER,
     .default_value = 1,
     .control = 11,
     .low = 1,
     .high = 100,
     .message = "Pixels must be between 1 and 100",
     .value = &test_pixels},
};

static BOOL TestInitialise(HINSTANCE) {
    return test_pixels != 0;
}

// The number of pixels each call draws.
static int16_t TESTPIXELS(void) {
    return test_pixels;
}

static const EXPORTENTRY test_exports[] = {{6, "TESTPIXELS", EXPORTPROC(TESTPIXELS)}};

extern const SAVERMODULE SAVER_MODULE = {.title = "Test pattern",
                                         .flag_rule = SAVER_YES_UNLESS_N,
                                         SAVER_TABLE(test_settings),
                                         .initialise = TestInitialise,
                                         .extra_exports = test_exports,
                                         .extra_export_count = std::size(test_exports)};

int16_t SAVERDRAW(HWND window, HDC dc, HINSTANCE, SAVERCONTINUEPROC keep_going) {
    RECT area;
    GetWindowRect(window, &area);
    SaverSeed(GetTickCount());
    do {
        for (int16_t i = 0; i < test_pixels; ++i) {
            SetPixel(dc, SaverRandomBelow(static_cast<int16_t>(area.right)),
                     SaverRandomBelow(static_cast<int16_t>(area.bottom)), RGB(255, 255, 255));
        }
    } while (keep_going());
    return 0;
}

BOOL SAVERDLGPROC(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}
