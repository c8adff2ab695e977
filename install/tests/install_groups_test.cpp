/*
 * Runs INSTALL against a script whose [progman.groups] section asks for Program Manager groups,
 * then checks the DDE commands that arrived and the groups they left. The fixture writes the
 * script, answers the dialogs and starts the run; its helpers read the results from
 * progman::inspection(), which logs commands and holds the group state. One test puts its own DDE
 * server in Program Manager's place, to show that a lost partner cannot hang the installation.
 */
#include "install_fixture.h"
#include "kernel/core/windows_directory.h"
#include "standins/progman/inspection.h"

namespace install::testing {
namespace {

class InstallGroupsTest : public InstallTest {
  protected:
    // Sets up two groups that differ in one point: "Velora" has the value 1 and "Velora Tools" has
    // none. The first test expects the one without it to end minimised and the other active.
    // Titles with blanks are quoted because the script loader drops blanks outside quotes.
    void SetUp() override {
        script(std::string(BASIC_SCRIPT) +
               "[appfiles]\r\n"
               "1:README.TXT\r\n"
               "[progman.groups]\r\n"
               "Velora, 1\r\n"
               "\"Velora Tools\"\r\n"
               "[Velora]\r\n"
               "Velora, VELORA.EXE\r\n"
               "\"To CR LF\", TOCRLF.EXE, VELLIB.DLL, 3\r\n"
               "[Velora Tools]\r\n"
               "Pickapp, PICKAPP.EXE\r\n");
        // [appfiles] names README.TXT on disk 1, so the source file has to be there for the
        // copying.
        put(disk(1) / "README.TXT", "x");
    }
    // Queues the answers first, the IDOK being for the closing message box, and only then starts
    // the run. A test that needs another script must call script() before this.
    void install() {
        accept_target();
        user().answer(IDOK);
        start();
    }
    // Copies the command texts out of the shared log in the order they arrived, so that a whole
    // conversation can be compared with one list.
    static std::vector<std::string> executes() {
        std::vector<std::string> texts;
        for (const progman::LoggedExecute& execute : progman::inspection().executes) {
            texts.push_back(execute.text);
        }
        return texts;
    }
    // Finds a group by its exact title, or gives nullptr. The pointer leads into the live
    // inspection state, so fetch it again after another install().
    static const progman::GroupState* group(const std::string& title) {
        for (const progman::GroupState& g : progman::inspection().state.groups) {
            if (g.title == title) {
                return &g;
            }
        }
        return nullptr;
    }
};

TEST_F(InstallGroupsTest, StartsProgramManagerBuildsBothGroupsInOrderAndAsksItToExit) {
    install();
    // Each group is deleted before it is created, which keeps a repeated run from doubling it. An
    // item without an icon file leaves that argument empty and sends index 0. After both groups
    // are built, showgroup with 2 minimises "Velora Tools", and creategroup on the existing
    // "Velora" brings it to the front again.
    EXPECT_EQ(executes(), (std::vector<std::string>{
                              "[deletegroup(Velora)]",
                              "[creategroup(Velora)]",
                              "[additem(C:\\VELORA\\VELORA.EXE,\"Velora\",,0)]",
                              "[additem(C:\\VELORA\\TOCRLF.EXE,\"To CR LF\",VELLIB.DLL,3)]",
                              "[deletegroup(Velora Tools)]",
                              "[creategroup(Velora Tools)]",
                              "[additem(C:\\VELORA\\PICKAPP.EXE,\"Pickapp\",,0)]",
                              "[showgroup(Velora Tools,2)]",
                              "[creategroup(Velora)]",
                              "[exitprogman(1)]",
                          }));
    const progman::Inspection& seen = progman::inspection();
    EXPECT_FALSE(seen.running) << "Program Manager ended";
    EXPECT_EQ(seen.enabled_at_exit, std::optional<bool>(true));
    // Leaves out the last command, exitprogman, before which the window is enabled again. Writing
    // i + 1 < size() also keeps an empty log from wrapping round, as size() - 1 would.
    for (size_t i = 0; i + 1 < seen.executes.size(); ++i) {
        EXPECT_TRUE(seen.executes[i].main_window_disabled) << seen.executes[i].text;
    }
    ASSERT_TRUE(group("Velora Tools"));
    EXPECT_TRUE(group("Velora Tools")->minimised);
    // The active group is an optional index into groups, so it must be known to hold a value
    // before it is used.
    ASSERT_TRUE(seen.state.active);
    EXPECT_EQ(seen.state.groups[*seen.state.active].title, "Velora");
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Application installation complete."});
    EXPECT_EQ(result(), 1);
}

TEST_F(InstallGroupsTest, RunningTwiceLeavesEachGroupOnceWithTheSecondRunsItems) {
    install();
    // The second script gives "Velora" a single new item and has no [Velora Tools] section. Items
    // surviving from the first run would therefore show up in either group.
    script(std::string(BASIC_SCRIPT) +
           "[appfiles]\r\n1:README.TXT\r\n[progman.groups]\r\nVelora,1\r\n\"Velora Tools\"\r\n"
           "[Velora]\r\nShell, VELORA.EXE\r\n");
    install();
    std::vector<std::string> titles;
    for (const progman::GroupState& g : progman::inspection().state.groups) {
        titles.push_back(g.title);
    }
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Velora"), 1);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Velora Tools"), 1);
    ASSERT_TRUE(group("Velora"));
    ASSERT_EQ(group("Velora")->items.size(), 1u);
    EXPECT_EQ(group("Velora")->items[0].title, "Shell");
    EXPECT_TRUE(group("Velora Tools")->items.empty()) << "its section is gone: created empty";
}

TEST_F(InstallGroupsTest, AnAddItemLongerThanItsClassicBufferIsSentWhole) {
    // With 150 letters of title the whole command comes to 197 characters.
    std::string title(150, 't');
    script(std::string(BASIC_SCRIPT) +
           "[appfiles]\r\n1:README.TXT\r\n[progman.groups]\r\nLong\r\n" + "[Long]\r\n" + title +
           ", VELORA.EXE, VELLIB.DLL, 2\r\n");
    install();
    std::string expected = "[additem(C:\\VELORA\\VELORA.EXE,\"" + title + "\",VELLIB.DLL,2)]";
    // Entries 0 and 1 are deletegroup and creategroup, so the first item is at 2; at() throws if
    // fewer commands arrived.
    EXPECT_EQ(executes().at(2), expected);
    ASSERT_TRUE(group("Long"));
    ASSERT_EQ(group("Long")->items.size(), 1u);
    EXPECT_EQ(group("Long")->items[0].title, title);
}

// A DDE server that accepts the conversation, then goes away at the first command without
// answering it.
LRESULT vanishing_server(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DDE_INITIATE) {
        // In DDE the answer to WM_DDE_INITIATE is sent, not posted, to the client window in
        // wparam, with the application and topic atoms in lparam.
        SendMessage(HWND(wparam), WM_DDE_ACK, hwnd.value(),
                    MAKELONG(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
        return 0;
    }
    if (message == WM_DDE_EXECUTE) {
        // No WM_DDE_ACK goes back, so the client can notice the loss only by the window being
        // gone.
        DestroyWindow(hwnd);
        return 0;
    }
    if (message == WM_DESTROY) {
        // Ends the GetMessage loop of the server's task, so the task finishes along with its
        // window.
        PostQuitMessage(0);
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

TEST_F(InstallGroupsTest, TheWaitForAnAnswerEndsWhenTheServerWindowIsGone) {
    session();
    // The server has to be running before INSTALL starts, so that its window is there to take the
    // WM_DDE_INITIATE.
    scheduler().start({"server", [] {
                           WNDCLASS wc;
                           wc.lpfnWndProc = vanishing_server;
                           wc.lpszClassName = "Vanishing";
                           RegisterClass(&wc);
                           CreateWindow("Vanishing", "", 0, 0, 0, 0, 0, HWND(), HMENU(),
                                        HINSTANCE(), nullptr);
                           MSG msg;
                           while (GetMessage(&msg, HWND(), 0, 0)) {
                               DispatchMessage(&msg);
                           }
                           return 0;
                       }});
    accept_target();
    start();
    scheduler().run_for(2000);
    user().answer(IDOK);
    user().run();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Application installation complete."});
    EXPECT_EQ(result(), 1);
    // A PROGMAN command line in the log would mean that nobody answered the initiate and INSTALL
    // started Program Manager itself; the test would then have missed the case it is for.
    for (const platform::ExecRecord& exec :
         session().service<platform::ModuleRegistry>().exec_log()) {
        EXPECT_EQ(exec.command_line.find("PROGMAN"), std::string::npos) << "the server answered";
    }
}

}  // namespace
}  // namespace install::testing
