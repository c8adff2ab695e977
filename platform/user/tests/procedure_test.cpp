/*
 * Checks window procedures held as 32-bit numbers: read back from a window or class, replaced,
 * called through CallWindowProc, and freed. The free procedures here log to g_calls, while the
 * fixture's class procedure logs to received(), so comparing the two shows which code a message
 * reached. A replaced procedure has to be saved and called on by its replacement, and it is put
 * back before the replacement's instance is freed. Calls through a freed instance answer 0 and are
 * counted in the table's faults.
 */
#include "user/procedure/procedure_table.h"
#include "user_test.h"

namespace platform::testing {
namespace {

// At file level because window procedures are plain function pointers and cannot capture a test's
// locals; SetUp empties it for the next test.
std::vector<std::string> g_calls;

LRESULT subclass_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    g_calls.push_back("subclass " + std::to_string(message));
    // The replaced procedure is kept in the window's own extra bytes, low word at offset 0 and
    // high word at offset 2. A value of 0x00051234 is stored as 0x1234 and 0x0005 and joined again
    // here. The test must store both halves before the first message arrives.
    auto saved = static_cast<LONG>(GetWindowWord(hwnd, 0)) |
                 (static_cast<LONG>(GetWindowWord(hwnd, 2)) << 16);
    return CallWindowProc(reinterpret_cast<WNDPROC>(static_cast<intptr_t>(saved)), hwnd, message,
                          wparam, lparam);
}

LRESULT other_class_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    g_calls.push_back("class " + std::to_string(message));
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// Goes through intptr_t because a pointer cannot be cast straight to a narrower integer. Where
// pointers are wider than LONG, only the low 32 bits remain, so the value passed in has to fit in
// them.
LONG as_long(FARPROC proc) {
    return static_cast<LONG>(reinterpret_cast<intptr_t>(proc));
}

class ProcedureTest : public UserTest {
  protected:
    void SetUp() override {
        g_calls.clear();
        // Four extra window bytes, room for one 32-bit procedure value.
        register_class("Group", 0, 4);
    }
    ProcedureTable& table() { return session().service<ProcedureTable>(); }
};

TEST_F(ProcedureTest, ProceduresReadBackAsStable32BitValuesThatCallTheSameCode) {
    HWND first = create("Group");
    HWND second = create("Group");
    LONG value = GetWindowLong(first, GWL_WNDPROC);
    // A positive LONG widens to intptr_t without sign extension, so the cast back to WNDPROC below
    // keeps the same number.
    EXPECT_GT(value, 0);
    EXPECT_EQ(GetWindowLong(second, GWL_WNDPROC), value) << "one class procedure, one value";
    EXPECT_EQ(GetClassLong(first, GCL_WNDPROC), value);
    // The title is empty, so the length is 0. A failed call would answer 0 as well, which is why
    // the recorded message is checked next.
    EXPECT_EQ(CallWindowProc(reinterpret_cast<WNDPROC>(static_cast<intptr_t>(value)), first,
                             WM_GETTEXTLENGTH, 0, 0),
              0);
    EXPECT_EQ(received(first, WM_GETTEXTLENGTH).size(), 1u);
}

TEST_F(ProcedureTest, SubclassingThroughAProcInstanceAndBack) {
    HWND hwnd = create("Group");
    FARPROC instance_value =
        MakeProcInstance(reinterpret_cast<FARPROC>(subclass_procedure), instance());
    // SetWindowLong returns the procedure it replaced. Both halves are saved before anything is
    // sent, since subclass_procedure reads them on its first message.
    LONG old = SetWindowLong(hwnd, GWL_WNDPROC, as_long(instance_value));
    SetWindowWord(hwnd, 0, LOWORD(old));
    SetWindowWord(hwnd, 2, HIWORD(old));
    EXPECT_EQ(GetWindowLong(hwnd, GWL_WNDPROC), as_long(instance_value));

    SendMessage(hwnd, WM_USER, 0, 0);
    // WM_USER is 0x400, logged as 1024.
    EXPECT_EQ(g_calls, std::vector<std::string>{"subclass 1024"});
    EXPECT_EQ(received(hwnd, WM_USER).size(), 1u) << "passed on to the saved procedure";

    // The window gets its old procedure back before the instance is freed; in the other order the
    // next message would go through a freed value.
    EXPECT_EQ(SetWindowLong(hwnd, GWL_WNDPROC, old), as_long(instance_value));
    FreeProcInstance(instance_value);
    SendMessage(hwnd, WM_USER, 0, 0);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_TRUE(table().faults().empty());
}

TEST_F(ProcedureTest, CallingAFreedInstanceIsReportedAndReturnsZero) {
    HWND hwnd = create("Group");
    FARPROC value = MakeProcInstance(reinterpret_cast<FARPROC>(subclass_procedure), instance());
    SetWindowLong(hwnd, GWL_WNDPROC, as_long(value));
    FreeProcInstance(value);
    // The class procedure would now answer 77, so the zeros below show that neither call fell back
    // to it.
    on([](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return 77; });
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 0);
    EXPECT_EQ(CallWindowProc(reinterpret_cast<WNDPROC>(value), hwnd, WM_USER, 0, 0), 0);
    EXPECT_TRUE(g_calls.empty());
    // One fault for the sent message and one for the direct call.
    ASSERT_EQ(table().faults().size(), 2u);
    EXPECT_NE(table().faults()[0].find("freed procedure instance"), std::string::npos);
}

TEST_F(ProcedureTest, ANumberThatIsNoProcedureIsRefusedAsWindowProcedure) {
    HWND hwnd = create("Group");
    LONG before = GetWindowLong(hwnd, GWL_WNDPROC);
    // A successful change returns the previous procedure, which is not zero, so 0 marks the
    // refusal.
    EXPECT_EQ(SetWindowLong(hwnd, GWL_WNDPROC, 0x1234), 0);
    EXPECT_EQ(GetWindowLong(hwnd, GWL_WNDPROC), before);
    EXPECT_EQ(SetClassLong(hwnd, GCL_WNDPROC, 0x1234), 0);
    EXPECT_EQ(GetClassLong(hwnd, GCL_WNDPROC), before);
}

TEST_F(ProcedureTest, AClassProcedureChangeReachesOnlyWindowsCreatedLater) {
    HWND existing = create("Group");
    FARPROC replacement =
        MakeProcInstance(reinterpret_cast<FARPROC>(other_class_procedure), instance());
    // The window handle only names the class here; the window itself keeps the procedure it took
    // when it was created.
    SetClassLong(existing, GCL_WNDPROC, as_long(replacement));
    HWND later = create("Group");
    EXPECT_EQ(g_calls.front(), "class " + std::to_string(WM_NCCREATE))
        << "the new procedure sees the creation messages";
    // Drops what was logged while the second window was created, so that just the WM_USER results
    // are compared.
    g_calls.clear();
    SendMessage(existing, WM_USER, 0, 0);
    SendMessage(later, WM_USER, 0, 0);
    // One entry for two messages: the later window's. The existing window's message went to the
    // recording procedure.
    EXPECT_EQ(g_calls, std::vector<std::string>{"class 1024"});
    EXPECT_EQ(received(existing, WM_USER).size(), 1u);
}

// Holds the replaced procedure outside the window, because the "Test" class is registered below
// without extra bytes. It has to be set before the replacement receives a message.
WNDPROC g_saved_procedure = nullptr;

// Logs WM_USER alone, so other messages passing through the replacement do not disturb the count
// the test waits for.
LRESULT saved_calling_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_USER) {
        g_calls.push_back("subclass in task " + std::to_string(current_task_id()));
    }
    return CallWindowProc(g_saved_procedure, hwnd, message, wparam, lparam);
}

TEST_F(ProcedureTest, AnotherTasksWindowRunsTheReplacedProcedureInItsOwnTask) {
    register_class("Test");
    HWND owned;
    TaskId owner = serving_task("owner", owned);
    // Runs the owner until it waits in its message loop; before that, `owned` has no window.
    run_expecting(RunOutcome::Idle);
    // Makes the answer depend on the message: the sent one carries 2 and so must return 20.
    on([](HWND, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        return message == WM_USER ? std::optional<LRESULT>(wparam * 10) : std::nullopt;
    });
    FARPROC replacement;
    LRESULT sent_answer = 0;
    TaskId shell = task("shell", [&] {
        replacement =
            MakeProcInstance(reinterpret_cast<FARPROC>(saved_calling_procedure), instance());
        g_saved_procedure = reinterpret_cast<WNDPROC>(
            static_cast<intptr_t>(SetWindowLong(owned, GWL_WNDPROC, as_long(replacement))));
        PostMessage(owned, WM_USER, 1, 0);
        sent_answer = SendMessage(owned, WM_USER, 2, 0);
        // The posted message is handled when the owner's loop fetches it, which may be after
        // SendMessage has returned. Restoring the procedure before both are logged would let the
        // posted one bypass the replacement.
        while (g_calls.size() < 2) {
            Yield();
        }
        SetWindowLong(owned, GWL_WNDPROC, as_long(reinterpret_cast<FARPROC>(g_saved_procedure)));
        FreeProcInstance(replacement);
        // Reaches the class procedure directly: received() grows to three entries while g_calls
        // stays at two.
        SendMessage(owned, WM_USER, 3, 0);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    std::string in_owner = "subclass in task " + std::to_string(owner);
    EXPECT_EQ(g_calls, (std::vector<std::string>{in_owner, in_owner}))
        << "the posted and the sent message ran the replacement; the restored window did not";
    EXPECT_EQ(sent_answer, 20) << "the saved procedure's answer comes back through the replacement";
    std::vector<Received> user = received(owned, WM_USER);
    ASSERT_EQ(user.size(), 3u);
    // Messages came from the shell task, yet each one ran in the task that owns the window.
    for (const Received& message : user) {
        EXPECT_EQ(message.task, owner);
    }
    EXPECT_NE(owner, shell);
    EXPECT_TRUE(table().faults().empty());
}

TEST_F(ProcedureTest, InstancesLeftAtTaskEndAreFreedAndReported) {
    FARPROC value;
    TaskId owner = task("library", [&] {
        value = MakeProcInstance(reinterpret_cast<FARPROC>(subclass_procedure), instance());
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    const TaskEnd* end = scheduler().end_of(owner);
    ASSERT_EQ(end->leaks.size(), 1u);
    EXPECT_EQ(end->leaks[0].kind, "procedure instance");
    // The task's end has freed the instance, so the old value answers 0 and adds the single fault
    // counted below.
    EXPECT_EQ(CallWindowProc(reinterpret_cast<WNDPROC>(value), HWND(), WM_USER, 0, 0), 0);
    EXPECT_EQ(table().faults().size(), 1u);
}

}  // namespace
}  // namespace platform::testing
