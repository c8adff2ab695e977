// One screen-saver module loaded for the host: its initialisation has run (it read its settings),
// its entry points are resolved by name, and unloading it runs its WEP.
#pragma once

#include <optional>
#include <string>

#include "savers/common/saver_exports.h"

namespace velora_host {

struct SaverDescription {
    std::string title;
    bool enabled = false;
};

class SaverLibrary {
  public:
    // `dos_path` as the module is found ("Z:\\FADE.SAV", "FADE.SAV"); nothing, with the reason
    // in words for the user, when it cannot be loaded.
    static std::optional<SaverLibrary> load(const std::string& dos_path, std::string& error);

    SaverLibrary(SaverLibrary&& other) noexcept;
    SaverLibrary& operator=(SaverLibrary&&) = delete;
    SaverLibrary(const SaverLibrary&) = delete;
    SaverLibrary& operator=(const SaverLibrary&) = delete;
    ~SaverLibrary();

    HINSTANCE instance() const { return instance_; }
    // SAVERINIT: the title and the enabled flag as the module reports them now.
    SaverDescription describe() const;
    void draw(HWND window, HDC dc, SAVERCONTINUEPROC keep_going) const;
    SAVERDIALOGPROC dialog_procedure() const { return dialog_; }

  private:
    SaverLibrary(HINSTANCE instance, SAVERINITPROC init_entry, SAVERDRAWPROC draw_entry,
                 SAVERDIALOGPROC dialog_entry);

    HINSTANCE instance_;
    SAVERINITPROC init_;
    SAVERDRAWPROC draw_;
    SAVERDIALOGPROC dialog_;
};

}  // namespace velora_host
