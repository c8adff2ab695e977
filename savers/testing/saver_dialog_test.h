// A module's settings dialog run by the host over an owner window of its own, in the host's task,
// while a scripted user works the dialog from outside: types into fields, clicks buttons and
// answers the message boxes. What the module reported through SAVERINIT before and after the
// dialog, how the dialog ended, the message boxes and the lines of WIN.INI's saver section are
// kept for the test.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/core/windows_directory.h"
#include "savers/testing/saver_host_test.h"
#include "standins/velora/saver/saver_dialog.h"
#include "user/harness/scripted_user.h"
#include "user/message_box/message_boxes.h"

namespace velora_host::testing {

// A control as the dialog template places it, in dialog units.
struct SaverControl {
    int id;
    const char* window_class;
    const char* text;
    int16_t x, y, cx, cy;
    DWORD style;  // the low word: the control's own style
};

struct SaverDialogRun {
    bool enabled_before = false;
    bool enabled_after = false;
    std::string title_after;
    std::optional<SaverDialogEnd> end;
    std::string error;
    bool finished = false;
};

class SaverDialogTest : public SaverHostTest {
  protected:
    static constexpr RECT default_owner{100, 50, 540, 430};

    SaverDialogTest() = default;
    // The module whose dialog open() shows: "WALL.SAV" on the package drive.
    explicit SaverDialogTest(std::string dos_path) : module_(std::move(dos_path)) {}

    // The module's dialog, up (or the test fails).
    void open() {
        open_dialog(module_);
        ASSERT_TRUE(IsWindow(dialog_)) << module_ << ": " << run_.error;
    }

    // Loads `dos_path` in the host's task and runs its dialog over an owner covering
    // `owner_rect`; returns once the dialog is up (or could not be shown).
    void open_dialog(const std::string& dos_path, RECT owner_rect = default_owner) {
        user_.emplace(session());
        run_ = SaverDialogRun();
        task_ = scheduler().start({"VELORA.EXE", [this, dos_path, owner_rect] {
                                       host_dialog(dos_path, owner_rect);
                                       return 0;
                                   }});
        user_->run();
        dialog_ = GetActiveWindow();
    }

    HWND dialog() const { return dialog_; }
    HWND control(int id) const { return GetDlgItem(dialog_, id); }
    // Sets a field's text as a program would.
    void type(int id, const char* text) { SetDlgItemText(dialog_, id, text); }
    // Replaces a field's text as a person would: focus, select all, delete, one key a character.
    // The focus stays in the field.
    void type_keys(int id, const std::string& text) {
        SetFocus(control(id));
        SendDlgItemMessage(dialog_, id, EM_SETSEL, 0, MAKELONG(0, 32767));
        user_->press(VK_DELETE);
        for (char c : text) {
            user_->press(std::toupper(static_cast<unsigned char>(c)));
        }
        user_->run();
    }
    // A mouse click in the middle of the control.
    void click(int id) {
        RECT box;
        GetWindowRect(control(id), &box);
        POINT middle{int16_t((box.left + box.right) / 2), int16_t((box.top + box.bottom) / 2)};
        user_->mouse(WM_LBUTTONDOWN, middle);
        user_->mouse(WM_LBUTTONUP, middle);
        user_->run();
    }
    void set_check(int id, bool checked) {
        SendDlgItemMessage(dialog_, id, BM_SETCHECK, checked ? 1 : 0, 0);
    }
    bool checked(int id) const { return SendDlgItemMessage(dialog_, id, BM_GETCHECK, 0, 0) != 0; }
    std::string text(int id) const {
        char buffer[64] = "";
        GetDlgItemText(dialog_, id, buffer, sizeof buffer);
        return buffer;
    }

    // Clicks OK or Cancel; a message box the dialog shows for it is answered with OK.
    void press(int id) {
        PostMessage(dialog_, WM_COMMAND, WPARAM(id), 0);
        user_->answer(IDOK);
        user_->run();
    }

    // Ends the dialog as the user would: Cancel, or Escape where the template has no Cancel
    // button.
    void close() {
        if (control(IDCANCEL)) {
            press(IDCANCEL);
        } else {
            press_key(VK_ESCAPE);
        }
    }

    // A key the user presses while the dialog is up.
    void press_key(int virtual_key) {
        user_->press(virtual_key);
        user_->run();
    }

    // Message boxes still up, and the answer the user gives the top one.
    size_t boxes_up() { return user_->boxes_up(); }
    void answer_box(int button) {
        user_->answer(button);
        user_->run();
    }

    // A rectangle of dialog units in the dialog's pixels, relative to its client area: the
    // template's position and size are each converted on their own.
    RECT pixels(int16_t x, int16_t y, int16_t cx, int16_t cy) const {
        RECT units{x, y, cx, cy};
        MapDialogRect(dialog_, &units);
        return {units.left, units.top, int16_t(units.left + units.right),
                int16_t(units.top + units.bottom)};
    }

    // Where the control is, relative to the dialog's client area.
    RECT placement(HWND item) const {
        RECT rect;
        GetWindowRect(item, &rect);
        POINT corner{rect.left, rect.top};
        ScreenToClient(dialog_, &corner);
        return {corner.x, corner.y, int16_t(corner.x + rect.right - rect.left),
                int16_t(corner.y + rect.bottom - rect.top)};
    }

    // The control is there with its class, text, place, size and style.
    void expect_control(const SaverControl& c) const {
        HWND item = control(c.id);
        ASSERT_TRUE(item) << c.id;
        char name[32] = "";
        GetClassName(item, name, sizeof name);
        EXPECT_STRCASEEQ(name, c.window_class) << c.id;
        EXPECT_EQ(text(c.id), c.text) << c.id;
        RECT expected = pixels(c.x, c.y, c.cx, c.cy);
        RECT actual = placement(item);
        EXPECT_EQ(actual.left, expected.left) << c.id;
        EXPECT_EQ(actual.top, expected.top) << c.id;
        EXPECT_EQ(actual.right, expected.right) << c.id;
        EXPECT_EQ(actual.bottom, expected.bottom) << c.id;
        EXPECT_EQ(GetWindowLong(item, GWL_STYLE) & 0xFFFF, LONG(c.style)) << c.id;
    }

    // A popup of class "BorDlg" with a thin frame and no caption, whose client area is the
    // template's size.
    void expect_borland_dialog(int16_t cx, int16_t cy) const {
        char name[32] = "";
        GetClassName(dialog_, name, sizeof name);
        EXPECT_STREQ(name, "BorDlg");
        DWORD style = DWORD(GetWindowLong(dialog_, GWL_STYLE));
        EXPECT_TRUE(style & WS_POPUP);
        EXPECT_TRUE(style & WS_BORDER);
        EXPECT_NE(style & WS_CAPTION, WS_CAPTION);
        RECT client;
        GetClientRect(dialog_, &client);
        RECT expected = pixels(0, 0, cx, cy);
        EXPECT_EQ(client.right, expected.right);
        EXPECT_EQ(client.bottom, expected.bottom);
    }

    // One message box, owned by the dialog, saying `message` with `style`; the dialog is still
    // open.
    void expect_refusal(const char* message, UINT style = MB_ICONHAND) {
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, message);
        EXPECT_EQ(boxes()[0].owner, dialog_);
        EXPECT_EQ(boxes()[0].style, style);
        EXPECT_TRUE(IsWindow(dialog_)) << "the dialog stays open";
        EXPECT_FALSE(run_.end.has_value());
    }

    // OK is refused: one box owned by the dialog says `message`, and the focus is on `field`;
    // Cancel then ends the dialog and nothing is written.
    void expect_ok_refused(int field, const char* message) {
        press(IDOK);
        expect_refusal(message);
        EXPECT_EQ(GetFocus(), control(field));
        press(IDCANCEL);
        EXPECT_EQ(run_.end, SaverDialogEnd::Cancelled);
        EXPECT_TRUE(saver_lines().empty());
    }

    const SaverDialogRun& run() const { return run_; }
    // What the host's task still owned when it ended after the dialog.
    std::vector<platform::Leak> leaks() { return scheduler().end_of(task_)->leaks; }
    const std::vector<platform::MessageBoxRecord>& boxes() {
        return session().service<platform::MessageBoxes>().shown();
    }

    // The lines of WIN.INI's [Idle Visions] section in file order.
    std::vector<std::string> saver_lines() {
        std::istringstream file(win_ini());
        std::vector<std::string> lines;
        bool in_section = false;
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!line.empty() && line.front() == '[') {
                in_section = line == "[Idle Visions]";
            } else if (in_section && !line.empty()) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Runs in the host's task once the dialog has ended, with the module still loaded.
    std::function<void(const SaverLibrary&)> after_dialog;
    // Runs in the host's task once the module is loaded, before its dialog opens.
    std::function<void(const SaverLibrary&)> before_dialog;

    std::string win_ini() {
        std::ifstream in(platform::windows_directory_host(config()) / "WIN.INI", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

  private:
    static LRESULT owner_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        return DefWindowProc(window, message, wparam, lparam);
    }

    void host_dialog(const std::string& dos_path, RECT rect) {
        WNDCLASS owner_class{};
        owner_class.lpfnWndProc = owner_procedure;
        owner_class.lpszClassName = "DialogOwner";
        RegisterClass(&owner_class);
        HWND owner = CreateWindow("DialogOwner", "", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, HWND(), HMENU(),
                                  HINSTANCE(), nullptr);
        std::optional<SaverLibrary> library = SaverLibrary::load(dos_path, run_.error);
        if (library) {
            if (before_dialog) {
                before_dialog(*library);
            }
            run_.enabled_before = library->describe().enabled;
            run_.end = run_saver_dialog(*library, owner, run_.error);
            run_.enabled_after = library->describe().enabled;
            run_.title_after = library->describe().title;
            if (after_dialog) {
                after_dialog(*library);
            }
        }
        DestroyWindow(owner);
        run_.finished = true;
    }

    std::string module_;
    std::optional<platform::ScriptedUser> user_;
    SaverDialogRun run_;
    platform::TaskId task_ = 0;
    HWND dialog_;
};

// A module's file as a template argument: SaverModuleDialogTest<"WALL.SAV">.
template <size_t N>
struct SaverModuleFile {
    constexpr SaverModuleFile(const char (&file)[N]) { std::copy_n(file, N, name); }
    char name[N];
};

// The fixture of a module's dialog tests: open() shows that module's dialog.
template <SaverModuleFile file>
class SaverModuleDialogTest : public SaverDialogTest {
  protected:
    SaverModuleDialogTest() : SaverDialogTest(file.name) {}
};

// One control of a module's template: a row of the kit's layout test.
struct SaverLayoutCase {
    const char* module;
    SaverControl control;
};

// The rows of the layout test for `module`'s template, one a control.
inline std::vector<SaverLayoutCase> controls_of(const char* module,
                                                std::initializer_list<SaverControl> controls) {
    std::vector<SaverLayoutCase> rows;
    for (const SaverControl& c : controls) {
        rows.push_back({module, c});
    }
    return rows;
}

inline void PrintTo(const SaverLayoutCase& c, std::ostream* out) {
    *out << c.module << " control " << c.control.id;
}

// A module's dialog frame: the template's size in dialog units.
struct SaverFrameCase {
    const char* module;
    int16_t cx, cy;
};

inline void PrintTo(const SaverFrameCase& c, std::ostream* out) {
    *out << c.module << " " << c.cx << "x" << c.cy;
}

// The kit's layout test (saver_dialog_layout_test.cpp): each module instantiates it with its
// module file and its table of controls,
//   INSTANTIATE_TEST_SUITE_P(Wall, SaverLayoutTest,
//                            ::testing::ValuesIn(controls_of("WALL.SAV", {...})));
class SaverLayoutTest : public SaverDialogTest,
                        public ::testing::WithParamInterface<SaverLayoutCase> {
  protected:
    SaverLayoutTest() : SaverDialogTest(GetParam().module) {}
};

// The kit's frame test: a module of a Borland dialog instantiates it with its template's size.
class SaverFrameTest : public SaverDialogTest,
                       public ::testing::WithParamInterface<SaverFrameCase> {
  protected:
    SaverFrameTest() : SaverDialogTest(GetParam().module) {}
};

// One OK the dialog refuses: the texts typed into the fields, the field refused and its message.
struct SaverRefusal {
    std::vector<const char*> typed;
    int field;
    const char* message;
};

// A row of the kit's refusal test: the module, its fields in the order the texts are typed, and
// the refusal.
struct SaverRefusalCase {
    const char* module;
    std::vector<int> fields;
    SaverRefusal refusal;
};

inline std::vector<SaverRefusalCase> refusals_of(const char* module,
                                                 std::initializer_list<int> fields,
                                                 std::initializer_list<SaverRefusal> refusals) {
    std::vector<SaverRefusalCase> rows;
    for (const SaverRefusal& r : refusals) {
        rows.push_back({module, fields, r});
    }
    return rows;
}

inline void PrintTo(const SaverRefusalCase& c, std::ostream* out) {
    *out << c.module;
    for (const char* text : c.refusal.typed) {
        *out << " \"" << text << "\"";
    }
}

// The kit's refusal test for a dialog whose refusal box is a stop box owned by the dialog
// (expect_ok_refused): a module instantiates it with refusals_of(its file, its fields, its rows).
class SaverRefusalTest : public SaverDialogTest,
                         public ::testing::WithParamInterface<SaverRefusalCase> {
  protected:
    SaverRefusalTest() : SaverDialogTest(GetParam().module) {}
};

}  // namespace velora_host::testing
