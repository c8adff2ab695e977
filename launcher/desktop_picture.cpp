/*
 * Paints straight onto the screen's device context: either a PNG turned into a 24-bit bitmap and
 * stretched to the screen size, or one fill in the system's background colour.
 */
#include "launcher/desktop_picture.h"

#include "display/png_file.h"
#include "win16.h"

namespace launcher {

std::optional<std::string> paint_desktop_picture(const std::filesystem::path& image) {
    std::optional<platform::display::Frame> frame = platform::display::read_png(image);
    if (!frame) {
        return "cannot read " + image.string() + " as a PNG image";
    }
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    size_t stride = (size_t(frame->width) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> rows(stride * size_t(frame->height));
    for (int32_t y = 0; y < frame->height; ++y) {
        // A positive height in the header means bottom-up rows, so picture row 0 goes into the
        // last row of the buffer. Within a pixel the bytes run blue, green, red.
        uint8_t* row = &rows[size_t(frame->height - 1 - y) * stride];
        for (int32_t x = 0; x < frame->width; ++x) {
            platform::gdi::Rgb colour = frame->at(x, y);
            row[x * 3] = colour.blue;
            row[x * 3 + 1] = colour.green;
            row[x * 3 + 2] = colour.red;
        }
    }
    BITMAPINFO info{};
    info.bmiHeader = {
        sizeof(BITMAPINFOHEADER), frame->width, frame->height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(HWND());
    StretchDIBits(screen, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0,
                  frame->width, frame->height, rows.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    ReleaseDC(HWND(), screen);
    return std::nullopt;
}

void paint_desktop_colour() {
    HDC screen = GetDC(HWND());
    HBRUSH desktop = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
    // RECT holds 16-bit coordinates here, hence the casts.
    RECT all{0, 0, int16_t(GetSystemMetrics(SM_CXSCREEN)), int16_t(GetSystemMetrics(SM_CYSCREEN))};
    FillRect(screen, &all, desktop);
    DeleteObject(desktop);
    ReleaseDC(HWND(), screen);
}

}  // namespace launcher
