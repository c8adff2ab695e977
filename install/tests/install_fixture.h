// A session for INSTALL: distribution disks as host folders (disk 1 in the removable drive A:,
// INSTALL.EXE and appsetup.inf on it), the target drive C: with a free space the test chooses,
// INSTALL started from A:\ as a person starts it, and a scripted user for its dialogs and boxes.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kernel/dos/dos_machine.h"
#include "kernel/modules/module_registry.h"
#include "szdd_encoder.h"
#include "testing/session_fixture.h"
#include "user/harness/scripted_user.h"
#include "user/message_box/message_boxes.h"
#include "win16.h"

namespace install::testing {

namespace fs = std::filesystem;

class InstallTest : public platform::testing::SessionTest {
  protected:
    InstallTest() {
        platform::DriveMapping a{'A', disk(1), platform::DriveType::Removable};
        config().drives.push_back(a);
    }

    // Host folder of distribution disk n.
    fs::path disk(int n) {
        fs::path folder = drive_c().parent_path() / ("disk" + std::to_string(n));
        fs::create_directories(folder);
        return folder;
    }
    static void put(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The file compressed, its name's last character recorded as replaced by "_".
    static void put_compressed(const fs::path& path, const std::string& bytes, char replaced) {
        std::vector<uint8_t> data(bytes.begin(), bytes.end());
        std::vector<uint8_t> packed =
            velora_tools::compress_szdd(data, static_cast<uint8_t>(replaced));
        put(path, std::string(packed.begin(), packed.end()));
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void script(const std::string& text) { put(disk(1) / "appsetup.inf", text); }

    // C: with a simulated disk of `free_bytes` free (clusters of 2000 bytes).
    void target_free(uint32_t free_bytes) {
        session();
        platform::DriveSettings c;
        c.letter = 'C';
        c.media = drive_c();
        c.geometry =
            platform::DiskGeometry{500, 4, 60000, static_cast<uint16_t>(free_bytes / 2000)};
        dos().add_drive(c);
    }

    // Starts INSTALL.EXE from A:\ and runs the scripted user's steps.
    platform::RunResult start() {
        session();
        fs::copy_file(fs::path(VELORA_PACKAGE_DIR) / "INSTALL.EXE", disk(1) / "INSTALL.EXE",
                      fs::copy_options::overwrite_existing);
        auto& modules = session().service<platform::ModuleRegistry>();
        platform::ProgramLaunch launch{{"A:\\INSTALL.EXE", disk(1) / "INSTALL.EXE"}, "", 1, "A:\\"};
        uint16_t started = modules.start_program(launch);
        EXPECT_GT(started, 32u);
        task_ = modules.task_of(HINSTANCE(started));
        return user().run();
    }
    // INSTALL's result, or -1 while it runs.
    int result() {
        const platform::TaskEnd* end = scheduler().end_of(task_);
        return end ? end->exit_code : -1;
    }
    const std::vector<platform::MessageBoxRecord>& boxes() {
        return session().service<platform::MessageBoxes>().shown();
    }
    std::vector<std::string> box_texts() {
        std::vector<std::string> texts;
        for (const platform::MessageBoxRecord& box : boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }
    platform::DosMachine& dos() { return session().service<platform::DosMachine>(); }

    platform::ScriptedUser& user() {
        if (!user_) {
            user_ = std::make_unique<platform::ScriptedUser>(session());
        }
        return *user_;
    }

    // The visible top-level window that holds a control with the id (INSTALL's dialogs differ so).
    static HWND dialog_with(int control_id) {
        struct Search {
            int id;
            HWND found;
        } search{control_id, HWND()};
        EnumWindows(
            [](HWND hwnd, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                if (IsWindowVisible(hwnd) && GetDlgItem(hwnd, s->id)) {
                    s->found = hwnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    static std::string text_of(HWND hwnd) {
        char text[256] = {};
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    static std::string item_text(HWND dialog, int id) { return text_of(GetDlgItem(dialog, id)); }

    // The user accepts the target dialog (with `directory` typed, unless empty).
    void accept_target(const std::string& directory = "") {
        user().when("the target dialog is up", [] { return static_cast<bool>(dialog_with(200)); });
        user().perform("accept the target", [directory] {
            HWND dialog = dialog_with(200);
            if (!directory.empty()) {
                SetDlgItemText(dialog, 200, directory.c_str());
            }
            PostMessage(dialog, WM_COMMAND, IDOK, 0);
            return true;
        });
    }

  private:
    std::unique_ptr<platform::ScriptedUser> user_;
    platform::TaskId task_ = 0;
};

// A script whose disks are two media, each with its files in its root.
inline const char* const BASIC_SCRIPT =
    "[data]\r\n"
    "defdir = C:\\VELORA\r\n"
    "[needed.space]\r\n"
    "minspace = 10000\r\n"
    "[dialog]\r\n"
    "caption = \"Velora Setup\"\r\n"
    "[disks]\r\n"
    "1 = ., \"Velora Disk 1\"\r\n"
    "2 = ., \"Velora Disk 2\"\r\n"
    "[app.copy.appstuff]\r\n"
    "#appfiles, 0:\r\n";

}  // namespace install::testing
