// The LZ expansion library: opening, naming and copying files that were compressed for
// distribution in the classic single-file format ("SZDD"), and plain files alike.
#pragma once

#include "win16/file.h"
#include "win16/types.h"

inline constexpr LONG LZERROR_BADINHANDLE = -1;
inline constexpr LONG LZERROR_BADOUTHANDLE = -2;
inline constexpr LONG LZERROR_READ = -3;
inline constexpr LONG LZERROR_WRITE = -4;
inline constexpr LONG LZERROR_GLOBALLOC = -5;
inline constexpr LONG LZERROR_GLOBLOCK = -6;
inline constexpr LONG LZERROR_BADVALUE = -7;
inline constexpr LONG LZERROR_UNKNOWNALG = -8;

// Opens a file as OpenFile does (read, create, exist …); the handle serves LZCopy and LZClose
// whether the file is compressed or not. Failure: a negative LZERROR_ value, the DOS error code
// in info->nErrCode.
HFILE LZOpenFile(LPSTR name, OFSTRUCT* info, UINT style);
// Copies the source to the destination, expanding it when it is compressed. The number of bytes
// written, or a negative LZERROR_ value: a short write (a full disk) is LZERROR_WRITE, compressed
// data that ends before the length its header records is LZERROR_READ.
LONG LZCopy(HFILE source, HFILE destination);
void LZClose(HFILE file);
// The name a compressed file records for its expanded form: the source name with its trailing
// "_" replaced by the character the header recorded (upper-cased, as DOS names are). A plain file,
// or a compressed one that recorded no character, keeps its name. `buffer` receives at most
// OFS_MAXPATHNAME bytes with the terminating zero. TRUE, or LZERROR_BADINHANDLE when the source
// cannot be opened.
int GetExpandedName(LPSTR source, LPSTR buffer);
