// A booted session for one test: a fresh temporary folder holds drive C: and the state folder,
// the clock is virtual and scheduling deterministic. The session ends with the fixture.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"

namespace platform::testing {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class SessionTest : public ::testing::Test {
  protected:
    SessionTest();
    ~SessionTest() override;

    // Change the configuration before the first call to session().
    SessionConfig& config() { return config_; }
    Session& session();
    Scheduler& scheduler() { return session().scheduler(); }
    // Host folder behind drive C:.
    std::filesystem::path drive_c() const { return folder_.path() / "c"; }
    std::filesystem::path state_dir() const { return folder_.path() / "state"; }

    // Runs until idle and fails the test unless the outcome is the expected one.
    RunResult run_expecting(RunOutcome expected);

  private:
    TempFolder folder_;
    SessionConfig config_;
    std::unique_ptr<Session> session_;
};

}  // namespace platform::testing
