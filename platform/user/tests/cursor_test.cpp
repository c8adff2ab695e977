/*
 * Loads cursors through LoadCursor and SetCursor and compares the results with what the session's
 * Cursors service reports. Standard shapes are asked for with a null instance, module cursors with
 * the handle of a library that ModuleCursorTest loads before each test and frees afterwards. The
 * current cursor is state shared by successive SetCursor calls, so the order of calls within a
 * test matters.
 */
#include "user/cursor/cursors.h"
#include "user_test.h"

namespace platform::testing {
namespace {

class CursorTest : public UserTest {
  protected:
    // The window class is needed only to create a window whose handle is then offered as a cursor.
    void SetUp() override { register_class("Test"); }
    Cursors& cursors() { return session().service<Cursors>(); }
};

class StandardCursorTest : public CursorTest, public ::testing::WithParamInterface<WORD> {};

TEST_P(StandardCursorTest, LoadsOneStableHandleThatShowsItsShape) {
    HCURSOR cursor = LoadCursor(HINSTANCE(), MAKEINTRESOURCE(GetParam()));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(LoadCursor(HINSTANCE(), MAKEINTRESOURCE(GetParam())), cursor);
    SetCursor(cursor);
    EXPECT_EQ(cursors().shape_of(cursors().current()), GetParam());
}

// Two runs of ids, 32512 to 32516 and 32640 to 32645. The next id after the first run, 32517, is
// expected to be refused further down.
INSTANTIATE_TEST_SUITE_P(Shapes, StandardCursorTest,
                         ::testing::Values(32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                                           32643, 32644, 32645));

TEST_F(CursorTest, TheNamedIdsAreTheStandardShapes) {
    EXPECT_EQ(LoadCursor(HINSTANCE(), IDC_ARROW), LoadCursor(HINSTANCE(), MAKEINTRESOURCE(32512)));
    EXPECT_EQ(LoadCursor(HINSTANCE(), IDC_SIZENS), LoadCursor(HINSTANCE(), MAKEINTRESOURCE(32645)));
}

TEST_F(CursorTest, StandardShapesHaveDistinctHandles) {
    EXPECT_NE(LoadCursor(HINSTANCE(), IDC_ARROW), LoadCursor(HINSTANCE(), IDC_WAIT));
    EXPECT_NE(LoadCursor(HINSTANCE(), IDC_SIZEWE), LoadCursor(HINSTANCE(), IDC_SIZENS));
}

// Each return value is the cursor set by the call before. The first call returns the arrow
// although the test never set it, and a null cursor counts as a state of its own: it has no shape,
// and the next call returns null.
TEST_F(CursorTest, SetCursorReturnsTheCursorShownBeforeStartingWithTheArrow) {
    HCURSOR arrow = LoadCursor(HINSTANCE(), IDC_ARROW);
    HCURSOR wait = LoadCursor(HINSTANCE(), IDC_WAIT);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(cursors().shape_of(cursors().current()), 32514);
    EXPECT_EQ(SetCursor(arrow), wait);
    EXPECT_EQ(SetCursor(HCURSOR()), arrow);
    EXPECT_EQ(cursors().shape_of(cursors().current()), std::nullopt) << "hidden";
    EXPECT_EQ(SetCursor(wait), HCURSOR());
}

TEST_F(CursorTest, UnknownCursorsAreRefused) {
    HWND not_a_cursor = create("Test");
    HCURSOR wait = LoadCursor(HINSTANCE(), IDC_WAIT);
    SetCursor(wait);
    EXPECT_EQ(SetCursor(HCURSOR(not_a_cursor.value())), HCURSOR());
    // A null result alone would also fit a cursor that had been hidden before, so this checks that
    // the refused call left the wait cursor in place.
    EXPECT_EQ(cursors().current(), wait);
    EXPECT_EQ(LoadCursor(HINSTANCE(), MAKEINTRESOURCE(32517)), HCURSOR());
    EXPECT_EQ(LoadCursor(HINSTANCE(), "ARROW"), HCURSOR());
}

// USERRES.DLL's cursors, described in modules/userres.rc.
class ModuleCursorTest : public CursorTest {
  protected:
    // Set in the constructor, so the directory is configured before SetUp loads the library.
    ModuleCursorTest() { config().package_dir = USER_TEST_MODULE_DIR; }
    void SetUp() override {
        CursorTest::SetUp();
        module = LoadLibrary("USERRES.DLL");
        ASSERT_GE(module.value(), 32) << "USERRES.DLL not found in " << USER_TEST_MODULE_DIR;
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when the value is an error code
        // below 32 and there is nothing to free.
        if (module.value() >= 32) {
            FreeLibrary(module);
        }
    }

    HINSTANCE module;
};

TEST_F(ModuleCursorTest, LoadsAModulesCursorWithItsHotSpotOnceByNameOrNumber) {
    HCURSOR pointer = LoadCursor(module, "POINTER");
    ASSERT_TRUE(pointer);
    EXPECT_EQ(LoadCursor(module, "pointer"), pointer) << "names are found in any case";
    const ModuleCursor* loaded = cursors().module_cursor(pointer);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->module, module);
    EXPECT_EQ(loaded->image.hotspot.x, 5);
    EXPECT_EQ(loaded->image.hotspot.y, 9);
    EXPECT_EQ(loaded->image.width, 32);
    EXPECT_EQ(loaded->image.height, 32);
    HCURSOR numbered = LoadCursor(module, MAKEINTRESOURCE(7));
    ASSERT_TRUE(numbered);
    EXPECT_NE(numbered, pointer) << "another resource, another cursor";
    SetCursor(pointer);
    EXPECT_EQ(cursors().current(), pointer);
    EXPECT_EQ(cursors().shape_of(pointer), std::nullopt) << "not a standard shape";
}

TEST_F(ModuleCursorTest, ACursorTheModuleDoesNotHaveIsRefused) {
    EXPECT_EQ(LoadCursor(module, "MISSING"), HCURSOR());
    // The arrow's number means a standard shape only with a null instance; with a module handle it
    // is looked up among that module's own resources.
    EXPECT_EQ(LoadCursor(module, IDC_ARROW), HCURSOR());
    EXPECT_EQ(LoadCursor(module, nullptr), HCURSOR());
    EXPECT_EQ(cursors().module_cursor(LoadCursor(HINSTANCE(), IDC_ARROW)), nullptr);
}

}  // namespace
}  // namespace platform::testing
