// The C run-time's DOS services, bound to the calling task's view of the DOS machine. Each
// returns 0 or a DOS error code (2 file not found, 3 path not found, 4 too many open files,
// 5 access denied, 6 invalid handle, 15 invalid drive, 17 not the same drive, 18 no more files,
// 21 drive not ready, 29 write fault, 30 read fault, 80 file exists) and hands its result back
// through an out parameter. None of them yields.
#pragma once

#include <cstddef>

#include "win16/types.h"

inline constexpr unsigned DOS_A_NORMAL = 0x00;
inline constexpr unsigned DOS_A_RDONLY = 0x01;
inline constexpr unsigned DOS_A_HIDDEN = 0x02;
inline constexpr unsigned DOS_A_SYSTEM = 0x04;
inline constexpr unsigned DOS_A_VOLID = 0x08;
inline constexpr unsigned DOS_A_SUBDIR = 0x10;
inline constexpr unsigned DOS_A_ARCH = 0x20;

// Open modes: the access in the low two bits; sharing bits are accepted and ignored.
inline constexpr unsigned DOS_O_RDONLY = 0;
inline constexpr unsigned DOS_O_WRONLY = 1;
inline constexpr unsigned DOS_O_RDWR = 2;

inline constexpr int DOS_SEEK_SET = 0;
inline constexpr int DOS_SEEK_CUR = 1;
inline constexpr int DOS_SEEK_END = 2;

// A directory search: the system keeps its place in `reserved`; the rest describes the entry.
struct find_t {
    char reserved[21];
    BYTE attrib;
    WORD wr_time;
    WORD wr_date;
    DWORD size;
    char name[13];  // "NAME.EXT", unpadded
};

struct diskfree_t {
    WORD total_clusters;
    WORD avail_clusters;
    WORD sectors_per_cluster;
    WORD bytes_per_sector;
};

struct dosdate_t {
    BYTE day;
    BYTE month;
    WORD year;
    BYTE dayofweek;  // 0 = Sunday
};

struct dostime_t {
    BYTE hour;
    BYTE minute;
    BYTE second;
    BYTE hsecond;
};

int dos_open(const char* path, unsigned mode, int* handle);
// Creates the file or truncates an existing one, with the given attributes.
int dos_creat(const char* path, unsigned attributes, int* handle);
// Creates the file; fails with 80 when it exists.
int dos_creatnew(const char* path, unsigned attributes, int* handle);
// Reads up to `count` bytes; fewer at the end of the file, 0 there.
int dos_read(int handle, void* buffer, UINT count, UINT* done);
// On a full disk stores what fits and reports the smaller count with no error. A zero count cuts
// or extends the file to the current position.
int dos_write(int handle, const void* buffer, UINT count, UINT* done);
int dos_seek(int handle, int32_t offset, int origin, DWORD* position);
int dos_close(int handle);
int dos_filelength(int handle, DWORD* length);
int dos_unlink(const char* path);
// Renames or moves within a drive; fails when the new name exists (5) or is on another drive (17).
int dos_rename(const char* from, const char* to);
int dos_mkdir(const char* path);
int dos_rmdir(const char* path);
int dos_chdir(const char* path);
// The current directory of a drive (0 = the current drive, 1 = A:) as "C:\DIR"; 1 when it does
// not fit the buffer.
int dos_getcwd(unsigned drive, char* buffer, size_t size);
// The current drive, 1 = A:.
int dos_getdrive(unsigned* drive);
// Selects a drive (1 = A:) and reports the number of logical drives.
int dos_setdrive(unsigned drive, unsigned* drive_count);
int dos_findfirst(const char* pattern, unsigned attributes, find_t* found);
int dos_findnext(find_t* found);
int dos_getfileattr(const char* path, unsigned* attributes);
int dos_setfileattr(const char* path, unsigned attributes);
int dos_getftime(int handle, WORD* date, WORD* time);
int dos_setftime(int handle, WORD date, WORD time);
// Drive 0 = the current drive, 1 = A:.
int dos_getdiskfree(unsigned drive, diskfree_t* free);
int dos_getdate(dosdate_t* date);
int dos_gettime(dostime_t* time);
int dos_version(BYTE* major, BYTE* minor);

// The value of an environment variable of the calling task (names compared without regard to
// case), or null.
const char* rt_getenv(const char* name);
// The full canonical DOS path of `path` against the current drive and directory, into `buffer`;
// null when the path is malformed or does not fit.
char* rt_fullpath(char* buffer, const char* path, size_t size);
// Splits "C:\DIR\NAME.EXT" into "C:", "\DIR\", "NAME", ".EXT"; a null part is skipped. -1 when a
// part does not fit its buffer (every given part is then empty).
int rt_splitpath(const char* path, char* drive, size_t drive_size, char* dir, size_t dir_size,
                 char* name, size_t name_size, char* ext, size_t ext_size);
// Joins the parts (each may be null or empty) with the separators that are missing; -1 when the
// result does not fit.
int rt_makepath(char* buffer, size_t size, const char* drive, const char* dir, const char* name,
                const char* ext);
