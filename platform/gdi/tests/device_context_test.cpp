/*
 * Checks the life of device contexts and of the objects selected into them: defaults, selection,
 * deletion, ownership by tasks, and saved states. The rule behind many of the tests is that an
 * object cannot be deleted while a context, or a state saved in it, still holds it. Selecting
 * another object, restoring an earlier state or deleting the context lets it go. The accounting
 * tests run a scheduled task and then compare the live object counts, in total and for that task.
 */
#include "gdi/tests/gdi_fixture.h"
#include "kernel/core/scheduler.h"

namespace platform::gdi::testing {
namespace {

class DeviceContextTest : public GdiTest {
  protected:
    void SetUp() override {
        GdiTest::SetUp();
        screen_dc = GetDC(HWND());
    }
    void TearDown() override { ReleaseDC(HWND(), screen_dc); }
    HDC screen_dc;
};

TEST_F(DeviceContextTest, NewContextsHaveTheDocumentedDefaults) {
    HDC memory = CreateCompatibleDC(screen_dc);
    for (HDC hdc : {screen_dc, memory}) {
        EXPECT_EQ(GetROP2(hdc), R2_COPYPEN);
        EXPECT_EQ(GetTextColor(hdc), RGB(0, 0, 0));
        EXPECT_EQ(GetBkColor(hdc), RGB(255, 255, 255));
        EXPECT_EQ(GetBkMode(hdc), OPAQUE);
        EXPECT_EQ(GetCurrentPosition(hdc), 0u);
        // SelectObject returns the object it replaces, which is how the default is read here. The
        // default goes back in afterwards so that the context is left unchanged.
        HGDIOBJ pen = SelectObject(hdc, GetStockObject(WHITE_PEN));
        EXPECT_EQ(pen, GetStockObject(BLACK_PEN));
        SelectObject(hdc, pen);
        HGDIOBJ brush = SelectObject(hdc, GetStockObject(BLACK_BRUSH));
        EXPECT_EQ(brush, GetStockObject(WHITE_BRUSH));
        SelectObject(hdc, brush);
        HPALETTE palette = SelectPalette(hdc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
        EXPECT_EQ(HGDIOBJ(palette), GetStockObject(DEFAULT_PALETTE));
    }
    DeleteDC(memory);
}

TEST_F(DeviceContextTest, MemoryContextStartsWithOneMonochromePixelAndGivesItBack) {
    HDC memory = CreateCompatibleDC(screen_dc);
    HBITMAP picture = CreateCompatibleBitmap(screen_dc, 32, 16);
    // A context cannot be asked for its first bitmap directly, so the test obtains it by selecting
    // another one.
    HBITMAP first = HBITMAP(SelectObject(memory, picture));
    ASSERT_TRUE(first);
    BITMAP description{};
    ASSERT_EQ(GetObject(first, sizeof description, &description), int(sizeof description));
    EXPECT_EQ(description.bmWidth, 1);
    EXPECT_EQ(description.bmHeight, 1);
    EXPECT_EQ(description.bmBitsPixel, 1);
    // Putting the first bitmap back frees the picture, so that the deletion below succeeds.
    EXPECT_EQ(HBITMAP(SelectObject(memory, first)), picture);
    EXPECT_TRUE(DeleteObject(picture));
    EXPECT_TRUE(DeleteDC(memory));
}

TEST_F(DeviceContextTest, CompatibleBitmapHasTheScreenFormat) {
    HBITMAP bitmap = CreateCompatibleBitmap(screen_dc, 74 * 8, 64);
    BITMAP description{};
    GetObject(bitmap, sizeof description, &description);
    EXPECT_EQ(description.bmWidth, 592);
    EXPECT_EQ(description.bmHeight, 64);
    EXPECT_EQ(description.bmBitsPixel, 8);
    EXPECT_EQ(description.bmPlanes, 1);
    // The answer is the size of the pen description, not that of the larger buffer offered.
    EXPECT_EQ(GetObject(GetStockObject(BLACK_PEN), sizeof description, &description),
              int(sizeof(LOGPEN)));
    DeleteObject(bitmap);
}

TEST_F(DeviceContextTest, ImpossibleBitmapsAreRefused) {
    EXPECT_FALSE(CreateBitmap(40000, 1, 1, 1, nullptr));  // wider than 16 bits allow
    EXPECT_FALSE(CreateBitmap(-4, 4, 1, 1, nullptr));
    // 16 bits per pixel is not among the supported formats.
    EXPECT_FALSE(CreateBitmap(4, 4, 1, 16, nullptr));
    EXPECT_FALSE(CreateCompatibleBitmap(screen_dc, 30000, 30000));  // 900 million pixels
    // A zero width is not an error: it yields a monochrome bitmap of one pixel.
    HBITMAP empty = CreateCompatibleBitmap(screen_dc, 0, 5);
    BITMAP description{};
    ASSERT_GT(GetObject(empty, sizeof description, &description), 0);
    EXPECT_EQ(description.bmWidth, 1);
    EXPECT_EQ(description.bmBitsPixel, 1);
    DeleteObject(empty);
    // The refused calls must not leave a half-made object in the table.
    EXPECT_EQ(gdi_objects().live_count(HandleType::Bitmap), 0u);
}

TEST_F(DeviceContextTest, SelectedObjectsAreNotDeletedAndSurviveTheContext) {
    HDC memory = CreateCompatibleDC(screen_dc);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBITMAP bitmap = CreateCompatibleBitmap(screen_dc, 4, 4);
    HGDIOBJ old_pen = SelectObject(memory, pen);
    HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(bitmap));
    // Deleting the context ends its hold on the pen and the bitmap but does not delete them.
    EXPECT_TRUE(DeleteDC(memory));
    BITMAP description{};
    EXPECT_GT(GetObject(bitmap, sizeof description, &description), 0);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(bitmap));
    // The handle is dead after the first deletion, so a second one fails.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_TRUE(old_pen);
    EXPECT_TRUE(old_bitmap);
}

TEST_F(DeviceContextTest, StockObjectsSurviveDeleteObject) {
    for (int id : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, DEFAULT_PALETTE}) {
        HGDIOBJ stock = GetStockObject(id);
        ASSERT_TRUE(stock) << id;
        // Reports success but deletes nothing: the same handle is still answered and can still be
        // described.
        EXPECT_TRUE(DeleteObject(stock)) << id;
        EXPECT_EQ(GetStockObject(id), stock) << id;
        // With no buffer, GetObject answers the size that would be needed, which is above zero for
        // a live object.
        EXPECT_GT(GetObject(stock, 0, nullptr), 0) << id;
    }
    EXPECT_FALSE(GetStockObject(9));
}

TEST_F(DeviceContextTest, ABitmapGoesIntoOneContextAtATime) {
    HDC first = CreateCompatibleDC(screen_dc);
    HDC second = CreateCompatibleDC(screen_dc);
    HBITMAP bitmap = CreateCompatibleBitmap(screen_dc, 4, 4);
    EXPECT_TRUE(SelectObject(first, bitmap));
    EXPECT_FALSE(SelectObject(second, bitmap));
    EXPECT_FALSE(SelectObject(screen_dc, bitmap));
    // Ends the first context's hold, after which the second context accepts the bitmap it refused
    // before.
    DeleteDC(first);
    EXPECT_TRUE(SelectObject(second, bitmap));
    DeleteDC(second);
    DeleteObject(bitmap);
}

TEST_F(DeviceContextTest, ContextsAreReleasedOnlyTheWayTheyWereObtained) {
    // A null handle asks for a context compatible with the screen.
    HDC memory = CreateCompatibleDC(HDC());
    EXPECT_EQ(ReleaseDC(HWND(), memory), 0);
    // The refusal leaves the screen context alive, and TearDown still has to release it.
    EXPECT_FALSE(DeleteDC(screen_dc));
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_FALSE(DeleteDC(memory));
    // A deleted context's handle must be rejected both for drawing and as a model for a new
    // context.
    EXPECT_EQ(SetPixel(memory, 0, 0, 0), CLR_INVALID);
    EXPECT_FALSE(CreateCompatibleDC(memory));
}

TEST_F(DeviceContextTest, SelectingAPenKeepsTheCurrentPosition) {
    MoveTo(screen_dc, 10, 20);
    HGDIOBJ old = SelectObject(screen_dc, GetStockObject(WHITE_PEN));
    // The position is packed with x in the low word and y in the high word. MoveTo answers the
    // position it replaces, so it reports (10, 20) once more.
    EXPECT_EQ(GetCurrentPosition(screen_dc), DWORD(MAKELONG(10, 20)));
    EXPECT_EQ(MoveTo(screen_dc, 1, 2), DWORD(MAKELONG(10, 20)));
    SelectObject(screen_dc, old);
}

TEST_F(DeviceContextTest, WrongKindsOfHandleFailCleanly) {
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    // A pen's handle value dressed up as a context: the kind is checked at run time, not just by
    // the C++ type.
    EXPECT_FALSE(SelectObject(HDC(pen.value()), GetStockObject(BLACK_BRUSH)));
    EXPECT_FALSE(SelectObject(screen_dc, HGDIOBJ(HPEN(0x7777))));
    // Draw modes start at 1, so 0 is refused. The next call still finds R2_COPYPEN, which shows
    // that the refusal changed nothing.
    EXPECT_EQ(SetROP2(screen_dc, 0), 0);
    EXPECT_EQ(SetROP2(screen_dc, R2_NOT), R2_COPYPEN);
    EXPECT_FALSE(DeleteObject(HGDIOBJ(screen_dc)));
    DeleteObject(pen);
}

class ObjectAccountingTest : public GdiTest {};

TEST_F(ObjectAccountingTest, CountsLiveObjectsPerKindAndTask) {
    // Belongs to the test driver rather than the task, which lets the total count differ from the
    // task's own.
    HPEN driver_pen = CreatePen(PS_SOLID, 1, 0);
    TaskId task = scheduler().start({"DRAWER", [] {
                                         CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
                                         CreateSolidBrush(RGB(4, 5, 6));
                                         GetDC(HWND());
                                         HRGN region = CreateRectRgn(0, 0, 4, 4);
                                         DeleteObject(region);
                                         // Keeps the task alive while the counts are taken; its
                                         // objects would be released if it ended. This is also why
                                         // the run is expected to end idle.
                                         Session::current().scheduler().wait("the test");
                                         return 0;
                                     }});
    run_expecting(RunOutcome::Idle);
    // One pen from the driver and one from the task. The region was deleted by the task itself and
    // must not count.
    EXPECT_EQ(gdi_objects().live_count(HandleType::Pen), 2u);
    EXPECT_EQ(gdi_objects().live_count(HandleType::Pen, task), 1u);
    EXPECT_EQ(gdi_objects().live_count(HandleType::Brush, task), 1u);
    EXPECT_EQ(gdi_objects().live_count(HandleType::DeviceContext, task), 1u);
    EXPECT_EQ(gdi_objects().live_count(HandleType::Region), 0u);
    DeleteObject(driver_pen);
    EXPECT_EQ(gdi_objects().live_count(HandleType::Pen), 1u);
}

TEST_F(ObjectAccountingTest, TaskEndReportsAndReleasesWhatItLeft) {
    // Owned by the driver, so it outlives the task and can keep hold of a bitmap the task created.
    HDC driver_dc = CreateCompatibleDC(HDC());
    HBITMAP shared = HBITMAP();
    TaskId task = scheduler().start({"LEAKER", [&] {
                                         CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
                                         CreateCompatibleDC(HDC());
                                         shared = CreateCompatibleBitmap(HDC(), 2, 2);
                                         // Puts the task's bitmap into a context that the task
                                         // does not own. It is still reported as left behind, but
                                         // it cannot be released when the task ends.
                                         SelectObject(driver_dc, shared);
                                         return 0;
                                     }});
    run_expecting(RunOutcome::AllExited);
    const TaskEnd* end = scheduler().end_of(task);
    ASSERT_NE(end, nullptr);
    std::vector<std::string> kinds;
    for (const Leak& leak : end->leaks) {
        kinds.push_back(leak.kind);
    }
    // Sorted so that the comparison does not depend on the order in which leaks are reported.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"bitmap", "device context", "pen"}));
    EXPECT_EQ(gdi_objects().live_count(HandleType::Pen), 0u);
    // The one context left is the driver's; the task's own is gone.
    EXPECT_EQ(gdi_objects().live_count(HandleType::DeviceContext), 1u);
    // Still selected into the driver's context, so it lives on.
    BITMAP description{};
    EXPECT_GT(GetObject(shared, sizeof description, &description), 0);
    // The context has to go first, since it is what keeps the bitmap from being deleted.
    DeleteDC(driver_dc);
    EXPECT_TRUE(DeleteObject(shared));
}

}  // namespace
}  // namespace platform::gdi::testing

namespace platform::gdi::testing {
namespace {

class SavedStateTest : public GdiTest {};

TEST_F(SavedStateTest, RestoreBringsBackObjectsModesAndClip) {
    HDC hdc = CreateCompatibleDC(HDC());
    HBITMAP bitmap = CreateCompatibleBitmap(HDC(), 4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(hdc, bitmap);
    SetROP2(hdc, R2_NOT);
    // SaveDC answers the level of the saved state, counted from 1. Level 1 holds R2_NOT, the black
    // pen and no clip; level 2 below holds R2_XORPEN, the red pen and a clip of one pixel.
    EXPECT_EQ(SaveDC(hdc), 1);
    SelectObject(hdc, pen);
    SetROP2(hdc, R2_XORPEN);
    HRGN clip = CreateRectRgn(0, 0, 1, 1);
    SelectClipRgn(hdc, clip);
    DeleteObject(clip);
    EXPECT_EQ(SaveDC(hdc), 2);
    MoveTo(hdc, 3, 3);
    // −1 means the most recently saved state, here level 2, so just the move to (3, 3) is undone.
    EXPECT_TRUE(RestoreDC(hdc, -1));
    EXPECT_EQ(GetCurrentPosition(hdc), 0u);
    EXPECT_EQ(GetROP2(hdc), R2_XORPEN);
    // (2, 2) is inside the 4 × 4 bitmap but outside the restored clip. Once level 1 is back, the
    // same call succeeds.
    EXPECT_EQ(SetPixel(hdc, 2, 2, 0), CLR_INVALID);
    EXPECT_TRUE(RestoreDC(hdc, 1));
    EXPECT_EQ(GetROP2(hdc), R2_NOT);
    EXPECT_EQ(SetPixel(hdc, 2, 2, 0), RGB(0, 0, 0));
    // Selecting the black pen returns the pen it replaces, which shows that level 1 brought the
    // black pen back.
    EXPECT_EQ(SelectObject(hdc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    // Restoring a level uses it up, so level 1 no longer exists, and 0 is not a level at all.
    EXPECT_FALSE(RestoreDC(hdc, 1));
    EXPECT_FALSE(RestoreDC(hdc, 0));
    // The bitmap was selected before the first save and is still in the context, so it has to wait
    // for DeleteDC.
    EXPECT_FALSE(DeleteObject(bitmap));
    DeleteDC(hdc);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(SavedStateTest, ObjectsInASavedStateCannotBeDeleted) {
    HDC hdc = CreateCompatibleDC(HDC());
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(hdc, brush);
    SaveDC(hdc);
    SelectObject(hdc, old);
    // The context now uses the old brush, but the saved state still refers to this one; deleting
    // it would leave RestoreDC with a dead object.
    EXPECT_FALSE(DeleteObject(brush));
    RestoreDC(hdc, -1);
    // Restoring made the brush current again, so it has to be replaced once more before it can be
    // deleted.
    SelectObject(hdc, old);
    EXPECT_TRUE(DeleteObject(brush));
    DeleteDC(hdc);
}

}  // namespace
}  // namespace platform::gdi::testing
