// The KERNEL calls: queue size bounds, the virtual and live clocks with the
// processor clock derived from them, the host words and the module name.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "kernel/Clock.h"
#include "kernel/Kernel.h"
#include "winkernel.h"

namespace {

// Drives the KERNEL calls and reads their state back: queue capacity, clock time, the host's
// argument words and the executable's path. The clock is shared by the whole process and virtual
// time outlasts a test, so the clock tests work from the time they find, and those that turn the
// virtual clock on return to the live one at the end. The module name tests steer the drive
// mapping through an environment variable, which their fixture removes again after each test.
TEST(Kernel, MessageQueueTakesOneTo120AndKeepsTheLastAccepted) {
    EXPECT_EQ(MessageQueueCapacity(), 8);  // Windows' default before any call
    struct Case {
        INT size;
        BOOL accepted;
        int capacityAfter;
    };
    // The rows depend on their order, since a refused size must leave the capacity set by the last
    // accepted one: after 1 is taken, 32767 is refused and the capacity stays 1.
    const Case cases[] = {
        {100, TRUE, 100}, {0, FALSE, 100}, {-5, FALSE, 100},  {121, FALSE, 100},
        {120, TRUE, 120}, {1, TRUE, 1},    {32767, FALSE, 1}, {95, TRUE, 95},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetMessageQueue(c.size), c.accepted) << c.size;
        EXPECT_EQ(MessageQueueCapacity(), c.capacityAfter) << c.size;
    }
}

TEST(Kernel, VirtualClockMovesOnlyWhenTold) {
    UseVirtualClock(true);
    DWORD start = GetCurrentTime();
    LONG ticks = CorvexProcessorClock();
    // Reading the processor clock in between must not move the time, and both time calls must
    // report the same value until AdvanceVirtualClock is called.
    EXPECT_EQ(GetCurrentTime(), start);
    EXPECT_EQ(GetTickCount(), start);
    AdvanceVirtualClock(250);
    EXPECT_EQ(GetCurrentTime(), start + 250);
    EXPECT_EQ(NowMilliseconds(), start + 250);

    // Switching to the live clock and back leaves the virtual time alone.
    UseVirtualClock(false);
    UseVirtualClock(true);
    EXPECT_EQ(GetCurrentTime(), start + 250);
    EXPECT_GE(CorvexProcessorClock(), ticks);
    UseVirtualClock(false);
}

TEST(Kernel, ProcessorClockRunsAt18Point2TicksASecond) {
    UseVirtualClock(true);
    struct Case {
        DWORD advance;
        LONG ticks;
    };
    // 10 s and an hour are whole numbers of ticks at 18.2 a second.
    const Case cases[] = {{10000, 182}, {3600000, 65520}, {50000, 910}};
    for (const Case& c : cases) {
        // Start from a whole tick count so that rounding down cannot hide an error.
        DWORD now = GetCurrentTime();
        // Moves on to the next multiple of 10000 ms, where the tick count is whole. At 12500 the
        // remainder is 2500, so the step is 7500; the outer remainder turns a step of 10000 into 0
        // when the time is already on a multiple.
        AdvanceVirtualClock(static_cast<DWORD>((10000 - now % 10000) % 10000));
        LONG before = CorvexProcessorClock();
        AdvanceVirtualClock(c.advance);
        EXPECT_EQ(CorvexProcessorClock() - before, c.ticks) << c.advance;
    }
    // One tick takes 1000/18.2 = 54.9 ms: none after 54 ms, one by 55 ms.
    DWORD now = GetCurrentTime();
    AdvanceVirtualClock(static_cast<DWORD>((10000 - now % 10000) % 10000));
    LONG before = CorvexProcessorClock();
    // 54 ms make 0.9828 of a tick and 55 ms make 1.001, so the count must change exactly on the
    // one millisecond added next.
    AdvanceVirtualClock(54);
    EXPECT_EQ(CorvexProcessorClock(), before);
    AdvanceVirtualClock(1);
    EXPECT_EQ(CorvexProcessorClock(), before + 1);
    UseVirtualClock(false);
}

TEST(Kernel, TickCountWrapsAt32Bits) {
    UseVirtualClock(true);
    // Jumps to the largest 32-bit value from whatever time earlier tests left behind. The 6 ms
    // added afterwards wrap through 0: one step reaches 0 and five more reach 5.
    AdvanceVirtualClock(0xFFFFFFFFu - GetCurrentTime());
    EXPECT_EQ(GetCurrentTime(), 0xFFFFFFFFu);
    AdvanceVirtualClock(6);
    EXPECT_EQ(GetCurrentTime(), 5u);
    EXPECT_GE(CorvexProcessorClock(), 0);
    UseVirtualClock(false);
}

TEST(Kernel, LiveClockNeverGoesBack) {
    UseVirtualClock(false);
    DWORD previous = GetCurrentTime();
    LONG previousTicks = CorvexProcessorClock();
    // Many rounds fall within the same millisecond or tick, so equal readings are accepted and
    // only a step back fails.
    for (int i = 0; i < 1000; ++i) {
        DWORD now = GetCurrentTime();
        LONG ticks = CorvexProcessorClock();
        ASSERT_GE(now, previous);
        ASSERT_GE(ticks, previousTicks);
        previous = now;
        previousTicks = ticks;
    }
}

TEST(Kernel, HostWordsComeBackUnchanged) {
    // The space, the empty word and the tab show that words are handed over one by one, not joined
    // into a line and split again.
    const char* words[] = {"prog", "two words", "", "tab\tin"};
    StartKernel(4, words);
    ASSERT_EQ(CorvexArgumentCount(), 4);
    for (INT i = 0; i < 4; ++i) {
        EXPECT_STREQ(CorvexArgument(i), words[i]);
    }
    EXPECT_EQ(CorvexArgument(-1), nullptr);
    EXPECT_EQ(CorvexArgument(4), nullptr);
    // A new start replaces the former list, so index 0, valid a moment ago, is now out of range.
    StartKernel(0, nullptr);
    EXPECT_EQ(CorvexArgumentCount(), 0);
    EXPECT_EQ(CorvexArgument(0), nullptr);
}

class ModuleName : public ::testing::Test {
  protected:
    // The environment belongs to the process, and TearDown runs even when an ASSERT ends the test
    // early, so a drive mapping cannot leak into the next test.
    void TearDown() override { unsetenv("CORVEX_DRIVES"); }

    static std::string Executable() {
        char buffer[PATH_MAX];
        // readlink adds no terminator and returns -1 on failure, so the string is built from the
        // returned length, and a failure gives an empty string.
        ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
    }
};

TEST_F(ModuleName, IsTheExecutableInDosForm) {
    std::string host = Executable();
    std::string expected = "C:" + host;
    for (char& c : expected) {
        c = c == '/' ? '\\' : c;
    }
    char buffer[1024];
    ASSERT_EQ(GetModuleFileName(ProgramInstance(), buffer, sizeof buffer),
              static_cast<INT>(expected.size()));
    EXPECT_EQ(buffer, expected);

    // Through a drive that holds the executable's own directory.
    std::string directory = host.substr(0, host.rfind('/'));
    // A host path /a/b/prog with E set to /a/b becomes E:\prog. The call above already ran with
    // the default drives, so the variable has to be read again for this result.
    setenv("CORVEX_DRIVES", ("E=" + directory).c_str(), 1);
    ASSERT_GT(GetModuleFileName(ProgramInstance(), buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer, "E:\\" + host.substr(host.rfind('/') + 1));
}

TEST_F(ModuleName, FailsOrCutsWithoutOverrunning) {
    char buffer[16];
    // The filler makes a write past the given size visible: with a size of 8, seven characters and
    // a terminator fill bytes 0 to 7, and byte 8 must still be 'x'.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetModuleFileName(ProgramInstance(), buffer, 8), 7);
    EXPECT_EQ(buffer[7], '\0');
    EXPECT_EQ(buffer[8], 'x');
    EXPECT_EQ(GetModuleFileName(ProgramInstance(), buffer, 0), 0);
    EXPECT_EQ(GetModuleFileName(ProgramInstance(), nullptr, 16), 0);
    // The buffer still starts with the cut path from the first call, so the empty string found
    // below shows that an unknown instance clears it.
    EXPECT_EQ(GetModuleFileName(HINSTANCE(0x7777), buffer, 16), 0);
    EXPECT_EQ(buffer[0], '\0');
    // No drive holds the executable.
    setenv("CORVEX_DRIVES", "D=/nonexistent-corvex-root", 1);
    EXPECT_EQ(GetModuleFileName(ProgramInstance(), buffer, 16), 0);
}

}  // namespace
