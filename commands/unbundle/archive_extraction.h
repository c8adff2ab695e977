// The extraction form: every member into the current directory, then the totals.
#pragma once

#include "member_reader.h"

void extract_archive(TarArchive* archive);
