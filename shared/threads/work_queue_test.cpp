#include "work_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Items are worked through in the order put, also past the limit of those
// waiting; a failing item's exception comes back from finish, the items
// after it are dropped, and the queue serves again afterwards.
TEST(WorkQueue, WorksInOrderAndHandsBackTheFirstFailure) {
  std::vector<int> done;
  threads::WorkQueue<int> queue(2, [&done](int& i) {
    if (i < 0) throw std::runtime_error("item " + std::to_string(i));
    done.push_back(i);
  });
  for (int i = 0; i < 100; ++i) queue.put(i);
  queue.finish();
  ASSERT_EQ(done.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(done[static_cast<std::size_t>(i)], i);

  done.clear();
  queue.put(1);
  queue.put(-1);
  queue.put(2);
  EXPECT_THROW(
      {
        try {
          queue.finish();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "item -1");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_EQ(done, std::vector<int>{1});
  queue.put(3);
  queue.finish();
  EXPECT_EQ(done, (std::vector<int>{1, 3}));
}

}  // namespace
