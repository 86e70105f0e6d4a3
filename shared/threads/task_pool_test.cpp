#include "task_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Every job number runs once, on no more threads than asked for and than
// there are jobs; no jobs at all is a pool that is done at once.
TEST(TaskPool, RunsEveryJobOnceOnAtMostTheGivenThreads) {
  const struct { std::size_t threads, jobs; } cases[] = {{8, 100}, {3, 2}, {1, 5}, {4, 0}};
  for (const auto& c : cases) {
    std::vector<std::atomic<int>> runs(c.jobs);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    threads::TaskPool pool(c.threads, c.jobs, [&](std::size_t number) {
      ++runs[number];
      const std::lock_guard<std::mutex> lock(mutex);
      seen.insert(std::this_thread::get_id());
    });
    EXPECT_TRUE(pool.wait_for(std::chrono::hours(1))) << c.threads << " threads, " << c.jobs << " jobs";
    pool.wait();
    for (std::size_t i = 0; i < c.jobs; ++i) EXPECT_EQ(runs[i], 1) << "job " << i << " of " << c.jobs;
    EXPECT_LE(seen.size(), std::min(c.threads, c.jobs)) << c.threads << " threads, " << c.jobs << " jobs";
  }
}

// One thread takes the jobs in number order.
TEST(TaskPool, TakesTheJobsInNumberOrder) {
  std::vector<std::size_t> order;
  {
    threads::TaskPool pool(1, 6, [&order](std::size_t number) { order.push_back(number); });
  }  // the destructor waits for every job
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
}

// Waiting with a limit says whether every job is done: not while one job
// is held back, and so as soon as it is let go.
TEST(TaskPool, WaitForTellsWhetherEveryJobIsDone) {
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::atomic<int> done{0};
  threads::TaskPool pool(2, 3, [&](std::size_t number) {
    if (number == 1) released.wait();
    ++done;
  });
  EXPECT_FALSE(pool.wait_for(std::chrono::milliseconds(0)));
  EXPECT_LT(done, 3);
  release.set_value();
  EXPECT_TRUE(pool.wait_for(std::chrono::hours(1)));
  EXPECT_EQ(done, 3);
  pool.wait();
}

}  // namespace
