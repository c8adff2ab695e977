// How a host file name appears to DOS programs: a host name that already is a valid 8.3 name
// shows upper-cased; any other gets an alias "BASE~N.EXT" made from its first characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The upper-cased name when the host name is a valid 8.3 name as it stands (no truncation, no
// trailing dot) and names no DOS device ("con", "lpt1.txt"), nothing otherwise.
std::optional<std::string> exact_short_name(std::string_view host_name);

// The alias with the given ordinal (1, 2, …): the host name's DOS characters upper-cased, the
// base cut so that "~N" fits in 8 characters, the extension the first 3 DOS characters after
// the last ".". Leading dots are ignored, so ".profile" becomes "PROFIL~1".
std::string alias_name(std::string_view host_name, int ordinal);

}  // namespace platform
