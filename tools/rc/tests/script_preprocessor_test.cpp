// Headers give scripts their ids: #include, #define and the conditionals of include guards.
#include <gtest/gtest.h>

#include "little_endian.h"
#include "script_fixture.h"

namespace rc::testing {
namespace {

class ScriptPreprocessor : public ScriptTest {
  protected:
    // The word stored by "1 RCDATA BEGIN <value> END" after the given lines.
    uint16_t value_after(const std::string& lines, const std::string& value = "V") const {
        // The newline ends the last directive, so the resource statement starts on a line of its
        // own.
        const auto data = first_resource(lines + "\n1 RCDATA BEGIN " + value + " END\n");
        // Data too short for a word gives 0xDEAD, which no test here expects, so the comparison
        // fails without a read past the end.
        return data.size() >= 2 ? read_u16(data, 0) : 0xDEAD;
    }
};

TEST_F(ScriptPreprocessor, DefinesAndConditionalsChooseTheValue) {
    struct Case {
        const char* lines;
        uint16_t value;
    };
    // Macros expand where they are used, so V reaches 5 through A and B although B is defined
    // after A. In the nested case X is undefined, so the inner #else is skipped with its group and
    // only the outer #else defines V, as 8. RC_INVOKED counts as defined though no line defines
    // it.
    const Case cases[] = {
        {"#define V 7", 7},
        {"#define BASE 100\n#define V (BASE + 2) // comment", 102},
        {"#define A B\n#define B 5\n#define V A", 5},
        {"#define V 1\n#undef V\n#define V 2", 2},
        {"#define X\n#ifdef X\n#define V 1\n#else\n#define V 2\n#endif", 1},
        {"#ifndef X\n#define V 3\n#else\n#define V 4\n#endif", 3},
        {"#ifdef X\n#ifdef Y\n#else\n#define V 9\n#endif\n#else\n#define V 8\n#endif", 8},
        {"#ifdef RC_INVOKED\n#define V 11\n#endif", 11},
        {"#define V \\\n  12", 12},
        {"  #  define V 13", 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(value_after(c.lines), c.value) << c.lines;
    }
}

TEST_F(ScriptPreprocessor, AMacroThatNamesItselfStopsExpanding) {
    EXPECT_EQ(error_of("#define V V\n1 RCDATA BEGIN V END\n"),
              "test.rc:2: unknown name 'V' (is a #define or #include missing?)");
}

TEST_F(ScriptPreprocessor, HeadersGiveDefinesAndTheirDeclarationsArePassedOver) {
    // The character constant holding a double quote must not open a string, or the lines after it
    // would be misread.
    write("include/ids.h",
          "#ifndef IDS_H\n#define IDS_H\n#define V 42\n"
          "int entry(const char* p, char c = '\"'); /* C code */\n"
          "struct S { int x; };\n#endif\n");
    EXPECT_EQ(value_after("#include \"include/ids.h\"\n#include \"include/ids.h\""), 42);
}

TEST_F(ScriptPreprocessor, IncludesAreFoundBesideTheIncludingFileThenTheScript) {
    // inner.h exists only beside outer.h and top.h only beside the script, so 5 + 6 = 11 needs
    // both places searched.
    write("a/outer.h", "#include \"inner.h\"\n#include \"top.h\"\n");
    write("a/inner.h", "#define V 5\n");
    write("top.h", "#define W 6\n");
    EXPECT_EQ(value_after("#include \"a/outer.h\"", "V + W"), 11);
}

TEST_F(ScriptPreprocessor, PragmaOnceIncludesAHeaderOnce) {
    // A second pass would find V defined and stop at #error.
    write("once.h", "#pragma once\n#ifdef V\n#error included twice\n#endif\n#define V 1\n");
    EXPECT_EQ(value_after("#include \"once.h\"\n#include \"once.h\""), 1);
}

TEST_F(ScriptPreprocessor, ListsTheScriptAndEveryHeaderAsDependencies) {
    write("one.h", "#include \"two.h\"\n");
    write("two.h", "#define V 1\n");
    const auto compiled = compile("#include \"one.h\"\n1 RCDATA BEGIN V END\n");
    // The order counts too: the script first, then the headers as they are reached, with two.h
    // coming in only through one.h.
    const std::vector<std::filesystem::path> expected = {folder() / "test.rc", folder() / "one.h",
                                                         folder() / "two.h"};
    EXPECT_EQ(compiled.dependencies, expected);
}

}  // namespace
}  // namespace rc::testing
