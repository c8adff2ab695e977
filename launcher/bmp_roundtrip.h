// velora bmp-roundtrip IN.BMP OUT.BMP: a BMP file loaded with VELLIB's LOADBITMAPFILE into a
// bitmap of the session's screen and saved with SAVEBITMAPFILE, so as a 16-colour BMP.
#pragma once

#include "launcher/options.h"

namespace launcher {

// 0 when OUT.BMP was written; 1, after one line on stderr, when IN.BMP could not be loaded or
// OUT.BMP not written; 2 for a wrong number of arguments.
int run_bmp_roundtrip(const Options& options);

}  // namespace launcher
