/*
 * Queues actions from this and other threads and runs them on the thread that calls drain. The
 * queue is static and outlives each test, while the lambdas hold references to locals, so a test
 * must drain what it queued before it returns.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/log/Log.h"

using platform::MainThread;

TEST(MainThread, DrainsInOrderAndDefersWhatADrainQueues) {
    std::vector<int> ran;
    MainThread::enqueue([&] { ran.push_back(1); });
    MainThread::enqueue([&] {
        ran.push_back(2);
        // Queued while the first drain runs, so 4 has to wait for the second one.
        MainThread::enqueue([&] { ran.push_back(4); });
    });
    MainThread::enqueue([&] { ran.push_back(3); });
    MainThread::drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    MainThread::drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(MainThread, ThrowingActionIsLoggedAndTheDrainGoesOn) {
    platform::log::Capture capture;
    bool after = false;
    MainThread::enqueue([] { throw std::runtime_error("boom"); });
    MainThread::enqueue([&] { after = true; });
    MainThread::drain();
    EXPECT_TRUE(after);
    EXPECT_TRUE(capture.contains("boom"));
}

TEST(MainThread, EnqueueFromOtherThreads) {
    int count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            // The workers only queue the increments; drain runs them on this thread, so a plain
            // int reaches 4 * 250 = 1000 without a race.
            for (int i = 0; i < 250; ++i) MainThread::enqueue([&] { ++count; });
        });
    }
    for (auto& t : threads) t.join();
    MainThread::drain();
    EXPECT_EQ(count, 1000);
}
