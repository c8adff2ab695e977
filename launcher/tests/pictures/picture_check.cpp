// Checks a picture the launcher saved: a PNG file of the given size that is not all one colour
// (a window that showed nothing, or a screen never drawn, would be).
//   picture_check FILE.png WIDTH HEIGHT
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "display/png_file.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE.png WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    std::optional<platform::display::Frame> picture = platform::display::read_png(argv[1]);
    if (!picture) {
        std::fprintf(stderr, "%s is missing or no PNG image\n", argv[1]);
        return 1;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if (picture->width != width || picture->height != height) {
        std::fprintf(stderr, "%s is %dx%d, not %dx%d\n", argv[1], picture->width, picture->height,
                     width, height);
        return 1;
    }
    const platform::gdi::Rgb first = picture->pixels.front();
    if (std::all_of(picture->pixels.begin(), picture->pixels.end(),
                    [&first](const platform::gdi::Rgb& pixel) { return pixel == first; })) {
        std::fprintf(stderr, "%s is all one colour\n", argv[1]);
        return 1;
    }
    return 0;
}
