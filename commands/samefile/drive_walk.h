// The walk over drives: every directory depth first, every file into the file list.
#pragma once

// Walks the drives given as upper-case letters, in order, or every fixed disk when the text is
// empty. 0 when the walk went through; 1 after an error message (a drive that does not exist,
// or a file or directory that could not be recorded).
int walk_drives(const char* drive_letters);
