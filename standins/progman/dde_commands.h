// Program Manager's DDE execute strings: one or more bracketed commands "[name(arg,arg,...)]".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct DdeCommand {
    std::string name;  // as written; commands are matched without regard to case
    std::vector<std::string> arguments;
    bool operator==(const DdeCommand&) const = default;
};

// Names may be followed by no argument list at all ("[ExitProgman]"). Arguments are separated by
// commas; one in double quotes keeps its commas and blanks (a doubled quote inside stands for
// one); an unquoted one keeps its inner blanks and loses those around it; an empty one is
// allowed. Blanks between the bracketed commands are skipped. Nothing when the string is not of
// this form, so that no part of a malformed request is carried out.
std::optional<std::vector<DdeCommand>> parse_dde_commands(std::string_view text);

// Compares without regard to case (ASCII), as the server matches command and group names.
bool same_name(std::string_view a, std::string_view b);

}  // namespace progman
