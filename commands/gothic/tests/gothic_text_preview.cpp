// Prints each argument in the gothic letters, for looking at the glyphs.
#include <iostream>

#include "gothic_text_renderer.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::cout << gothic_text_picture(argv[i]) << '\n';
    }
    return 0;
}
