// Every message box of the session goes through MessageBoxes::show: it records the box, disables
// the owner (a task-modal box without one: the task's top-level windows) while the box is up, and
// gets the answer from the scripted user when one is queued, otherwise from the presenter. The
// default presenter prints the box on stderr and answers with the default button (a session with no
// display); a display with real windows installs its own.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kernel/core/leak_report.h"
#include "win16/types.h"

namespace platform {

class Session;

struct MessageBoxRecord {
    TaskId task = 0;
    HWND owner;
    std::string text;
    std::optional<std::string> caption;  // as the program passed it; nullopt for a null caption
    std::string shown_caption;
    UINT style = 0;
    int answer = 0;
};

// Shows the box to the user and returns the chosen button's id.
using BoxPresenter = std::function<int(const MessageBoxRecord&)>;

class MessageBoxes {
  public:
    explicit MessageBoxes(Session& session);

    int show(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

    // The scripted user: the next box is answered with this button.
    void queue_answer(int id) { answers_.push_back(id); }
    void set_presenter(BoxPresenter presenter) { presenter_ = std::move(presenter); }

    // A scripted answer the box offers is taken as it is; any other is recorded as a fault and
    // the box takes its default button.
    int checked_answer(const MessageBoxRecord& box, int id);

    const std::vector<MessageBoxRecord>& shown() const { return shown_; }
    // Scripted answers that named a button the box did not have; the box took its default.
    const std::vector<std::string>& faults() const { return faults_; }

  private:
    std::vector<HWND> disable_behind(HWND owner, UINT style);
    // A system-modal box tells the journal hooks when it opens and closes.
    void notify_journals(int code);
    int answer(const MessageBoxRecord& box);

    Session& session_;
    std::deque<int> answers_;
    BoxPresenter presenter_;
    std::vector<MessageBoxRecord> shown_;
    std::vector<std::string> faults_;
};

}  // namespace platform
