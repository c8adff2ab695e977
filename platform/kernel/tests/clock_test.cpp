/*
 * Checks that the session clock is virtual: ticks start at 0, move only when the test or the read
 * quantum moves them, and carry the local date along.
 */
#include "win16/clock.h"
#include "kernel/core/session_clock.h"
#include "testing/session_fixture.h"

namespace platform {
namespace {

class ClockTest : public testing::SessionTest {
  protected:
    void SetUp() override { session(); }
    SessionClock& clock() { return session().service<SessionClock>(); }
};

TEST_F(ClockTest, VirtualTicksMoveOnlyWhenToldOrByTheReadQuantum) {
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(GetTickCount(), 0u);
    clock().advance(250);
    EXPECT_EQ(GetTickCount(), 250u);
    clock().set_read_quantum(10);
    // A read returns the ticks first and adds the quantum afterwards, so three reads give 250, 260
    // and 270.
    EXPECT_EQ(GetTickCount(), 250u);
    EXPECT_EQ(GetTickCount(), 260u);
    EXPECT_EQ(GetCurrentTime(), 270u);
}

TEST_F(ClockTest, TicksWrapAt32Bits) {
    clock().set_ticks(0xFFFFFFF0u);
    // The sum 0x100000010 loses its top bit, leaving 0x10.
    clock().advance(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);
}

TEST_F(ClockTest, LocalTimeFollowsTheTicksFromTheDateSet) {
    clock().set_local_time({1752, 9, 2, 23, 59, 59, 0, 3});
    // One second carries through minute and hour into the day; 3 September 1752 is a proleptic
    // Gregorian Sunday, weekday 0.
    clock().advance(1000);
    LocalTime now = clock().local_time();
    EXPECT_EQ(now.year, 1752);
    EXPECT_EQ(now.month, 9);
    EXPECT_EQ(now.day, 3);
    EXPECT_EQ(now.hour, 0);
    EXPECT_EQ(now.minute, 0);
    EXPECT_EQ(now.second, 0);
    // The session clock counts days proleptically; the calendar's 1752 switch is the calendar
    // program's business, not the clock's.
    EXPECT_EQ(now.weekday, 0);
}

TEST_F(ClockTest, TheDefaultVirtualDateIsTheFirstOf1994) {
    LocalTime now = clock().local_time();
    EXPECT_EQ(now.year, 1994);
    EXPECT_EQ(now.month, 1);
    EXPECT_EQ(now.day, 1);
    EXPECT_EQ(now.weekday, 6);
}

}  // namespace
}  // namespace platform
