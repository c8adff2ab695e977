// The extraction form: every member into the current directory, then the totals.
#pragma once

#include "tar_archive.h"

void extract_archive(TarArchive* archive);
