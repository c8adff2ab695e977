// Faults in scripts stop the compilation with the file, the line and what is wrong.
#include <gtest/gtest.h>

#include "script_fixture.h"

namespace rc::testing {
namespace {

// message is only the start of the expected error, because some errors go on with the path of the
// test folder, which is not fixed.
struct ErrorCase {
    const char* script;
    const char* message;
};

class ScriptErrors : public ScriptTest {};

TEST_F(ScriptErrors, NameTheLineAndTheFault) {
    const ErrorCase cases[] = {
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\" 5, 0, 0, 1, 1\nEND\n",
         "test.rc:3: ',' expected after the control's text, found '5'"},
        {"1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | FOO\nBEGIN\nEND\n",
         "test.rc:2: unknown name 'FOO' (is a #define or #include missing?)"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTON \"x\", 1, 0, 0, 1, 1\nEND\n",
         "test.rc:3: control statement expected, found 'BUTTON'"},
        {"1 DIALOG 0, 0, 10\nBEGIN\nEND\n", "test.rc:2: ',' expected after width, found 'BEGIN'"},
        {"1 DIALOG 0, 0, 40000, 10\nBEGIN\nEND\n",
         "test.rc:1: width 40000 does not fit in 16 bits (-32768 to 32767)"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 70000, 0, 0, 1, 1\nEND\n",
         "test.rc:3: control id 70000 does not fit in 16 bits"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\\0b\", 1, 0, 0, 1, 1\nEND\n",
         "test.rc:3: dialog texts cannot contain a NUL character"},
        {"1 DIALOG 0, 0, 10, 10\n",
         "test.rc:2: BEGIN expected to open the dialog's controls, "
         "found the end of the file"},
        {"STRINGTABLE\nBEGIN\n  1, \"one\n\"\nEND\n",
         "test.rc:3: string is not closed before the end of the line"},
        {"STRINGTABLE\nBEGIN\n  1, \"one\"\n  1, \"again\"\nEND\n",
         "test.rc:4: string 1 is already defined at "},
        {"STRINGTABLE\nBEGIN\n  7, \"\"\nEND\n",
         "test.rc:3: string 7 is empty; an empty entry reads as a missing string"},
        {"STRINGTABLE\nBEGIN\n  7, \"\\q\"\nEND\n", "test.rc:3: unknown escape \\q in string"},
        {"STRINGTABLE\nBEGIN\n  7, \"\\400\"\nEND\n",
         "test.rc:3: octal escape is larger than \\377"},
        {"A RCDATA BEGIN 1 END\n\na rcdata begin 2 end\n",
         "test.rc:3: resource \"A\" of type 10 is already defined at "},
        {"0 RCDATA BEGIN 1 END\n",
         "test.rc:1: resource number 0 is not allowed; numbers start at 1"},
        {"1 RCDATA BEGIN 70000 END\n",
         "test.rc:1: number does not fit in 16 bits; write it with an L suffix to store 32 bits"},
        {"1 RCDATA BEGIN 1 2 END\n", "test.rc:1: ',' expected after a data item, found '2'"},
        {"1 MENU\nBEGIN\nEND\n", "test.rc:1: MENU resources are not supported by velora_rc"},
        {"A BITMAP \"missing.bmp\"\n", "test.rc:1: cannot read file '"},
        {"/* open\n\ncomment\n", "test.rc:1: comment is never closed (missing */)"},
        {"1 RCDATA BEGIN 12ab END\n", "test.rc:1: malformed number '12a'"},
        {"1 RCDATA BEGIN 0x100000000 END\n", "test.rc:1: number is too large for 32 bits"},
        {"1 RCDATA BEGIN (1 + 2 END\n", "test.rc:1: ')' expected to close '('"},
        {"#include \"nowhere.h\"\n", "test.rc:1: cannot find include file 'nowhere.h'"},
        {"#include nowhere.h\n", "test.rc:1: #include expects \"file\" or <file>"},
        {"\n#ifdef A\n", "test.rc:2: #ifdef or #ifndef without #endif"},
        {"#endif\n", "test.rc:1: #endif without #ifdef or #ifndef"},
        {"#ifdef A\n#else\n#else\n#endif\n", "test.rc:3: second #else for the same #ifdef"},
        {"#if 1\n#endif\n", "test.rc:1: #if is not supported; use #ifdef or #ifndef"},
        {"#define ID(x) x\n1 RCDATA BEGIN ID(1) END\n",
         "test.rc:2: 'ID' is a macro with arguments, which resource scripts cannot use"},
        {"#error stop here\n", "test.rc:1: #error stop here"},
        {"#frobnicate\n", "test.rc:1: unknown directive #frobnicate"},
        {"#include \"test.rc\"\n",
         "test.rc:1: includes nest too deeply (does a file include itself?)"},
    };
    for (const ErrorCase& c : cases) {
        // A script that compiles gives an empty string, which starts with none of the messages, so
        // an error that goes missing fails the test too. The second call only serves the failure
        // text.
        EXPECT_TRUE(error_of(c.script).starts_with(c.message))
            << "script:\n"
            << c.script << "gave: " << error_of(c.script);
    }
}

TEST_F(ScriptErrors, InAHeaderNameTheHeader) {
    write("inc/ids.h", "#define A 1\n\n#ifdef A\n");
    EXPECT_EQ(error_of("#include \"inc/ids.h\"\n"),
              "inc/ids.h:3: #ifdef or #ifndef without #endif");
}

}  // namespace
}  // namespace rc::testing
