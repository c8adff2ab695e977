// Every GetOpenFileName of the session goes through OpenFileDialogs::open: it checks the
// program's structure, records what was asked (owner, file types, the type shown first, flags),
// and gets the choice from the scripted user when one is queued, otherwise from the presenter —
// by default the dialog window. A scripted choice is checked the way the window checks a typed
// name: against the DOS drives, in the folder the dialog opens in, under the request's flags; a
// choice the flags refuse is recorded and the next queued answer taken, and when none is left the
// dialog ends as cancelled.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ext/commdlg/open_file_request.h"
#include "ext/commdlg/open_file_result.h"

namespace platform {

class Session;

struct OpenFileRecord {
    OpenFileRequest request;
    std::vector<std::string> refused;  // why each refused scripted choice was refused
    std::string chosen;                // the path handed back; "" for none
    DWORD error = 0;                   // CommDlgExtendedError's answer
};

// Shows the dialog to the user, opening in `folder`; nothing when the user cancelled.
using OpenFilePresenter =
    std::function<std::optional<ChosenFile>(const OpenFileRequest&, const DosPath& folder)>;

class OpenFileDialogs {
  public:
    explicit OpenFileDialogs(Session& session);

    BOOL open(OPENFILENAME* ofn);
    DWORD last_error() const;

    // The scripted user: the next dialog is answered with this name (relative to the folder the
    // dialog opens in, or a full path), or cancelled.
    void queue_choice(std::string name, bool read_only = false);
    void queue_cancel();
    void set_presenter(OpenFilePresenter presenter) { presenter_ = std::move(presenter); }

    const std::vector<OpenFileRecord>& shown() const { return shown_; }

  private:
    struct ScriptedAnswer {
        std::optional<std::string> name;  // nothing: cancel
        bool read_only = false;
    };

    DWORD checked_request(const OPENFILENAME* ofn) const;
    DosPath start_folder(const OpenFileRequest& request);
    std::optional<ChosenFile> scripted_choice(OpenFileRecord& record, const DosPath& folder);
    BOOL finish(OpenFileRecord record);

    Session& session_;
    std::deque<ScriptedAnswer> answers_;
    OpenFilePresenter presenter_;
    std::vector<OpenFileRecord> shown_;
    std::map<TaskId, DWORD> errors_;
};

}  // namespace platform
