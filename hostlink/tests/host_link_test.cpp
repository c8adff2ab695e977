#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hostlink/tests/test_host.h"
#include "kernel/memory/global_heap.h"
#include "kernel/modules/module_registry.h"
#include "testing/session_fixture.h"
#include "user/message_box/message_boxes.h"

namespace hostlink_testing {
namespace {

using platform::RunOutcome;

class HostLinkTest : public platform::testing::SessionTest {
  protected:
    // The test command is among the test modules on Z:; the platform's own libraries (BWCC.DLL)
    // are in the package folder, seen here as Y: on the PATH.
    HostLinkTest() {
        config().package_dir = VELORA_TEST_MODULE_DIR;
        config().drives.push_back({'Y', VELORA_PACKAGE_DIR, platform::DriveType::Remote});
        config().environment = {"PATH=Z:\\;Y:\\"};
    }
    void SetUp() override { host = std::make_unique<TestHost>(scheduler()); }

    std::string host_handle() const { return std::to_string(host->window().value()); }

    // Starts the test command with the raw command tail and runs the session until it is idle.
    void run_command(const std::string& tail) {
        auto& modules = session().service<platform::ModuleRegistry>();
        uint16_t error = 0;
        std::optional<platform::LocatedFile> file = modules.locate("HLTEST.EXE", error);
        ASSERT_TRUE(file) << "HLTEST.EXE not built";
        ASSERT_GT(modules.start_program({*file, tail, 1, {}}), 32u);
        run_expecting(RunOutcome::Idle);
    }
    void run_with_arguments(const std::string& arguments) {
        host->argument_text = arguments;
        run_command(host_handle());
    }

    std::string file_text(const char* name) {
        std::ifstream in(drive_c() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void put_file(const char* name, const std::string& bytes) {
        std::ofstream(drive_c() / name, std::ios::binary) << bytes;
    }

    std::unique_ptr<TestHost> host;
};

using Codes = std::vector<uint16_t>;

TEST_F(HostLinkTest, AttachesShakesHandsRunsAndReportsItsExit) {
    run_with_arguments("print");
    EXPECT_EQ(host->codes(), (Codes{33, 22, 0, 17, 13, 50}));
    EXPECT_EQ(host->console(),
              "\x84"
              "42 files\n");
    EXPECT_EQ(host->reported_exit(), 0);
    const Request& handshake = host->requests()[0];
    ASSERT_TRUE(handshake.has_block);
    EXPECT_EQ(handshake.block[2] | (handshake.block[3] << 8), HOSTLINK_VERSION);
}

TEST_F(HostLinkTest, OnlyABareDecimalHandleAttaches) {
    std::string handle = host_handle();
    struct Case {
        std::string tail;
        bool attaches;
    };
    const Case cases[] =
        {
            {handle, true},
            {std::to_string(65536 + host->window().value()), true},  // read in 16-bit arithmetic
            {handle + " ", false},
            {handle.substr(0, 1) + "a" + handle.substr(1), false},
            {"", false},
            {"0", false},
        };
    for (const Case& c : cases) {
        size_t before = host->requests().size();
        host->argument_text = "print";
        run_command(c.tail);
        EXPECT_EQ(host->requests().size() > before, c.attaches) << "tail \"" << c.tail << "\"";
    }
}

TEST_F(HostLinkTest, StartUpFailuresShowTheirBoxThroughTheControlLibrary) {
    run_command(host_handle() + " ");
    host->handshake_answer = 7;
    run_with_arguments("print");
    const auto& boxes = session().service<platform::MessageBoxes>().shown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "This program requires Velora to run!");
    EXPECT_EQ(boxes[0].caption, "Z:\\HLTEST.EXE");
    EXPECT_EQ(boxes[0].style, UINT(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_FALSE(boxes[0].owner);
    EXPECT_EQ(boxes[1].text,
              "\nThis External Command was intended to be run on a newer version of Velora!");
    EXPECT_EQ(boxes[1].caption, "Velora Version Error");
    EXPECT_EQ(boxes[1].style, UINT(MB_OK | MB_ICONSTOP));
}

TEST_F(HostLinkTest, NoSharedBlockMeansOutOfMemoryAndNothingSent) {
    session().service<platform::GlobalHeap>().allocation_faults().fail_size(HOSTLINK_BLOCK_SIZE);
    run_with_arguments("print");
    EXPECT_TRUE(host->requests().empty());
    const auto& boxes = session().service<platform::MessageBoxes>().shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Out of Memory!");
    EXPECT_EQ(boxes[0].caption, "Fatal Error");
    EXPECT_EQ(boxes[0].style, UINT(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(HostLinkTest, TheHostWindowsClassMustBeVeloraExactly) {
    WNDCLASS other;
    other.lpfnWndProc = DefWindowProc;
    other.lpszClassName = "velora";
    RegisterClass(&other);
    HWND impostor = CreateWindow("velora", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
    run_command(std::to_string(impostor.value()));
    EXPECT_TRUE(host->requests().empty());
}

TEST_F(HostLinkTest, ARefusedHandshakeReportsExitCode255AndNothingElse) {
    host->handshake_answer = 1;
    run_with_arguments("print");
    EXPECT_EQ(host->codes(), (Codes{33, 50}));
    EXPECT_EQ(host->reported_exit(), 255);
}

TEST_F(HostLinkTest, TheArgumentVectorKeepsQuotedWordsWhole) {
    run_with_arguments("args one \"two \"\"big\"\" words\" three");
    EXPECT_EQ(host->console(), "argc=5 [hltest] [args] [one] [\"two \"\"big\"\" words\"] [three]");
}

TEST_F(HostLinkTest, AtMostNineteenArgumentsAreKept) {
    std::string words = "args";
    for (int i = 1; i <= 24; ++i) {
        words += " w" + std::to_string(i);
    }
    run_with_arguments(words);
    EXPECT_EQ(host->console().substr(0, 8), "argc=20 ");
    EXPECT_NE(host->console().find("[w18]"), std::string::npos);
    EXPECT_EQ(host->console().find("[w19]"), std::string::npos);
}

TEST_F(HostLinkTest, LineInputSwitchesToModeZeroAndBack) {
    host->lines = {"hello"};
    run_with_arguments("getline");
    EXPECT_EQ(host->codes(), (Codes{33, 22, 12, 13, 25, 12, 0, 13, 25, 17, 13, 50}));
    EXPECT_EQ(host->console(), "[hello]");
}

TEST_F(HostLinkTest, APatternOf79CharactersIsSentAfterTheSelector) {
    host->list_count = 3;
    run_with_arguments("list 79");
    EXPECT_EQ(host->console(), "3");
    ASSERT_EQ(host->requests()[2].code, REQ_LIST_FILES);
    EXPECT_EQ(host->requests()[2].block[0], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&host->requests()[2].block[1])),
              std::string(79, 'A'));
}

TEST_F(HostLinkTest, APatternOf80CharactersIsNotSent) {
    run_with_arguments("list 80");
    EXPECT_EQ(host->console(), "-1");
    EXPECT_EQ(host->codes(), (Codes{33, 22, 0, 17, 13, 50}));
}

TEST_F(HostLinkTest, ColourBytesGoOutAsSlotNumbers) {
    run_with_arguments("color");
    ASSERT_EQ(host->codes(), (Codes{33, 22, 7, 7, 17, 13, 50}));
    EXPECT_EQ(host->requests()[2].block[0], 8);
    EXPECT_EQ(host->requests()[3].block[0], 0);
}

TEST_F(HostLinkTest, TerminationWhileWaitingEndsWithCode3AfterTheExitRequests) {
    host->terminate_on = {REQ_GETKEY};
    run_with_arguments("key");
    EXPECT_EQ(host->codes(), (Codes{33, 22, 18, 17, 13, 50}));
    EXPECT_EQ(host->reported_exit(), 3);
    EXPECT_EQ(host->console(), "");
}

TEST_F(HostLinkTest, TerminationDuringTheExitRequestsLetsThemFinish) {
    host->terminate_then_done_on = {REQ_PROGRESS_END};
    run_with_arguments("print");
    EXPECT_EQ(host->codes(), (Codes{33, 22, 0, 17, 13, 50}));
    EXPECT_EQ(host->reported_exit(), 0);
}

TEST_F(HostLinkTest, DestroyingTheLinkWindowMakesThePendingRequestReturn0) {
    host->destroy_link_on = {REQ_GETKEY};
    run_with_arguments("key");
    EXPECT_EQ(host->codes(), (Codes{33, 22, 18, 0, 17, 13, 50}));
    EXPECT_EQ(host->console(), "key 0") << "the answer is the block's earlier bytes";
    EXPECT_EQ(host->reported_exit(), 0);
}

TEST_F(HostLinkTest, ErrorsGoToTheHostAndTheExitCodeFollowsTheCommand) {
    run_with_arguments("fail");
    EXPECT_EQ(host->errors(), std::vector<std::string>{"Invalid switch"});
    EXPECT_EQ(host->reported_exit(), 1);
}

TEST_F(HostLinkTest, TheVersionBannerUsesColourSlots7And4) {
    run_with_arguments("banner");
    EXPECT_EQ(host->console(),
              "\x87Version \x84"
              "1.1\n");
}

TEST_F(HostLinkTest, NameColumnsAndDigitGrouping) {
    run_with_arguments("columns");
    EXPECT_EQ(host->console(),
              "999|1,000|1,234,567|-100,000|-1,234|README      |A       .B  |X           |"
              "ABCDEFGH.TXT|");
}

struct CopyCase {
    const char* name;
    const char* how;
    const char* before;  // the destination's bytes before, or null when there is none
    const char* console;
    const char* after;  // the destination's bytes after, or null when it is gone
    const char* error;  // the message sent, or null
};

class CopyTest : public HostLinkTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyTest, CopiesOrFailsWithOneMessageAndKeepsWhatTheDestinationHeld) {
    const CopyCase& c = GetParam();
    put_file("FROM.TXT", "0123456789abcdefghijklmnopqrstuvwxy");  // 35 bytes
    if (c.before) {
        put_file("TO.TXT", c.before);
    }
    run_with_arguments(std::string("copy ") + c.how);
    EXPECT_EQ(host->console(), c.console);
    if (c.after) {
        EXPECT_EQ(file_text("TO.TXT"), c.after);
    } else {
        EXPECT_FALSE(std::filesystem::exists(drive_c() / "TO.TXT"));
    }
    EXPECT_EQ(host->errors(),
              c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyTest,
    ::testing::Values(
        CopyCase{"Whole", "whole", nullptr, "copied 35 length 35",
                 "0123456789abcdefghijklmnopqrstuvwxy", nullptr},
        CopyCase{"Range", "range", "old", "copied 20 length 20", "abcdefghijklmnopqrst", nullptr},
        CopyCase{"NegativeOffset", "negative", nullptr, "copied -1 length 0", "", "Out of range"},
        CopyCase{"CreateNewRefusesAnExistingFile", "new", "keep", "copied -1 length 4", "keep",
                 "Destination file already exists"},
        CopyCase{"Append", "append", "head-", "copied 35 length 40",
                 "head-0123456789abcdefghijklmnopqrstuvwxy", nullptr},
        CopyCase{"OverwriteKeepsTheTail", "overwrite",
                 "................................................", "copied 35 length 48",
                 "0123456789abcdefghijklmnopqrstuvwxy.............", nullptr},
        CopyCase{"MissingSource", "missing", nullptr, "copied -1 length -1", nullptr,
                 "Invalid path or file name"}),
    [](const ::testing::TestParamInfo<CopyCase>& param_info) {
        return std::string(param_info.param.name);
    });

}  // namespace
}  // namespace hostlink_testing
