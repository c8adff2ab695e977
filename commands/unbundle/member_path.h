// The DOS path below the current directory that a member name becomes.
#pragma once

// Writes the relative path ("SRC\MAIN.C") of a member name into `path` (MEMBER_PATH_SIZE bytes)
// and returns 1 when the name marks a directory (ends in "/"). Leading "/", and the components
// "." and "..", are dropped, so the path never leaves the current directory; each component
// becomes an upper-case 8.3 name.
int form_member_path(const char* name, char* path);
