/*
 * Checks SendMessage between cooperative tasks: the procedure runs in the task that owns the
 * window while the sender waits for its result. Tests usually start a serving task, run until idle
 * so that its window exists, install a handler with on(), and then send from a client task or from
 * the test body. The handler returns a result for the messages it answers and an empty optional
 * for the rest. Shared traces record the order in which the tasks ran, and the outcome of each run
 * tells a session that is merely idle from one that is deadlocked.
 */
#include "user_test.h"

namespace platform::testing {
namespace {

class MessageSendTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test"); }
};

TEST_F(MessageSendTest, ASendRunsTheProcedureInTheReceiversTaskAndReturnsItsResult) {
    HWND server;
    TaskId server_task = serving_task("server", server);
    run_expecting(RunOutcome::Idle);
    on([](HWND, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            // True here because the message comes from another task. The client checks that it is
            // false again on its own side after the send.
            EXPECT_TRUE(InSendMessage());
            return wparam * 2;
        }
        return std::nullopt;
    });
    LRESULT answer = 0;
    TaskId client = task("client", [&] {
        answer = SendMessage(server, WM_USER, 21, 0);
        EXPECT_FALSE(InSendMessage());
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    // The procedure doubles wparam, so 21 comes back as 42 and shows that both the argument and
    // the result crossed between the tasks.
    EXPECT_EQ(answer, 42);
    ASSERT_EQ(received(server, WM_USER).size(), 1u);
    EXPECT_EQ(received(server, WM_USER)[0].task, server_task);
    EXPECT_NE(server_task, client);
}

TEST_F(MessageSendTest, ASendWithinOneTaskIsADirectCallAndNotAnInterTaskSend) {
    task("alone", [this] {
        HWND hwnd = create("Test");
        on([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_USER) {
                // Sender and window share a task, so the procedure is called directly and this
                // does not count as an inter-task send.
                EXPECT_FALSE(InSendMessage());
                return 7;
            }
            return std::nullopt;
        });
        EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 7);
        DestroyWindow(hwnd);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
}

TEST_F(MessageSendTest, ABroadcastSendReachesEveryTopLevelWindowAndNestedRepliesArrive) {
    HWND server;
    HWND hidden;
    HWND client_window;
    TaskId server_task = serving_task("server", server);
    TaskId hidden_task = serving_task("hidden", hidden);
    run_expecting(RunOutcome::Idle);
    std::vector<std::string> trace;
    on([&](HWND hwnd, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DDE_INITIATE && hwnd == server) {
            trace.push_back("server initiate");
            // The client is still waiting inside its broadcast when this arrives. It has to
            // process the acknowledgement during that wait, or neither send could finish.
            SendMessage(HWND(wparam), WM_DDE_ACK, server.value(), 0);
            trace.push_back("server acked");
            return 0;
        }
        if (message == WM_DDE_INITIATE) {
            // Adds 1 for the client's own window and 0 for the hidden one.
            trace.push_back("initiate " + std::to_string(hwnd == client_window));
        }
        if (message == WM_DDE_ACK) {
            trace.push_back("client got ack");
        }
        return std::nullopt;
    });
    TaskId client = task("client", [&] {
        client_window = create("Test");
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client_window.value(), 0);
        trace.push_back("broadcast done");
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    // The client's own window comes first, then the hidden one, then the server. "client got ack"
    // falls between the server's two entries because the nested send completes before the server
    // goes on.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"initiate 1", "initiate 0", "server initiate",
                                        "client got ack", "server acked", "broadcast done"}));
    ASSERT_EQ(received(client_window, WM_DDE_ACK).size(), 1u);
    EXPECT_EQ(received(client_window, WM_DDE_ACK)[0].task, client);
    EXPECT_EQ(received(hidden, WM_DDE_INITIATE)[0].task, hidden_task);
    EXPECT_EQ(received(server, WM_DDE_INITIATE)[0].task, server_task);
}

TEST_F(MessageSendTest, TwoTasksSendingToEachOtherAtOnceDoNotDeadlock) {
    HWND a;
    HWND b;
    std::vector<LRESULT> answers;
    on([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_USER ? std::optional<LRESULT>(1) : std::nullopt;
    });
    task("a", [&] {
        a = create("Test");
        // Lets the other task create its window too, so that both handles are set before either
        // task sends.
        Yield();
        answers.push_back(SendMessage(b, WM_USER, 0, 0));
        return run_message_loop();
    });
    task("b", [&] {
        b = create("Test");
        Yield();
        answers.push_back(SendMessage(a, WM_USER, 0, 0));
        return run_message_loop();
    });
    run_expecting(RunOutcome::Idle);
    // Each task answers the other's message while it waits for its own reply, so both sends return
    // 1.
    EXPECT_EQ(answers, (std::vector<LRESULT>{1, 1}));
}

TEST_F(MessageSendTest, ASendToAWindowWhoseTaskEndsReturnsZero) {
    HWND doomed;
    // Starts at -1, so the 0 checked below must have come from SendMessage.
    LRESULT answer = -1;
    on([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            // Ends the receiving task in the middle of the procedure, so no result is ever
            // returned. The sender must be released with 0 and not left waiting.
            rt_exit(0);
        }
        return std::nullopt;
    });
    serving_task("doomed", doomed);
    run_expecting(RunOutcome::Idle);
    task("sender", [&] {
        answer = SendMessage(doomed, WM_USER, 0, 0);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(answer, 0);
}

TEST_F(MessageSendTest, ASendThatNoOneCanAnswerShowsAsADeadlock) {
    HWND stuck;
    task("stuck", [&] {
        stuck = create("Test");
        for (;;) {
            // A plain scheduler wait and not a wait for messages, so a send to this window is not
            // picked up. The loop goes back to waiting if the task is woken.
            Session::current().scheduler().wait("a file lock");
        }
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    task("sender", [&] { return static_cast<int>(SendMessage(stuck, WM_USER, 0, 0)); });
    // The same waiting task counted as idle before. An unanswered send is what turns the outcome
    // into a deadlock, and the description names the receiving task.
    RunResult result = run_expecting(RunOutcome::Deadlock);
    EXPECT_NE(result.describe().find("SendMessage to stuck"), std::string::npos)
        << result.describe();
}

TEST_F(MessageSendTest, ASendFromTheDriverRunsTheSessionUntilTheReply) {
    HWND server;
    TaskId server_task = serving_task("server", server);
    run_expecting(RunOutcome::Idle);
    on([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_USER ? std::optional<LRESULT>(99) : std::nullopt;
    });
    // Sent from the test body, outside any task, so the call has to run the session until the
    // server replies.
    EXPECT_EQ(SendMessage(server, WM_USER, 0, 0), 99);
    EXPECT_EQ(received(server, WM_USER)[0].task, server_task);
}

TEST_F(MessageSendTest, ReplyMessageLetsTheSenderGoOnBeforeTheProcedureReturns) {
    HWND server;
    std::vector<std::string> trace;
    on([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            // Releases the client with 5. The yield then lets it record its answer before the
            // server continues, and the 6 returned later does not reach it.
            ReplyMessage(5);
            Yield();
            trace.push_back("server after reply");
            return 6;
        }
        return std::nullopt;
    });
    serving_task("server", server);
    run_expecting(RunOutcome::Idle);
    task("client", [&] {
        trace.push_back("answer " + std::to_string(SendMessage(server, WM_USER, 0, 0)));
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    EXPECT_EQ(trace, (std::vector<std::string>{"answer 5", "server after reply"}));
}

TEST_F(MessageSendTest, ASendToAnInvalidWindowReturnsZero) {
    // No window was created in this test, so the handle refers to nothing and the send returns at
    // once with 0.
    EXPECT_EQ(SendMessage(HWND(0x5555), WM_USER, 0, 0), 0);
}

}  // namespace
}  // namespace platform::testing
