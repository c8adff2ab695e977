/*
 * Runs one drawing of a saver module, from opening its window to closing it. run_saver makes the
 * window, then an ActiveRun, and hands the module a static callback that finds the run through
 * current_. Each callback counts the call, waits for the pace, handles the messages and asks the
 * script; the first thing to end the run leaves its reason in stopped_by_, which is not
 * overwritten afterwards. Control comes back to run_saver only when the module itself returns.
 */
#include "standins/velora/saver/saver_run.h"

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "kernel/core/session_clock.h"
#include "standins/velora/saver/saver_pace.h"
#include "standins/velora/saver/saver_window.h"

namespace velora_host {

namespace {

class ActiveRun {
  public:
    explicit ActiveRun(const SaverRunScript& script) : script_(script) {
        if (script.calls_per_second) {
            pace_.emplace(*script.calls_per_second);
        }
        // Taken after the window is open and before the module draws; is_user_input measures mouse
        // moves against this point.
        GetCursorPos(&cursor_at_start_);
        current_ = this;
    }
    ~ActiveRun() { current_ = nullptr; }
    ActiveRun(const ActiveRun&) = delete;
    ActiveRun& operator=(const ActiveRun&) = delete;

    static BOOL keep_going() { return current_ && current_->next_call() ? TRUE : FALSE; }

    // The module is done: its window stays up, the task waiting for messages, until one ends
    // the run.
    void hold() {
        // Messages already queued are handled before the first wait, so WaitMessage is reached
        // only with the queue drained and the run still going.
        for (process_messages(); !stopped_by_; process_messages()) {
            WaitMessage();
        }
    }

    // What stopped the run, if anything did.
    std::optional<SaverRunEnd> stopped_by() const { return stopped_by_; }
    uint32_t calls() const { return calls_; }
    std::optional<int> quit_code() const { return quit_code_; }

  private:
    bool next_call() {
        ++calls_;
        if (!stopped_by_ && pace_) {
            wait_for_the_pace();
        }
        // Once stopped, a module that calls again hears "stop" again.
        if (!stopped_by_) {
            process_messages();
        }
        // An input or a quit found just above wins over the script, which is then not asked for
        // this call.
        if (!stopped_by_ && script_.keep_going && !script_.keep_going(calls_)) {
            stopped_by_ = SaverRunEnd::Script;
        }
        // Every call is a step of the run, not an idle poll.
        platform::Session::current().scheduler().note_progress();
        return !stopped_by_;
    }

    // The task sleeps until the call is due; what arrived meanwhile is handled after.
    void wait_for_the_pace() {
        platform::Session& session = platform::Session::current();
        auto& clock = session.service<platform::SessionClock>();
        platform::Scheduler& scheduler = session.scheduler();
        const uint64_t due = pace_->due(clock.now_exact());
        // The clock is read again after each wait, so a wake-up before the due tick only leads to
        // another sleep.
        while (clock.now_exact() < due) {
            scheduler.wake_at(scheduler.current(), due);
            scheduler.wait("the screen saver's pace");
        }
    }

    void process_messages() {
        MSG message;
        while (!stopped_by_ && PeekMessage(&message, HWND(), 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit_code_ = message.wParam;
                stopped_by_ = SaverRunEnd::Quit;
            } else if (is_user_input(message)) {
                stopped_by_ = SaverRunEnd::UserInput;
            } else {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
    }

    // A pop-up's first mouse message tells where the mouse already is; only a real move counts.
    bool is_user_input(const MSG& message) const {
        switch (message.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
                return true;
            case WM_MOUSEMOVE:
                // LOWORD and HIWORD are unsigned, so the casts bring back the sign: 0xFFFF
                // compares as -1, not 65535.
                return int16_t(LOWORD(message.lParam)) != cursor_at_start_.x ||
                       int16_t(HIWORD(message.lParam)) != cursor_at_start_.y;
            default:
                return false;
        }
    }

    static inline ActiveRun* current_ = nullptr;
    const SaverRunScript& script_;
    POINT cursor_at_start_;
    uint32_t calls_ = 0;
    std::optional<SaverRunEnd> stopped_by_;
    std::optional<int> quit_code_;
    std::optional<CallPace> pace_;
};

}  // namespace

std::optional<SaverRunResult> run_saver(const SaverLibrary& library, const SaverRunScript& script,
                                        std::string& error) {
    std::optional<int> quit_code;
    SaverRunResult result;
    {
        SaverWindow window;
        if (!window.handle()) {
            error = "cannot open the screen saver's window";
            return std::nullopt;
        }
        ActiveRun run(script);
        library.draw(window.handle(), window.dc(), ActiveRun::keep_going);
        if (script.hold_last_picture && !run.stopped_by()) {
            run.hold();
        }
        // An empty stopped_by_ means the module returned unasked; a hold that followed has filled
        // it with what ended the hold.
        result = {run.calls(), run.stopped_by().value_or(SaverRunEnd::ModuleReturned)};
        quit_code = run.quit_code();
        if (script.before_closing) {
            script.before_closing();
        }
    }
    // The quit was taken off the queue during the run. Posting it only after the window and the
    // run are gone leaves it for the caller's own message loop.
    if (quit_code) {
        PostQuitMessage(*quit_code);
    }
    return result;
}

}  // namespace velora_host
