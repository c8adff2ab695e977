// The open-file dialog's template, made in code since the platform library carries no resources
// of its own: a name field over the matching files, the folder and its places (subfolders and
// drives), the file types, OK and Cancel, and "Read only" unless the program hides it.
#pragma once

#include "user/dialog/dialog_template.h"

namespace platform {

// The controls' ids.
inline constexpr int open_file_name_field = 1152;
inline constexpr int open_file_files = 1120;
inline constexpr int open_file_folder = 1088;
inline constexpr int open_file_places = 1121;
inline constexpr int open_file_types = 1136;
inline constexpr int open_file_read_only = 1040;

DialogTemplate open_file_template(std::string_view caption, bool with_read_only);

}  // namespace platform
