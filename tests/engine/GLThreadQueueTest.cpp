/*
 * Checks that tasks posted to the queue wait for drain(), which runs them on the calling thread
 * and returns how many it ran. Each test has a queue of its own and drains it by hand, so nothing
 * runs before the test asks for it.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/scheduler/GLThreadQueue.h"

using namespace engine;

TEST(GLThreadQueue, TasksFromManyThreadsRunOnDrainInArrivalOrderPerThread) {
    GLThreadQueue queue;
    // Marked before the workers start, so that each of them sees itself as a different thread.
    queue.markGLThread();
    constexpr int kThreads = 4, kPerThread = 500;
    std::vector<std::vector<int>> seen(kThreads);
    bool allOnGLThread = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            EXPECT_FALSE(queue.isGLThread());
            for (int i = 0; i < kPerThread; ++i)
                queue.post([&, t, i] {
                    allOnGLThread = allOnGLThread && queue.isGLThread();
                    // No lock is needed: tasks run only in drain(), on this thread, after the
                    // workers have been joined.
                    seen[t].push_back(i);
                });
        });
    }
    for (auto& thread : threads) thread.join();
    // Nothing has run yet, so all 4 * 500 = 2000 tasks are pending.
    EXPECT_EQ(queue.pendingCount(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(queue.drain(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_TRUE(allOnGLThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST(GLThreadQueue, ATaskPostedWhileDrainingRunsAtTheNextDrain) {
    GLThreadQueue queue;
    std::vector<std::string> order;
    queue.post([&] {
        order.push_back("a");
        queue.post([&] { order.push_back("c"); });
    });
    queue.post([&] { order.push_back("b"); });
    // "c" is queued while "a" runs, so this drain covers only the two tasks present at its start.
    // That keeps a task that posts again from holding up a single drain.
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}
