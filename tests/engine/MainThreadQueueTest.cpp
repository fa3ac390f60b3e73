/*
 * Exercises the queue that hands work from other code and threads to whoever calls drain(). The
 * queue is one shared instance, so each test drains it first to be rid of leftovers that would
 * upset its counts.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/platform/MainThreadQueue.h"

using eng::MainThreadQueue;

TEST(MainThreadQueue, RunsInOrderAndDefersWorkPostedDuringADrain) {
    auto* queue = MainThreadQueue::getInstance();
    queue->drain();
    std::vector<int> ran;
    queue->post([&] { ran.push_back(1); });
    queue->post([&] {
        ran.push_back(2);
        queue->post([&] { ran.push_back(4); });
    });
    queue->post([&] { ran.push_back(3); });
    queue->post(nullptr);  // ignored

    // Three callbacks ran: the null one is not counted, and the one posted from inside callback 2
    // waits for the next drain, which keeps a single drain finite.
    EXPECT_EQ(queue->drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue->drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(queue->drain(), 0u);
}

TEST(MainThreadQueue, ClearDropsQueuedWorkWithoutRunningIt) {
    auto* queue = MainThreadQueue::getInstance();
    queue->drain();
    int ran = 0;
    // Both callbacks refer to a local, so they must be gone from the queue before this test
    // returns.
    queue->post([&] { ++ran; });
    queue->post([&] { ++ran; });
    EXPECT_EQ(queue->clear(), 2u);
    EXPECT_EQ(queue->drain(), 0u);
    EXPECT_EQ(ran, 0);
}

TEST(MainThreadQueue, PostsFromManyThreadsKeepEachThreadsOrder) {
    auto* queue = MainThreadQueue::getInstance();
    queue->drain();
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);  // touched only by the draining thread
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            // t and i are copied because the callback runs later, when the worker's loop has moved
            // on.
            for (int i = 0; i < kEach; ++i) queue->post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    // Drain while the workers are still posting, as the frame loop would.
    size_t total = 0;
    // The loop ends by count alone, so a lost post would hang the test here.
    while (total < size_t(kThreads * kEach)) {
        total += queue->drain();
        std::this_thread::yield();
    }
    for (auto& w : workers) w.join();
    EXPECT_EQ(queue->drain(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
    }
}
