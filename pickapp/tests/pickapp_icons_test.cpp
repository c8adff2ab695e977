/*
 * Checks which icon PICKAPP finds for the program in a template by reading one screen pixel of the
 * first button. SetUp puts Program Manager's file on PATH as TOOL.EXE; the cases name it, or
 * something else, in different ways and expect white or yellow.
 */
#include <filesystem>

#include "pickapp_fixture.h"

namespace pickapp::testing {
namespace {

// Where the icon stands on the focused first button, the pixel (15, 21) of the icon: yellow in
// "NOICON", white in Program Manager's icon, which serves as the programs' own icon here.
constexpr POINT probe{8 + 15, 6 + 21};
constexpr COLORREF no_icon_colour = RGB(255, 255, 0);
constexpr COLORREF own_icon_colour = RGB(255, 255, 255);

struct IconCase {
    const char* name;
    const char* command_template;
    COLORREF colour;
};

void PrintTo(const IconCase& c, std::ostream* out) {
    *out << c.name;
}

class PickappIcons : public PickappTest, public ::testing::WithParamInterface<IconCase> {
  protected:
    void SetUp() override {
        // Set before the first associate(), which calls session(). TOOL.EXE lies in the second
        // PATH directory, so a bare name is found there.
        config().environment = {"PATH=Z:\\;C:\\BIN"};
        std::filesystem::create_directories(drive_c() / "BIN");
        std::filesystem::copy_file(std::filesystem::path(VELORA_PACKAGE_DIR) / "PROGMAN.EXE",
                                   drive_c() / "BIN" / "TOOL.EXE");
        put_file("TOOLS/RUN.BAT", "@echo off\r\n");
    }
    COLORREF first_button_pixel() {
        RECT button;
        GetWindowRect(GetDlgItem(choice_box(), 101), &button);
        // The null window gives the whole screen's DC, so the screen coordinates of GetWindowRect
        // fit; the probe is 23 right and 27 down of the button's corner.
        HDC screen = GetDC(HWND());
        COLORREF colour = GetPixel(screen, button.left + probe.x, button.top + probe.y);
        ReleaseDC(HWND(), screen);
        return colour;
    }
};

TEST_P(PickappIcons, TheProgramsFirstIconOrNoIconIsDrawnOnItsButton) {
    associate("TXT1", GetParam().command_template);
    associate("TXT2", "zzz.exe ^.txt");  // sorted after it, so the box shows
    start("C:\\A.TXT");
    ASSERT_TRUE(choice_box());
    EXPECT_EQ(first_button_pixel(), GetParam().colour);
    user().press(VK_RETURN);
    user().run();
    EXPECT_EQ(started().size(), 1u) << "a program not found is offered all the same";
}

// TOOL.EXE exists on PATH, so yellow for C:\NOWHERE\TOOL.EXE shows that a template with a
// directory is not searched along PATH.
INSTANTIATE_TEST_SUITE_P(
    Lookups, PickappIcons,
    ::testing::Values(
        IconCase{"ABatchFileHasNoIcon", "C:\\TOOLS\\RUN.BAT ^.txt", no_icon_colour},
        IconCase{"ANameIsSearchedAlongPathWithExe", "tool ^.txt", own_icon_colour},
        IconCase{"ADirectoryGetsTheExtensionsTried", "C:\\BIN\\TOOL ^.txt", own_icon_colour},
        IconCase{"AGivenDirectoryIsNotLeftForPath", "C:\\NOWHERE\\TOOL.EXE ^", no_icon_colour},
        IconCase{"AMissingProgramHasNoIcon", "missing ^.txt", no_icon_colour},
        IconCase{"ACaretEndsTheProgramPart", "C:\\BIN\\TOOL.EXE^.txt", own_icon_colour}));

}  // namespace
}  // namespace pickapp::testing
