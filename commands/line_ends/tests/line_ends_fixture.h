// A session with the host shell and the converters on drive Z:, with the DOS layer's faults and
// the run-time heap at hand, and a look at which files drive C: holds afterwards.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/dos/dos_machine.h"
#include "kernel/memory/runtime_heap.h"
#include "standins/velora/testing/command_fixture.h"

namespace line_ends_testing {

class LineEndsTest : public velora_host::testing::CommandTest {
  protected:
    platform::FaultPlan& faults() { return session().service<platform::DosMachine>().faults(); }
    platform::RuntimeHeap& heap() { return session().service<platform::RuntimeHeap>(); }

    // The names in C:\, sorted: shows what a conversion left behind.
    std::vector<std::string> files_on_c() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(drive_c())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

using Names = std::vector<std::string>;
using Errors = std::vector<std::string>;

}  // namespace line_ends_testing
