#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("velora %s\n", VELORA_VERSION);
        return 0;
    }
    std::printf("usage: velora [--help] [--version]\n");
    return 0;
}
