// A folder to write scripts, headers and binary files into and compile them from.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "compiler.h"
#include "kernel/resources/resource_directory.h"
#include "testing/session_fixture.h"

namespace rc::testing {

class ScriptTest : public ::testing::Test {
  protected:
    std::filesystem::path write(const std::string& name, std::string_view contents) const;
    std::filesystem::path write(const std::string& name,
                                const std::vector<std::byte>& contents) const;

    // Compiles "test.rc" with this text; fails the test on a compile error.
    CompiledScript compile(std::string_view script) const;
    // The error message compiling "test.rc" with this text gives; "" when it compiles.
    std::string error_of(std::string_view script) const;
    // The data of the first resource the script compiles to.
    std::vector<std::byte> first_resource(std::string_view script) const;

    const std::filesystem::path& folder() const { return folder_.path(); }

  private:
    platform::testing::TempFolder folder_;
};

}  // namespace rc::testing
