// The host shell in a session on the real clock, for the tests that show its screen saver's runs
// and dialogs in the launcher's window: a fresh folder as drive C: and as the Windows directory,
// the modules from the folder given.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "launcher/host_session.h"
#include "testing/session_fixture.h"

namespace launcher::testing {

class WindowHostTest : public ::testing::Test {
  protected:
    explicit WindowHostTest(const std::filesystem::path& package_dir)
        : session_(config(package_dir)) {}

    HostSession& session() { return session_; }

  private:
    platform::SessionConfig config(const std::filesystem::path& package_dir) {
        platform::SessionConfig config;
        config.drives.push_back({'C', folder_.path(), platform::DriveType::Fixed});
        config.state_dir = folder_.path();
        config.package_dir = package_dir;
        config.clock = platform::ClockMode::Real;
        config.scheduling = platform::SchedulingMode::Interactive;
        config.environment = {"PATH=Z:\\"};  // where the launcher finds the package's libraries
        return config;
    }

    platform::testing::TempFolder folder_;
    HostSession session_;
};

}  // namespace launcher::testing
