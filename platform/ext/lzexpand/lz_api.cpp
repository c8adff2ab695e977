/*
 * Carries out the LZ calls of the Windows API on ordinary file handles. LZCopy takes the first 14
 * bytes of the source, lets read_szdd_header judge them, and then either copies the file as it
 * stands or runs an SzddExpander whose callbacks read and write the two handles. No state is kept
 * here between calls, so a copy starts at the source's current position. Failures come back as
 * negative LZERROR codes.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <span>
#include <string>

#include "ext/lzexpand/szdd_format.h"
#include "win16/lzexpand.h"

using platform::lz::ExpandResult;
using platform::lz::HeaderKind;
using platform::lz::SzddExpander;
using platform::lz::SzddHeader;

namespace {

// _lread and _lwrite count in 16-bit words, and 0xFFFF reads as failure.
constexpr UINT block_size = 0x8000;

// Loops until the span is full or the file ends, so a short count means the end of the file. The
// expander's 65536-byte block takes two calls of 32768. A failure gives -1 even when earlier calls
// brought data.
ptrdiff_t read_some(HFILE file, std::span<uint8_t> into) {
    size_t done = 0;
    while (done < into.size()) {
        UINT want = static_cast<UINT>(std::min<size_t>(into.size() - done, block_size));
        UINT got = _lread(file, into.data() + done, want);
        if (got == static_cast<UINT>(HFILE_ERROR)) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return static_cast<ptrdiff_t>(done);
}

// A count below the one asked for, as on a full disk, is a failure. Empty data succeeds without a
// call to _lwrite.
bool write_all(HFILE file, std::span<const uint8_t> data) {
    while (!data.empty()) {
        UINT count = static_cast<UINT>(std::min<size_t>(data.size(), block_size));
        if (_lwrite(file, data.data(), count) != count) {
            return false;
        }
        data = data.subspan(count);
    }
    return true;
}

// Caps the total at the largest LONG, because a bare cast would turn 3,000,000,000 into a negative
// number, which reads as an error code.
LONG byte_count(uint64_t written) {
    return static_cast<LONG>(std::min<uint64_t>(written, std::numeric_limits<LONG>::max()));
}

// Reading the header has already moved the source past first_bytes, so they are written first and
// counted in the total. An empty source gives 0.
LONG copy_plain(HFILE source, HFILE destination, std::span<const uint8_t> first_bytes) {
    if (!write_all(destination, first_bytes)) {
        return LZERROR_WRITE;
    }
    uint64_t written = first_bytes.size();
    std::array<uint8_t, block_size> block;
    for (;;) {
        ptrdiff_t got = read_some(source, block);
        if (got < 0) {
            return LZERROR_READ;
        }
        if (got == 0) {
            return byte_count(written);
        }
        if (!write_all(destination,
                       std::span<const uint8_t>(block.data(), static_cast<size_t>(got)))) {
            return LZERROR_WRITE;
        }
        written += static_cast<uint64_t>(got);
    }
}

LONG copy_expanded(HFILE source, HFILE destination, const SzddHeader& header) {
    SzddExpander expander;
    ExpandResult result = expander.expand(
        [source](std::span<uint8_t> into) { return read_some(source, into); },
        [destination](std::span<const uint8_t> data) { return write_all(destination, data); },
        header.expanded_length);
    switch (result) {
        case ExpandResult::Done:
            return byte_count(expander.written());
        case ExpandResult::WriteFailed:
            return LZERROR_WRITE;
        // Data that ends before the recorded length counts as a read error, although the part that
        // was expanded has been written by then.
        case ExpandResult::ReadFailed:
        case ExpandResult::Truncated:
            break;
    }
    return LZERROR_READ;
}

}  // namespace

HFILE LZOpenFile(LPSTR name, OFSTRUCT* info, UINT style) {
    OFSTRUCT own{};
    HFILE file = OpenFile(name, info ? info : &own, style);
    return file == HFILE_ERROR ? static_cast<HFILE>(LZERROR_BADINHANDLE) : file;
}

LONG LZCopy(HFILE source, HFILE destination) {
    // Moving by 0 from the current position leaves the file where it is and only shows whether the
    // handle is good.
    if (_llseek(source, 0, 1) < 0) {
        return LZERROR_BADINHANDLE;
    }
    if (_llseek(destination, 0, 1) < 0) {
        return LZERROR_BADOUTHANDLE;
    }
    std::array<uint8_t, platform::lz::szdd_header_size> first{};
    ptrdiff_t got = read_some(source, first);
    if (got < 0) {
        return LZERROR_READ;
    }
    std::span<const uint8_t> first_bytes(first.data(), static_cast<size_t>(got));
    SzddHeader header;
    switch (platform::lz::read_szdd_header(first_bytes, header)) {
        case HeaderKind::Plain:
            return copy_plain(source, destination, first_bytes);
        case HeaderKind::UnknownMode:
            return LZERROR_UNKNOWNALG;
        case HeaderKind::Compressed:
            break;
    }
    return copy_expanded(source, destination, header);
}

void LZClose(HFILE file) {
    _lclose(file);
}

int GetExpandedName(LPSTR source, LPSTR buffer) {
    if (!source || !buffer) {
        return LZERROR_BADVALUE;
    }
    HFILE file = _lopen(source, READ);
    if (file == HFILE_ERROR) {
        return LZERROR_BADINHANDLE;
    }
    std::array<uint8_t, platform::lz::szdd_header_size> first{};
    ptrdiff_t got = read_some(file, first);
    _lclose(file);
    SzddHeader header;
    std::string name = source;
    if (got > 0 && platform::lz::read_szdd_header(
                       std::span<const uint8_t>(first.data(), static_cast<size_t>(got)), header) ==
                       HeaderKind::Compressed) {
        name = platform::lz::expanded_name(name, header);
    }
    // Cuts a long name so that it fits with its terminator in OFS_MAXPATHNAME bytes, the room the
    // caller's buffer must have.
    size_t length = std::min(name.size(), OFS_MAXPATHNAME - 1);
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
    return TRUE;
}
