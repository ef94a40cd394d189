#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "os/ReentrantLock.h"
#include "os/Thread.h"

TEST(Thread, RunsBodyAndJoins) {
    std::atomic<uint32_t> id{0};
    os::Thread thread;
    ASSERT_TRUE(thread.Start([&] { id = os::CurrentThreadId(); }));
    EXPECT_FALSE(thread.Start([] {})) << "a second start before the join";
    thread.Join();
    EXPECT_FALSE(thread.Started());
    EXPECT_NE(id.load(), 0u);
    EXPECT_NE(id.load(), os::CurrentThreadId());
    thread.Join();  // nothing left to join
}

TEST(Thread, DestructionJoins) {
    std::atomic<bool> done{false};
    {
        os::Thread thread;
        ASSERT_TRUE(thread.Start([&] {
            os::Sleep(50);
            done = true;
        }));
    }
    EXPECT_TRUE(done);
}

// A body that returns in time hands over what it made; one that does not is
// given up after the wait and left running, here until the test lets it go.
TEST(RunWithin, WaitsNoLongerThanItsTime) {
    const auto made = std::make_shared<int>(0);
    EXPECT_TRUE(os::RunWithin(10000, [made] { *made = 7; }));
    EXPECT_EQ(*made, 7);

    const auto release = std::make_shared<os::ManualResetEvent>();
    const auto ended = std::make_shared<os::ManualResetEvent>();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(os::RunWithin(100, [release, ended] {
        release->Wait();
        ended->Set();
    }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(ended->IsSet());
    release->Set();
    EXPECT_TRUE(ended->WaitFor(10000));
}

TEST(Sleep, WakeEventEndsTheSleepEarly) {
    os::ManualResetEvent wake;
    std::atomic<bool> woke{false};
    os::Thread sleeper;
    ASSERT_TRUE(sleeper.Start([&] {
        os::SleepWakeEvent scope(wake);
        os::Sleep(10 * 60 * 1000);  // ends only through the event within the test's timeout
        woke = true;
    }));
    wake.Set();
    sleeper.Join();
    EXPECT_TRUE(woke);
}

TEST(Sleep, WithoutWakeEventSleepsTheWholeTime) {
    os::ManualResetEvent wake;
    wake.Set();
    { os::SleepWakeEvent scope(wake); }
    // The scope has ended: the set event no longer cuts the sleep short.
    auto start = std::chrono::steady_clock::now();
    os::Sleep(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

TEST(ReentrantLock, HolderTakesItAgainAndOthersWaitForTheLastRelease) {
    os::ReentrantLock lock;
    ASSERT_TRUE(lock.Acquire());
    {
        os::ScopedLock again(lock);
        EXPECT_TRUE(again.Held());
    }
    std::atomic<bool> otherHeld{false};
    os::Thread other;
    ASSERT_TRUE(other.Start([&] {
        os::ScopedLock guard(lock);
        otherHeld = guard.Held();
    }));
    lock.Release();
    other.Join();
    EXPECT_TRUE(otherHeld);
}
