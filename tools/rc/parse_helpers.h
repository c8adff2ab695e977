// Small pieces of the script grammar that every statement uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "preprocessor.h"

namespace rc {

void expect_punctuator(Preprocessor& in, char punctuator, std::string_view after_what);
bool accept_punctuator(Preprocessor& in, char punctuator);
void expect_begin(Preprocessor& in, std::string_view statement);
bool is_end(const Token& token);

// A coordinate or size of a dialog (signed 16 bits).
int16_t read_coordinate(Preprocessor& in, std::string_view what);
// A control or string id: 16 bits, where -1 stands for 65535.
uint16_t read_id(Preprocessor& in, std::string_view what);
std::string read_string(Preprocessor& in, std::string_view what);

// Loading and memory options of a resource only mattered to the platform's segment manager.
void skip_memory_options(Preprocessor& in);

std::string describe(const Token& token);

}  // namespace rc
