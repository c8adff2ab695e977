/*
 * Loads the RESMOD.DLL test module through the Win16 calls and reads its strings and resources
 * back as a program would. The fixture points the session at the test modules before loading, and
 * each test then goes through the handle in `module_`. Binary resources follow the order find,
 * load, lock, copy, unlock, free, which `load_text` wraps for the tests that need the bytes only.
 */
#include <cstring>
#include <string>

#include "testing/session_fixture.h"
#include "win16/memory.h"
#include "win16/module.h"
#include "win16/resource.h"

namespace platform {
namespace {

class ResourceApiTest : public testing::SessionTest {
  protected:
    ResourceApiTest() { config().package_dir = VELORA_TEST_MODULE_DIR; }
    void SetUp() override {
        session();
        module_ = LoadLibrary("RESMOD.DLL");
        ASSERT_GE(module_.value(), 32);
    }

    // Copies the bytes out before unlocking, because the locked pointer must not be used
    // afterwards. The length comes from SizeofResource, so embedded zero bytes survive.
    // FreeResource returns zero on success, hence EXPECT_FALSE.
    std::string load_text(HRSRC resource) {
        HGLOBAL loaded = LoadResource(module_, resource);
        auto* bytes = static_cast<const char*>(LockResource(loaded));
        std::string text(bytes, SizeofResource(module_, resource));
        UnlockResource(loaded);
        EXPECT_FALSE(FreeResource(loaded));
        return text;
    }

    HINSTANCE module_;
};

TEST_F(ResourceApiTest, StringsLoadByIdAndAreCutToTheBuffer) {
    char buffer[64];
    EXPECT_EQ(LoadString(module_, 317, buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, "Copying %s");
    EXPECT_EQ(LoadString(module_, 318, buffer, sizeof buffer), 15);
    EXPECT_STREQ(buffer, "Insert disk %d\n");
    // The size counts the terminating NUL: 5 bytes hold "Copy" and the NUL, and the result is 4.
    EXPECT_EQ(LoadString(module_, 317, buffer, 5), 4);
    EXPECT_STREQ(buffer, "Copy");
    // A missing string also empties the buffer, so the text of the previous call does not linger.
    EXPECT_EQ(LoadString(module_, 319, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadString(HINSTANCE(0x4242), 317, buffer, sizeof buffer), 0);
}

TEST_F(ResourceApiTest, ResourcesAreFoundByNumberOrByNameInAnyCase) {
    EXPECT_EQ(load_text(FindResource(module_, MAKEINTRESOURCE(7), RT_RCDATA)), "seven");
    EXPECT_EQ(load_text(FindResource(module_, "#7", RT_RCDATA)), "seven");
    EXPECT_EQ(load_text(FindResource(module_, "shoalData", RT_RCDATA)),
              std::string("\1\0\2\0\3\0", 6));
    HRSRC by_name = FindResource(module_, "DialogBox", RT_DIALOG);
    EXPECT_TRUE(by_name);
    EXPECT_EQ(by_name, FindResource(module_, "DIALOGBOX", RT_DIALOG));
    EXPECT_FALSE(FindResource(module_, "DIALOGBOX", RT_RCDATA));
    EXPECT_FALSE(FindResource(module_, MAKEINTRESOURCE(8), RT_RCDATA));
}

TEST_F(ResourceApiTest, EveryLoadIsAPrivateWritableCopy) {
    HRSRC resource = FindResource(module_, MAKEINTRESOURCE(7), RT_RCDATA);
    HGLOBAL first = LoadResource(module_, resource);
    HGLOBAL second = LoadResource(module_, resource);
    ASSERT_NE(first, second);
    auto* bytes = static_cast<char*>(LockResource(first));
    bytes[0] = 'S';
    // The write through the first handle must show neither in the second copy nor in a later load.
    EXPECT_EQ(std::memcmp(LockResource(second), "seven", 5), 0);
    EXPECT_EQ(load_text(resource), "seven");
    UnlockResource(first);
    UnlockResource(second);
    FreeResource(first);
    FreeResource(second);
}

TEST_F(ResourceApiTest, AHandleOfOneModuleIsRefusedForAnother) {
    HRSRC resource = FindResource(module_, MAKEINTRESOURCE(7), RT_RCDATA);
    HINSTANCE other = LoadLibrary("TESTLIB.DLL");
    EXPECT_EQ(SizeofResource(other, resource), 0u);
    EXPECT_FALSE(LoadResource(other, resource));
    // A module handle's value passed as a resource handle is refused too.
    EXPECT_FALSE(LoadResource(module_, HRSRC(module_.value())));
}

}  // namespace
}  // namespace platform
