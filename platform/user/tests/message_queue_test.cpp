/*
 * Checks how posted messages are queued, filtered, retrieved and dispatched between cooperative
 * tasks. Most tests start a task that owns a window, run the session until it is idle so that the
 * handle is filled in, then post from another task or from the test body and run again. Results
 * come back through captured locals, the task's exit code, or received(), which lists what a
 * window's procedure got. Test code that runs outside a task acts as the driver, for which
 * GetMessage runs the session itself.
 */
#include "user/message/message_spy.h"
#include "user_test.h"

namespace platform::testing {
namespace {

class MessageQueueTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test"); }

    // A task that creates a window and then runs `body` with it.
    TaskId window_task(const std::string& name, HWND& window, std::function<int(HWND)> body) {
        // The window is held by reference and filled in when the task runs, so the caller's
        // variable must outlive the task and is not usable before the first run. The body is
        // copied, because the task runs after this function has returned.
        return task(name, [this, &window, body] {
            window = create("Test");
            return body(window);
        });
    }
};

TEST_F(MessageQueueTest, PostedMessagesArriveInOrderAndAQuitEndsTheLoop) {
    HWND hwnd;
    std::vector<UINT> seen;
    TaskId loop = window_task("loop", hwnd, [&](HWND) {
        MSG msg;
        while (GetMessage(&msg, HWND(), 0, 0)) {
            seen.push_back(msg.message);
        }
        return static_cast<int>(msg.wParam);
    });
    // The poster below reads hwnd, so the loop's task has to create its window first.
    run_expecting(RunOutcome::Idle);
    task("poster", [&] {
        PostMessage(hwnd, WM_USER + 1, 0, 0);
        PostMessage(hwnd, WM_USER + 2, 0, 0);
        // Posted to the task and not to a window, yet it must keep its place behind the two window
        // messages.
        PostAppMessage(GetWindowTask(hwnd), WM_USER + 3, 0, 0);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
    // The wParam of WM_QUIT ends up as the exit code, because GetMessage returns false for it and
    // the loop's task returns msg.wParam.
    EXPECT_TRUE(PostAppMessage(GetWindowTask(hwnd), WM_QUIT, 4, 0));
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(scheduler().end_of(loop)->exit_code, 4);
}

TEST_F(MessageQueueTest, PostQuitMessageIsRetrievedAfterThePostedMessages) {
    std::vector<UINT> seen;
    TaskId loop = task("loop", [&] {
        HWND hwnd = create("Test");
        // Asked for before the WM_USER is posted but retrieved after it: the quit waits until the
        // posted messages are gone.
        PostQuitMessage(3);
        PostMessage(hwnd, WM_USER, 0, 0);
        MSG msg;
        while (GetMessage(&msg, HWND(), 0, 0)) {
            seen.push_back(msg.message);
        }
        DestroyWindow(hwnd);
        return static_cast<int>(msg.wParam);
    });
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(seen, std::vector<UINT>{WM_USER});
    EXPECT_EQ(scheduler().end_of(loop)->exit_code, 3);
}

TEST_F(MessageQueueTest, ARangeLeavesOtherMessagesQueuedButSendsAreStillProcessed) {
    HWND installer;
    HWND other;
    std::vector<UINT> got;
    window_task("installer", installer, [&](HWND hwnd) {
        PostMessage(hwnd, WM_USER, 0, 0);
        PostMessage(hwnd, WM_DDE_ACK, 0, 0);
        MSG msg;
        // Skips the WM_USER ahead of it and takes WM_DDE_ACK, 0x03E4. The next call finds nothing
        // in range and waits. During that wait the server's send of WM_USER + 9 is processed
        // although it is out of range, and then WM_DDE_EXECUTE, 0x03E8, ends the wait. The last
        // call has no range and picks up the WM_USER left behind.
        GetMessage(&msg, HWND(), WM_DDE_FIRST, WM_DDE_LAST);
        got.push_back(msg.message);
        GetMessage(&msg, HWND(), WM_DDE_FIRST, WM_DDE_LAST);
        got.push_back(msg.message);
        GetMessage(&msg, HWND(), 0, 0);
        got.push_back(msg.message);
        return 0;
    });
    window_task("server", other, [&](HWND) {
        EXPECT_EQ(SendMessage(installer, WM_USER + 9, 0, 0), 0);
        PostMessage(installer, WM_DDE_EXECUTE, 0, 0);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(received(installer, WM_USER + 9).size(), 1u);
    EXPECT_EQ(got, (std::vector<UINT>{0x03E4, 0x03E8, WM_USER}));
}

TEST_F(MessageQueueTest, PostingToAWindowThatIsGoneFails) {
    HWND hwnd = create("Test");
    DestroyWindow(hwnd);
    EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
    int block = 0;
    // A live handle of another type, so the post has to check what kind of handle it is given and
    // not just that it exists.
    HWND memory(session().handles().allocate(HandleType::Global, &block));
    EXPECT_FALSE(PostMessage(memory, WM_USER, 0, 0));
    EXPECT_FALSE(PostAppMessage(HTASK(0x0777), WM_USER, 0, 0));
}

TEST_F(MessageQueueTest, ATestCanMakeTheNextPostToAWindowFail) {
    HWND hwnd = create("Test");
    // Applies to one post: the first below fails and the second goes through.
    session().service<MessageSystem>().fail_next_post_to(hwnd);
    EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
    EXPECT_TRUE(PostMessage(hwnd, WM_USER, 0, 0));
}

TEST_F(MessageQueueTest, AMessageWhoseWindowDiedIsRetrievedButDroppedAtDispatch) {
    std::vector<UINT> retrieved;
    HWND doomed;
    task("reader", [&] {
        doomed = create("Test");
        PostMessage(doomed, WM_USER, 1, 2);
        // The message is already queued when its window goes away. Peeking still returns it, and
        // DispatchMessage then gives 0 without calling the window's procedure.
        DestroyWindow(doomed);
        MSG msg;
        while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD)) {
            retrieved.push_back(msg.message);
            EXPECT_EQ(DispatchMessage(&msg), 0);
        }
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(retrieved, std::vector<UINT>{WM_USER});
    EXPECT_TRUE(received(doomed, WM_USER).empty());
}

TEST_F(MessageQueueTest, PostingToTheBroadcastHandleReachesEveryTopLevelWindow) {
    HWND a;
    HWND b;
    serving_task("a", a);
    serving_task("b", b);
    run_expecting(RunOutcome::Idle);
    // A child of a, which the broadcast must pass over since it is not a top-level window.
    HWND child = CreateWindow("Test", "", WS_CHILD, 0, 0, 1, 1, a, HMENU(), instance(), nullptr);
    task("broadcaster", [] { return PostMessage(HWND_BROADCAST, WM_USER, 5, 6) ? 0 : 1; });
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(received(a, WM_USER).size(), 1u);
    EXPECT_EQ(received(b, WM_USER).size(), 1u);
    EXPECT_TRUE(received(child, WM_USER).empty());
}

TEST_F(MessageQueueTest, PeekMessageRemovesOnlyWhenAskedAndYieldsWhenEmpty) {
    std::vector<std::string> trace;
    task("peeker", [&] {
        HWND hwnd = create("Test");
        PostMessage(hwnd, WM_USER, 0, 0);
        MSG msg;
        // PM_NOREMOVE leaves the message in the queue, so the next peek finds the same one and
        // removes it.
        EXPECT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE));
        EXPECT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_USER);
        trace.push_back("empty peek");
        // With the queue empty this peek yields, and the other task runs before it returns. The
        // trace therefore has "other ran" between the two entries made here.
        EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
        trace.push_back("after peek");
        DestroyWindow(hwnd);
        return 0;
    });
    task("other", [&] {
        trace.push_back("other ran");
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(trace, (std::vector<std::string>{"empty peek", "other ran", "after peek"}));
}

TEST_F(MessageQueueTest, PeekMessageReturnsTheQuitIndicationAsAMessage) {
    task("quitter", [] {
        PostQuitMessage(5);
        MSG msg;
        EXPECT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_QUIT);
        EXPECT_EQ(msg.wParam, 5);
        // The quit was used up by the first peek, so a second one finds nothing.
        EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD));
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
}

TEST_F(MessageQueueTest, OnTheDriverGetMessageRunsTheSessionAndGivesUpWhenItIsIdle) {
    HWND driver_window = create("Test");
    task("poster", [driver_window] {
        // Gives up its turn once before posting, so GetMessage on the driver has to keep the
        // session running and not stop after one step.
        Yield();
        return PostMessage(driver_window, WM_USER, 0, 0) ? 0 : 1;
    });
    MSG msg;
    EXPECT_TRUE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(GetMessage(&msg, HWND(), 0, 0)) << "nothing more can come";
    // WM_NULL tells this false return from the one for WM_QUIT.
    EXPECT_EQ(msg.message, WM_NULL);
}

TEST_F(MessageQueueTest, WaitMessageReturnsOnceSomethingArrives) {
    HWND hwnd;
    bool woke = false;
    window_task("waiter", hwnd, [&](HWND) {
        // Waits without taking the message, which is why the peek below still finds it.
        WaitMessage();
        woke = true;
        MSG msg;
        EXPECT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    EXPECT_FALSE(woke);
    PostMessage(hwnd, WM_USER, 0, 0);
    run_expecting(RunOutcome::AllExited);
    EXPECT_TRUE(woke);
}

TEST_F(MessageQueueTest, MessageTimeAndPositionAreTheClockAndCursorAtPosting) {
    HWND hwnd;
    // Starts at a value the clock does not give, so a reader that did not run cannot pass.
    LONG time = -1;
    DWORD position = 0;
    window_task("reader", hwnd, [&](HWND) {
        MSG msg;
        GetMessage(&msg, HWND(), 0, 0);
        time = GetMessageTime();
        position = GetMessagePos();
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    scheduler().run_for(250);
    SetCursorPos(30, 40);
    PostMessage(hwnd, WM_USER, 0, 0);
    // Moves the cursor after the post but before the reader runs. The expected position is still
    // (30, 40), with x in the low word and y in the high word: 40 * 65536 + 30 = 2621470.
    SetCursorPos(50, 60);
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(time, 250);
    EXPECT_EQ(position, static_cast<DWORD>(MAKELONG(30, 40)));
}

TEST_F(MessageQueueTest, TheSpyRecordsPostsSendsAndDispatchesWithTheirTask) {
    MessageSpy& spy = session().service<MessageSpy>();
    // Started before the task runs, so that its first post is recorded.
    spy.start();
    HWND hwnd;
    TaskId owner = window_task("spied", hwnd, [&](HWND self) {
        PostMessage(self, WM_USER, 1, 2);
        SendMessage(self, WM_USER + 1, 3, 4);
        MSG msg;
        GetMessage(&msg, HWND(), 0, 0);
        DispatchMessage(&msg);
        DestroyWindow(self);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    std::vector<SpyRecord> mine;
    for (const SpyRecord& record : spy.records()) {
        // Leaves out system messages, such as those sent when the window is created and destroyed.
        // What remains is the post, the send, and the dispatch of the posted message.
        if (record.message >= WM_USER) {
            mine.push_back(record);
        }
    }
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0].event, SpyEvent::Posted);
    EXPECT_EQ(mine[0].lparam, 2);
    EXPECT_EQ(mine[1].event, SpyEvent::Sent);
    EXPECT_EQ(mine[1].wparam, 3);
    EXPECT_EQ(mine[2].event, SpyEvent::Dispatched);
    for (const SpyRecord& record : mine) {
        EXPECT_EQ(record.task, owner);
        EXPECT_EQ(record.hwnd, hwnd);
    }
}

}  // namespace
}  // namespace platform::testing
