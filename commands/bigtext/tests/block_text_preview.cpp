// Prints each argument in the block font, for looking at the glyphs.
#include <iostream>

#include "block_text_renderer.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::cout << block_text_picture(argv[i]) << '\n';
    }
    return 0;
}
