/*
 * Gives each test its own folder on disk and a session that is built only when first asked for.
 * The constructor prepares the folders and the configuration, the first call to session() turns
 * that configuration into a Session, and run_expecting() drives the session's scheduler.
 */
#include "testing/session_fixture.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace platform::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velora-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern must be writable and holds the real folder
    // name afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

SessionTest::SessionTest() {
    std::filesystem::create_directories(drive_c());
    std::filesystem::create_directories(state_dir());
    config_.drives.push_back({'C', drive_c(), DriveType::Fixed});
    config_.state_dir = state_dir();
    config_.package_dir = VELORA_PACKAGE_DIR;
    config_.clock = ClockMode::Virtual;
    config_.scheduling = SchedulingMode::Deterministic;
    config_.environment = {"PATH=Z:\\"};
}

// Members go in reverse order, so session_ ends while the folders it uses still exist.
SessionTest::~SessionTest() = default;

Session& SessionTest::session() {
    if (!session_) {
        session_ = std::make_unique<Session>(config_);
    }
    return *session_;
}

RunResult SessionTest::run_expecting(RunOutcome expected) {
    RunResult result = scheduler().run_until_idle();
    EXPECT_EQ(result.outcome, expected) << result.describe();
    return result;
}

}  // namespace platform::testing
