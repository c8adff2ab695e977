/*
 * Loads real test modules and checks how programs and libraries are found, started, counted and
 * unloaded. The modules write what happens to them into a log kept by PROBE.DLL, and the tests
 * compare that text, so the order of its lines shows the order of events. WinExec called from a
 * test only sets a program up; its code runs in run_expecting, so the log is read after that. The
 * last tests need no session and check the splitting of command lines and the default extension.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include "kernel/modules/command_line.h"
#include "kernel/modules/module_registry.h"
#include "testing/session_fixture.h"
#include "win16/module.h"
#include "win16/window.h"

namespace platform {
namespace {

class ModuleTest : public testing::SessionTest {
  protected:
    // Set before SetUp asks for the session, so that the module directory is in place when
    // PROBE.DLL is loaded.
    ModuleTest() { config().package_dir = VELORA_TEST_MODULE_DIR; }

    // The probe library stays loaded for the whole test, so what the modules record survives.
    void SetUp() override {
        session();
        probe_ = LoadLibrary("PROBE.DLL");
        // Handles start at 32; lower values are error codes.
        ASSERT_GE(probe_.value(), 32) << "PROBE.DLL not found in " << VELORA_TEST_MODULE_DIR;
    }

    // Calls the LOG export of the probe library and copies its text into a std::string, so the
    // result does not change when modules write more later.
    std::string probe_log() {
        auto log = reinterpret_cast<LPCSTR (*)()>(GetProcAddress(probe_, "LOG"));
        return log();
    }

    ModuleRegistry& modules() { return session().service<ModuleRegistry>(); }

    HINSTANCE probe_;
};

TEST_F(ModuleTest, ProgramReceivesItsTailShowStateAndFileName) {
    // Both blanks after the program name are dropped, but the one at the end stays in the tail, as
    // the log line shows.
    UINT result = WinExec("TESTPROG  hello world ", SW_SHOWNORMAL);
    EXPECT_GT(result, 32u);
    run_expecting(RunOutcome::AllExited);
    EXPECT_EQ(probe_log(),
              "start [hello world ] prev=0 show=1 runs=1 file=Z:\\TESTPROG.EXE\nend\n");
}

TEST_F(ModuleTest, EachProgramInstanceHasItsOwnDataAndSeesThePreviousInstance) {
    ASSERT_GT(WinExec("TESTPROG yield", SW_SHOWNORMAL), 32u);
    ASSERT_GT(WinExec("TESTPROG yield", 7), 32u);
    run_expecting(RunOutcome::AllExited);
    // Both start lines come before either end, so the two instances were alive together. The
    // second sees the first through prev=1, yet runs=1 in both shows that each has its own data.
    EXPECT_EQ(probe_log(),
              "start [yield] prev=0 show=1 runs=1 file=Z:\\TESTPROG.EXE\n"
              "start [yield] prev=1 show=7 runs=1 file=Z:\\TESTPROG.EXE\n"
              "end\nend\n");
}

TEST_F(ModuleTest, LibraryDataIsSharedAndExportsResolveByNameAndOrdinal) {
    HINSTANCE library = LoadLibrary("TESTLIB.DLL");
    ASSERT_GE(library.value(), 32);
    ASSERT_GT(WinExec("TESTPROG lib", SW_SHOWNORMAL), 32u);
    ASSERT_GT(WinExec("TESTPROG lib", SW_SHOWNORMAL), 32u);
    run_expecting(RunOutcome::AllExited);
    std::string log = probe_log();
    // The counter runs on from 1 2 in one program to 3 4 in the other, so both use a single copy
    // of the library's data.
    EXPECT_NE(log.find("count 1 2\n"), std::string::npos) << log;
    EXPECT_NE(log.find("count 3 4\n"), std::string::npos) << log;
    // Only the load made by this test is left: the programs' own uses are gone once they have
    // exited.
    EXPECT_EQ(GetModuleUsage(library), 1);
}

TEST_F(ModuleTest, InitialisationRunsOnceAndExitRoutineAtTheLastUnload) {
    // The extension may be left out and case does not matter, so both names give one module with a
    // usage count of 2.
    HINSTANCE first = LoadLibrary("TESTLIB");
    HINSTANCE second = LoadLibrary("testlib.dll");
    EXPECT_EQ(first, second);
    EXPECT_EQ(GetModuleUsage(first), 2);
    EXPECT_EQ(GetModuleHandle("TESTLIB"), first);
    // Both variables hold the same handle, so freeing `first` twice balances the two loads. The
    // count goes from 2 to 1 here and the exit routine must not run yet.
    FreeLibrary(first);
    EXPECT_EQ(probe_log(), "testlib init heap=1024\n");
    FreeLibrary(first);
    EXPECT_EQ(probe_log(), "testlib init heap=1024\ntestlib wep 0\n");
    EXPECT_EQ(GetModuleHandle("TESTLIB"), HMODULE());
    // A handle that is no longer loaded yields null, not an old address.
    EXPECT_EQ(GetProcAddress(first, "COUNT"), nullptr);
}

TEST_F(ModuleTest, AHeapSizeOverrideReachesTheInitialisationOfThatModuleOnly) {
    // Must come before the load, since the initialisation runs during it. The 0 replaces the 1024
    // that the library gets otherwise, so 0 is a real value here and does not mean "no override".
    modules().override_heap_size("TESTLIB", 0);
    modules().override_heap_size("OTHER", 512);
    HINSTANCE library = LoadLibrary("TESTLIB.DLL");
    ASSERT_GE(library.value(), 32);
    EXPECT_EQ(probe_log(), "testlib init heap=0\n");
    FreeLibrary(library);
}

TEST_F(ModuleTest, LoadFailuresReturnErrorCodesBelow32) {
    struct Case {
        const char* name;
        uint16_t expected;
    };
    // A program file is refused as a library with 11, and an empty name gives the same code as a
    // missing file, 2.
    for (Case c :
         {Case{"MISSING.DLL", 2}, Case{"NOINIT", 20}, Case{"TESTPROG.EXE", 11}, Case{"", 2}}) {
        EXPECT_EQ(LoadLibrary(c.name).value(), c.expected) << c.name;
    }
}

TEST_F(ModuleTest, WinExecOfAMissingProgramFailsAndIsLogged) {
    EXPECT_EQ(WinExec("NOSUCH arg", SW_SHOWNORMAL), 2u);
    // Failed starts are logged too, with the command line as given and the code returned.
    ASSERT_EQ(modules().exec_log().size(), 1u);
    EXPECT_EQ(modules().exec_log()[0].command_line, "NOSUCH arg");
    EXPECT_EQ(modules().exec_log()[0].result, 2u);
}

TEST_F(ModuleTest, WinExecFromATaskRunsTheChildUntilItFirstWaits) {
    ASSERT_GT(WinExec("TESTPROG exec", SW_SHOWNORMAL), 32u);
    run_expecting(RunOutcome::AllExited);
    // The child's start and end both come before the parent's result line, so WinExec returned to
    // the parent only after the child had run. This child does not wait, so it gets all the way to
    // its end.
    EXPECT_EQ(probe_log(),
              "start [exec] prev=0 show=1 runs=1 file=Z:\\TESTPROG.EXE\n"
              "start [child] prev=1 show=1 runs=1 file=Z:\\TESTPROG.EXE\n"
              "end\n"
              "exec result above 32: 1\n"
              "end\n");
}

TEST_F(ModuleTest, ModuleFileNameIsTruncatedToTheBuffer) {
    HINSTANCE library = LoadLibrary("TESTLIB");
    char buffer[8];
    // Seven characters and the terminator fill the 8 bytes. The result counts the characters
    // without the terminator, and an unknown module below gives 0.
    EXPECT_EQ(GetModuleFileName(library, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Z:\\TEST");
    EXPECT_EQ(GetModuleFileName(HINSTANCE(0x1234), buffer, sizeof buffer), 0);
}

TEST_F(ModuleTest, ExitCodeOfAProgramIsItsEntryResult) {
    // On success the result is the new instance handle, which leads to the task. The lookup is
    // made before the run, while the program is still alive.
    UINT instance = WinExec("TESTPROG four", SW_SHOWNORMAL);
    TaskId task = modules().task_of(HINSTANCE(static_cast<uint16_t>(instance)));
    ASSERT_NE(task, 0);
    run_expecting(RunOutcome::AllExited);
    ASSERT_NE(scheduler().end_of(task), nullptr);
    EXPECT_EQ(scheduler().end_of(task)->exit_code, 4);
}

TEST_F(ModuleTest, WinExecFindsProgramsByPathAndReportsWhatIsMissing) {
    std::filesystem::create_directories(drive_c() / "BIN");
    // A second copy under another path, so that the file= part of the log tells which of the two
    // was started.
    std::filesystem::copy_file(std::filesystem::path(VELORA_TEST_MODULE_DIR) / "TESTPROG.EXE",
                               drive_c() / "BIN" / "TESTPROG.EXE");
    struct Case {
        const char* command_line;
        bool started;
        UINT error;
    };
    // A missing drive or directory gives 3. A directory that exists without the wanted file gives
    // 2, as do a path that names a directory and an empty line. The relative path is resolved from
    // C:\, whatever its case.
    for (Case c : {Case{"Z:\\TESTPROG.EXE x", true, 0}, Case{"C:\\BIN\\TESTPROG y", true, 0},
                   Case{"bin\\testprog.exe z", true, 0}, Case{"C:\\NODIR\\TESTPROG.EXE", false, 3},
                   Case{"C:\\TESTPROG.EXE", false, 2}, Case{"Q:\\TESTPROG.EXE", false, 3},
                   Case{"C:\\BIN", false, 2}, Case{"", false, 2}}) {
        UINT result = WinExec(c.command_line, SW_SHOWNORMAL);
        if (c.started) {
            EXPECT_GT(result, 32u) << c.command_line;
        } else {
            EXPECT_EQ(result, c.error) << c.command_line;
        }
    }
    run_expecting(RunOutcome::AllExited);
    std::string log = probe_log();
    // The instance before this one came from Z:, so prev=1 shows that a previous instance is
    // recognised even when it was started from another path.
    EXPECT_NE(log.find("start [y] prev=1 show=1 runs=1 file=C:\\BIN\\TESTPROG.EXE"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("start [z] prev=1 show=1 runs=1 file=C:\\BIN\\TESTPROG.EXE"),
              std::string::npos)
        << log;
}

TEST_F(ModuleTest, FilesThatAreNotModulesFollowTheForeignProgramPolicy) {
    std::FILE* batch = std::fopen((drive_c() / "RUN.BAT").c_str(), "w");
    std::fputs("@echo off\r\n", batch);
    std::fclose(batch);
    // The default policy refuses a file that is not a module with code 11.
    EXPECT_EQ(WinExec("RUN.BAT", SW_SHOWNORMAL), 11u);
    modules().set_foreign_program_policy(ForeignProgramPolicy::LogOnly);
    // LogOnly reports success, 33 being above 32, but starts nothing: the snapshot below is empty.
    EXPECT_EQ(WinExec("C:\\RUN.BAT now", SW_SHOWNORMAL), 33u);
    // The second argument replaces the error code that Fail returns.
    modules().set_foreign_program_policy(ForeignProgramPolicy::Fail, 14);
    EXPECT_EQ(WinExec("RUN.BAT", SW_SHOWNORMAL), 14u);
    ASSERT_EQ(modules().exec_log().size(), 3u);
    EXPECT_EQ(modules().exec_log()[1].command_line, "C:\\RUN.BAT now");
    EXPECT_EQ(modules().exec_log()[1].result, 33u);
    EXPECT_TRUE(scheduler().snapshot().empty());

    modules().set_foreign_program_policy(ForeignProgramPolicy::Record);
    EXPECT_GT(WinExec("RUN.BAT with args", SW_SHOWNORMAL), 32u);
    // Record puts a waiting task in the program's place. It does not end by itself, so the run is
    // Idle and not AllExited.
    RunResult idle = run_expecting(RunOutcome::Idle);
    ASSERT_EQ(idle.tasks.size(), 1u);
    EXPECT_EQ(idle.tasks[0].module, "RUN.BAT");
    EXPECT_EQ(idle.tasks[0].waiting_for, "standing in for C:\\RUN.BAT with args");
}

TEST_F(ModuleTest, AProgramCanStartInAGivenDirectory) {
    std::filesystem::create_directories(drive_c() / "WORK");
    uint16_t error = 0;
    // `error` is there for the failing case; a found file comes back with its full DOS path.
    std::optional<LocatedFile> file = modules().locate("TESTPROG.EXE", error);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->dos_path, "Z:\\TESTPROG.EXE");
    ASSERT_GT(modules().start_program({*file, "cwd", SW_SHOWNORMAL, "C:\\WORK"}), 32u);
    // With no directory given the program starts in C:\. It does not take over C:\WORK from the
    // program started just before.
    ASSERT_GT(modules().start_program({*file, "cwd", SW_SHOWNORMAL, {}}), 32u);
    run_expecting(RunOutcome::AllExited);
    std::string log = probe_log();
    EXPECT_NE(log.find("cwd=C:\\WORK\n"), std::string::npos) << log;
    EXPECT_NE(log.find("cwd=C:\\\n"), std::string::npos) << log;
}

TEST(CommandLineTest, SplitsProgramFromTailKeepingTheTailsOwnBlanks) {
    struct Case {
        const char* line;
        const char* program;
        const char* tail;
    };
    // Blanks before the program and between it and the tail are dropped, while those inside and
    // after the tail stay: "  PROG   a  b " gives "PROG" and "a  b ". A line with nothing but
    // blanks after the program has an empty tail.
    for (Case c : {Case{"PROG 4660", "PROG", "4660"}, Case{"PROG 4660 ", "PROG", "4660 "},
                   Case{"  PROG   a  b ", "PROG", "a  b "}, Case{"PROG", "PROG", ""},
                   Case{"PROG   ", "PROG", ""}, Case{"", "", ""},
                   Case{"C:\\DIR\\P.EXE x", "C:\\DIR\\P.EXE", "x"}}) {
        ProgramCommand command = split_command_line(c.line);
        EXPECT_EQ(command.program, c.program) << c.line;
        EXPECT_EQ(command.tail, c.tail) << c.line;
    }
}

TEST(CommandLineTest, AddsTheExtensionOnlyWhenTheNameHasNone) {
    EXPECT_EQ(with_default_extension("PROGMAN", ".EXE"), "PROGMAN.EXE");
    // A dot at the end counts as an extension, so nothing is added.
    EXPECT_EQ(with_default_extension("README.", ".EXE"), "README.");
    // The dot belongs to the directory, so the file name still has no extension and gets one.
    EXPECT_EQ(with_default_extension("A.B\\PROG", ".EXE"), "A.B\\PROG.EXE");
    EXPECT_EQ(with_default_extension("VELLIB.DLL", ".DLL"), "VELLIB.DLL");
}

}  // namespace
}  // namespace platform
