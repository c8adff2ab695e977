// Whether two listed files hold the same bytes.
#pragma once

#include "file_list.h"

// 1 when the two files' contents are identical. 0 when they differ, and also when they could
// not be compared, after a message saying why.
int same_contents(const FileRecord* a, const FileRecord* b);
