/*
 * Checks MainQueue as a hand-over point: other threads post tasks, and the thread that calls drain
 * runs them and gets back their number. One drain handles the tasks that were waiting when it
 * began; those posted meanwhile stay for the next. The tests record the order of execution in
 * vectors, including what remains after a task throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/services/MainQueue.h"

namespace ts {
namespace {

TEST(MainQueue, DeliversEveryPostFromManyThreadsInPerThreadOrder) {
    constexpr int kThreads = 4, kPosts = 1000;
    MainQueue queue;
    // Needs no lock, because the tasks that write to it run inside drain on this thread alone. It
    // is declared outside the block below so that it outlives the producers.
    std::vector<std::vector<int>> seen(kThreads);
    {
        std::vector<std::jthread> producers;
        for (int t = 0; t < kThreads; ++t)
            producers.emplace_back([&queue, &seen, t] {
                for (int i = 0; i < kPosts; ++i)
                    queue.post([&seen, t, i] { seen[t].push_back(i); });
            });
        // Drain concurrently with the producers, as the main loop would.
        std::size_t delivered = 0;
        // Runs until all 4 times 1000 tasks have been counted, so a lost post would keep this loop
        // going forever.
        while (delivered < kThreads * kPosts) {
            delivered += queue.drain();
            std::this_thread::yield();
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts)) << "thread " << t;
        for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(queue.size(), 0u);
}

TEST(MainQueue, TasksPostedWhileDrainingWaitForTheNextDrain) {
    MainQueue queue;
    std::vector<int> order;
    queue.post([&] {
        order.push_back(1);
        queue.post([&] { order.push_back(3); });
    });
    queue.post([&] { order.push_back(2); });
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(MainQueue, EmptyTaskIsIgnored) {
    MainQueue queue;
    queue.post(MainQueue::Task{});
    EXPECT_EQ(queue.size(), 0u);
}

TEST(MainQueue, ThrowingTaskKeepsTheRestQueuedInOrder) {
    MainQueue queue;
    std::vector<int> order;
    queue.post([&] { order.push_back(1); });
    queue.post([&] {
        queue.post([&] { order.push_back(4); });
        throw std::runtime_error("boom");
    });
    queue.post([&] { order.push_back(2); });
    queue.post([&] { order.push_back(3); });
    EXPECT_THROW(queue.drain(), std::runtime_error);
    EXPECT_EQ(order, (std::vector<int>{1}));
    // Task 1 ran and the throwing task is gone. Left are 2 and 3, followed by 4, which was posted
    // during the drain and so queues behind them.
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace ts
