// The result queue: order kept, one wake-up per batch however many results
// it holds, and the producer's last word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ResultQueue.h"

namespace korvane {
namespace {

TEST(ResultQueueTest, OneWakeUpPerBatchAndTheOrderKept) {
  int wakes = 0;
  TResultQueue<std::wstring> queue([&] { ++wakes; });
  queue.Push(L"a");
  queue.Push(L"b");
  queue.Push(L"c");
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(queue.TakeAll(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
  EXPECT_TRUE(queue.TakeAll().empty());
  // Taken empty, the queue wakes its consumer again at the next result.
  queue.Push(L"d");
  EXPECT_EQ(wakes, 2);
  EXPECT_FALSE(queue.Finished());
  queue.Finish();
  EXPECT_EQ(wakes, 3);
  EXPECT_TRUE(queue.Finished());
  EXPECT_EQ(queue.TakeAll(), (std::vector<std::wstring>{L"d"}));
}

TEST(ResultQueueTest, WorksWithoutAWakeUp) {
  TResultQueue<int> queue;
  for (int i = 0; i < 1000; ++i) queue.Push(i);
  const std::vector<int> taken = queue.TakeAll();
  ASSERT_EQ(taken.size(), 1000u);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(taken[static_cast<size_t>(i)], i);
}

}  // namespace
}  // namespace korvane
