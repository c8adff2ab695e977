/*
 * Checks the pacing of continue calls on the virtual clock and the WIN.INI setting for the rate.
 * Each pace case runs the test module with a script that notes the tick of every call, adds the
 * module's own time to the clock and stops after as many calls as the case lists. The setting
 * cases store a value, or none, and read the rate.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gdi/core/display_config.h"
#include "kernel/core/session_clock.h"
#include "savers/testing/saver_host_test.h"
#include "standins/velora/saver/saver_pace.h"
#include "standins/velora/saver/saver_run.h"

namespace velora_host {
namespace {

struct PaceCase {
    const char* name;
    uint32_t calls_per_second;
    uint32_t module_ms_per_call;  // the module's own time between its calls
    std::vector<uint64_t> ticks;  // at the first calls, counted from the first
};

// TESTSAVR.SAV (a pixel per call) on the virtual clock, paced as a run shown to a person.
class SaverPaceTest : public testing::SaverHostTest,
                      public ::testing::WithParamInterface<PaceCase> {
  protected:
    SaverPaceTest() {
        EXPECT_TRUE(session().service<platform::gdi::DisplaySetup>().configure(
            {.width = 200, .height = 100}));
        put_test_module("TESTSAVR.SAV");
    }
};

TEST_P(SaverPaceTest, RunsTheCallsAtTheRateFrameByFrameUnlessTheModuleIsSlower) {
    const PaceCase& pace = GetParam();
    auto& clock = session().service<platform::SessionClock>();
    // 1000 is no multiple of the 16 ms batch, so the expected ticks 16, 32 and 48 hold only if
    // batches are counted from the first call and not from tick 0.
    clock.set_ticks(1000);
    std::vector<uint64_t> ticks;
    bool done = false;
    scheduler().start({"VELORA.EXE", [&] {
                           std::string error;
                           std::optional<SaverLibrary> library =
                               SaverLibrary::load("C:\\TESTSAVR.SAV", error);
                           EXPECT_TRUE(library) << error;
                           run_saver(*library,
                                     {.keep_going =
                                          [&](uint32_t) {
                                              // The script is asked after the pace has been waited
                                              // for, so this is the tick at which the call goes
                                              // on.
                                              ticks.push_back(clock.now_exact() - 1000);
                                              // Stands for the drawing time up to the next call; 0
                                              // leaves the clock to move only while the host
                                              // waits.
                                              clock.advance(pace.module_ms_per_call);
                                              return ticks.size() < pace.ticks.size();
                                          },
                                      .calls_per_second = pace.calls_per_second},
                                     error);
                           done = true;
                           return 0;
                       }});
    scheduler().run_for(10'000);
    ASSERT_TRUE(done);
    EXPECT_EQ(ticks, pace.ticks);
}

// At 100 a second the slots lie at 0, 10, 20, 30 and 40 ms, and rounding down to a batch gives 0,
// 0, 16, 16, 32. At 400 they are 2.5 ms apart: seven fall before 16, six more before 32. With 7 ms
// of its own, the module reaches its third call at 14 and is held to 16, as slot 20 belongs to
// that batch; its fourth, at 23, goes straight on.
INSTANTIATE_TEST_SUITE_P(
    Rates, SaverPaceTest,
    ::testing::Values(
        PaceCase{"CallsDueInOneFrameRunTogether", 100, 0, {0, 0, 16, 16, 32}},
        PaceCase{"FractionsOfAMillisecondAddUpFrameByFrame",
                 400,
                 0,
                 {0, 0, 0, 0, 0, 0, 0, 16, 16, 16, 16, 16, 16, 32}},
        PaceCase{"AModuleSlowerThanThePaceIsNeverHeld", 100, 30, {0, 30, 60, 90}},
        PaceCase{"AModuleJustFasterIsHeldToThePaceOnAverage", 100, 7, {0, 7, 16, 23, 32, 48}}),
    [](const ::testing::TestParamInfo<PaceCase>& each) { return each.param.name; });

struct SettingCase {
    const char* name;
    const char* stored;  // nullptr: no key
    uint32_t rate;
};

class PaceSettingTest : public testing::SaverHostTest,
                        public ::testing::WithParamInterface<SettingCase> {};

TEST_P(PaceSettingTest, ReadsTheHostsOwnKeyOrTakesTheDefault) {
    session();
    if (GetParam().stored) {
        ASSERT_TRUE(WriteProfileString("Idle Visions", "Host Calls Per Second", GetParam().stored));
    }
    EXPECT_EQ(configured_calls_per_second(), GetParam().rate);
}

// A rate above most_calls_per_second falls back to the default 400 instead of being cut to 10000.
INSTANTIATE_TEST_SUITE_P(
    Settings, PaceSettingTest,
    ::testing::Values(SettingCase{"Missing", nullptr, default_calls_per_second},
                      SettingCase{"Stored", "120", 120},
                      SettingCase{"Zero", "0", default_calls_per_second},
                      SettingCase{"NoNumber", "fast", default_calls_per_second},
                      SettingCase{"BeyondTheMost", "20000", default_calls_per_second}),
    [](const ::testing::TestParamInfo<SettingCase>& each) { return each.param.name; });

}  // namespace
}  // namespace velora_host
