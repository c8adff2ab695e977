/*
 * Follows the keyboard tables in both directions: VkKeyScan from character to key, MapVirtualKey
 * from key to scan code, and TranslateMessage from key presses to characters. The layout held in
 * KeyboardSettings decides the answers, so the German cases switch it before making the call under
 * test. The typing tests inject keys through SystemInput and read back the character messages that
 * a translating task received.
 */
#include "user/input/system_input.h"
#include "user/keyboard/keyboard_settings.h"
#include "user_test.h"

namespace platform::testing {
namespace {

// In the expected word the low byte is the virtual key and the high byte the shift state: 1 for
// Shift, 2 for Ctrl, 4 for Alt. German '@' is 0x0651, Ctrl+Alt (6) with Q (0x51). 0xFFFF means
// that no key types the character.
struct ScanCase {
    const char* layout;
    char character;
    WORD expected;
};

class KeyScan : public UserTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(KeyScan, VkKeyScanGivesTheKeyAndShiftStateThatTypeACharacter) {
    const ScanCase& c = GetParam();
    KeyboardSettings& settings = session().service<KeyboardSettings>();
    // The "us" cases rely on the session's default layout.
    if (std::string(c.layout) == "german") {
        settings.use(KeyboardLayout::german());
    }
    EXPECT_EQ(VkKeyScan(c.character), c.expected) << c.layout << " '" << c.character << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyScan,
    ::testing::Values(ScanCase{"us", 'a', 0x0041}, ScanCase{"us", 'A', 0x0141},
                      ScanCase{"us", '}', 0x01DD}, ScanCase{"us", '+', 0x01BB},
                      ScanCase{"us", '1', 0x0031}, ScanCase{"us", '(', 0x0139},
                      ScanCase{"us", ' ', 0x0020}, ScanCase{"us", '\r', 0x000D},
                      ScanCase{"us", '\x7f', 0xFFFF}, ScanCase{"german", 'z', 0x005A},
                      ScanCase{"german", 'Y', 0x0159}, ScanCase{"german", '@', 0x0651},
                      ScanCase{"german", '{', 0x0637}, ScanCase{"german", '"', 0x0132},
                      ScanCase{"german", '`', 0xFFFF}, ScanCase{"german", '^', 0xFFFF}));

TEST(MapVirtualKeyTest, GivesScanCodesOfKnownKeysOnly) {
    // There is no fixture here, so the test builds its own session. The folder is declared first
    // and therefore outlives the session that uses it.
    testing::TempFolder folder;
    SessionConfig config;
    config.state_dir = folder.path();
    Session session(config);
    struct Case {
        UINT key;
        UINT scan;
    };
    // Scan codes are written in decimal: 30 for 'A' is 0x1E. A key without a scan code gives 0.
    for (auto [key, scan] :
         {Case{'A', 30}, Case{'Q', 16}, Case{'0', 11}, Case{VK_F1, 59}, Case{VK_RETURN, 28},
          Case{VK_SHIFT, 42}, Case{VK_OEM_6, 27}, Case{0xFF, 0}}) {
        EXPECT_EQ(MapVirtualKey(key, 0), scan) << key;
    }
    EXPECT_EQ(MapVirtualKey('A', 1), 0u) << "only mapping type 0";
    session.service<KeyboardSettings>().use(KeyboardLayout::german());
    EXPECT_EQ(MapVirtualKey('Z', 0), 21u) << "Z sits where Y is on a US keyboard";
    EXPECT_EQ(MapVirtualKey('Y', 0), 44u);
}

class TranslateTest : public UserTest {
  protected:
    void SetUp() override { register_class("Test"); }

    // A focused window whose task translates and dispatches; returns the characters it got.
    std::string type(const std::function<void(SystemInput&)>& keys) {
        HWND hwnd;
        task("typist", [&] {
            hwnd = create("Test");
            MSG msg;
            // TranslateMessage has to come before the dispatch loop turns again: it posts the
            // character message that a later GetMessage fetches.
            while (GetMessage(&msg, HWND(), 0, 0)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            return 0;
        });
        run_expecting(RunOutcome::Idle);
        SetFocus(hwnd);
        keys(session().service<SystemInput>());
        run_expecting(RunOutcome::Idle);
        std::string typed;
        for (const Received& entry : received()) {
            if (entry.hwnd == hwnd && (entry.message == WM_CHAR || entry.message == WM_SYSCHAR)) {
                // The prefix tells WM_SYSCHAR from WM_CHAR, so Alt+F reads as "sys:f".
                typed += entry.message == WM_SYSCHAR ? "sys:" : "";
                typed += static_cast<char>(entry.wparam);
            }
        }
        return typed;
    }

    // Static, so the lambdas passed to type can call it without capturing the fixture.
    static void press(SystemInput& input, int key) {
        input.key(key, true);
        input.key(key, false);
    }
};

TEST_F(TranslateTest, ShiftAndCapsLockDecideTheCaseOfTypedLetters) {
    std::string typed = type([](SystemInput& input) {
        press(input, 'A');
        input.key(VK_SHIFT, true);
        press(input, 'A');
        press(input, 'B');
        press(input, '1');
        input.key(VK_SHIFT, false);
        // Pressed and released, Caps Lock stays on. It turns 'C' into a capital but leaves '2' a
        // digit, where Shift turned '1' into '!'.
        press(input, VK_CAPITAL);
        press(input, 'C');
        press(input, '2');
    });
    EXPECT_EQ(typed, "aAB!C2");
}

TEST_F(TranslateTest, CtrlTypesControlCharactersAndAltSystemCharacters) {
    std::string typed = type([](SystemInput& input) {
        input.key(VK_CONTROL, true);
        press(input, 'C');
        input.key(VK_CONTROL, false);
        input.key(VK_MENU, true);
        press(input, 'F');
        input.key(VK_MENU, false);
        press(input, VK_F1);
    });
    // Ctrl+C gives character 3, as C is the third letter. F1 adds nothing.
    EXPECT_EQ(typed, "\x03sys:f");
}

TEST_F(TranslateTest, AnotherLayoutTypesWithCtrlAlt) {
    session().service<KeyboardSettings>().use(KeyboardLayout::german());
    std::string typed = type([](SystemInput& input) {
        press(input, 'Y');
        input.key(VK_CONTROL, true);
        input.key(VK_MENU, true);
        press(input, 'Q');
        input.key(VK_MENU, false);
        input.key(VK_CONTROL, false);
    });
    // The German layout moves Y's scan code, not its virtual key, so 'Y' still types "y".
    // Ctrl+Alt+Q gives a plain "@" with neither a control code nor the "sys:" mark.
    EXPECT_EQ(typed, "y@");
}

}  // namespace
}  // namespace platform::testing
