/*
 * Drives Program Manager through DDE execute strings and checks the status of the
 * acknowledgements, the groups and items seen through inspection(), and the text of the state
 * file. A test seeds the state file if it needs one, starts the program, fills a DdeClientRun with
 * names, commands and hooks, and hands it to converse(), which lets the scheduler run until
 * nothing moves. The run is filled in on the way, so its acks and atoms mean something only after
 * converse(). The state file outlives the program, so one test can start it twice.
 */
#include <gtest/gtest.h>

#include "dde_client.h"
#include "progman_fixture.h"
#include "standins/progman/dde_commands.h"

namespace progman::testing {
namespace {

// Whole status words are compared, so an acknowledgement with a further bit or an application
// return code set would match neither constant.
constexpr WORD accepted = DDE_FACK;
constexpr WORD refused = 0;

// Keeps the order of the acks, so that comparing the result with a list checks the number of
// replies as well as each status.
std::vector<WORD> statuses(const DdeClientRun& run) {
    std::vector<WORD> result;
    for (const Acknowledgement& ack : run.acks) {
        result.push_back(ack.status);
    }
    return result;
}

// Folds the minimised flag into the title, so one comparison covers the order, the names and the
// show state of the groups.
std::vector<std::string> group_titles(const ManagerState& state) {
    std::vector<std::string> titles;
    for (const GroupState& group : state.groups) {
        titles.push_back(group.title + (group.minimised ? " (minimised)" : ""));
    }
    return titles;
}

// The commands the installer sends for [progman.groups] "Velora,1" and "Velora Tools".
std::vector<std::string> installer_commands(const std::string& item_title) {
    // The quotes keep the comma in "Tools, all of them" from splitting the title into two
    // arguments, and the empty argument in the first additem leaves the icon file empty. The
    // second creategroup(Velora) adds no group: it makes the existing one active again.
    return {"[deletegroup(Velora)]",
            "[creategroup(Velora)]",
            "[additem(C:\\VELORA\\VELORA.EXE,\"" + item_title + "\",,0)]",
            "[deletegroup(Velora Tools)]",
            "[creategroup(Velora Tools)]",
            "[additem(C:\\VELORA\\TOOLS.EXE,\"Tools, all of them\",VELLIB.DLL,3)]",
            "[showgroup(Velora Tools,2)]",
            "[creategroup(Velora)]",
            "[exitprogman(1)]"};
}

class ProgmanDdeTest : public ProgmanTest {
  protected:
    // Runs the client against a started Program Manager until the session is idle.
    void converse(DdeClientRun& run) {
        // The client works on `run` itself, by reference, while the scheduler runs.
        start_dde_client(run);
        platform::RunResult result = scheduler().run_until_idle();
        // Idle is the end when Program Manager still waits for messages, AllExited when a command
        // made it exit and the client has finished too.
        EXPECT_TRUE(result.outcome == platform::RunOutcome::Idle ||
                    result.outcome == platform::RunOutcome::AllExited)
            << result.describe();
    }
    // The installer's way: connect, disable the server, run the commands, enable it before the
    // last one.
    DdeClientRun installer_run(const std::string& item_title) {
        DdeClientRun run;
        run.commands = installer_commands(item_title);
        // A disabled window gets no mouse or keyboard input, but posted messages still reach it,
        // so the commands are carried out while the user is locked out.
        run.on_connect = [](HWND server) {
            BringWindowToTop(server);
            ShowWindow(server, SW_RESTORE);
            EnableWindow(server, FALSE);
        };
        // Runs before exitprogman, the last command, so the window is enabled again when the
        // program ends.
        run.before_last = [](HWND server) { EnableWindow(server, TRUE); };
        return run;
    }
};

// One broadcast and whether it should find a server. A null name stands for a zero atom, which
// matches any application or topic.
struct InitiateCase {
    const char* application;
    const char* topic;
    bool answered;
};

class ProgmanInitiate : public ProgmanDdeTest,
                        public ::testing::WithParamInterface<InitiateCase> {};

TEST_P(ProgmanInitiate, AnswersItsOwnNamesInAnyCaseAndZeroAtomsWithNewAtoms) {
    HWND main = start_progman();
    DdeClientRun run;
    run.application = GetParam().application;
    run.topic = GetParam().topic;
    converse(run);
    // With no server there is no answer and so no atoms to look at.
    if (!GetParam().answered) {
        EXPECT_FALSE(run.server);
        return;
    }
    EXPECT_EQ(run.server, main) << "the main window is the server";
    // One atom for the application and one for the topic, also when the client left either of them
    // open.
    ASSERT_EQ(run.answer_atoms.size(), 2u);
    for (const std::string& name : run.answer_atoms) {
        EXPECT_TRUE(same_name(name, "PROGMAN")) << name;  // an atom keeps its first spelling
    }
    // The lookup ignores case, so it also finds an atom spelled "progman". It gives 0 only when
    // the use count has dropped to nothing: one missed delete on either side would show here.
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0) << "every atom was deleted once";
}

// The two refused cases each have one fitting name, which shows that application and topic must
// both match.
INSTANTIATE_TEST_SUITE_P(Names, ProgmanInitiate,
                         ::testing::Values(InitiateCase{"PROGMAN", "PROGMAN", true},
                                           InitiateCase{"progman", "Progman", true},
                                           InitiateCase{nullptr, nullptr, true},
                                           InitiateCase{"PROGMAN", nullptr, true},
                                           InitiateCase{"PROGMAN", "System", false},
                                           InitiateCase{"Editor", "PROGMAN", false}));

TEST_F(ProgmanDdeTest, TheInstallersCommandsBuildTheGroupsAndEveryOneIsAcknowledgedBeforeExit) {
    start_progman();
    DdeClientRun run = installer_run("Velora");
    converse(run);
    // The first and fourth commands delete groups that do not exist yet. Their refusal does not
    // stop the commands after them, and the ninth status shows that exitprogman is acknowledged
    // although it ends the program.
    EXPECT_EQ(statuses(run), (std::vector<WORD>{refused, accepted, accepted, refused, accepted,
                                                accepted, accepted, accepted, accepted}))
        << "a group that is not there cannot be deleted";
    for (const Acknowledgement& ack : run.acks) {
        EXPECT_TRUE(ack.same_block) << "the ack names the client's block";
        EXPECT_TRUE(ack.block_alive) << "the server never frees the client's block";
    }
    const Inspection& seen = inspection();
    EXPECT_FALSE(seen.running) << "exitprogman(1) ended the program";
    ASSERT_EQ(seen.executes.size(), 9u);
    EXPECT_EQ(seen.executes[2].text, "[additem(C:\\VELORA\\VELORA.EXE,\"Velora\",,0)]");
    // Index 0 is the first command, sent after on_connect disabled the window; index 8 is the
    // last, sent after before_last enabled it.
    EXPECT_TRUE(seen.executes[0].main_window_disabled);
    EXPECT_FALSE(seen.executes[8].main_window_disabled);
    EXPECT_EQ(seen.enabled_at_exit, true);
    // No state was seeded, so Main and Accessories are the groups the program starts with. New
    // groups go to the end, which puts the installer's two at index 2 and 3.
    EXPECT_EQ(group_titles(seen.state),
              (std::vector<std::string>{"Main", "Accessories (minimised)", "Velora",
                                        "Velora Tools (minimised)"}));
    // Stops the test here if no group is active, because the next line dereferences the optional.
    ASSERT_TRUE(seen.state.active);
    EXPECT_EQ(seen.state.groups[*seen.state.active].title, "Velora");
    EXPECT_EQ(seen.state.groups[2].items,
              (std::vector<Item>{{"C:\\VELORA\\VELORA.EXE", "Velora", "", 0}}));
    EXPECT_EQ(
        seen.state.groups[3].items,
        (std::vector<Item>{{"C:\\VELORA\\TOOLS.EXE", "Tools, all of them", "VELLIB.DLL", 3}}));
    EXPECT_EQ(parse_state_text(state_file_text()), seen.state) << "the state was saved";
}

TEST_F(ProgmanDdeTest, AClientStartsProgramManagerWhenNoneAnswersAndItEndsWhenAsked) {
    // Creates the session without Program Manager, so the client's first broadcast finds nobody.
    session();
    DdeClientRun run = installer_run("Velora");
    run.start_server = true;
    converse(run);
    ASSERT_TRUE(run.server) << "the second broadcast was answered";
    EXPECT_EQ(run.acks.size(), 9u);
    EXPECT_FALSE(inspection().running);
    // converse() also accepts Idle; this second run insists that no task is left.
    EXPECT_EQ(scheduler().run_until_idle().outcome, platform::RunOutcome::AllExited)
        << "Program Manager and the client are gone";
}

TEST_F(ProgmanDdeTest, RunningTheInstallerTwiceLeavesEachGroupOnceWithTheSecondRunsItems) {
    start_progman();
    DdeClientRun first = installer_run("First");
    converse(first);
    // The first conversation ended the program, so it has to be started again and reads what
    // exitprogman(1) saved.
    start_progman();
    EXPECT_EQ(group_titles(inspection().state),
              (std::vector<std::string>{"Main", "Accessories (minimised)", "Velora",
                                        "Velora Tools (minimised)"}))
        << "the second lifetime starts from the saved groups";
    DdeClientRun second = installer_run("Second");
    converse(second);
    EXPECT_EQ(statuses(second).front(), accepted) << "now there was a group to delete";
    ManagerState saved = parse_state_text(state_file_text());
    // The order survives the second run: deleting and recreating Velora puts it behind Velora
    // Tools, then the same is done to Velora Tools, which moves it back to the end.
    EXPECT_EQ(group_titles(saved),
              (std::vector<std::string>{"Main", "Accessories (minimised)", "Velora",
                                        "Velora Tools (minimised)"}));
    // One item and not two, because deletegroup removed the first run's item together with its
    // group.
    ASSERT_EQ(saved.groups[2].items.size(), 1u);
    EXPECT_EQ(saved.groups[2].items[0].title, "Second");
}

TEST_F(ProgmanDdeTest, ABadRequestIsRefusedAndTheCommandsBeforeAFailingOneStayDone) {
    start_progman();
    DdeClientRun run;
    // In turn: a missing closing bracket, an unknown command, a good command followed by a failing
    // one (twice), a valid showgroup, and an additem without a program. A string gets one
    // acknowledgement, refused if any command in it fails.
    run.commands = {"[creategroup(Games)",
                    "[launch(x)]",
                    "[creategroup(Games)][deletegroup(None)]",
                    "[additem(sol.exe)][showgroup(Games,0)]",
                    "[showgroup(Games,7)]",
                    "[additem(,\"No program\")]"};
    converse(run);
    EXPECT_EQ(statuses(run),
              (std::vector<WORD>{refused, refused, refused, refused, accepted, refused}));
    // Games came from the third string although that string was refused, and as the newest group
    // it is the last.
    const GroupState& games = inspection().state.groups.back();
    EXPECT_EQ(games.title, "Games");
    EXPECT_TRUE(games.minimised);
    // The item comes from the refused fourth string. With no title given, "sol.exe" is shown as
    // "sol".
    EXPECT_EQ(games.items, (std::vector<Item>{{"sol.exe", "sol", "", 0}}));
    EXPECT_TRUE(inspection().running);
}

TEST_F(ProgmanDdeTest, ItemsGoToTheGroupClickedLast) {
    // The fields after G are the minimised flag, the active flag and the title, so Second starts
    // as the active group.
    seed_state("G\t0\t0\tFirst\r\nG\t0\t1\tSecond\r\n");
    HWND main = start_progman();
    std::vector<HWND> groups = descendants_of_class(main, "PMGroup");
    // Windows are enumerated in Z order, not in file order, so the title decides which one is
    // First.
    HWND first = text_of(groups[0]) == "First" ? groups[0] : groups[1];
    PostMessage(first, WM_LBUTTONDOWN, 0, MAKELONG(5, 5));
    // Lets the click be handled before the client sends its command; otherwise the item could
    // still go to Second.
    run_expecting(platform::RunOutcome::Idle);
    DdeClientRun run;
    run.commands = {"[additem(calc.exe,Calculator)]"};
    converse(run);
    EXPECT_EQ(statuses(run), std::vector<WORD>{accepted});
    EXPECT_EQ(inspection().state.groups[0].items.size(), 1u);
    EXPECT_EQ(inspection().state.active, 0u);
}

TEST_F(ProgmanDdeTest, ATerminateIsAnsweredAndEndsTheConversation) {
    start_progman();
    DdeClientRun run;
    // The client ends the conversation before it sends its command.
    run.terminate_first = true;
    run.commands = {"[creategroup(Late)]"};
    converse(run);
    EXPECT_EQ(run.terminates_received, 1);
    EXPECT_EQ(statuses(run), std::vector<WORD>{refused}) << "a forgotten client is refused";
    // Still just the two groups of an unseeded start: Late was not created.
    EXPECT_EQ(inspection().state.groups.size(), 2u);
}

TEST_F(ProgmanDdeTest, AStateFileLeftUnderItsNewNameIsReadWhenTheOldOneIsGone) {
    // Called for its side effect of creating the directory; the empty file is removed again, so
    // that only PROGMAN.NEW is there to be read.
    seed_state("");
    std::filesystem::remove(state_file());
    std::ofstream(state_file().parent_path() / "PROGMAN.NEW", std::ios::binary)
        << "G\t0\t1\tRescued\r\n";
    start_progman();
    ASSERT_EQ(inspection().state.groups.size(), 1u);
    EXPECT_EQ(inspection().state.groups[0].title, "Rescued");
}

TEST_F(ProgmanDdeTest, ExitWithoutSavingLeavesTheStateFileAlone) {
    seed_state("G\t0\t1\tKept\r\n");
    start_progman();
    DdeClientRun run;
    // The group is created in memory and acknowledged. The byte comparison at the end then shows
    // that neither creategroup nor exitprogman(0) wrote the file.
    run.commands = {"[creategroup(Scratch)]", "[exitprogman(0)]"};
    converse(run);
    EXPECT_EQ(statuses(run), (std::vector<WORD>{accepted, accepted}));
    EXPECT_FALSE(inspection().running);
    EXPECT_EQ(state_file_text(), "G\t0\t1\tKept\r\n");
}

}  // namespace
}  // namespace progman::testing
