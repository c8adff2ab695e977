// Checks a picture the launcher saved: a PNG file of the given size that is not all one colour
// (a window that showed nothing, or a screen never drawn, would be), and where asked, whose share
// of black pixels lies within the percentages given (a dissolve half done, a picture not torn).
//   picture_check FILE.png WIDTH HEIGHT [MIN_BLACK% MAX_BLACK%]
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "display/png_file.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: %s FILE.png WIDTH HEIGHT [MIN_BLACK%% MAX_BLACK%%]\n",
                     argv[0]);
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
    if (argc == 6) {
        const auto black =
            std::count(picture->pixels.begin(), picture->pixels.end(), platform::gdi::Rgb{0, 0, 0});
        const double share = 100.0 * double(black) / double(picture->pixels.size());
        if (share < std::atof(argv[4]) || share > std::atof(argv[5])) {
            std::fprintf(stderr, "%s is %.1f %% black, not %s to %s %%\n", argv[1], share, argv[4],
                         argv[5]);
            return 1;
        }
    }
    return 0;
}
