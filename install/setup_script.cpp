/*
 * Turns the script's text into one global memory block and answers lookups by walking that block.
 * Both loaders feed their bytes one at a time through take_byte to a ScriptWriter, between
 * start_block and finish_block, so file and memory input give the same layout. One script is held
 * at a time, in file-level state. Section and line lookups return pointers into the block, which
 * stay good until the next load that reaches start_block or until ScriptFree; values and fields
 * are copied to the caller's buffer.
 */
#include "setup_script.h"

#include <cstring>

// Stays locked from start_block until ScriptFree, so that script_block and the line pointers given
// to callers do not move.
static HGLOBAL script_handle;
static char* script_block;

static const char CTRL_Z = 0x1A;
static const UINT READ_CHUNK = 1024;

// The lines go into the block as they are read. Each line may gain an empty string before it
// (a section header) and the end adds three bytes, so twice the file's size and four bytes more
// always suffice, whatever the file holds.
struct ScriptWriter {
    char* out;
    DWORD used;
    BOOL line_open;  // characters of the current line have been stored
    // Blanks are kept while this is set. It is cleared at each line end, so an unclosed quote
    // cannot reach into the next line.
    BOOL quoted;
    BOOL in_comment;
    BOOL at_end;  // a Ctrl-Z ended the text
};

// A line with no stored characters writes nothing. Blank and comment-only lines thus leave no
// empty string, which would read as the end of a section.
static void end_line(ScriptWriter* writer) {
    if (writer->line_open) {
        writer->out[writer->used++] = '\0';
    }
    writer->line_open = FALSE;
    writer->quoted = FALSE;
    writer->in_comment = FALSE;
}

// The extra NUL before a header ends the section above it. "[a]", "x=1", "[b]" are stored as [a]
// NUL x=1 NUL NUL [b] NUL, and the first header of a block gets no extra NUL because nothing
// precedes it.
static void put_character(ScriptWriter* writer, char c) {
    if (!writer->line_open) {
        if (c == '[' && writer->used > 0) {
            writer->out[writer->used++] = '\0';
        }
        writer->line_open = TRUE;
    }
    writer->out[writer->used++] = c;
}

static void take_byte(ScriptWriter* writer, char c) {
    if (writer->at_end) {
        return;
    }
    if (c == '\n') {
        end_line(writer);
        return;
    }
    if (c == CTRL_Z) {
        // The DOS end-of-text mark: what follows it is not part of the script.
        end_line(writer);
        writer->at_end = TRUE;
        return;
    }
    if (c == '\r' || c == '\0') {
        writer->in_comment = FALSE;
        return;
    }
    if (writer->in_comment) {
        return;
    }
    if (c == ';') {
        writer->in_comment = TRUE;
        return;
    }
    if (c == '"') {
        writer->quoted = !writer->quoted;
    } else if ((c == ' ' || c == '\t') && !writer->quoted) {
        // Dropping blanks here lets key_line expect the "=" right after the key: "defdir =
        // C:\VELORA" is stored as "defdir=C:\VELORA".
        return;
    }
    put_character(writer, c);
}

// Closes a last line that had no line feed, then writes two NULs: an empty string ending the last
// section and a second one by which ScriptSection knows the end of the block. An empty script
// holds just these and the Ctrl-Z.
static void finish_block(ScriptWriter* writer) {
    end_line(writer);
    writer->out[writer->used++] = '\0';
    writer->out[writer->used++] = '\0';
    writer->out[writer->used++] = CTRL_Z;
}

static BOOL start_block(DWORD size, ScriptWriter* writer) {
    // The old script goes first, so a failed allocation leaves no script loaded. ScriptLoad gets
    // here only after the file is opened and measured; a file that cannot be opened leaves the old
    // script in place.
    ScriptFree();
    script_handle = GlobalAlloc(GMEM_MOVEABLE, 2 * size + 4);
    script_block = script_handle ? static_cast<char*>(GlobalLock(script_handle)) : nullptr;
    if (!script_block) {
        ScriptFree();
        return FALSE;
    }
    *writer = ScriptWriter{script_block, 0, FALSE, FALSE, FALSE, FALSE};
    return TRUE;
}

BOOL ScriptLoadBytes(const char* bytes, DWORD size) {
    ScriptWriter writer;
    if (!start_block(size, &writer)) {
        return FALSE;
    }
    for (DWORD i = 0; i < size; ++i) {
        take_byte(&writer, bytes[i]);
    }
    finish_block(&writer);
    return TRUE;
}

BOOL ScriptLoad(LPCSTR path) {
    HFILE file = _lopen(path, READ);
    if (file == HFILE_ERROR) {
        return FALSE;
    }
    // Seeking to the end gives the size, and the second seek goes back to the start for reading.
    LONG size = _llseek(file, 0, 2);
    _llseek(file, 0, 0);
    ScriptWriter writer;
    if (size < 0 || !start_block(static_cast<DWORD>(size), &writer)) {
        _lclose(file);
        return FALSE;
    }
    char chunk[READ_CHUNK];
    DWORD left = static_cast<DWORD>(size);
    while (left > 0) {
        // Never asks for more than the measured size, on which the block's size rests. A file of
        // 2500 bytes is read as 1024, 1024 and 452.
        UINT want = left < READ_CHUNK ? static_cast<UINT>(left) : READ_CHUNK;
        UINT got = _lread(file, chunk, want);
        if (got == static_cast<UINT>(HFILE_ERROR) || got == 0) {
            break;
        }
        for (UINT i = 0; i < got; ++i) {
            take_byte(&writer, chunk[i]);
        }
        left -= got;
    }
    _lclose(file);
    finish_block(&writer);
    return TRUE;
}

// May be called with nothing loaded. Clearing both variables makes later lookups return null.
void ScriptFree() {
    if (script_handle) {
        GlobalUnlock(script_handle);
        GlobalFree(script_handle);
    }
    script_handle = HGLOBAL();
    script_block = nullptr;
}

static char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// TRUE when `text` begins with `prefix`, letter case aside.
static BOOL starts_with(LPCSTR text, LPCSTR prefix) {
    // A text shorter than the prefix differs at its NUL, so nothing beyond its end is read.
    for (; *prefix; ++prefix, ++text) {
        if (lower(*text) != lower(*prefix)) {
            return FALSE;
        }
    }
    return TRUE;
}

static LPCSTR next_string(LPCSTR string) {
    return string + std::strlen(string) + 1;
}

LPCSTR ScriptSection(LPCSTR name) {
    if (!script_block || !name) {
        return nullptr;
    }
    size_t length = std::strlen(name);
    // A single empty string only separates two sections and is stepped over; two NULs in a row end
    // the walk.
    for (LPCSTR line = script_block; *line || line[1]; line = next_string(line)) {
        // The closing bracket must follow at once, so "app" does not find "[appfiles]". The first
        // section of that name decides, even when it has no lines.
        if (line[0] == '[' && starts_with(line + 1, name) && line[1 + length] == ']') {
            LPCSTR first = next_string(line);
            return *first ? first : nullptr;
        }
    }
    return nullptr;
}

// The line must point into the block, since the next string is found by stepping over this one's
// NUL.
LPCSTR ScriptNextLine(LPCSTR line) {
    if (!line) {
        return nullptr;
    }
    LPCSTR next = next_string(line);
    return *next ? next : nullptr;
}

int16_t ScriptLineCount(LPCSTR section) {
    int16_t count = 0;
    for (LPCSTR line = ScriptSection(section); line; line = ScriptNextLine(line)) {
        ++count;
    }
    return count;
}

// The size counts the NUL: with size 5, "C:\VELORA" is stored as "C:\V". A size of zero or less
// writes nothing.
static void copy_out(LPCSTR from, size_t length, LPSTR to, int16_t size) {
    if (size <= 0) {
        return;
    }
    if (length > static_cast<size_t>(size - 1)) {
        length = static_cast<size_t>(size - 1);
    }
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// Whether a "=" or "," stands outside quotes in the text.
static BOOL has_separator_outside_quotes(LPCSTR text) {
    BOOL quoted = FALSE;
    for (; *text; ++text) {
        if (*text == '"') {
            quoted = !quoted;
        } else if (!quoted && (*text == '=' || *text == ',')) {
            return TRUE;
        }
    }
    return FALSE;
}

static BOOL is_trimmed_at_ends(char c) {
    return c == '"' || c == ' ' || c == '\t';
}

// Gives the text after the "=" of the first line with that key. Key "1" does not match "10=",
// because the "=" must come right after it.
static LPCSTR key_line(LPCSTR section, LPCSTR key) {
    size_t length = std::strlen(key);
    for (LPCSTR line = ScriptSection(section); line; line = ScriptNextLine(line)) {
        if (starts_with(line, key) && line[length] == '=') {
            return line + length + 1;
        }
    }
    return nullptr;
}

BOOL ScriptKeyValue(LPCSTR section, LPCSTR key, LPSTR value, int16_t size) {
    copy_out("", 0, value, size);
    LPCSTR rest = section && key ? key_line(section, key) : nullptr;
    if (!rest) {
        return FALSE;
    }
    size_t length = std::strlen(rest);
    // A value that is a list keeps its quotes, so that its items can still be told apart:
    // .,"Velora Disk 1" is copied whole, while "Velora Setup" loses its quotes below.
    if (has_separator_outside_quotes(rest)) {
        copy_out(rest, length, value, size);
        return TRUE;
    }
    while (length > 0 && is_trimmed_at_ends(*rest)) {
        ++rest;
        --length;
    }
    while (length > 0 && is_trimmed_at_ends(rest[length - 1])) {
        --length;
    }
    copy_out(rest, length, value, size);
    return TRUE;
}

// Where the fields of a line begin: after a "=" that stands outside quotes before the first
// ",", else at its start.
static LPCSTR fields_start(LPCSTR line) {
    BOOL quoted = FALSE;
    for (LPCSTR c = line; *c; ++c) {
        if (*c == '"') {
            quoted = !quoted;
        } else if (!quoted && *c == ',') {
            return line;
        } else if (!quoted && *c == '=') {
            return c + 1;
        }
    }
    return line;
}

// In 1=.,"Velora Disk 1" field 1 is "." and field 2 is Velora Disk 1. In #appfiles,0: the comma
// comes first, so field 1 is #appfiles.
BOOL ScriptField(LPCSTR line, int16_t n, LPSTR field, int16_t size) {
    copy_out("", 0, field, size);
    if (!line || n < 1) {
        return FALSE;
    }
    LPCSTR item = fields_start(line);
    // Steps over n - 1 commas outside quotes. A comma at the very end still opens an empty field,
    // which counts as present.
    for (int16_t i = 1; i < n; ++i) {
        BOOL quoted = FALSE;
        while (*item && (quoted || *item != ',')) {
            quoted = *item == '"' ? !quoted : quoted;
            ++item;
        }
        if (!*item) {
            return FALSE;
        }
        ++item;
    }
    // The item's text without its quotes, then blanks trimmed from both ends.
    int16_t length = 0;
    BOOL quoted = FALSE;
    for (LPCSTR c = item; *c && (quoted || *c != ','); ++c) {
        if (*c == '"') {
            quoted = !quoted;
        } else if (length < size - 1) {
            field[length++] = *c;
        }
    }
    int16_t start = 0;
    while (start < length && (field[start] == ' ' || field[start] == '\t')) {
        ++start;
    }
    while (length > start && (field[length - 1] == ' ' || field[length - 1] == '\t')) {
        --length;
    }
    // Source and destination overlap when leading blanks were skipped, hence memmove.
    std::memmove(field, field + start, static_cast<size_t>(length - start));
    field[length - start] = '\0';
    return TRUE;
}

BOOL ScriptDottedValue(LPCSTR reference, LPSTR value, int16_t size) {
    copy_out("", 0, value, size);
    // The last dot splits the text, since section names may hold dots themselves:
    // "needed.space.minspace" is key minspace in section needed.space.
    LPCSTR dot = reference ? std::strrchr(reference, '.') : nullptr;
    if (!dot) {
        return FALSE;
    }
    char section[128];
    size_t length = static_cast<size_t>(dot - reference);
    // Section names up to 127 characters fit with their NUL; a longer one is treated as no
    // reference.
    if (length >= sizeof section) {
        return FALSE;
    }
    std::memcpy(section, reference, length);
    section[length] = '\0';
    return ScriptKeyValue(section, dot + 1, value, size);
}
