// The setup script "appsetup.inf" as the installer reads it: loaded once into one block of
// NUL-terminated lines (blanks outside quotes, carriage returns and comments removed; an empty
// string ends each section), and looked up by section, key, field and dotted reference.
#pragma once

#include "win16.h"

// Reads the script at `path` into the block (replacing one loaded before). FALSE when the file
// cannot be opened or the block cannot be had.
BOOL ScriptLoad(LPCSTR path);
// Builds the block from bytes already in memory, as ScriptLoad does from a file.
BOOL ScriptLoadBytes(const char* bytes, DWORD size);
void ScriptFree();

// The first line of the section, or null when it is missing or has no lines.
LPCSTR ScriptSection(LPCSTR name);
// The next line of the same section, or null at its end.
LPCSTR ScriptNextLine(LPCSTR line);
int16_t ScriptLineCount(LPCSTR section);
// The value of `key` in `section` into `value` (at most size - 1 characters); "" when the key is
// missing. TRUE when the key exists.
BOOL ScriptKeyValue(LPCSTR section, LPCSTR key, LPSTR value, int16_t size);
// Field n (from 1) of a line; FALSE when the line has fewer than n fields.
BOOL ScriptField(LPCSTR line, int16_t n, LPSTR field, int16_t size);
// The value a "section.key" text stands for; FALSE when it is no such reference.
BOOL ScriptDottedValue(LPCSTR reference, LPSTR value, int16_t size);
