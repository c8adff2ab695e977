// The members of an archive one by one, each with the full name and link target that the
// long-name and extended headers in front of it give.
#pragma once

#include "tar_archive.h"
#include "tar_header.h"

// Reads the next member, stepping over the headers that describe it and, with a message, over
// members larger than 2 GB: 1 for a member with its path formed, 0 at the end of the archive
// (or of what DOS reaches of it), -1 for damage, which has been reported.
int read_member(TarArchive* archive, TarMember* member);
