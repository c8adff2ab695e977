// The listing form: one line per member, then the totals.
#pragma once

#include "member_reader.h"

void list_archive(TarArchive* archive, const char* archive_path);
