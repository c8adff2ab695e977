/*
 * Runs a program's open-file request from check to result. A request that passes is copied into a
 * record, gets its start folder, and is answered by the queued script or the presenter; a chosen
 * file is then written back into the program's structure. Each request that got this far ends in
 * finish, which stores the error under the task and keeps the record. Requests that fail the check
 * leave an error but no record.
 */
#include "ext/commdlg/open_file_dialogs.h"

#include "ext/commdlg/file_choice.h"
#include "ext/commdlg/open_file_window.h"
#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "win16/window.h"

namespace platform {

OpenFileDialogs::OpenFileDialogs(Session& session)
    : session_(session), presenter_(run_open_file_window) {}

BOOL OpenFileDialogs::open(OPENFILENAME* ofn) {
    if (DWORD problem = checked_request(ofn)) {
        // The check may have failed because of this very pointer or size, so both are tested again
        // before the buffer is emptied.
        if (ofn && ofn->lpstrFile && ofn->nMaxFile > 0) {
            clear_chosen_file(*ofn);
        }
        errors_[current_task_id()] = problem;
        return FALSE;
    }
    OpenFileRecord record;
    // The request must be read before the buffer is cleared, because it copies the initial file
    // name out of that same buffer.
    record.request = read_open_file_request(*ofn);
    clear_chosen_file(*ofn);
    DosPath folder = start_folder(record.request);
    std::optional<ChosenFile> chosen =
        answers_.empty() ? presenter_(record.request, folder) : scripted_choice(record, folder);
    if (chosen) {
        // A path too long for the buffer leaves record.chosen empty, so the program gets FALSE
        // with an error, while a cancel gives FALSE with error 0.
        record.error = deliver_chosen_file(*ofn, *chosen, session_.service<DosMachine>());
        if (record.error == 0) {
            record.chosen = ofn->lpstrFile;
        }
    }
    return finish(std::move(record));
}

// The answer belongs to the calling task and lasts until its next request; a task that has made
// none gets 0.
DWORD OpenFileDialogs::last_error() const {
    auto found = errors_.find(current_task_id());
    return found == errors_.end() ? 0 : found->second;
}

void OpenFileDialogs::queue_choice(std::string name, bool read_only) {
    answers_.push_back({std::move(name), read_only});
}

void OpenFileDialogs::queue_cancel() {
    answers_.push_back({});
}

DWORD OpenFileDialogs::checked_request(const OPENFILENAME* ofn) const {
    if (!ofn) {
        return CDERR_INITIALIZATION;
    }
    if (ofn->lStructSize != sizeof(OPENFILENAME)) {
        return CDERR_STRUCTSIZE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0 || (ofn->hwndOwner && !IsWindow(ofn->hwndOwner))) {
        return CDERR_INITIALIZATION;
    }
    return 0;
}

// The program's initial folder when it names one that exists, else the folder of a path already
// in the buffer, else the task's current directory.
DosPath OpenFileDialogs::start_folder(const OpenFileRequest& request) {
    DosMachine& machine = session_.service<DosMachine>();
    DosPath current = machine.resolve(std::string{machine.current_drive(), ':'}).value();
    for (const std::string& candidate :
         {request.initial_directory,
          request.initial_file.substr(0, request.initial_file.find_last_of("\\:") + 1)}) {
        if (candidate.empty()) {
            continue;
        }
        FileChoice place = check_file_choice(machine, candidate, current, 0);
        if (place.kind == ChoiceKind::Folder) {
            return place.path;
        }
    }
    return current;
}

std::optional<ChosenFile> OpenFileDialogs::scripted_choice(OpenFileRecord& record,
                                                           const DosPath& folder) {
    DosMachine& machine = session_.service<DosMachine>();
    while (!answers_.empty()) {
        ScriptedAnswer answer = std::move(answers_.front());
        answers_.pop_front();
        // A queued cancel ends this dialog only; answers behind it stay for the next one.
        if (!answer.name) {
            return std::nullopt;
        }
        FileChoice choice = check_file_choice(machine, *answer.name, folder, record.request.flags,
                                              record.request.default_extension);
        if (choice.kind == ChoiceKind::File) {
            // Read-only counts only when the request leaves the check box visible, as a user could
            // not tick a hidden one.
            bool read_only = answer.read_only && !(record.request.flags & OFN_HIDEREADONLY);
            return ChosenFile{choice.path, first_filter(record.request), read_only};
        }
        // A folder or pattern is recorded as refused too: the script does not navigate, so later
        // names are still relative to the opening folder.
        record.refused.push_back(
            choice.kind == ChoiceKind::Refused ? choice.problem : *answer.name + " is not a file.");
    }
    return std::nullopt;
}

BOOL OpenFileDialogs::finish(OpenFileRecord record) {
    errors_[record.request.task] = record.error;
    // This must be worked out before the record is moved into shown_.
    BOOL chosen = !record.chosen.empty();
    shown_.push_back(std::move(record));
    return chosen;
}

}  // namespace platform
