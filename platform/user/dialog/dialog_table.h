// The dialogs of the session: what the dialog manager keeps for each dialog window (its
// procedure, font and geometry, the default button, where the focus was, how a modal run ended)
// and the system dialog class that windows of templates without a CLASS are made of.
#pragma once

#include <map>
#include <optional>

#include "user/dialog/dialog_units.h"
#include "user/procedure/procedure_table.h"
#include "win16/types.h"

namespace platform {

class Session;

inline constexpr const char* system_dialog_class = "#32770";

struct DialogState {
    ProcToken procedure = 0;
    HFONT font;  // the template's font, owned by the dialog; 0 for the system font
    DialogBaseUnits units;
    std::optional<WORD> default_id;  // set by DM_SETDEFID
    HWND saved_focus;                // the control that gets the focus back on activation
    bool modal = false;
    std::optional<int> result;  // set by EndDialog
};

class DialogTable {
  public:
    explicit DialogTable(Session& session);

    // The dialog's state while its window lives; null for any other window.
    DialogState* find(HWND dialog);
    DialogState& add(HWND dialog, DialogState state);
    // Forgets the dialog and deletes its font.
    void remove(HWND dialog);

  private:
    Session& session_;
    std::map<uint16_t, DialogState> dialogs_;
};

}  // namespace platform
