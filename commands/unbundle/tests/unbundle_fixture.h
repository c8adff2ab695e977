// A session for UNBUNDLE on a scripted console, with helpers for archives on drive C: and for
// the files an extraction left behind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "standins/velora/testing/command_fixture.h"
#include "tar_bytes.h"

namespace unbundle_testing {

class UnbundleTest : public velora_host::testing::CommandTest {
  protected:
    // Makes the host's current directory (which the command inherits) C:\<folder>.
    void work_in(const std::string& folder);
    // Every file and folder below drive C:, as "DIR/" and "DIR/FILE" relative host paths.
    std::vector<std::string> drive_contents() const;
};

}  // namespace unbundle_testing
