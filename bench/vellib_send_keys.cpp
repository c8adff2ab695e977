// SENDKEYS of 128 characters into an edit control of another task, on the real clock: the time
// from the call until the last character is in the control.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "editor_program.h"
#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "package_session.h"
#include "testing/session_fixture.h"
#include "vellib_exports.h"
#include "win16.h"

namespace {

// Times keystrokes sent from one task to an edit control owned by another. The session loads the
// library and starts the editor once; each iteration then clears the control, starts a fresh task
// that makes the call, and drives the scheduler until the text is complete. The measured seconds
// go to the benchmark as manual time, so clearing the control is not counted.
constexpr size_t characters = 128;

class SendKeysSession {
  public:
    SendKeysSession() : session_(config()) {
        HINSTANCE vellib = LoadLibrary("VELLIB.DLL");
        send_keys_ = reinterpret_cast<SENDKEYSPROC>(GetProcAddress(vellib, "SENDKEYS"));
        vellib::testing::start_editor_program(session_.scheduler(), editor_);
    }

    bool ready() const { return send_keys_ && editor_.window; }

    // The seconds from the call until the control holds every character; a negative number when
    // the keys did not all arrive.
    double type_line(const std::string& keys) {
        // Text left from the previous iteration would already have the full length and end the
        // wait below at once.
        SetWindowText(editor_.edit, "");
        auto start = std::chrono::steady_clock::now();
        // Stays -1 until the call returns, so the loop below can tell a call still running from
        // one that failed with a positive code.
        int16_t result = -1;
        session_.scheduler().start({"VELORA.EXE", [this, &keys, &result] {
                                        result = send_keys_(editor_.window, keys.c_str());
                                        return 0;
                                    }});
        char text[characters + 2] = "";
        for (;;) {
            session_.scheduler().run_until_idle();
            if (GetWindowText(editor_.edit, text, sizeof text) == int(characters) || result > 0) {
                break;
            }
        }
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        // The length alone is not enough: the call must have returned 0 and the text must match in
        // content and order.
        return result == 0 && keys == text ? elapsed.count() : -1;
    }

  private:
    platform::SessionConfig config() {
        return package_session_config(folder_.path(), platform::ClockMode::Real);
    }

    // Declared before session_, because config() reads the folder's path while session_ is being
    // constructed.
    platform::testing::TempFolder folder_;
    platform::Session session_;
    SENDKEYSPROC send_keys_ = nullptr;
    vellib::testing::EditorProgram editor_;
};

void BM_SendKeysIntoAnotherTasksEdit(benchmark::State& state) {
    SendKeysSession session;
    if (!session.ready()) {
        state.SkipWithError("VELLIB.DLL or the editor is missing");
        return;
    }
    std::string keys;
    for (size_t i = 0; i < characters; ++i) {
        keys += static_cast<char>('a' + i % 26);
    }
    for (auto _ : state) {
        double seconds = session.type_line(keys);
        if (seconds < 0) {
            state.SkipWithError("not every key reached the edit control");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_SendKeysIntoAnotherTasksEdit)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
