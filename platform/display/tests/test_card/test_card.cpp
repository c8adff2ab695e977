// Opens the SDL2 window, draws a test card on the screen — the 20 default-palette colours, every
// primitive, icons and text in both fonts — shows it, saves the window's pixels as a PNG, and
// checks that the saved colour swatches are the palette's colours.
//   sdl_test_card OUTPUT.png [--scale 1|2|3]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/png_file.h"
#include "display/sdl_display.h"
#include "gdi/palette/standard_colors.h"
#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace {

using platform::gdi::default_palette_colors;

// Twenty swatches of 32 pixels fill the 640-pixel width exactly. Both drawing and checking use
// these sizes, so they stay in step.
constexpr int swatch_width = 32;
constexpr int swatch_height = 40;

// As usual for GDI rectangles, the right and bottom edges are not painted, so neighbouring fills
// can share a coordinate without overlapping.
void fill(HDC hdc, RECT rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

// Selecting the new pen hands back the one it replaces, which is deleted at once. A caller that
// wants its original pen back must therefore select a stock pen first, as draw_primitives does;
// otherwise the original would be deleted here.
void use_pen(HDC hdc, int width, COLORREF color) {
    DeleteObject(SelectObject(hdc, CreatePen(PS_SOLID, width, color)));
}

void use_brush(HDC hdc, COLORREF color) {
    DeleteObject(SelectObject(hdc, CreateSolidBrush(color)));
}

void draw_swatches(HDC hdc) {
    for (int i = 0; i < int(default_palette_colors.size()); ++i) {
        int16_t left = int16_t(i * swatch_width);
        // PALETTEINDEX picks entry i itself, where an RGB value would be matched to a colour. The
        // last swatch, i = 19, covers 608 to 640.
        fill(hdc, {left, 0, int16_t(left + swatch_width), swatch_height}, PALETTEINDEX(WORD(i)));
    }
}

void draw_primitives(HDC hdc) {
    for (int x = 0; x < 100; x += 2) {
        SetPixel(hdc, 10 + x, 60, RGB(255, 255, 255));
    }
    // Stock objects take the place of the originals, so the first use_pen and use_brush delete a
    // stock object, which does no harm, and the originals survive to be put back at the end.
    HGDIOBJ original_pen = SelectObject(hdc, GetStockObject(WHITE_PEN));
    HGDIOBJ original_brush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    use_pen(hdc, 1, RGB(255, 255, 0));
    MoveTo(hdc, 10, 70);
    LineTo(hdc, 150, 130);
    use_pen(hdc, 6, RGB(0, 255, 0));
    MoveTo(hdc, 10, 130);
    LineTo(hdc, 150, 70);
    use_pen(hdc, 1, RGB(255, 255, 255));
    use_brush(hdc, RGB(255, 0, 0));
    Rectangle(hdc, 170, 70, 250, 130);
    use_brush(hdc, RGB(0, 0, 255));
    RoundRect(hdc, 270, 70, 350, 130, 20, 20);
    use_brush(hdc, RGB(255, 0, 255));
    Ellipse(hdc, 370, 70, 450, 130);
    use_brush(hdc, RGB(0, 255, 255));
    // The points are listed so that each edge skips a corner; the outline crosses itself, which
    // exercises the polygon's fill rule.
    const POINT star[] = {{510, 70}, {530, 130}, {470, 90}, {550, 90}, {490, 130}};
    Polygon(hdc, star, 5);
    RECT frame{570, 70, 630, 130};
    FrameRect(hdc, &frame, HBRUSH(GetStockObject(WHITE_BRUSH)));
    RECT inverted{580, 80, 620, 120};
    InvertRect(hdc, &inverted);
    use_brush(hdc, RGB(128, 128, 0));
    PatBlt(hdc, 10, 150, 60, 40, PATCOPY);

    HDC memory = CreateCompatibleDC(hdc);
    // The bitmap is made from hdc, not from memory: a new memory device context holds a monochrome
    // bitmap, and one compatible with that would lose the colours.
    HBITMAP picture = CreateCompatibleBitmap(hdc, 16, 16);
    HGDIOBJ original_bitmap = SelectObject(memory, picture);
    fill(memory, {0, 0, 16, 16}, RGB(0, 0, 128));
    fill(memory, {4, 4, 12, 12}, RGB(255, 255, 0));
    BitBlt(hdc, 90, 150, 16, 16, memory, 0, 0, SRCCOPY);
    // Stretching 16 x 16 to 64 x 40 is 4 times across and 2.5 times down; this mode repeats whole
    // pixels and blends none.
    SetStretchBltMode(hdc, COLORONCOLOR);
    StretchBlt(hdc, 120, 150, 64, 40, memory, 0, 0, 16, 16, SRCCOPY);
    // A bitmap cannot be deleted while it is selected, so the original goes back in first.
    SelectObject(memory, original_bitmap);
    DeleteObject(picture);
    DeleteDC(memory);

    int x = 200;
    for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        DrawIcon(hdc, x, 150, LoadIcon(HINSTANCE(), id));
        x += 40;
    }
    // Putting the originals back returns the last pen and brush made here, which are then deleted.
    DeleteObject(SelectObject(hdc, original_pen));
    DeleteObject(SelectObject(hdc, original_brush));
}

void draw_text(HDC hdc) {
    // The grey starts at row 200, below the primitives, and leaves the swatches in the top 40 rows
    // untouched.
    fill(hdc, {0, 200, 640, 480}, RGB(192, 192, 192));
    SetBkMode(hdc, TRANSPARENT);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TextOut(hdc, 10, 210, "System font: The quick brown fox jumps over the lazy dog.", 57);
    TextOut(hdc, 10, 230, "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", 44);
    // The handle kept is the system font selected above; the last line of the function selects it
    // again.
    HGDIOBJ system = SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    TextOut(hdc, 10, 260, "Dialog font: THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG.", 57);
    TextOut(hdc, 10, 276, "abcdefghijklmnopqrstuvwxyz 0123456789", 37);
    RECT centred{10, 300, 310, 340};
    fill(hdc, centred, RGB(255, 255, 255));
    // The ampersand is not drawn but underlines the b. DT_VCENTER works only together with
    // DT_SINGLELINE.
    DrawText(hdc, "Centred &both ways", -1, &centred, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    RECT wrapped{330, 300, 450, 400};
    DrawText(hdc, "Word breaks keep words whole inside the rectangle.", -1, &wrapped, DT_WORDBREAK);
    SetBkColor(hdc, RGB(0, 0, 255));
    SetTextColor(hdc, RGB(255, 255, 255));
    RECT bar{10, 360, 210, 380};
    // ETO_OPAQUE fills the bar with the background colour even though the background mode is
    // transparent, and ETO_CLIPPED keeps the text inside it.
    ExtTextOut(hdc, 90, 364, ETO_OPAQUE | ETO_CLIPPED, &bar, " 42%", 4, nullptr);
    SelectObject(hdc, system);
}

// The swatch centres of the saved window must show the default palette's colours.
bool swatches_match(const std::string& path, int scale) {
    std::optional<platform::display::Frame> saved = platform::display::read_png(path);
    // Checking the size first keeps the positions below inside the image.
    if (!saved || saved->width != 640 * scale || saved->height != 480 * scale) {
        std::fprintf(stderr, "the screenshot is missing or has the wrong size\n");
        return false;
    }
    bool all = true;
    for (size_t i = 0; i < default_palette_colors.size(); ++i) {
        // Centres are worked out in screen pixels and then scaled: swatch 3 at scale 2 is read at
        // x = (96 + 16) * 2 = 224, y = 40.
        int x = (int(i) * swatch_width + swatch_width / 2) * scale;
        int y = swatch_height / 2 * scale;
        if (!(saved->at(x, y) == default_palette_colors[i])) {
            std::fprintf(stderr, "swatch %zu shows the wrong colour\n", i);
            // The loop goes on after a mismatch, so one run names every wrong swatch.
            all = false;
        }
    }
    return all;
}

}  // namespace

// Exits with 0 when the swatches match, 1 when the window, the screenshot or a colour fails, and 2
// when the output path is missing.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [--scale 1|2|3]\n", argv[0]);
        return 2;
    }
    // The option counts only directly after the output path and with a value behind it; otherwise
    // the scale is 2.
    int scale = argc >= 4 && std::strcmp(argv[2], "--scale") == 0 ? std::atoi(argv[3]) : 2;
    // Declared before the session, so it is destroyed after it: the session uses the folder as
    // drive C and for its state.
    platform::testing::TempFolder folder;
    platform::SessionConfig config;
    config.drives.push_back({'C', folder.path(), platform::DriveType::Fixed});
    config.state_dir = folder.path();
    platform::Session session(config);
    auto& display = session.service<platform::display::SdlDisplay>();
    if (std::optional<std::string> failure = display.open(scale)) {
        std::fprintf(stderr, "cannot open the window: %s\n", failure->c_str());
        return 1;
    }
    // The card is drawn by a task while the window drives the session, as a program would.
    session.scheduler().start({"CARD", [] {
                                   HDC hdc = GetDC(HWND());
                                   draw_swatches(hdc);
                                   draw_primitives(hdc);
                                   draw_text(hdc);
                                   ReleaseDC(HWND(), hdc);
                                   return 0;
                               }});
    display.drive(nullptr);
    // Presented once more after driving, so that the screenshot holds the finished card.
    display.present();
    display.pump_input();
    if (std::optional<std::string> failure = display.screenshot(argv[1])) {
        std::fprintf(stderr, "cannot save the screenshot: %s\n", failure->c_str());
        return 1;
    }
    return swatches_match(argv[1], scale) ? 0 : 1;
}
