/*
 * Exercises MessageBox without opening a box window. The answer comes from a queue, from a
 * presenter callback, or, when a test sets neither, from the default button, with the box printed
 * on stderr. Tests script the answer through boxes(), call MessageBox from the test body or from a
 * task, then compare the returned id with the records in shown(). A presenter runs while
 * MessageBox is still in progress, so that is where a test samples whether windows are enabled.
 * The last test reads the beep log instead, which pairs each beep type with the task that asked.
 */
#include "user/message_box/message_boxes.h"
#include "user/sound/beep_log.h"
#include "user_test.h"

namespace platform::testing {
namespace {

class MessageBoxTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test"); }
    MessageBoxes& boxes() { return session().service<MessageBoxes>(); }
};

// One style with the id it must return and the button line it must print, where square brackets
// mark the default.
struct UnansweredCase {
    UINT style;
    int answer;
    const char* buttons;
};

class UnansweredBoxTest : public MessageBoxTest,
                          public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(UnansweredBoxTest, IsPrintedOnStderrAndTakesItsDefaultButton) {
    const UnansweredCase& box = GetParam();
    ::testing::internal::CaptureStderr();
    // Nothing is queued and no presenter is set here. With MB_OKCANCEL | MB_DEFBUTTON2 the call
    // returns IDCANCEL and prints "Copy", "Disk full." and "OK  [Cancel]", each on its own line.
    int answer = MessageBox(HWND(), "Disk full.", "Copy", box.style);
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, box.answer);
    EXPECT_EQ(printed, std::string("Copy\nDisk full.\n") + box.buttons + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    ButtonSets, UnansweredBoxTest,
    ::testing::Values(UnansweredCase{MB_OK, IDOK, "[OK]"},
                      UnansweredCase{MB_OKCANCEL | MB_ICONQUESTION, IDOK, "[OK]  Cancel"},
                      UnansweredCase{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, "OK  [Cancel]"},
                      UnansweredCase{MB_ABORTRETRYIGNORE | MB_ICONSTOP | MB_DEFBUTTON3, IDIGNORE,
                                     "Abort  Retry  [Ignore]"},
                      UnansweredCase{MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO, "Yes  [No]  Cancel"},
                      UnansweredCase{MB_YESNO | MB_ICONEXCLAMATION, IDYES, "[Yes]  No"},
                      UnansweredCase{MB_RETRYCANCEL | MB_SYSTEMMODAL, IDRETRY, "[Retry]  Cancel"},
                      // A default beyond the last button falls back to the first.
                      UnansweredCase{MB_YESNO | MB_DEFBUTTON3, IDYES, "[Yes]  No"}));

TEST_F(MessageBoxTest, RecordsTheBoxAsTheProgramAskedAndReturnsTheScriptedAnswer) {
    // Answers are used up in the order they are queued, so the first box gets IDNO and the second
    // IDCANCEL.
    boxes().queue_answer(IDNO);
    boxes().queue_answer(IDCANCEL);
    HWND owner;
    std::vector<int> answers;
    TaskId asker = task("asker", [&] {
        owner = create("Test");
        // T is not a hex digit, so each \xC9 escape ends after one byte. The record must keep
        // those bytes and the trailing line break unchanged.
        answers.push_back(MessageBox(owner, "Replace C:\\\xC9T\xC9.TXT?\r\n", nullptr,
                                     MB_YESNO | MB_ICONQUESTION));
        answers.push_back(MessageBox(HWND(), "", "Setup", MB_OKCANCEL | MB_TASKMODAL));
        DestroyWindow(owner);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);

    EXPECT_EQ(answers, (std::vector<int>{IDNO, IDCANCEL}));
    const std::vector<MessageBoxRecord>& shown = boxes().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].task, asker);
    EXPECT_EQ(shown[0].owner, owner);
    EXPECT_EQ(shown[0].text, "Replace C:\\\xC9T\xC9.TXT?\r\n");
    // A null caption stays empty in the record, so it can be told from the "Error" that is shown
    // in its place.
    EXPECT_EQ(shown[0].caption, std::nullopt);
    EXPECT_EQ(shown[0].shown_caption, "Error");
    EXPECT_EQ(shown[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(shown[0].answer, IDNO);
    EXPECT_EQ(shown[1].owner, HWND());
    EXPECT_EQ(shown[1].caption, std::optional<std::string>("Setup"));
    EXPECT_EQ(shown[1].shown_caption, "Setup");
    EXPECT_EQ(shown[1].answer, IDCANCEL);
}

TEST_F(MessageBoxTest, AControlAsOwnerDisablesItsTopLevelWindow) {
    HWND top = create("Test");
    HWND control = create("Test", WS_CHILD | WS_VISIBLE, top);
    // Left empty until the presenter runs, so the comparison with FALSE below also fails if the
    // presenter was not called.
    std::optional<BOOL> top_enabled_while_up;
    boxes().set_presenter([&](const MessageBoxRecord&) {
        top_enabled_while_up = IsWindowEnabled(top);
        return IDOK;
    });
    EXPECT_EQ(MessageBox(control, "Value out of range", nullptr, MB_ICONSTOP), IDOK);
    EXPECT_EQ(top_enabled_while_up, FALSE);
    EXPECT_TRUE(IsWindowEnabled(top));
    EXPECT_EQ(boxes().shown().at(0).owner, control) << "recorded as the program passed it";
}

TEST_F(MessageBoxTest, TheOwnerIsDisabledOnlyWhileTheBoxIsUp) {
    HWND owner = create("Test");
    std::optional<BOOL> enabled_while_up;
    boxes().set_presenter([&](const MessageBoxRecord&) {
        enabled_while_up = IsWindowEnabled(owner);
        return IDOK;
    });
    EXPECT_EQ(MessageBox(owner, "Done.", "Copy", MB_OK), IDOK);
    EXPECT_EQ(enabled_while_up, FALSE);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Disabling sends WM_ENABLE with wparam 0 and enabling sends it with 1. Comparing the whole
    // list also catches a repeated or reversed change.
    std::vector<WPARAM> enable_messages;
    for (const Received& message : received(owner, WM_ENABLE)) {
        enable_messages.push_back(message.wparam);
    }
    EXPECT_EQ(enable_messages, (std::vector<WPARAM>{0, 1}));
}

TEST_F(MessageBoxTest, ATaskModalBoxWithoutOwnerDisablesTheTasksTopLevelWindows) {
    HWND elsewhere;
    serving_task("elsewhere", elsewhere);
    // Lets the serving task create its window first, because the presenter below reads the handle.
    run_expecting(RunOutcome::Idle);
    std::vector<BOOL> enabled_while_up;
    std::vector<BOOL> enabled_after;
    task("asker", [&] {
        HWND first = create("Test");
        HWND second = create("Test");
        // Set inside the task because the callback refers to first and second, which are locals of
        // this lambda. It is called during the MessageBox below, while they still exist.
        boxes().set_presenter([&](const MessageBoxRecord&) {
            enabled_while_up = {IsWindowEnabled(first), IsWindowEnabled(second),
                                IsWindowEnabled(elsewhere)};
            return IDOK;
        });
        MessageBox(HWND(), "Stop", "Setup", MB_OK | MB_TASKMODAL);
        enabled_after = {IsWindowEnabled(first), IsWindowEnabled(second)};
        DestroyWindow(first);
        DestroyWindow(second);
        return 0;
    });
    run_expecting(RunOutcome::Idle);
    // MB_TASKMODAL reaches both windows of the asking task, while the window of the other task
    // stays enabled.
    EXPECT_EQ(enabled_while_up, (std::vector<BOOL>{FALSE, FALSE, TRUE}));
    EXPECT_EQ(enabled_after, (std::vector<BOOL>{TRUE, TRUE}));
}

TEST_F(MessageBoxTest, AnOwnerThatWasDisabledStaysDisabled) {
    HWND owner = create("Test");
    // Disabled before the box opens, so closing the box has to restore the earlier state and not
    // simply enable the owner.
    EnableWindow(owner, FALSE);
    boxes().queue_answer(IDOK);
    EXPECT_EQ(MessageBox(owner, "Done.", "Copy", MB_OK), IDOK);
    EXPECT_FALSE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxTest, AnOwnerDestroyedWhileTheBoxIsUpIsLeftAlone) {
    HWND owner = create("Test");
    boxes().set_presenter([&](const MessageBoxRecord&) {
        // The owner's handle is dead by the time the box would enable it again, and the answer
        // must still come back.
        DestroyWindow(owner);
        return IDOK;
    });
    EXPECT_EQ(MessageBox(owner, "Done.", "Copy", MB_OK), IDOK);
    EXPECT_FALSE(IsWindow(owner));
}

TEST_F(MessageBoxTest, ABoxThatCannotBeShownReturnsZeroAndIsNotRecorded) {
    HWND gone = create("Test");
    DestroyWindow(gone);
    boxes().queue_answer(IDOK);
    // The style 0x0006 and the destroyed owner each give 0 without using up the queued IDOK, which
    // the last call then receives.
    EXPECT_EQ(MessageBox(HWND(), "text", "caption", 0x0006), 0);
    EXPECT_EQ(MessageBox(gone, "text", "caption", MB_OK), 0);
    EXPECT_TRUE(boxes().shown().empty());
    EXPECT_EQ(MessageBox(HWND(), "text", "caption", MB_OK), IDOK) << "the answer is still queued";
}

TEST_F(MessageBoxTest, AScriptedAnswerTheBoxDoesNotOfferIsAFaultAndTheDefaultIsTaken) {
    // A Retry/Cancel box has no Yes. MB_DEFBUTTON2 makes Cancel the default, so IDCANCEL shows
    // that the default was taken and not just the first button.
    boxes().queue_answer(IDYES);
    EXPECT_EQ(MessageBox(HWND(), "Retry?", "Copy", MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);
    ASSERT_EQ(boxes().faults().size(), 1u);
    // The fault text quotes the caption, which tells the reader which box the script got wrong.
    EXPECT_NE(boxes().faults()[0].find("\"Copy\""), std::string::npos);
}

TEST_F(MessageBoxTest, BeepsAreLoggedSilentlyWithTheTaskThatAsked) {
    ::testing::internal::CaptureStderr();
    TaskId asker = task("asker", [] {
        MessageBeep(0);
        MessageBeep(MB_ICONEXCLAMATION);
        return 0;
    });
    run_expecting(RunOutcome::AllExited);
    // Called from the test body, outside any task, so it is logged with task 0.
    MessageBeep(0xFFFF);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    std::vector<std::pair<UINT, TaskId>> beeps;
    for (const Beep& beep : session().service<BeepLog>().beeps()) {
        beeps.emplace_back(beep.type, beep.task);
    }
    EXPECT_EQ(beeps, (std::vector<std::pair<UINT, TaskId>>{
                         {0, asker}, {MB_ICONEXCLAMATION, asker}, {0xFFFF, 0}}));
}

}  // namespace
}  // namespace platform::testing
