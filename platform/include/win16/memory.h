// Global and local memory handles. Global blocks are system-wide: a handle passed to another task
// can be locked there. Local blocks belong to the allocating task's own heap. Blocks still held
// when a task ends are freed and listed in its leak report.
#pragma once

#include "win16/types.h"

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_NOCOMPACT = 0x0010;
inline constexpr UINT GMEM_NODISCARD = 0x0020;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_MODIFY = 0x0080;
inline constexpr UINT GMEM_DISCARDABLE = 0x0100;
inline constexpr UINT GMEM_NOT_BANKED = 0x1000;
inline constexpr UINT GMEM_LOWER = GMEM_NOT_BANKED;
inline constexpr UINT GMEM_SHARE = 0x2000;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GMEM_NOTIFY = 0x4000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
// In GlobalFlags results.
inline constexpr UINT GMEM_DISCARDED = 0x4000;
inline constexpr UINT GMEM_LOCKCOUNT = 0x00FF;

inline constexpr UINT LMEM_FIXED = 0x0000;
inline constexpr UINT LMEM_MOVEABLE = 0x0002;
inline constexpr UINT LMEM_NOCOMPACT = 0x0010;
inline constexpr UINT LMEM_NODISCARD = 0x0020;
inline constexpr UINT LMEM_ZEROINIT = 0x0040;
inline constexpr UINT LMEM_MODIFY = 0x0080;
inline constexpr UINT LMEM_DISCARDABLE = 0x0F00;
inline constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;
inline constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;
inline constexpr UINT NONZEROLHND = LMEM_MOVEABLE;
inline constexpr UINT NONZEROLPTR = LMEM_FIXED;
inline constexpr UINT LMEM_DISCARDED = 0x4000;
inline constexpr UINT LMEM_LOCKCOUNT = 0x00FF;

// A handle, or 0 when the size is 0 or above the largest block the system gives out, or memory
// is short. Without GMEM_ZEROINIT the block holds a non-zero fill pattern.
HGLOBAL GlobalAlloc(UINT flags, DWORD size);
// Resizes the block and keeps its contents and its handle; 0 on failure, the block unchanged. An
// unlocked moveable block moves; a fixed or locked block moves only when GMEM_MOVEABLE is given,
// otherwise it may shrink but not grow. GMEM_ZEROINIT zeroes the added bytes. With GMEM_MODIFY
// only the block's GMEM_DISCARDABLE flag is changed and the size is ignored.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD size, UINT flags);
// 0 on success; the handle itself when it names no block or the block is locked.
HGLOBAL GlobalFree(HGLOBAL block);
// The block's address, or null. Locking a moveable block counts (up to 255 locks).
void* GlobalLock(HGLOBAL block);
// TRUE while the block stays locked, FALSE once its lock count is 0 (or for a bad handle).
BOOL GlobalUnlock(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);
// GMEM_DDESHARE and GMEM_DISCARDABLE as allocated, the lock count in the low byte; 0 for a bad
// handle.
UINT GlobalFlags(HGLOBAL block);
// The block containing the address (any byte of it), or 0.
HGLOBAL GlobalHandle(const void* address);

HLOCAL LocalAlloc(UINT flags, UINT size);
HLOCAL LocalReAlloc(HLOCAL block, UINT size, UINT flags);
HLOCAL LocalFree(HLOCAL block);
void* LocalLock(HLOCAL block);
BOOL LocalUnlock(HLOCAL block);
UINT LocalSize(HLOCAL block);

// The data segment never moves here, so these have no effect.
void UnlockSegment(UINT segment);
void LockData(int unused);
void UnlockData(int unused);
