// The velora_rc command as the build runs it: the C++ source and the depfile it writes, and
// the exit status and message of a failed compilation.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "script_fixture.h"

namespace rc::testing {
namespace {

// The exit status, or -1 when the command did not exit normally, with standard output and standard
// error merged in one text.
struct RunResult {
    int status;
    std::string output;
};

class VeloraRcCommand : public ScriptTest {
  protected:
    // Runs in the test's folder, so relative names in the arguments mean files made by write().
    // The arguments reach the shell unquoted and are split at spaces.
    RunResult run(const std::string& arguments) const {
        const std::string command =
            "cd '" + folder().string() + "' && '" VELORA_RC_PATH "' " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[256];
        // Reads until the command closes its end, so that it cannot block on a full pipe while
        // pclose waits for it.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        const int status = pclose(pipe);
        // pclose returns a wait status, from which the exit code has to be extracted.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }
    // A file that cannot be opened reads as empty text.
    std::string read(const std::string& name) const {
        std::ifstream in(folder() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(VeloraRcCommand, WritesTheImageAsCSymbolsAndADepfile) {
    // The space in the name makes the depfile escape it; a bare space would split the name into
    // two prerequisites.
    write("my ids.h", "#define V 1\n");
    write("test.rc", "#include \"my ids.h\"\n1 RCDATA BEGIN V END\n");
    const RunResult result = run("--output out.cpp --depfile out.d test.rc");
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string source = read("out.cpp");
    // The extern "C" form matters: a const array at namespace scope would otherwise have internal
    // linkage, and its name would not be a plain C symbol.
    EXPECT_NE(source.find("extern \"C\" __attribute__((visibility(\"default\"))) const unsigned "
                          "char velora_module_resources[] = {\n    0x56, 0x52, 0x53, 0x43,"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find("const unsigned long velora_module_resources_size = "
                          "sizeof(velora_module_resources);"),
              std::string::npos);
    const std::string folder_text = folder().string();
    // The target stays as given to --output, while the prerequisites carry the folder's path
    // although the script was named relatively.
    EXPECT_EQ(read("out.d"),
              "out.cpp: \\\n  " + folder_text + "/test.rc \\\n  " + folder_text + "/my\\ ids.h\n");
}

TEST_F(VeloraRcCommand, FailsWithTheErrorAndWritesNothing) {
    write("test.rc", "1 RCDATA\nBEGIN\n  nothing\nEND\n");
    const RunResult result = run("--output out.cpp test.rc");
    EXPECT_EQ(result.status, 1);
    // The whole output is compared, so nothing else may be printed on either stream.
    EXPECT_EQ(result.output,
              "test.rc:3: unknown name 'nothing' (is a #define or #include missing?)\n");
    // A leftover output file could make a later build take the failed step for finished.
    EXPECT_FALSE(std::filesystem::exists(folder() / "out.cpp"));
}

TEST_F(VeloraRcCommand, RefusesAnIncompleteCommandLine) {
    // Status 2 marks a bad command line, apart from the 1 of a failed compilation. The cases lack
    // the output, its value, the script, or use an unknown option.
    for (const char* arguments : {"test.rc", "--output", "--output out.cpp", "--bogus x test.rc"}) {
        EXPECT_EQ(run(arguments).status, 2) << arguments;
    }
    EXPECT_EQ(run("--output out.cpp missing.rc").output, "cannot read 'missing.rc'\n");
    const RunResult help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("usage: velora_rc --output")) << help.output;
}

}  // namespace
}  // namespace rc::testing
