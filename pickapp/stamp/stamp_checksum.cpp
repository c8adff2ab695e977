// Build step after PICKAPP.EXE is linked: writes the module's checksum into its checksum record,
// so that the program can tell at start-up whether its file was altered.
//   pickapp_stamp FILE TAG
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "pickapp/module_checksum.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::char_traits<char>::length(argv[2]) != CHECKSUM_TAG_SIZE) {
        std::fprintf(stderr, "usage: pickapp_stamp FILE TAG (a tag of %zu characters)\n",
                     CHECKSUM_TAG_SIZE);
        return 2;
    }
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(argv[1], std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    long offset = checksum_value_offset(bytes.data(), bytes.size(), argv[2]);
    if (offset < 0) {
        std::fprintf(stderr, "pickapp_stamp: %s holds no single checksum record\n", argv[1]);
        return 1;
    }
    uint32_t value = module_checksum(bytes.data(), bytes.size(), static_cast<size_t>(offset));
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<size_t>(offset) + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
