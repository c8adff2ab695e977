/*
 * Exercises window class registration, lookup and removal through the API calls. Names are matched
 * without regard to case and belong to one instance unless CS_GLOBALCLASS is given. Tests register
 * a class, create windows of it and then read the class data back through those windows, since
 * that data is held once per class and not per window.
 */
#include <cstring>

#include "user_test.h"

namespace platform::testing {
namespace {

class ClassRegistryTest : public UserTest {
  protected:
    // Gives a second owner for classes by allocating a real handle of the Instance type. The
    // object behind it is a fixture member, so it stays in place for the whole test.
    HINSTANCE other_instance() {
        return HINSTANCE(session().handles().allocate(HandleType::Instance, &other_object_));
    }

  private:
    int other_object_ = 0;
};

TEST_F(ClassRegistryTest, ATakenNameFailsAndLeavesTheRegisteredClassWorking) {
    ASSERT_NE(register_class("4660"), 0);
    EXPECT_EQ(register_class("4660"), 0);
    EXPECT_EQ(register_class("4660", 0, 8), 0);
    HWND hwnd = create("4660");
    ASSERT_TRUE(hwnd);
    // The refused third call asked for 8 extra window bytes, so 0 here proves that it changed
    // nothing.
    EXPECT_EQ(GetClassWord(hwnd, GCW_CBWNDEXTRA), 0) << "the first registration stands";
}

TEST_F(ClassRegistryTest, NamesDifferingOnlyInCaseAreTheSameClassButKeepTheirSpelling) {
    ASSERT_NE(register_class("PMGroup"), 0);
    EXPECT_EQ(register_class("pmgroup"), 0);
    HWND hwnd = create("PMGROUP");
    char name[16];
    // The count leaves out the terminating null: "PMGroup" has 7 characters.
    EXPECT_EQ(GetClassName(hwnd, name, sizeof name), 7);
    EXPECT_STREQ(name, "PMGroup");
}

TEST_F(ClassRegistryTest, InstanceClassesAreFoundOnlyThroughTheirInstanceGlobalOnesByAll) {
    HINSTANCE other = other_instance();
    ASSERT_NE(register_class("Private"), 0);
    ASSERT_NE(register_class("Shared", CS_GLOBALCLASS), 0);
    EXPECT_NE(register_class("Private", 0, 0, 0, other), 0) << "another instance may reuse it";
    // A global class takes its name for other instances too, unlike "Private" above.
    EXPECT_EQ(register_class("Shared", CS_GLOBALCLASS, 0, 0, other), 0);

    HWND shared = CreateWindow("Shared", "", 0, 0, 0, 1, 1, HWND(), HMENU(), other, nullptr);
    EXPECT_TRUE(shared);
    WNDCLASS info;
    ASSERT_TRUE(GetClassInfo(instance(), "Private", &info));
    EXPECT_EQ(info.hInstance, instance());
    ASSERT_TRUE(GetClassInfo(other, "Private", &info));
    EXPECT_EQ(info.hInstance, other);
}

TEST_F(ClassRegistryTest, MalformedOrFailingRegistrationsReturnZero) {
    session().service<ClassRegistry>().fail_registration_of("Doomed");
    EXPECT_EQ(register_class("Doomed"), 0);
    EXPECT_EQ(register_class(""), 0);
    EXPECT_EQ(register_class("Huge", 0, 4096), 0);
    EXPECT_EQ(RegisterClass(nullptr), 0);
    WNDCLASS no_procedure;
    no_procedure.lpszClassName = "NoProc";
    EXPECT_EQ(RegisterClass(&no_procedure), 0);
}

TEST_F(ClassRegistryTest, UnregisterWaitsUntilTheLastWindowOfTheClassIsGone) {
    register_class("Busy");
    HWND hwnd = create("Busy");
    // A live window keeps its class registered. Once the window is destroyed the call succeeds,
    // and the name can be registered again.
    EXPECT_FALSE(UnregisterClass("Busy", instance()));
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass("Busy", instance()));
    EXPECT_FALSE(create("Busy"));
    EXPECT_NE(register_class("Busy"), 0);
}

TEST_F(ClassRegistryTest, GetClassNameChecksTheKindOfHandle) {
    int block = 0;
    uint16_t memory = session().handles().allocate(HandleType::Global, &block);
    char name[32] = "unchanged";
    // The first handle exists but is of the Global type, the second was not allocated here. Both
    // must give 0 and leave the buffer alone.
    EXPECT_EQ(GetClassName(HWND(memory), name, sizeof name), 0);
    EXPECT_EQ(GetClassName(HWND(0x1234), name, sizeof name), 0);
    EXPECT_STREQ(name, "unchanged");
}

TEST_F(ClassRegistryTest, GetClassNameTruncatesToTheBuffer) {
    register_class("Velora");
    HWND hwnd = create("Velora");
    char name[4];
    // Four bytes hold three characters and the terminating null.
    EXPECT_EQ(GetClassName(hwnd, name, sizeof name), 3);
    EXPECT_STREQ(name, "Vel");
}

TEST_F(ClassRegistryTest, ClassFieldsAreSharedByItsWindowsAndReadWhenAsked) {
    WNDCLASS wc;
    wc.lpfnWndProc = recording_procedure;
    wc.hInstance = instance();
    wc.hIcon = HICON(0x0200);
    wc.hCursor = HCURSOR(0x0201);
    wc.hbrBackground = HBRUSH(0x0202);
    wc.cbClsExtra = 4;
    wc.lpszClassName = "Iconic";
    RegisterClass(&wc);
    HWND first = create("Iconic");
    HWND second = create("Iconic");
    EXPECT_EQ(GetClassWord(first, GCW_HCURSOR), 0x0201);
    EXPECT_EQ(GetClassWord(first, GCW_HBRBACKGROUND), 0x0202);
    EXPECT_EQ(SetClassWord(first, GCW_HICON, 0x0300), 0x0200) << "returns the previous icon";
    EXPECT_EQ(GetClassWord(second, GCW_HICON), 0x0300);
    // A long at offset 0 fills all 4 bytes asked for in cbClsExtra, and the call returns the old
    // contents, 0.
    EXPECT_EQ(SetClassLong(first, 0, 0x12345678), 0);
    EXPECT_EQ(GetClassLong(second, 0), 0x12345678);
    // A long at offset 2 would need bytes 2 to 5. A word there needs only bytes 2 and 3, which
    // hold the high half of 0x12345678, so the next read gives 0x1234.
    EXPECT_EQ(GetClassLong(second, 2), 0) << "does not fit the 4 extra bytes";
    EXPECT_EQ(GetClassWord(second, 2), 0x1234);
}

}  // namespace
}  // namespace platform::testing
