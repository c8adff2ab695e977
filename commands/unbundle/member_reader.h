// The members of an archive one by one, each with the full name and link target that the
// long-name and extended headers in front of it give.
#pragma once

#include "tar_archive.h"
#include "tar_header.h"

// Reads the next member, stepping over the headers that describe it: 1 for a member with its
// path formed, 0 at the end of the archive, -1 for damage, which has been reported.
int read_member(TarArchive* archive, TarMember* member);
