// A session for PICKAPP: WIN.INI's "Multiple Extensions" written by the test, program files put
// on drive C:, PICKAPP.EXE started on a file the way the host starts it, a scripted user for the
// choice box, and WinExec's log of what it started (foreign programs are only logged).
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kernel/modules/module_registry.h"
#include "testing/session_fixture.h"
#include "user/harness/scripted_user.h"
#include "user/message_box/message_boxes.h"
#include "win16.h"

namespace pickapp::testing {

class PickappTest : public platform::testing::SessionTest {
  protected:
    void associate(const std::string& key, const std::string& command_template) {
        session();
        WriteProfileString("Multiple Extensions", key.c_str(), command_template.c_str());
    }
    void put_file(const std::string& name, const std::string& bytes = "x") {
        std::filesystem::path path = drive_c() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Starts PICKAPP on the file and runs the session until it is idle: with the box up, or
    // with PICKAPP ended.
    void start(const std::string& file, const std::string& program = "PICKAPP") {
        registry().set_foreign_program_policy(platform::ForeignProgramPolicy::LogOnly);
        std::string command = program + " " + file;
        UINT instance = WinExec(command.c_str(), SW_SHOWNORMAL);
        ASSERT_GT(instance, 32u);
        task_ = registry().task_of(HINSTANCE(static_cast<WORD>(instance)));
        user().run();
    }
    // How the last PICKAPP started ended; null while it runs.
    const platform::TaskEnd* ended() { return scheduler().end_of(task_); }
    // The command lines PICKAPP started.
    std::vector<std::string> started() {
        std::vector<std::string> lines;
        for (const platform::ExecRecord& exec : registry().exec_log()) {
            if (exec.command_line.find("PICKAPP") == std::string::npos) {
                lines.push_back(exec.command_line);
            }
        }
        return lines;
    }
    // The box "LIST" while it is up, else 0.
    static HWND choice_box() { return FindWindow("BorDlg", nullptr); }
    static std::vector<std::string> button_texts(HWND box) {
        std::vector<std::string> texts;
        for (int id = 101; HWND button = GetDlgItem(box, id); ++id) {
            char text[64] = {};
            GetWindowText(button, text, sizeof text);
            texts.push_back(text);
        }
        return texts;
    }
    const std::vector<platform::MessageBoxRecord>& boxes() {
        return session().service<platform::MessageBoxes>().shown();
    }
    platform::ModuleRegistry& registry() { return session().service<platform::ModuleRegistry>(); }

    // Made with the first start, so that a test may change config() before.
    platform::ScriptedUser& user() {
        if (!user_) {
            user_ = std::make_unique<platform::ScriptedUser>(session());
        }
        return *user_;
    }

  private:
    std::unique_ptr<platform::ScriptedUser> user_;
    platform::TaskId task_ = 0;
};

}  // namespace pickapp::testing
