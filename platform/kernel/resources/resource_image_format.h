// The layout of a module's compiled resource image, written by the resource compiler (tools/rc)
// and read at run time by ResourceDirectory. All numbers are little-endian.
//
//   offset 0   4 bytes   magic "VRSC"
//          4   u16       format version (1)
//          6   u16       number of entries N
//          8   N entries of 20 bytes each:
//                u16  type ordinal (an RT_* number), or 0 when the type is named
//                u16  name ordinal (1..65535); a named resource also gets one, the lowest number
//                     not taken by another resource of its type, so it is reachable both ways
//                u32  offset of the type's name, or 0 when the type is numbered
//                u32  offset of the resource's name, or 0 when it has only its ordinal
//                u32  offset of the data
//                u32  size of the data in bytes
//   then names: one length byte followed by that many characters (upper case, no terminator),
//   then the data of every entry.
//
// The data is in the platform's documented 16-bit formats: dialog templates as DLGTEMPLATE with
// DLGITEMTEMPLATE items, string tables as blocks of 16 length-prefixed strings (block number =
// string id / 16 + 1), bitmaps as the BMP file without its 14-byte file header, icons as one
// RT_ICON entry per image plus an RT_GROUP_ICON directory that lists them by ordinal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::resource_image {

inline constexpr std::array<char, 4> magic = {'V', 'R', 'S', 'C'};
inline constexpr uint16_t version = 1;
inline constexpr size_t header_size = 8;
inline constexpr size_t entry_size = 20;
inline constexpr size_t max_name_length = 255;

namespace entry_field {
inline constexpr size_t type_ordinal = 0;
inline constexpr size_t name_ordinal = 2;
inline constexpr size_t type_name_offset = 4;
inline constexpr size_t name_offset = 8;
inline constexpr size_t data_offset = 12;
inline constexpr size_t data_size = 16;
}  // namespace entry_field

}  // namespace platform::resource_image

namespace platform::resource_type {

inline constexpr uint16_t cursor = 1;
inline constexpr uint16_t bitmap = 2;
inline constexpr uint16_t icon = 3;
inline constexpr uint16_t menu = 4;
inline constexpr uint16_t dialog = 5;
inline constexpr uint16_t string = 6;
inline constexpr uint16_t font_directory = 7;
inline constexpr uint16_t font = 8;
inline constexpr uint16_t accelerator = 9;
inline constexpr uint16_t rcdata = 10;
inline constexpr uint16_t group_cursor = 12;
inline constexpr uint16_t group_icon = 14;

}  // namespace platform::resource_type
