// What the Program Manager subclassing and the icon chooser share: the chooser's file name, which
// after the dialog tells the group window's procedure which file was chosen, and the one way both
// take an icon out of a file.
#pragma once

#include "vellib.h"

extern char chooser_file_name[128];

// Icon `index` of the file, or 0. ExtractIcon's 1 ("neither a program nor an icon file") is no
// icon either: handed on, it would be drawn and destroyed as if it were one.
HICON TakeIcon(LPCSTR file_name, UINT index);
