// Replacing a file with another in one step, for programs that rewrite a file through a
// temporary copy beside it.
#pragma once

// Puts the file `from` in the place of the existing file `to` (both on one drive): the data of
// `from` reach the disk first, and at no moment is there no complete file under the name `to`.
// The result keeps what `to` was on the host: its owner, group and permission bits, and, when
// `to` is a symbolic link, the link itself, whose target gets the new contents. Returns 0 or a
// DOS error: 2 when either file does not exist, 5 when `to` is read-only or a folder, or its
// owner cannot be kept, 17 across drives. On failure both files stay as they were.
int dos_replace(const char* from, const char* to);
