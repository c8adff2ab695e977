/*
 * Checks what ExtractIcon returns for icon files, modules, other files and missing files, and that
 * the icons it makes can be released again. The fixture places one file of each kind on drive C:,
 * and the tests call ExtractIcon with full paths and bare names. Ownership is followed through the
 * icon table's live count, which must be back at zero after the icons are destroyed or the
 * extraction fails.
 */
#include <filesystem>
#include <fstream>

#include "gdi/icon/icon_table.h"
#include "kernel/dos/dos_machine.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace platform::shell {
namespace {

namespace fs = std::filesystem;

// Drive C: holds an icon file, the GDI tests' module (two icons) and a text file.
class ExtractIconTest : public platform::testing::SessionTest {
  protected:
    void SetUp() override {
        session();
        fs::copy_file(fs::path(GDI_TEST_FIXTURE_DIR) / "app.ico", drive_c() / "APP.ICO");
        fs::copy_file(fs::path(GDI_TEST_MODULE_DIR) / "GDIRES.DLL", drive_c() / "GDIRES.DLL");
        std::ofstream(drive_c() / "README.TXT") << "not an icon\n";
    }
    // Counts the icons that exist in the session, which shows a leak that the returned handles
    // alone would not.
    size_t live_icons() { return session().service<gdi::IconTable>().live_count(); }
};

// When `icon` is true `value` is not compared, since a handle has no predictable number.
struct ExtractCase {
    const char* file;
    UINT index;
    bool icon;   // a real icon comes back
    WORD value;  // otherwise this value
};

TEST_F(ExtractIconTest, GivesTheIconAtTheIndexOrSaysWhyNot) {
    // Index 0xFFFF asks for the number of icons, giving 1 for APP.ICO and 2 for GDIRES.DLL. An
    // index past the last icon gives 0, as a missing file does, while a file that holds no icons
    // by its kind gives 1. Handles must therefore be greater than 1 to be told apart from these
    // answers.
    for (const ExtractCase& c : {
             ExtractCase{"C:\\APP.ICO", 0, true, 0},
             ExtractCase{"C:\\APP.ICO", 1, false, 0},
             ExtractCase{"C:\\APP.ICO", 0xFFFF, false, 1},
             ExtractCase{"C:\\GDIRES.DLL", 0, true, 0},
             ExtractCase{"C:\\GDIRES.DLL", 1, true, 0},
             ExtractCase{"C:\\GDIRES.DLL", 2, false, 0},
             ExtractCase{"C:\\GDIRES.DLL", 0xFFFF, false, 2},
             ExtractCase{"C:\\README.TXT", 0, false, 1},
             ExtractCase{"C:\\NOSUCH.ICO", 0, false, 0},
             ExtractCase{"app.ico", 0, true, 0},
         }) {
        HICON icon = ExtractIcon(HINSTANCE(), c.file, c.index);
        if (c.icon) {
            EXPECT_GT(icon.value(), 1) << c.file << " " << c.index;
            // The caller owns the extracted icon. Without this call the live count after the loop
            // would not be zero.
            EXPECT_TRUE(DestroyIcon(icon));
        } else {
            EXPECT_EQ(icon.value(), c.value) << c.file << " " << c.index;
        }
    }
    EXPECT_EQ(live_icons(), 0u);
}

TEST_F(ExtractIconTest, ModuleIconsComeInTheirResourceOrder) {
    HDC screen = GetDC(HWND());
    HICON second = ExtractIcon(HINSTANCE(), "C:\\GDIRES.DLL", 1);
    ASSERT_GT(second.value(), 1);
    // The icon is drawn at the origin, so screen pixel (20, 20) lies inside it. White there tells
    // the module's second icon from its first.
    DrawIcon(screen, 0, 0, second);
    EXPECT_EQ(GetPixel(screen, 20, 20), RGB(255, 255, 255)) << "the all-white icon";
    DestroyIcon(second);
    ReleaseDC(HWND(), screen);
}

TEST_F(ExtractIconTest, ABareNameIsFoundAlongTheSearchPath) {
    DosMachine& machine = session().service<DosMachine>();
    std::optional<fs::path> windows = machine.host_path(machine.windows_directory());
    ASSERT_TRUE(windows);
    // The file goes into the Windows directory and not onto the root of C:, so finding it by bare
    // name takes a search beyond the root.
    fs::copy_file(fs::path(GDI_TEST_FIXTURE_DIR) / "white.ico", *windows / "WHITE.ICO");
    HICON icon = ExtractIcon(HINSTANCE(), "white.ico", 0);
    EXPECT_GT(icon.value(), 1);
    DestroyIcon(icon);
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "absent.ico", 0).value(), 0);
}

TEST_F(ExtractIconTest, ATruncatedIconFileGivesNoIcon) {
    // The file keeps its first 600 bytes, so it still exists and opens. The failure has to come
    // from reading the icon, and no half-made icon may remain in the table.
    fs::resize_file(drive_c() / "APP.ICO", 600);
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\APP.ICO", 0).value(), 0);
    EXPECT_EQ(live_icons(), 0u);
}

}  // namespace
}  // namespace platform::shell
