/*
 * Drives external commands through a host shell on a scripted console and gives tests their exit
 * codes and files. The shell is made on first use, and each command is then run until the session
 * rests. Problems that the console gathered on the way become test failures when the fixture is
 * destroyed.
 */
#include "standins/velora/testing/command_fixture.h"

#include <fstream>
#include <iterator>

namespace velora_host::testing {

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.typed));
}

CommandTest::~CommandTest() {
    if (!expect_problems) {
        for (const std::string& problem : console.problems()) {
            ADD_FAILURE() << "host: " << problem;
        }
    }
}

HostShell& CommandTest::shell() {
    if (!shell_) {
        shell_ = std::make_unique<HostShell>(scheduler(), console);
        // Lets the shell finish starting, so that the first command meets a shell at rest.
        run_expecting(platform::RunOutcome::Idle);
    }
    return *shell_;
}

int CommandTest::run(std::string_view typed_line) {
    return run_command(parse_command_line(typed_line), std::nullopt);
}

int CommandTest::run_with_tail(std::string_view typed_line, const std::string& tail) {
    return run_command(parse_command_line(typed_line), tail);
}

// The session is done when every task waits; a test may also have ended the host itself.
int CommandTest::run_command(TypedCommand command, std::optional<std::string> tail) {
    shell().run(std::move(command), std::move(tail));
    platform::RunResult result = scheduler().run_until_idle();
    if (result.outcome != platform::RunOutcome::Idle &&
        result.outcome != platform::RunOutcome::AllExited) {
        // Not fatal, so the exit code is still returned and the test can report its other
        // mismatches too.
        ADD_FAILURE() << "the session did not come to rest:\n" << result.describe();
    }
    return shell().exit_code();
}

void CommandTest::put_file(std::string_view name, std::string_view bytes) {
    std::filesystem::path path = drive_c() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string CommandTest::file_text(std::string_view name) const {
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(drive_c() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace velora_host::testing
