/*
 * Drives the choice box that PICKAPP shows when several WIN.INI entries match a file's extension:
 * button order, focus, keys, closing, size and place. SetUp writes two matching entries, so a
 * start leaves the box up and choice_box() finds it. After input the tests call user().run()
 * before they look at the result.
 */
#include "pickapp_fixture.h"

namespace pickapp::testing {
namespace {

class PickappChoiceTest : public PickappTest {
  protected:
    void SetUp() override {
        // Keys and templates sort in opposite orders, so Editor coming first shows that the
        // template decides, not the key.
        associate("TXT1", "viewer.exe ^.txt");
        associate("TXT2", "editor.exe ^.txt");
    }
};

TEST_F(PickappChoiceTest, TwoProgramsShowTwoButtonsSortedByTemplateAndTheChosenOneStarts) {
    start("C:\\DOCS\\README.TXT");
    HWND box = choice_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(button_texts(box), (std::vector<std::string>{"Editor", "Viewer"}));
    EXPECT_EQ(GetFocus(), GetDlgItem(box, 101)) << "the first button has the focus";
    EXPECT_TRUE(started().empty());
    user().press(VK_TAB);
    user().press(VK_RETURN);
    user().run();
    EXPECT_FALSE(IsWindow(box));
    // The caret became the path up to the dot; the lower-case .txt is the template's own.
    EXPECT_EQ(started(), std::vector<std::string>{"viewer.exe C:\\DOCS\\README.txt"});
}

TEST_F(PickappChoiceTest, EnterStartsTheFocusedProgramAndEscOrClosingStartsNothing) {
    start("C:\\DOCS\\README.TXT");
    user().press(VK_RETURN);
    user().run();
    EXPECT_EQ(started(), std::vector<std::string>{"editor.exe C:\\DOCS\\README.txt"});

    start("C:\\DOCS\\README.TXT");
    ASSERT_TRUE(choice_box());
    user().press(VK_ESCAPE);
    user().run();
    EXPECT_FALSE(choice_box());

    start("C:\\DOCS\\README.TXT");
    ASSERT_TRUE(choice_box());
    PostMessage(choice_box(), WM_CLOSE, 0, 0);
    user().run();
    EXPECT_FALSE(choice_box());
    // The log runs on through the test, so the one line is the editor from the first start.
    EXPECT_EQ(started().size(), 1u) << "neither Esc nor closing started anything";
}

TEST_F(PickappChoiceTest, TheBoxGrowsWithTheButtonsAndIsCentred) {
    associate("TXT3", "notes.exe ^.txt");
    start("C:\\DOCS\\README.TXT");
    HWND box = choice_box();
    ASSERT_TRUE(box);
    RECT rect;
    GetWindowRect(box, &rect);
    int frame_x = GetSystemMetrics(SM_CXDLGFRAME);
    int frame_y = GetSystemMetrics(SM_CYDLGFRAME);
    int caption = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(rect.right - rect.left, 250 + 2 * frame_x);
    // Two buttons beyond the first add 50 each, the same step that puts the third button 100
    // lower.
    EXPECT_EQ(rect.bottom - rect.top, 94 + caption + 2 * frame_y + 50 * 2);
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2);
    RECT third;
    GetWindowRect(GetDlgItem(box, 103), &third);
    POINT origin{0, 0};
    ClientToScreen(box, &origin);
    EXPECT_EQ(third.left - origin.x, 50);
    EXPECT_EQ(third.top - origin.y, 25 + caption + 100);
    EXPECT_EQ(third.right - third.left, 150);
    EXPECT_EQ(third.bottom - third.top, 44);
}

}  // namespace
}  // namespace pickapp::testing
