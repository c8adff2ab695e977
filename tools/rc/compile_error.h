// Where in a script something was found, and the error that stops a compilation there.
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

struct SourceLocation {
    std::string file;
    int line = 0;
};

// Printed as "file:line: message" so editors and build logs can jump to the place.
class CompileError : public std::runtime_error {
  public:
    CompileError(const SourceLocation& where, const std::string& message)
        : std::runtime_error(where.file + ":" + std::to_string(where.line) + ": " + message) {}
};

}  // namespace rc
