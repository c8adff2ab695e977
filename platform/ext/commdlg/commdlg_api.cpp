/*
 * Passes both calls to the current session's OpenFileDialogs, which is also asked for the last
 * error.
 */
#include "ext/commdlg/open_file_dialogs.h"
#include "kernel/core/session.h"

using platform::OpenFileDialogs;
using platform::Session;

BOOL GetOpenFileName(OPENFILENAME* ofn) {
    return Session::current().service<OpenFileDialogs>().open(ofn);
}

DWORD CommDlgExtendedError() {
    return Session::current().service<OpenFileDialogs>().last_error();
}
