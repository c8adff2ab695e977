// The rules for one DOS name ("NAME.EXT"): which characters it may hold, its canonical upper-case
// form, and how a wildcard pattern matches it field by field.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr size_t dos_name_length = 8;
inline constexpr size_t dos_extension_length = 3;

// Letters, digits and the punctuation DOS allows in names; case is ignored.
bool is_dos_name_char(char c);
// Upper case as DOS folds names and drive letters: ASCII letters only.
char dos_upper(char c);

enum class Wildcards : bool { Rejected, Allowed };

// The canonical form of a name as DOS stores it: upper case, a trailing "." dropped, the name
// and extension cut to 8 and 3 characters. Nothing for an empty name, more than one ".", or a
// character DOS does not allow ("*" and "?" only when wildcards are allowed). A pattern keeps a
// trailing "." after a wildcard ("*."), since it asks for names without an extension.
std::optional<std::string> canonical_dos_name(std::string_view name, Wildcards wildcards);

// Whether a canonical name's base ("CON" in "CON.TXT") names a DOS device, which DOS opens in
// place of any file of that name whatever its extension.
bool is_dos_device_name(std::string_view canonical_name);

// A pattern's or name's 11 fields: the name padded to 8, the extension to 3. In a pattern "*"
// fills the rest of its field with "?", and a pattern without a "." whose name ends in "*"
// matches any extension, so "*" alone matches everything as "*.*" does.
using NameFields = std::array<char, dos_name_length + dos_extension_length>;
NameFields name_fields(std::string_view canonical_name);
NameFields pattern_fields(std::string_view canonical_pattern);
bool fields_match(const NameFields& pattern, const NameFields& name);

}  // namespace platform
