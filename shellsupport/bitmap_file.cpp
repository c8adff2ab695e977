/*
 * Moves a block of bytes through _lread or _lwrite in pieces of at most 32768 bytes and gives up
 * at the first piece that comes back short.
 */
#include "bitmap_file.h"

static const DWORD BITMAP_FILE_PIECE = 0x8000;

template <typename MovePiece>
static BOOL MoveInPieces(DWORD size, MovePiece move_piece) {
    for (DWORD done = 0; done < size;) {
        // 70000 bytes go as 32768, 32768 and 4464.
        UINT piece =
            static_cast<UINT>(size - done < BITMAP_FILE_PIECE ? size - done : BITMAP_FILE_PIECE);
        if (move_piece(done, piece) != piece) {
            return 0;
        }
        done += piece;
    }
    return 1;
}

BOOL BitmapFileRead(HFILE file, BYTE* buffer, DWORD size) {
    return MoveInPieces(size,
                        [&](DWORD at, UINT piece) { return _lread(file, buffer + at, piece); });
}

BOOL BitmapFileWrite(HFILE file, const BYTE* data, DWORD size) {
    return MoveInPieces(size,
                        [&](DWORD at, UINT piece) { return _lwrite(file, data + at, piece); });
}
