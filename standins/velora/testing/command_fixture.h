// A session with the host shell on a scripted console, for tests of external commands: type a
// command, run the session until it is idle, then look at the transcript, the requests and the
// files on drive C:.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "standins/velora/host_shell.h"
#include "standins/velora/scripted_console.h"
#include "testing/session_fixture.h"

namespace velora_host::testing {

// A typed command line with the exit code and the transcript it must give, for tables of cases.
struct TypedCase {
    const char* typed;
    int exit_code;
    const char* transcript;
};
void PrintTo(const TypedCase& c, std::ostream* out);

class CommandTest : public platform::testing::SessionTest {
  protected:
    ~CommandTest() override;

    // The host shell, started on first use (change config() before that).
    HostShell& shell();

    // Runs a line typed in the command window ("tocrlf /v notes.txt") until the session is
    // idle; returns the command's exit code.
    int run(std::string_view typed_line);
    // The same with the command's tail given instead of the host's handle.
    int run_with_tail(std::string_view typed_line, const std::string& tail);

    void put_file(std::string_view name, std::string_view bytes);
    std::string file_text(std::string_view name) const;

    // Script problems (input asked for and not scripted, broken link rules) fail the test
    // unless it expects them.
    bool expect_problems = false;
    ScriptedConsole console;

  private:
    int run_command(TypedCommand command, std::optional<std::string> tail);

    std::unique_ptr<HostShell> shell_;
};

}  // namespace velora_host::testing
