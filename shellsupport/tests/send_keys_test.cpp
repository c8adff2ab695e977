/*
 * Checks the key messages and text that a key string produces, the result codes for faulty
 * strings, and the playback hook, which must be gone afterwards. Each case goes through send(),
 * which starts from an empty record and edit control, so cases do not affect one another.
 */
#include <gtest/gtest.h>

#include "send_keys_fixture.h"
#include "user/hook/hook_chains.h"

namespace vellib::testing {
namespace {

constexpr UINT DOWN = WM_KEYDOWN;
constexpr UINT UP = WM_KEYUP;
constexpr UINT SYSDOWN = WM_SYSKEYDOWN;
constexpr UINT SYSUP = WM_SYSKEYUP;

bool journal_hook_installed(platform::Session& session) {
    return session.service<platform::HookChains>().installed(WH_JOURNALPLAYBACK);
}

TEST_F(SendKeysTest, KeyStringsPlayTheseKeyMessages) {
    struct Case {
        const char* keys;
        KeyMessages messages;
    };
    // Alt alone, or held with a letter, gives system key messages, but its release after another
    // key is a plain WM_KEYUP. With Ctrl down too, all the messages are plain ones. A modifier
    // with nothing after it, as in "abc+", is pressed and released by itself.
    const Case cases[] = {
        {"abc", {{DOWN, 'A'}, {UP, 'A'}, {DOWN, 'B'}, {UP, 'B'}, {DOWN, 'C'}, {UP, 'C'}}},
        {"%f", {{SYSDOWN, VK_MENU}, {SYSDOWN, 'F'}, {SYSUP, 'F'}, {UP, VK_MENU}}},
        {"%", {{SYSDOWN, VK_MENU}, {SYSUP, VK_MENU}}},
        {"^%{DEL}",
         {{DOWN, VK_CONTROL},
          {DOWN, VK_MENU},
          {DOWN, VK_DELETE},
          {UP, VK_DELETE},
          {UP, VK_MENU},
          {UP, VK_CONTROL}}},
        {"+(ab)",
         {{DOWN, VK_SHIFT}, {DOWN, 'A'}, {UP, 'A'}, {DOWN, 'B'}, {UP, 'B'}, {UP, VK_SHIFT}}},
        {"{LEFT 3}",
         {{DOWN, VK_LEFT},
          {UP, VK_LEFT},
          {DOWN, VK_LEFT},
          {UP, VK_LEFT},
          {DOWN, VK_LEFT},
          {UP, VK_LEFT}}},
        {"~", {{DOWN, VK_RETURN}, {UP, VK_RETURN}}},
        {"{ENTER}", {{DOWN, VK_RETURN}, {UP, VK_RETURN}}},
        {"{BREAK}", {{DOWN, VK_CANCEL}, {UP, VK_CANCEL}}},
        {"abc+",
         {{DOWN, 'A'},
          {UP, 'A'},
          {DOWN, 'B'},
          {UP, 'B'},
          {DOWN, 'C'},
          {UP, 'C'},
          {DOWN, VK_SHIFT},
          {UP, VK_SHIFT}}},
    };
    for (const Case& c : cases) {
        Sent sent = send(c.keys);
        EXPECT_EQ(sent.result, 0) << c.keys;
        EXPECT_EQ(sent.keys, c.messages) << c.keys;
    }
    // Names in braces are matched without regard to case.
    for (const char* same : {"{left 3}", "{Left 3}"}) {
        EXPECT_EQ(send(same).keys, send("{LEFT 3}").keys) << same;
    }
    // GetKeyState is negative while a key is down, so 0 or more means released.
    EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "{BREAK} leaves no Ctrl down";
    EXPECT_FALSE(journal_hook_installed(session()));
}

TEST_F(SendKeysTest, KeyStringsTypeThisText) {
    struct Case {
        const char* keys;
        const char* text;
    };
    // A capital already implies Shift and '+' reverses it, so "+A" types "a". In "{} 3}" the first
    // closing brace is the key and the last one ends the group. A character without a key, here
    // \xE9, is left out without an error.
    for (Case c : {Case{"abc", "abc"}, Case{"+(ab)", "AB"}, Case{"+A", "a"}, Case{"+a", "A"},
                   Case{"A", "A"}, Case{"{}}", "}"}, Case{"{} 3}", "}}}"}, Case{"{+}", "+"},
                   Case{"a)b}", "a)b}"}, Case{"{a 3}x", "aaax"}, Case{"a\xE9z", "az"}}) {
        Sent sent = send(c.keys);
        EXPECT_EQ(sent.result, 0) << c.keys;
        EXPECT_EQ(sent.text, c.text) << c.keys;
    }
}

TEST_F(SendKeysTest, EachKeyMessageCarriesItsScanCodeAndARepeatCountOfOne) {
    Sent sent = send("a");
    ASSERT_EQ(sent.key_lparams.size(), 2u);
    for (LPARAM lparam : sent.key_lparams) {
        EXPECT_EQ(LOWORD(lparam), 1);
        // The low byte of the high word is the scan code; the mask removes the flags above it,
        // which differ between press and release.
        EXPECT_EQ(HIWORD(lparam) & 0xFF, MapVirtualKey('A', 0));
    }
    // Without this, a mapping that returned 0 would let the comparison above pass for nothing.
    EXPECT_NE(MapVirtualKey('A', 0), 0u);
}

TEST_F(SendKeysTest, FaultyStringsPlayNothingAndLeaveNoHook) {
    struct Case {
        std::string keys;
        int16_t result;
    };
    // The codes are 1 for an unclosed or empty brace, 2 for an unknown name, 3 for an open
    // parenthesis, 4 for a zero or non-numeric count, and 5 for a negative count or too many
    // entries. The limit is 128: 129 small letters exceed it, and so do 43 capitals at three
    // entries each, which make 129.
    for (const Case& c :
         {Case{"{a", 1}, Case{"{a 3", 1}, Case{"{}", 1}, Case{"{xyz}", 2}, Case{"{ 3}", 2},
          Case{"(ab", 3}, Case{"x(+", 3}, Case{"{a 0}", 4}, Case{"{a x}", 4}, Case{"{a -1}", 5},
          Case{std::string(129, 'a'), 5}, Case{std::string(43, 'A'), 5}}) {
        Sent sent = send(c.keys);
        EXPECT_EQ(sent.result, c.result) << c.keys;
        // Even "x(+", which starts with a valid key, plays nothing: the whole string is checked
        // before the first key is sent.
        EXPECT_TRUE(sent.keys.empty()) << c.keys;
        EXPECT_FALSE(journal_hook_installed(session())) << c.keys;
    }
}

TEST_F(SendKeysTest, AFullQueueIsPlayedWhole) {
    // 128 small letters take one entry each and fill the queue exactly.
    Sent sent = send(std::string(128, 'q'));
    EXPECT_EQ(sent.result, 0);
    EXPECT_EQ(sent.text, std::string(128, 'q'));
    Sent capitals = send(std::string(42, 'Q'));
    EXPECT_EQ(capitals.result, 0) << "42 capitals are 126 entries";
    EXPECT_EQ(capitals.text, std::string(42, 'Q'));
}

TEST_F(SendKeysTest, TheEmptyStringPlaysNothing) {
    Sent sent = send("");
    EXPECT_EQ(sent.result, 0);
    EXPECT_TRUE(sent.keys.empty());
    EXPECT_FALSE(journal_hook_installed(session()));
}

TEST_F(SendKeysTest, AHookThatCannotBeInstalledIsReported) {
    // Makes just the next installation fail, which is why the second send at the end works again.
    session().service<platform::HookChains>().fail_next_install();
    Sent sent = send("abc");
    EXPECT_EQ(sent.result, 6);
    EXPECT_TRUE(sent.keys.empty());
    EXPECT_EQ(send("abc").text, "abc") << "the next call plays";
}

TEST_F(SendKeysTest, TheTargetIsActivatedFirst) {
    // The shell's window, created last in SetUp, is the active one until the keys are sent.
    EXPECT_NE(GetActiveWindow(), editor());
    send("x");
    EXPECT_EQ(GetActiveWindow(), editor());
}

}  // namespace
}  // namespace vellib::testing
