// The listing form: one line per member, then the totals.
#pragma once

#include "tar_archive.h"

void list_archive(TarArchive* archive, const char* archive_path);
